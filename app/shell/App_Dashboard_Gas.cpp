/*
 * Shows one day of a gas station's sales, purchases, expenses, tenders and taxes as seven tables
 * in one grid, for the day selected in the calendar. The two fuel tables have a row per grade,
 * which refresh creates and the loaders only update; the other tables are rebuilt on each load
 * from the day's records, summed per item, tender, payee or tax. Add and Edit requests arrive in
 * rowActionRequested and go on to runAdd or runEdit, which open a screen from the shell slots and
 * then reload the table concerned. Each row's "RowID" value tells the Edit screens which entries
 * to list.
 */
#include "App_Dashboard_Gas.h"

#include "CollectedTaxRecord.h"
#include "DashboardQueries.h"
#include "EmployeePermissionsRecord.h"
#include "ExpenseRecord.h"
#include "FuelPurchaseRecord.h"
#include "FuelSaleRecord.h"
#include "FuelTypeRecord.h"
#include "GasStationPollingSettingsRecord.h"
#include "GasStationStorePurchaseRecord.h"
#include "GasStationStoreSaleRecord.h"
#include "IDatabase.h"
#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"
#include "ShellImages.h"
#include "ShellSlots.h"
#include "SqlParameters.h"
#include "TenderInfoRecord.h"
#include "UserRights.h"
#include "marlDatabase.h"
#include "marlDates.h"
#include "marlFont.h"
#include "marlGridColumn.h"
#include "marlMessageBox.h"
#include "marlSqlText.h"
#include "marlTheme.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr int F = marlTablePanel::FILL;

double number(ReadOnlyCursor& cursor, const wchar_t* column) {
    return cursor.getColumnValue(column).toDouble(-1);
}

marlString money(double value) {
    return marlString::fromDouble(value, 2);
}

// Fuel is sold by the fraction of a gallon; a whole sum is shown without decimals.
marlString quantity(double value) {
    // The small tolerance absorbs binary rounding: 0.1 added thirty times is not exactly 3 but
    // still shows as "3". A sum of 2.5 is not whole and shows as "2.50".
    const double whole = std::round(value);
    if (std::fabs(value - whole) < 0.000001)
        return marlString::fromDouble(whole, 0);
    return marlString::fromDouble(value, 2);
}

// Sums per grouped value, in the order of each value's first row.
struct Group {
    // Goes into the row's "RowID", which runEdit later hands to the list screen. It may be empty,
    // as for a payee typed by name.
    marlString rowId;
    // What records are grouped by, compared without regard to case. In the expenses it carries a
    // prefix and so differs from rowId.
    marlString key;
    marlString label;
    // The meaning depends on the loader. Fuel and store items keep volume or quantity first and
    // the amount second, taxes the taxable amount and then the collected tax; tenders and expenses
    // use the first alone.
    double sums[2] = {0.0, 0.0};
};

// Adds a group with zero sums when the key is new, and keeps the spelling of the key first seen.
// The reference points into the vector, so it is good only until the next call that adds a group;
// the loaders use it within a single record.
Group& groupFor(std::vector<Group>& groups, const marlString& key) {
    for (Group& group : groups)
        if (group.key.equalsIgnoreCase(key))
            return group;
    groups.push_back(Group{});
    groups.back().key = key;
    return groups.back();
}

// Refills one list of the day, painting held off while it fills when asked, then repaints.
template <class Fill> void refill(marlMultiGrid& grid, int32_t suspendPainting, Fill&& fill) {
    // A caller that already holds painting off passes 0, otherwise painting would be switched on
    // again here before that caller is done. The fill runs before refill returns, which is why the
    // loaders' lambdas can capture by reference.
    if (suspendPainting)
        grid.setPaintEnabled(0);
    fill();
    if (suspendPainting)
        grid.setPaintEnabled(1);
    grid.repaint();
}

} // namespace

App_Dashboard_Gas::App_Dashboard_Gas() {
    // Ends with a refresh, so the day's figures are read before layOut places the controls.
    build();
    layOut();
}

App_Dashboard_Gas::~App_Dashboard_Gas() = default;

