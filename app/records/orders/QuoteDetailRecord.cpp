#include "QuoteDetailRecord.h"

#include <utility>

#include "RecordOperations.h"
#include "marlLineTax.h"

namespace {

using A = QuoteDetailAddOnRecord;

constexpr RecordColumn<A> kAddOnColumns[] = {
    textColumn(L"OrderID", 40, &A::OrderID),
    textColumn(L"OrderDetailID", 40, &A::OrderDetailID),
    textColumn(L"Description", 60, &A::Description),
    amountColumn(L"Price", &A::Price),
};
constexpr RecordTable<A> kAddOnTable{L"QuoteDetailAddOn", kAddOnColumns, {}};

using R = QuoteDetailRecord;

// Quantity and rate keep 6 decimals, as an order line's do, so a quote turned into a sale prices
// the same.
constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"CustomerID", 40, &R::CustomerID),
    textColumn(L"EmployeeID", 40, &R::EmployeeID),
    textColumn(L"QuoteID", 40, &R::QuoteID),
    textColumn(L"ProductID", 40, &R::ProductID),
    textColumn(L"Sku", 40, &R::Sku),
    textColumn(L"CategoryID", 40, &R::CategoryID),
    textColumn(L"Name", 60, &R::Name),
    amountColumn(L"QuoteQuantity", &R::QuoteQuantity, 6),
    amountColumn(L"UnitPrice", &R::UnitPrice),
    amountColumn(L"AddOnsPricePerUnit", &R::AddOnsPricePerUnit),
    amountColumn(L"DiscountRate", &R::DiscountRate, 6),
};
constexpr RecordIndex kIndexes[] = {{L"QuoteID"}, {L"Sku"}};
constexpr RecordTable<R> kTable{L"QuoteDetail", kColumns, kIndexes};

// The line as a tax-exempt sale line at `percent`; a rate below 0.01 is no discount.
LineCents quoteLineCents(const QuoteDetailRecord& line, double percent) {
    return computeLineCents(line.QuoteQuantity, line.UnitPrice, line.AddOnsPricePerUnit, 1, 0, 0.0, 0.0, 0.0,
                            0.0, percent < 0.01 ? 0.0 : percent);
}

} // namespace

marlString QuoteDetailAddOnRecord::tableName() {
    return marlString(kAddOnTable.name);
}

int QuoteDetailAddOnRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kAddOnTable);
}

int QuoteDetailAddOnRecord::readFrom(uint32_t recordsetId) {
    *this = QuoteDetailAddOnRecord();
    readRecordColumns(*this, recordsetId, kAddOnTable);
    return 1;
}

std::vector<ColumnValuePair> QuoteDetailAddOnRecord::columnValues() const {
    return recordColumnValues(*this, kAddOnTable);
}

marlString QuoteDetailRecord::tableName() {
    return marlString(kTable.name);
}

int QuoteDetailRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int QuoteDetailRecord::readFrom(uint32_t recordsetId) {
    readRecordColumns(*this, recordsetId, kTable);
    // An older file's rate past 100 was charged as 100.
    DiscountRate = boundedDiscountRate(DiscountRate);
    return 1;
}

std::vector<ColumnValuePair> QuoteDetailRecord::columnValues() const {
    return recordColumnValues(*this, kTable);
}

double QuoteDetailRecord::amount() const {
    return quoteLineCents(*this, 0.0).amount;
}

double QuoteDetailRecord::discountAmount(double percent) const {
    return quoteLineCents(*this, percent).discount;
}

int QuoteDetailRecord::computeTaxes(double rate, double* tax1, double* tax2, double* tax3,
                                    double* discount) const {
    const LineCents cents = quoteLineCents(*this, rate);
    for (auto [out, value] : {std::pair{tax1, cents.tax1}, std::pair{tax2, cents.tax2},
                              std::pair{tax3, cents.tax3}, std::pair{discount, cents.discount}}) {
        if (out != nullptr)
            *out = value;
    }
    return 1;
}

double QuoteDetailRecord::lineTotal(double rate) const {
    return roundToDecimals(quoteLineCents(*this, rate).total(), 2);
}
