/*
 * Holds an order as one flat list of cart lines beside its texts and money figures, and keeps the
 * two in step. Line edits that bear on money mark the totals as stale instead of counting at once;
 * the next reader goes through ensureTotals(), which counts the lines again if needed. An add-on
 * is a line of its own, tied to its main line by parentLineId and standing directly below it, and
 * the sums depend on that order. Lines are reached by index for editing, but ids link them, since
 * an index shifts whenever a line is inserted or removed above it.
 */
#include "marlRestaurantSalesReceipt.h"

#include "marlLineSums.h"

#include <algorithm>
#include <cmath>

marlString makeRestaurantSalesReceiptTypeName() {
    return marlString(L"marlRestaurantSalesReceipt");
}

marlRestaurantSalesReceipt::marlRestaurantSalesReceipt() {
    setClassName(makeRestaurantSalesReceiptTypeName());
}

marlRestaurantSalesReceipt::~marlRestaurantSalesReceipt() = default;

// The bounds check behind the line setters and getters: null for a negative index or one past the
// end, so callers test the pointer, not the index. The pointer goes straight into m_lines and is
// good only until the next insert or erase.
marlRestaurantSalesReceipt::CartItem* marlRestaurantSalesReceipt::item(int index) {
    if (index < 0 || index >= static_cast<int>(m_lines.size()))
        return nullptr;
    return &m_lines[static_cast<size_t>(index)];
}

const marlRestaurantSalesReceipt::CartItem* marlRestaurantSalesReceipt::item(int index) const {
    if (index < 0 || index >= static_cast<int>(m_lines.size()))
        return nullptr;
    return &m_lines[static_cast<size_t>(index)];
}

const marlRestaurantSalesReceipt::CartItem* marlRestaurantSalesReceipt::lineAt(int index) const {
    return item(index);
}

// Raises the changed flag even when nothing is to be repainted. `paint` counts only without
// `recompute`, because totalsChanged() repaints by itself.
void marlRestaurantSalesReceipt::touched(bool recompute, bool paint) {
    m_changed = 1;
    if (recompute)
        totalsChanged(); // repaints
    else if (paint)
        repaint();
}

// Order-level texts and values.

void marlRestaurantSalesReceipt::setOrderHeaderTexts(const marlString& customerId,
                                                     const marlString& customerName,
                                                     const marlString& firstName, const marlString& lastName,
                                                     const marlString& telephone, const marlString& address1,
                                                     const marlString& address2, const marlString& extra1,
                                                     const marlString& extra2, const marlString& email) {
    // The texts are matched by position, so their order here must follow the order of the fields
    // in marlOrderHeaderTexts.
    setOrderHeaderTexts(marlOrderHeaderTexts{customerId, customerName, firstName, lastName, telephone,
                                             address1, address2, extra1, extra2, email});
}

void marlRestaurantSalesReceipt::setOrderHeaderTexts(const marlOrderHeaderTexts& texts) {
    // The position in this array becomes the index in m_customerTexts: customerId goes to 0,
    // telephone to 4, email to 9. Moving an entry moves the text for whatever reads that array by
    // index.
    const marlString* in[10] = {&texts.customerId, &texts.customerName, &texts.firstName, &texts.lastName,
                                &texts.telephone,  &texts.address1,     &texts.address2,  &texts.extra1,
                                &texts.extra2,     &texts.email};
    for (int i = 0; i < 10; ++i)
        m_customerTexts[i] = *in[i];
    repaint();
}

void marlRestaurantSalesReceipt::setEmployeeTexts(const marlString& number, const marlString& name) {
    m_employeeNumber = number;
    m_employeeName = name;
    repaint();
}

void marlRestaurantSalesReceipt::setOrderText(const marlString& orderNumber) {
    m_orderNumber = orderNumber;
    repaint();
}

void marlRestaurantSalesReceipt::setOrderTypeText(const marlString& text) {
    m_orderType = text;
    repaint();
}