void App_Dashboard_Gas::build() {
    m_titleLabel.setText(L"         ToviGasStation: Back-office Solution");
    m_titleLabel.setFont(getDefaultFontName(), 14, 0, 0);
    m_titleLabel.setAlignment(AlignLeft);
    // The calendar's starting selection is taken as today. Later selections leave this label
    // alone; dayChanged is what renews it.
    m_todayLabel.setText(L"Today: " + formatDateForDisplay(m_dayCalendar.getSelectedDate()) + L"  ");
    m_todayLabel.setAlignment(AlignRight);
    m_todayLabel.setBackgroundColor(marlColor(128, 0, 0));
    m_liveMonitorButton.setText(L"Live Monitor");
    m_liveMonitorButton.setImage(shellImagePath(L"refresh.gif"), 1);
    m_liveMonitorButton.setAction([this] { openLiveMonitor(); });
    m_dayCalendar.setSelectionAction([this](SelectionEvent&) { reloadDay(); });
    m_dayGrid.setListener(this);

    marlColor header;
    marlColor headerText;
    getThemeHeaderColor(header);
    getThemeHeaderTextColor(headerText);
    const int left = m_dayGrid.addSection(50);
    const int right = m_dayGrid.addSection(50);
    // A button is offered only where the screen behind it exists.
    const bool fuelSales = static_cast<bool>(shellSlots().gasFuelSales.get().openForm);
    // For sales, tenders and taxes a slot holds two functions: openForm stands behind Add and
    // openList behind Edit. The purchase slots hold one screen that serves both.
    const bool fuelSalesList = static_cast<bool>(shellSlots().gasFuelSales.get().openList);
    const bool fuelPurchases = shellSlots().gasFuelPurchases.isSet();
    const bool storeSales = static_cast<bool>(shellSlots().gasStoreSales.get().openForm);
    const bool storeSalesList = static_cast<bool>(shellSlots().gasStoreSales.get().openList);
    const bool storePurchases = shellSlots().gasStorePurchases.isSet();
    const bool tenders = static_cast<bool>(shellSlots().gasTenderInfo.get().openForm);
    const bool tendersList = static_cast<bool>(shellSlots().gasTenderInfo.get().openList);
    const bool taxes = static_cast<bool>(shellSlots().gasCollectedTaxes.get().openForm);
    const bool taxesList = static_cast<bool>(shellSlots().gasCollectedTaxes.get().openList);
    const bool expenses = shellSlots().enterNewExpense.isSet();
    const bool expensesList = shellSlots().expensesHistory.isSet();
    // The last argument is 1 where Edit needs a chosen row to know what to list. It is 0 for the
    // two purchase tables, whose screen is opened for the whole day.
    auto table = [&](int section, const wchar_t* title, bool add, bool edit, int needsRow) {
        return m_dayGrid.addTable(section, title, add, edit, needsRow, header, headerText);
    };

    // runAdd and runEdit tell the tables apart by these ids, so a new table needs a branch in both
    // as well as a loader called from reloadDay.
    m_fuelSalesGridId = table(left, L"F U E L   S A L E S", fuelSales, fuelSalesList, 1);
    m_fuelPurchasesGridId = table(left, L"F U E L   P U R C H A S E S", fuelPurchases, fuelPurchases, 0);
    m_expensesGridId = table(left, L"E X P E N S E S", expenses, expensesList, 1);
    m_storeSalesGridId = table(right, L"S T O R E   S A L E S", storeSales, storeSalesList, 1);
    m_storePurchasesGridId =
        table(right, L"S T O R E   P U R C H A S E S", storePurchases, storePurchases, 0);
    m_tenderInfoGridId = table(right, L"T E N D E R   I N F O R M A T I O N", tenders, tendersList, 1);
    m_collectedTaxesGridId = table(right, L"C O L L E C T E D  T A X E S", taxes, taxesList, 1);

    // The captions are also the names under which the loaders write their values, so a caption
    // changed here must be changed in the setValueAt calls too. The widths in each table add up to
    // 100: 50 + 25 + 25 here, and 23 + 23 + 18 + 18 + 18 for store purchases.
    for (int id : {m_fuelSalesGridId, m_fuelPurchasesGridId}) {
        m_dayGrid.addColumn(id, L"Grade", AlignLeft, 50, kGridText, 0);
        m_dayGrid.addColumn(id, L"Volume", AlignRight, 25, kGridDecimal, 1);
        m_dayGrid.addColumn(id, L"Amount", AlignRight, 25, kGridDecimal, 1);
    }
    m_dayGrid.addColumn(m_expensesGridId, L"Payee", AlignLeft, 75, kGridText, 0);
    m_dayGrid.addColumn(m_expensesGridId, L"Amount", AlignRight, 25, kGridDecimal, 1);
    // The number columns are wide enough for their captions on a 1024-pixel screen; a code and a
    // figure are kept whole, the description gives way.
    m_dayGrid.addColumn(m_storeSalesGridId, L"POS Code", AlignLeft, 25, kGridMasked, 0);
    m_dayGrid.addColumn(m_storeSalesGridId, L"Description", AlignLeft, 35, kGridText, 0);
    m_dayGrid.addColumn(m_storeSalesGridId, L"Quantity", AlignRight, 20, kGridDecimal, 1);
    m_dayGrid.addColumn(m_storeSalesGridId, L"Amount", AlignRight, 20, kGridDecimal, 1);
    m_dayGrid.addColumn(m_storePurchasesGridId, L"POS Code", AlignLeft, 23, kGridMasked, 0);
    m_dayGrid.addColumn(m_storePurchasesGridId, L"Description", AlignLeft, 23, kGridText, 0);
    m_dayGrid.addColumn(m_storePurchasesGridId, L"Quantity", AlignRight, 18, kGridDecimal, 0);
    m_dayGrid.addColumn(m_storePurchasesGridId, L"Amount", AlignRight, 18, kGridDecimal, 1);
    m_dayGrid.addColumn(m_storePurchasesGridId, L"Cost/Unit", AlignRight, 18, kGridDecimal, 0);
    m_dayGrid.addColumn(m_tenderInfoGridId, L"Tender Type", AlignLeft, 75, kGridText, 0);
    m_dayGrid.addColumn(m_tenderInfoGridId, L"Amount", AlignRight, 25, kGridDecimal, 1);
    m_dayGrid.addColumn(m_collectedTaxesGridId, L"Tax ID", AlignLeft, 20, kGridText, 0);
    m_dayGrid.addColumn(m_collectedTaxesGridId, L"Taxable Amount", AlignLeft, 40, kGridDecimal, 1);
    m_dayGrid.addColumn(m_collectedTaxesGridId, L"Collected Amount", AlignRight, 40, kGridDecimal, 1);
    // Comes last because it writes into the tables and columns added above.
    refresh();
}

