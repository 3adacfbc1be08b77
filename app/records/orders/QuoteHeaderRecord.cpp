#include "QuoteHeaderRecord.h"

#include "RecordOperations.h"
#include "RecordTransaction.h"
#include "SqlParameters.h"
#include "marlApplication.h"
#include "marlDates.h"

namespace {

using R = QuoteHeaderRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"QuoteDate", 10, &R::QuoteDate),
    textColumn(L"CustomerID", 40, &R::CustomerID),
    textColumn(L"EmployeeID", 40, &R::EmployeeID),
    flagColumn(L"IsConverted", 1, &R::IsConverted),
    textColumn(L"QuoteNote", 255, &R::QuoteNote),
    amountColumn(L"SurchargeAmount", &R::SurchargeAmount),
    amountColumn(L"DiscountAmount", &R::DiscountAmount),
    // Copied into every line's rate at each save, so kept with the lines' 6 decimals.
    amountColumn(L"DiscountPercent", &R::DiscountPercent, 6),
    amountColumn(L"QuoteTotal", &R::QuoteTotal),
};
constexpr RecordTable<R> kTable{L"QuoteHeader", kColumns, {}};

// Opens the active rows of `table` whose `column` names the quote, in the order they were written.
RecordLookup openRowsOf(RecordsetHandle& recordset, const marlString& table, const wchar_t* column,
                        const marlString& quoteId) {
    return RecordStore::openMatching(recordset, table, RecordScope::Location,
                                     {ColumnValuePair(marlString(column), quoteId)}, marlString(L"NativeID"),
                                     1);
}

// Deletes the quote's stored rows of `table`; false, with the database's reason, when they cannot
// be opened or deleted.
bool deleteRowsOf(const marlString& table, const wchar_t* column, const marlString& quoteId,
                  marlString& errorText) {
    RecordsetHandle recordset(RecordStore::database());
    const RecordLookup lookup = openRowsOf(recordset, table, column, quoteId);
    if (lookup == RecordLookup::NotFound)
        return true;
    if (lookup == RecordLookup::Found && recordset.database()->RecordsetDeleteAll(recordset.id()))
        return true;
    RecordStore::failWithDatabaseError(errorText);
    return false;
}

} // namespace

QuoteHeaderRecord::QuoteHeaderRecord() {
    clear();
}

marlString QuoteHeaderRecord::tableName() {
    return marlString(kTable.name);
}

int QuoteHeaderRecord::defineTables(IDatabase* database) {
    defineRecordTable(database, kTable);
    QuoteDetailRecord::defineTable(database);
    QuoteDetailAddOnRecord::defineTable(database);
    return 1;
}

int QuoteHeaderRecord::clear() {
    clearRecordColumns(*this, kTable);
    details.clear();
    getTodayDate(QuoteDate);
    return 1;
}

int QuoteHeaderRecord::removeAllDetails() {
    details.clear();
    return 1;
}

int QuoteHeaderRecord::getDetail(int index, QuoteDetailRecord& line) const {
    if (index < 0 || index >= detailCount())
        return 0;
    line = details[static_cast<size_t>(index)];
    return 1;
}

int QuoteHeaderRecord::addDetail(const marlString& productId, const marlString& sku,
                                 const marlString& categoryId, const marlString& name, double quoteQuantity,
                                 double unitPrice, const marlString& employeeId) {
    return addDetail(QuoteLineFields{productId, sku, categoryId, name, quoteQuantity, unitPrice, employeeId});
}

int QuoteHeaderRecord::addDetail(const QuoteLineFields& fields) {
    QuoteDetailRecord line;
    line.ProductID = fields.productId;
    line.Sku = fields.sku;
    line.CategoryID = fields.categoryId;
    line.Name = fields.name;
    line.QuoteQuantity = fields.quoteQuantity;
    line.UnitPrice = fields.unitPrice;
    line.EmployeeID = fields.employeeId;
    details.push_back(std::move(line));
    return detailCount() - 1;
}

