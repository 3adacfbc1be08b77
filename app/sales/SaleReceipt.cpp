/*
 * Rebuilds a stored sale as a receipt and sends it to the printer. The order record leads to
 * everything else: its ids fetch the payments, employee, products and customer, while the shop's
 * own texts come from the business profile and settings. The receipt object is written only after
 * the order has loaded and proved to have lines, so a refused sale leaves it untouched. Printing
 * uses a fresh receipt each time and starts only if filling succeeded.
 */
#include "SaleReceipt.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "BusinessSettingsRecord.h"
#include "CustomerRecord.h"
#include "EmployeeRecord.h"
#include "OrderHeaderRecord.h"
#include "ProductRecord.h"
#include "RefundRecord.h"
#include "SalesScreenParts.h"
#include "marlApplication.h"
#include "marlMessageBox.h"
#include "marlRestaurantSalesReceipt.h"
#include "marlTextArea.h"

int fillSaleReceipt(marlComponent* parent, const marlString& orderUid, marlRestaurantSalesReceipt& receipt) {
    OrderHeaderRecord order;
    if (!order.loadByUid(orderUid)) {
        showErrorMessage(parent, L"Error loading the sale " + orderUid + L" from the database",
                         L"Unable to load specified sale number");
        return 0;
    }
    double payments = 0.0;
    sumOrderPayments(order.marluid, payments);
    double changeGiven = 0.0;
    sumOrderChangeGiven(order.marluid, changeGiven);
    if (order.details.empty()) {
        showErrorMessage(parent, L"Selected sale does not contain any items", L"Cannot print empty carts");
        return 0;
    }
    // These defaults stand when the order names no employee or the employee cannot be loaded, so
    // the receipt still carries a name.
    marlString employeeNumber = L"0";
    marlString employeeName = L"Administrator";
    EmployeeRecord employee;
    if (!order.EmployeeID.isEmpty() && employee.loadByUid(order.EmployeeID)) {
        employeeNumber = employee.NativeID;
        employeeName = employee.FirstName + L" " + employee.LastName;
    }
    receipt.setAmountText(marlString::fromDouble(payments, 2));
    // The second argument says whether the value is a percentage. A percent of 18 is passed as 18
    // with 1; if the percent is below 0.01, the fixed amount is passed with 0.
    if (order.GratuityPercent >= 0.01)
        receipt.setOrderGratuity(order.GratuityPercent, 1, order.GratuityPaidToEmployeeNo);
    else
        receipt.setOrderGratuity(order.GratuityAmount, 0, order.GratuityPaidToEmployeeNo);
    receipt.setOrderValue(order.SurchargeAmount);
    receipt.setEmployeeTexts(employeeNumber, employeeName);
    // The lines' products, read at once.
    std::vector<marlString> productIds;
    for (const OrderDetailRecord& line : order.details)
        productIds.push_back(line.ProductID);
    std::vector<ProductRecord> products;
    ProductRecord::loadManyByUid(productIds, products);
    // The map points into the products vector, so that vector must not grow or be reordered while
    // the map is in use. Keys are upper-cased here and again at the lookup, so ids that differ
    // only in case still match.
    std::unordered_map<std::wstring, const ProductRecord*> productsByKey;
    for (const ProductRecord& product : products) {
        marlString key = product.marluid;
        productsByKey.emplace(key.toUpper().str(), &product);
    }
    for (const OrderDetailRecord& line : order.details) {
        const int index = receipt.appendItem(line.ItemType, static_cast<int>(line.OrderQuantity), line.Name,
                                             line.UnitPrice, 0);
        // A line the receipt does not take is skipped along with its add-ons, which would have no
        // parent to hang on.
        if (index < 0)
            continue;
        marlString key = line.ProductID;
        const auto product = productsByKey.find(key.toUpper().str());
        // A product that is no longer found costs the line only its SKU and weight; name, price,
        // tax and discount come from the order line itself.
        if (product != productsByKey.end()) {
            receipt.setItemSku(index, product->second->Sku);
            receipt.setItemWeight(index, product->second->Weight);
        }
        receipt.setItemSerialNumber(index, line.SerialNumber);
        receipt.setItemQuantityPrintedToKitchen(index, static_cast<int>(line.OrderQuantityPrintedToKitchen));
        receipt.setItemProductId(index, line.ProductID);
        receipt.setItemTaxInfo(index, line.IsTaxExempt, line.VATIncluded, line.VATAmountPerUnit,
                               line.Tax1Rate, line.Tax2Rate, line.Tax3Rate);
        receipt.setItemDate(index, order.OrderDate);
        receipt.setItemDiscountRate(index, line.DiscountRate);
        // Add-ons are attached by the item id the receipt gave the line, not by its index.
        const int parentId = receipt.getItemId(index);
        for (const OrderDetailAddOnRecord& addOn : line.addOns)
            receipt.addChildItem(addOn.Description, marlString::fromDouble(addOn.Price, 2), parentId, 0, 0);
    }
    receipt.setOrderText(order.NativeID);
    const FixedBusinessProfile profile = currentBusinessProfile();
    // The name as the shop typed it: "Hilltop ABC Supply" keeps its capitals.
    const marlString companyName = marlString(profile.companyName);
    // A line the profile leaves blank takes no room on the paper.
    for (const marlString& line : {companyName, marlString(profile.address), marlString(profile.address2)}) {
        // The copy is trimmed just to test for blanks; the header gets the line as it was typed.
        marlString trimmed = line;
        if (!trimmed.trim().isEmpty())
            receipt.addHeaderLine(line, AlignCentre);
    }

    BusinessSettingsRecord settings;
    marlString note;
    // If the settings cannot be read the note stays empty, and the standard thanks below is
    // printed instead.
    if (settings.loadOrCreate())
        note = settings.InvoiceNote;
    marlString trimmedNote = note;
    trimmedNote.trim();
    if (!trimmedNote.isEmpty()) {
        std::vector<marlString> lines;
        splitTextLines(note, lines);
        // The note's lines are handed over from last to first, and empty ones are dropped.
        for (auto line = lines.rbegin(); line != lines.rend(); ++line)
            if (!line->isEmpty())
                receipt.addFooterLine(*line, AlignCentre);
        receipt.addFooterLine(L" ", AlignCentre);
    } else {
        receipt.addFooterLine(L"Thank you for shopping at " + companyName, AlignCentre);
        receipt.addFooterLine(L"Please Keep Your Receipt", AlignCentre);
    }

    CustomerRecord customer;
    const marlString none;
    marlString walkInId;
    getWalkInCustomerId(walkInId);
    // Also decides the header below: without a customer record the texts fall back to the walk-in
    // wording.
    const bool named = customer.loadByUid(order.CustomerID);
    // The walk-in customer's account is every stranger's: its balance tells nobody anything.
    receipt.setSettlement(changeGiven, named && !customer.marluid.equalsIgnoreCase(walkInId),
                          customer.Balance);
    if (named) {
        receipt.setOrderHeaderTexts(customer.marluid, customer.Name, customer.FirstName, customer.LastName,
                                    customer.Telephone, customer.AddressLine1, customer.AddressLine2, none,
                                    none, customer.Email);
    } else {
        marlString walkIn;
        getWalkInCustomerId(walkIn);
        // Guests seated under a name are named on their receipt.
        marlString guests = order.ShipToName;
        guests.trim();
        // The guests' name is trimmed only to see whether there is one; if not, "Walk-in Customer"
        // is used.
        receipt.setOrderHeaderTexts(walkIn,
                                    guests.isEmpty() ? marlString(L"Walk-in Customer") : order.ShipToName,
                                    L"Walk-in", L"Customer", none, none, none, none, none, none);
    }
    return 1;
}

// Returns silently when filling fails, because fillSaleReceipt has already told the user why. A
// failed print shows a box only if the receipt has an error text.
void printSaleReceipt(marlComponent* parent, const marlString& orderUid) {
    marlRestaurantSalesReceipt receipt;
    if (!fillSaleReceipt(parent, orderUid, receipt))
        return;
    if (!receipt.printReceipt()) {
        if (!receipt.getLastPrintError().isEmpty())
            showErrorMessage(parent, receipt.getLastPrintError(), L"Error");
    } else if (!receipt.getLastPrintNotice().isEmpty()) {
        // Gone to the printer and not yet out: a second print would come out twice.
        showInformationMessage(parent, receipt.getLastPrintNotice(), L"Information");
    }
}