void App_Dashboard_Gas::layOut() {
    addColumn(F, -1);
    addColumn(10, -1);
    addColumn(250, -1);
    // The grid starts in row 2 and spans four rows, down to the filling one. The calendar beside
    // it spans three, which makes it 120 + 5 + 200 = 325 high.
    for (int height : {30, 5, 120, 5, 200, F})
        addRow(height, -1);
    addComponent(&m_headerPanel, 0, 0, 3, 1, -1);
    m_headerSeparator.setHorizontal(1);
    addComponent(&m_headerSeparator, 0, 1, 3, 1, -1);
    addComponent(&m_dayGrid, 0, 2, 1, 4, -1);
    addComponent(&m_dayCalendar, 2, 2, 1, 3, -1);
    m_headerPanel.addRow(F, -1);
    m_headerPanel.addColumn(F, -1);
    m_headerPanel.addColumn(F, -1);
    m_headerPanel.addColumn(200, -1);
    m_headerPanel.addComponent(&m_titleLabel, 0, 0, 1, 1, -1);
    m_headerPanel.addComponent(&m_todayLabel, 1, 0, 1, 1, -1);
    // Without a live monitor the button is left out, but its 200-wide column stays.
    if (shellSlots().gasLiveMonitor.isSet())
        m_headerPanel.addComponent(&m_liveMonitorButton, 2, 0, 1, 1, -1);
}

// The calendar's selection is the one record of which day is shown. Loads and new entries ask for
// it each time, so no copy has to be kept in step.
marlString App_Dashboard_Gas::day() const {
    return m_dayCalendar.getSelectedDate();
}

// Needed whenever the grades themselves may have changed; for another day reloadDay is enough. If
// the grades cannot be read, the fuel tables stay without rows and the other tables are still
// loaded.
void App_Dashboard_Gas::refresh() {
    for (int id : {m_fuelSalesGridId, m_fuelPurchasesGridId, m_tenderInfoGridId})
        m_dayGrid.removeAllRows(id);
    RecordsetHandle recordset(RecordStore::database());
    if (recordset.isValid()) {
        IDatabase* db = recordset.database();
        // Leaves out grades marked "N". Records of such a grade find no row in loadFuel and are
        // named in its warning.
        db->RecordsetAddFilterColumn(recordset.id(), marlString(L"IsActive"), marlString(L"<>"),
                                     marlString(L"N"), 0, 0);
        if (db->RecordsetOpen(recordset.id(), FuelTypeRecord::tableName(), marlString(), 1)) {
            for (int more = db->RecordsetMoveFirst(recordset.id()); more;
                 more = db->RecordsetMoveNext(recordset.id())) {
                FuelTypeRecord grade;
                grade.readFrom(recordset.id());
                // Both fuel tables get the same grades in the same order. "RowID" and
                // "MappedFuelGradeID" are not among the displayed columns; loadFuel reads them
                // back to match records to rows.
                for (int id : {m_fuelSalesGridId, m_fuelPurchasesGridId}) {
                    const int row = m_dayGrid.addRow(id, 0, 1);
                    m_dayGrid.setValueAt(id, row, L"RowID", grade.marluid);
                    m_dayGrid.setValueAt(id, row, L"MappedFuelGradeID", grade.MappedFuelGradeID);
                    m_dayGrid.setValueAt(id, row, L"Grade", grade.Name);
                    m_dayGrid.setValueAt(id, row, L"Volume", L"0.00");
                    m_dayGrid.setValueAt(id, row, L"Amount", L"0.00");
                }
            }
        }
    }
    reloadDay();
}

