// The card-payment gateway interface: authorise, capture, void and credit, and the outcome of
// the last request. Credentials are held in memory only, never logged or shown.
#pragma once

#include "marlString.h"

// The authorisation types a stored card payment may carry; each a new text.
marlString transactionTypeAuthOnly();
marlString transactionTypeAuthCapture();
marlString transactionTypeCaptureOnly();
// True for the three types above, letter case ignored.
bool isReversibleTransactionType(const marlString& type);

class PaymentGatewayBase {
public:
    PaymentGatewayBase();

    virtual int ReverseTransaction(const marlString& authorizationCode, const marlString& transactionId,
                                   const marlString& authorizationType) = 0;
    virtual ~PaymentGatewayBase();
    virtual marlString GetName() = 0;
    virtual int AuthorizeOnly(marlString& authorizationCode, marlString& transactionId,
                              const marlString& amount, const marlString& cardNumber,
                              const marlString& expirationDate, const marlString& zipCode,
                              const marlString& extra1, const marlString& firstName,
                              const marlString& lastName, const marlString& extra2,
                              const marlString& extra3) = 0;
    virtual int AuthorizeAndCapture(marlString& authorizationCode, marlString& transactionId,
                                    const marlString& amount, const marlString& cardNumber,
                                    const marlString& expirationDate, const marlString& zipCode,
                                    const marlString& extra1, const marlString& firstName,
                                    const marlString& lastName, const marlString& extra2,
                                    const marlString& extra3) = 0;
    virtual int PriorAuthCapture(marlString& authorizationCode, marlString& transactionId,
                                 const marlString& amount, const marlString& priorTransactionId) = 0;
    virtual int VoidTransaction(const marlString& transactionId) = 0;
    virtual int Credit(const marlString& amount, const marlString& transactionId,
                       const marlString& cardNumber) = 0;
    // Reverses a transaction of one of the three known types; any other type sends nothing
    // and answers 1.
    virtual int CancelTransaction(const marlString& authorizationCode, const marlString& transactionId,
                                  const marlString& authorizationType);

    PaymentGatewayBase(const PaymentGatewayBase&) = delete;
    PaymentGatewayBase& operator=(const PaymentGatewayBase&) = delete;

    void setTestMode(int flag) { m_testMode = flag; }
    int getTestMode() const { return m_testMode; }
    void setCredentials(const marlString& login, const marlString& transactionKey);
    int isApproved() const { return m_status == 1 ? 1 : 0; }
    // Held for review: not approved, but open at the gateway until voided.
    int isHeld() const { return m_status == 4 ? 1 : 0; }
    int getStatus() const { return m_status; }
    marlString getResponseCode() const { return m_responseCode; }
    marlString getResponseReasonText() const { return m_responseReasonText; }
    marlString getAuthorizationCode() const { return m_authorizationCode; }
    marlString getTransactionId() const { return m_transactionId; }

protected:
    void setApproved() { m_status = 1; }
    void setDeclined() { m_status = 2; }
    void setError() { m_status = 0; }
    void setHeld() { m_status = 4; }
    // Empties the whole outcome before a request, so no value of an earlier one survives.
    void clearOutcome();

    int m_status = 0;
    int m_testMode = 0;
    marlString m_login;
    marlString m_transactionKey;
    marlString m_responseCode;
    marlString m_responseReasonText;
    marlString m_authorizationCode;
    marlString m_transactionId;
};
