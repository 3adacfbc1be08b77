#include "CashTipRecord.h"

#include <vector>

#include "RecordOperations.h"
#include "marlApplication.h"

namespace {

using R = CashTipRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"ReportedByID", 40, &R::ReportedByID),
    textColumn(L"TippedEmployeeID", 40, &R::TippedEmployeeID),
    textColumn(L"ReportedDate", 10, &R::ReportedDate),
    amountColumn(L"Amount", &R::Amount),
};
constexpr RecordIndex kIndexes[] = {{L"TippedEmployeeID"}, {L"ReportedDate"}};
constexpr RecordTable<R> kTable{L"CashTip", kColumns, kIndexes};

} // namespace

CashTipRecord::CashTipRecord() {
    clear();
}

marlString CashTipRecord::tableName() {
    return marlString(kTable.name);
}

int CashTipRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int CashTipRecord::remove(const marlString& uid) {
    return RecordStore::removeRow(tableName(), uid);
}

int CashTipRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int CashTipRecord::save(marlString& errorText) {
    if (TippedEmployeeID.isEmpty()) {
        errorText = L"Tipped Employee ID is not set";
        return 0;
    }
    if (!(Amount > 0.0)) {
        errorText = L"Amount is not set";
        return 0;
    }
    std::vector<ColumnValuePair> values = recordColumnValues(*this, kTable);
    for (ColumnValuePair& pair : values) {
        if (pair.name.equalsIgnoreCaseChars(L"ReportedByID"))
            pair.value = marlApplication::getInstance().getLoggedInUserId();
    }
    return saveRecordValues(*this, values, errorText, kTable);
}
