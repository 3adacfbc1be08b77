/*
 * Shows airtime payments and repair orders in two grids, with a toolbar that switches each between
 * two views, a search over both and a toolbar of commands that open forms, sales and orders. The
 * constructor builds the controls, lays them out and then loads both lists. A load reads its rows
 * first and stores its filter only when that succeeded, which lets the reload methods repeat the
 * same view after a form has been used. The commands and double-clicks on offer depend on which
 * shell slots are filled when the dashboard is built.
 */
#include "App_Dashboard_Cellphone.h"

#include "App_Dashboard_Pos.h"
#include "DashboardQueries.h"
#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "ShellImages.h"
#include "ShellSlots.h"
#include "marlDatabase.h"
#include "marlGridColumn.h"
#include "marlSqlText.h"
#include "marlStoredValues.h"

#include <utility>
#include <vector>

namespace {

constexpr int F = marlTablePanel::FILL;
// One more than this many rows are listed.
constexpr int kRowCap = 250;

// These numbers overlap with those of Command: 1001 is Processed Payments here and Airtime Payment
// there. That works because each toolbar has its own handler, so the two must not be routed
// through one switch.
enum ViewCommand : int {
    kProcessedPayments = 1001,
    kUnprocessedPayments = 1002,
    kCompletedRepairs = 1003,
    kQueuedRepairs = 1004,
};

enum Command : int {
    kAirtimePayment = 1001,
    kRepair = 1002,
    kSale = 1003,
    kEditOrder = 1004,
    kSelectOrder = 1005,
};

// Filled by position in build, so the field order here has to match the brace lists there. A
// column with visible 0, such as "itemid", is not shown but still carries a value that openRow
// reads.
struct Column {
    const wchar_t* name;
    const wchar_t* caption;
    int width;
    int alignment;
    int kind;
    int visible;
};

void addColumns(marlGridMemory& grid, const std::vector<Column>& columns) {
    for (const Column& c : columns)
        grid.addColumn({.name = c.name,
                        .caption = c.caption,
                        .width = c.width,
                        .alignment = c.alignment,
                        .type = c.kind,
                        .visible = c.visible});
}

using Rows = DashboardRows;

// The rows in place of the grid's, the first value of each going to the "itemid" column.
void fill(marlGridMemory& grid, const Rows& rows, const std::vector<const wchar_t*>& gridColumns) {
    // Values and column names are paired by position, so each row needs at least as many values as
    // gridColumns has names. For the airtime list, values[0] goes to "itemid" and values[6] to
    // "CarrierReferenceNumber".
    grid.removeAllRows();
    for (const std::vector<marlString>& values : rows) {
        const int64_t row = grid.sourceAppendRow(0);
        // A negative index means no row was added. Filling stops there and the rows already
        // committed stay.
        if (row < 0)
            break;
        for (size_t i = 0; i < gridColumns.size(); ++i)
            grid.setValueAt(row, gridColumns[i], values[i]);
        grid.sourceCommitRow();
    }
    // The newest entry comes first.
    grid.showNewestRow(marlGrid::NewestRow::First);
}

} // namespace

App_Dashboard_Cellphone::App_Dashboard_Cellphone() {
    build();
    layOut();
    // The grid columns must exist before these loads write to them by name, so build comes first.
    // The zeros and empty filters ask for unprocessed payments and queued repairs, with no search.
    loadAirtimePayments(0, marlString(), marlString(), 0);
    loadRepairOrders(0, marlString(), marlString(), 0);
}

App_Dashboard_Cellphone::~App_Dashboard_Cellphone() = default;