// Moves the dashboard over to a new date while it stays open. The label always changes, the
// selected day only under the condition below.
void App_Dashboard_Gas::dayChanged(const marlString& previousDay, const marlString& today) {
    m_todayLabel.setText(L"Today: " + formatDateForDisplay(today) + L"  ");
    m_todayLabel.repaint();
    // A user looking at another day is left there. When the 3rd turns into the 4th, a calendar on
    // the 3rd moves to the 4th, while one on the 1st stays.
    if (day() != previousDay)
        return;
    m_dayCalendar.setSelectedDate(today);
    m_dayCalendar.repaint();
    reloadDay();
}

void App_Dashboard_Gas::reloadDay() {
    m_dayGrid.setTitle(formatDateForDisplay(day()));
    setCursor(CursorArrow);
    // Painting is held off once around all the loaders, which therefore get 0. Passing 1 to the
    // first would switch painting on again while the others still fill.
    m_dayGrid.setPaintEnabled(0);
    loadFuelSales(0);
    loadFuelPurchases(0);
    loadStoreSales(0);
    loadStorePurchases(0);
    loadTenderInfo(0);
    loadExpenses(0);
    loadCollectedTaxes(0);
    m_dayGrid.setPaintEnabled(1);
    setCursor(CursorArrow);
    m_dayGrid.repaint();
}

// The journal files a grade by the number its controller uses; hand entries may carry the grade's
// own id. Either finds the grade row; values matching neither are named once per list.
void App_Dashboard_Gas::loadFuel(int gridId, int purchases) {
    // The rows stay in place and only their figures change. Entry i of uids and of mapped belongs
    // to row first + i, a link that is used again when the sums are written. With no rows both
    // lists stay empty, and each group found below counts as unmapped.
    int first = -1;
    int last = -1;
    const int hasRows = m_dayGrid.getRowRange(gridId, first, last);
    std::vector<marlString> uids;
    std::vector<marlString> mapped;
    for (int row = first; hasRows && row <= last; ++row) {
        // Zeroed up front because the last loop writes only grades that have records on this day;
        // the others would otherwise keep the figures of the day shown before.
        m_dayGrid.setValueAt(gridId, row, L"Volume", L"0.00");
        m_dayGrid.setValueAt(gridId, row, L"Amount", L"0.00");
        marlString value;
        m_dayGrid.getValueAt(gridId, row, L"RowID", value);
        uids.push_back(value);
        m_dayGrid.getValueAt(gridId, row, L"MappedFuelGradeID", value);
        mapped.push_back(value);
    }
    std::vector<Group> groups;
    // Groups by the id exactly as the record holds it, apart from case. Matching to grades comes
    // later, so that an id is looked up once rather than for each record.
    auto add = [&](const marlString& fuelTypeId, double volume, double amount) {
        Group& group = groupFor(groups, fuelTypeId);
        group.rowId = fuelTypeId;
        group.sums[0] += volume;
        group.sums[1] += amount;
    };
    // A purchase record is read with a price per gallon and no total, so the amount is worked out
    // record by record. 1000 gallons at 2.50 and 500 at 2.60 give 2500 + 1300 = 3800.00, which
    // keeps deliveries at different prices right.
    if (purchases)
        forEachDayRow(FuelPurchaseRecord::tableName(), L"InvoiceDate", day(),
                      L"FuelTypeID, Volume, TotalCostPerGallon", [&](ReadOnlyCursor& row) {
                          const double volume = number(row, L"Volume");
                          add(row.getColumnValue(L"FuelTypeID"), volume,
                              volume * number(row, L"TotalCostPerGallon"));
                      });
    else
        forEachDayRow(FuelSaleRecord::tableName(), L"EntryDate", day(), L"FuelTypeID, Gallons, Amount",
                      [&](ReadOnlyCursor& row) {
                          add(row.getColumnValue(L"FuelTypeID"), number(row, L"Gallons"),
                              number(row, L"Amount"));
                      });
    // Two groups can belong to one grade, so their sums are gathered here before anything is
    // written. If a grade has the id "G1" and the controller number "1", 10 gallons filed under
    // "1" and 5 under "G1" show as 15.00.
    std::vector<double> volumes(uids.size(), 0.0);
    std::vector<double> amounts(uids.size(), 0.0);
    std::vector<int> touched(uids.size(), 0);
    marlString unmapped;
    int unmappedCount = 0;
    for (const Group& group : groups) {
        // The size of the list stands for "not found". The search stops at the first match, so if
        // two grades share a controller number, the earlier row gets the sums.
        size_t found = uids.size();
        // An empty id matches nothing. Without that test, records with no fuel type would be added
        // to the first grade that has no controller number.
        for (size_t i = 0; i < uids.size() && found == uids.size(); ++i)
            if (!group.rowId.isEmpty() &&
                (mapped[i].equalsIgnoreCase(group.rowId) || uids[i].equalsIgnoreCase(group.rowId)))
                found = i;
        if (found == uids.size()) {
            // A grade since taken out of use is named; a controller's number stays as it came.
            marlString name;
            if (!RecordStore::readKeyedValue(FuelTypeRecord::tableName(), L"Name", group.rowId, name) ||
                name.isEmpty())
                name = group.rowId;
            // The counter is still 0 for the first name, so a line break goes before each name but
            // that one.
            unmapped += (unmappedCount++ ? L"\n" : L"") + name;
            // The sums of this group go into no row; the warning below is the only sign of them.
            continue;
        }
        volumes[found] += group.sums[0];
        amounts[found] += group.sums[1];
        touched[found] = 1;
    }
    for (size_t i = 0; i < uids.size(); ++i) {
        if (!touched[i])
            continue;
        const int row = first + static_cast<int>(i);
        // Gallons show with two decimals beside their amount, a whole number too ("0.00").
        m_dayGrid.setValueAt(gridId, row, L"Volume", marlString::fromDouble(volumes[i], 2));
        m_dayGrid.setValueAt(gridId, row, L"Amount", money(amounts[i]));
    }
    // The flag is raised while the live monitor's imports refresh the dashboard. At other times
    // each of the two fuel tables can bring up its own warning, so a single reloadDay may show
    // two.
    if (unmappedCount && !m_unmappedGradesQuiet)
        ::showErrorMessage(this,
                           L"The following Fuel Grade ID(s) have not been mapped to fuel types:\n" + unmapped,
                           L"Warning");
}

