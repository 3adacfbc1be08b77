/*
 * Maps rows of the Product table to objects, checks a product before it is saved, and prices and
 * moves its stock. One column table drives defining, clearing, reading and saving, so a new stored
 * field needs an entry there as well as a member. What counts as stock is stated twice, as C++
 * predicates and as SQL conditions, and the two must change together. Stock moves do not go
 * through save(): they change a unit's row or the stored count directly, since a save leaves the
 * count of an existing product alone.
 */
#include "ProductRecord.h"

#include "DatabaseKinds.h"
#include "IDatabase.h"
#include "ProductPartRecord.h"
#include "RecordOperations.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"
#include "SettledSalesSql.h"
#include "SqlParameters.h"
#include "marlDatabase.h"
#include "marlSqlText.h"

namespace {

using R = ProductRecord;

// The number after a text column's name is the width that columnWidth() reports, 40 characters for
// Sku and 50 for Name.
constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"Sku", 40, &R::Sku),
    textColumn(L"SkuType", 40, &R::SkuType),
    flagColumn(L"IsSerialized", 1, &R::IsSerialized),
    textColumn(L"ImportedProductID", 40, &R::ImportedProductID),
    textColumn(L"CategoryID", 40, &R::CategoryID),
    textColumn(L"DepartmentID", 40, &R::DepartmentID),
    flagColumn(L"IsServiceProduct", 1, &R::IsServiceProduct),
    flagColumn(L"IsRentalProduct", 1, &R::IsRentalProduct),
    flagColumn(L"IsCombo", 1, &R::IsCombo),
    amountColumn(L"CommissionRate", &R::CommissionRate),
    flagColumn(L"IsTaxExempt", 1, &R::IsTaxExempt),
    flagColumn(L"VATIncluded", 1, &R::VATIncluded),
    amountColumn(L"VATAmount", &R::VATAmount),
    wholeNumberColumn(L"ServiceDuration", 0, &R::ServiceDuration),
    amountColumn(L"ProductCost", &R::ProductCost),
    amountColumn(L"Price", &R::Price),
    amountColumn(L"WholesalePrice", &R::WholesalePrice),
    amountColumn(L"ReturnPrice", &R::ReturnPrice),
    amountColumn(L"InitialInventory", &R::InitialInventory),
    // Other stations move the count in place; an update must not put back the record's copy.
    amountColumn(L"CurrentInventory", &R::CurrentInventory, 2, kColumnInsertOnly),
    amountColumn(L"MinimumInventory", &R::MinimumInventory),
    amountColumn(L"MaximumInventory", &R::MaximumInventory),
    amountColumn(L"ReorderLevel", &R::ReorderLevel),
    textColumn(L"Name", 50, &R::Name),
    textColumn(L"ManufacturerSku", 30, &R::ManufacturerSku),
    textColumn(L"Size", 10, &R::Size),
    textColumn(L"Color", 20, &R::Color),
    textColumn(L"Make", 20, &R::Make),
    textColumn(L"Weight", 20, &R::Weight),
    textColumn(L"Style", 20, &R::Style),
    textColumn(L"ReleaseDate", 10, &R::ReleaseDate),
    colourColumn(L"BackgroundColor", 15, &R::BackgroundColor),
    colourColumn(L"ForegroundColor", 15, &R::ForegroundColor),
    textColumn(L"ProductAddOn", 40, &R::ProductAddOn),
    textColumn(L"Picture", 40, &R::Picture),
    textColumn(L"CustomField1Label", 40, &R::CustomField1Label),
    textColumn(L"CustomField1Value", 80, &R::CustomField1Value),
    textColumn(L"CustomField2Label", 40, &R::CustomField2Label),
    textColumn(L"CustomField2Value", 80, &R::CustomField2Value),
    textColumn(L"CustomField3Label", 40, &R::CustomField3Label),
    textColumn(L"CustomField3Value", 80, &R::CustomField3Value),
    textColumn(L"CustomField4Label", 40, &R::CustomField4Label),
    textColumn(L"CustomField4Value", 80, &R::CustomField4Value),
    flagColumn(L"IsConsignment", 1, &R::IsConsignment),
    wholeNumberColumn(L"SortOrder", 0, &R::SortOrder),
    wholeNumberColumn(L"RentalDurationLength", 0, &R::RentalDurationLength),
    textColumn(L"RentalDurationPeriod", 10, &R::RentalDurationPeriod),
};
constexpr RecordIndex kIndexes[] = {
    // An import finds the product it wrote before by the imported key.
    {L"Name"}, {L"Sku"}, {L"CategoryID"}, {L"DepartmentID"}, {L"SortOrder"}, {L"ImportedProductID"},
};
constexpr RecordTable<R> kTable{L"Product", kColumns, kIndexes};

} // namespace