void App_Dashboard_Cellphone::build() {
    auto add = [](marlToolBar& toolBar, const wchar_t* caption, int id, const wchar_t* image) {
        toolBar.addButton(caption, id, shellImagePath(image), 1, 2, 0);
    };
    add(m_viewToolBar, L"Processed Payments", kProcessedPayments, L"processed.gif");
    add(m_viewToolBar, L"Unprocessed Payments", kUnprocessedPayments, L"unprocessed.gif");
    add(m_viewToolBar, L"Completed Repairs", kCompletedRepairs, L"processed.gif");
    add(m_viewToolBar, L"Queued Repairs", kQueuedRepairs, L"unprocessed.gif");
    // The slots are looked at once, here. A form put into its slot after the dashboard is built
    // gets no button.
    if (shellSlots().airtimePaymentForm.isSet())
        add(m_commandToolBar, L"Airtime Payment", kAirtimePayment, L"payment.gif");
    if (shellSlots().repairOrderForm.isSet())
        add(m_commandToolBar, L"Repair", kRepair, L"repair.gif");
    if (shellSlots().newSale.isSet())
        add(m_commandToolBar, L"Sale", kSale, L"order.gif");
    // Both order commands hang on the openSale slot, though runCommand carries them out through
    // App_Dashboard_Pos.
    if (shellSlots().openSale.isSet()) {
        add(m_commandToolBar, L"Edit Order", kEditOrder, L"edit.gif");
        add(m_commandToolBar, L"Select Order", kSelectOrder, L"select.gif");
    }
    m_viewToolBar.setAction([this](ActionEvent& event) { viewCommand(event.getCode()); });
    m_commandToolBar.setAction([this](ActionEvent& event) { runCommand(event.getCode()); });
    m_findImeiButton.setText(L"Find IMEI");
    m_findImeiButton.setImage(shellImagePath(L"find.gif"), 1);
    m_findImeiButton.setAction([this] { find(m_imeiField.getText(), true); });
    m_findTelephoneButton.setText(L"Find Telephone");
    m_findTelephoneButton.setImage(shellImagePath(L"find.gif"), 1);
    m_findTelephoneButton.setAction([this] { find(m_telephoneField.getText(), false); });
    m_imeiField.setHintText(L"IMEI");
    m_telephoneField.setHintText(L"Telephone#");

    m_airtimeGrid.setRowHeaderShown(0);
    // This title stands until the first load that succeeds, which sets one naming the view shown.
    m_airtimeGrid.setTitle(L"U n p r o c e s s e d  A i r t i m e   P a y m e n t s");
    addColumns(m_airtimeGrid, {{L"IMEI", L"IMEI", 2, AlignCentre, kGridText, 1},
                               {L"Telephone", L"Telephone", 2, AlignCentre, kGridText, 1},
                               {L"Description", L"Description", 3, AlignLeft, kGridText, 1},
                               {L"PaymentAmount", L"Payment<br>Amount", 2, AlignRight, kGridText, 1},
                               {L"CustomerName", L"Customer", 2, AlignLeft, kGridText, 1},
                               {L"CarrierReferenceNumber", L"Carrier Reference#", 2, AlignLeft, kGridText, 1},
                               {L"EntryDate", L"Entered On", 2, AlignCentre, kGridDate, 1},
                               {L"itemid", L"itemid", 2, AlignCentre, kGridText, 0}});
    m_repairGrid.setRowHeaderShown(0);
    m_repairGrid.setTitle(L"Q u e u e d   R e p a i r s");
    addColumns(m_repairGrid, {{L"IMEI", L"IMEI", 2, AlignCentre, kGridText, 1},
                              {L"Telephone", L"Telephone", 2, AlignCentre, kGridText, 1},
                              {L"Description", L"Description", 3, AlignLeft, kGridText, 1},
                              {L"CustomerName", L"Customer", 3, AlignLeft, kGridText, 1},
                              {L"RepairStatus", L"Repair Status", 2, AlignCentre, kGridText, 1},
                              {L"ReturnedToOwner", L"Returned to Owner", 2, AlignCentre, kGridText, 1},
                              {L"EntryDate", L"Entered On", 2, AlignCentre, kGridDate, 1},
                              {L"itemid", L"itemid", 2, AlignCentre, kGridText, 0}});
    // A double-click opens a row only when its form is there.
    if (shellSlots().airtimePaymentForm.isSet())
        m_airtimeGrid.setMouseAction([this](MouseEvent& event) {
            if (event.getClickCount() >= 2)
                openRow(m_airtimeGrid, true);
        });
    if (shellSlots().repairOrderForm.isSet())
        m_repairGrid.setMouseAction([this](MouseEvent& event) {
            if (event.getClickCount() >= 2)
                openRow(m_repairGrid, false);
        });
}

void App_Dashboard_Cellphone::layOut() {
    // Components are placed by column, row, columns spanned and rows spanned. The view toolbar
    // takes column 0 over rows 0 and 1, beside the search fields and the buttons under them. The
    // filling rows 3 and 5 hold the grids, and the 5-unit rows are gaps.
    for (int width : {F, 10, 160, 5, 160})
        addColumn(width, -1);
    for (int height : {30, 30, 5, F, 5, F, 5, 60})
        addRow(height, -1);
    addComponent(&m_viewToolBar, 0, 0, 1, 2, -1);
    addComponent(&m_imeiField, 2, 0, 1, 1, -1);
    addComponent(&m_findImeiButton, 2, 1, 1, 1, -1);
    addComponent(&m_telephoneField, 4, 0, 1, 1, -1);
    addComponent(&m_findTelephoneButton, 4, 1, 1, 1, -1);
    addComponent(&m_airtimeGrid, 0, 3, 5, 1, -1);
    addComponent(&m_repairGrid, 0, 5, 5, 1, -1);
    addComponent(&m_commandToolBar, 0, 7, 5, 1, -1);
}

