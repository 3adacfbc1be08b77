// The sale screen: layout, the meaning of its state, opening and loading, and the customer.
#include "App_SaleDialog.h"

#include <cmath>
#include <unordered_set>

#include "App_Software.h"
#include "CategoryRecord.h"
#include "CustomerRecord.h"
#include "QuoteHeaderRecord.h"
#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "RefundRecord.h"
#include "SaleScreenSelectors.h"
#include "SqlParameters.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlDates.h"
#include "marlMessageBox.h"
#include "marlSqlText.h"
#include "marlTextDialogs.h"

namespace {

constexpr int kHistoryLimit = 101;

marlString imageFile(const wchar_t* name) {
    return marlApplication::getInstance().getImagesFolder() + L"/" + name;
}

marlString money(double value) {
    marlString text = marlString::fromDouble(value, 2);
    return text == marlString(L"-0.00") ? marlString(L"0.00") : text;
}

} // namespace

App_SaleDialog::App_SaleDialog(const marlString& customer) : customerId(customer) {
    startedWithoutCustomer = customer.isEmpty() ? 1 : 0;
    // Made with the dialog, so that the counter is whole also when it is not shown.
    createControls();
    order.clear();
    applyOrderState();
    CategoryRecord system;
    if (system.loadByNameAndType(L"System", L"STOCK"))
        systemCategoryId = system.marluid;
}

App_SaleDialog::~App_SaleDialog() = default;

bool App_SaleDialog::isWalkIn(const marlString& id) const {
    marlString walkIn;
    getWalkInCustomerId(walkIn);
    return !id.isEmpty() && id.equalsIgnoreCase(walkIn);
}

void App_SaleDialog::createControls() {
    const App_Software& software = App_Software::getInstance();
    skuLabel.setText(software.isCellularEdition() ? L"CODE/IMEI: [Enter] " : L"CODE (SKU): [Enter] ");
    nameLabel.setText(software.isRestaurantEdition() ? L"ITEM NAME: [Enter] " : L"PRODUCT NAME: [Enter] ");
    productCountLabel.setText(L"Product Count");
    serviceCountLabel.setText(L"Service Count");
    balanceLabel.setText(L"Balance");
    for (marlLabel* value : {&productCountValue, &serviceCountValue, &balanceValue}) {
        value->setAlignment(2);
        value->setFrameShown(1);
    }
    balanceLabel.setTextColor(marlColor(255, 0, 0));
    balanceValue.setTextColor(marlColor(255, 0, 0));
    userLabel.setText(marlApplication::getInstance().getLoggedInUserName());
    userLabel.setAlignment(2);
    userLabel.setFrameShown(1);
    userLabel.setFillColor(marlColor(136, 202, 98));
    userLabel.setTextColor(marlColor(0, 0, 0));
    lookupProductButton.setText(L"Lookup Product");
    lookupProductButton.setImage(imageFile(L"find.gif"), 1);
    lookupServiceButton.setText(L"Lookup Service");
    lookupServiceButton.setImage(imageFile(L"find.gif"), 1);
    selectCustomerButton.setText(L"Select Customer");
    walkInButton.setText(L"Select Walk-In Customer");
    customerNoteButton.setText(L"Customer Note");
    for (marlComponent* control : std::initializer_list<marlComponent*>{
             &skuField, &nameField, &lookupProductButton, &lookupServiceButton, &selectCustomerButton,
             &walkInButton, &customerNoteButton, &commandGrid, &categoryMenu, &menuItemGrid})
        control->setActionHandler(this);
    categoryMenu.setTitle(L"CATEGORY");
    categoryMenu.setSelectable(1);
    categoryMenu.setItemHeight(40);
    menuItemGrid.setTitle(L"MENU ITEMS");
    if (software.isRestaurantEdition()) {
        menuItemGrid.setColumnCount(1);
        menuItemGrid.setRowCount(8);
    } else {
        menuItemGrid.setColumnCount(3);
    }
    cart.setDataChangeHandler(this);
    cart.setMouseHandler(this);
    serviceHistory.setMouseHandler(this);
    productHistory.setMouseHandler(this);
    addHistoryColumns(serviceHistory, L"CUSTOMER SERVICE HISTORY", L"Service");
    addHistoryColumns(productHistory, L"CUSTOMER PRODUCT HISTORY", L"Product");
    addCommands();
}

