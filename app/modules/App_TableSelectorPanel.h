// The restaurant's floor at the counter: one tile per table showing its state; a press seats,
// reserves, frees the table or opens its dine-in order in the sale screen. The states are read
// again on every press and every 30 seconds, so that what other counters did shows.
#pragma once

#include "App_OrderSavelistener.h"
#include "ShellSlots.h"
#include "marlHandlers.h"
#include "marlIconGrid.h"
#include "marlTablePanel.h"
#include "marlTimer.h"

class FloorLayoutItemRecord;

class App_TableSelectorPanel : public marlTablePanel,
                               public TableSelector,
                               public App_OrderSavelistener,
                               public marlActionHandler,
                               public marlTimerHandler {
public:
    static constexpr int64_t kRefreshMs = 30000;

    App_TableSelectorPanel();
    ~App_TableSelectorPanel() override;

    marlTablePanel& component() override { return *this; }
    void reloadTables() override;
    // The tiles carry their own action; the handler is kept for its callers.
    void actionPerformed(ActionEvent&) override {}
    void orderSaved(const marlString& orderUid, const marlString& orderNumber) override;
    // Not while a box or dialog holds the floor's window: a press in progress keeps its tiles.
    void timerFired(int64_t timerId) override;

    marlString selectedTableId;
    marlIconGrid tiles;
    marlTimer refreshTimer;

private:
    void buildLayout();
    void showTableStatus(const FloorLayoutItemRecord& table);
    void pressTable(const marlString& tableUid, int x, int y);
    // A new order for the guests seated at the table; a table left with nothing ordered goes back
    // to `before`.
    void openNewOrder(const FloorLayoutItemRecord& table, const FloorLayoutItemRecord& before);
    // After the order screen closes: a table left with nothing ordered is free again.
    void releaseIfNothingOrdered();
    void freeTable(FloorLayoutItemRecord& table);
};
