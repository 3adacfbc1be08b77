#include "GiftCertificateBalance.h"

#include "GiftCertificateRecord.h"
#include "PaymentMethodRecord.h"
#include "SalesScreenQueries.h"

int getGiftCertificateBalance(const marlString& certificateNativeId, double& balance) {
    balance = 0.0;
    PaymentMethodRecord method;
    if (!findGiftCardPaymentMethod(method))
        return 0;
    GiftCertificateRecord certificate;
    if (!certificate.loadByNativeId(certificateNativeId))
        return 0;
    // Payments keep their reference in its stored form, which equals the stored form of the
    // plain number.
    marlString storedNumber = certificate.CertificateNumber;
    encryptText(storedNumber);
    double used = 0.0;
    if (!sumPaymentsByReference(method.PaymentType, storedNumber, used))
        return 0;
    balance = certificate.Value - used;
    return 1;
}
