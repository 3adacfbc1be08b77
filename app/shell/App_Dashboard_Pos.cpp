#include "App_Dashboard_Pos.h"

#include "CatalogQueries.h"
#include "OrderHeaderRecord.h"
#include "ProductRecord.h"
#include "RecordSelector.h"
#include "ShellImages.h"
#include "ShellSlots.h"
#include "marlDates.h"
#include "marlFont.h"
#include "marlTextDialogs.h"

namespace {

constexpr int F = marlTablePanel::FILL;

enum Command : int {
    kNewOrder = 1001,
    kEditOrder = 1002,
    kSelectOrder = 1003,
    kQuote = 1004,
    kLayaway = 1005,
    kPriceCheck = 1006,
    kInventoryCheck = 1007,
};

} // namespace

App_Dashboard_Pos::App_Dashboard_Pos() : App_Dashboard_Pos(L"         ToviRetail: Point-of-Sale Software") {
    build();
    layOut();
}

App_Dashboard_Pos::App_Dashboard_Pos(const marlString& title) {
    if (const CustomerProfilePanelFactory& factory = shellSlots().customerProfilePanel.get())
        m_customerProfilePanel = factory();
    m_titleLabel.setText(title);
    m_titleLabel.setFont(getDefaultFontName(), 16, 1, 0);
    m_titleLabel.setAlignment(AlignLeft);
    marlString today;
    getTodayDate(today);
    showToday(today);
    m_todayLabel.setAlignment(AlignRight);
    m_todayLabel.setBackgroundColor(marlColor(128, 0, 0));
    m_commandToolBar.setAction([this](ActionEvent& event) { runCommand(event); });
}

App_Dashboard_Pos::~App_Dashboard_Pos() = default;

void App_Dashboard_Pos::showToday(const marlString& today) {
    m_todayLabel.setText(L"Today: " + formatDateForDisplay(today) + L"  ");
}

void App_Dashboard_Pos::dayChanged(const marlString&, const marlString& today) {
    showToday(today);
    m_todayLabel.repaint();
}

void App_Dashboard_Pos::addCommand(const marlString& caption, int commandId, const wchar_t* image) {
    m_commandToolBar.addButton(caption, commandId, shellImagePath(image), 1, 2, 0);
}

void App_Dashboard_Pos::build() {
    if (shellSlots().newSale.isSet())
        addCommand(L"New Order", kNewOrder, L"new.gif");
    if (shellSlots().openSale.isSet()) {
        addCommand(L"Edit Order", kEditOrder, L"edit.gif");
        addCommand(L"Select Order", kSelectOrder, L"select.gif");
    }
    if (shellSlots().quoteDialog.isSet())
        addCommand(L"Quote", kQuote, L"quote.gif");
    if (shellSlots().layawayDialog.isSet())
        addCommand(L"Layaway", kLayaway, L"layaway.gif");
    addCommand(L"Price Check", kPriceCheck, L"pricecheck.gif");
    addCommand(L"Inventory Check", kInventoryCheck, L"inventorycheck.gif");
}

void App_Dashboard_Pos::layOut() {
    addColumn(F, -1);
    for (int height : {30, 10, F, 10, 50})
        addRow(height, -1);
    addComponent(&m_headerPanel, 0, 0, 1, 1, -1);
    m_headerSeparator.setHorizontal(1);
    addComponent(&m_headerSeparator, 0, 1, 1, 1, -1);
    if (m_customerProfilePanel)
        addComponent(&m_customerProfilePanel->component(), 0, 2, 1, 1, -1);
    addComponent(&m_commandToolBar, 0, 4, 1, 1, -1);
    m_headerPanel.addRow(F, -1);
    m_headerPanel.addColumn(F, -1);
    m_headerPanel.addColumn(200, -1);
    m_headerPanel.addComponent(&m_titleLabel, 0, 0, 1, 1, -1);
    m_headerPanel.addComponent(&m_todayLabel, 1, 0, 1, 1, -1);
}

void App_Dashboard_Pos::setCustomerDashboard(ICustomerDashboard* customerDashboard) {
    m_customerDashboard = customerDashboard;
    if (m_customerDashboard && m_customerProfilePanel)
        m_customerDashboard->setCustomerChangeListener(&m_customerProfilePanel->changeListener());
}

int App_Dashboard_Pos::getCustomerForSale(marlString& customerId) {
    customerId = marlString();
    if (!m_customerDashboard)
        return 0;
    marlString name;
    int walkIn = 0;
    return m_customerDashboard->getSelectedCustomer(customerId, name, walkIn);
}

marlString App_Dashboard_Pos::panelCustomer() {
    return m_customerProfilePanel ? m_customerProfilePanel->getCustomer() : marlString();
}

