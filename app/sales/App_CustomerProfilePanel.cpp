/*
 * Fills a customer card from one shared value, customerId. The constructor builds the controls,
 * the grids and the layout; after that customerChanged stores a new id and showCustomerAccount
 * reloads the grids for it. The summary and repair grids are filled row by row in memory, while
 * the order, unshipped and rental grids are opened on database tables with filters. The edition
 * decides which grid stands in the middle, and that same choice is made when columns are built,
 * when the panel is laid out and when data is loaded. A click in the history opens the order and
 * then reloads the account.
 */
#include "App_CustomerProfilePanel.h"

#include "App_SaleDialog.h"
#include "App_Software.h"
#include "BusinessQueries.h"
#include "CustomerRecord.h"
#include "SalesScreenQueries.h"
#include "ShellImages.h"
#include "marlApplication.h"
#include "marlNumberText.h"

#include <cmath>
#include <utility>

namespace {

// Short name for the size that takes up the space left over, used in the row and column lists of
// layOut.
constexpr int F = marlTablePanel::FILL;
// Reading stops once more than this many repair orders are listed.
constexpr int64_t kRepairRowLimit = 1000;

// Cents, with no "-0.00".
marlString money(double amount) {
    // Rounding comes first, so the test below sees whole cents.
    double cents = roundToDecimals(amount, 2);
    // After rounding, nothing but a zero is this close to zero. An amount of -0.004 rounds to a
    // negative zero, which would print with a minus sign; it is replaced by a plain 0.0 and shows
    // as 0.00.
    if (std::fabs(cents) < 0.005)
        cents = 0.0;
    return marlString::fromDouble(cents, 2);
}

} // namespace

App_CustomerProfilePanel::App_CustomerProfilePanel() {
    buildControls();
    // Each field stops taking keys where its column ends, so a save never cuts what was typed.
    const std::pair<marlTextField*, const wchar_t*> columns[] = {
        {&nameField, L"Name"},           {&address1Field, L"AddressLine1"}, {&address2Field, L"AddressLine2"},
        {&telephoneField, L"Telephone"}, {&emailField, L"Email"},
    };
    // The column name is looked up in CustomerRecord, so a width changed there reaches the field
    // without an edit here.
    for (const auto& [field, column] : columns)
        field->setMaxLength(CustomerRecord::columnWidth(column));
    noteArea.setMaxLength(CustomerRecord::columnWidth(L"Note"));
}

App_CustomerProfilePanel::~App_CustomerProfilePanel() = default;

// Sets captions, starting states and commands, then builds the grids before layOut places them. At
// the start the contact fields are locked, and just Save Note and Select Customer can be pressed.
void App_CustomerProfilePanel::buildControls() {
    noteLabel.setText(L"CUSTOMER NOTE:");
    noteLabel.setAlignment(AlignLeft);
    nameLabel.setText(L"Customer Name:");
    addressLabel.setText(L"Address:");
    address2Label.setText(marlString());
    telephoneLabel.setText(L"Telephone:");
    emailLabel.setText(L"Email:");
    for (marlTextField* field : {&nameField, &address1Field, &address2Field, &telephoneField, &emailField})
        field->setEnabled(0);
    // One row per button. The last two entries are the starting enabled state and the member
    // function the button runs, so a new command needs a row here and a place in layOut.
    const struct {
        marlButton* button;
        const wchar_t* caption;
        const wchar_t* image;
        int enabled;
        void (App_CustomerProfilePanel::*command)();
    } buttons[] = {
        {&saveNoteButton, L"Save Note", L"save.gif", 1, &App_CustomerProfilePanel::saveNote},
        {&selectCustomerButton, L"Select Customer", L"select.gif", 1,
         &App_CustomerProfilePanel::selectCustomer},
        {&editCustomerButton, L"Edit Customer", L"edit.gif", 0, &App_CustomerProfilePanel::editCustomer},
        {&saveCustomerButton, L"Save Customer", L"save.gif", 0, &App_CustomerProfilePanel::saveCustomer},
        {&addPaymentButton, L"Add Payment", L"payment.gif", 0, &App_CustomerProfilePanel::addPayment},
        {&issueRefundButton, L"Issue Refund", L"refund.gif", 0, &App_CustomerProfilePanel::issueRefund},
    };
    for (const auto& b : buttons) {
        b.button->setText(b.caption);
        b.button->setImage(shellImagePath(b.image), 0);
        // The member pointer is copied into the lambda because the buttons table is a local that
        // is gone once buildControls returns. Capturing the loop variable by reference would leave
        // the button calling through a dead object.
        b.button->setAction([this, command = b.command] { (this->*command)(); });
        b.button->setEnabled(b.enabled);
    }
    buildGrids();
    layOut();
}

