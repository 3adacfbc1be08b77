// The Authorize.Net gateway: protocol 3.1 name=value requests, '|'-delimited replies, posted as
// a form body over verified HTTPS to the endpoint the installation's settings name.
#pragma once

#include <string>
#include <vector>

#include "PaymentGatewayBase.h"

// "Authorize.Net": the gateway's name and the code kept with its stored account.
marlString authorizeNetGatewayName();

// The reply's fields: each '|' ends one; an empty reply has none.
std::vector<marlString> splitGatewayReply(const std::string& reply);

class marlAuthorizeNet : public PaymentGatewayBase {
public:
    marlAuthorizeNet();
    ~marlAuthorizeNet() override;

    int ReverseTransaction(const marlString& authorizationCode, const marlString& transactionId,
                           const marlString& authorizationType) override;
    marlString GetName() override;
    int AuthorizeOnly(marlString& authorizationCode, marlString& transactionId, const marlString& amount,
                      const marlString& cardNumber, const marlString& expirationDate,
                      const marlString& zipCode, const marlString& extra1, const marlString& firstName,
                      const marlString& lastName, const marlString& extra2,
                      const marlString& extra3) override;
    int AuthorizeAndCapture(marlString& authorizationCode, marlString& transactionId,
                            const marlString& amount, const marlString& cardNumber,
                            const marlString& expirationDate, const marlString& zipCode,
                            const marlString& extra1, const marlString& firstName, const marlString& lastName,
                            const marlString& extra2, const marlString& extra3) override;
    int PriorAuthCapture(marlString& authorizationCode, marlString& transactionId, const marlString& amount,
                         const marlString& priorTransactionId) override;
    int VoidTransaction(const marlString& transactionId) override;
    int Credit(const marlString& amount, const marlString& transactionId,
               const marlString& cardNumber) override;

    // The request texts, each value form-encoded (they hold the key and the card number: never
    // logged or shown).
    std::string buildRequestPrefix() const;
    std::string buildAuthOnlyRequest(const marlString& amount, const marlString& cardNumber,
                                     const marlString& expirationDate, const marlString& firstName,
                                     const marlString& lastName) const;
    std::string buildAuthCaptureRequest(const marlString& amount, const marlString& cardNumber,
                                        const marlString& expirationDate, const marlString& firstName,
                                        const marlString& lastName) const;
    std::string buildPriorAuthCaptureRequest(const marlString& transactionId, const marlString& amount) const;
    std::string buildVoidRequest(const marlString& transactionId) const;
    std::string buildCreditRequest(const marlString& transactionId, const marlString& cardNumber,
                                   const marlString& amount) const;

    // 1 when the gateway answered (the outcome is then the reply's), else 0 after one error box.
    int postGatewayRequest(const std::string& request);
    // 1 with the reply body, else 0 with the reason (which never holds the request).
    int httpsPost(const marlString& host, const marlString& path, const std::string& request,
                  std::string& reply);

private:
    std::string buildCardRequest(const wchar_t* type, const marlString& amount, const marlString& cardNumber,
                                 const marlString& expirationDate, const marlString& firstName,
                                 const marlString& lastName) const;
    void readReply(const std::string& reply);
};