void App_Dashboard_Gas::loadFuelSales(int32_t suspendPainting) {
    refill(m_dayGrid, suspendPainting, [&] { loadFuel(m_fuelSalesGridId, 0); });
}

void App_Dashboard_Gas::loadFuelPurchases(int32_t suspendPainting) {
    refill(m_dayGrid, suspendPainting, [&] { loadFuel(m_fuelPurchasesGridId, 1); });
}

void App_Dashboard_Gas::loadStoreSales(int32_t suspendPainting) {
    refill(m_dayGrid, suspendPainting, [&] {
        loadStoreItems(m_storeSalesGridId, GasStationStoreSaleRecord::tableName(), L"EntryDate", false);
    });
}

void App_Dashboard_Gas::loadStorePurchases(int32_t suspendPainting) {
    refill(m_dayGrid, suspendPainting, [&] {
        loadStoreItems(m_storePurchasesGridId, GasStationStorePurchaseRecord::tableName(), L"InvoiceDate",
                       true);
    });
}

// Serves both store tables, which differ in the record table, the date column and the extra unit
// cost column. The rows are made afresh, one for each POS code found on the day.
void App_Dashboard_Gas::loadStoreItems(int gridId, const marlString& table, const wchar_t* dateColumn,
                                       bool costPerUnit) {
    m_dayGrid.removeAllRows(gridId);
    std::vector<Group> groups;
    forEachDayRow(table, dateColumn, day(), L"POSCode, Description, Quantity, Amount",
                  [&](ReadOnlyCursor& row) {
                      const marlString code = row.getColumnValue(L"POSCode");
                      Group& group = groupFor(groups, code);
                      // Both are empty in a new group, so the first record of a code supplies its
                      // description, and a later one worded differently does not replace it.
                      // Records without a code share one row, which takes the first description
                      // that is not empty.
                      if (group.rowId.isEmpty() && group.label.isEmpty()) {
                          group.rowId = code;
                          group.label = row.getColumnValue(L"Description");
                      }
                      group.sums[0] += number(row, L"Quantity");
                      group.sums[1] += number(row, L"Amount");
                  });
    for (const Group& group : groups) {
        const int row = m_dayGrid.addRow(gridId, 0, 1);
        m_dayGrid.setValueAt(gridId, row, L"RowID", group.rowId);
        m_dayGrid.setValueAt(gridId, row, L"POS Code", group.rowId);
        m_dayGrid.setValueAt(gridId, row, L"Description", group.label);
        m_dayGrid.setValueAt(gridId, row, L"Quantity", quantity(group.sums[0]));
        m_dayGrid.setValueAt(gridId, row, L"Amount", money(group.sums[1]));
        // The unit cost is the average over the day, weighted by quantity: 10 units for 20.00 and
        // 30 for 90.00 give 110 / 40 = 2.75. A total quantity of zero or less shows "0.00" instead
        // of being divided by.
        if (costPerUnit)
            m_dayGrid.setValueAt(gridId, row, L"Cost/Unit",
                                 group.sums[0] > 0.0 ? money(group.sums[1] / group.sums[0])
                                                     : marlString(L"0.00"));
    }
}

