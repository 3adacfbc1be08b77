/*
 * Carries one sale from an empty cart to a stored, settled or voided order. The session holds the
 * order, its payments, the customer and the pricing mode; the cart lines belong to the caller, who
 * passes them in. load and takeQuote fill the state from stored records, productLine and
 * returnLine make new lines, takePayments exchanges the payments, and buildOrder has to copy the
 * cart into m_order before save writes it. Payments live in three lists, held, stored and being
 * handed back, which save reconciles when its transaction ends. Checks answer with a SaleOutcome
 * and leave the display to the caller.
 */
#include "SaleSession.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>

#include "App_Software.h"
#include "CardPaymentAuthorization.h"
#include "CategoryRecord.h"
#include "CustomerRecord.h"
#include "EmployeePermissionsRecord.h"
#include "GiftCertificateRecord.h"
#include "OrderDetailRecord.h"
#include "PaymentMethodRecord.h"
#include "PromotionRecord.h"
#include "RecordColumn.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "RefundRecord.h"
#include "SaleQueries.h"
#include "TaxRateRecord.h"
#include "UserRights.h"
#include "marlApplication.h"
#include "marlDates.h"

namespace {

// Within a cent either way counts as settled up.
constexpr double kCent = 0.01;

bool isSettled(const marlString& status) {
    return status.equalsIgnoreCaseChars(L"Settled");
}

// Compares the gateway's transaction and not the marluid, because a payment that was never stored
// has no marluid. It is meant for payments that hold a card authorization: two payments with equal
// transaction ids count as the same one.
bool heldBy(const std::vector<OrderPaymentRecord>& payments, const OrderPaymentRecord& payment) {
    for (const OrderPaymentRecord& held : payments)
        if (held.GatewayTransactionID == payment.GatewayTransactionID)
            return true;
    return false;
}

// The stored payment (by its marluid) is among the lines.
bool storedAmong(const std::vector<OrderPaymentRecord>& lines, const OrderPaymentRecord& payment) {
    // A payment without a marluid matches nothing here, so two payments that were both never
    // stored are not mistaken for one another.
    for (const OrderPaymentRecord& line : lines)
        if (!payment.marluid.isEmpty() && line.marluid.equalsIgnoreCase(payment.marluid))
            return true;
    return false;
}

bool isGiftCard(const marlString& sku) {
    return ProductRecord::isGiftCardSku(sku);
}

marlString trimmed(marlString text) {
    text.trim();
    return text;
}

// The customer of record buys at wholesale prices; no customer, the walk-in or one that cannot
// be read does not.
bool buysWholesale(const marlString& customerId) {
    CustomerRecord customer;
    return !customerId.isEmpty() && customer.loadByUid(customerId) && customer.ChargeWholesalePrices;
}

} // namespace

SaleEditionRules SaleEditionRules::current() {
    const App_Software& software = App_Software::getInstance();
    SaleEditionRules rules;
    rules.restaurant = software.isRestaurantEdition();
    rules.wholesale = software.isWholesaleEdition();
    rules.cellular = software.isCellularEdition();
    return rules;
}

bool SaleEditionRules::asksSeat(const marlString& orderType) const {
    return restaurant && !orderType.equalsIgnoreCaseChars(L"Delivery");
}

// Whatever is asked comes out as one of three types. DineIn survives only in the restaurant
// edition, and any text that is not recognised becomes Pickup, so a sale asked for as DineIn in
// another edition is a Pickup.
marlString SaleEditionRules::orderTypeOf(const marlString& asked) const {
    if (restaurant && asked.equalsIgnoreCaseChars(L"DineIn"))
        return L"DineIn";
    if (asked.equalsIgnoreCaseChars(L"Delivery"))
        return L"Delivery";
    return L"Pickup";
}

int SaleEditionRules::highestSeat(const marlString& orderType) {
    return orderType.equalsIgnoreCaseChars(L"DineIn") ? 12 : 100;
}

SaleSession::SaleSession(SaleEditionRules rules, const marlString& customerId)
    : m_rules(rules), m_customerId(customerId) {
    m_order.clear();
}

// Empties the order, its payments and its references, but leaves the customer, the wholesale mode
// and the category ids as they are, so the next sale starts with the same customer.
// applyOrderState comes last because it works out the locks from the order that was just cleared.
void SaleSession::reset() {
    m_order.clear();
    m_payments.clear();
    m_storedPayments.clear();
    m_handingBack.clear();
    m_refundedTotal = 0.0;
    m_changed = false;
    m_referenceId = marlString();
    m_referenceType = marlString();
    m_headerTexts = marlOrderHeaderTexts();
    // A cleared order says "DineIn": the next sale is of the edition's type, the restaurant's
    // the screen's own, any other never "DineIn".
    m_orderType = m_rules.orderTypeOf(m_orderType);
    m_order.OrderType = m_orderType;
    applyOrderState();
}

// Sets header fields only and touches neither lines nor payments, so it expects an order that the
// constructor or reset has just emptied. The customer is whoever the session holds at this moment.
void SaleSession::beginOrder(const marlString& type, const marlString& reference,
                             const marlString& referenceKind) {
    m_orderType = m_rules.orderTypeOf(type);
    m_order.OrderType = m_orderType;
    m_order.OrderStatus = L"New";
    m_order.CustomerID = m_customerId;
    m_referenceId = reference;
    m_referenceType = referenceKind;
}

void SaleSession::seatAt(const TableSeating& seating) {
    m_order.TableName = seating.tableName;
    m_order.ShipToName = seating.guestName;
    m_order.GuestCount = seating.guestCount;
}

