#include "SalesStartup.h"

#include "PaymentGatewayStartup.h"
#include "ShellStartupSteps.h"
#include "marlApplication.h"
#include "marlPaymentGatewayHelper.h"

void installSalesLibrary() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    addStartupStep([] { installPaymentGatewayHelper(); });
    // The gateway account is read at every login and handed to the application's gateway helper.
    addLoginStep([] {
        if (marlPaymentGatewayHelper* helper = marlApplication::getInstance().getPaymentGatewayHelper())
            selectStoredPaymentGateway(*helper);
    });
}