int App_Dashboard_Cellphone::getCustomerForSale(marlString& customerId) {
    // Cleared first, so that a caller never keeps an old id when there is no customer dashboard to
    // ask. The name and the walk-in flag are asked for because the call needs them, and are then
    // dropped.
    customerId = marlString();
    if (!m_customerDashboard)
        return 0;
    marlString name;
    int walkIn = 0;
    return m_customerDashboard->getSelectedCustomer(customerId, name, walkIn);
}

// A payment counts as processed once it has a carrier reference number. NULL and an empty text
// both mean unprocessed: a reference of "A17" has length 3 and is listed with showProcessed 1,
// while one of length 0 is listed with showProcessed 0. The two conditions are exact opposites, so
// a change to one needs the same change in the other.
void App_Dashboard_Cellphone::loadAirtimePayments(int showProcessed, const marlString& imei,
                                                  const marlString& telephone, int exactMatch) {
    auto* db = RecordStore::database();
    // The SQL name of the length function differs between database servers, so the connection
    // supplies it. LENGTH is used when there is no connection.
    const marlString length = db ? db->getLengthFunctionName() : marlString(L"LENGTH");
    const marlString condition = showProcessed ? L"(AirtimePayment.ReferenceNumber IS NOT NULL AND " +
                                                     length + L"(AirtimePayment.ReferenceNumber)>0)"
                                               : L"(AirtimePayment.ReferenceNumber IS NULL OR " + length +
                                                     L"(AirtimePayment.ReferenceNumber)=0)";
    // The order of the columns asked for below matters twice. Index 4 must stay PaymentAmount,
    // whose text is rewritten after the read, and the whole list must line up with the grid names
    // given to fill.
    Rows rows;
    if (!readCellularList(rows, L"AirtimePayment", condition, imei, telephone, exactMatch,
                          {L"NativeID", L"IMEI", L"Telephone", L"Description", L"PaymentAmount",
                           L"CustomerName", L"ReferenceNumber", L"EntryDate"},
                          kRowCap))
        return;
    // SQLite hands 12.50 back as 12.5, a server as 12.500000.
    for (std::vector<marlString>& row : rows)
        row[4] = storedAmountText(row[4]);
    // From here on the load has succeeded and the visible state may change. Painting is off until
    // the rows are in, so a return added before it is switched on again would leave the grid
    // frozen.
    m_airtimeGrid.setPaintEnabled(0);
    m_airtimeGrid.setTitle(showProcessed ? L"Most Recent Processed Airtime Payments"
                                         : L"Airtime Payments Requiring Processing With the Carrier");
    // On a reload, imei and telephone refer to these same members. They must therefore not be
    // cleared earlier in the method, or the search would be lost before it is used.
    m_airtimeImeiFilter = imei;
    m_airtimeTelephoneFilter = telephone;
    m_airtimeExactMatch = exactMatch;
    m_airtimeShowProcessed = showProcessed;
    fill(m_airtimeGrid, rows,
         {L"itemid", L"IMEI", L"Telephone", L"Description", L"PaymentAmount", L"CustomerName",
          L"CarrierReferenceNumber", L"EntryDate"});
    m_airtimeGrid.setPaintEnabled(1);
    m_airtimeGrid.repaint();
}

// Both views leave out orders already returned to their owner; the flag chooses only the pair of
// statuses. A 'Repaired' order not yet returned is listed with showUnreturned 1, and an 'In
// Progress' one with 0.
void App_Dashboard_Cellphone::loadRepairOrders(int showUnreturned, const marlString& imei,
                                               const marlString& telephone, int exactMatch) {
    // Completed: repaired or not repairable, and still here.
    const marlString condition =
        showUnreturned ? L"(RepairOrder.ReturnedToOwner<>'Y' AND (RepairOrder.RepairStatus='Repaired' or "
                         L"RepairOrder.RepairStatus='Cannot Repair'))"
                       : L"(RepairOrder.ReturnedToOwner<>'Y' AND (RepairOrder.RepairStatus='Not Started' or "
                         L"RepairOrder.RepairStatus='In Progress'))";
    const std::vector<const wchar_t*> columns{L"NativeID",        L"IMEI",         L"Telephone",
                                              L"Description",     L"CustomerName", L"RepairStatus",
                                              L"ReturnedToOwner", L"EntryDate"};
    Rows rows;
    if (!readCellularList(rows, L"RepairOrder", condition, imei, telephone, exactMatch, columns, kRowCap))
        return;
    m_repairGrid.setPaintEnabled(0);
    m_repairGrid.setTitle(showUnreturned ? L"Most Recent Completed Repairs Which Have Not Been Picked Up"
                                         : L"Queued Repairs");
    m_repairImeiFilter = imei;
    m_repairTelephoneFilter = telephone;
    m_repairExactMatch = exactMatch;
    m_repairShowUnreturned = showUnreturned;
    // The grid uses the same names as the table except for the key, so only the first entry is
    // renamed. A column added to the list above therefore needs a grid column of the same name in
    // build.
    std::vector<const wchar_t*> gridColumns = columns;
    gridColumns[0] = L"itemid";
    fill(m_repairGrid, rows, gridColumns);
    m_repairGrid.setPaintEnabled(1);
    m_repairGrid.repaint();
}