void App_SaleDialog::addHistoryColumns(marlGridMemory& grid, const wchar_t* title,
                                       const wchar_t* nameCaption) {
    grid.setTitle(title);
    grid.setRowHeaderShown(0);
    const marlColor none;
    auto column = [&](const wchar_t* name, const wchar_t* caption, int width, int alignment, int type,
                      int visible) {
        grid.addColumn(name, caption, width, alignment, 0, type, marlString(), 0, 0, none, none, visible, 0,
                       0, 0, 0, marlString(), marlString(), 0);
    };
    // Two of these grids share the cart's width: the date and the price get room for their
    // texts, and the product's key, which a double click reads, is kept out of sight.
    column(L"LastUpdateDate", L"Date", 2, 0, 7, 1);
    column(L"Name", nameCaption, 2, 0, 1, 1);
    column(L"OrderQuantity", L"Qty", 1, 2, 1, 1);
    column(L"UnitPrice", L"Unit Price", 2, 2, 18, 1);
    column(L"ItemType", L"Type", 1, 0, 1, 1);
    column(L"ProductID", L"ProductID", 1, 0, 1, 0);
}

void App_SaleDialog::addCommands() {
    const App_Software& software = App_Software::getInstance();
    const bool restaurant = software.isRestaurantEdition();
    const bool wholesale = software.isWholesaleEdition();
    const marlColor black(0, 0, 0);
    const marlColor white(255, 255, 255);
    auto add = [&](int id, const wchar_t* caption, marlColor face, marlColor text) {
        commandGrid.addButton(caption, marlString::fromInt(id), marlString(), face, text);
    };
    if (restaurant)
        add(kAddModifier, L"Add Item Modifier", marlColor(141, 204, 173), black);
    add(kDiscount, L"Apply Discount", marlColor(69, 173, 168), black);
    add(kPromotion, L"Apply Promotion", marlColor(240, 120, 24), black);
    if (!restaurant)
        add(kReturnItem, L"Return Item", marlColor(240, 214, 172), black);
    add(kGiftCard, L"Sell Gift Card", marlColor(252, 233, 175), black);
    add(kSurcharge, L"Add Surcharge", marlColor(193, 179, 152), black);
    if (!wholesale)
        add(kHold, L"Hold and Close", marlColor(238, 230, 171), black);
    add(kPay, wholesale ? L"Pay/Save" : L"Pay and Finalize", marlColor(238, 194, 144), black);
    if (wholesale)
        add(kSettle, L"Settle Order", marlColor(130, 112, 133), white);
    add(kPrint, L"Print", marlColor(130, 112, 133), white);
    add(kVoid, restaurant ? L"Void Ticket" : L"Void Sale", marlColor(160, 202, 181), black);
    add(kExit, L"Exit", marlColor(205, 233, 202), black);
    // The committing keys act once per deliberate tap; a double tap is not two sales.
    for (int id : {kPay, kHold, kSettle, kVoid})
        commandGrid.setButtonSinglePress(marlString::fromInt(id), 1);
    commandGrid.setColumnCount(1);
    commandGrid.setRowCount(commandGrid.getButtonCount());
}

