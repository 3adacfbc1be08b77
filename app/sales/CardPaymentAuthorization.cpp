#include "CardPaymentAuthorization.h"

#include "OrderPaymentEntry.h"
#include "PaymentGatewayBase.h"
#include "marlApplication.h"
#include "marlMessageBox.h"
#include "marlPaymentGatewayHelper.h"

namespace {

marlPaymentGatewayHelper* applicationHelper() {
    marlPaymentGatewayHelper* helper = marlApplication::getInstance().getPaymentGatewayHelper();
    if (helper == nullptr)
        showErrorMessageNoOwner(L"Please call SetPaymentGateway in order to do that.",
                                L"Payment Gateway not currently set");
    return helper;
}

} // namespace

int authorizeCardPayment(marlComponent* owner, OrderPaymentEntry& payment) {
    marlPaymentGatewayHelper* helper = applicationHelper();
    if (helper == nullptr)
        return 0;
    // Six decimals, unrounded: the amount as the payment line holds it.
    marlString amount;
    amount.format(L"%f", payment.PaymentAmount);
    const marlString none;
    marlString authorizationCode;
    marlString transactionId;
    const uint32_t answered =
        helper->authorizeOnly(authorizationCode, transactionId, amount, payment.PaymentReferenceNo,
                              payment.CardExpirationDate, none, none, none, none, none, none);
    if (!answered || !helper->isApproved()) {
        // Taken first: the void below replaces the gateway's outcome.
        marlString reason;
        if (answered)
            helper->getResponseReasonText(reason);
        // A held authorisation is not taken, yet it would stay open at the gateway and could
        // still go through while the cashier takes another payment.
        if (answered && helper->isHeldForReview())
            helper->cancelTransaction(authorizationCode, transactionId, transactionTypeAuthOnly());
        if (!reason.isEmpty())
            showErrorMessage(owner, reason, L"Payment Processing Error");
        return 0;
    }
    payment.GatewayAuthorizationCode = authorizationCode;
    payment.GatewayTransactionID = transactionId;
    marlString text;
    payment.GatewayID = helper->getGatewayName(text);
    payment.GatewayStatusCode = helper->getResponseCode(text);
    payment.GatewayErrorText = helper->getResponseReasonText(text);
    payment.GatewayAuthorizationType = transactionTypeAuthOnly();
    return 1;
}

int releaseCardAuthorization(const OrderPaymentEntry& payment) {
    if (payment.GatewayTransactionID.isEmpty() ||
        !isReversibleTransactionType(payment.GatewayAuthorizationType))
        return 1;
    marlPaymentGatewayHelper* helper = applicationHelper();
    if (helper == nullptr)
        return 0;
    return helper->cancelTransaction(payment.GatewayAuthorizationCode, payment.GatewayTransactionID,
                                     payment.GatewayAuthorizationType) != 0
               ? 1
               : 0;
}

bool holdsCardAuthorization(const OrderPaymentEntry& payment) {
    return !payment.GatewayTransactionID.isEmpty() &&
           isReversibleTransactionType(payment.GatewayAuthorizationType);
}

int voidCardAuthorization(marlComponent* owner, const OrderPaymentEntry& payment) {
    if (!holdsCardAuthorization(payment))
        return 1;
    marlPaymentGatewayHelper* helper = applicationHelper();
    if (helper == nullptr)
        return 0;
    // No reply: the gateway's transport has already told why.
    if (!helper->cancelTransaction(payment.GatewayAuthorizationCode, payment.GatewayTransactionID,
                                   payment.GatewayAuthorizationType))
        return 0;
    if (helper->isApproved())
        return 1;
    marlString reason;
    helper->getResponseReasonText(reason);
    if (reason.isEmpty())
        reason = L"The payment gateway refused to void the authorization";
    showErrorMessage(owner, reason, L"Payment Processing Error");
    return 0;
}
