#include "PaymentGatewayBase.h"

marlString transactionTypeAuthOnly() {
    return marlString(L"AUTH_ONLY");
}

marlString transactionTypeAuthCapture() {
    return marlString(L"AUTH_CAPTURE");
}

marlString transactionTypeCaptureOnly() {
    return marlString(L"CAPTURE_ONLY");
}

bool isReversibleTransactionType(const marlString& type) {
    return type.equalsIgnoreCase(transactionTypeAuthOnly()) ||
           type.equalsIgnoreCase(transactionTypeAuthCapture()) ||
           type.equalsIgnoreCase(transactionTypeCaptureOnly());
}

PaymentGatewayBase::PaymentGatewayBase() = default;

PaymentGatewayBase::~PaymentGatewayBase() = default;

int PaymentGatewayBase::CancelTransaction(const marlString& authorizationCode,
                                          const marlString& transactionId,
                                          const marlString& authorizationType) {
    if (!isReversibleTransactionType(authorizationType))
        return 1;
    return ReverseTransaction(authorizationCode, transactionId, authorizationType);
}

void PaymentGatewayBase::setCredentials(const marlString& login, const marlString& transactionKey) {
    m_login = login;
    m_transactionKey = transactionKey;
}

void PaymentGatewayBase::clearOutcome() {
    m_status = 0;
    m_responseCode = marlString();
    m_responseReasonText = marlString();
    m_authorizationCode = marlString();
    m_transactionId = marlString();
}