SaleOutcome SaleSession::load(const marlString& orderRef, std::vector<SaleLine>& lines) {
    lines.clear();
    reset();
    // The reference may be a uid or a sale number, tried in that order. The previous sale is
    // already gone by now, so a reference that matches nothing leaves an empty sale and not the
    // old one.
    if (!m_order.loadByUid(orderRef) && !m_order.loadByNativeId(orderRef)) {
        m_order.clear();
        return {SaleResult::NotFound, L"Unable to retrieve sale number " + orderRef,
                L"The sale number you have entered is invalid"};
    }
    // The service flag comes from the lines' products, read at once.
    std::vector<marlString> productIds;
    for (const OrderDetailRecord& line : m_order.details)
        productIds.push_back(line.ProductID);
    std::vector<ProductRecord> products;
    ProductRecord::loadManyByUid(productIds, products);
    // The set compares its keys exactly, while uids are matched without regard to case elsewhere,
    // so both sides are upper-cased. A line whose product was not read is treated as goods.
    std::unordered_set<std::wstring> services;
    for (const ProductRecord& product : products) {
        marlString key = product.marluid;
        if (product.IsServiceProduct)
            services.insert(key.toUpper().str());
    }
    lines.reserve(m_order.details.size());
    for (const OrderDetailRecord& line : m_order.details) {
        marlString key = line.ProductID;
        lines.push_back(lineFromDetail(line, services.count(key.toUpper().str()) > 0));
    }
    // What was paid and given back decides what is due and what a save keeps: payments that cannot
    // be read are not taken for none.
    marlString error;
    std::vector<marlString> handedBack;
    std::vector<OrderPaymentRecord> stored;
    double refunded = 0.0;
    bool read = loadHandedBackPaymentIds(m_order.marluid, handedBack) &&
                loadOrderPayments(m_order.marluid, stored) != 0;
    // The first two reads give no reason of their own, so the database error is fetched for them
    // here; refundedTotalOfOrder fills in the text itself and is reached only when both lists were
    // read.
    if (!read)
        RecordStore::failWithDatabaseError(error);
    else
        read = refundedTotalOfOrder(m_order.marluid, refunded, error);
    if (!read) {
        // The order and its lines are loaded by this point. They are emptied again so that nobody
        // can go on to pay or save an order whose payments are unknown.
        reset();
        lines.clear();
        return {SaleResult::Failed, error, L"Unable to retrieve sale number " + orderRef};
    }
    // A payment handed back is no longer held, and its refund is no change given: neither counts.
    double handedBackTotal = 0.0;
    for (const OrderPaymentRecord& payment : stored) {
        bool back = false;
        for (const marlString& id : handedBack)
            back = back || id.equalsIgnoreCase(payment.marluid);
        if (back)
            handedBackTotal += roundToDecimals(payment.PaymentAmount, 2);
        else
            m_payments.push_back(payment);
    }
    m_storedPayments = m_payments;
    // Only the change given remains. With payments of 50.00 and 30.00 stored, the 30.00 handed
    // back and 5.00 given as change, the refunds come to 35.00, handedBackTotal is 30.00 and 5.00
    // stays here, while m_payments holds just the 50.00.
    m_refundedTotal = roundToDecimals(refunded - handedBackTotal, 2);
    m_referenceId = m_order.ReferenceID;
    m_referenceType = m_order.ReferenceType;
    m_orderType = m_order.OrderType;
    m_customerId = m_order.CustomerID;
    // The stored lines are priced for the order's own customer.
    m_chargesWholesale = buysWholesale(m_customerId);
    m_changed = false;
    // Has to follow the payments and refunds, since the balance of a settled order decides whether
    // it still takes payments.
    applyOrderState();
    return SaleOutcome::done();
}

SaleOutcome SaleSession::readQuote(const marlString& quoteRef, QuoteHeaderRecord& quote) {
    // Not found comes back without any text, so the wording is left to the caller.
    if (!quote.loadByUid(quoteRef) && !quote.loadByNativeId(quoteRef))
        return {SaleResult::NotFound, marlString(), marlString()};
    // The cart counts whole units: a fractional quantity would be cut and charged short.
    for (const QuoteDetailRecord& line : quote.details)
        if (std::fabs(line.QuoteQuantity - std::round(line.QuoteQuantity)) > 1e-9)
            return SaleOutcome::refused(L"The quantity of " + line.Name +
                                            L" is not a whole number; orders are sold in whole units",
                                        marlString(), true);
    return SaleOutcome::done();
}

void SaleSession::takeQuote(const QuoteHeaderRecord& quote, std::vector<SaleLine>& lines) {
    lines.clear();
    // The order charges what the quote offered, its surcharge included.
    m_order.SurchargeAmount = roundToDecimals(quote.SurchargeAmount, 2);
    for (const QuoteDetailRecord& quoted : quote.details) {
        ProductRecord product;
        if (!product.loadByUid(quoted.ProductID))
            continue;
        OrderDetailRecord detail;
        // Relies on readQuote having accepted this quote: lround by itself would turn 2.5 into 3
        // and charge for it.
        const double quantity = static_cast<double>(std::lround(quoted.QuoteQuantity));
        // The product fills the line first and the quoted fields are written over it afterwards.
        // In the other order the product's present values would replace what was offered: an item
        // quoted at 10.00 that now costs 12.00 has to go in at 10.00.
        detail.setFromProduct(product, quantity, 0.0, 0.0);
        detail.Name = quoted.Name;
        detail.Sku = quoted.Sku;
        detail.UnitPrice = quoted.UnitPrice;
        detail.DiscountRate = quoted.DiscountRate;
        detail.CategoryID = quoted.CategoryID;
        detail.ProductID = quoted.ProductID;
        detail.SeatOrCheckNo = L"1";
        lines.push_back(lineFromDetail(detail, product.IsServiceProduct != 0));
        m_changed = true;
    }
    m_customerId = quote.CustomerID;
    // The quoted prices stay as they are. The mode is set for products added to the order from
    // here on, which productLine prices by it.
    m_chargesWholesale = buysWholesale(m_customerId);
    m_order.CustomerID = m_customerId;
}

void SaleSession::applyOrderState() {
    m_editable = true;
    m_payable = true;
    if (m_order.marluid.isEmpty())
        return;
    if (m_order.OrderStatus.equalsIgnoreCaseChars(L"Voided")) {
        m_editable = false;
        m_payable = false;
    } else if (isSettled(m_order.OrderStatus)) {
        // A settled order's lines stay locked; while a balance is due it still takes payments.
        m_editable = false;
        const double balance = totals().total - paidNet();
        if (balance >= -kCent && balance <= kCent)
            m_payable = false;
    }
}

// Edits count only while the lines are open. takePayments sets the flag itself, because a settled
// order with a balance takes payments although its lines are locked.
void SaleSession::cartChanged() {
    if (m_editable)
        m_changed = true;
}

SaleSession::UnitCounts SaleSession::unitCounts(const std::vector<const marlCartLine*>& lines) {
    UnitCounts counts;
    for (const marlCartLine* line : lines) {
        if (line == nullptr || line->isChild)
            continue;
        (line->serviceFlag ? counts.services : counts.products) +=
            line->isReturn() ? -line->quantity : line->quantity;
    }
    return counts;
}

