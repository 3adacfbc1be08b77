#include "PaymentMethodRecord.h"

#include "RecordOperations.h"

namespace {

using R = PaymentMethodRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"Code", 80, &R::Code),
    textColumn(L"Name", 80, &R::Name),
    textColumn(L"PaymentType", 30, &R::PaymentType),
};
constexpr RecordTable<R> kTable{L"PaymentMethod", kColumns, {}};

} // namespace

PaymentMethodRecord::PaymentMethodRecord() {
    clear();
}

int PaymentMethodRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

marlString PaymentMethodRecord::tableName() {
    return marlString(kTable.name);
}

int PaymentMethodRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int PaymentMethodRecord::deactivate(const marlString& uid) {
    return RecordStore::deactivateRow(tableName(), uid);
}

marlString PaymentMethodRecord::paymentTypeCash() {
    return marlString(L"Cash");
}
marlString PaymentMethodRecord::paymentTypeGiftCard() {
    return marlString(L"GiftCard");
}
marlString PaymentMethodRecord::paymentTypeCreditCard() {
    return marlString(L"CreditCard");
}
marlString PaymentMethodRecord::paymentTypeCheck() {
    return marlString(L"Check");
}
marlString PaymentMethodRecord::paymentTypeTransfer() {
    return marlString(L"Transfer");
}
marlString PaymentMethodRecord::paymentTypeOther() {
    return marlString(L"Other");
}

int PaymentMethodRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int PaymentMethodRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int PaymentMethodRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

int PaymentMethodRecord::loadByPaymentType(const marlString& paymentType) {
    return loadRecordWhere(*this, kTable, {ColumnValuePair(marlString(L"PaymentType"), paymentType)});
}

int PaymentMethodRecord::save(marlString& errorText) {
    if (Name.isEmpty()) {
        errorText = L"Payment method name is not set";
        return 0;
    }
    if (PaymentType.isEmpty()) {
        errorText = L"Payment type must be set";
        return 0;
    }
    PaymentMethodRecord existing;
    if (existing.loadByPaymentType(PaymentType) && !existing.marluid.equalsIgnoreCase(marluid)) {
        errorText = L"A payment method for the selected payment type already exists";
        return 0;
    }
    Code = Name;
    Code.replace(L" ", L"");
    Code.toLower();
    return saveRecordRow(*this, errorText, kTable);
}

int listPaymentTypes(std::vector<marlString>& types) {
    types.clear();
    types.push_back(PaymentMethodRecord::paymentTypeCash());
    types.push_back(PaymentMethodRecord::paymentTypeCreditCard());
    types.push_back(PaymentMethodRecord::paymentTypeCheck());
    types.push_back(PaymentMethodRecord::paymentTypeGiftCard());
    types.push_back(PaymentMethodRecord::paymentTypeTransfer());
    types.push_back(PaymentMethodRecord::paymentTypeOther());
    return 1;
}

int loadActivePaymentMethods(std::vector<PaymentMethodRecord>& methods) {
    methods.clear();
    RecordsetHandle recordset(RecordStore::database());
    if (RecordStore::openMatching(recordset, PaymentMethodRecord::tableName(), RecordScope::Location, {}) !=
        RecordLookup::Found)
        return 1;
    do {
        PaymentMethodRecord method;
        method.readFrom(recordset.id());
        methods.push_back(method);
    } while (recordset.database()->RecordsetMoveNext(recordset.id()));
    return 1;
}

int findPaymentMethodByType(const marlString& paymentType, PaymentMethodRecord& method) {
    std::vector<PaymentMethodRecord> methods;
    loadActivePaymentMethods(methods);
    for (const PaymentMethodRecord& candidate : methods) {
        if (candidate.PaymentType.equalsIgnoreCase(paymentType)) {
            method = candidate;
            return 1;
        }
    }
    return 0;
}

int findCashPaymentMethod(PaymentMethodRecord& method) {
    return findPaymentMethodByType(PaymentMethodRecord::paymentTypeCash(), method);
}

int findGiftCardPaymentMethod(PaymentMethodRecord& method) {
    return findPaymentMethodByType(PaymentMethodRecord::paymentTypeGiftCard(), method);
}

marlString paymentMethodNameForType(const marlString& paymentType) {
    PaymentMethodRecord method;
    if (!method.loadByPaymentType(paymentType))
        return marlString();
    return method.Name;
}
