/*
 * Holds a sale order in memory with its lines and their add-ons, loads it from the database and
 * computes its totals. Loading goes from the header to the lines to the add-ons, since each step
 * finds its rows by ids the step before has read. Lines are addressed by their position in
 * details; the methods taking an index return 0 for one out of range and change nothing. Changes
 * to lines stay in memory here. The free functions at the end work on stored orders by id, without
 * loading one.
 */
#include "OrderHeaderRecord.h"

#include "OrderPaymentRecord.h"
#include "OrderTables.h"
#include "ProductRecord.h"
#include "ReadOnlyCursor.h"
#include "RecordOperations.h"
#include "SqlParameters.h"
#include "marlDates.h"
#include "marlLineSums.h"

namespace {

bool isValidIndex(const OrderHeaderRecord& order, int index) {
    return index >= 0 && index < order.detailCount();
}

ColumnValuePair term(const wchar_t* column, const marlString& value) {
    return ColumnValuePair(marlString(column), value);
}

} // namespace

OrderHeaderRecord::OrderHeaderRecord() {
    clear();
}

marlString OrderHeaderRecord::tableName() {
    return marlString(orderHeaderTable().name);
}

int OrderHeaderRecord::defineTables(IDatabase* database) {
    defineRecordTable(database, orderHeaderTable());
    defineRecordTable(database, orderDetailTable());
    defineRecordTable(database, orderDetailAddOnTable());
    if (database == nullptr)
        return 1;
    // The order picker's fields, found by a text inside them.
    return database->defineContainsSearch(
        tableName(), {marlString(L"NativeID"), marlString(L"CustomerID"), marlString(L"OrderDate")});
}

// The columns are emptied first and the defaults of a new order set after, or they would be wiped
// again. updatedatetime is cleared by itself, just as loadByUid reads it apart from the table's
// columns.
int OrderHeaderRecord::clear() {
    clearRecordColumns(*this, orderHeaderTable());
    updatedatetime = marlString();
    details.clear();
    getTodayDate(OrderDate);
    OrderType = L"DineIn";
    OrderStatus = L"New";
    return 1;
}

// Hands out a copy: changing it does not change the order. For a bad index the caller's line stays
// as it was.
int OrderHeaderRecord::getDetail(int index, OrderDetailRecord& line) const {
    if (!isValidIndex(*this, index))
        return 0;
    line = details[static_cast<size_t>(index)];
    return 1;
}

int OrderHeaderRecord::addDetail(const marlString& productId, const marlString& sku,
                                 const marlString& serialNumber, const marlString& categoryId,
                                 const marlString& name, double orderQuantity, double unitPrice,
                                 const marlString& employeeId, double tax1Rate, double tax2Rate,
                                 double tax3Rate, double discountRate, const marlString& seatOrCheckNo,
                                 int isTaxExempt, int vatIncluded, const marlString& rentalStartDateTime,
                                 const marlString& itemType) {
    // The values are matched by position with the members of OrderLineFields. Neighbours of one
    // type, such as the three tax rates, could be swapped without the compiler noticing.
    return addDetail(OrderLineFields{productId, sku, serialNumber, categoryId, name, orderQuantity, unitPrice,
                                     employeeId, tax1Rate, tax2Rate, tax3Rate, discountRate, seatOrCheckNo,
                                     isTaxExempt, vatIncluded, rentalStartDateTime, itemType});
}

// Returns the new line's index, which the setLine methods and addLineAddOn take. ShippedQuantity
// is not among the fields and stays 0, unlike in setFromProduct, so the line counts as unshipped
// until setLineShippedQuantity is called.
int OrderHeaderRecord::addDetail(const OrderLineFields& fields) {
    OrderDetailRecord line;
    line.ProductID = fields.productId;
    line.Sku = fields.sku;
    line.SerialNumber = fields.serialNumber;
    line.CategoryID = fields.categoryId;
    line.Name = fields.name;
    line.OrderQuantity = fields.orderQuantity;
    line.UnitPrice = fields.unitPrice;
    line.EmployeeID = fields.employeeId;
    line.Tax1Rate = fields.tax1Rate;
    line.Tax2Rate = fields.tax2Rate;
    line.Tax3Rate = fields.tax3Rate;
    line.DiscountRate = fields.discountRate;
    line.SeatOrCheckNo = fields.seatOrCheckNo;
    // A gift card is never taxed, whatever the caller passes; setFromProduct keeps the same rule.
    line.IsTaxExempt = fields.isTaxExempt || ProductRecord::isGiftCardSku(fields.sku);
    line.VATIncluded = fields.vatIncluded;
    line.RentalStartDateTime = fields.rentalStartDateTime;
    line.ItemType = fields.itemType;
    // After all fields are set, since the amounts are computed from the quantity, price, rates and
    // flags above.
    line.refreshTaxAmounts();
    details.push_back(std::move(line));
    return detailCount() - 1;
}

