/*
 * Connects the sales screens to the shell by registering two steps. The start-up step fills the
 * shell's slots and its list of admin screens with functions that open sales screens, and it
 * installs the gateway helper. The login step looks that helper up through the application and
 * loads the stored gateway account into it. The callbacks that build a dialog keep it as a local
 * object, so it lives for that one call.
 */
#include "SalesStartup.h"

#include "App_CustomerProfilePanel.h"
#include "App_GeneralRepair.h"
#include "App_GiftCertificate.h"
#include "App_LayawayDialog.h"
#include "App_MarketingDialog.h"
#include "App_OpenOrdersDialog.h"
#include "App_PaymentGatewaySetupDialog.h"
#include "App_PaymentHistoryDialog.h"
#include "App_PromotionDialog.h"
#include "App_QuoteDialog.h"
#include "App_ReturnsHistoryDialog.h"
#include "App_SaleDialog.h"
#include "App_SalesCostDialog.h"
#include "PaymentGatewayStartup.h"
#include "RentalRules.h"
#include "SaleScreenHooks.h"
#include "ShellSlots.h"
#include "ShellStartupSteps.h"
#include "marlApplication.h"
#include "marlPaymentGatewayHelper.h"

#include <memory>

void installSalesLibrary() {
    static bool installed = false;
    if (installed)
        return;
    // Set before the steps are added and never cleared, so a later call returns above and no step
    // is registered twice.
    installed = true;
    addStartupStep([] {
        installPaymentGatewayHelper();
        // The dashboards open the sale screen through the shell's hooks.
        shellSlots().newSale.set([](marlComponent* parent, const marlString& orderType, marlString& orderUid,
                                    const marlString& customerId, const std::vector<SaleStartItem>& items,
                                    const marlString& referenceId, const marlString& referenceType) {
            // The screen starts from an empty text and learns about the order in newOrder.
            // orderUid is passed on by reference, so whatever newOrder writes to it reaches the
            // caller of the slot.
            App_SaleDialog sale{marlString()};
            return sale.newOrder(parent, orderType, orderUid, customerId, items, referenceId, referenceType);
        });
        shellSlots().openSale.set([](marlComponent* parent, const marlString& orderRef) {
            App_SaleDialog sale{marlString()};
            return sale.openOrder(parent, orderRef);
        });
        shellSlots().generalRepair.set(
            [](marlComponent& parent, const marlString& repairOrderId, const marlString& customerId) {
                App_GeneralRepair repair(repairOrderId, customerId);
                repair.showModal(&parent);
            });
        shellSlots().openOrdersDialog.set([](marlComponent& parent, marlString& saleNumber) {
            App_OpenOrdersDialog dialog;
            dialog.showModal(&parent);
            // An accepted dialog without an order number counts as no choice. In both refused
            // cases saleNumber keeps the value the caller gave it.
            if (!dialog.selectionAccepted || dialog.chosenOrderNumber.isEmpty())
                return 0;
            saleNumber = dialog.chosenOrderNumber;
            return 1;
        });
        // The panel outlives this call: ownership passes to the caller, unlike the dialogs around
        // it.
        shellSlots().customerProfilePanel.set([] { return std::make_unique<App_CustomerProfilePanel>(); });
        shellSlots().quoteDialog.set([](marlComponent& parent) {
            App_QuoteDialog quote;
            quote.showModal(&parent);
        });
        shellSlots().returnRental.set([](marlComponent& parent) { runReturnRentalCommand(&parent); });
        shellSlots().layawayDialog.set([](marlComponent& parent) {
            App_LayawayDialog layaway;
            layaway.showModal(&parent);
        });
        // The sale screen sells a gift certificate through the certificate form's sale mode.
        setGiftCertificateSaleHook(&App_GiftCertificate::sellCertificate);
        // These three open functions can be registered as they are, because they need no dialog
        // object. The entries below wrap their calls in lambdas.
        registerAdminScreen(L"App_GiftCertificate", &App_GiftCertificate::open);
        registerAdminScreen(L"App_PromotionDialog", &App_PromotionDialog::open);
        registerAdminScreen(L"App_MarketingDialog", &App_MarketingDialog::open);
        registerAdminScreen(L"App_PaymentHistoryDialog", [](marlComponent& parent) {
            App_PaymentHistoryDialog history;
            history.showModal(&parent);
        });
        registerAdminScreen(L"App_ReturnsHistoryDialog",
                            [](marlComponent& parent) { App_ReturnsHistoryDialog::open(parent); });
        registerAdminScreen(L"App_SalesCostDialog",
                            [](marlComponent& parent) { App_SalesCostDialog::open(parent); });
        registerAdminScreen(L"App_PaymentGatewaySetupDialog", [](marlComponent& parent) {
            App_PaymentGatewaySetupDialog dialog;
            // The account is selected again after showModal has returned, whatever way the dialog
            // was closed, since its result is not looked at.
            dialog.showModal(&parent);
            // A changed account counts from the next sale, not from the next login.
            if (marlPaymentGatewayHelper* helper = marlApplication::getInstance().getPaymentGatewayHelper())
                selectStoredPaymentGateway(*helper);
        });
    });
    // The gateway account is read at every login and handed to the application's gateway helper.
    addLoginStep([] {
        // Without a helper the step does nothing.
        if (marlPaymentGatewayHelper* helper = marlApplication::getInstance().getPaymentGatewayHelper())
            selectStoredPaymentGateway(*helper);
    });
}