// Goes through clear() because the default colours are set there and not by the member
// initialisers.
ProductRecord::ProductRecord() {
    clear();
}

int ProductRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

marlString ProductRecord::tableName() {
    return marlString(kTable.name);
}

marlString ProductRecord::giftCardSku() {
    return marlString(L"giftcard");
}

// "GiftCard" and "GIFTCARD" match too. goodsSql() makes the same comparison in SQL, so both must
// keep ignoring letter case.
bool ProductRecord::isGiftCardSku(const marlString& sku) {
    return sku.equalsIgnoreCase(giftCardSku());
}

// Rounding comes before the test, so a stored wholesale price of 0.004 becomes 0.00 and counts as
// none. With Price 10.00 and WholesalePrice 7.50 a wholesale customer pays 7.50; with
// WholesalePrice 0 the same customer pays 10.00.
double ProductRecord::priceFor(bool wholesaleCustomer) const {
    const double wholesale = roundToDecimals(WholesalePrice, 2);
    return wholesaleCustomer && wholesale > 0.0 ? wholesale : roundToDecimals(Price, 2);
}

// Both sides of the comparison are rounded to cents by the same helper, which is what makes ==
// usable on doubles here. With Price 10.00 and WholesalePrice 8.00, a line at 10.00 that turns
// wholesale becomes 8.00, while one at 9.50 stays 9.50. The prices are those this record holds
// now, so a line made at an earlier catalogue price also stays.
double ProductRecord::repricedFor(double linePrice, bool wholesaleBefore, bool wholesaleNow) const {
    const double price = roundToDecimals(linePrice, 2);
    return price == priceFor(wholesaleBefore) ? priceFor(wholesaleNow) : price;
}

// The counterpart of keptByCountSql(), which decides in applyStockChange() whether a count moves.
bool ProductRecord::keepsStockCount() const {
    return !keepsStockByUnit() && !IsServiceProduct && !isGiftCardSku(Sku);
}

namespace {

// The flag as a record reads it: "Y" in either letter case, an empty or missing one off.
marlString flagSet(const marlString& table, const wchar_t* column) {
    // COALESCE is needed for the negated uses: NULL='Y' is unknown in SQL, and so is its NOT, so
    // without it a product with no stored flag would drop out of the goods.
    return L"UPPER(COALESCE(" + table + L"." + column + L",''))='Y'";
}

} // namespace

// The outer brackets hold the OR together under the NOT that keptByCountSql() puts in front;
// without them the NOT would apply to IsSerialized alone.
marlString ProductRecord::keptByUnitSql(const marlString& table) {
    return L"(" + flagSet(table, L"IsSerialized") + L" OR " + flagSet(table, L"IsRentalProduct") + L")";
}

marlString ProductRecord::goodsSql(const marlString& table, int dialect) {
    const marlString sku = table + L".Sku";
    // A missing Sku is tested apart because NULL <> 'giftcard' is unknown and would leave the
    // product out. The result is a bare chain of ANDs: more conditions can be added with AND, but
    // a caller that negates it or joins it with OR must bracket it.
    return L"NOT " + flagSet(table, L"IsServiceProduct") + L" AND (" + sku + L" IS NULL OR " +
           sqlCaseFreeCompare(sku, L"<>", sqlQuote(giftCardSku(), dialect), dialect) + L")";
}

marlString ProductRecord::keptByCountSql(const marlString& table, int dialect) {
    return goodsSql(table, dialect) + L" AND NOT " + keptByUnitSql(table);
}

// Without a database the result is 1 and the search is not set up. With one, a table that cannot
// be defined gives 0 before the search is tried.
int ProductRecord::defineTable(IDatabase* database) {
    if (!defineRecordTable(database, kTable) || database == nullptr)
        return database == nullptr ? 1 : 0;
    // A scanned code that is no Sku, and the product picker, look for a text inside these.
    return database->defineContainsSearch(
        tableName(), {marlString(L"Sku"), marlString(L"Name"), marlString(L"ManufacturerSku")});
}