int QuoteHeaderRecord::setDiscountPercent(double percent) {
    DiscountPercent = percent;
    for (QuoteDetailRecord& line : details)
        line.DiscountRate = percent;
    return detailCount();
}

int QuoteHeaderRecord::computeTotals(double& subtotal, double& discount, double& surcharge,
                                     double& total) const {
    const QuoteTotals totals = computeTotals();
    surcharge = totals.surcharge;
    if (!totals.counted)
        return 0;
    subtotal = totals.subtotal;
    discount = totals.discount;
    total = totals.total;
    return 1;
}

QuoteTotals QuoteHeaderRecord::computeTotals() const {
    QuoteTotals totals;
    totals.surcharge = SurchargeAmount;
    if (details.empty())
        return totals;
    double lines = 0.0;
    double discounts = 0.0;
    for (const QuoteDetailRecord& line : details) {
        const double amount = line.amount();
        if (amount <= 0.0)
            continue;
        lines += amount;
        discounts += line.discountAmount(line.DiscountRate);
    }
    // Sums of cents, kept free of the binary remainders of the additions.
    totals.counted = true;
    totals.subtotal = roundToDecimals(lines, 2);
    totals.discount = roundToDecimals(discounts, 2);
    totals.total = roundToDecimals(totals.subtotal - totals.discount + totals.surcharge, 2);
    return totals;
}

double QuoteHeaderRecord::lineTotal(int index) const {
    if (index < 0 || index >= detailCount())
        return 0.0;
    const QuoteDetailRecord& line = details[static_cast<size_t>(index)];
    return line.lineTotal(line.DiscountRate);
}

int QuoteHeaderRecord::loadByUid(const marlString& uid) {
    clear();
    {
        RecordsetHandle recordset(RecordStore::database());
        if (RecordStore::openMatching(recordset, tableName(), kTable.scope,
                                      {ColumnValuePair(marlString(L"marluid"), uid)}) != RecordLookup::Found)
            return 0;
        readRecordColumns(*this, recordset.id(), kTable);
    }
    {
        RecordsetHandle recordset(RecordStore::database());
        const RecordLookup lookup =
            openRowsOf(recordset, QuoteDetailRecord::tableName(), L"QuoteID", marluid);
        if (lookup == RecordLookup::Failed)
            return 0;
        if (lookup == RecordLookup::Found) {
            do {
                details.emplace_back();
                details.back().readFrom(recordset.id());
            } while (recordset.database()->RecordsetMoveNext(recordset.id()));
        }
    }
    return loadDetailAddOns();
}

int QuoteHeaderRecord::loadByNativeId(const marlString& nativeId) {
    marlString uid;
    {
        RecordsetHandle recordset(RecordStore::database());
        if (RecordStore::openMatching(recordset, tableName(), kTable.scope,
                                      {ColumnValuePair(marlString(L"NativeID"), nativeId)}) !=
            RecordLookup::Found)
            return 0;
        recordset.database()->RecordsetGetColumnValue(recordset.id(), marlString(L"marluid"), uid);
    }
    if (uid.isEmpty())
        return 0;
    return loadByUid(uid);
}

int QuoteHeaderRecord::loadDetailAddOns() {
    if (marluid.isEmpty())
        return 1;
    for (QuoteDetailRecord& line : details)
        line.addOns.clear();
    RecordsetHandle recordset(RecordStore::database());
    const RecordLookup lookup =
        openRowsOf(recordset, QuoteDetailAddOnRecord::tableName(), L"OrderID", marluid);
    if (lookup == RecordLookup::Failed)
        return 0;
    if (lookup == RecordLookup::NotFound)
        return 1;
    do {
        QuoteDetailAddOnRecord addOn;
        addOn.readFrom(recordset.id());
        for (QuoteDetailRecord& line : details) {
            if (line.marluid.equalsIgnoreCase(addOn.OrderDetailID)) {
                line.addOns.push_back(addOn);
                break;
            }
        }
    } while (recordset.database()->RecordsetMoveNext(recordset.id()));
    return 1;
}

