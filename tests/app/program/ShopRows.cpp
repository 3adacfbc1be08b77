/*
 * Saves a fixed set of linked shop records, from a department and its goods to orders, payments,
 * appointments and repairs, through the records' own save methods. plantShopRows goes first and
 * builds the base rows, noting in the shared ShopRows the ids and numbers that others need.
 * plantRowsThatNameOthers then reads those back to hang further rows on the same customer,
 * product, employee, supplier and open order. Both stop at the first refused save, return false
 * and leave a short text in `failed` saying which record it was.
 */
#include "ShopRows.h"

#include "AppointmentRecord.h"
#include "AppointmentRequestRecord.h"
#include "CategoryRecord.h"
#include "CustomerRecord.h"
#include "DepartmentRecord.h"
#include "EmployeeRecord.h"
#include "ExpenseRecord.h"
#include "GasStationStoreSaleRecord.h"
#include "InventoryAdjustmentRecord.h"
#include "LayawayRecord.h"
#include "OrderFullfilmentRecord.h"
#include "OrderHeaderRecord.h"
#include "OrderPaymentRecord.h"
#include "ProductAddOnRecord.h"
#include "ProductInventoryRecord.h"
#include "ProductPartRecord.h"
#include "ProductRecord.h"
#include "ProductRentalHistoryRecord.h"
#include "PurchaseOrderHeaderRecord.h"
#include "RecordStore.h"
#include "RefundRecord.h"
#include "RepairOrderRecord.h"
#include "SupplierRecord.h"
#include "marlDates.h"

namespace {

// Saves the record; false, with its name and the save's reason in `failed`, when refused.
template <typename Record> bool saved(Record& record, const char* what, std::string& failed) {
    // Works for record types whose save takes just the error text and returns 1 on success; any
    // other result counts as refused. Records with a longer save, such as OrderHeaderRecord, are
    // checked by hand further down.
    marlString error;
    if (record.save(error) == 1)
        return true;
    failed = std::string(what) + ": " + error.toUtf8();
    return false;
}

// One row of the goods table: the fields that differ from product to product. Cost and service
// duration are derived from these when the product is saved.
struct Good {
    const wchar_t* sku;
    const wchar_t* name;
    double price;
    double stock;
    bool service;
};

// The position of a row matters: both functions pick goods by fixed index, such as 0 for the ring
// and 3 for the blow-dry. Add new rows at the end, or change those indexes too.
const Good kGoods[] = {
    {L"DR-14K-WG-0001", L"Diamond Ring 14k White Gold Solitaire", 12499.99, 3, false},
    {L"MUG-CER-011", L"Coffee Mug", 9.99, 144, false},
    {L"DRL-18V-2BAT", L"Cordless Drill 18V with Two Batteries", 189.00, 12, false},
    {L"SVC-BLOWDRY", L"Blow-dry and Style", 45.00, 0, true},
    {L"SVC-COLOUR", L"Colour and Highlights, Full Head", 120.00, 0, true},
};

} // namespace

