#include "App_TableSelectorPanel.h"

#include "App_SaleDialog.h"
#include "FloorLayoutItemRecord.h"
#include "IDatabase.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"
#include "RestaurantTableQueries.h"
#include "TableSeating.h"
#include "marlApplication.h"
#include "marlDates.h"
#include "marlMultipleInputDialog.h"
#include "marlNumberEntry.h"
#include "marlPopupMenu.h"
#include "marlWindow.h"

#include <vector>

namespace {
constexpr int F = marlTablePanel::FILL;

bool isAvailable(const marlString& status) {
    return status.isEmpty() || status.equalsIgnoreCase(marlString(L"Available"));
}

marlString seatedElsewhereQuestion(const TableSeatedBy& seated) {
    const marlString by =
        seated.station.isEmpty() ? marlString(L"at another station") : L"at station " + seated.station;
    const marlString when =
        seated.at.isEmpty() ? marlString() : L" on " + formatTimestampForDisplay(seated.at);
    return L"This table was seated " + by + when +
           L" and its order is not saved yet. Mark it as available for other guests?";
}

// The order screen names the table as its tile does, and the guests seated there.
TableSeating seatingAt(const FloorLayoutItemRecord& table) {
    return {table.Name, table.GuestName, table.GuestCount};
}
} // namespace

App_TableSelectorPanel::App_TableSelectorPanel() {
    buildLayout();
}

App_TableSelectorPanel::~App_TableSelectorPanel() {
    refreshTimer.stop();
}

void App_TableSelectorPanel::buildLayout() {
    setMargins(0, 0, 0, 0);
    addRow(F, -1);
    for (int width : {F, 100, 100})
        addColumn(width, -1);
    addComponent(&tiles, 0, 0, 3, 1, -1);
    tiles.setColumnCount(10);
    tiles.setRowCount(10);
    tiles.setHorizontalGap(5);
    tiles.setVerticalGap(5);
    tiles.setAction([this](ActionEvent& event) { pressTable(event.getText2(), event.getX(), event.getY()); });
    tiles.setCellOutlinesShown(0);
    tiles.setPressedTileHighlighted(1);
    tiles.setTilesFilled(1);
    reloadTables();
}

void App_TableSelectorPanel::showTableStatus(const FloorLayoutItemRecord& table) {
    tiles.clearTileTexts(table.marluid);
    tiles.addTileText(table.marluid, table.Status);
}

void App_TableSelectorPanel::reloadTables() {
    tiles.setPaintEnabled(0);
    tiles.removeAllTiles();
    RecordsetHandle recordset(RecordStore::database());
    if (recordset.isValid()) {
        IDatabase* db = recordset.database();
        if (db->RecordsetOpen(recordset.id(), FloorLayoutItemRecord::tableName(), marlString(), 1))
            for (int more = db->RecordsetMoveFirst(recordset.id()); more;
                 more = db->RecordsetMoveNext(recordset.id())) {
                FloorLayoutItemRecord table;
                table.readFrom(recordset.id());
                tiles.addTile(table.marluid, table.Name, table.ActionName, table.StartColumn, table.StartRow,
                              table.ColumnSpan, table.RowSpan, table.ImagePath, table.BackgroundColor,
                              table.ForegroundColor);
                showTableStatus(table);
            }
    }
    tiles.setPaintEnabled(1);
    // The main window that carries the timer may come after the panel.
    if (!refreshTimer.isRunning())
        refreshTimer.start(this, kRefreshMs);
}

void App_TableSelectorPanel::timerFired(int64_t) {
    marlWindow* window = getOwnerWindow();
    if (window == nullptr || window->isHeldByDialog() || !isVisible())
        return;
    reloadTables();
}

void App_TableSelectorPanel::openNewOrder(const FloorLayoutItemRecord& table,
                                          const FloorLayoutItemRecord& before) {
    App_SaleDialog sale{marlString()};
    sale.setOrderSaveListener(this);
    sale.seatAt(seatingAt(table));
    marlString walkIn;
    getWalkInCustomerId(walkIn);
    marlString orderUid;
    sale.newOrder(this, L"DineIn", orderUid, walkIn, {}, marlString(), marlString());
    // Nothing ordered: the table goes back to what it was before the order was begun.
    marlString error;
    if (!returnTableWithoutLines(selectedTableId, before.Status, before.GuestName, before.GuestCount,
                                 error)) {
        showErrorMessage(error, marlString());
        return;
    }
    reloadTables();
}

void App_TableSelectorPanel::releaseIfNothingOrdered() {
    marlString error;
    if (!releaseTableWithoutLines(selectedTableId, error)) {
        showErrorMessage(error, marlString());
        return;
    }
    reloadTables();
}