void App_SaleDialog::windowCreated(WindowEvent&) {
    result = 0;
    setMaximized();
    setCentered(1);
    marlTablePanel* panel = getContentPanel();
    if (panel != nullptr) {
        panel->setMargins(20, 20, 20, 20);
    }
    if (panel != nullptr && App_Software::getInstance().isRestaurantEdition()) {
        // Touch layout: categories, their menu items, the order and the commands side by side.
        const int F = marlTablePanel::FILL;
        panel->addColumn(200, -1);
        panel->addColumn(10, -1);
        panel->addColumn(220, -1);
        panel->addColumn(10, -1);
        panel->addColumn(F, -1);
        panel->addColumn(10, -1);
        panel->addColumn(200, -1);
        panel->addRow(F, -1);
        panel->addComponent(&categoryMenu, 0, 0, 1, 1, -1);
        panel->addComponent(&menuItemGrid, 2, 0, 1, 1, -1);
        panel->addComponent(&cart, 4, 0, 1, 1, -1);
        panel->addComponent(&commandGrid, 6, 0, 1, 1, -1);
    } else if (panel != nullptr) {
        const int F = marlTablePanel::FILL;
        panel->addColumn(260, -1);
        panel->addColumn(10, -1);
        panel->addColumn(F, -1);
        panel->addColumn(10, -1);
        panel->addColumn(200, -1);
        panel->addRow(startedWithoutCustomer ? 40 : 0, -1);
        panel->addRow(F, -1);
        panel->addRow(10, -1);
        panel->addRow(200, -1);

        itemPanel.setTitledBorder(L"ADD TO CART");
        itemPanel.addColumn(F, -1);
        for (int height : {25, 30, 25, 30, 35, 35, 15, 25, 25, 25, 25, 25, 30})
            itemPanel.addRow(height, -1);
        itemPanel.addRow(F, -1);
        itemPanel.addComponent(&skuLabel, 0, 0, 1, 1, -1);
        itemPanel.addComponent(&skuField, 0, 1, 1, 1, -1);
        itemPanel.addComponent(&nameLabel, 0, 2, 1, 1, -1);
        itemPanel.addComponent(&nameField, 0, 3, 1, 1, -1);
        itemPanel.addComponent(&lookupProductButton, 0, 4, 1, 1, -1);
        itemPanel.addComponent(&lookupServiceButton, 0, 5, 1, 1, -1);
        itemPanel.addComponent(&productCountLabel, 0, 7, 1, 1, -1);
        itemPanel.addComponent(&productCountValue, 0, 8, 1, 1, -1);
        itemPanel.addComponent(&serviceCountLabel, 0, 9, 1, 1, -1);
        itemPanel.addComponent(&serviceCountValue, 0, 10, 1, 1, -1);
        itemPanel.addComponent(&balanceLabel, 0, 11, 1, 1, -1);
        itemPanel.addComponent(&balanceValue, 0, 12, 1, 1, -1);
        panel->addComponent(&itemPanel, 0, 0, 1, 4, -1);

        if (startedWithoutCustomer) {
            customerPanel.addColumn(F, -1);
            customerPanel.addColumn(F, -1);
            customerPanel.addColumn(F, -1);
            customerPanel.addRow(F, -1);
            customerPanel.addComponent(&selectCustomerButton, 0, 0, 1, 1, -1);
            customerPanel.addComponent(&walkInButton, 1, 0, 1, 1, -1);
            customerPanel.addComponent(&customerNoteButton, 2, 0, 1, 1, -1);
            panel->addComponent(&customerPanel, 2, 0, 1, 1, -1);
            panel->addComponent(&cart, 2, 1, 1, 1, -1);
        } else {
            panel->addComponent(&cart, 2, 0, 1, 2, -1);
        }
        historyPanel.addColumn(F, -1);
        historyPanel.addColumn(10, -1);
        historyPanel.addColumn(F, -1);
        historyPanel.addRow(F, -1);
        historyPanel.addComponent(&serviceHistory, 0, 0, 1, 1, -1);
        historyPanel.addComponent(&productHistory, 2, 0, 1, 1, -1);
        panel->addComponent(&historyPanel, 2, 3, 1, 1, -1);

        sidePanel.addColumn(F, -1);
        sidePanel.addRow(30, -1);
        sidePanel.addRow(10, -1);
        sidePanel.addRow(F, -1);
        sidePanel.addComponent(&userLabel, 0, 0, 1, 1, -1);
        sidePanel.addComponent(&commandGrid, 0, 2, 1, 1, -1);
        panel->addComponent(&sidePanel, 4, 0, 1, 4, -1);
    }
    loadCategories();
    if (!customerId.isEmpty())
        setCustomer(customerId);
    applyOrderState();
    refreshBalance();
    focusSku();
}

int App_SaleDialog::canClose(WindowEvent&) {
    return confirmSaveChanges() > 0 ? 1 : 0;
}

void App_SaleDialog::onDefaultAction() {
    closeAccepted();
}

void App_SaleDialog::onCancel() {
    closeCancelled();
}

void App_SaleDialog::closeAccepted() {
    result = 1;
    closeWindow();
}

void App_SaleDialog::closeCancelled() {
    result = 0;
    closeWindow();
}

void App_SaleDialog::focusSku() {
    if (getHandle() != 0)
        setFocusTo(&skuField);
}

// Opening.

int App_SaleDialog::newOrder(marlComponent* parent, const marlString& type, marlString& orderUid,
                             const marlString& customer, const std::vector<marlString>& productIds,
                             const marlString& reference, const marlString& referenceKind) {
    prepareNewOrder(productIds, type, customer, reference, referenceKind);
    setTitle(L"New Order");
    showModal(parent);
    if (result == 0)
        return 0;
    orderUid = savedOrderUid;
    return 1;
}