// The order of the blocks follows the references between records: a row is saved before another
// takes its marluid. On failure the function returns at once; it takes back none of the rows saved
// before, and `shop` stays filled only up to that point.
bool plantShopRows(ShopRows& shop, std::string& failed) {
    DepartmentRecord department;
    department.Name = L"Fine Jewellery and Watches";
    if (!saved(department, "department", failed))
        return false;
    CategoryRecord category;
    category.CategoryType = L"STOCK";
    category.Name = L"Engagement and Wedding Rings";
    if (!saved(category, "category", failed))
        return false;
    // Read after the save has succeeded, as are the other ids and numbers put into `shop`.
    shop.categoryId = category.marluid;
    shop.categoryName = category.Name;

    SupplierRecord supplier;
    supplier.Name = L"Northwestern Wholesale Distributors Ltd.";
    supplier.ContactName = L"Bartholomew Whitfield-Harrington";
    supplier.ContactTelephone = L"(555) 987-6543";
    supplier.ContactEmail = L"orders@northwestern-wholesale.example.com";
    supplier.AddressLine1 = L"4500 Industrial Parkway, Building 12";
    supplier.AccountNumber = L"NWD-00482913";
    if (!saved(supplier, "supplier", failed))
        return false;
    shop.supplierId = supplier.marluid;

    EmployeeRecord employee;
    employee.FirstName = L"Maximiliana";
    employee.LastName = L"Rodriguez-Castellanos";
    employee.UserName = L"MAXIMILIANA";
    employee.Password = L"Stylist-2026";
    employee.Telephone = L"(555) 246-8101";
    employee.Email = L"maximiliana.rodriguez@example.com";
    employee.HireDate = L"20240115";
    employee.CommissionRate = 12.5;
    employee.LocationNumber = RecordStore::locationId();
    if (!saved(employee, "employee", failed))
        return false;
    shop.employeeId = employee.marluid;

    CustomerRecord customer;
    customer.FirstName = L"Maximiliana Alexandrovna";
    customer.LastName = L"Konstantinopoulou-Vasilakopoulos";
    customer.AddressLine1 = L"1234 Northwest Evergreen Boulevard, Apartment 5602";
    customer.AddressLine2 = L"Portland, OR 97209";
    customer.Telephone = L"(555) 123-4567";
    customer.Email = L"maximiliana.konstantinopoulou-vasilakopoulos@example.com";
    customer.Note = L"Prefers appointments in the late afternoon, never early morning; allergic to latex, "
                    L"so the staff wear nitrile gloves. Pays by cheque.";
    if (!saved(customer, "customer", failed))
        return false;
    shop.customerId = customer.marluid;
    // Only FirstName and LastName are assigned above, so Name is whatever the record itself holds
    // after the save. The appointment request and the appointment below take it from the same
    // place.
    shop.customerName = customer.Name;
    CustomerRecord other;
    other.FirstName = L"Christopher";
    other.LastName = L"Vanderbilt-Okonkwo";
    other.AddressLine1 = L"88 Harbourfront Crescent";
    other.Telephone = L"(555) 765-4321";
    other.Email = L"c.vanderbilt-okonkwo@example.com";
    if (!saved(other, "second customer", failed))
        return false;
    // None of the rows saved later in either function refers to this second customer, so orders,
    // payments and appointments planted here all belong to the first.
    shop.otherCustomerId = other.marluid;

    // Runs parallel to kGoods: goods[i] is the saved id of kGoods[i], because the loop appends one
    // id per row in table order and leaves the function if a save is refused.
    std::vector<marlString> goods;
    for (const Good& good : kGoods) {
        ProductRecord product;
        product.Sku = good.sku;
        product.Name = good.name;
        product.Price = good.price;
        // Cost is half the price, so the drill at 189.00 costs 94.50.
        product.ProductCost = good.price / 2;
        product.CurrentInventory = good.stock;
        product.IsServiceProduct = good.service;
        // Services get 45 and physical goods 0; the blow-dry appointment at the end uses the same
        // 45 for its length.
        product.ServiceDuration = good.service ? 45 : 0;
        product.CategoryID = category.marluid;
        product.DepartmentID = department.marluid;
        if (!saved(product, "product", failed))
            return false;
        goods.push_back(product.marluid);
    }
    // Index 0 is the ring and index 3 the blow-dry. plantRowsThatNameOthers relies on this when it
    // pairs shop.productId with the sku, name and price of kGoods[0].
    shop.productId = goods[0];
    shop.serviceId = goods[3];

    ProductInventoryRecord received;
    received.ProductID = goods[1];
    received.SupplierID = supplier.marluid;
    received.SupplierInvoiceNo = L"INV-2026-004417";
    received.Cost = 4.25;
    received.Quantity = 48;
    if (!saved(received, "stock received", failed))
        return false;
    // An order to the supplier still to be received, of the long-named goods.
    PurchaseOrderHeaderRecord purchase;
    purchase.SupplierID = supplier.marluid;
    getTodayDate(purchase.OrderDate);
    // The last figure repeats the half-price cost from the loop: 94.50 for the drill, and 6249.99
    // for the ring, half of 12499.99 cut to whole cents.
    purchase.addDetail(goods[2], kGoods[2].sku, L"NWD-DRL-18V-2B", kGoods[2].name, 12, 94.50);
    purchase.addDetail(goods[0], kGoods[0].sku, L"NWD-DR14K-WG", kGoods[0].name, 2, 6249.99);
    if (!saved(purchase, "purchase order", failed))
        return false;
    shop.purchaseOrderNumber = purchase.NativeID;
    InventoryAdjustmentRecord adjustment;
    adjustment.ProductID = goods[1];
    adjustment.AdjustmentReason = L"Broken in the stock room";
    // Negative because the mugs leave the stock.
    adjustment.AdjustmentQuantity = -2;
    if (!saved(adjustment, "stock adjustment", failed))
        return false;

    // A settled sale of a ring, two mugs and a blow-dry with one mug back, paid in two tenders.
    OrderHeaderRecord order;
    order.OrderType = L"Pickup";
    order.OrderStatus = L"Settled";
    order.CustomerID = customer.marluid;
    order.EmployeeID = employee.marluid;
    // Adds one line to `order`, using the same index for the saved id and the table row. The index
    // isn't checked, so it must be a valid position in kGoods. Everything is captured by
    // reference, so each call changes the order itself.
    auto line = [&](int good, double quantity, const wchar_t* type) {
        OrderLineFields fields;
        fields.productId = goods[static_cast<size_t>(good)];
        fields.sku = kGoods[good].sku;
        fields.name = kGoods[good].name;
        fields.categoryId = category.marluid;
        fields.orderQuantity = quantity;
        fields.unitPrice = kGoods[good].price;
        fields.employeeId = employee.marluid;
        fields.tax1Rate = 8.25;
        fields.itemType = type;
        order.addDetail(fields);
    };
    line(0, 1, L"SALE");
    line(1, 2, L"SALE");
    line(3, 1, L"SALE");
    // The returned mug has a positive quantity; only the item type sets it apart from a sale.
    line(1, 1, L"RETURN");
    // Taken after the last line is added, since the cash amount below depends on the total of all
    // four.
    const OrderTotals totals = order.computeTotals();
    OrderPaymentEntry card;
    card.CustomerID = customer.marluid;
    card.PaymentType = L"Credit Card";
    card.PaymentAmount = 12000.00;
    OrderPaymentEntry cash;
    cash.CustomerID = customer.marluid;
    cash.PaymentType = L"Cash";
    // Cash covers whatever the card leaves, so both tenders add up to the computed total even if
    // prices or tax change. A total of 13000.00, for example, would leave 1000.00 in cash. The
    // total has to stay above the card's 12000.00 for this to be a positive amount.
    cash.PaymentAmount = totals.total - card.PaymentAmount;
    marlString error;
    // This save also takes the list of tenders, so it can't go through saved() and builds its
    // failure text here in the same form.
    if (order.save({card, cash}, 1, error) != 1) {
        failed = "order: " + error.toUtf8();
        return false;
    }

    // An open order of hers, and a payment on her account.
    OrderHeaderRecord open;
    open.OrderType = L"Delivery";
    open.OrderStatus = L"New";
    open.CustomerID = customer.marluid;
    open.EmployeeID = employee.marluid;
    {
        OrderLineFields fields;
        fields.productId = goods[2];
        fields.sku = kGoods[2].sku;
        fields.name = kGoods[2].name;
        fields.orderQuantity = 3;
        fields.unitPrice = kGoods[2].price;
        fields.itemType = L"SALE";
        open.addDetail(fields);
    }
    // The empty list means no tender is handed over with this order.
    if (open.save({}, 1, error) != 1) {
        failed = "open order: " + error.toUtf8();
        return false;
    }
    // plantRowsThatNameOthers finds the order again by this number.
    shop.openOrderNumber = open.NativeID;
    // Names a customer but no order, unlike the refund below, which points at the settled sale.
    OrderPaymentRecord account;
    account.CustomerID = customer.marluid;
    account.PaymentType = L"Check";
    account.PaymentReferenceNo = L"Check 004512";
    getTodayDate(account.PaymentDate);
    account.PaymentAmount = 1250.75;
    if (!saved(account, "account payment", failed))
        return false;

    RefundRecord refund;
    refund.CustomerID = customer.marluid;
    refund.OrderID = order.marluid;
    refund.PaymentType = L"Cash";
    getTodayDate(refund.RefundDate);
    refund.RefundAmount = 25.50;
    refund.Note = L"Handle of the returned coffee mug was cracked";
    if (!saved(refund, "refund", failed))
        return false;

    ExpenseRecord expense;
    expense.PaidToID = supplier.marluid;
    expense.PaidToName = supplier.Name;
    expense.PaymentType = L"Check";
    getTodayDate(expense.PaymentDate);
    expense.PaymentNumber = L"004513";
    expense.Description = L"Monthly rental of the display cases";
    expense.InvoiceNo = L"NWD-INV-2026-1187";
    expense.PaymentAmount = 1875.00;
    if (!saved(expense, "expense", failed))
        return false;

    marlString today;
    getTodayDate(today);
    // A store's day of a figure as wide as a station's sales reach.
    GasStationStoreSaleRecord storeSale;
    storeSale.EntryDate = today;
    storeSale.POSCode = L"0049000050103";
    storeSale.Description = L"Energy Drink Zero Sugar Tropical Punch 16 oz Can";
    storeSale.RegularPrice = 2.49;
    storeSale.SalePrice = 2.49;
    storeSale.Quantity = 627509;
    storeSale.Amount = 1562498.75;
    // The save needs this second output argument, which rules out saved(); its value isn't used
    // afterwards.
    int existed = 0;
    if (storeSale.save(error, existed) != 1) {
        failed = "store sale: " + error.toUtf8();
        return false;
    }

    AppointmentRequestRecord request;
    request.CustomerID = customer.marluid;
    request.CustomerName = customer.Name;
    request.StylistID = employee.marluid;
    request.StylistName = L"Maximiliana Rodriguez-Castellanos";
    request.Telephone = customer.Telephone;
    request.RequestedService = kGoods[4].name;
    request.Note = L"Would like to bring her sister along";
    request.FromDate = today;
    // Times are four-digit text on the 24-hour clock. From 1530 to 1700 is 90 minutes, so the
    // requested length fills the window exactly.
    request.FromTime = L"1530";
    request.ToDate = today;
    request.ToTime = L"1700";
    request.AppointmentLengthInMinutes = 90;
    request.EmployeeID = employee.marluid;
    if (!saved(request, "appointment request", failed))
        return false;
    AppointmentRecord appointment;
    appointment.CustomerID = customer.marluid;
    appointment.Name = customer.Name;
    appointment.Telephone = customer.Telephone;
    appointment.RequestedService = kGoods[3].name;
    appointment.ServiceID = goods[3];
    appointment.ServiceName = kGoods[3].name;
    appointment.AppointmentDate = today;
    // Runs from 10:00 to 10:45, clear of the afternoon window asked for in the request above.
    appointment.AppointmentTime = L"1000";
    appointment.AppointmentLengthInMinutes = 45;
    appointment.AppointmentStatus = L"ACTIVE";
    appointment.ScheduleeID = employee.marluid;
    appointment.EmployeeID = employee.marluid;
    return saved(appointment, "appointment", failed);
}

