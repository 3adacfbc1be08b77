// "Active Orders": the kitchen's board of open order lines with their add-ons, rebuilt every 30
// seconds and on "Refresh"; a press marks one item of a line done in the database.
#pragma once

#include "marlButton.h"
#include "marlDialog.h"
#include "marlFulfillmentQueue.h"
#include "marlHandlers.h"
#include "marlTablePanel.h"
#include "marlTimer.h"

class App_KitchenMonitor : public marlTablePanel,
                           public marlTimerHandler,
                           public marlFulfillmentQueueListener {
public:
    static constexpr int64_t kRefreshMs = 30000;

    App_KitchenMonitor();
    ~App_KitchenMonitor() override;

    void reloadQueue();
    void timerFired(int64_t timerId) override;
    int queueItemActivated(int lineNumber, marlFulfillmentItem& card, marlFulfillmentLine& line,
                           const marlString& text, int remaining, int done) override;
    void stopRefreshing() { refreshTimer.stop(); }

    marlTimer refreshTimer;
    int busy = 0;
    marlFulfillmentQueue queue;

private:
    void buildLayout();
    void loadAddOns();
};

class App_KitchenMonitorDialog : public marlDialog {
public:
    App_KitchenMonitorDialog();
    ~App_KitchenMonitorDialog() override;

    void windowCreated(WindowEvent& event) override;
    int canClose(WindowEvent& event) override;
    // The buttons carry their own actions; the window's handler is kept for its callers.
    void actionPerformed(ActionEvent&) override {}

    App_KitchenMonitor monitor;
    marlButton refreshButton;
    marlButton closeButton;
    int result = 0;
};
