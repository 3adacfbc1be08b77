#include "SaleScreenSelectors.h"

#include "ProductPartRecord.h"
#include "ProductRecord.h"
#include "ReadOnlyCursor.h"
#include "RecordSelector.h"
#include "RecordStore.h"
#include "SqlParameters.h"
#include "marlDatabase.h"
#include "marlSqlText.h"

int pickSaleCustomer(marlComponent* parent, marlString& id, marlString& name) {
    RecordSelector selector;
    return selector.SelectCustomer(parent, id, name, 1, 0, 1, 0);
}

int pickSaleProduct(marlComponent* parent, int service, marlString& id, marlString& name) {
    RecordSelector selector;
    return service ? selector.SelectService(parent, id, name) : selector.SelectProduct(parent, id, name, 1);
}

int loadProductBySkuExact(const marlString& sku, const marlString& excludedCategoryId,
                          ProductRecord& product) {
    auto* db = dynamic_cast<marlDatabase*>(RecordStore::database());
    if (db == nullptr || sku.isEmpty())
        return 0;
    // The bare column against bound values, so that the Sku index answers and one prepared
    // statement serves every scan; the row found is then read by its key.
    marlString sql = L"SELECT marluid FROM " + ProductRecord::tableName() +
                     L" WHERE Sku=? AND locationid=? AND " + sqlActiveRow();
    SqlParameters parameters;
    parameters.addText(sku);
    parameters.addText(db->getLocationId());
    if (!excludedCategoryId.isEmpty()) {
        sql += L" AND (CategoryID IS NULL OR CategoryID<>?)";
        parameters.addText(excludedCategoryId);
    }
    ReadOnlyCursor cursor;
    if (!db->runQuery(cursor, sql + L" ORDER BY NativeID", parameters) || !cursor.moveNext())
        return 0;
    const marlString uid = cursor.getColumnValueAt(0);
    cursor.close();
    return product.loadByUid(uid);
}

int findProductForEntry(marlComponent* parent, const marlString& skuPart, const marlString& namePart,
                        const marlString& excludedCategoryId, ProductRecord& product, int& cancelled) {
    cancelled = 0;
    if (!skuPart.isEmpty() && loadProductBySkuExact(skuPart, excludedCategoryId, product))
        return 1;
    return RecordSelector::SelectProductAndPart(parent, skuPart, namePart, product, cancelled);
}

int pickSerialNumber(marlComponent* parent, const marlString& productId, marlString& serialNumber,
                     int& cancelled) {
    serialNumber = marlString();
    ProductPartRecord part;
    if (!RecordSelector::SelectPartOfProduct(parent, productId, part, cancelled, 0))
        return 0;
    serialNumber = part.SerialNumber;
    return 1;
}