int App_SaleDialog::newPickupOrder(marlComponent* parent, marlString& orderUid,
                                   const std::vector<marlString>& productIds, const marlString& reference,
                                   const marlString& referenceKind) {
    return newOrder(parent, L"Pickup", orderUid, marlString(), productIds, reference, referenceKind);
}

int App_SaleDialog::openOrder(marlComponent* parent, const marlString& orderRef) {
    if (!loadOrder(orderRef))
        return 0;
    setTitle(L"Order Number: " + getOrderNumber());
    showModal(parent);
    return result;
}

int App_SaleDialog::openOrderByNumber(marlComponent* parent, const marlString& number) {
    if (!loadOrderByNumber(number))
        return 0;
    setTitle(L"Order Number: " + getOrderNumber());
    showModal(parent);
    return result;
}

// State and balance.

double App_SaleDialog::paymentsTotal() const {
    double sum = 0.0;
    for (const OrderPaymentRecord& payment : payments)
        sum += payment.PaymentAmount;
    return sum;
}

void App_SaleDialog::applyOrderState() {
    editable = 1;
    payable = 1;
    if (!order.marluid.isEmpty()) {
        if (order.OrderStatus.equalsIgnoreCaseChars(L"Voided")) {
            editable = 0;
            payable = 0;
        } else if (order.OrderStatus.equalsIgnoreCaseChars(L"Settled")) {
            editable = 0;
            double subtotal = 0, tax = 0, discount = 0, gratuity = 0, surcharge = 0, total = 0;
            order.computeTotals(subtotal, tax, discount, gratuity, surcharge, total);
            const double balance = total - (paymentsTotal() - refundedTotal);
            if (balance >= -0.01 && balance <= 0.01)
                payable = 0;
        }
    }
    cart.setEnabled(editable);
    categoryMenu.setEnabled(editable);
    for (marlComponent* control :
         std::initializer_list<marlComponent*>{&skuField, &nameField, &lookupProductButton,
                                               &lookupServiceButton, &selectCustomerButton, &walkInButton})
        control->setEnabled(editable);
    commandGrid.setAllButtonsFlag(editable);
    commandGrid.setButtonFlagByKey(marlString::fromInt(kPrint), editable ? 0 : 1);
    commandGrid.setButtonFlagByKey(marlString::fromInt(kVoid), order.marluid.isEmpty() ? 0 : 1);
    commandGrid.setButtonFlagByKey(marlString::fromInt(kExit), 1);
    // A settled order that still has a balance due can be paid; its lines stay locked.
    if (!editable && payable)
        commandGrid.setButtonFlagByKey(marlString::fromInt(kPay), 1);
}

double App_SaleDialog::computeBalance() {
    if (!payable)
        return 0.0;
    double subtotal = 0, tax = 0, discount = 0, gratuity = 0, surcharge = 0, total = 0;
    cart.getOrderTotals(subtotal, tax, discount, gratuity, surcharge, total);
    return total - (paymentsTotal() - refundedTotal);
}

void App_SaleDialog::refreshBalance() {
    showCartCounts();
    if (!payable)
        return;
    const double balance = computeBalance();
    balanceLabel.setText(balance > 0.01 ? L"Balance" : L"Refund Amount");
    balanceValue.setText(money(balance));
}

void App_SaleDialog::showCartCounts() {
    // Units of the main lines; a returned unit takes one off.
    int products = 0;
    int services = 0;
    int count = 0;
    cart.getItemCount(count);
    for (int i = 0; i < count; ++i) {
        if (cart.isChildItem(i))
            continue;
        int quantity = 0;
        cart.getItemQuantity(i, quantity);
        marlString type;
        cart.getItemType(i, type);
        if (type.equalsIgnoreCaseChars(L"RETURN"))
            quantity = -quantity;
        (cart.getItemFlag(i) ? services : products) += quantity;
    }
    productCountValue.setText(marlString::fromInt(products));
    serviceCountValue.setText(marlString::fromInt(services));
}

void App_SaleDialog::loadRefundedTotal() {
    refundedTotal = 0.0;
    auto* db = dynamic_cast<marlDatabase*>(RecordStore::database());
    if (db == nullptr || order.marluid.isEmpty())
        return;
    SqlParameters values;
    values.addText(order.marluid);
    ReadOnlyCursor cursor;
    if (!db->runQuery(
            cursor, L"SELECT SUM(RefundAmount) AS refunded FROM Refund WHERE OrderID=? AND " + sqlActiveRow(),
            values))
        return;
    if (cursor.moveNext())
        refundedTotal = cursor.getColumnValue(L"refunded").toDouble(-1);
    cursor.close();
}