void marlRestaurantSalesReceipt::setOrderStatusText(const marlString& text) {
    m_orderStatus = text;
    repaint();
}

// Setting the value it already has costs no repaint.
void marlRestaurantSalesReceipt::setRestaurantFlag(int flag) {
    if (flag == m_restaurantFlag)
        return;
    m_restaurantFlag = flag;
    repaint();
}

void marlRestaurantSalesReceipt::setShowSeatOrCheckNo(int flag) {
    if (flag == m_showSeatOrCheckNo)
        return;
    m_showSeatOrCheckNo = flag;
    repaint();
}

// `value` is a percentage or a sum of money, as isPercent says. The amount is not worked out here
// but in recomputeTotals(), as a percentage follows the lines as they change.
void marlRestaurantSalesReceipt::setOrderGratuity(double value, int isPercent, const marlString& text) {
    m_gratuityValue = value;
    m_gratuityIsPercent = isPercent;
    m_gratuityText = text;
    totalsChanged();
}

// Not const, as it may first have to count stale totals. `value` is what was entered and `amount`
// the money it comes to.
void marlRestaurantSalesReceipt::getOrderGratuity(double& value, int& isPercent, double& amount,
                                                  marlString& text) {
    ensureTotals();
    value = m_gratuityValue;
    isPercent = m_gratuityIsPercent;
    amount = m_gratuityAmount;
    text = m_gratuityText;
}

// Enters no total, so nothing is marked stale or repainted. m_settlementKnown tells a change of
// 0.00 that was set from one that was never set; clearCart() lowers it again.
void marlRestaurantSalesReceipt::setSettlement(double changeGiven, bool hasAccount, double accountBalance) {
    m_settlementKnown = true;
    m_changeGiven = changeGiven;
    m_hasAccount = hasAccount;
    m_accountBalance = accountBalance;
}

void marlRestaurantSalesReceipt::setOrderValue(double surcharge) {
    m_surcharge = roundToDecimals(surcharge, 2); // money is kept to the cent
    totalsChanged();
}

void marlRestaurantSalesReceipt::getOrderValue(double& surcharge) {
    ensureTotals();
    surcharge = m_surcharge;
}

// Returns keep their own rate, as in setItemDiscountRate(). Child lines get the rate too, but the
// sums read only the main line's.
void marlRestaurantSalesReceipt::setDiscountRateOnAllItems(double rate) {
    for (CartItem& line : m_lines)
        if (!line.isReturn())
            line.discountRate = rate;
    totalsChanged();
}

void marlRestaurantSalesReceipt::getOrderTotals(double& subtotal, double& tax, double& discount,
                                                double& gratuity, double& surcharge, double& total) {
    // Has to come first: the fields below and centsTotal() take the totals as they stand and count
    // nothing themselves.
    ensureTotals();
    subtotal = m_subtotal;
    tax = m_taxTotal;
    discount = m_discountTotal;
    gratuity = m_gratuityAmount;
    surcharge = m_surcharge;
    total = centsTotal();
}

// Relies on the caller having refreshed the totals. For example 20.00 + 1.60 tax + 3.00 gratuity +
// 0.50 surcharge - 2.00 discount gives 23.10; rounding the sum drops the tiny binary remainders
// that adding doubles leaves.
double marlRestaurantSalesReceipt::centsTotal() const {
    const double sum = m_subtotal + m_taxTotal + m_gratuityAmount + m_surcharge - m_discountTotal;
    return roundToDecimals(sum, 2);
}

void marlRestaurantSalesReceipt::addHeaderLine(const marlString& text, int style) {
    TextLine line;
    line.text = text;
    line.style = style;
    m_headerLines.push_back(line);
    repaint();
}

void marlRestaurantSalesReceipt::addFooterLine(const marlString& text, int style) {
    TextLine line;
    line.text = text;
    line.style = style;
    m_footerLines.push_back(line);
    repaint();
}

