#include "PaymentGatewayStartup.h"

#include "GatewaySettings.h"
#include "PaymentGatewayRecord.h"
#include "marlApplication.h"
#include "marlPaymentGatewayHelper.h"

namespace {

void releaseHelper(marlPaymentGatewayHelper* helper) {
    delete helper;
}

} // namespace

void installPaymentGatewayHelper() {
    writeMissingGatewaySettings();
    marlApplication& application = marlApplication::getInstance();
    if (application.getPaymentGatewayHelper() != nullptr)
        return;
    application.setPaymentGatewayHelper(new marlPaymentGatewayHelper(), &releaseHelper);
}

int selectStoredPaymentGateway(marlPaymentGatewayHelper& helper) {
    PaymentGatewayRecord account;
    if (!account.loadOrCreate())
        return 0;
    helper.SetPaymentGateway(account.Code);
    helper.setGatewayFlag(account.IsTestAccount ? 1u : 0u);
    helper.setCredentials(account.AccessTokenId, account.AccessPassword);
    return 1;
}