// Loaded, quoted, new and returned lines all pass through here, so a field added to the cart line
// needs filling in this one place. The dates and times are those of the moment the line is made,
// not those of the stored order.
SaleLine SaleSession::lineFromDetail(const OrderDetailRecord& detail, bool isService) {
    marlString today;
    marlString now;
    getTodayDate(today);
    getCurrentTime(now);
    SaleLine sale;
    marlCartLine& line = sale.line;
    line.itemType = detail.ItemType;
    line.quantity = static_cast<int>(detail.OrderQuantity);
    line.name = detail.Name;
    line.unitPrice = detail.UnitPrice;
    line.kitchenExclusion = 0;
    line.detailKey = detail.marluid;
    line.sku = detail.Sku;
    line.serialNumber = detail.SerialNumber;
    line.serviceFlag = isService ? 1 : 0;
    line.quantityPrintedToKitchen = static_cast<int>(detail.OrderQuantityPrintedToKitchen);
    // A gift-card line is never taxed, one stored taxed by an older installation neither.
    line.taxExempt = detail.IsTaxExempt || isGiftCard(detail.Sku);
    line.vatIncluded = detail.VATIncluded;
    line.vatAmountPerUnit = detail.VATAmountPerUnit;
    line.tax1Rate = detail.Tax1Rate;
    line.tax2Rate = detail.Tax2Rate;
    line.tax3Rate = detail.Tax3Rate;
    line.discountRate = line.isReturn() ? 0.0 : detail.DiscountRate;
    line.productId = detail.ProductID;
    line.date = today;
    line.time = now;
    line.secondDate = today;
    line.seatOrCheckNo = detail.SeatOrCheckNo;
    line.categoryId = detail.CategoryID;
    line.categoryId2 = detail.CategoryID;
    line.rentalStartDateTime = detail.RentalStartDateTime;
    line.giftCertificateId = detail.GiftCertificateID;
    line.promotionId = detail.PromotionID;
    // A stored line keeps whom it credits when another user saves the order again.
    line.employeeId = detail.EmployeeID;
    // Of an add-on's printed quantity only a yes or no is kept: 1 or more becomes 1, anything
    // below becomes 0. Its price is rounded to cents here, as productLine does for the add-ons of
    // a new line.
    for (const OrderDetailAddOnRecord& addOn : detail.addOns)
        sale.addOns.push_back({addOn.Description, roundToDecimals(addOn.Price, 2),
                               addOn.QuantityPrintedToKitchen >= 1.0 ? 1 : 0});
    return sale;
}

// Builds an order detail first and turns it into a cart line through lineFromDetail, so that a new
// line and a stored one have the same form. The session itself is not changed: the caller puts the
// line in the cart and then reports the edit through cartChanged.
SaleOutcome SaleSession::productLine(const ProductRecord& product, const SaleLineChoice& choice,
                                     SaleLine& out) const {
    // The refusal has no text, so a locked order turns the product away without a message to show.
    if (!m_editable)
        return SaleOutcome::refused(marlString());
    double addOnPrice = 0.0;
    for (const auto& addOn : choice.addOns)
        addOnPrice += addOn.second;
    OrderDetailRecord detail;
    // Runs before the assignments below because they replace part of what it fills in: the price
    // depends on the customer, and the category is the one selected on the screen and not the
    // product's own.
    detail.setFromProduct(product, choice.quantity, addOnPrice, 0.0);
    const bool giftCard = isGiftCard(product.Sku);
    // A gift card is sold at the value of its certificate, whoever buys it.
    detail.UnitPrice = giftCard ? roundToDecimals(product.Price, 2) : product.priceFor(m_chargesWholesale);
    detail.SerialNumber = choice.serialNumber;
    detail.SeatOrCheckNo = choice.seatOrCheckNo;
    detail.CategoryID = m_selectedCategoryId;
    getCurrentTimestamp(detail.RentalStartDateTime);
    if (giftCard)
        detail.GiftCertificateID = choice.giftCertificateId;
    detail.EmployeeID = choice.employeeId;
    out = lineFromDetail(detail, product.IsServiceProduct != 0);
    out.line.quantity = choice.quantity;
    out.line.isNew = true;
    out.line.isRentalProduct = product.IsRentalProduct != 0;
    // A line has room for one certificate id, so its quantity must not be changed afterwards.
    if (giftCard)
        out.line.quantityEditable = 0;
    for (const auto& addOn : choice.addOns)
        out.addOns.push_back({addOn.first, roundToDecimals(addOn.second, 2), 0});
    return SaleOutcome::done();
}

// Tells which lines need a new price after a change of customer, as pairs of position in the list
// and unit price. It changes no line itself. wholesaleBefore is the mode from before the change,
// so the caller has to note it before loadCustomer replaces it; when both modes are equal the
// answer is empty and no product is read.
std::vector<std::pair<int, double>> SaleSession::repricedLines(const std::vector<const marlCartLine*>& lines,
                                                               bool wholesaleBefore) const {
    std::vector<std::pair<int, double>> repriced;
    if (!m_editable || wholesaleBefore == m_chargesWholesale)
        return repriced;
    std::vector<marlString> productIds;
    for (const marlCartLine* line : lines)
        if (line != nullptr)
            productIds.push_back(line->productId);
    std::vector<ProductRecord> products;
    ProductRecord::loadManyByUid(productIds, products);
    for (size_t i = 0; i < lines.size(); ++i) {
        const marlCartLine* line = lines[i];
        // These lines keep their price because it does not come from the customer's price list: a
        // modifier has its own, a gift card is worth its certificate, a return gives back what its
        // line says and a promotion has fixed its price already.
        if (line == nullptr || line->isChild || line->isReturn() || isGiftCard(line->sku) ||
            !line->promotionId.isEmpty())
            continue;
        for (const ProductRecord& product : products) {
            if (!product.marluid.equalsIgnoreCase(line->productId))
                continue;
            // The line's present price goes in along with both modes. A result equal to it in
            // cents is not reported, so a product that costs 12.50 either way produces no entry.
            const double price = product.repricedFor(line->unitPrice, wholesaleBefore, m_chargesWholesale);
            if (price != roundToDecimals(line->unitPrice, 2))
                repriced.emplace_back(static_cast<int>(i), price);
            break;
        }
    }
    return repriced;
}