int App_SaleDialog::loadOrder(const marlString& orderRef) {
    if (confirmSaveChanges() <= 0 || !startNewSale())
        return 0;
    if (!order.loadByUid(orderRef) && !order.loadByNativeId(orderRef)) {
        order.clear();
        showErrorMessage(L"Unable to retrieve sale number " + orderRef,
                         L"The sale number you have entered is invalid");
        return 0;
    }
    setCursor(4);
    cart.setPaintEnabled(0);
    cart.setOrderStatusText(order.OrderStatus);
    if (order.GratuityPercent >= 0.01)
        cart.setOrderGratuity(order.GratuityPercent, 1, order.GratuityPaidToEmployeeNo);
    else
        cart.setOrderGratuity(order.GratuityAmount, 0, order.GratuityPaidToEmployeeNo);
    cart.setOrderValue(order.SurchargeAmount);
    marlString today;
    marlString now;
    getTodayDate(today);
    getCurrentTime(now);
    // The service flag comes from the lines' products, read at once, so that the counts see them.
    std::vector<marlString> productIds;
    for (const OrderDetailRecord& line : order.details)
        productIds.push_back(line.ProductID);
    std::vector<ProductRecord> products;
    ProductRecord::loadManyByUid(productIds, products);
    std::unordered_set<std::wstring> services;
    for (const ProductRecord& product : products) {
        marlString key = product.marluid;
        if (product.IsServiceProduct)
            services.insert(key.toUpper().str());
    }
    for (const OrderDetailRecord& line : order.details) {
        const int index = cart.appendItem(line.ItemType, static_cast<int>(line.OrderQuantity), line.Name,
                                          line.UnitPrice, 0);
        if (index < 0)
            continue;
        cart.setItemDetailKey(index, line.marluid);
        cart.setItemSku(index, line.Sku);
        cart.setItemSerialNumber(index, line.SerialNumber);
        marlString productKey = line.ProductID;
        cart.setItemFlag(index, services.count(productKey.toUpper().str()) ? 1 : 0);
        cart.setItemQuantityPrintedToKitchen(index, static_cast<int>(line.OrderQuantityPrintedToKitchen));
        cart.setItemTaxInfo(index, line.IsTaxExempt, line.VATIncluded, line.VATAmountPerUnit, line.Tax1Rate,
                            line.Tax2Rate, line.Tax3Rate);
        cart.setItemDiscountRate(index, line.DiscountRate);
        cart.setItemProductId(index, line.ProductID);
        cart.setItemDate(index, today);
        cart.setItemTime(index, now);
        cart.setItemSecondDate(index, today);
        cart.setItemSeatOrCheckNo(index, line.SeatOrCheckNo);
        cart.setItemCategoryIds(index, line.CategoryID, line.CategoryID);
        cart.setItemAttribute(index, L"RentalStartDateTime", line.RentalStartDateTime);
        if (!line.GiftCertificateID.isEmpty())
            cart.setItemAttribute(index, L"GiftCertificateID", line.GiftCertificateID);
        const int parent = cart.getItemId(index);
        for (const OrderDetailAddOnRecord& addOn : line.addOns)
            cart.addChildItem(addOn.Description, marlString::fromDouble(addOn.Price, 2), parent, 0, 0);
    }
    cart.selectItem(0);
    loadOrderPayments(order.marluid, payments);
    m_storedPayments = payments;
    loadRefundedTotal();
    skuField.setText(marlString());
    nameField.setText(marlString());
    referenceId = order.ReferenceID;
    referenceType = order.ReferenceType;
    cart.setOrderText(order.NativeID);
    orderType = order.OrderType;
    customerId = order.CustomerID;
    showCustomer(customerId);
    cart.setOrderTypeText(orderType);
    cart.setAmountText(money(paymentsTotal()));
    cart.clearChangedFlag();
    cart.setPaintEnabled(1);
    cart.repaint();
    applyOrderState();
    refreshBalance();
    setCursor(0);
    return 1;
}

int App_SaleDialog::loadOrderByNumber(const marlString& number) {
    OrderHeaderRecord found;
    if (!found.loadByNativeId(number)) {
        showErrorMessage(L"Unable to retrieve sale number " + number,
                         L"The sale number you have entered is invalid");
        return 0;
    }
    return loadOrder(found.marluid);
}