void App_CustomerProfilePanel::buildGrids() {
    // The grids are of two classes, memory and database, so they are cast to their common base to
    // stand in one list. This runs for the grids of the other editions too, which does no harm as
    // they are never placed.
    for (marlGrid* grid : {static_cast<marlGrid*>(&summaryGrid), static_cast<marlGrid*>(&repairGrid),
                           static_cast<marlGrid*>(&unshippedGrid), static_cast<marlGrid*>(&historyGrid),
                           static_cast<marlGrid*>(&rentalsGrid)})
        grid->setRowHeaderShown(0);

    summaryGrid.setTitle(L"Customer Summary");
    // The grid reports the action by text, and the handler compares it with the Details column.
    // Another action column added to this grid would need its own test here.
    summaryGrid.setAction([this](ActionEvent& event) {
        if (event.getActionText1().equalsIgnoreCaseChars(L"Details"))
            showSummaryDetail();
    });
    summaryGrid.addColumn({.name = L"Type", .caption = L"Type", .width = 40});
    summaryGrid.addColumn({.name = L"Total", .caption = L"Total", .width = 30, .alignment = AlignRight});
    summaryGrid.addColumn({.name = L"Details",
                           .caption = L"Show Detail",
                           .width = 30,
                           .alignment = AlignCentre,
                           .type = kGridAction});

    unshippedGrid.setTitle(L"Un-shipped Orders");
    // The panel itself is the listener: Remaining is not read from the order line but asked for
    // through computeColumnValue, once the grid needs a cell of it.
    unshippedGrid.setComputedColumnListener(this);
    unshippedGrid.addColumn({.name = L"Name", .caption = L"Product Name", .width = 40});
    unshippedGrid.addColumn({.name = L"Remaining",
                             .caption = L"Remaining",
                             .width = 20,
                             .alignment = AlignRight,
                             .type = kGridComputed});

    historyGrid.setTitle(L"Order History");
    // A click anywhere the grid reports one leads to openHistoryOrder, which checks for itself
    // that a valid row is selected.
    historyGrid.setMouseAction([this](MouseEvent&) { openHistoryOrder(); });
    historyGrid.addColumn({.name = L"NativeID", .caption = L"Order#", .width = 40});
    historyGrid.addColumn({.name = L"LastUpdateDate",
                           .caption = L"Date",
                           .width = 40,
                           .alignment = AlignCentre,
                           .type = kGridDate});
    historyGrid.addColumn({.name = L"OrderTotal",
                           .caption = L"Order Total",
                           .width = 40,
                           .alignment = AlignRight,
                           .type = kGridDecimal});
    // A voided order stays in the history, marked so: its total is no purchase.
    historyGrid.addColumn(
        {.name = L"OrderStatus", .caption = L"Status", .width = 40, .alignment = AlignCentre});

    const App_Software& software = App_Software::getInstance();
    // Rental is tested before jewelry, as in middleGrid and showCustomerAccount. The three must
    // keep the same order and conditions, or the grid on screen could be one without columns or
    // without data.
    if (software.isRentalEdition()) {
        rentalsGrid.setTitle(L"Rented Items");
        rentalsGrid.addColumn({.name = L"SerialNumber", .caption = L"Serial#", .width = 30});
        rentalsGrid.addColumn(
            {.name = L"ProductID", .caption = L"Product", .width = 40, .type = kGridLookup});
        // The row holds a product's id; the lookup finds it by marluid in Product and shows the
        // Name instead.
        rentalsGrid.setColumnLookup(L"ProductID", L"Product", L"marluid", L"Name");
        rentalsGrid.addColumn({.name = L"RentalStartDateTime",
                               .caption = L"Date",
                               .width = 30,
                               .alignment = AlignCentre,
                               .type = kGridDate});
    } else if (software.isJewelryEdition()) {
        repairGrid.setTitle(L"Repair Orders");
        repairGrid.setAction([this](ActionEvent& event) {
            if (event.getActionText1().equalsIgnoreCaseChars(L"Details"))
                openRepairOrder();
        });
        // Room for a whole date and the longest status, "Cannot Repair".
        repairGrid.addColumn({.name = L"Description", .caption = L"Description", .width = 28});
        repairGrid.addColumn({.name = L"EntryDate",
                              .caption = L"Date",
                              .width = 22,
                              .alignment = AlignCentre,
                              .type = kGridDate});
        repairGrid.addColumn(
            {.name = L"Status", .caption = L"Status", .width = 25, .alignment = AlignCentre});
        repairGrid.addColumn({.name = L"Details",
                              .caption = L"Details",
                              .width = 15,
                              .alignment = AlignCentre,
                              .type = kGridAction});
        // Hidden column that keeps the repair order's number with its row, filled by
        // loadRepairOrders, so a row can be tied to its order without showing the number.
        repairGrid.addColumn(
            {.name = L"itemid", .caption = L"itemid", .alignment = AlignCentre, .visible = 0});
    }
}