// Product and serial number must both match, so two products may share a number. Return lines are
// passed over: a unit brought back on this order does not block its own sale on it.
SaleOutcome SaleSession::checkUnitNotOnOrder(const std::vector<const marlCartLine*>& lines,
                                             const ProductRecord& product, const marlString& serialNumber) {
    if (serialNumber.isEmpty())
        return SaleOutcome::done();
    for (const marlCartLine* line : lines)
        if (line != nullptr && !line->isReturn() && line->productId.equalsIgnoreCase(product.marluid) &&
            line->serialNumber.equalsIgnoreCase(serialNumber))
            return SaleOutcome::refused(L"The unit [" + serialNumber + L"] of [" + product.Name +
                                        L"] is already on this order");
    return SaleOutcome::done();
}

SaleLine SaleSession::returnLine(const ProductRecord& product, int quantity,
                                 const marlString& serialNumber) const {
    // A return is taxed at today's rates, whatever the product's exemption says of a sale.
    TaxRateRecord rates;
    rates.loadCurrent();
    OrderDetailRecord detail;
    // The type is what marks a return, not a negative quantity: unitCounts subtracts the quantity
    // of such a line, and lineFromDetail gives it no discount.
    detail.ItemType = L"RETURN";
    detail.OrderQuantity = quantity;
    detail.Name = product.Name;
    detail.UnitPrice = roundToDecimals(product.Price, 2);
    detail.Sku = product.Sku;
    detail.ProductID = product.marluid;
    detail.SerialNumber = serialNumber;
    detail.IsTaxExempt = product.IsTaxExempt;
    detail.VATIncluded = product.VATIncluded;
    detail.VATAmountPerUnit = product.VATAmount;
    detail.Tax1Rate = rates.Tax1Rate.toDouble(-1);
    detail.Tax2Rate = rates.Tax2Rate.toDouble(-1);
    detail.Tax3Rate = rates.Tax3Rate.toDouble(-1);
    detail.SeatOrCheckNo = L"1";
    return lineFromDetail(detail, product.IsServiceProduct != 0);
}

SaleOutcome SaleSession::checkPay() const {
    if (isReadOnly())
        return SaleOutcome::refused(marlString());
    if (m_customerId.isEmpty())
        return SaleOutcome::refused(L"You must select a customer first!", L"Nothing Saved");
    return SaleOutcome::done();
}

SaleOutcome SaleSession::checkModifierTarget(int selectedIndex, bool selectedIsModifier) {
    if (selectedIndex < 0)
        return SaleOutcome::refused(L"Please select an item first!", L"Nothing selected.");
    if (selectedIsModifier)
        return SaleOutcome::refused(L"Please select a non-modifier item in order to add a modifier to it",
                                    L"Nothing selected.");
    return SaleOutcome::done();
}

bool SaleSession::isSystemProduct(const ProductRecord& product) const {
    return isSystemCategory(product.CategoryID);
}

// As long as the id is empty no category counts as the system one. findSystemCategory or
// giftCardProduct has to have set it before products and categories can be told apart by this
// test.
bool SaleSession::isSystemCategory(const marlString& categoryId) const {
    return !m_systemCategoryId.isEmpty() && categoryId.equalsIgnoreCase(m_systemCategoryId);
}

// A refused choice returns false and leaves the earlier one standing. The chosen id matters beyond
// the display, because productLine writes it into each line it makes.
bool SaleSession::selectCategory(const marlString& categoryId) {
    if (categoryId.isEmpty() || isSystemCategory(categoryId))
        return false;
    m_selectedCategoryId = categoryId;
    return true;
}

// Finding no such category is not an error: the id stays as it was, and giftCardProduct creates
// the category when it is first needed.
void SaleSession::findSystemCategory() {
    CategoryRecord system;
    if (system.loadByNameAndType(L"System", L"STOCK"))
        m_systemCategoryId = system.marluid;
}

SaleOutcome SaleSession::checkDiscount(int lineCount) const {
    // Discounts are governed by a permission of their own.
    if (!getUserRights().DiscountOrders)
        return SaleOutcome::refused(kUnauthorizedText, kUnauthorizedTitle);
    if (lineCount == 0)
        return SaleOutcome::refused(L"Cart does not contain any items");
    return SaleOutcome::done();
}

// Only lowering a price needs the right to discount. Both prices are rounded first, so going from
// 10.004 to 10.00 is no reduction, while 10.00 to 9.99 is one.
SaleOutcome SaleSession::checkPriceChange(double price, double newPrice) {
    if (roundToDecimals(newPrice, 2) < roundToDecimals(price, 2) && !getUserRights().DiscountOrders)
        return SaleOutcome::refused(kUnauthorizedText, kUnauthorizedTitle);
    return SaleOutcome::done();
}

SaleOutcome SaleSession::checkDiscountRate(double rate) {
    if (rate > 100.0)
        return SaleOutcome::refused(L"Discount percentage cannot exceed 100%!", L"Invalid discount rate.");
    return SaleOutcome::done();
}