// Needs a `shop` filled by a successful plantShopRows, as it uses its customer, product, employee
// and supplier ids and the open order number without checking them. It adds repairOrderNumber to
// `shop` once the repair is saved.
bool plantRowsThatNameOthers(ShopRows& shop, std::string& failed) {
    LayawayRecord layaway;
    layaway.CustomerID = shop.customerId;
    layaway.ProductID = shop.productId;
    layaway.Sku = kGoods[0].sku;
    layaway.Name = kGoods[0].name;
    layaway.OrderQuantity = 1;
    layaway.UnitPrice = kGoods[0].price;
    if (!saved(layaway, "layaway item", failed))
        return false;
    OrderPaymentRecord instalment;
    instalment.CustomerID = shop.customerId;
    // Ties the payment to the layaway item, which therefore has to be saved first. The 2500.00
    // paid is part of the 12499.99 price.
    instalment.LayawayItemID = layaway.marluid;
    instalment.PaymentType = L"Cash";
    getTodayDate(instalment.PaymentDate);
    instalment.PaymentAmount = 2500.00;
    if (!saved(instalment, "layaway payment", failed))
        return false;

    ProductPartRecord unit;
    unit.ProductID = shop.productId;
    unit.SerialNumber = L"DR14K-SN-000731";
    if (!saved(unit, "rental unit", failed))
        return false;
    marlString now;
    getCurrentTimestamp(now);
    ProductRentalHistoryRecord rental;
    // The rental refers to the unit by its serial number, not by its marluid, so the two texts
    // must match exactly; copying the field ensures that.
    rental.SerialNumber = unit.SerialNumber;
    rental.RentedByCustomerID = shop.customerId;
    rental.RentalDateTime = now;
    // Both times come from one reading of the clock, so the rental starts and ends at the same
    // moment.
    rental.RentalReturnDateTime = now;
    if (!saved(rental, "rental", failed))
        return false;

    OrderHeaderRecord open;
    // `shop` keeps only the order's number, while the shipment at the end needs its marluid, so
    // the order is loaded again. The lookup gives no error text, hence the fixed message.
    if (!open.loadByNativeId(shop.openOrderNumber)) {
        failed = "open order: not found";
        return false;
    }
    // An add-on set of two groups, one of a single choice and one of several, with long names.
    struct Selection {
        const wchar_t* group;
        const wchar_t* name;
        double price;
        bool multi;
    };
    for (const Selection& pick :
         {Selection{L"Engraving Style Inside the Band", L"Script Engraving", 35.00, false},
          Selection{L"Engraving Style Inside the Band", L"Block Letters", 25.00, false},
          Selection{L"Gift Wrapping and Presentation", L"Velvet Box and Ribbon", 12.50, true}}) {
        ProductAddOnRecord selection;
        // Each pick is saved as its own record. The three form one set only through this shared
        // name, and the first two form one group through an identical GroupName, so a spelling
        // change in one would split them.
        selection.ProductAddOnName = L"Ring Engraving and Gift Wrap";
        selection.GroupName = pick.group;
        selection.AddOnName = pick.name;
        selection.AddOnDescription = pick.name;
        selection.AddOnPrice = pick.price;
        selection.IsMultiSelect = pick.multi;
        if (!saved(selection, "add-on selection", failed))
            return false;
    }

    RepairOrderRecord repair;
    repair.CustomerID = shop.customerId;
    repair.EmployeeID = shop.employeeId;
    // A phone's repair names its carrier, a supplier of the shop.
    repair.CarrierID = shop.supplierId;
    repair.IMEI = L"356938035643809";
    repair.Telephone = L"(555) 123-4567";
    repair.Description =
        L"Clasp of the white gold band bent; customer asks for a polish of the stone setting";
    getTodayDate(repair.EntryDate);
    repair.RepairStatus = L"In Progress";
    repair.EstimatedRepairAmount = 1249.50;
    repair.PaymentAmount = 250.00;
    if (!saved(repair, "repair order", failed))
        return false;
    shop.repairOrderNumber = repair.NativeID;

    OrderFullfilmentRecord shipment;
    shipment.CustomerID = shop.customerId;
    shipment.OrderID = open.marluid;
    shipment.ProductID = shop.productId;
    shipment.Quantity = 1;
    return saved(shipment, "shipment", failed);
}