// Positions are column, row, then the columns and rows spanned. Rows 0 to 4 hold the contact
// lines, row 5 is a 10 high gap and row 6 takes the remaining height for the grids; column 6 is
// the gap before the buttons. Adding a row or column means renumbering the components behind it.
void App_CustomerProfilePanel::layOut() {
    setMargins(10, 10, 10, 10);
    for (int i = 0; i < 5; ++i)
        addRow(27, -1);
    addRow(10, -1);
    addRow(F, -1);
    for (int width : {120, F, 100, 120, 150, 150, 10, 160})
        addColumn(width, -1);
    addComponent(&noteLabel, 0, 0, 1, 1, -1);
    addComponent(&saveNoteButton, 2, 0, 1, 1, -1);
    addComponent(&noteArea, 0, 1, 3, 4, -1);
    marlLabel* labels[] = {&nameLabel, &addressLabel, &address2Label, &telephoneLabel, &emailLabel};
    for (int row = 0; row < 5; ++row)
        addComponent(labels[row], 3, row, 1, 1, -1);
    addComponent(&nameField, 4, 0, 2, 1, -1);
    addComponent(&address1Field, 4, 1, 2, 1, -1);
    addComponent(&address2Field, 4, 2, 2, 1, -1);
    addComponent(&telephoneField, 4, 3, 1, 1, -1);
    addComponent(&emailField, 4, 4, 2, 1, -1);
    marlButton* buttons[] = {&selectCustomerButton, &editCustomerButton, &saveCustomerButton,
                             &addPaymentButton, &issueRefundButton};
    for (int row = 0; row < 5; ++row)
        addComponent(buttons[row], 7, row, 1, 1, -1);
    addComponent(&gridPanel, 0, 6, 8, 1, -1);

    // Columns 1 and 3 are gaps of 10, so the three grids go into columns 0, 2 and 4 with equal
    // shares of the width.
    for (int width : {F, 10, F, 10, F})
        gridPanel.addColumn(width, -1);
    gridPanel.addRow(F, -1);
    gridPanel.addRow(F, -1);
    gridPanel.addComponent(&historyGrid, 0, 0, 1, 2, -1);
    // One of the three middle grids is placed, picked once at construction; the other two stay off
    // the panel.
    gridPanel.addComponent(&middleGrid(), 2, 0, 1, 2, -1);
    gridPanel.addComponent(&summaryGrid, 4, 0, 1, 2, -1);
}