// Checks that a promotion applies today and to this product, then works out the price for the
// line. Nothing is applied here, and out is written only after all the checks have passed, so a
// refusal leaves the caller's value untouched.
SaleOutcome SaleSession::promotionFor(const marlString& promotionNumber, const marlString& productId,
                                      SalePromotion& out) {
    PromotionRecord promotion;
    if (!promotion.loadByPromotionNumber(promotionNumber))
        return {SaleResult::NotFound, L"Promotion Number not found", L"Not found!"};
    if (promotion.DiscountRate < 0.01)
        return SaleOutcome::refused(L"The selected promotion's discount rate is set to zero", marlString(),
                                    true);
    marlString today;
    getTodayDate(today);
    // The dates are compared as text, which puts them in order only when the year comes first,
    // then the month, then the day. A date that is not eight characters long sets no limit. A
    // promotion is valid on its first and on its last day.
    if (promotion.EffectiveDate.length() == 8 && promotion.EffectiveDate.str() > today.str())
        return SaleOutcome::refused(L"The selected promotion activate on " +
                                    formatDateForDisplay(promotion.EffectiveDate));
    if (promotion.ExpirationDate.length() == 8 && promotion.ExpirationDate.str() < today.str())
        return SaleOutcome::refused(L"The selected promotion expired on " +
                                    formatDateForDisplay(promotion.ExpirationDate));
    // A promotion without a product applies to whichever product is asked about.
    const marlString promotionProduct = trimmed(promotion.ProductID);
    if (!promotionProduct.isEmpty() && !promotionProduct.equalsIgnoreCase(trimmed(productId)))
        return SaleOutcome::refused(
            L"The promotion you have chosen is NOT applicable to the selected product");
    ProductRecord product;
    if (!product.loadByUid(productId))
        return {SaleResult::NotFound, L"Error retrieving the cart item product information", marlString()};
    // For a product at 20.00, a promotion of 15 percentage points gives a unit price of 20.00 and
    // a rate of 15, and the rate takes the discount off later. A promotion of 5.00 gives a unit
    // price of 15.00 and leaves the rate at its default, since the amount is already off. An
    // amount above the price stops at 0.
    out = SalePromotion();
    out.percentage = promotion.DiscountRateIsPercentagePoint != 0;
    if (out.percentage) {
        out.unitPrice = roundToDecimals(product.Price, 2);
        out.discountRate = promotion.DiscountRate;
    } else {
        out.unitPrice = std::max(0.0, roundToDecimals(product.Price - promotion.DiscountRate, 2));
    }
    // The text becomes the name of the order detail, so it is cut to what that column can hold.
    out.lineName = cutToColumnWidth(product.Name + L" (Promotion " + promotion.PromotionNumber + L")",
                                    OrderDetailRecord::columnWidth(L"Name"));
    out.promotionId = promotion.marluid;
    return SaleOutcome::done();
}

SaleOutcome SaleSession::giftCardProduct(ProductRecord& product) {
    if (product.loadBySku(ProductRecord::giftCardSku()))
        return SaleOutcome::done();
    // The product needs the id of the system category, so the category is saved first. It is
    // created only when neither findSystemCategory nor an earlier call has set the id.
    if (trimmed(m_systemCategoryId).isEmpty()) {
        CategoryRecord system;
        system.Name = L"System";
        system.CategoryType = L"STOCK";
        marlString error;
        if (!system.save(error))
            return {SaleResult::Failed, L"Error loading system categories", marlString()};
        m_systemCategoryId = system.marluid;
    }
    product.clear();
    product.Name = L"Gift Certificate";
    product.Sku = ProductRecord::giftCardSku();
    product.CategoryID = m_systemCategoryId;
    // Only a starting value. priceGiftCard has to put the certificate's value into the record
    // before productLine reads the price.
    product.Price = 1.0;
    product.ProductCost = 1.0;
    // A certificate is money held for later goods, which are taxed when it pays for them.
    product.IsTaxExempt = true;
    marlString error;
    if (!product.save(error))
        return {SaleResult::Failed, L"Unable to retrieve the product info for sku 'giftcard'.",
                L"Product with SKU 'giftcard' does not exist"};
    return SaleOutcome::done();
}

SaleOutcome SaleSession::priceGiftCard(const marlString& certificateNumber, ProductRecord& product,
                                       marlString& certificateId) {
    GiftCertificateRecord certificate;
    if (!certificate.loadByCertificateNumber(certificateNumber))
        return {SaleResult::NotFound, L"Unable to retrieve the gift certificate info",
                L"Something went wrong"};
    // Changes the record in memory and does not save it, so the stored product keeps its own price
    // and the next certificate brings its own value.
    product.Price = certificate.PurchaseValue;
    certificateId = certificate.marluid;
    return SaleOutcome::done();
}

bool SaleSession::owes(double total) const {
    return roundToDecimals(balanceOf(total), 2) >= kCent;
}

// Adds up the payments as held, with no change or refund taken off. Balances are worked out from
// paidNet instead.
double SaleSession::paymentsTotal() const {
    double sum = 0.0;
    for (const OrderPaymentRecord& payment : m_payments)
        sum += payment.PaymentAmount;
    return sum;
}

// A line with a marluid is in the database and leaves the order by being handed back. The lines
// returned here exist only in the session.
std::vector<OrderPaymentRecord> SaleSession::neverStored(const std::vector<OrderPaymentRecord>& replaced) {
    std::vector<OrderPaymentRecord> lines;
    for (const OrderPaymentRecord& line : replaced)
        if (line.marluid.isEmpty())
            lines.push_back(line);
    return lines;
}

// Replaces the held payments with the caller's lines without ever losing a stored one. With A and
// B stored, new line C passed in and A handed back, m_handingBack gets A and m_payments becomes C
// and B. B is put back by the last loop although the caller did not list it, because a stored
// payment may leave only by way of m_handingBack.
void SaleSession::takePayments(const std::vector<OrderPaymentRecord>& lines,
                               const std::vector<OrderPaymentRecord>& handedBack) {
    // Only a payment stored with this order can be handed back, and only once, so repeating a call
    // does not book it twice. This loop goes first because both loops below leave out what it
    // collected.
    for (const OrderPaymentRecord& payment : handedBack)
        if (storedAmong(m_storedPayments, payment) && !storedAmong(m_handingBack, payment))
            m_handingBack.push_back(payment);
    m_payments.clear();
    for (const OrderPaymentRecord& line : lines)
        if (line.PaymentAmount > 0.0 && !storedAmong(m_handingBack, line))
            m_payments.push_back(line);
    for (const OrderPaymentRecord& stored : m_storedPayments)
        if (!storedAmong(m_payments, stored) && !storedAmong(m_handingBack, stored))
            m_payments.push_back(stored);
    m_changed = true;
}