int OrderHeaderRecord::addLineAddOn(int index, const marlString& description, double price,
                                    double printedToKitchen) {
    if (!isValidIndex(*this, index))
        return 0;
    OrderDetailRecord& line = details[static_cast<size_t>(index)];
    OrderDetailAddOnRecord addOn;
    // A line just made by addDetail has no marluid yet, so the ids copied here can be empty; until
    // then the add-on belongs to its line by standing in that line's addOns.
    addOn.OrderID = marluid;
    addOn.OrderDetailID = line.marluid;
    addOn.Description = description;
    addOn.Price = price;
    // An add-on is either printed or not, so a larger count is kept as 1: a 3 passed in is stored
    // as 1.
    addOn.QuantityPrintedToKitchen = printedToKitchen > 1.0 ? 1.0 : printedToKitchen;
    line.addOns.push_back(addOn);
    // The price counts per unit of the line: add-ons at 0.50 and 1.25 raise AddOnsPricePerUnit
    // from 0 to 1.75, and a quantity of 2 is then charged 3.50 for them before tax and discount.
    line.AddOnsPricePerUnit += price;
    // The add-on is taxed with the line; stale amounts would be shown and stored.
    line.refreshTaxAmounts();
    return 1;
}

int OrderHeaderRecord::setLineShippedQuantity(int index, double quantity, marlString& errorText) {
    if (!isValidIndex(*this, index))
        return 0;
    OrderDetailRecord& line = details[static_cast<size_t>(index)];
    // Too large a quantity is refused with a reason and the old value stays. A bad index, above,
    // also returns 0 but leaves errorText untouched.
    if (quantity > line.OrderQuantity) {
        errorText = L"Shipped quantity cannot exceed ordered quantity";
        return 0;
    }
    line.ShippedQuantity = quantity;
    return 1;
}

int OrderHeaderRecord::setLineQuantityPrintedToKitchen(int index, double quantity) {
    if (!isValidIndex(*this, index))
        return 0;
    OrderDetailRecord& line = details[static_cast<size_t>(index)];
    // Capped instead of refused: with 2 ordered, a printed quantity of 3 is kept as 2, so the
    // printed quantity never passes what the line holds at this moment.
    line.OrderQuantityPrintedToKitchen = quantity > line.OrderQuantity ? line.OrderQuantity : quantity;
    return 1;
}

// Brings lines and add-ons to their full printed state together; an add-on left behind would look
// as if it had been added since the last ticket.
int OrderHeaderRecord::markAllPrintedToKitchen() {
    for (OrderDetailRecord& line : details) {
        line.OrderQuantityPrintedToKitchen = line.OrderQuantity;
        for (OrderDetailAddOnRecord& addOn : line.addOns)
            addOn.QuantityPrintedToKitchen = 1.0;
    }
    return 1;
}

int OrderHeaderRecord::setLineGiftCertificateId(int index, const marlString& id) {
    if (!isValidIndex(*this, index))
        return 0;
    details[static_cast<size_t>(index)].GiftCertificateID = id;
    return 1;
}

int OrderHeaderRecord::setLinePromotionId(int index, const marlString& id) {
    if (!isValidIndex(*this, index))
        return 0;
    details[static_cast<size_t>(index)].PromotionID = id;
    return 1;
}

int OrderHeaderRecord::computeLineTaxes(int index, double& tax1, double& tax2, double& tax3,
                                        double& discount) const {
    if (!isValidIndex(*this, index))
        return 0;
    const OrderDetailRecord& line = details[static_cast<size_t>(index)];
    // Uses the line's own discount rate and computes afresh, so the result does not depend on the
    // stored tax amounts being current.
    return line.computeTaxes(line.DiscountRate, &tax1, &tax2, &tax3, &discount);
}