// Empties the lines and the money but keeps the header and footer lines and the customer, employee
// and order texts, which have to be set anew for another order.
void marlRestaurantSalesReceipt::clearCart() {
    // The next line id goes on, so that no id is ever given twice.
    m_lines.clear();
    m_gratuityValue = m_gratuityAmount = m_surcharge = 0.0;
    m_subtotal = m_taxTotal = m_discountTotal = 0.0;
    // An empty cart with no gratuity or surcharge has totals of zero, just set above, so there is
    // nothing left to count.
    m_totalsStale = 0;
    m_gratuityIsPercent = 0;
    m_paidAmountText = L"0.00";
    m_secondAmountText = L"0.00";
    m_settlementKnown = false;
    m_changeGiven = 0.0;
    m_hasAccount = false;
    m_accountBalance = 0.0;
    m_firstVisible = 0;
    // Last below first stands for an empty visible range.
    m_lastVisible = -1;
    // Index 0 has no line yet, so getSelectedItemIndex() returns -1 until the first one is added.
    m_selected = 0;
    // A cart just emptied counts as unchanged.
    m_changed = 0;
    repaint();
}

// Lines.

int marlRestaurantSalesReceipt::appendItem(const marlString& itemType, int quantity, const marlString& name,
                                           double unitPrice, int kitchenExclusion) {
    return insertItemAt(static_cast<int>(m_lines.size()), itemType, quantity, name, unitPrice,
                        kitchenExclusion);
}

// A position outside the list appends. The position should not fall between a main line and its
// add-ons: the sums stop at the first line that is not a child, so add-ons cut off from their main
// line would no longer be counted.
int marlRestaurantSalesReceipt::insertItemAt(int position, const marlString& itemType, int quantity,
                                             const marlString& name, double unitPrice, int kitchenExclusion) {
    CartItem line;
    line.itemType = itemType;
    line.quantity = quantity;
    line.name = name;
    line.unitPrice = unitPrice;
    line.kitchenExclusion = kitchenExclusion;
    return insertLine(position, line);
}

int marlRestaurantSalesReceipt::appendLine(const marlCartLine& data) {
    CartItem line;
    // Copies only the data part; the boxes that paint lays out keep their defaults.
    static_cast<marlCartLine&>(line) = data;
    // Ids brought along by the caller could clash with those in this cart, so they are dropped.
    // The line enters as a main line, and insertLine() gives it its own id.
    line.lineId = -1;
    line.parentLineId = -1;
    line.isChild = 0;
    return insertLine(static_cast<int>(m_lines.size()), line);
}

// The one way in for main lines. `line` is moved from, so the caller must not read it afterwards;
// the returned index is where it now stands.
int marlRestaurantSalesReceipt::insertLine(int position, CartItem& line) {
    line.lineId = m_nextLineId++;
    // Taken before the insertion, so it is already the right index for an appended line.
    int index = static_cast<int>(m_lines.size());
    if (position >= 0 && position < index) {
        m_lines.insert(m_lines.begin() + position, std::move(line));
        index = position;
    } else {
        m_lines.push_back(std::move(line));
    }
    // The page size starts at 0, and until it is known there is no page to scroll. After that the
    // new line is selected and becomes the last one visible: with 8 lines a page, a line at index
    // 10 shows 3 to 10, one at index 4 shows 0 to 4.
    if (m_pageSize > 0) {
        m_selected = index;
        m_lastVisible = index;
        m_firstVisible = std::max(0, index - m_pageSize + 1);
    }
    touched(true, true);
    return index;
}

