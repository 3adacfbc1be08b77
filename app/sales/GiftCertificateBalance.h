// What a gift certificate can still pay: its value less the gift-card payments made with it.
#pragma once

#include "marlString.h"

// 1 with the balance of the certificate with that NativeID (its Value less the PaymentAmount of
// this store location's gift-card payments recorded under its number, but those handed back or of
// a voided sale); 0 with balance 0 when there is no gift-card payment method, no such
// certificate, or the sum cannot be read.
int getGiftCertificateBalance(const marlString& certificateNativeId, double& balance);
// The same rule under the name the gift certificate screen knows it by.
inline int computeGiftCertificateBalance(const marlString& certificateNativeId, double& balance) {
    return getGiftCertificateBalance(certificateNativeId, balance);
}
