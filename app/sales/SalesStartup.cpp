#include "SalesStartup.h"

#include "AdminScreenRegistry.h"
#include "App_PaymentGatewaySetupDialog.h"
#include "PaymentGatewayStartup.h"
#include "ShellStartupSteps.h"
#include "marlApplication.h"
#include "marlPaymentGatewayHelper.h"

void installSalesLibrary() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    addStartupStep([] {
        installPaymentGatewayHelper();
        registerAdminScreen(L"App_PaymentGatewaySetupDialog", [](marlComponent& parent) {
            App_PaymentGatewaySetupDialog dialog;
            dialog.showModal(&parent);
            // A changed account counts from the next sale, not from the next login.
            if (marlPaymentGatewayHelper* helper = marlApplication::getInstance().getPaymentGatewayHelper())
                selectStoredPaymentGateway(*helper);
        });
    });
    // The gateway account is read at every login and handed to the application's gateway helper.
    addLoginStep([] {
        if (marlPaymentGatewayHelper* helper = marlApplication::getInstance().getPaymentGatewayHelper())
            selectStoredPaymentGateway(*helper);
    });
}