void SaleSession::buildOrder(const std::vector<const marlCartLine*>& lines, const SaleCartValues& values) {
    m_order.CustomerID = m_customerId;
    // A stored order keeps its type; a new one is of the sale's.
    if (!isStored())
        m_order.OrderType = m_orderType;
    // The details are rebuilt from the cart each time, so calling this again before another save
    // does not double the lines.
    m_order.removeAllDetails();
    m_order.GratuityAmount = values.gratuityAmount;
    m_order.GratuityPaidToEmployeeNo = values.gratuityText;
    // The percentage is stored only when the gratuity was entered as one; a fixed amount stores 0.
    m_order.GratuityPercent = values.gratuityIsPercent ? values.gratuityValue : 0.0;
    m_order.SurchargeAmount = values.surcharge;
    // A modifier belongs to the last item before it, so the list must have each modifier directly
    // after its item. When addDetail turns an item down this becomes negative, and its modifiers
    // are left out with it and do not end up on the item before.
    int lastLine = -1;
    for (const marlCartLine* item : lines) {
        if (item == nullptr)
            continue;
        if (item->isChild) {
            if (lastLine >= 0)
                m_order.addLineAddOn(lastLine, item->name, item->unitPrice, item->quantityPrintedToKitchen);
            continue;
        }
        const int index = m_order.addDetail({.productId = item->productId,
                                             .sku = item->sku,
                                             .serialNumber = item->serialNumber,
                                             .categoryId = item->categoryId,
                                             .name = item->name,
                                             .orderQuantity = static_cast<double>(item->quantity),
                                             .unitPrice = item->unitPrice,
                                             .employeeId = item->employeeId,
                                             .tax1Rate = item->tax1Rate,
                                             .tax2Rate = item->tax2Rate,
                                             .tax3Rate = item->tax3Rate,
                                             .discountRate = item->discountRate,
                                             .seatOrCheckNo = item->seatOrCheckNo,
                                             .isTaxExempt = item->taxExempt,
                                             .vatIncluded = item->vatIncluded,
                                             .rentalStartDateTime = item->rentalStartDateTime,
                                             .itemType = item->itemType});
        lastLine = index;
        if (index < 0)
            continue;
        OrderDetailRecord& detail = m_order.details[static_cast<size_t>(index)];
        // The VAT per unit travels with the line: a VAT-included line is charged what the cart shows.
        detail.VATAmountPerUnit = item->vatAmountPerUnit;
        // Has to follow the VAT assignment: addDetail was not given that amount, so the tax
        // amounts are worked out again with it.
        detail.refreshTaxAmounts();
        if (!item->giftCertificateId.isEmpty())
            m_order.setLineGiftCertificateId(index, item->giftCertificateId);
        if (!item->promotionId.isEmpty())
            m_order.setLinePromotionId(index, item->promotionId);
        m_order.setLineQuantityPrintedToKitchen(index, item->quantityPrintedToKitchen);
    }
}

SaleOutcome SaleSession::checkSavable(int lineCount) const {
    if (isReadOnly())
        return SaleOutcome::refused(L"This sale is read-only, you cannot make or save any changes to it",
                                    L"Cannot modify an existing sale", true);
    if (lineCount == 0)
        return SaleOutcome::refused(L"Cart must contain at least one item");
    if (m_customerId.isEmpty())
        return SaleOutcome::refused(
            L"Please select or enter a new customer information in order to save this sale");
    return SaleOutcome::done();
}

// Bars only the walk-in customer from rentals. A sale without any customer passes here, because
// isWalkIn is false for an empty id; checkSavable is what stops that one.
SaleOutcome SaleSession::checkRentals(const std::vector<const marlCartLine*>& lines) const {
    if (!isWalkIn(m_customerId))
        return SaleOutcome::done();
    for (const marlCartLine* line : lines)
        if (line != nullptr && !line->isChild && line->isRentalProduct)
            return SaleOutcome::refused(L"This sale cannot be saved because you have added rental product(s) "
                                        L"which requires a non-walkin customer in order to rent them",
                                        L"Cart not saved");
    return SaleOutcome::done();
}

// Tells how much of the payments is left to allocate in an edition that does so. With a total of
// 40.00 and 50.00 paid it is 10.00. Less than a cent, or an edition without allocation, gives 0.
double SaleSession::overpayment(const OrderTotals& totals) const {
    const double over = paidNet() - totals.total;
    return m_rules.allocatesOverpayment() && over >= kCent ? over : 0.0;
}

// Puts a tip on top of the gratuity already there and turns the whole into a fixed amount. A
// gratuity of 15 percent worth 6.00 with a tip of 4.00 becomes a fixed 10.00, and buildOrder then
// stores a percentage of 0, since the sum no longer follows from one. A tip under a cent returns
// false and changes nothing.
bool SaleSession::addTip(SaleCartValues& values, double tip, const marlString& employeeId) {
    if (tip < kCent)
        return false;
    values.gratuityValue = values.gratuityAmount + tip;
    values.gratuityAmount = values.gratuityValue;
    values.gratuityIsPercent = false;
    values.gratuityText = employeeId;
    return true;
}

SaleOutcome SaleSession::countTotals(OrderTotals& sums) const {
    sums = totals();
    if (!sums.counted)
        return {SaleResult::Failed, L"Error calculating this cart total", marlString()};
    return SaleOutcome::done();
}

// Hands back both figures besides the verdict, though total is written only when the count
// succeeded. A total of 30.00 with 20.00 paid is refused with a balance of 10.00. Paying too much
// passes, as does a negative total.
SaleOutcome SaleSession::checkFullyPaid(double& total, double& paid) const {
    paid = paidNet();
    OrderTotals sums;
    if (const SaleOutcome counted = countTotals(sums); !counted.ok())
        return counted;
    total = sums.total;
    const double balance = total - paid;
    if (balance <= kCent)
        return SaleOutcome::done();
    return SaleOutcome::refused(L"You must pay the balance of " + marlString::fromDouble(balance, 2) +
                                L" before you may settle this order");
}

// The right to refund is asked for only when returns outweigh goods and money would actually go
// out. A total of -15.00 needs it when settled or paid out, but not when the cart is merely saved;
// a total of 5.00 does not need it.
SaleOutcome SaleSession::checkHandBack(const OrderTotals& sums, bool settlesOrGivesBack) {
    if (!settlesOrGivesBack || sums.total > -kCent || getUserRights().EditRefunds)
        return SaleOutcome::done();
    return SaleOutcome::refused(kUnauthorizedText, kUnauthorizedTitle);
}