// An order without lines returns 0 but still sets gratuity and surcharge; subtotal, tax, discount
// and total then keep what the caller had in them, so they should be given a value before the
// call.
int OrderHeaderRecord::computeTotals(double& subtotal, double& tax, double& discount, double& gratuity,
                                     double& surcharge, double& total) const {
    const OrderTotals totals = computeTotals();
    gratuity = totals.gratuity;
    surcharge = totals.surcharge;
    if (!totals.counted)
        return 0;
    subtotal = totals.subtotal;
    tax = totals.tax;
    discount = totals.discount;
    total = totals.total;
    return 1;
}

// Adds up the lines at their own discount rates. counted stays false for an order without lines,
// which tells it from one whose lines add up to zero.
OrderTotals OrderHeaderRecord::computeTotals() const {
    OrderTotals totals;
    totals.gratuity = GratuityAmount;
    totals.surcharge = SurchargeAmount;
    if (details.empty())
        return totals;
    marlLineSums sums;
    // cents() gives the same amounts for a sold and a returned item, so the return flag has to go
    // along for the sums to tell them apart.
    for (const OrderDetailRecord& line : details)
        sums.add(line.cents(line.DiscountRate), line.isReturn());
    // Rounded before the total is formed, so that the total agrees with the parts reported beside
    // it. For example, subtotal 20.00, tax 1.60, discount 2.00, gratuity 3.00 and surcharge 0.50
    // give 1.60 + 20.00 - 2.00 + 3.00 + 0.50 = 23.10.
    sums = sums.rounded();
    totals.counted = true;
    totals.subtotal = sums.subtotal;
    totals.tax = sums.tax;
    totals.discount = sums.discount;
    totals.total = roundToDecimals(
        totals.tax + totals.subtotal - totals.discount + totals.gratuity + totals.surcharge, 2);
    return totals;
}

// Replaces whatever the order held, even when it fails: if the header is not found a cleared new
// order remains, and if the lines or add-ons cannot be read the order is only partly filled. After
// a 0 it must not be used as the stored order.
int OrderHeaderRecord::loadByUid(const marlString& id) {
    const marlString uid = id; // the caller may pass this order's own marluid, which clear empties
    clear();
    IDatabase* database = RecordStore::database();
    {
        RecordsetHandle header(database);
        if (RecordStore::openNewestMatching(header, tableName(), orderHeaderTable().scope,
                                            {term(L"marluid", uid)}) != RecordLookup::Found)
            return 0;
        details.clear();
        readRecordColumns(*this, header.id(), orderHeaderTable());
        database->RecordsetGetColumnValue(header.id(), marlString(L"updatedatetime"), updatedatetime);
    }
    {
        RecordsetHandle lines(database);
        // In the order they were added: a save writes them so, and the cart, the receipt and the
        // next save take them back so.
        const RecordLookup lookup =
            RecordStore::openMatching(lines, OrderDetailRecord::tableName(), orderDetailTable().scope,
                                      {term(L"OrderID", marluid)}, marlString(L"NativeID"), 1);
        // An order without lines is valid and loads as such; a failed read must not be taken for
        // one.
        if (lookup == RecordLookup::Failed)
            return 0;
        if (lookup == RecordLookup::Found) {
            do {
                // A fresh line for each row, because readFrom does not clear the line it fills.
                OrderDetailRecord line;
                line.readFrom(lines.id());
                details.push_back(line);
            } while (database->RecordsetMoveNext(lines.id()));
        }
    }
    // Has to come last: add-ons are attached by the marluid of lines already in details.
    return loadDetailAddOns();
}

// Only looks up the marluid and leaves the loading to loadByUid, so both ways in give the same
// order. When nothing matches, the order in memory is left as it was, since loadByUid, which
// clears it, is not reached.
int OrderHeaderRecord::loadByNativeId(const marlString& nativeId) {
    marlString uid;
    {
        RecordsetHandle header(RecordStore::database());
        if (RecordStore::openNewestMatching(header, tableName(), orderHeaderTable().scope,
                                            {term(L"NativeID", nativeId)}) != RecordLookup::Found)
            return 0;
        header.database()->RecordsetGetColumnValue(header.id(), marlString(L"marluid"), uid);
    }
    if (uid.isEmpty())
        return 0;
    return loadByUid(uid);
}