// Finds the main line by id, not by index, and returns the new line's index, or -1 with the cart
// untouched when no line has that id. The selection stays where it was.
int marlRestaurantSalesReceipt::addChildItem(const marlString& name, const marlString& priceText,
                                             int parentLineId, int kitchenExclusion, int spare) {
    const int count = static_cast<int>(m_lines.size());
    int parent = -1;
    for (int i = 0; i < count && parent < 0; ++i)
        if (m_lines[static_cast<size_t>(i)].lineId == parentLineId)
            parent = i;
    if (parent < 0)
        return -1;
    // Goes past the add-ons already there, so they keep the order in which they were added and
    // stay in one run below the main line. A main line at 2 with add-ons at 3 and 4 puts the new
    // one at 5.
    int at = parent + 1;
    while (at < count && m_lines[static_cast<size_t>(at)].parentLineId == parentLineId)
        ++at;
    CartItem line;
    line.lineId = m_nextLineId++;
    line.parentLineId = parentLineId;
    line.isChild = 1;
    // Not the number sold: the sums take an add-on's price once per unit of the main line and do
    // not read this quantity.
    line.quantity = 1;
    line.name = name;
    line.unitPrice = priceText.toDouble(-1);
    line.kitchenExclusion = kitchenExclusion;
    line.spare = spare;
    m_lines.insert(m_lines.begin() + at, line);
    totalsChanged();
    return at;
}

// Takes the add-ons out along with their main line; removing an add-on leaves its main line and
// the other add-ons in place.
void marlRestaurantSalesReceipt::removeItemAt(int index) {
    const CartItem* line = item(index);
    if (!line)
        return;
    // Copied before the erase, after which `line` no longer points at the removed line.
    const int removedId = line->lineId;
    m_lines.erase(m_lines.begin() + index);
    // Ids start at 1, so the parent id of -1 that appendLine() gives main lines never matches
    // here.
    std::erase_if(m_lines, [removedId](const CartItem& other) { return other.parentLineId == removedId; });
    const int count = static_cast<int>(m_lines.size());
    // Removing the last line of the cart leaves -1, which item() refuses, so nothing is selected.
    if (m_selected > count - 1)
        m_selected = count - 1;
    touched(true, true);
}

// Makes the setters for line texts. None of these texts bears on the totals, so they only raise
// the changed flag and, where PAINT is true, repaint. An index out of range is ignored.
#define TOVI_TEXT_SETTER(NAME, FIELD, PAINT)                                                                 \
    void marlRestaurantSalesReceipt::NAME(int index, const marlString& text) {                               \
        CartItem* line = item(index);                                                                        \
        if (!line)                                                                                           \
            return;                                                                                          \
        line->FIELD = text;                                                                                  \
        touched(false, PAINT);                                                                               \
    }

TOVI_TEXT_SETTER(setItemProductId, productId, true)
TOVI_TEXT_SETTER(setItemSku, sku, true)
TOVI_TEXT_SETTER(setItemSerialNumber, serialNumber, true)
TOVI_TEXT_SETTER(setItemName, name, true)
TOVI_TEXT_SETTER(setItemDate, date, true)
TOVI_TEXT_SETTER(setItemTime, time, true)
TOVI_TEXT_SETTER(setItemSecondDate, secondDate, true)
TOVI_TEXT_SETTER(setItemWeight, weight, true)
TOVI_TEXT_SETTER(setItemSeatOrCheckNo, seatOrCheckNo, true)
TOVI_TEXT_SETTER(setItemDetailKey, detailKey, false)
#undef TOVI_TEXT_SETTER

void marlRestaurantSalesReceipt::setItemCategoryIds(int index, const marlString& first,
                                                    const marlString& second) {
    if (CartItem* line = item(index)) {
        line->categoryId = first;
        line->categoryId2 = second;
        touched(false, true);
    }
}

void marlRestaurantSalesReceipt::setItemFlag(int index, int serviceFlag) {
    if (CartItem* line = item(index)) {
        line->serviceFlag = serviceFlag;
        touched(false, true);
    }
}