// Checks first, without changing anything, then writes the order, its payments and the change in
// one transaction. A failure restores the keys, the status and the payments, so the same cart can
// be saved again. A success makes the held payments the new stored ones. change is the amount
// going back to the customer, and less than a cent books no refund.
SaleOutcome SaleSession::save(bool settle, double change) {
    double checkedTotal = 0.0;
    double checkedPaid = 0.0;
    const SaleOutcome paid = checkFullyPaid(checkedTotal, checkedPaid);
    if (settle && !paid.ok())
        return paid;
    // Every road that books the change passes here, whichever screen asked first.
    if (const SaleOutcome allowed = checkHandBack(totals(), settle || change >= kCent); !allowed.ok())
        return allowed;
    marlString today;
    getTodayDate(today);
    m_order.ReferenceID = m_referenceId;
    m_order.ReferenceType = m_referenceType;
    // An order that already has a date keeps it when it is saved again on a later day.
    m_order.OrderDate = m_order.OrderDate.length() == 8 ? m_order.OrderDate : today;
    // A new order is the logged-in user's: the receipt names them.
    if (m_order.marluid.isEmpty() && m_order.EmployeeID.isEmpty())
        m_order.EmployeeID = marlApplication::getInstance().getLoggedInUserId();

    // The document's keys as they were, for a retry after a failed save.
    const marlString keptUid = m_order.marluid;
    const marlString keptNumber = m_order.NativeID;
    const marlString keptStamp = m_order.updatedatetime;
    const marlString keptStatus = m_order.OrderStatus;
    // Set before the write so that the status is stored together with the payments that justify
    // it. keptStatus takes it back if the write fails.
    if (settle && paid.ok() && !isSettled(m_order.OrderStatus))
        m_order.OrderStatus = L"Settled";
    // The stored payments stay as stored; those taken since are added, those handed back booked.
    OrderPaymentChanges changes;
    for (const OrderPaymentRecord& payment : m_payments)
        if (payment.marluid.isEmpty())
            changes.added.push_back(payment);
    for (const OrderPaymentRecord& payment : m_handingBack)
        changes.handedBack.push_back(payment.marluid);
    // Change beyond what this save takes in hands money back (returns paid out, a total lowered
    // below what was paid before): it lands in one open shift, or nothing is saved. Other change
    // goes out with the payment it comes from, in the shift of whoever took it.
    double takenIn = 0.0;
    for (const OrderPaymentRecord& payment : changes.added)
        takenIn += roundToDecimals(payment.PaymentAmount, 2);
    // A sale of 40.00 paid with 50.00 now has 10.00 change: 10.00 less 50.00 is negative, so it is
    // ordinary change. A return of 15.00 with nothing taken in gives 15.00 less 0.00, which is
    // money handed back.
    const bool handsBack = roundToDecimals(change - takenIn, 2) >= kCent;
    OrderPaymentChanges written;
    marlString errorText;
    // A sale that the server undid for another station's lock runs again from the same cart.
    const OrderHeaderRecord cart = m_order;
    const int stored = runAgainOnLockConflict(RecordStore::database(), [&](int attempt) {
        // An attempt that was undone may have left its keys and stamps in m_order, so each later
        // one starts from the copy.
        if (attempt > 1)
            m_order = cart;
        errorText = marlString();
        RecordTransaction transaction(RecordStore::database());
        int done = 0;
        // The order's save writes the stored payments into this list, so each attempt gets a fresh
        // copy and changes stays as it was.
        written = changes;
        if (transaction.isActive() && m_order.save(written, errorText)) {
            done = 1;
            // The refund comes after the order because it needs the order's uid, which a new order
            // may get only from its save. It shares the transaction: if it fails, done becomes 0,
            // nothing is committed and the order is not stored without its change.
            if (change >= kCent) {
                RefundRecord refund;
                refund.CustomerID = m_order.CustomerID;
                refund.EmployeeID = marlApplication::getInstance().getLoggedInUserId();
                refund.OrderID = m_order.marluid;
                refund.RefundDate = today;
                refund.PaymentType = PaymentMethodRecord::paymentTypeCash();
                refund.RefundAmount = roundToDecimals(change, 2);
                refund.Note = L"Change Amount";
                done = handsBack ? refund.bookHandBack(errorText) : refund.save(errorText);
            }
        }
        return done && transaction.commit() ? 1 : 0;
    });
    if (!stored) {
        if (errorText.isEmpty())
            RecordStore::failWithDatabaseError(errorText);
        m_order.marluid = keptUid;
        m_order.NativeID = keptNumber;
        m_order.updatedatetime = keptStamp;
        m_order.OrderStatus = keptStatus;
        // Nothing was handed back: the payments cleared are paid again, as the order holds them.
        std::vector<OrderPaymentRecord> held = m_storedPayments;
        // The payments taken since the last save stay in the session, card authorizations among
        // them, so a retry still finds them. They are added after the stored ones, which were
        // restored as a whole.
        for (const OrderPaymentRecord& payment : m_payments)
            if (payment.marluid.isEmpty())
                held.push_back(payment);
        m_payments = std::move(held);
        m_handingBack.clear();
        // The order's own save refuses a hand-back without the right: the same box as the screens'.
        if (errorText == marlString(kUnauthorizedText))
            return SaleOutcome::refused(kUnauthorizedText, kUnauthorizedTitle);
        return {SaleResult::Failed, errorText, L"Error Saving the Cart"};
    }
    // The payments taken are stored now: a save after this one keeps them as it keeps the others.
    size_t next = 0;
    // Pairs the lines by position: changes.added was filled in the order of m_payments, and this
    // walk passes the same unstored lines again. With A stored and B and C new, B takes the first
    // written record and C the second. Another order in either list would give a payment the wrong
    // marluid.
    for (OrderPaymentRecord& payment : m_payments)
        if (payment.marluid.isEmpty() && next < written.added.size())
            payment = written.added[next++];
    m_storedPayments = m_payments;
    m_handingBack.clear();
    m_savedOrderUid = m_order.marluid;
    m_changed = false;
    return SaleOutcome::done();
}

// Whoever may edit refunds can void whatever was paid. Without that right only an order with no
// payments passes. A negative count means the read failed, and it is reported as a failure so that
// it is not taken for an order nobody has paid.
SaleOutcome SaleSession::checkVoid(const marlString& orderUid) {
    if (getUserRights().EditRefunds)
        return SaleOutcome::done();
    const int payments = orderPaymentCount(orderUid);
    if (payments < 0)
        return {SaleResult::Failed, L"The payments of this sale could not be read", L"Void not possible"};
    if (payments > 0)
        return SaleOutcome::refused(kUnauthorizedText, kUnauthorizedTitle);
    return SaleOutcome::done();
}