void App_Dashboard_Gas::loadTenderInfo(int32_t suspendPainting) {
    refill(m_dayGrid, suspendPainting, [&] {
        m_dayGrid.removeAllRows(m_tenderInfoGridId);
        std::vector<Group> groups;
        forEachDayRow(TenderInfoRecord::tableName(), L"EntryDate", day(), L"TenderName, Amount",
                      [&](ReadOnlyCursor& row) {
                          const marlString name = row.getColumnValue(L"TenderName");
                          Group& group = groupFor(groups, name);
                          // Names differing only in case share a row, shown as first spelled:
                          // "Cash" followed by "CASH" is listed as "Cash". Entries without a name
                          // are summed in a row with an empty "RowID", which runEdit will not
                          // open.
                          if (group.rowId.isEmpty())
                              group.rowId = name;
                          group.sums[0] += number(row, L"Amount");
                      });
        for (const Group& group : groups) {
            const int row = m_dayGrid.addRow(m_tenderInfoGridId, 0, 1);
            m_dayGrid.setValueAt(m_tenderInfoGridId, row, L"RowID", group.rowId);
            m_dayGrid.setValueAt(m_tenderInfoGridId, row, L"Tender Type", group.rowId);
            m_dayGrid.setValueAt(m_tenderInfoGridId, row, L"Amount", money(group.sums[0]));
        }
    });
}

// Payees typed without a supplier have no id: each name (case ignored) is a payee of its own,
// whose history cannot be opened by id.
void App_Dashboard_Gas::loadExpenses(int32_t suspendPainting) {
    refill(m_dayGrid, suspendPainting, [&] {
        m_dayGrid.removeAllRows(m_expensesGridId);
        std::vector<Group> groups;
        forEachDayRow(ExpenseRecord::tableName(), L"PaymentDate", day(),
                      L"PaidToID, PaidToName, PaymentAmount", [&](ReadOnlyCursor& row) {
                          ExpenseRecord record;
                          record.PaidToID = row.getColumnValue(L"PaidToID");
                          record.PaidToName = row.getColumnValue(L"PaidToName");
                          record.PaymentAmount = number(row, L"PaymentAmount");
                          // The prefixes keep the two kinds of payee apart. A supplier with the id
                          // "12" and a payee typed as "12" get the keys "id:12" and "name:12" and
                          // so two rows.
                          const marlString key = record.PaidToID.isEmpty()
                                                     ? marlString(L"name:") + record.PaidToName
                                                     : L"id:" + record.PaidToID;
                          // Has to be found out before groupFor, which adds the missing group. An
                          // empty rowId cannot serve as the sign of a new group here, because a
                          // payee known by name alone keeps it empty.
                          const bool isNew =
                              groups.end() ==
                              std::find_if(groups.begin(), groups.end(), [&](const Group& group) {
                                  return group.key.equalsIgnoreCase(key);
                              });
                          Group& group = groupFor(groups, key);
                          if (isNew) {
                              // Only the first record sets the id and name, so a supplier whose
                              // name was written differently on a later expense keeps the first
                              // wording.
                              group.rowId = record.PaidToID;
                              group.label = record.PaidToName;
                          }
                          group.sums[0] += record.PaymentAmount;
                      });
        for (const Group& group : groups) {
            const int row = m_dayGrid.addRow(m_expensesGridId, 0, 1);
            m_dayGrid.setValueAt(m_expensesGridId, row, L"RowID", group.rowId);
            m_dayGrid.setValueAt(m_expensesGridId, row, L"Payee", group.label);
            m_dayGrid.setValueAt(m_expensesGridId, row, L"Amount", money(group.sums[0]));
        }
    });
}

