#include "ListScreenQueries.h"

#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "SqlParameters.h"
#include "marlSqlText.h"

bool categoryKeysBySortOrder(const marlString& categoryType, std::vector<marlString>& keys) {
    ReadOnlyCursor cursor;
    SqlParameters values;
    values.addText(categoryType);
    if (!RecordStore::runQuery(cursor,
                               L"SELECT marluid FROM Category WHERE CategoryType=? AND " + sqlActiveRow() +
                                   L" ORDER BY sortorder",
                               values))
        return false;
    while (cursor.moveNext())
        keys.push_back(cursor.getColumnValue(L"marluid"));
    cursor.close();
    return true;
}

bool productsBySortOrder(const marlString& categoryKey, std::vector<ProductOrderEntry>& products) {
    marlString sql = L"SELECT marluid, Name FROM Product WHERE " + sqlActiveRow();
    SqlParameters values;
    if (!categoryKey.isEmpty()) {
        sql += L" AND CategoryID=?";
        values.addText(categoryKey);
    }
    sql += L" ORDER BY sortorder";
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(cursor, sql, values))
        return false;
    while (cursor.moveNext())
        products.push_back({cursor.getColumnValue(L"marluid"), cursor.getColumnValue(L"Name")});
    cursor.close();
    return true;
}

int setProductSortOrder(const marlString& productKey, int sortOrder) {
    SqlParameters values;
    values.addText(marlString::fromInt(sortOrder));
    values.addText(productKey);
    return RecordStore::executeWithValues(L"UPDATE Product SET sortorder=? WHERE marluid=?", values);
}

int moveCategoryProducts(const marlString& fromCategory, const marlString& toCategory) {
    SqlParameters values;
    values.addText(toCategory);
    values.addText(fromCategory);
    return RecordStore::executeWithValues(L"UPDATE Product SET CategoryID=? WHERE CategoryID=?", values);
}