void App_Dashboard_Pos::refreshPanel() {
    if (m_customerProfilePanel)
        m_customerProfilePanel->showCustomerAccount();
}

void App_Dashboard_Pos::actionPerformed(ActionEvent& event) {
    runCommand(event);
}

void App_Dashboard_Pos::runCommand(ActionEvent& event) {
    switch (event.getCode()) {
    case kNewOrder:
        newOrder();
        break;
    case kEditOrder:
        editOrder();
        break;
    case kSelectOrder:
        selectOrder();
        break;
    case kQuote:
        quote();
        break;
    case kLayaway:
        layaway();
        break;
    case kPriceCheck:
        lookUpProduct(L"Price Check...", true);
        break;
    case kInventoryCheck:
        lookUpProduct(L"Inventory Check...", false);
        break;
    default:
        break;
    }
}

int App_Dashboard_Pos::startPickupOrder(marlComponent* parent, const marlString& customerId) {
    marlString orderUid;
    return startPickupOrder(parent, customerId, orderUid);
}

int App_Dashboard_Pos::startPickupOrder(marlComponent* parent, const marlString& customerId,
                                        marlString& orderUid) {
    const NewSaleHook& hook = shellSlots().newSale.get();
    if (!hook)
        return 0;
    hook(parent, L"Pickup", orderUid, customerId, {}, marlString(), marlString());
    return 1;
}

int App_Dashboard_Pos::editOrderByNumber(marlComponent* parent) {
    const OpenSaleHook& hook = shellSlots().openSale.get();
    if (!hook)
        return 0;
    marlString number;
    const int plain = 0;
    if (!marlGetStringDialog::askString(parent, L"Order Number:", number, plain,
                                        L"Enter the order number you wish to edit", 2, 0) ||
        number.isEmpty())
        return 0;
    // The number reaches the sale screen as a value; it refuses one that names no sale.
    hook(parent, number);
    return 1;
}

void App_Dashboard_Pos::newOrder() {
    marlString orderUid;
    if (startPickupOrder(this, panelCustomer(), orderUid))
        showSaleCustomer(orderUid);
}

void App_Dashboard_Pos::showSaleCustomer(const marlString& orderUid) {
    // A customer chosen inside the sale screen is the one the card shows once the sale is saved.
    OrderHeaderRecord order;
    if (m_customerProfilePanel && !orderUid.isEmpty() && order.loadByUid(orderUid) &&
        !order.CustomerID.isEmpty() && !order.CustomerID.equalsIgnoreCase(panelCustomer())) {
        m_customerProfilePanel->showChosenCustomer(order.CustomerID);
        return;
    }
    refreshPanel();
}

void App_Dashboard_Pos::editOrder() {
    if (editOrderByNumber(this))
        refreshPanel();
}

int App_Dashboard_Pos::pickAndOpenOrder(marlComponent* parent) {
    const OpenSaleHook& hook = shellSlots().openSale.get();
    if (!hook)
        return 0;
    RecordSelector selector;
    marlString key;
    marlString text;
    // Voided orders are listed too.
    if (!selector.SelectOrder(parent, key, text, true))
        return 0;
    hook(parent, key);
    return 1;
}

void App_Dashboard_Pos::selectOrder() {
    if (pickAndOpenOrder(this))
        refreshPanel();
}

void App_Dashboard_Pos::quote() {
    shellSlots().quoteDialog.call(*this);
    // A quote converted there may have been sold and paid in part.
    refreshPanel();
}

void App_Dashboard_Pos::layaway() {
    const LayawayDialogOpener& open = shellSlots().layawayDialog.get();
    if (!open)
        return;
    open(*this);
    refreshPanel();
}

void App_Dashboard_Pos::lookUpProduct(const marlString& title, bool priceFirst) {
    marlString sku;
    const int plain = 0;
    if (!marlGetStringDialog::askString(this, L"Product Sku", sku, plain, title, 6, 0) || sku.isEmpty())
        return;
    ProductRecord product;
    double onHand = 0.0;
    if (!product.loadBySku(sku) || !readProductOnHand(product.marluid, onHand)) {
        showErrorMessage(L"Unable to lookup the product for the entered Sku ", marlString());
        return;
    }
    const marlString price = L"\n\nPrice Per Unit:\n     " + marlString::fromDouble(product.Price, 2);
    // The quantity is shown whole, the fraction cut off.
    const marlString quantity =
        L"\n\nAvailable Quantity:\n     " + marlString::fromLong(static_cast<long>(onHand));
    showInfoMessage(L"Product Name:\n     " + product.Name +
                        (priceFirst ? price + quantity : quantity + price),
                    L"Product Information");
}