void marlRestaurantSalesReceipt::setItemQuantityPrintedToKitchen(int index, int quantity) {
    if (CartItem* line = item(index)) {
        line->quantityPrintedToKitchen = quantity;
        touched(false, true);
    }
}

void marlRestaurantSalesReceipt::setItemPrice(int index, double price) {
    if (CartItem* line = item(index)) {
        line->unitPrice = price;
        touched(true, true);
    }
}

void marlRestaurantSalesReceipt::setItemTaxInfo(int index, int taxExempt, int vatIncluded,
                                                double vatAmountPerUnit, double tax1Rate, double tax2Rate,
                                                double tax3Rate) {
    if (CartItem* line = item(index)) {
        line->taxExempt = taxExempt;
        line->vatIncluded = vatIncluded;
        line->vatAmountPerUnit = vatAmountPerUnit;
        line->tax1Rate = tax1Rate;
        line->tax2Rate = tax2Rate;
        line->tax3Rate = tax3Rate;
        touched(true, true);
    }
}

// A return line is left as it is, without a sign to the caller.
void marlRestaurantSalesReceipt::setItemDiscountRate(int index, double rate) {
    CartItem* line = item(index);
    if (!line || line->isReturn())
        return;
    line->discountRate = rate;
    touched(true, true);
}

// Changes how the line may be handled, not the order, so the changed flag stays as it is.
void marlRestaurantSalesReceipt::setItemQuantityEditable(int index, int flag) {
    CartItem* line = item(index);
    if (!line || line->quantityEditable == flag)
        return;
    line->quantityEditable = flag;
    repaint();
}

// Replaces the value of a name already there, letter case ignored, so a name is held once per
// line.
void marlRestaurantSalesReceipt::setItemAttribute(int index, const marlString& name,
                                                  const marlString& value) {
    CartItem* line = item(index);
    if (!line)
        return;
    for (marlProperty& attribute : line->attributes) {
        if (attribute.getName().equalsIgnoreCase(name)) {
            attribute.setValue(value);
            return;
        }
    }
    line->attributes.emplace_back(name, value);
}

void marlRestaurantSalesReceipt::setItemPromotionId(int index, const marlString& id) {
    if (CartItem* line = item(index))
        line->promotionId = id;
}

void marlRestaurantSalesReceipt::selectItem(int index) {
    if (!item(index))
        return;
    m_selected = index;
    repaint();
}

// Returns 1 when the quantity went up. An add-on is refused because it is counted at its main
// line's quantity; raising the main line raises its add-ons with it.
int marlRestaurantSalesReceipt::incrementSelectedItemQuantity() {
    CartItem* line = item(m_selected);
    if (!line || line->isChild)
        return 0;
    ++line->quantity;
    touched(true, true);
    return 1;
}

// Stops at 1 and returns 0 there; taking a line out altogether is the work of removeItemAt().
int marlRestaurantSalesReceipt::decrementSelectedItemQuantity() {
    CartItem* line = item(m_selected);
    if (!line || line->isChild || line->quantity < 2)
        return 0;
    --line->quantity;
    touched(true, true);
    return 1;
}

// Getters.

int marlRestaurantSalesReceipt::getSelectedItemIndex() const {
    return item(m_selected) ? m_selected : -1;
}

// No line is ever given the id -1, so it clearly means that the index was out of range.
int marlRestaurantSalesReceipt::getItemId(int index) const {
    const CartItem* line = item(index);
    return line ? line->lineId : -1;
}

int marlRestaurantSalesReceipt::getItemParentId(int index) const {
    const CartItem* line = item(index);
    return line ? line->parentLineId : -1;
}

int marlRestaurantSalesReceipt::isChildItem(int index) const {
    const CartItem* line = item(index);
    return line ? line->isChild : 0;
}

void marlRestaurantSalesReceipt::getItemType(int index, marlString& type) const {
    const CartItem* line = item(index);
    type = line ? line->itemType : marlString(L"SALE");
}