void App_Dashboard_Gas::loadCollectedTaxes(int32_t suspendPainting) {
    refill(m_dayGrid, suspendPainting, [&] {
        m_dayGrid.removeAllRows(m_collectedTaxesGridId);
        std::vector<Group> groups;
        forEachDayRow(CollectedTaxRecord::tableName(), L"EntryDate", day(),
                      L"TaxID, TaxableAmount, CollectedTaxAmount", [&](ReadOnlyCursor& row) {
                          const marlString id = row.getColumnValue(L"TaxID");
                          Group& group = groupFor(groups, id);
                          if (group.rowId.isEmpty())
                              group.rowId = id;
                          // The taxable base and the tax taken are added up separately from the
                          // records; neither is worked out from the other.
                          group.sums[0] += number(row, L"TaxableAmount");
                          group.sums[1] += number(row, L"CollectedTaxAmount");
                      });
        for (const Group& group : groups) {
            const int row = m_dayGrid.addRow(m_collectedTaxesGridId, 0, 1);
            m_dayGrid.setValueAt(m_collectedTaxesGridId, row, L"RowID", group.rowId);
            m_dayGrid.setValueAt(m_collectedTaxesGridId, row, L"Tax ID", group.rowId);
            m_dayGrid.setValueAt(m_collectedTaxesGridId, row, L"Taxable Amount", money(group.sums[0]));
            m_dayGrid.setValueAt(m_collectedTaxesGridId, row, L"Collected Amount", money(group.sums[1]));
        }
    });
}

void App_Dashboard_Gas::showAddError(const marlString& error) {
    ::showErrorMessage(this, L"Error adding entry to the database: " + error, marlString());
}

// Works for record types that have marluid, EntryDate and a save with this signature. The caller
// names the loader of the one table that shows the entry, so the other tables are not read again.
template <class Record>
int App_Dashboard_Gas::addDayEntry(Record& values, void (App_Dashboard_Gas::*reload)(int32_t)) {
    // The id and the date are set here whatever the form put in them. An entry added while an
    // earlier day is shown is filed under that day, not under today.
    values.marluid = marlString();
    values.EntryDate = day();
    marlString error;
    int existed = 0;
    // On failure the error is shown and 0 returned, with the table left as it was. On success the
    // reload shows the new entry within its group's sum.
    if (!values.save(error, existed)) {
        showAddError(error);
        return 0;
    }
    (this->*reload)(0);
    return 1;
}

// Like the three methods after it, takes the record by value, so the id and date overwritten in
// addDayEntry do not reach the caller's copy.
int App_Dashboard_Gas::addFuelSale(FuelSaleRecord values) {
    return addDayEntry(values, &App_Dashboard_Gas::loadFuelSales);
}

int App_Dashboard_Gas::addStoreSale(GasStationStoreSaleRecord values) {
    return addDayEntry(values, &App_Dashboard_Gas::loadStoreSales);
}

int App_Dashboard_Gas::addTenderInfo(TenderInfoRecord values) {
    return addDayEntry(values, &App_Dashboard_Gas::loadTenderInfo);
}

int App_Dashboard_Gas::addCollectedTax(CollectedTaxRecord values) {
    return addDayEntry(values, &App_Dashboard_Gas::loadCollectedTaxes);
}

// Saves nothing itself: the entry function gets the day, and what follows here is only the reload.
// Returns 1 when an expense was entered, otherwise 0.
int App_Dashboard_Gas::addExpense() {
    const EnterNewExpenseFunction& enter = shellSlots().enterNewExpense.get();
    if (!enter)
        return 0;
    marlString date = day();
    marlString error;
    // A failure with no error text ends quietly; a box comes up only when there is something to
    // tell.
    if (!enter(this, date, error)) {
        if (!error.isEmpty())
            showAddError(error);
        return 0;
    }
    loadExpenses(0);
    return 1;
}

// For sales, tenders and taxes the form fills a record, and the matching add method saves it and
// reloads the table. The purchase screens get the day instead of a record, so just their table is
// reloaded, and expenses have their own method. When a slot is empty or a form answers false,
// nothing changes.
void App_Dashboard_Gas::runAdd(int gridId) {
    if (gridId == m_fuelSalesGridId) {
        FuelSaleRecord values;
        if (const auto& open = shellSlots().gasFuelSales.get().openForm; open && open(*this, values))
            addFuelSale(values);
    } else if (gridId == m_fuelPurchasesGridId) {
        if (const auto& open = shellSlots().gasFuelPurchases.get(); open && open(*this, day()))
            loadFuelPurchases(0);
    } else if (gridId == m_storeSalesGridId) {
        GasStationStoreSaleRecord values;
        if (const auto& open = shellSlots().gasStoreSales.get().openForm; open && open(*this, values))
            addStoreSale(values);
    } else if (gridId == m_storePurchasesGridId) {
        if (const auto& open = shellSlots().gasStorePurchases.get(); open && open(*this, day()))
            loadStorePurchases(0);
    } else if (gridId == m_tenderInfoGridId) {
        TenderInfoRecord values;
        if (const auto& open = shellSlots().gasTenderInfo.get().openForm; open && open(*this, values))
            addTenderInfo(values);
    } else if (gridId == m_collectedTaxesGridId) {
        CollectedTaxRecord values;
        if (const auto& open = shellSlots().gasCollectedTaxes.get().openForm; open && open(*this, values))
            addCollectedTax(values);
    } else if (gridId == m_expensesGridId) {
        addExpense();
    }
}

