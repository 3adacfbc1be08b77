#include "OrderTables.h"

namespace {

using H = OrderHeaderRecord;
using D = OrderDetailRecord;
using A = OrderDetailAddOnRecord;

constexpr RecordColumn<H> kHeaderColumns[] = {
    textColumn<H>(L"OrderDate", 10, &H::OrderDate),
    textColumn<H>(L"CustomerID", 40, &H::CustomerID),
    textColumn<H>(L"EmployeeID", 40, &H::EmployeeID),
    textColumn<H>(L"ShipToName", 50, &H::ShipToName),
    textColumn<H>(L"ShipToAddressLine1", 60, &H::ShipToAddressLine1),
    textColumn<H>(L"ShipToAddressLine2", 60, &H::ShipToAddressLine2),
    textColumn<H>(L"ShipToTelephone", 20, &H::ShipToTelephone),
    textColumn<H>(L"ShippingMethod", 40, &H::ShippingMethod),
    textColumn<H>(L"OrderStatus", 12, &H::OrderStatus),
    textColumn<H>(L"OrderType", 15, &H::OrderType),
    textColumn<H>(L"OrderNote", 255, &H::OrderNote),
    amountColumn<H>(L"GratuityAmount", &H::GratuityAmount),
    amountColumn<H>(L"SurchargeAmount", &H::SurchargeAmount),
    amountColumn<H>(L"GratuityPercent", &H::GratuityPercent),
    textColumn<H>(L"GratuityPaidToEmployeeNo", 40, &H::GratuityPaidToEmployeeNo),
    amountColumn<H>(L"OrderTotal", &H::OrderTotal),
    // The payments written for the order move it, each in its own save; a save of the order must
    // not put back the total it loaded.
    amountColumn<H>(L"PaymentsTotal", &H::PaymentsTotal, 2, kColumnInsertOnly),
    textColumn<H>(L"ReferenceID", 40, &H::ReferenceID),
    textColumn<H>(L"ReferenceType", 25, &H::ReferenceType),
    // The moment a void was made, who made it and the cashier whose shift paid its money out,
    // written by the void alone: the money it hands back counts where it happened, and the sale's
    // own period keeps its takings.
    definedOnlyColumn<H>(L"VoidDateTime", 17),
    definedOnlyColumn<H>(L"VoidedByID", 40),
    definedOnlyColumn<H>(L"VoidCashierID", 40),
    textColumn<H>(L"TableName", 30, &H::TableName),
    wholeNumberColumn<H>(L"GuestCount", 0, &H::GuestCount),
};
// A checkout's save looks for the other sales of its appointment chain by ReferenceID.
constexpr RecordIndex kHeaderIndexes[] = {{L"CustomerID"},      {L"EmployeeID"},   {L"ShipToName"},
                                          {L"ShipToTelephone"}, {L"VoidDateTime"}, {L"ReferenceID"}};

constexpr int kExact = kOrderExactDecimals;

constexpr RecordColumn<D> kDetailColumns[] = {
    textColumn<D>(L"ItemType", 20, &D::ItemType),
    textColumn<D>(L"CustomerID", 40, &D::CustomerID),
    textColumn<D>(L"EmployeeID", 40, &D::EmployeeID),
    textColumn<D>(L"OrderID", 40, &D::OrderID),
    textColumn<D>(L"ProductID", 40, &D::ProductID),
    textColumn<D>(L"Sku", 40, &D::Sku),
    textColumn<D>(L"SerialNumber", 30, &D::SerialNumber),
    textColumn<D>(L"CategoryID", 40, &D::CategoryID),
    textColumn<D>(L"Name", 60, &D::Name),
    amountColumn<D>(L"OrderQuantity", &D::OrderQuantity, kExact),
    amountColumn<D>(L"ShippedQuantity", &D::ShippedQuantity, kExact),
    amountColumn<D>(L"FullfilledQuantity", &D::FullfilledQuantity, kExact),
    amountColumn<D>(L"OrderQuantityPrintedToKitchen", &D::OrderQuantityPrintedToKitchen, kExact),
    amountColumn<D>(L"UnitPrice", &D::UnitPrice),
    amountColumn<D>(L"AddOnsPricePerUnit", &D::AddOnsPricePerUnit),
    amountColumn<D>(L"VATAmountPerUnit", &D::VATAmountPerUnit),
    amountColumn<D>(L"Tax1Amount", &D::Tax1Amount),
    amountColumn<D>(L"Tax1Rate", &D::Tax1Rate, kExact),
    amountColumn<D>(L"Tax2Amount", &D::Tax2Amount),
    amountColumn<D>(L"Tax2Rate", &D::Tax2Rate, kExact),
    amountColumn<D>(L"Tax3Amount", &D::Tax3Amount),
    amountColumn<D>(L"Tax3Rate", &D::Tax3Rate, kExact),
    amountColumn<D>(L"DiscountRate", &D::DiscountRate, kExact),
    textColumn<D>(L"SeatOrCheckNo", 10, &D::SeatOrCheckNo),
    flagColumn<D>(L"IsTaxExempt", 1, &D::IsTaxExempt),
    flagColumn<D>(L"VATIncluded", 1, &D::VATIncluded),
    // A saved line records the product's cost and commission at the save, not the line's own.
    amountColumn<D>(L"ProductCost", &D::ProductCost, 2, kColumnNotWritten),
    amountColumn<D>(L"CommissionRate", &D::CommissionRate, kExact, kColumnNotWritten),
    textColumn<D>(L"RentalStartDateTime", 20, &D::RentalStartDateTime),
    textColumn<D>(L"GiftCertificateID", 40, &D::GiftCertificateID),
    textColumn<D>(L"PromotionID", 40, &D::PromotionID),
};
constexpr RecordIndex kDetailIndexes[] = {{L"ItemType"}, {L"OrderID"},      {L"ProductID"}, {L"CustomerID"},
                                          {L"Sku"},      {L"SerialNumber"}, {L"Name"}};

constexpr RecordColumn<A> kAddOnColumns[] = {
    textColumn<A>(L"OrderID", 40, &A::OrderID),
    textColumn<A>(L"OrderDetailID", 40, &A::OrderDetailID),
    textColumn<A>(L"Description", 60, &A::Description),
    amountColumn<A>(L"Price", &A::Price),
    amountColumn<A>(L"QuantityPrintedToKitchen", &A::QuantityPrintedToKitchen, kExact),
};
// An order's add-ons are read with the order.
constexpr RecordIndex kAddOnIndexes[] = {{L"OrderDetailID"}, {L"OrderID"}};

} // namespace

const RecordTable<OrderHeaderRecord>& orderHeaderTable() {
    static constexpr RecordTable<H> table{L"OrderHeader", kHeaderColumns, kHeaderIndexes};
    return table;
}

const RecordTable<OrderDetailRecord>& orderDetailTable() {
    static constexpr RecordTable<D> table{L"OrderDetail", kDetailColumns, kDetailIndexes};
    return table;
}

const RecordTable<OrderDetailAddOnRecord>& orderDetailAddOnTable() {
    static constexpr RecordTable<A> table{L"OrderDetailAddOn", kAddOnColumns, kAddOnIndexes};
    return table;
}