// Repeats the last successful load with its view and search, so that saving a form does not throw
// the user back to the full list.
void App_Dashboard_Cellphone::reloadAirtimePayments() {
    loadAirtimePayments(m_airtimeShowProcessed, m_airtimeImeiFilter, m_airtimeTelephoneFilter,
                        m_airtimeExactMatch);
}

void App_Dashboard_Cellphone::reloadRepairOrders() {
    loadRepairOrders(m_repairShowUnreturned, m_repairImeiFilter, m_repairTelephoneFilter, m_repairExactMatch);
}

// Searches both lists at once with exactly one filter set and the other empty. The 0 flags bring
// the lists back to unprocessed payments and queued repairs, whichever views were showing.
void App_Dashboard_Cellphone::find(const marlString& text, bool byImei) {
    // The text is counted as typed: "123" is refused before either list is touched, while "1234"
    // is searched for.
    if (text.length() < 4) {
        showErrorMessage(byImei ? L"Please enter at least 4 characters of the IMEI you wish to lookup"
                                : L"Please enter at least 4 digits of the Telephone number you wish to find",
                         marlString());
        return;
    }
    const marlString imei = byImei ? text : marlString();
    const marlString telephone = byImei ? marlString() : text;
    loadAirtimePayments(0, imei, telephone, 0);
    loadRepairOrders(0, imei, telephone, 0);
}

// The toolbars, buttons and lists carry their own actions.
void App_Dashboard_Cellphone::actionPerformed(ActionEvent&) {}

void App_Dashboard_Cellphone::mouseClicked(MouseEvent&) {}

// Switching a view passes empty filters, so it also ends a search in that list. The other list
// keeps its own view and filter.
void App_Dashboard_Cellphone::viewCommand(int code) {
    switch (code) {
    case kProcessedPayments:
    case kUnprocessedPayments:
        loadAirtimePayments(code == kProcessedPayments ? 1 : 0, marlString(), marlString(), 0);
        break;
    case kCompletedRepairs:
    case kQueuedRepairs:
        loadRepairOrders(code == kCompletedRepairs ? 1 : 0, marlString(), marlString(), 0);
        break;
    default:
        break;
    }
}

// The forms get an empty id here, where openRow passes the id of the chosen row.
void App_Dashboard_Cellphone::runCommand(int code) {
    switch (code) {
    case kAirtimePayment:
        // The reload depends on the call giving back a value at all, not on what that value is. In
        // openRow the form's answer itself decides.
        if (shellSlots().airtimePaymentForm.call(this, marlString()).has_value())
            reloadAirtimePayments();
        break;
    case kRepair:
        if (shellSlots().repairOrderForm.call(this, marlString()).has_value())
            reloadRepairOrders();
        break;
    case kSale:
        // The hook is tested again before use, although the button is added only when the slot was
        // set. Neither list is reloaded after a sale or an order command.
        if (const NewSaleHook& hook = shellSlots().newSale.get()) {
            marlString orderUid;
            hook(this, L"Pickup", orderUid, marlString(), {}, marlString(), marlString());
        }
        break;
    case kEditOrder:
        App_Dashboard_Pos::editOrderByNumber(this);
        break;
    case kSelectOrder:
        App_Dashboard_Pos::pickAndOpenOrder(this);
        break;
    default:
        break;
    }
}

// The flag must agree with the grid: true goes with the airtime grid and false with the repair
// grid, because it picks both the form and the list to reload.
void App_Dashboard_Cellphone::openRow(marlGridMemory& grid, bool airtime) {
    const int64_t row = grid.getSelectedRow();
    // A double-click can come without a selected row, for instance in an empty list.
    if (row < 0)
        return;
    marlString id;
    // The hidden "itemid" column holds the record's NativeID, put there by the load.
    grid.sourceGetCellValue(row, L"itemid", id);
    if (airtime) {
        const AirtimePaymentForm& form = shellSlots().airtimePaymentForm.get();
        if (form && form(this, id))
            reloadAirtimePayments();
    } else {
        const RepairOrderForm& form = shellSlots().repairOrderForm.get();
        if (form && form(this, id))
            reloadRepairOrders();
    }
}
