/*
 * Queues two start-up steps for the shell: one registers the set-up dialogs under string keys, the
 * other fills the customer-messaging slot with three callbacks. Nothing is registered while
 * installSetupLibrary runs; the work happens when the shell carries out its steps. App_AdminPanel
 * looks the keys up in its constructor, so the steps have to run before a panel is built, or its
 * buttons for these screens are left out.
 */
#include "SetupStartup.h"

#include "App_SMSCarrierSetupDialog.h"
#include "BusinessSettingsDialog.h"
#include "CompanyProfileDialog.h"
#include "CurrencyDenominationsSetupDialog.h"
#include "DataImportDialog.h"
#include "EmailSettings.h"
#include "EmailSettingsDialog.h"
#include "GenericTypesDialog.h"
#include "PaymentMethodDialog.h"
#include "PrintersSetupDialog.h"
#include "ShellSlots.h"
#include "ShellStartupSteps.h"
#include "SmsMessages.h"
#include "TaxRateDialog.h"

namespace {

// Dialog must be default-constructible. The instance lives on the stack for the modal run, so each
// opening starts with fresh fields and nothing is kept after closing.
template <class Dialog> void openOnStack(marlComponent& parent) {
    Dialog dialog;
    dialog.showModal(&parent);
}

// One dialog class serves several lists; listName selects which, while the title and entry word
// only change what the user reads.
void openGenericTypes(marlComponent& parent, const wchar_t* listName, const wchar_t* title,
                      const wchar_t* entryWord, int width) {
    GenericTypesDialog dialog(listName, title, entryWord);
    dialog.setSize(width, 400);
    dialog.showModal(&parent);
}

void registerSetupScreens() {
    // The employee editor's job-title side button.
    shellSlots().genericTypesDialog.set([](marlComponent& parent, const marlString& typeName,
                                           const marlString& caption, const marlString& itemLabel, int width,
                                           int height) {
        GenericTypesDialog dialog(typeName, caption, itemLabel);
        dialog.setSize(width, height);
        dialog.showModal(&parent);
    });
    // Each key has to match, character for character, the screen string in adminPanelEntries(). A
    // key that differs leaves its button off the panel without a message.
    registerAdminScreen(L"CompanyProfileDialog", openOnStack<CompanyProfileDialog>);
    registerAdminScreen(L"BusinessSettingsDialog", openOnStack<BusinessSettingsDialog>);
    registerAdminScreen(L"TaxRateDialog", openOnStack<TaxRateDialog>);
    registerAdminScreen(L"CurrencyDenominationsSetupDialog", openOnStack<CurrencyDenominationsSetupDialog>);
    registerAdminScreen(L"DataImportDialog", openOnStack<DataImportDialog>);
    registerAdminScreen(L"EmailSettingsDialog", openOnStack<EmailSettingsDialog>);
    registerAdminScreen(L"PaymentMethodDialog", openOnStack<PaymentMethodDialog>);
    registerAdminScreen(L"PrintersSetupDialog", openOnStack<PrintersSetupDialog>);
    registerAdminScreen(L"App_SMSCarrierSetupDialog", openOnStack<App_SMSCarrierSetupDialog>);
    registerAdminScreen(L"GenericTypesDialog:CustomerConsentTermType", [](marlComponent& parent) {
        openGenericTypes(parent, L"CustomerConsentTermType", L"Customer Terms", L"Term", 900);
    });
    registerAdminScreen(L"GenericTypesDialog:JobTitleType", [](marlComponent& parent) {
        openGenericTypes(parent, L"JobTitleType", L"Job Titles", L"Title", 600);
    });
}

} // namespace

void installSetupLibrary() {
    static bool installed = false;
    if (installed)
        return;
    // Set before the steps are added, so a repeated call returns early and the screens and the
    // hook are not queued twice.
    installed = true;
    addStartupStep(registerSetupScreens);
    addStartupStep([] {
        CustomerMessaging messaging;
        // The settings are loaded at each call, so a changed mail profile takes effect without a
        // restart. On false the mailer has not been given a profile.
        messaging.prepareMailer = [](marlEmail& mailer) {
            EmailProfile profile;
            if (!LoadEmailSettings(profile))
                return false;
            applyEmailProfile(profile, mailer);
            return true;
        };
        messaging.sendSms = [](const marlString& customerId, const marlString& message, marlString& error) {
            return SendSms(customerId, message, error);
        };
        // The lambda lets the default fifth argument apply; default arguments are not part of a
        // function's type, so the bare function would need five.
        messaging.emailCustomer = [](marlEmail& mailer, const marlString& customerId,
                                     const marlString& subject, const marlString& body) {
            return emailCustomer(mailer, customerId, subject, body);
        };
        shellSlots().customerMessaging.set(std::move(messaging));
    });
}
