#include "GiftCertificateRecord.h"

#include "OrderPaymentRecord.h"
#include "PaymentMethodRecord.h"
#include "RecordOperations.h"

namespace {

using R = GiftCertificateRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"CertificateNumber", 40, &R::CertificateNumber),
    textColumn(L"CustomerID", 40, &R::CustomerID),
    textColumn(L"IssuedToName", 50, &R::IssuedToName),
    textColumn(L"ExpirationDate", 10, &R::ExpirationDate),
    textColumn(L"IssuedDate", 10, &R::IssuedDate),
    textColumn(L"IssuedByEmployeeID", 40, &R::IssuedByEmployeeID),
    amountColumn(L"PurchaseValue", &R::PurchaseValue),
    amountColumn(L"Value", &R::Value),
};
constexpr RecordIndex kIndexes[] = {{L"CustomerID"}};
constexpr RecordTable<R> kTable{L"GiftCertificate", kColumns, kIndexes};

} // namespace

GiftCertificateRecord::GiftCertificateRecord() {
    clear();
}

marlString GiftCertificateRecord::tableName() {
    return marlString(kTable.name);
}

int GiftCertificateRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int GiftCertificateRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int GiftCertificateRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int GiftCertificateRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int GiftCertificateRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

int GiftCertificateRecord::loadByNativeId(const marlString& nativeId) {
    return loadRecordWhere(*this, kTable, {ColumnValuePair(marlString(L"NativeID"), nativeId)});
}

int GiftCertificateRecord::loadByCertificateNumber(const marlString& number) {
    return loadRecordWhere(*this, kTable, {ColumnValuePair(marlString(L"CertificateNumber"), number)});
}

int GiftCertificateRecord::save(marlString& errorText) {
    CertificateNumber.trim();
    if (CertificateNumber.isEmpty()) {
        errorText = L"Certificate Number cannot be null or blank";
        return 0;
    }
    if (CustomerID.isEmpty()) {
        errorText = L"Customer ID is not set";
        return 0;
    }
    if (IssuedToName.isEmpty()) {
        errorText = L"Issued-To Name is not set";
        return 0;
    }
    if (!(PurchaseValue > 0.0)) {
        errorText = L"Purchase Value is not set";
        return 0;
    }
    if (!(Value > 0.0))
        Value = PurchaseValue;
    return saveRecordRow(*this, errorText, kTable);
}

int GiftCertificateRecord::removeIfUnused(const marlString& uid) {
    if (uid.isEmpty())
        return 0;
    GiftCertificateRecord certificate;
    if (!certificate.loadByUid(uid))
        return 0;
    // Payments keep their reference in its stored form, which equals the stored form of the
    // plain number.
    marlString storedNumber = certificate.CertificateNumber;
    encryptText(storedNumber);
    RecordLookup lookup = RecordLookup::Failed;
    {
        RecordsetHandle payments(RecordStore::database());
        lookup = RecordStore::openMatching(
            payments, OrderPaymentRecord::tableName(), RecordScope::Location,
            {ColumnValuePair(marlString(L"PaymentType"), PaymentMethodRecord::paymentTypeGiftCard()),
             ColumnValuePair(marlString(L"PaymentReferenceNo"), storedNumber)});
    }
    // A look-up that cannot run keeps the certificate: it may have been used.
    if (lookup != RecordLookup::NotFound)
        return 0;
    return RecordStore::removeRow(tableName(), certificate.marluid);
}