// Makes the getters for line texts. An index out of range empties the caller's text, so that no
// text of an earlier line stays in it.
#define TOVI_TEXT_GETTER(NAME, FIELD)                                                                        \
    void marlRestaurantSalesReceipt::NAME(int index, marlString& text) const {                               \
        const CartItem* line = item(index);                                                                  \
        text = line ? line->FIELD : marlString();                                                            \
    }

TOVI_TEXT_GETTER(getItemProductId, productId)
TOVI_TEXT_GETTER(getItemSku, sku)
TOVI_TEXT_GETTER(getItemSerialNumber, serialNumber)
TOVI_TEXT_GETTER(getItemName, name)
#undef TOVI_TEXT_GETTER

void marlRestaurantSalesReceipt::getItemExtraTexts(int index, marlString& first, marlString& second) const {
    const CartItem* line = item(index);
    first = line ? line->extraText1 : marlString();
    second = line ? line->extraText2 : marlString();
}

void marlRestaurantSalesReceipt::getItemCategoryIds(int index, marlString& first, marlString& second) const {
    const CartItem* line = item(index);
    first = line ? line->categoryId : marlString();
    second = line ? line->categoryId2 : marlString();
}

void marlRestaurantSalesReceipt::getItemQuantity(int index, int& quantity) const {
    const CartItem* line = item(index);
    quantity = line ? line->quantity : 0;
}

int marlRestaurantSalesReceipt::getItemFlag(int index) const {
    const CartItem* line = item(index);
    return line ? line->serviceFlag : 0;
}

void marlRestaurantSalesReceipt::getItemQuantityPrintedToKitchen(int index, int& quantity) const {
    const CartItem* line = item(index);
    quantity = line ? line->quantityPrintedToKitchen : 0;
}

void marlRestaurantSalesReceipt::getItemPrice(int index, double& price) const {
    const CartItem* line = item(index);
    price = line ? line->unitPrice : 0.0;
}

void marlRestaurantSalesReceipt::getItemDiscountRate(int index, double& rate) const {
    const CartItem* line = item(index);
    rate = line ? line->discountRate : 0.0;
}

// Out of range, the caller's text stays as it was, unlike with the other text getters; a caller
// that reuses a variable has to empty it first.
void marlRestaurantSalesReceipt::getItemSeatOrCheckNo(int index, marlString& text) const {
    if (const CartItem* line = item(index))
        text = line->seatOrCheckNo;
}

// The result tells an attribute that is missing (0) from one that is there with an empty value
// (1).
int marlRestaurantSalesReceipt::getItemAttribute(int index, const marlString& name, marlString& value) const {
    value = marlString();
    const CartItem* line = item(index);
    if (!line)
        return 0;
    for (const marlProperty& attribute : line->attributes) {
        if (attribute.getName().equalsIgnoreCase(name)) {
            value = attribute.getValue();
            return 1;
        }
    }
    return 0;
}