// The stamp is compared only when the order to void is the one loaded in this session; for another
// order there is no earlier stamp here to hold against it.
SaleOutcome SaleSession::readHandBack(const marlString& orderUid, VoidHandBack& handBack) const {
    marlString error;
    if (!readVoidHandBack(orderUid, handBack, error))
        return {SaleResult::Failed, error, L"Void not possible"};
    // This screen's order as it was loaded: another station paid, settled or voided it since.
    if (!m_order.marluid.isEmpty() && m_order.marluid.equalsIgnoreCase(orderUid) &&
        m_order.updatedatetime.str() != handBack.stamp.str())
        return {SaleResult::Failed, kOrderChangedElsewhere, L"Error Voiding the Sale"};
    return SaleOutcome::done();
}

SaleOutcome SaleSession::voidSale(const marlString& orderUid, const marlString& seenStamp) {
    if (orderUid.isEmpty())
        return SaleOutcome::refused(marlString());
    // The void and the freed table are stored together or not at all; a failure says why.
    marlString error;
    // A stamp passed in wins. Without one, the order loaded here supplies its own, so that a
    // change made elsewhere since loading can be noticed. For another order the empty stamp is
    // passed on as it is.
    const marlString& shown = !seenStamp.isEmpty() || !m_order.marluid.equalsIgnoreCase(orderUid)
                                  ? seenStamp
                                  : m_order.updatedatetime;
    if (!voidOrderAndReleaseTable(orderUid, error, shown))
        return {SaleResult::Failed, error,
                error.isEmpty() ? marlString() : marlString(L"Error Voiding the Sale")};
    // Reached only after the void was stored: a failed one leaves the sale as it was on the
    // screen.
    reset();
    return SaleOutcome::done();
}

// When there is no line to mark, nothing is written. Otherwise the order is saved with no payment
// changes and no change amount, so only the order itself is stored again.
void SaleSession::markSentToKitchen() {
    if (!m_order.markAllPrintedToKitchen())
        return;
    marlString ignored;
    m_order.save({}, 0, ignored); // the lines' printed quantities; the payments stay as stored
}

// Takes out of the session the card authorizations that were never stored with an order and
// returns them, because after this call the caller's copy is the only one left here. Stored
// authorizations stay, as do unstored payments that hold none.
std::vector<OrderPaymentRecord> SaleSession::dropUnstoredAuthorizations() {
    std::vector<OrderPaymentRecord> dropped;
    std::vector<OrderPaymentRecord> kept;
    for (const OrderPaymentRecord& payment : m_payments)
        (payment.marluid.isEmpty() && holdsCardAuthorization(payment) ? dropped : kept).push_back(payment);
    if (!dropped.empty())
        m_payments = kept;
    return dropped;
}

// before is the list of payments as it was ahead of a change, so this is called once takePayments
// has put the new one in place. What comes back are the authorizations that no held payment refers
// to any more.
std::vector<OrderPaymentRecord>
SaleSession::replacedAuthorizations(const std::vector<OrderPaymentRecord>& before) const {
    std::vector<OrderPaymentRecord> replaced;
    for (const OrderPaymentRecord& stored : before)
        if (holdsCardAuthorization(stored) && !heldBy(m_payments, stored))
            replaced.push_back(stored);
    return replaced;
}

// Meant for a cart that is given up. isNew, which productLine sets, keeps the certificates of
// loaded lines out of it, and removeIfUnused takes just the id of each remaining one.
void SaleSession::dropNewGiftCertificates(const std::vector<const marlCartLine*>& lines) {
    for (const marlCartLine* line : lines)
        if (line != nullptr && !line->isChild && isGiftCard(line->sku) && line->isNew &&
            !line->giftCertificateId.isEmpty())
            GiftCertificateRecord::removeIfUnused(line->giftCertificateId);
}

// The test for an empty id matters when no walk-in customer is set up: two empty ids would
// otherwise match, and a sale without a customer would pass for a walk-in.
bool SaleSession::isWalkIn(const marlString& id) const {
    marlString walkIn;
    getWalkInCustomerId(walkIn);
    return !id.isEmpty() && id.equalsIgnoreCase(walkIn);
}

SaleOutcome SaleSession::checkCustomerNote() const {
    if (m_customerId.isEmpty())
        return SaleOutcome::refused(L"No customer is currently selected");
    if (isWalkIn(m_customerId))
        return SaleOutcome::refused(L"The selected customer is the system walk-in customer, notes are not "
                                    L"applicable to this type of customer.");
    return SaleOutcome::done();
}

// Makes id the customer of the sale and fills the texts for the screen and the order's header. The
// former customer's texts and wholesale mode are cleared before the read, so a failed one cannot
// leave them standing under the new id. Lines already in the cart keep their prices; repricedLines
// tells which of them to change.
SaleOutcome SaleSession::loadCustomer(const marlString& id) {
    m_customerName = m_customerAddress1 = m_customerAddress2 = m_customerTelephone = m_customerNote =
        marlString();
    m_customerId = id;
    m_chargesWholesale = false;
    if (id.isEmpty())
        return SaleOutcome::done();
    if (isWalkIn(id)) {
        // Guests seated under a name are the order's customer on the screen and the tickets.
        marlString guests = m_order.ShipToName;
        // Trimming serves only to find out whether the name is blank. A name that is not blank is
        // used as it was entered.
        guests.trim();
        m_customerName = guests.isEmpty() ? marlString(L"Walk-in Customer") : m_order.ShipToName;
        m_headerTexts = {.customerId = id,
                         .customerName = m_customerName,
                         .firstName = L"Walk-in",
                         .lastName = L"Customer"};
        return SaleOutcome::done();
    }
    CustomerRecord customer;
    if (!customer.loadByUid(id))
        return {SaleResult::Failed, L"Error loading record information for customer ID: " + id, marlString()};
    m_customerName = customer.Name;
    m_customerAddress1 = customer.AddressLine1;
    m_customerAddress2 = customer.AddressLine2;
    m_customerTelephone = customer.Telephone;
    m_customerNote = customer.Note;
    // Taken from the record just read, so productLine prices the next product for this customer.
    // The walk-in returned above and stays at false.
    m_chargesWholesale = customer.ChargeWholesalePrices;
    m_headerTexts = {.customerId = customer.marluid,
                     .customerName = customer.FirstName + L" " + customer.LastName,
                     .firstName = customer.FirstName,
                     .lastName = customer.LastName,
                     .telephone = customer.Telephone,
                     .address1 = customer.AddressLine1,
                     .email = customer.Email};
    return SaleOutcome::done();
}
