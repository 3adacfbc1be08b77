#include "App_KitchenMonitor.h"

#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "ShellImages.h"
#include "SqlParameters.h"
#include "marlDatabase.h"
#include "marlSqlText.h"

#include <cmath>

namespace {
constexpr int F = marlTablePanel::FILL;

// The open lines of this location's orders that are not voided; the same joins and filters serve
// the lines and their add-ons.
constexpr const wchar_t* kOpenLineJoin =
    L" FROM OrderDetail d INNER JOIN OrderHeader h ON h.marluid = d.OrderID";
marlString openLineFilter() {
    return L" COALESCE(d.ItemType, '') <> ? AND COALESCE(d.FullfilledQuantity, 0) < d.OrderQuantity"
           L" AND d.locationid = ? AND COALESCE(h.OrderStatus, '') <> ? AND " +
           sqlActiveRow(L"d") + L" AND " + sqlActiveRow(L"h");
}

SqlParameters openLineParameters(const marlDatabase& database) {
    SqlParameters parameters;
    parameters.addText(L"RETURN");
    parameters.addText(database.getLocationId());
    parameters.addText(L"Voided");
    return parameters;
}

int wholeCount(const marlString& text) {
    return static_cast<int>(std::floor(text.toDouble(-1)));
}
} // namespace

App_KitchenMonitor::App_KitchenMonitor() {
    buildLayout();
}

App_KitchenMonitor::~App_KitchenMonitor() {
    refreshTimer.stop();
}

void App_KitchenMonitor::buildLayout() {
    addRow(F, -1);
    addColumn(F, -1);
    addComponent(&queue, 0, 0, 1, 1, -1);
    queue.setListener(this);
    queue.setCountDownMode(1);
    reloadQueue();
    refreshTimer.start(this, kRefreshMs);
}

void App_KitchenMonitor::reloadQueue() {
    busy = 1;
    queue.clear();
    queue.setPaintEnabled(0);
    if (auto* database = dynamic_cast<marlDatabase*>(RecordStore::database())) {
        ReadOnlyCursor cursor;
        if (database->runQuery(cursor,
                               marlString(L"SELECT d.marluid, h.NativeID AS OrderNumber, d.OrderID, d.Name,"
                                          L" d.OrderQuantity, d.FullfilledQuantity") +
                                   kOpenLineJoin + L" WHERE" + openLineFilter() +
                                   L" ORDER BY d.updatedatetime",
                               openLineParameters(*database))) {
            while (cursor.moveNext()) {
                const int remaining = wholeCount(cursor.getColumnValue(L"OrderQuantity")) -
                                      wholeCount(cursor.getColumnValue(L"FullfilledQuantity"));
                if (remaining < 1)
                    continue;
                const marlString orderId = cursor.getColumnValue(L"OrderID");
                bool present = false;
                for (int i = 0; i < queue.getItemCount() && !present; ++i) {
                    marlString id;
                    marlString title;
                    queue.getItemAt(i, id, title);
                    present = id.equalsIgnoreCase(orderId);
                }
                if (!present)
                    queue.addItem(orderId, L"Order " + cursor.getColumnValue(L"OrderNumber"));
                queue.addLine(orderId, cursor.getColumnValue(L"marluid"), cursor.getColumnValue(L"Name"),
                              remaining);
            }
        }
        loadAddOns();
    }
    queue.setPaintEnabled(1);
    busy = 0;
}

// One statement for every listed line's add-ons, joined on the line's key, in the order chosen.
void App_KitchenMonitor::loadAddOns() {
    auto* database = dynamic_cast<marlDatabase*>(RecordStore::database());
    if (!database)
        return;
    ReadOnlyCursor cursor;
    if (!database->runQuery(
            cursor,
            marlString(L"SELECT d.OrderID, a.OrderDetailID, a.Description FROM OrderDetailAddOn a"
                       L" INNER JOIN OrderDetail d ON d.marluid = a.OrderDetailID"
                       L" INNER JOIN OrderHeader h ON h.marluid = d.OrderID"
                       L" WHERE ") +
                sqlActiveRow(L"a") + L" AND" + openLineFilter() + L" ORDER BY a.NativeID",
            openLineParameters(*database)))
        return;
    while (cursor.moveNext())
        queue.addSubLine(cursor.getColumnValue(L"OrderID"), cursor.getColumnValue(L"OrderDetailID"),
                         cursor.getColumnValue(L"Description"));
}

