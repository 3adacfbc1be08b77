#include "App_Dashboard_Restaurant.h"

#include "ShellImages.h"
#include "ShellSlots.h"
#include "marlApplication.h"
#include "marlTextDialogs.h"

namespace {

constexpr int F = marlTablePanel::FILL;

enum Command : int {
    kDeliveryOrder = 1002,
    kPickupOrder = 1003,
    kOpenOrders = 1004,
    kReservations = 1005,
    kCashTips = 1010,
    kExpense = 1011,
    kCashDrawer = 1012,
};

void addCommand(marlToolBar& toolBar, const wchar_t* caption, int id, const wchar_t* image) {
    toolBar.addButton(caption, id, shellImagePath(image), 1, 2, 0);
}

} // namespace

App_Dashboard_Restaurant::App_Dashboard_Restaurant() {
    if (const TableSelectorFactory& factory = shellSlots().tableSelector.get())
        m_tableSelector = factory();
    build();
    layOut();
}

App_Dashboard_Restaurant::~App_Dashboard_Restaurant() = default;

void App_Dashboard_Restaurant::build() {
    if (shellSlots().reportCashTips.isSet())
        addCommand(m_upperToolBar, L"Report Cash Tips", kCashTips, L"cashtips.gif");
    if (shellSlots().enterNewExpense.isSet())
        addCommand(m_upperToolBar, L"Report Expense", kExpense, L"expenses.gif");
    if (shellSlots().openCashDrawer.isSet())
        addCommand(m_upperToolBar, L"Open Cash Drawer", kCashDrawer, L"cashier_inout.gif");
    if (shellSlots().newSale.isSet()) {
        addCommand(m_lowerToolBar, L"Delivery Order", kDeliveryOrder, L"deliveryorder.gif");
        addCommand(m_lowerToolBar, L"Pick-up Order", kPickupOrder, L"pickuporder.gif");
    }
    if (shellSlots().openOrdersDialog.isSet() && shellSlots().openSale.isSet())
        addCommand(m_lowerToolBar, L"Open Orders", kOpenOrders, L"unprocessed.gif");
    if (shellSlots().reservationsDialog.isSet())
        addCommand(m_lowerToolBar, L"Reservations", kReservations, L"reservation.gif");
    for (marlToolBar* toolBar : {&m_upperToolBar, &m_lowerToolBar})
        toolBar->setAction([this](ActionEvent& event) { runCommand(event); });
    if (m_tableSelector)
        m_tableSelector->component().setTitledBorder(L"Diner Seating");
}

void App_Dashboard_Restaurant::layOut() {
    addColumn(F, -1);
    for (int height : {50, 5, F, 5, 50})
        addRow(height, -1);
    addComponent(&m_upperToolBar, 0, 0, 1, 1, -1);
    if (m_tableSelector)
        addComponent(&m_tableSelector->component(), 0, 2, 1, 1, -1);
    addComponent(&m_lowerToolBar, 0, 4, 1, 1, -1);
}

int App_Dashboard_Restaurant::getCustomerForSale(marlString& customerId) {
    customerId = marlString();
    if (!m_customerDashboard)
        return 0;
    marlString name;
    int walkIn = 0;
    return m_customerDashboard->getSelectedCustomer(customerId, name, walkIn);
}

void App_Dashboard_Restaurant::refresh() {
    if (m_tableSelector)
        m_tableSelector->reloadTables();
}

void App_Dashboard_Restaurant::showSaveError(int saved, const marlString& error) {
    // Without a message the user cancelled or was told already.
    if (!saved && !error.isEmpty())
        showErrorMessage(L"Error adding entry to the database: " + error, marlString());
}

void App_Dashboard_Restaurant::actionPerformed(ActionEvent& event) {
    runCommand(event);
}

void App_Dashboard_Restaurant::runCommand(ActionEvent& event) {
    switch (event.getCode()) {
    case kDeliveryOrder:
    case kPickupOrder:
        if (const NewSaleHook& hook = shellSlots().newSale.get()) {
            marlString orderUid;
            hook(this, event.getCode() == kDeliveryOrder ? L"Delivery" : L"Pickup", orderUid, marlString(),
                 {}, marlString(), marlString());
        }
        break;
    case kOpenOrders:
        openOrders();
        break;
    case kReservations:
        shellSlots().reservationsDialog.call(*this);
        break;
    case kCashTips:
        if (const ReportCashTipsFunction& report = shellSlots().reportCashTips.get()) {
            marlString date;
            marlString error;
            const int saved = report(this, date, error);
            showSaveError(saved, error);
        }
        break;
    case kExpense:
        if (const EnterNewExpenseFunction& enter = shellSlots().enterNewExpense.get()) {
            marlString date;
            marlString error;
            const int saved = enter(this, date, error);
            showSaveError(saved, error);
        }
        break;
    case kCashDrawer:
        openCashDrawer();
        break;
    default:
        break;
    }
}

void App_Dashboard_Restaurant::openOrders() {
    const OpenOrdersDialogOpener& list = shellSlots().openOrdersDialog.get();
    const OpenSaleHook& open = shellSlots().openSale.get();
    if (!list || !open)
        return;
    marlString number;
    if (list(*this, number) && !number.isEmpty())
        open(this, number);
}

void App_Dashboard_Restaurant::openCashDrawer() {
    const OpenCashDrawerFunction& open = shellSlots().openCashDrawer.get();
    if (!open)
        return;
    marlString reason;
    const int plain = 0;
    if (!marlGetStringDialog::askString(this, L"Please enter the reason for opening the cash drawer:", reason,
                                        plain, L"Enter a Reason", 6, 0))
        return;
    // Only an empty reason is refused; blanks count.
    if (reason.isEmpty()) {
        showWarningMessage(L"You must enter a reason for manually opening the cash drawer", marlString());
        return;
    }
    open(marlApplication::getInstance().getLoggedInUserName(), reason);
}