void App_TableSelectorPanel::freeTable(FloorLayoutItemRecord& table) {
    marlString error;
    // An open order keeps the table; guests another counter seated keep it unless the person,
    // told who seated them and when, frees it (that till may have stopped).
    TableSeatedBy seated;
    int freed = freeTableForOtherGuests(table.marluid, nullptr, seated, error);
    if (!freed && seated.seated) {
        if (askQuestion(seatedElsewhereQuestion(seated), L"Table Seated At Another Station", QuestionYesNo) !=
            AnswerYes) {
            reloadTables();
            return;
        }
        const TableSeatedBy agreed = seated;
        error = marlString();
        freed = freeTableForOtherGuests(table.marluid, &agreed, seated, error);
    }
    if (!freed) {
        showErrorMessage(error, marlString());
        reloadTables();
        return;
    }
    table.Status = L"Available";
    table.OrderID = marlString();
    table.GuestName = marlString();
    table.GuestCount = 0;
    showTableStatus(table);
    showInfoMessage(L"The selected table is now available for seating and reservation", marlString());
}

void App_TableSelectorPanel::pressTable(const marlString& tableUid, int x, int y) {
    // What the other counters did since the last read shows before the menu does.
    reloadTables();
    FloorLayoutItemRecord table;
    if (!table.loadByUid(tableUid))
        return;
    selectedTableId = table.marluid;
    const bool wasAvailable = isAvailable(table.Status);
    marlWindow* owner = getOwnerWindow();
    if (wasAvailable) {
        marlPopupMenu menu;
        menu.addItem(L"Seat Guest(s)", 1, 1);
        menu.addSeparator();
        menu.addItem(L"Reserve Table", 2, 1);
        const int choice = menu.show(x, y, owner);
        if (choice != 1 && choice != 2)
            return;
        marlString guestName = table.GuestName;
        marlString guestCount;
        NumberField guests;
        guests.name = L"Number of Guests";
        guests.emptyIsZero = true;
        guests.whole = true;
        if (!marlMultipleInputDialog::askTwoValues(this, L"Guest Name:", guestName, L"Number of Guests:",
                                                   guestCount, L"Enter guest name and count", 6, 1, 400,
                                                   std::nullopt, guests,
                                                   {FloorLayoutItemRecord::columnWidth(L"GuestName")}))
            return;
        double count = 0.0;
        if (!readNumberEntry(this, guests, guestCount, count))
            return;
        table.GuestName = guestName;
        table.GuestCount = static_cast<int>(count);
        table.Status = choice == 1 ? L"Occupied" : L"Reserved";
        marlString error;
        if (!claimAvailableTable(table.marluid, table.Status, table.GuestName, table.GuestCount, error)) {
            showErrorMessage(L"Error reserving selected table: " + error, marlString());
            // Another counter took it: show what is stored now.
            reloadTables();
            return;
        }
        showTableStatus(table);
        if (choice == 2)
            return;
        FloorLayoutItemRecord before;
        before.Status = L"Available";
        openNewOrder(table, before);
        return;
    }
    if (!table.OrderID.isEmpty()) {
        marlPopupMenu menu;
        menu.addItem(L"Edit Order", 1, 1);
        menu.addSeparator();
        menu.addItem(L"Mark Table as Available For Other Guests", 2, 1);
        const int choice = menu.show(x, y, owner);
        if (choice == 1) {
            App_SaleDialog sale{marlString()};
            sale.setOrderSaveListener(this);
            sale.seatAt(seatingAt(table));
            sale.openOrder(this, table.OrderID);
            releaseIfNothingOrdered();
        } else if (choice == 2) {
            freeTable(table);
        }
        return;
    }
    marlPopupMenu menu;
    menu.addItem(L"New Order", 1, 1);
    menu.addSeparator();
    menu.addItem(L"Mark Table as Available For Other Guests", 2, 1);
    const int choice = menu.show(x, y, owner);
    if (choice == 1) {
        // Another counter may have seated the table (its order not saved yet) or saved an order
        // for it since it was read: one table, one open order.
        marlString error;
        if (!claimTableForNewOrder(table, error)) {
            showErrorMessage(error, marlString());
            reloadTables();
            return;
        }
        openNewOrder(table, table);
    } else if (choice == 2) {
        freeTable(table);
    }
}

void App_TableSelectorPanel::orderSaved(const marlString& orderUid, const marlString&) {
    if (selectedTableId.isEmpty())
        return;
    marlString status;
    if (!readActiveOrderStatus(orderUid, status))
        return;
    const bool settled = status.equalsIgnoreCase(marlString(L"Settled"));
    FloorLayoutItemRecord table;
    if (!table.loadByUid(selectedTableId))
        return;
    marlString error;
    const int saved = settled
                          ? freeTableOfOrder(table.marluid, orderUid, error)
                          : nameTableOrder(table.marluid, table.GuestName, table.GuestCount, orderUid, error);
    if (!saved) {
        showErrorMessage(error, marlString());
        return;
    }
    reloadTables();
}
