/*
 * Describes the columns and indexes of the Returns table and hands them to the shared table
 * definition; both methods are static and work from that description alone.
 */
#include "ReturnsRecord.h"

#include "RecordOperations.h"

namespace {

using R = ReturnsRecord;

// These entries name no member, because the class has no fields to read into or save from. Each
// gives only the column's name and, for text, its width, so a change here alters the table's
// definition and no row handling in this class.
constexpr RecordColumn<R> kColumns[] = {
    definedOnlyColumn<R>(L"CustomerID", 40),
    definedOnlyColumn<R>(L"EmployeeID", 40),
    definedOnlyColumn<R>(L"ProductID", 40),
    definedOnlyColumn<R>(L"SerialNumber", 40),
    definedOnlyColumn<R>(L"InvoiceItemID", 40),
    definedOnlyColumn<R>(L"ReturnsBatchID", 40),
    definedOnlyDecimalColumn<R>(L"Quantity"),
    definedOnlyDecimalColumn<R>(L"UnitPrice"),
    definedOnlyDecimalColumn<R>(L"AddOnsPricePerUnit"),
    definedOnlyDecimalColumn<R>(L"VATAmountPerUnit"),
    definedOnlyDecimalColumn<R>(L"Tax1Rate"),
    definedOnlyDecimalColumn<R>(L"Tax2Rate"),
    definedOnlyDecimalColumn<R>(L"Tax3Rate"),
    definedOnlyDecimalColumn<R>(L"DiscountRate"),
    definedOnlyColumn<R>(L"IsTaxExempt", 1),
    definedOnlyColumn<R>(L"VATIncluded", 1),
};
constexpr RecordIndex kIndexes[] = {{L"CustomerID"},   {L"EmployeeID"},    {L"ProductID"},
                                    {L"SerialNumber"}, {L"InvoiceItemID"}, {L"ReturnsBatchID"}};
constexpr RecordTable<R> kTable{L"Returns", kColumns, kIndexes};

} // namespace

marlString ReturnsRecord::tableName() {
    return marlString(kTable.name);
}

int ReturnsRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}