// Hands out a line's tax settings and its tax, or zeros when the index is out of range. An add-on
// asked for by itself gets tax on its own price, though its main line's tax already includes it,
// so a sum over lines must take main lines only. Whether the line is a return is not considered
// here; recomputeTotals() passes that to the sums.
void marlRestaurantSalesReceipt::computeItemTaxes(int index, int& taxExempt, int& vatIncluded,
                                                  double& vatAmountPerUnit, double& tax1Rate,
                                                  double& tax2Rate, double& tax3Rate, double& lineTax) const {
    taxExempt = vatIncluded = 0;
    vatAmountPerUnit = tax1Rate = tax2Rate = tax3Rate = lineTax = 0.0;
    const CartItem* line = item(index);
    if (!line)
        return;
    taxExempt = line->taxExempt;
    vatIncluded = line->vatIncluded;
    vatAmountPerUnit = line->vatAmountPerUnit;
    tax1Rate = line->tax1Rate;
    tax2Rate = line->tax2Rate;
    tax3Rate = line->tax3Rate;
    // A main line's tax covers its child lines, priced per unit of the main line.
    double addOns = 0.0;
    // Relies on add-ons standing right below their main line, and ends at the first line that is
    // not one.
    if (!line->isChild)
        for (size_t j = static_cast<size_t>(index) + 1; j < m_lines.size() && m_lines[j].isChild; ++j)
            if (m_lines[j].parentLineId == line->lineId)
                addOns += m_lines[j].unitPrice;
    // Quantity 2 at 10.00 with add-ons of 1.50 and 0.50 is worked out as 2 times 12.00, before
    // discount and tax. The same function serves recomputeTotals(), so the tax of a line shown
    // alone matches its share of the total.
    lineTax = computeLineCents(static_cast<double>(line->quantity), line->unitPrice, addOns, line->taxExempt,
                               line->vatIncluded, line->vatAmountPerUnit, line->tax1Rate, line->tax2Rate,
                               line->tax3Rate, line->discountRate)
                  .tax();
}

// Leaves the changed flag alone; touched() raises it for line edits.
void marlRestaurantSalesReceipt::totalsChanged() {
    // Counted when next read or painted: a cart of many lines changes line by line.
    m_totalsStale = 1;
    repaint();
}

// To be called before reading any of the total fields. Repeated reads cost nothing until the next
// change.
void marlRestaurantSalesReceipt::ensureTotals() {
    if (m_totalsStale)
        recomputeTotals();
}

void marlRestaurantSalesReceipt::recomputeTotals() {
    m_totalsStale = 0;
    // Each main line with its child lines is one line of the stored order: the children's prices
    // are add-ons per unit, taken at the main line's quantity, type, rates and discount, and every
    // figure is in cents as the order counts it, so cart, order and receipt agree to the cent.
    marlLineSums sums;
    const size_t count = m_lines.size();
    for (size_t i = 0; i < count; ++i) {
        const CartItem& line = m_lines[i];
        // Already counted with its main line; counting it here as well would charge it twice.
        if (line.isChild)
            continue;
        double addOns = 0.0;
        for (size_t j = i + 1; j < count && m_lines[j].isChild; ++j)
            if (m_lines[j].parentLineId == line.lineId)
                addOns += m_lines[j].unitPrice;
        // A return is counted like a sale, and the sums are told apart by the last argument.
        sums.add(computeLineCents(static_cast<double>(line.quantity), line.unitPrice, addOns, line.taxExempt,
                                  line.vatIncluded, line.vatAmountPerUnit, line.tax1Rate, line.tax2Rate,
                                  line.tax3Rate, line.discountRate),
                 line.isReturn());
    }
    auto round2 = [](double value) { return roundToDecimals(value, 2); };
    // Rounded before the fields are set, so the gratuity below is worked out from the same figures
    // that getOrderTotals() hands out.
    sums = sums.rounded();
    m_subtotal = sums.subtotal;
    m_taxTotal = sums.tax;
    m_discountTotal = sums.discount;
    m_gratuityAmount = 0.0;
    // A value of 0.01 or less, negative ones included, counts as no gratuity. A percentage is
    // taken of subtotal plus tax less discount, without the surcharge: 50.00 + 4.00 - 5.00 at 18
    // percent gives 8.82.
    if (m_gratuityValue > 0.01)
        m_gratuityAmount =
            round2(m_gratuityIsPercent ? (m_taxTotal + m_subtotal - m_discountTotal) * m_gratuityValue / 100.0
                                       : m_gratuityValue);
    repaint();
}

marlString marlRestaurantSalesReceipt::money(double value) {
    marlString text = marlString::fromDouble(value, 2);
    // A negative value too small to show in two decimals, such as -0.001, can come out as a signed
    // zero.
    if (text.equalsIgnoreCaseChars(L"-0.00"))
        text = L"0.00";
    return text;
}
