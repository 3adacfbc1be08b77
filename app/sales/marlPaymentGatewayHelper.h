// The one way to the card gateway: owns the current gateway, picks it by code and forwards each
// operation to it. Without a gateway every operation shows "not currently set" and fails.
#pragma once

#include <cstdint>
#include <memory>

#include "marlString.h"

class PaymentGatewayBase;

class marlPaymentGatewayHelper {
public:
    marlPaymentGatewayHelper();
    virtual ~marlPaymentGatewayHelper();
    marlPaymentGatewayHelper(const marlPaymentGatewayHelper&) = delete;
    marlPaymentGatewayHelper& operator=(const marlPaymentGatewayHelper&) = delete;

    // "Authorize.Net" (letter case ignored) makes a new gateway; any other code keeps the old one.
    void SetPaymentGateway(const marlString& code);
    void setGatewayFlag(uint32_t flag);
    void setCredentials(const marlString& loginId, const marlString& transactionKey);
    // Each getter returns its text and also fills the out text.
    marlString getGatewayName(marlString& name);
    uint32_t authorizeOnly(marlString& authorizationCode, marlString& transactionId, const marlString& amount,
                           const marlString& cardNumber, const marlString& expirationDate,
                           const marlString& zipCode, const marlString& extra1, const marlString& firstName,
                           const marlString& lastName, const marlString& extra2, const marlString& extra3);
    uint32_t isApproved();
    // The last reply held the transaction for review: it stays open until voided.
    uint32_t isHeldForReview();
    marlString getResponseCode(marlString& code);
    marlString getResponseReasonText(marlString& text);
    uint32_t cancelTransaction(const marlString& authorizationCode, const marlString& transactionId,
                               const marlString& authorizationType);

    const marlString& getGatewayCode() const { return m_gatewayCode; }
    PaymentGatewayBase* getGateway() const { return m_gateway.get(); }

private:
    // True with a gateway; else shows the box and answers false.
    bool hasGateway() const;

    std::unique_ptr<PaymentGatewayBase> m_gateway;
    marlString m_gatewayCode;
};