void App_KitchenMonitor::timerFired(int64_t) {
    if (!busy)
        reloadQueue();
}

int App_KitchenMonitor::queueItemActivated(int, marlFulfillmentItem& card, marlFulfillmentLine& line,
                                           const marlString& text, int, int) {
    busy = 1;
    const marlString cardId = card.id;
    const marlString lineId = line.id;
    if (askQuestion(L"Update and remove the item [" + text + L"] from order [" + cardId + L"]",
                    L"Update item?", 5) != 1) {
        busy = 0;
        return 0;
    }
    auto* database = dynamic_cast<marlDatabase*>(RecordStore::database());
    // Counted in the database, so that stations sharing it never overwrite each other's marks.
    SqlParameters raise;
    raise.addText(lineId);
    if (!database ||
        !RecordStore::executeWithValues(L"UPDATE OrderDetail SET FullfilledQuantity ="
                                        L" COALESCE(FullfilledQuantity, 0) + 1 WHERE marluid = ?"
                                        L" AND COALESCE(FullfilledQuantity, 0) + 1 <= OrderQuantity",
                                        raise)) {
        busy = 0;
        return 0;
    }
    SqlParameters key;
    key.addText(lineId);
    ReadOnlyCursor cursor;
    if (!database->runQuery(
            cursor, L"SELECT OrderQuantity, FullfilledQuantity FROM OrderDetail WHERE marluid = ?", key) ||
        !cursor.moveNext()) {
        busy = 0;
        return 0;
    }
    const int remaining = wholeCount(cursor.getColumnValue(L"OrderQuantity")) -
                          wholeCount(cursor.getColumnValue(L"FullfilledQuantity"));
    if (remaining < 1) {
        queue.removeLine(cardId, lineId);
        if (queue.countMainLines(cardId) < 1)
            queue.removeItem(cardId);
    } else {
        // What the database holds, whatever other stations marked meanwhile.
        line.remaining = remaining;
        line.done = 0;
        queue.repaint();
    }
    busy = 0;
    return 1;
}

App_KitchenMonitorDialog::App_KitchenMonitorDialog() = default;

App_KitchenMonitorDialog::~App_KitchenMonitorDialog() = default;

void App_KitchenMonitorDialog::windowCreated(WindowEvent&) {
    setTitle(L"Active Orders");
    setCentered(1);
    setMaximized();
    result = 0;
    closeButton.setText(L"Close");
    closeButton.setImage(shellImagePath(L"close.gif"), 1);
    refreshButton.setText(L"Refresh");
    refreshButton.setImage(shellImagePath(L"rebuilddatabase.gif"), 1);
    closeButton.setActionHandler(this);
    refreshButton.setActionHandler(this);
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(20, 20, 20, 20);
        for (int width : {120, F, 120})
            panel->addColumn(width, -1);
        for (int height : {F, 15, 30})
            panel->addRow(height, -1);
        panel->addComponent(&monitor, 0, 0, 3, 1, -1);
        panel->addComponent(&refreshButton, 0, 2, 1, 1, -1);
        panel->addComponent(&closeButton, 2, 2, 1, 1, -1);
    }
}

int App_KitchenMonitorDialog::canClose(WindowEvent&) {
    monitor.stopRefreshing();
    return 1;
}

void App_KitchenMonitorDialog::actionPerformed(ActionEvent& event) {
    if (event.getSourceId() == refreshButton.getId()) {
        monitor.reloadQueue();
    } else if (event.getSourceId() == closeButton.getId()) {
        result = 0;
        closeWindow();
    }
}
