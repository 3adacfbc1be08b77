/*
 * Shows the open kitchen lines as one card per order and takes items off as the cook presses them.
 * The board is rebuilt from the database at construction, on each timer tick that finds it idle
 * and on the refresh button. The busy flag is raised during a rebuild and while a press is
 * handled, so that a tick does not clear the queue under a handler that still holds references
 * into it. The dialog only hosts the panel and stops its timer on closing.
 */
#include "App_KitchenMonitor.h"

#include "KitchenQueries.h"
#include "ShellImages.h"

namespace {
constexpr int F = marlTablePanel::FILL;
} // namespace

App_KitchenMonitor::App_KitchenMonitor() {
    buildLayout();
}

App_KitchenMonitor::~App_KitchenMonitor() {
    // Members are destroyed in reverse order, so the queue goes before the timer; stopping first
    // keeps a tick from reloading a queue that is gone.
    refreshTimer.stop();
}

void App_KitchenMonitor::buildLayout() {
    addRow(F, -1);
    addColumn(F, -1);
    addComponent(&queue, 0, 0, 1, 1, -1);
    queue.setListener(this);
    queue.setCountDownMode(1);
    // Filled once before the timer starts, otherwise the board would stay empty for the first 30
    // seconds.
    reloadQueue();
    refreshTimer.start(this, kRefreshMs);
}

void App_KitchenMonitor::reloadQueue() {
    busy = 1;
    queue.clear();
    // Painting stays off until lines and add-ons are both in, so a half-built board is not drawn.
    queue.setPaintEnabled(0);
    // An order comes back once for each of its lines but gets one card: lines of orders A, A and B
    // give two cards, the first with two lines. Ids that differ only in case count as the same
    // order.
    for (const KitchenOpenLine& line : loadKitchenOpenLines()) {
        bool present = false;
        for (int i = 0; i < queue.getItemCount() && !present; ++i) {
            marlString id;
            marlString title;
            queue.getItemAt(i, id, title);
            present = id.equalsIgnoreCase(line.orderId);
        }
        // The cook finds the guests by their table.
        if (!present)
            queue.addItem(
                line.orderId,
                L"Order " + line.orderNumber +
                    (line.tableName.isEmpty() ? marlString() : marlString(L" - Table ") + line.tableName));
        queue.addLine(line.orderId, line.lineId, line.name, line.remaining);
    }
    // Runs after the loop because add-ons are attached by order and line id to lines already on
    // the board.
    loadAddOns();
    queue.setPaintEnabled(1);
    busy = 0;
}

void App_KitchenMonitor::loadAddOns() {
    for (const KitchenLineAddOn& addOn : loadKitchenOpenLineAddOns())
        queue.addSubLine(addOn.orderId, addOn.lineId, addOn.description);
}

void App_KitchenMonitor::timerFired(int64_t) {
    // A tick that finds the board busy is dropped, not postponed; the next one comes a full
    // interval later.
    if (!busy)
        reloadQueue();
}

// Returns 1 when an item was marked, and 0 when the cook declines or the database step fails; in
// both of those cases the board stays as it was.
int App_KitchenMonitor::queueItemActivated(int, marlFulfillmentItem& card, marlFulfillmentLine& line,
                                           const marlString& text, int, int) {
    busy = 1;
    // card and line are references into the queue and may not outlive the removal below, where
    // cardId is still needed, so the ids are copied.
    const marlString cardId = card.id;
    const marlString lineId = line.id;
    if (askQuestion(L"Update and remove the item [" + text + L"] from order [" + cardId + L"]",
                    L"Update item?", QuestionYesNo) != AnswerYes) {
        busy = 0;
        return 0;
    }
    int remaining = 0;
    if (!markKitchenItemDone(lineId, remaining)) {
        busy = 0;
        return 0;
    }
    // If the database reports 2 items left, the line stays and shows 2. If it reports 0, the line
    // goes, and the card follows once no main line is left on it.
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
    closeButton.setAction([this] {
        result = 0;
        closeWindow();
    });
    refreshButton.setAction([this] { monitor.reloadQueue(); });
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