// An edition that is neither rental nor jewelry gets the unshipped lines.
marlGrid& App_CustomerProfilePanel::middleGrid() {
    const App_Software& software = App_Software::getInstance();
    if (software.isRentalEdition())
        return rentalsGrid;
    if (software.isJewelryEdition())
        return repairGrid;
    return unshippedGrid;
}

// The id is the test for a shown customer. The name is taken from the name field as it stands, not
// from the stored record.
int App_CustomerProfilePanel::getCustomer(marlString& outCustomerId, marlString& outCustomerName) {
    if (customerId.isEmpty())
        return 0;
    outCustomerId = customerId;
    outCustomerName = nameField.getText();
    return 1;
}

// The id is stored before the reload because the filters and totals are built from it. The name
// and the walk-in flag passed in are not used, and the contact fields are not filled from here.
void App_CustomerProfilePanel::customerChanged(const marlString& id, const marlString&, int) {
    customerId = id;
    showCustomerAccount();
}

// Reloads the figures and lists for customerId. Painting is off while the grids are emptied and
// refilled and comes back on at the end, so a return added in between would leave them frozen.
void App_CustomerProfilePanel::showCustomerAccount() {
    summaryGrid.setPaintEnabled(0);
    unshippedGrid.setPaintEnabled(0);
    historyGrid.setPaintEnabled(0);
    loadSummary();

    // Lines still owed to the customer: sold, not returned, of an order that stands.
    unshippedGrid.removeAllFilters();
    unshippedGrid.addFilter(L"CustomerID", L"=", customerId, 0, 0);
    // The two flags set to 1 go with a right side that names a column instead of a value. A line
    // with 5 ordered and 2 shipped stays in the list, and one with 5 ordered and 5 shipped drops
    // out.
    unshippedGrid.addFilter(L"OrderQuantity", L">", L"ShippedQuantity", 1, 1);
    // With column and operator left blank, the third argument is a complete SQL condition.
    unshippedGrid.addFilter(marlString(), marlString(), sqlOrderLineNotReturn(), 0, 1);
    unshippedGrid.addFilter(marlString(), marlString(), sqlOrderLineOfStandingOrder(), 0, 1);
    unshippedGrid.openRecordset(L"OrderDetail", L"updatedatetime", 0);

    // The filters of the customer shown before must go first, since the new one is added to
    // whatever is there.
    historyGrid.removeAllFilters();
    historyGrid.addFilter(L"CustomerID", L"=", customerId, 0, 0);
    historyGrid.openRecordset(L"OrderHeader", L"updatedatetime", 0);

    const App_Software& software = App_Software::getInstance();
    if (software.isRentalEdition()) {
        rentalsGrid.setPaintEnabled(0);
        rentalsGrid.removeAllFilters();
        rentalsGrid.addFilter(L"RentedByCustomerID", L"=", customerId, 0, 0);
        // An item is out when its latest rental began after its latest return. Once it is
        // returned, the return time is the later one and the item leaves the list.
        rentalsGrid.addFilter(L"RentalStartDateTime", L">", L"RentalLastReturnDateTime", 1, 1);
        rentalsGrid.openRecordset(L"ProductPart", L"RentalStartDateTime", 0);
        rentalsGrid.setPaintEnabled(1);
    } else if (software.isJewelryEdition()) {
        loadRepairOrders();
    }
    summaryGrid.setPaintEnabled(1);
    unshippedGrid.setPaintEnabled(1);
    historyGrid.setPaintEnabled(1);
    repaint();
}

