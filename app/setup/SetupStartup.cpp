#include "SetupStartup.h"

#include "CustomerMessagingHook.h"
#include "EmailSettings.h"
#include "ShellStartupSteps.h"
#include "SmsMessages.h"

void installSetupLibrary() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    addStartupStep([] {
        CustomerMessaging messaging;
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
        messaging.emailCustomer = [](marlEmail& mailer, const marlString& customerId,
                                     const marlString& subject, const marlString& body) {
            return emailCustomer(mailer, customerId, subject, body);
        };
        setCustomerMessaging(std::move(messaging));
    });
}
