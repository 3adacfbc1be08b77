#include "ProductAddOnRecord.h"

#include "ReadOnlyCursor.h"
#include "RecordOperations.h"
#include "SqlParameters.h"
#include "marlDatabase.h"

namespace {

using R = ProductAddOnRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"ProductAddOnName", 30, &R::ProductAddOnName),
    textColumn(L"GroupName", 40, &R::GroupName),
    textColumn(L"AddOnName", 30, &R::AddOnName),
    textColumn(L"AddOnDescription", 50, &R::AddOnDescription),
    amountColumn(L"AddOnPrice", &R::AddOnPrice),
    flagColumn(L"IsMultiSelect", 1, &R::IsMultiSelect),
    flagColumn(L"IsDefaultSelection", 1, &R::IsDefaultSelection),
};
constexpr RecordTable<R> kTable{L"ProductAddOn", kColumns, {}};

bool isBlank(const marlString& text) {
    marlString copy = text;
    return copy.trim().length() == 0;
}

} // namespace

ProductAddOnRecord::ProductAddOnRecord() {
    clear();
}

marlString ProductAddOnRecord::tableName() {
    return marlString(kTable.name);
}

int ProductAddOnRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int ProductAddOnRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int ProductAddOnRecord::deactivate(const marlString& uid) {
    return RecordStore::deactivateRow(tableName(), uid);
}

// Both group statements stay within the current store location: another store's groups of the
// same names are not this store's to change.
int ProductAddOnRecord::deactivateByNameAndGroup(const marlString& addOnName, const marlString& groupName) {
    if (isBlank(addOnName) || isBlank(groupName))
        return 0;
    SqlParameters values;
    values.addText(addOnName);
    values.addText(groupName);
    values.addText(RecordStore::locationId());
    return RecordStore::executeWithValues(
        L"UPDATE ProductAddOn SET isactive='N' WHERE ProductAddOnName=? AND GroupName=? AND locationid=?",
        values);
}

int ProductAddOnRecord::updateGroup(const marlString& addOnName, const marlString& oldGroupName,
                                    const marlString& newGroupName, int isMultiSelect) {
    if (isBlank(addOnName) || isBlank(oldGroupName) || isBlank(newGroupName))
        return 0;
    SqlParameters values;
    values.addText(newGroupName);
    values.addText(marlString(isMultiSelect ? L"Y" : L"N"));
    values.addText(addOnName);
    values.addText(oldGroupName);
    values.addText(RecordStore::locationId());
    return RecordStore::executeWithValues(L"UPDATE ProductAddOn SET GroupName=?, IsMultiSelect=? WHERE "
                                          L"ProductAddOnName=? AND GroupName=? AND locationid=?",
                                          values);
}

std::vector<marlString> ProductAddOnRecord::getDistinctNames() {
    std::vector<marlString> names;
    SqlParameters values;
    values.addText(RecordStore::locationId());
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(
            cursor, L"SELECT DISTINCT ProductAddOnName FROM ProductAddOn WHERE locationid=?", values))
        return names;
    while (cursor.moveNext()) {
        marlString name = cursor.getColumnValueAt(0);
        if (!name.isEmpty())
            names.push_back(name);
    }
    cursor.close();
    return names;
}

int ProductAddOnRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int ProductAddOnRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int ProductAddOnRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

int ProductAddOnRecord::loadByNameAndGroup(const marlString& addOnName, const marlString& groupName) {
    return loadRecordWhere(*this, kTable,
                           {ColumnValuePair(marlString(L"ProductAddOnName"), addOnName),
                            ColumnValuePair(marlString(L"GroupName"), groupName)});
}

int ProductAddOnRecord::save(marlString& errorText) {
    if (GroupName.length() == 0) {
        errorText = L"Group Name is not set";
        return 0;
    }
    if (AddOnName.length() == 0) {
        errorText = L"AddOn Name is not set";
        return 0;
    }
    return saveRecordRow(*this, errorText, kTable);
}