// Works out the totals first and empties the grid only after they were read.
void App_CustomerProfilePanel::loadSummary() {
    double sales = 0.0;
    double returns = 0.0;
    double refunds = 0.0;
    double payments = 0.0;
    // A customer that cannot be read leaves the rows it had.
    if (!computeCustomerAccountTotals(customerId, sales, returns, refunds, payments))
        return;
    summaryGrid.removeAllRows();
    // Each figure is taken to the cent first, so the balance is the sum of what is shown.
    sales = roundToDecimals(sales, 2);
    // Sales of 10.006 and payments of 5.004 show as 10.01 and 5.00, so the balance must be 5.01.
    // Taken from the unrounded figures it would be 5.002 and show as 5.00.
    returns = roundToDecimals(returns, 2);
    payments = roundToDecimals(payments, 2);
    refunds = roundToDecimals(refunds, 2);
    // The prefix tells how a figure enters the balance and must agree with the sum in the last
    // row. Sales 100.00, returns 20.00, payments 50.00 and refunds 5.00 give 100 - 20 - 50 + 5 =
    // 35.00.
    const struct {
        const wchar_t* type;
        const wchar_t* prefix;
        double amount;
        int flag;
    } rows[] = {
        {L"Sales", L"(+) ", sales, 1},
        {L"Returns", L"(-) ", returns, 1},
        {L"Payments", L"(-) ", payments, 1},
        {L"Refunds", L"(+) ", refunds, 1},
        {L"Balance", L"", sales - returns - payments + refunds, 0},
    };
    for (const auto& r : rows) {
        const int64_t row = summaryGrid.sourceAppendRow(r.flag);
        // A negative index means no row was added, so there is nothing to fill or commit.
        if (row < 0)
            continue;
        summaryGrid.setValueAt(row, L"Type", r.type);
        summaryGrid.setValueAt(row, L"Total", marlString(r.prefix) + money(r.amount));
        summaryGrid.sourceCommitRow();
    }
}

void App_CustomerProfilePanel::loadRepairOrders() {
    repairGrid.setPaintEnabled(0);
    repairGrid.removeAllRows();
    std::vector<OpenRepairRow> repairs;
    // Asks for one row above the limit, 1001, which is how the list can run past 1000 before
    // reading stops.
    listOpenRepairOrders(customerId, kRepairRowLimit + 1, repairs);
    for (const OpenRepairRow& repair : repairs) {
        const int64_t row = repairGrid.sourceAppendRow(1);
        // Unlike the summary, which goes on to its next figure, the list ends at the first row
        // that cannot be added.
        if (row < 0)
            break;
        repairGrid.setValueAt(row, L"itemid", repair.nativeId);
        repairGrid.setValueAt(row, L"Description", repair.description);
        repairGrid.setValueAt(row, L"Status", repair.status);
        repairGrid.setValueAt(row, L"EntryDate", repair.entryDate);
        repairGrid.sourceCommitRow();
    }
    repairGrid.showNewestRow(marlGrid::NewestRow::First);
    repairGrid.setPaintEnabled(1);
}

// Answers for the one computed column, comparing its name without regard to case; another name
// gets "0". The result is ordered less shipped, so 5 ordered and 2 shipped show 3 remaining.
marlString App_CustomerProfilePanel::computeColumnValue(int, int64_t row, const marlString& columnName) {
    if (!columnName.equalsIgnoreCaseChars(L"Remaining"))
        return L"0";
    marlString ordered;
    marlString shipped;
    unshippedGrid.getValueByColumnName(row, L"OrderQuantity", ordered);
    unshippedGrid.getValueByColumnName(row, L"ShippedQuantity", shipped);
    return quantityForDisplay(ordered.toDouble(-1) - shipped.toDouble(-1));
}

// The history grid opens its own orders.
void App_CustomerProfilePanel::mouseClicked(MouseEvent&) {}

void App_CustomerProfilePanel::openHistoryOrder() {
    // A click may come with no row selected or with an index past the rows now loaded, and both
    // are ignored.
    const int64_t row = historyGrid.getSelectedRow();
    if (row < 0 || row >= historyGrid.sourceGetRowCount())
        return;
    marlString number;
    historyGrid.getValueByColumnName(row, L"NativeID", number);
    if (number.isEmpty())
        return;
    {
        // The braces matter: with round brackets this line would declare a function. The inner
        // block destroys the sale dialog before the account is read again.
        App_SaleDialog sale{marlString()};
        sale.openOrderByNumber(this, number);
    }
    // The order may have been changed in the sale dialog, so totals, history and the middle grid
    // are loaded afresh.
    showCustomerAccount();
}