// The colours come after the shared clearing, which is handed those two columns as well; the other
// way round it could overwrite the white background and black text.
int ProductRecord::clear() {
    clearRecordColumns(*this, kTable);
    BackgroundColor = marlColor(255, 255, 255);
    ForegroundColor = marlColor(0, 0, 0);
    return 1;
}

// Clears first so that a reused object keeps no column value of the product it held before. A
// commission rate out of range is dropped, not clamped: 120 reads as 0, not as 100.
int ProductRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    // A percentage: anything outside 0..100 is not a rate this program wrote.
    if (CommissionRate < 0.0 || CommissionRate > 100.0)
        CommissionRate = 0.0;
    return 1;
}

int ProductRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

// Products come back by NativeID within each chunk, not in the order of uids, so callers must
// match them by marluid. A key repeated within one chunk gives its product once. After a failure
// the list may hold the products of earlier chunks, so it is complete only when the result is 1.
int ProductRecord::loadManyByUid(const std::vector<marlString>& uids, std::vector<ProductRecord>& products) {
    products.clear();
    auto* db = RecordStore::sqlDatabase();
    if (db == nullptr)
        return 0;
    // Bounds the length of each IN list: 450 keys take three statements, of 200, 200 and 50 keys.
    // With no keys the loop does not run and the result is 1 with an empty list.
    constexpr size_t kChunk = 200;
    const int dialect = db->getSqlDialect();
    for (size_t first = 0; first < uids.size(); first += kChunk) {
        // The keys go through the one quoting helper, compared as every key look-up is.
        std::vector<marlString> keys;
        for (size_t i = first; i < uids.size() && i < first + kChunk; ++i)
            keys.push_back(sqlQuote(uids[i], dialect));
        RecordsetHandle recordset(db);
        if (!recordset.isValid())
            return 0;
        // Location and active state are spelled out here because this query does not go through
        // the shared load helpers.
        db->RecordsetSetWhereGroupByAndOrderByClause(
            recordset.id(), sqlCaseFreeIn(marlString(L"marluid"), keys, dialect) + L" AND locationid=" +
                                sqlQuote(db->getLocationId(), dialect) + L" AND " + sqlActiveRow());
        if (!db->RecordsetOpen(recordset.id(), tableName(), marlString(L"NativeID"), 1))
            return 0;
        // A chunk that matches no product skips the loop and is no error.
        for (int more = db->RecordsetMoveFirst(recordset.id()); more;
             more = db->RecordsetMoveNext(recordset.id())) {
            ProductRecord product;
            product.readFrom(recordset.id());
            products.push_back(product);
        }
    }
    return 1;
}

int ProductRecord::loadBySku(const marlString& sku) {
    return loadRecordWhere(*this, kTable, {ColumnValuePair(marlString(L"Sku"), sku)});
}

int ProductRecord::loadByName(const marlString& name) {
    return loadRecordWhere(*this, kTable, {ColumnValuePair(marlString(L"Name"), name)});
}

// The flag is part of the look-up, so goods that share the name are passed over.
int ProductRecord::loadServiceByName(const marlString& name) {
    return loadRecordWhere(*this, kTable,
                           {ColumnValuePair(marlString(L"Name"), name),
                            ColumnValuePair(marlString(L"IsServiceProduct"), marlString(L"Y"))});
}

int ProductRecord::loadByImportedProductId(const marlString& importedProductId) {
    return loadRecordWhere(*this, kTable,
                           {ColumnValuePair(marlString(L"ImportedProductID"), importedProductId)});
}

// The checks run from cheap to costly, and the first that fails sets errorText and ends the save
// before anything is written.
int ProductRecord::save(marlString& errorText) {
    if (Sku.length() == 0) {
        errorText = L"Sku is not set";
        return 0;
    }
    if (Name.length() == 0) {
        errorText = L"Product name is not set";
        return 0;
    }
    if (CategoryID.length() == 0) {
        errorText = L"Category is not set";
        return 0;
    }
    ProductRecord other;
    // The product's own row also answers to its Sku; without the marluid comparison no stored
    // product could be saved again under an unchanged code.
    if (other.loadBySku(Sku) && !other.marluid.equalsIgnoreCase(marluid)) {
        errorText = L"This sku is already assigned to another product";
        return 0;
    }
    // True means refused here, the reverse of the 1 for success that the other calls give.
    if (RecordStore::refuseDuplicateInsert(marluid, tableName(), {L"Sku", L"Name"}, {Sku, Name}, errorText))
        return 0;
    return saveRecordRow(*this, errorText, kTable);
}