// With no row chosen, row is negative and rowId stays empty. The order of the branches matters:
// the purchase tables are dealt with before the test for an empty id, because their screen needs
// no row.
void App_Dashboard_Gas::runEdit(int gridId, int row) {
    marlString rowId;
    if (row >= 0)
        m_dayGrid.getValueAt(gridId, row, L"RowID", rowId);
    if (gridId == m_fuelPurchasesGridId) {
        if (const auto& open = shellSlots().gasFuelPurchases.get()) {
            // The answer is not looked at, unlike in runAdd, so the table is read again however
            // the screen was closed. The list screens below are treated in the same way.
            open(*this, day());
            loadFuelPurchases(0);
        }
    } else if (gridId == m_storePurchasesGridId) {
        if (const auto& open = shellSlots().gasStorePurchases.get()) {
            open(*this, day());
            loadStorePurchases(0);
        }
    } else if (rowId.isEmpty()) {
        // The remaining screens need an id to know what to list. Rows without one, such as payees
        // typed by name, end here.
        return;
    } else if (gridId == m_fuelSalesGridId) {
        if (const auto& open = shellSlots().gasFuelSales.get().openList) {
            open(*this, day(), rowId);
            loadFuelSales(0);
        }
    } else if (gridId == m_storeSalesGridId) {
        if (const auto& open = shellSlots().gasStoreSales.get().openList) {
            open(*this, day(), rowId);
            loadStoreSales(0);
        }
    } else if (gridId == m_tenderInfoGridId) {
        if (const auto& open = shellSlots().gasTenderInfo.get().openList) {
            open(*this, day(), rowId);
            loadTenderInfo(0);
        }
    } else if (gridId == m_collectedTaxesGridId) {
        if (const auto& open = shellSlots().gasCollectedTaxes.get().openList) {
            open(*this, day(), rowId);
            loadCollectedTaxes(0);
        }
    } else if (gridId == m_expensesGridId) {
        const ExpensesHistoryFunction& open = shellSlots().expensesHistory.get();
        if (!open)
            return;
        // The expenses history changes paid-outs: the same right as from the admin panel.
        if (!getUserRights().EditPayments) {
            ::showErrorMessage(this, kUnauthorizedText, kUnauthorizedTitle);
            return;
        }
        open(*this, day(), rowId);
        loadExpenses(0);
    }
}

// Two ids come in: gridId is the whole day grid, while tableId is the table inside it, the value
// that runAdd and runEdit call gridId.
int App_Dashboard_Gas::rowActionRequested(int gridId, const marlString& action, const marlString& tableTitle,
                                          int tableId, int row) {
    (void)tableTitle;
    // Returns 0 for a request from some other grid. A request from this grid gets 1, even if its
    // action is neither Add nor Edit.
    if (gridId != m_dayGrid.getId())
        return 0;
    if (action.equalsIgnoreCase(L"Add"))
        runAdd(tableId);
    else if (action.equalsIgnoreCase(L"Edit"))
        runEdit(tableId, row);
    return 1;
}

// The calendar's day carries its own action.
void App_Dashboard_Gas::selectionChanged(SelectionEvent&) {
    reloadDay();
}

// Each control carries its own action.
void App_Dashboard_Gas::actionPerformed(ActionEvent&) {}

// Opens the monitor when its slot is filled and the polling settings name an input folder;
// otherwise the user is told to set them up. The settings are read at each opening, so a folder
// entered since the last try counts.
void App_Dashboard_Gas::openLiveMonitor() {
    const GasLiveMonitorOpener& open = shellSlots().gasLiveMonitor.get();
    if (!open)
        return;
    GasStationPollingSettingsRecord settings;
    if (settings.loadOrCreate() && !settings.InputFolderPath.isEmpty()) {
        // The monitor imports into the days this dashboard shows: follow each import, and read
        // the day again once it closes (an import may also have added grades).
        // A polling pass opens no box: the monitor lists the grades it could not map.
        open(*this, settings, [this] {
            // Raised just around this refresh, whose loads have finished by the time it returns.
            // Left on, it would also silence the warning when the user picks another day.
            m_unmappedGradesQuiet = true;
            refresh();
            m_unmappedGradesQuiet = false;
        });
        // Runs with the flag down again, so grades that are still unmapped are reported here.
        refresh();
        return;
    }
    ::showErrorMessage(
        this, L"You have not setup the Gas Station Settings, please do so before running the Live Monitor",
        marlString());
}
