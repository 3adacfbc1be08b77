#include "CategoryRecord.h"

#include "RecordOperations.h"

namespace {

using R = CategoryRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"CategoryType", 20, &R::CategoryType),
    textColumn(L"Name", 80, &R::Name),
    colourColumn(L"BackgroundColor", 15, &R::BackgroundColor),
    colourColumn(L"ForegroundColor", 15, &R::ForegroundColor),
    wholeNumberColumn(L"SortOrder", 0, &R::SortOrder),
};
constexpr RecordIndex kIndexes[] = {{L"Name"}, {L"SortOrder"}};
constexpr RecordTable<R> kTable{L"Category", kColumns, kIndexes};

} // namespace

CategoryRecord::CategoryRecord() {
    clear();
}

int CategoryRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

marlString CategoryRecord::tableName() {
    return marlString(kTable.name);
}

int CategoryRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int CategoryRecord::deactivate(const marlString& uid) {
    return RecordStore::deactivateRow(tableName(), uid);
}

int CategoryRecord::clear() {
    clearRecordColumns(*this, kTable);
    CategoryType = L"STOCK";
    BackgroundColor = marlColor(255, 255, 255);
    ForegroundColor = marlColor(0, 0, 0);
    return 1;
}

int CategoryRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int CategoryRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

int CategoryRecord::loadByNameAndType(const marlString& name, const marlString& categoryType) {
    return loadRecordWhere(*this, kTable,
                           {ColumnValuePair(marlString(L"Name"), name),
                            ColumnValuePair(marlString(L"CategoryType"), categoryType)});
}

int CategoryRecord::save(marlString& errorText) {
    if (Name.length() == 0) {
        errorText = L"Category name is not set";
        return 0;
    }
    if (CategoryType.length() == 0)
        CategoryType = L"STOCK";
    CategoryRecord other;
    if (other.loadByNameAndType(Name, CategoryType) && !other.marluid.equalsIgnoreCase(marluid)) {
        errorText = L"Another category with the same name already exists";
        return 0;
    }
    return saveRecordRow(*this, errorText, kTable);
}
