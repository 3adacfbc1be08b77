#include "SaleScreenSelectors.h"

#include "IDatabase.h"
#include "ProductPartRecord.h"
#include "ProductRecord.h"
#include "RecordSelector.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"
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
    RecordsetHandle recordset(db);
    if (!recordset.isValid())
        return 0;
    // The bare column against the value, so that the Sku index answers; the value goes through
    // the one quoting helper.
    const int dialect = db->getSqlDialect();
    marlString where = L"Sku=" + sqlQuote(sku, dialect) + L" AND locationid=" +
                       sqlQuote(db->getLocationId(), dialect) + L" AND " + sqlActiveRow();
    if (!excludedCategoryId.isEmpty())
        where += L" AND (CategoryID IS NULL OR CategoryID<>" + sqlQuote(excludedCategoryId, dialect) + L")";
    db->RecordsetSetWhereGroupByAndOrderByClause(recordset.id(), where);
    if (!db->RecordsetOpen(recordset.id(), ProductRecord::tableName(), marlString(L"NativeID"), 1) ||
        !db->RecordsetMoveFirst(recordset.id()))
        return 0;
    return product.readFrom(recordset.id());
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
