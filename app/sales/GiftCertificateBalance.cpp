#include "GiftCertificateBalance.h"

#include "GiftCertificateRecord.h"
#include "PaymentMethodRecord.h"
#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "SqlParameters.h"
#include "marlDatabase.h"
#include "marlSqlText.h"

int getGiftCertificateBalance(const marlString& certificateNativeId, double& balance) {
    balance = 0.0;
    PaymentMethodRecord method;
    if (!findGiftCardPaymentMethod(method))
        return 0;
    GiftCertificateRecord certificate;
    if (!certificate.loadByNativeId(certificateNativeId))
        return 0;
    auto* db = dynamic_cast<marlDatabase*>(RecordStore::database());
    if (db == nullptr)
        return 0;
    // Payments keep their reference in its stored form, which equals the stored form of the
    // plain number.
    marlString storedNumber = certificate.CertificateNumber;
    encryptText(storedNumber);
    SqlParameters values;
    values.addText(method.PaymentType);
    values.addText(storedNumber);
    values.addText(db->getLocationId());
    ReadOnlyCursor cursor;
    if (!db->runQuery(cursor,
                      L"SELECT SUM(PaymentAmount) AS amountUsed FROM OrderPayment WHERE PaymentType=? AND "
                      L"PaymentReferenceNo=? AND locationid=? AND " +
                          sqlActiveRow(),
                      values))
        return 0;
    double used = 0.0;
    if (cursor.moveNext())
        used = cursor.getColumnValue(L"amountUsed").toDouble(-1);
    const bool failed = cursor.hasFailed();
    cursor.close();
    if (failed)
        return 0;
    balance = certificate.Value - used;
    return 1;
}
