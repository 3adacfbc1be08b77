// What the shop sells and the money and goods that move with it: the sale order document
// (header, lines, add-ons, payments) and its save, quotes, layaways, gift certificates, refunds and
// returns, customer payments and the balance they move, the stock and balance counters that
// documents change, expenses, airtime payments and repair orders, and the sale screens' queries.
//
// A sale order held as one document: the header with its lines, each line with its add-ons. The
// screens build and edit it line by line; the save writes it whole in one transaction, with its
// payments and its effects on stock and on the customer's balance.
#pragma once

#include <cstdint>
#include <vector>

#include "OrderDetailRecord.h"
#include "OrderPaymentRecord.h"
#include "RecordStore.h"
#include "marlString.h"

class IDatabase;

// One line for OrderHeaderRecord::addDetail, by name; what is left out is empty or zero.
struct OrderLineFields {
    marlString productId{};
    marlString sku{};
    marlString serialNumber{};
    marlString categoryId{};
    marlString name{};
    double orderQuantity = 0.0;
    double unitPrice = 0.0;
    marlString employeeId{};
    double tax1Rate = 0.0;
    double tax2Rate = 0.0;
    double tax3Rate = 0.0;
    double discountRate = 0.0;
    marlString seatOrCheckNo{};
    int isTaxExempt = 0;
    int vatIncluded = 0;
    marlString rentalStartDateTime{};
    marlString itemType = L"SALE";
};

// An order's sums; `counted` is false for an order without lines, whose subtotal, tax, discount
// and total then stay zero.
struct OrderTotals {
    bool counted = false;
    double subtotal = 0.0;
    double tax = 0.0;
    double discount = 0.0;
    double gratuity = 0.0;
    double surcharge = 0.0;
    double total = 0.0;
};

// What a save does to a stored order's payments: those stored stay as received, on their day and
// with their cashier; the payments taken since the order was loaded are added; and each stored
// payment handed back to the customer keeps its row and is answered by a refund of its amount,
// booked today by the logged-in user.
struct OrderPaymentChanges {
    // Taken since the order was loaded; after the save each has its row's marluid and number.
    std::vector<OrderPaymentRecord> added;
    // The marluids of the order's stored payments to hand back.
    std::vector<marlString> handedBack;
};

// The refusal of a save over an order that another station has saved since it was loaded.
inline constexpr const wchar_t* kOrderChangedElsewhere =
    L"This order was changed on another station; reopen it";
// A sale of an appointment chain that another station's settled sale checked out already.
inline constexpr const wchar_t* kCheckedOutElsewhere = L"This appointment was checked out at another station";

class OrderHeaderRecord {
public:
    OrderHeaderRecord();

    marlString marluid;
    marlString NativeID; // the order number the screens show
    std::vector<OrderDetailRecord> details;
    marlString OrderDate; // "YYYYMMDD"
    marlString OrderType; // "DineIn", "Pickup" or "Delivery"
    marlString CustomerID;
    marlString EmployeeID;
    marlString ShipToName; // a dine-in order: the guest name given at seating
    marlString ShipToAddressLine1;
    marlString ShipToAddressLine2;
    marlString ShipToTelephone;
    marlString ShippingMethod;
    marlString OrderStatus; // "New", "Settled" or "Voided"
    marlString OrderNote;
    double GratuityAmount = 0.0;
    double GratuityPercent = 0.0;
    marlString GratuityPaidToEmployeeNo;
    double SurchargeAmount = 0.0;
    double OrderTotal = 0.0;
    double PaymentsTotal = 0.0; // the payments less what was handed back of them
    marlString ReferenceID;
    marlString ReferenceType;
    // A dine-in order: its table's name as the floor shows it, and the guests seated there.
    marlString TableName;
    int GuestCount = 0;
    // The stored row's stamp as loaded (or as the last save wrote it): a save over a row that
    // another station has written since is refused.
    marlString updatedatetime;

    static marlString tableName();
    static int defineTables(IDatabase* database);

