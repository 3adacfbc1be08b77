#include "App_Dashboard_Jewelry.h"

#include "App_Dashboard_Pos.h"
#include "ShellImages.h"
#include "ShellSlots.h"

namespace {

constexpr int F = marlTablePanel::FILL;

enum Command : int {
    kNewOrder = 1001,
    kEditOrder = 1002,
    kRepair = 1003,
    kQuote = 1004,
    kLayaway = 1005,
};

} // namespace

App_Dashboard_Jewelry::App_Dashboard_Jewelry() {
    if (const CustomerProfilePanelFactory& factory = shellSlots().customerProfilePanel.get())
        m_customerProfilePanel = factory();
    build();
    layOut();
}

App_Dashboard_Jewelry::~App_Dashboard_Jewelry() = default;

void App_Dashboard_Jewelry::build() {
    auto add = [this](const wchar_t* caption, int id, const wchar_t* image) {
        m_commandToolBar.addButton(caption, id, shellImagePath(image), 1, 2, 0);
    };
    if (shellSlots().newSale.isSet())
        add(L"New Order", kNewOrder, L"new.gif");
    if (shellSlots().openSale.isSet())
        add(L"Edit Order", kEditOrder, L"edit.gif");
    if (shellSlots().generalRepair.isSet())
        add(L"Repair", kRepair, L"repair.gif");
    if (shellSlots().quoteDialog.isSet())
        add(L"Quote", kQuote, L"quote.gif");
    if (shellSlots().layawayDialog.isSet())
        add(L"Layaway", kLayaway, L"layaway.gif");
    m_commandToolBar.setAction([this](ActionEvent& event) { runCommand(event); });
}

void App_Dashboard_Jewelry::layOut() {
    addColumn(F, -1);
    for (int height : {F, 10, 50})
        addRow(height, -1);
    if (m_customerProfilePanel)
        addComponent(&m_customerProfilePanel->component(), 0, 0, 1, 1, -1);
    addComponent(&m_commandToolBar, 0, 2, 1, 1, -1);
}

void App_Dashboard_Jewelry::setCustomerDashboard(ICustomerDashboard* customerDashboard) {
    m_customerDashboard = customerDashboard;
    if (m_customerDashboard && m_customerProfilePanel)
        m_customerDashboard->setCustomerChangeListener(&m_customerProfilePanel->changeListener());
}

int App_Dashboard_Jewelry::getCustomerForSale(marlString& customerId) {
    customerId = marlString();
    if (!m_customerDashboard)
        return 0;
    marlString name;
    int walkIn = 0;
    return m_customerDashboard->getSelectedCustomer(customerId, name, walkIn);
}

void App_Dashboard_Jewelry::refreshPanel() {
    if (m_customerProfilePanel)
        m_customerProfilePanel->showCustomerAccount();
}

void App_Dashboard_Jewelry::actionPerformed(ActionEvent& event) {
    runCommand(event);
}

void App_Dashboard_Jewelry::runCommand(ActionEvent& event) {
    switch (event.getCode()) {
    case kNewOrder:
        if (App_Dashboard_Pos::startPickupOrder(
                this, m_customerProfilePanel ? m_customerProfilePanel->getCustomer() : marlString()))
            refreshPanel();
        break;
    case kEditOrder:
        if (App_Dashboard_Pos::editOrderByNumber(this))
            refreshPanel();
        break;
    case kRepair:
        if (const GeneralRepairOpener& open = shellSlots().generalRepair.get()) {
            // A new repair order, no customer preset.
            open(*this, marlString(), marlString());
            refreshPanel();
        }
        break;
    case kQuote:
        shellSlots().quoteDialog.call(*this);
        break;
    case kLayaway:
        if (const LayawayDialogOpener& open = shellSlots().layawayDialog.get()) {
            open(*this);
            refreshPanel();
        }
        break;
    default:
        break;
    }
}