int OrderHeaderRecord::loadDetailAddOns() {
    // An order never stored has no add-on rows to look for, which is no failure.
    if (marluid.isEmpty())
        return 1;
    RecordsetHandle rows(RecordStore::database());
    // In the order they were written, as the lines were built.
    const RecordLookup lookup =
        RecordStore::openMatching(rows, OrderDetailAddOnRecord::tableName(), orderDetailAddOnTable().scope,
                                  {term(L"OrderID", marluid)}, marlString(L"NativeID"), 1);
    if (lookup == RecordLookup::Failed)
        return 0;
    if (lookup == RecordLookup::NotFound)
        return 1;
    do {
        OrderDetailAddOnRecord addOn;
        readRecordColumns(addOn, rows.id(), orderDetailAddOnTable());
        addOn.NativeID = marlString();
        // One query fetches the add-ons of the whole order, and each is handed to its line here.
        // An add-on whose line is not among the loaded ones is left out.
        for (OrderDetailRecord& line : details) {
            if (line.marluid.equalsIgnoreCase(addOn.OrderDetailID)) {
                // Only the list grows; AddOnsPricePerUnit stays as the line was read. Going
                // through addLineAddOn would add the price to it and recompute the taxes.
                line.addOns.push_back(addOn);
                break;
            }
        }
    } while (rows.database()->RecordsetMoveNext(rows.id()));
    return 1;
}

// Finds the sale made from another document, such as a layaway item by its marluid and the type
// "Layaway". Failed is kept apart from NotFound so that a caller does not take a database error
// for proof that no such sale exists.
RecordLookup findOrderByReference(const marlString& referenceId, const marlString& referenceType,
                                  marlString& orderId) {
    // Emptied first, so that no earlier id remains when nothing is found.
    orderId = marlString();
    RecordsetHandle header(RecordStore::database());
    const RecordLookup lookup =
        RecordStore::openMatching(header, OrderHeaderRecord::tableName(), orderHeaderTable().scope,
                                  {term(L"ReferenceID", referenceId), term(L"ReferenceType", referenceType)});
    if (lookup != RecordLookup::Found)
        return lookup;
    header.database()->RecordsetGetColumnValue(header.id(), marlString(L"marluid"), orderId);
    // A row without an id is of no use to the caller and counts as not found.
    return orderId.isEmpty() ? RecordLookup::NotFound : RecordLookup::Found;
}

int sumOrderPayments(const marlString& orderId, double& sum) {
    sum = 0.0;
    SqlParameters values;
    ReadOnlyCursor cursor;
    // paidTotalSql is given values to fill with the parameters of the text it returns, so the two
    // must go to the query together.
    if (!RecordStore::runQuery(cursor, L"SELECT " + paidTotalSql(L"OrderID", orderId, values) + L" AS paid",
                               values))
        return 0;
    if (cursor.moveNext())
        sum = cursor.getColumnValue(L"paid").toDouble(-1);
    // Asked before the cursor is closed. On a failure the sum goes back to 0, which is also the
    // sum of an unpaid order, so only the return value tells the two apart.
    const bool failed = cursor.hasFailed();
    cursor.close();
    if (failed)
        sum = 0.0;
    return failed ? 0 : 1;
}

// Returns 0 for an empty id or an order that is not found, whereas refreshLayawayPaymentsTotal
// counts a missing item as done.
int refreshOrderPaymentsTotal(const marlString& orderId) {
    if (orderId.isEmpty())
        return 0;
    {
        RecordsetHandle header(RecordStore::database());
        // Opened only to learn that the order exists; no value is read from the row.
        if (RecordStore::openNewestMatching(header, OrderHeaderRecord::tableName(), orderHeaderTable().scope,
                                            {term(L"marluid", orderId)}) != RecordLookup::Found)
            return 0;
    }
    // Counted where it is stored: a sum read first could miss a payment another station adds.
    return storePaymentsTotalOf(L"OrderHeader", L"OrderID", orderId);
}