    int clear();
    void removeAllDetails() { details.clear(); }
    int detailCount() const { return static_cast<int>(details.size()); }
    int getDetail(int index, OrderDetailRecord& line) const;
    int addDetail(const marlString& productId, const marlString& sku, const marlString& serialNumber,
                  const marlString& categoryId, const marlString& name, double orderQuantity,
                  double unitPrice, const marlString& employeeId, double tax1Rate, double tax2Rate,
                  double tax3Rate, double discountRate, const marlString& seatOrCheckNo, int isTaxExempt,
                  int vatIncluded, const marlString& rentalStartDateTime, const marlString& itemType);
    // The new line's index.
    int addDetail(const OrderLineFields& fields);
    // Adds the add-on and its price per unit to the line, and recomputes the line's taxes; 1 sent to
    // the kitchen when a ticket listed it already.
    int addLineAddOn(int index, const marlString& description, double price, double printedToKitchen = 0.0);
    int setLineShippedQuantity(int index, double quantity, marlString& errorText);
    int setLineQuantityPrintedToKitchen(int index, double quantity);
    // Every line's quantity and every add-on counts as sent to the kitchen.
    int markAllPrintedToKitchen();
    int setLineGiftCertificateId(int index, const marlString& id);
    int setLinePromotionId(int index, const marlString& id);
    int computeLineTaxes(int index, double& tax1, double& tax2, double& tax3, double& discount) const;
    // Sums of the lines' cents (returns negative); gratuity and surcharge added after. 0, with
    // subtotal, tax, discount and total untouched, when the order has no lines.
    int computeTotals(double& subtotal, double& tax, double& discount, double& gratuity, double& surcharge,
                      double& total) const;
    OrderTotals computeTotals() const;

    // The order with its lines (in the order they were added) and their add-ons; 1 when the
    // header and the lines could be read.
    int loadByUid(const marlString& uid);
    int loadByNativeId(const marlString& nativeId);
    int loadDetailAddOns();

    // Writes header, lines, add-ons, serial-numbered units and (with writePayments) the
    // payments, after taking back what the stored order charged, in one transaction that joins
    // an outer one. 1 when all of it is stored; 0 leaves the database as it was. A stored order
    // that another station saved since it was loaded is refused (kOrderChangedElsewhere), a sale
    // of an appointment chain that another settled sale holds (kCheckedOutElsewhere), and a sale
    // line whose serial-numbered unit is no longer in stock. The payments given (with
    // writePayments) replace every stored one.
    int save(const std::vector<OrderPaymentEntry>& payments, int writePayments, marlString& errorText);
    // The same save, the stored payments kept: the changes are added and handed back as above,
    // read and checked after the order is locked. A payment to hand back that the order no longer
    // holds, or one handed back already, refuses the save (kOrderChangedElsewhere); so does any
    // hand-back by a user without the refund right (kUnauthorizedText).
    int save(OrderPaymentChanges& payments, marlString& errorText);

private:
    struct PaymentWrite;
    int saveOnce(PaymentWrite& payments, marlString& errorText);
};

// Writes the add-ons of every line of the order, replacing the order's stored ones; inside the
// caller's transaction.
int saveOrderDetailAddOns(OrderHeaderRecord& order, const marlString& orderId, marlString& errorText);

// Sets the status of the order (its marluid or its number) and gives it a new stamp, so that a
// copy loaded before is refused (kOrderChangedElsewhere). A voided order never changes again;
// voiding takes back the order's stock, units and charge, hands its payments back and takes back
// the change given on it (their rows stay), removes the unused gift certificates it sold and books
// again the appointments it checked out, with the status change in one transaction. A void keeps
// its moment, the logged-in user and the cashier whose shift paid the money out (VoidDateTime,
// VoidedByID, VoidCashierID): what it hands back counts then, in that shift. A
// read that any of it depends on and that fails fails the change; errorText, when given, then holds
// the database's reason. A seen stamp (the order's stamp as the asking screen read it) that is not
// the stored one, read under the order's lock, refuses the change (kOrderChangedElsewhere).
int changeOrderStatus(const marlString& orderIdOrNumber, const marlString& newStatus);
int changeOrderStatus(const marlString& orderIdOrNumber, const marlString& newStatus, marlString& errorText,
                      const marlString& seenStamp = marlString());
int voidOrder(const marlString& orderIdOrNumber);
int voidOrder(const marlString& orderIdOrNumber, marlString& errorText,
              const marlString& seenStamp = marlString());

// The order made from the record of that reference: Found with its marluid, NotFound, or Failed
// when the orders cannot be read (the database's last error says why).
RecordLookup findOrderByReference(const marlString& referenceId, const marlString& referenceType,
                                  marlString& orderId);
// What the order holds paid: its active payments of this location less what refunds handed back
// of them; 0 when they cannot be read.
int sumOrderPayments(const marlString& orderId, double& sum);
// Stores that sum as the order's PaymentsTotal, counted in the storing statement; 0 when the order
// is not there. (The payments' and refunds' own saves keep the total; this repairs one kept
// elsewhere.)
int refreshOrderPaymentsTotal(const marlString& orderId);