int App_SaleDialog::startNewSale() {
    if (confirmSaveChanges() <= 0)
        return 0;
    order.clear();
    cart.clearCart();
    cart.clearChangedFlag();
    cart.setOrderText(marlString());
    const marlString none;
    cart.setOrderHeaderTexts(none, none, none, none, none, none, none, none, none, none);
    serviceHistory.removeAllRows();
    productHistory.removeAllRows();
    payments.clear();
    m_storedPayments.clear();
    refundedTotal = 0.0;
    changed = 0;
    referenceId = marlString();
    referenceType = marlString();
    refreshBalance();
    return 1;
}

int App_SaleDialog::prepareNewOrder(const std::vector<marlString>& productIds, const marlString& type,
                                    const marlString& customer, const marlString& reference,
                                    const marlString& referenceKind) {
    if (confirmSaveChanges() <= 0 || !startNewSale())
        return 0;
    orderType = L"Pickup";
    for (const wchar_t* known : {L"DineIn", L"Pickup", L"Delivery"})
        if (type.equalsIgnoreCaseChars(known))
            orderType = known;
    cart.setOrderTypeText(orderType);
    order.OrderType = orderType;
    order.OrderStatus = L"New";
    order.CustomerID = customerId;
    referenceId = reference;
    referenceType = referenceKind;
    for (const marlString& id : productIds) {
        if (id.isEmpty())
            continue;
        ProductRecord product;
        if (product.loadByUid(id))
            addProduct(product, marlString(), 1);
    }
    setCustomer(customer);
    applyOrderState();
    refreshBalance();
    return 1;
}

int App_SaleDialog::convertQuote(marlComponent* parent, const marlString& quoteRef) {
    if (!loadQuote(quoteRef, parent))
        return 0;
    showModal(parent);
    return result;
}

int App_SaleDialog::loadQuote(const marlString& quoteRef, marlComponent* messageOwner) {
    QuoteHeaderRecord quote;
    if (!quote.loadByUid(quoteRef) && !quote.loadByNativeId(quoteRef))
        return 0;
    // The cart counts whole units: a fractional quantity would be cut and charged short.
    for (const QuoteDetailRecord& line : quote.details) {
        if (std::fabs(line.QuoteQuantity - std::round(line.QuoteQuantity)) > 1e-9) {
            ::showWarningMessage(messageOwner != nullptr ? messageOwner : this,
                                 L"The quantity of " + line.Name +
                                     L" is not a whole number; orders are sold in whole units",
                                 marlString());
            return 0;
        }
    }
    setCursor(4);
    cart.setPaintEnabled(0);
    startNewSale();
    prepareOrderOfType(L"Pickup", quote.CustomerID);
    // The order charges what the quote offered, its surcharge included.
    cart.setOrderValue(quote.SurchargeAmount);
    marlString today;
    marlString now;
    getTodayDate(today);
    getCurrentTime(now);
    // The record reads the newest line first; the cart takes them in the order they were quoted.
    for (auto it = quote.details.rbegin(); it != quote.details.rend(); ++it) {
        const QuoteDetailRecord& line = *it;
        ProductRecord product;
        if (!product.loadByUid(line.ProductID))
            continue;
        const int quantity = static_cast<int>(std::lround(line.QuoteQuantity));
        const int index = cart.appendItem(L"SALE", quantity, line.Name, line.UnitPrice, 0);
        if (index < 0)
            continue;
        OrderDetailRecord taxed;
        taxed.setFromProduct(product, quantity, 0.0, 0.0);
        cart.setItemSku(index, line.Sku);
        cart.setItemFlag(index, product.IsServiceProduct);
        cart.setItemQuantityPrintedToKitchen(index, 0);
        cart.setItemProductId(index, line.ProductID);
        cart.setItemTaxInfo(index, taxed.IsTaxExempt, taxed.VATIncluded, taxed.VATAmountPerUnit,
                            taxed.Tax1Rate, taxed.Tax2Rate, taxed.Tax3Rate);
        cart.setItemDiscountRate(index, line.DiscountRate);
        cart.setItemDate(index, today);
        cart.setItemTime(index, now);
        cart.setItemSecondDate(index, today);
        cart.setItemCategoryIds(index, line.CategoryID, line.CategoryID);
        changed = 1;
    }
    customerId = quote.CustomerID;
    showCustomer(customerId);
    cart.setPaintEnabled(1);
    cart.repaint();
    applyOrderState();
    refreshBalance();
    setCursor(0);
    return 1;
}

