#include "FuelPurchaseRecord.h"

#include "RecordOperations.h"

namespace {

using R = FuelPurchaseRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"SupplierID", 40, &R::SupplierID),
    textColumn(L"InvoiceNo", 20, &R::InvoiceNo),
    textColumn(L"InvoiceDate", 10, &R::InvoiceDate),
    textColumn(L"FuelTypeID", 40, &R::FuelTypeID),
    amountColumn(L"GrossVolume", &R::GrossVolume),
    amountColumn(L"Volume", &R::Volume),
    amountColumn(L"CostPerGallon", &R::CostPerGallon),
    amountColumn(L"FederalExciseTax", &R::FederalExciseTax),
    amountColumn(L"StateExciseTax", &R::StateExciseTax),
    amountColumn(L"OtherStateTax", &R::OtherStateTax),
    amountColumn(L"SalesTax", &R::SalesTax),
    amountColumn(L"TaxAmount", &R::TaxAmount),
    amountColumn(L"TotalCostPerGallon", &R::TotalCostPerGallon),
};
constexpr RecordIndex kIndexes[] = {{L"SupplierID"}, {L"InvoiceNo"}, {L"InvoiceDate"}, {L"FuelTypeID"}};
constexpr RecordTable<R> kTable{L"FuelPurchase", kColumns, kIndexes};

} // namespace

FuelPurchaseRecord::FuelPurchaseRecord() {
    clear();
}

marlString FuelPurchaseRecord::tableName() {
    return marlString(kTable.name);
}

int FuelPurchaseRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int FuelPurchaseRecord::defineTable(IDatabase* database) {
    defineRecordTable(database, kTable);
    // An invoice holds one line per grade: two stations saving it at once cannot store it twice.
    // An older table that already holds such twins keeps them and goes without the index.
    if (database != nullptr)
        database->executeDdl(marlString(L"CREATE UNIQUE INDEX FuelPurchase_InvoiceLine ON FuelPurchase"
                                        L"(SupplierID, InvoiceNo, FuelTypeID, locationid)"));
    return 1;
}

int FuelPurchaseRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int FuelPurchaseRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}
