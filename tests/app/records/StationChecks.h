// What every station test checks of the shop its stations sold in, on either database.
#pragma once

#include <gtest/gtest.h>

#include "OrderHeaderRecord.h"
#include "StationSales.h"
#include "StockAndBalance.h"

// The counters as the saves left them are the counters the rebuild computes from the rows, and
// every order's payments total is its payments'.
inline void expectCountersMatchTheirRebuild(const StationShop& shop) {
    EXPECT_EQ(0, ordersWithAnotherPaymentsTotal());
    const StationCounters live = readStationCounters(shop);
    rebuildInventoryCounts(marlString());
    ASSERT_EQ(1, rebuildCustomerBalances(marlString()));
    const StationCounters rebuilt = readStationCounters(shop);
    ASSERT_EQ(live.stock.size(), rebuilt.stock.size());
    for (size_t i = 0; i < live.stock.size(); ++i)
        EXPECT_NEAR(live.stock[i], rebuilt.stock[i], 1e-6) << "product " << i;
    EXPECT_NEAR(live.balance, rebuilt.balance, 0.005);
}

// The save over the stale copy is refused and changes no counter; the copy reopened saves.
inline void expectStaleSaveRefused(const StaleSaveOutcome& outcome) {
    EXPECT_EQ(2, outcome.firstSaves);
    EXPECT_EQ(0, outcome.staleSaved);
    EXPECT_EQ(marlString(kOrderChangedElsewhere).str(), outcome.staleError.str());
    EXPECT_EQ(outcome.beforeStale.stock, outcome.afterStale.stock);
    EXPECT_EQ(outcome.beforeStale.balance, outcome.afterStale.balance);
    EXPECT_EQ(1, outcome.reopenedSaved);
}
