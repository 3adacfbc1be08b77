/*
 * Checks for a gateway before each operation and then forwards the call to the one gateway object
 * it owns. SetPaymentGateway has to come first, followed by the credentials and the test flag,
 * because these are set on the gateway object and a new selection replaces it. After authorizeOnly
 * the outcome is asked from that same object.
 */
#include "marlPaymentGatewayHelper.h"

#include "PaymentGatewayBase.h"
#include "marlApplication.h"
#include "marlAuthorizeNet.h"

marlPaymentGatewayHelper::marlPaymentGatewayHelper() = default;

// Defined here because destroying m_gateway needs the full PaymentGatewayBase, which the header
// only declares.
marlPaymentGatewayHelper::~marlPaymentGatewayHelper() = default;

bool marlPaymentGatewayHelper::hasGateway() const {
    // Each call without a gateway shows the box below. Code that only wants to know whether there
    // is one can test getGateway for null.
    if (m_gateway)
        return true;
    showErrorMessageNoOwner(L"Please call SetPaymentGateway in order to do that.",
                            L"Payment Gateway not currently set");
    return false;
}

void marlPaymentGatewayHelper::SetPaymentGateway(const marlString& code) {
    // An unknown code returns before the reset, so the current gateway and its code stay in use.
    if (!code.equalsIgnoreCase(authorizeNetGatewayName())) {
        showErrorMessageNoOwner(L"Gateway Code: " + code, L"Invalid Payment Gateway Code");
        return;
    }
    // Choosing the same code again also makes a new object. Pointers handed out by getGateway end
    // here, and the credentials and the test flag must be set again.
    m_gateway.reset();
    // Kept in the caller's spelling, so "authorize.net" is stored in small letters.
    m_gatewayCode = code;
    m_gateway = std::make_unique<marlAuthorizeNet>();
}

void marlPaymentGatewayHelper::setGatewayFlag(uint32_t flag) {
    if (hasGateway())
        m_gateway->setTestMode(flag ? 1 : 0);
}

void marlPaymentGatewayHelper::setCredentials(const marlString& loginId, const marlString& transactionKey) {
    if (hasGateway())
        m_gateway->setCredentials(loginId, transactionKey);
}

marlString marlPaymentGatewayHelper::getGatewayName(marlString& name) {
    // Without a gateway the caller's text is emptied and does not keep its old content.
    name = hasGateway() ? m_gateway->GetName() : marlString();
    return name;
}

uint32_t marlPaymentGatewayHelper::authorizeOnly(marlString& authorizationCode, marlString& transactionId,
                                                 const marlString& amount, const marlString& cardNumber,
                                                 const marlString& expirationDate, const marlString& zipCode,
                                                 const marlString& extra1, const marlString& firstName,
                                                 const marlString& lastName, const marlString& extra2,
                                                 const marlString& extra3) {
    if (!hasGateway())
        return 0;
    // A 1 means that the gateway answered; isApproved tells whether the card was accepted.
    return m_gateway->AuthorizeOnly(authorizationCode, transactionId, amount, cardNumber, expirationDate,
                                    zipCode, extra1, firstName, lastName, extra2, extra3) != 0
               ? 1
               : 0;
}

uint32_t marlPaymentGatewayHelper::isApproved() {
    // The && is evaluated before the ?:, and it stops at a missing gateway, so the null pointer is
    // not followed.
    return hasGateway() && m_gateway->isApproved() ? 1 : 0;
}

uint32_t marlPaymentGatewayHelper::isHeldForReview() {
    return hasGateway() && m_gateway->isHeld() ? 1 : 0;
}

marlString marlPaymentGatewayHelper::getResponseCode(marlString& code) {
    code = hasGateway() ? m_gateway->getResponseCode() : marlString();
    return code;
}

marlString marlPaymentGatewayHelper::getResponseReasonText(marlString& text) {
    text = hasGateway() ? m_gateway->getResponseReasonText() : marlString();
    return text;
}

uint32_t marlPaymentGatewayHelper::cancelTransaction(const marlString& authorizationCode,
                                                     const marlString& transactionId,
                                                     const marlString& authorizationType) {
    if (!hasGateway())
        return 0;
    return m_gateway->CancelTransaction(authorizationCode, transactionId, authorizationType) != 0 ? 1 : 0;
}