int QuoteHeaderRecord::save(marlString& errorText) {
    if (QuoteDate.length() != 8) {
        errorText = L"Invalid Quote Date";
        return 0;
    }
    if (CustomerID.isEmpty()) {
        errorText = L"CustomerID not set";
        return 0;
    }
    RecordTransaction transaction(RecordStore::database());
    if (!transaction.isActive())
        return RecordStore::failWithDatabaseError(errorText);
    setDiscountPercent(DiscountPercent);
    double subtotal = 0.0;
    if (!computeTotals(subtotal, DiscountAmount, SurchargeAmount, QuoteTotal)) {
        DiscountAmount = 0.0;
        QuoteTotal = SurchargeAmount;
    }
    QuoteHeaderRecord header = *this; // takes the row's key only once all is stored
    header.details.clear();
    if (!saveRecordRow(header, errorText, kTable))
        return 0;
    const marlString& quoteId = header.marluid;
    if (!deleteRowsOf(QuoteDetailRecord::tableName(), L"QuoteID", quoteId, errorText))
        return 0;
    const marlString userId = marlApplication::getInstance().getLoggedInUserId();
    for (QuoteDetailRecord& line : details) {
        line.QuoteID = quoteId;
        line.CustomerID = CustomerID;
        if (line.EmployeeID.isEmpty())
            line.EmployeeID = userId;
        marlString lineNativeId;
        if (!RecordStore::insertRow(RecordStore::database(), QuoteDetailRecord::tableName(),
                                    line.columnValues(), line.marluid, lineNativeId, errorText))
            return 0;
    }
    if (!saveQuoteDetailAddOns(*this, quoteId, errorText))
        return 0;
    if (!transaction.commit())
        return RecordStore::failWithDatabaseError(errorText);
    marluid = header.marluid;
    NativeID = header.NativeID;
    return 1;
}

int saveQuoteDetailAddOns(QuoteHeaderRecord& quote, const marlString& quoteId, marlString& errorText) {
    if (quoteId.isEmpty()) {
        errorText = L"saveQuoteDetailAddOns: Order ID not set";
        return 0;
    }
    RecordTransaction transaction(RecordStore::database());
    if (!transaction.isActive())
        return RecordStore::failWithDatabaseError(errorText);
    if (!deleteRowsOf(QuoteDetailAddOnRecord::tableName(), L"OrderID", quoteId, errorText))
        return 0;
    for (QuoteDetailRecord& line : quote.details) {
        for (QuoteDetailAddOnRecord& addOn : line.addOns) {
            addOn.OrderID = quoteId;
            addOn.OrderDetailID = line.marluid;
            marlString addOnNativeId;
            if (!RecordStore::insertRow(RecordStore::database(), QuoteDetailAddOnRecord::tableName(),
                                        addOn.columnValues(), addOn.marluid, addOnNativeId, errorText))
                return RecordStore::failWithDatabaseError(errorText);
        }
    }
    return transaction.commit() ? 1 : RecordStore::failWithDatabaseError(errorText);
}

int QuoteHeaderRecord::removeWithDetails(const marlString& uid) {
    if (uid.isEmpty())
        return 0;
    RecordTransaction transaction(RecordStore::database());
    if (!transaction.isActive())
        return 0;
    SqlParameters key;
    key.addText(uid);
    if (!RecordStore::executeWithValues(L"DELETE FROM " + tableName() + L" WHERE marluid=?", key) ||
        !RecordStore::executeWithValues(
            L"DELETE FROM " + QuoteDetailRecord::tableName() + L" WHERE QuoteID=?", key) ||
        !RecordStore::executeWithValues(
            L"DELETE FROM " + QuoteDetailAddOnRecord::tableName() + L" WHERE OrderID=?", key))
        return 0;
    return transaction.commit();
}