// Writes the Sku column alone, so the other columns keep what is stored, whatever a caller's copy
// holds.
int ProductRecord::changeSku(const marlString& productId, const marlString& oldSku, const marlString& newSku,
                             marlString& errorText) {
    if (productId.length() == 0) {
        errorText = L"Product ID cannot be blank";
        return 0;
    }
    if (oldSku.length() == 0) {
        errorText = L"Old Sku cannot be blank";
        return 0;
    }
    if (newSku.length() == 0) {
        errorText = L"New Sku cannot be blank";
        return 0;
    }
    ProductRecord holder;
    if (holder.loadBySku(newSku) && !holder.marluid.equalsIgnoreCase(productId)) {
        errorText = L"This new sku is already assigned to another product";
        return 0;
    }
    SqlParameters values;
    // The values fill the ? marks in order: new code, old code, key. Asking for the old code in
    // WHERE means that a product recoded by another station meanwhile matches no row and keeps
    // that station's code.
    values.addText(newSku);
    values.addText(oldSku);
    values.addText(productId);
    if (RecordStore::executeWithValues(L"UPDATE Product SET Sku=? WHERE Sku=? AND marluid=?", values))
        return 1;
    return RecordStore::failWithDatabaseError(errorText);
}

namespace {

// The name a refusal gives the product: its own, else its key.
marlString productNameOf(const marlString& productId) {
    ProductRecord product;
    return product.loadByUid(productId) && !product.Name.isEmpty() ? product.Name : productId;
}

// A unit moves by its row as stored now, read under its lock: out only while in stock, back only
// while out. A move that does not hold is refused with its reason and writes nothing.
int moveUnitByStoredRow(const marlString& productId, const marlString& serialNumber, bool intoStock,
                        marlString& errorText) {
    ProductPartRecord unit;
    if (!intoStock) {
        // Each refusal returns with its own text; only Failed leaves the switch, to report the
        // database's error instead.
        switch (ProductPartRecord::takeOutBySerial(productId, serialNumber, unit)) {
        case ProductPartRecord::TakeOut::Taken:
            return 1;
        case ProductPartRecord::TakeOut::NotInStock:
            errorText = ProductPartRecord::notInStockText(serialNumber, productNameOf(productId));
            return 0;
        case ProductPartRecord::TakeOut::NotFound:
            errorText = ProductPartRecord::unknownUnitText(serialNumber, productNameOf(productId));
            return 0;
        case ProductPartRecord::TakeOut::Failed:
            break;
        }
        return RecordStore::failWithDatabaseError(errorText);
    }
    switch (ProductPartRecord::putBackBySerial(productId, serialNumber)) {
    case ProductPartRecord::PutBack::Returned:
        return 1;
    case ProductPartRecord::PutBack::NotFound:
        errorText = ProductPartRecord::unknownUnitText(serialNumber, productNameOf(productId));
        return 0;
    // A unit already in stock is refused, so returning it twice cannot pass as two returns.
    case ProductPartRecord::PutBack::InStock:
        errorText = ProductPartRecord::inStockAlreadyText(serialNumber, productNameOf(productId));
        return 0;
    case ProductPartRecord::PutBack::Failed:
        break;
    }
    return RecordStore::failWithDatabaseError(errorText);
}

} // namespace

// With a serial number only the sign of quantity matters: -1 and -3 both take out that one unit. A
// quantity of 0 succeeds without touching the database.
int ProductRecord::applyStockChange(const marlString& productId, const marlString& serialNumber,
                                    double quantity, marlString& errorText) {
    if (quantity == 0.0)
        return 1;
    if (serialNumber.length() != 0)
        return moveUnitByStoredRow(productId, serialNumber, quantity > 0.0, errorText);
    // The count moves where it is stored, so moves from several stations all count. A product kept
    // by unit has no count to move, nor has what is no goods.
    SqlParameters count;
    count.addNumber(quantity);
    count.addText(productId);
    // COALESCE lets a count never stored start from 0: NULL+5 would stay NULL, whereas this gives
    // 5. The quantity must be added to the values before the key, as the ? marks stand in that
    // order.
    if (RecordStore::executeWithValues(
            L"UPDATE Product SET CurrentInventory=COALESCE(CurrentInventory,0)+? "
            L"WHERE marluid=? AND " +
                keptByCountSql(marlString(L"Product"), SqlQueryContext().dialect()),
            count))
        return 1;
    return RecordStore::failWithDatabaseError(errorText);
}