int App_SaleDialog::prepareOrderOfType(const marlString& type, const marlString& customer) {
    return prepareNewOrder({}, type, customer, marlString(), marlString());
}

// Customer.

void App_SaleDialog::setCustomer(const marlString& id) {
    if (id.isEmpty())
        return;
    customerId = id;
    showCustomer(id);
}

void App_SaleDialog::showCustomer(const marlString& id) {
    customerName = customerAddress1 = customerAddress2 = customerTelephone = customerNote = marlString();
    serviceHistory.setPaintEnabled(0);
    productHistory.setPaintEnabled(0);
    serviceHistory.removeAllRows();
    productHistory.removeAllRows();
    const marlString none;
    if (id.isEmpty()) {
        customerId = marlString();
    } else if (isWalkIn(id)) {
        cart.setOrderHeaderTexts(id, L"Walk-in Customer", L"Walk-in", L"Customer", none, none, none, none,
                                 none, none);
        customerId = id;
        customerName = L"Walk-in Customer";
    } else {
        CustomerRecord customer;
        if (!customer.loadByUid(id)) {
            showErrorMessage(L"Error loading record information for customer ID: " + id, marlString());
        } else {
            cart.setOrderHeaderTexts(customer.marluid, customer.FirstName + L" " + customer.LastName,
                                     customer.FirstName, customer.LastName, customer.Telephone,
                                     customer.AddressLine1, none, none, none, customer.Email);
            customerId = id;
            customerName = customer.Name;
            customerAddress1 = customer.AddressLine1;
            customerAddress2 = customer.AddressLine2;
            customerTelephone = customer.Telephone;
            customerNote = customer.Note;
            loadHistory(serviceHistory, true);
            loadHistory(productHistory, false);
        }
    }
    serviceHistory.setPaintEnabled(1);
    productHistory.setPaintEnabled(1);
    serviceHistory.repaint();
    productHistory.repaint();
}

void App_SaleDialog::loadHistory(marlGridMemory& grid, bool services) {
    auto* db = dynamic_cast<marlDatabase*>(RecordStore::database());
    if (db == nullptr)
        return;
    SqlParameters values;
    values.addText(customerId);
    values.addText(db->getLocationId());
    const marlString sql =
        marlString(L"SELECT OrderDetail.LastUpdateDate AS LastUpdateDate, OrderDetail.Name AS Name, "
                   L"OrderDetail.OrderQuantity AS OrderQuantity, OrderDetail.UnitPrice AS UnitPrice, "
                   L"OrderDetail.ItemType AS ItemType, OrderDetail.ProductID AS ProductID FROM OrderDetail "
                   L"INNER JOIN Product ON Product.marluid = OrderDetail.ProductID WHERE "
                   L"OrderDetail.CustomerID=? AND OrderDetail.locationid=? AND ") +
        sqlActiveRow(L"OrderDetail") + L" AND " +
        (services ? L"Product.IsServiceProduct='Y'"
                  : L"(Product.IsServiceProduct IS NULL OR "
                    L"Product.IsServiceProduct<>'Y')") +
        L" ORDER BY OrderDetail.updatedatetime DESC, OrderDetail.NativeID DESC";
    ReadOnlyCursor cursor;
    if (!db->runQuery(cursor, sql, values))
        return;
    int rows = 0;
    while (rows < kHistoryLimit && cursor.moveNext()) {
        const int64_t row = grid.sourceAppendRow(0);
        if (row < 0)
            break;
        grid.setValueAt(row, L"LastUpdateDate", cursor.getColumnValue(L"LastUpdateDate"));
        grid.setValueAt(row, L"Name", cursor.getColumnValue(L"Name"));
        grid.setValueAt(row, L"OrderQuantity", cursor.getColumnValue(L"OrderQuantity"));
        grid.setValueAt(row, L"UnitPrice", cursor.getColumnValue(L"UnitPrice"));
        const marlString type = cursor.getColumnValue(L"ItemType");
        grid.setValueAt(row, L"ItemType", type.equalsIgnoreCaseChars(L"RETURN") ? L"RETURN" : L"SALE");
        grid.setValueAt(row, L"ProductID", cursor.getColumnValue(L"ProductID"));
        ++rows;
    }
    cursor.close();
}

void App_SaleDialog::selectWalkInCustomer() {
    if (!editable)
        return;
    marlString walkIn;
    getWalkInCustomerId(walkIn);
    showCustomer(walkIn);
    focusSku();
}

void App_SaleDialog::selectCustomer() {
    if (!editable)
        return;
    marlString id;
    marlString name;
    if (pickSaleCustomer(this, id, name) && !id.isEmpty())
        setCustomer(id);
    focusSku();
}

void App_SaleDialog::editCustomerNote() {
    if (customerId.isEmpty()) {
        showErrorMessage(L"No customer is currently selected", marlString());
    } else if (isWalkIn(customerId)) {
        showErrorMessage(L"The selected customer is the system walk-in customer, notes are not applicable to "
                         L"this type of customer.",
                         marlString());
    } else {
        marlString note = customerNote;
        if (marlGetNoteDialog::askNote(this, L"Customer Note:", note, L"Note for " + customerName))
            customerNote = note;
    }
    focusSku();
}

void App_SaleDialog::addFromHistory(marlGridMemory& grid) {
    if (!editable)
        return;
    const int64_t row = grid.getSelectedRow();
    if (row < 0)
        return;
    marlString productId;
    marlString name;
    grid.getValueByColumnName(row, L"ProductID", productId);
    grid.getValueByColumnName(row, L"Name", name);
    ProductRecord product;
    if (!product.loadByUid(productId) ||
        (!systemCategoryId.isEmpty() && product.CategoryID.equalsIgnoreCase(systemCategoryId)))
        return;
    if (askQuestion(L"Add the item [ " + name + L" ] to the cart?", L"Confirm adding of item", 5) == 1)
        addProduct(product, marlString(), 1);
}

// Events.

void App_SaleDialog::dataChanged(ChangeEvent& event) {
    if (event.getSourceId() != cart.getId())
        return;
    changed = 1;
    refreshBalance();
}

void App_SaleDialog::mouseClicked(MouseEvent& event) {
    if (event.getClickCount() < 2)
        return;
    const int source = event.getSourceId();
    if (source == serviceHistory.getId())
        addFromHistory(serviceHistory);
    else if (source == productHistory.getId())
        addFromHistory(productHistory);
    else if (source == cart.getId() && editable)
        changeSelectedItemPrice();
}

void App_SaleDialog::actionPerformed(ActionEvent& event) {
    const int source = event.getSourceId();
    if (source == skuField.getId()) {
        skuEntered();
    } else if (source == nameField.getId()) {
        nameEntered();
    } else if (source == selectCustomerButton.getId()) {
        selectCustomer();
    } else if (source == walkInButton.getId()) {
        selectWalkInCustomer();
    } else if (source == customerNoteButton.getId()) {
        if (editable)
            editCustomerNote();
    } else if (source == lookupProductButton.getId() || source == lookupServiceButton.getId()) {
        if (!editable)
            return;
        const bool service = source == lookupServiceButton.getId();
        marlString id;
        marlString name;
        if (pickSaleProduct(this, service, id, name)) {
            ProductRecord product;
            if (product.loadByUid(id))
                addProduct(product, marlString(), 1);
            else
                showErrorMessage(service ? L"Error retrieving the selected service information"
                                         : L"Error retrieving the selected product information",
                                 marlString());
        }
        focusSku();
    } else if (source == categoryMenu.getId()) {
        if (editable)
            showCategoryProducts(event.getText1(), event.getActionText1());
    } else if (source == menuItemGrid.getId()) {
        if (!editable)
            return;
        ProductRecord product;
        if (product.loadByUid(event.getActionText1()))
            addProductBySku(product.Sku, marlString(), 1);
        else
            showErrorMessage(L"Error retrieving the selected product information", L"Database Error");
    } else if (source == commandGrid.getId()) {
        const int code = static_cast<int>(event.getCode());
        switch (code) {
        case kHold:
            holdAndClose();
            return;
        case kPay:
            pay();
            return;
        case kSettle:
            settleOrder();
            return;
        case kVoid:
            if (!order.marluid.isEmpty())
                voidSale(order.marluid);
            focusSku();
            return;
        case kPrint:
            printReceipt();
            return;
        case kExit:
            closeCancelled();
            return;
        default:
            break;
        }
        if (!editable)
            return;
        switch (code) {
        case kDiscount:
            applyDiscount();
            break;
        case kSurcharge:
            addSurcharge();
            return;
        case kPromotion:
            applyPromotion();
            break;
        case kReturnItem:
            returnItem();
            break;
        case kGiftCard:
            sellGiftCard();
            break;
        case kAddModifier:
            addItemModifier();
            break;
        default:
            break;
        }
        focusSku();
    }
}
