// Stations of one shop ringing up sales at once: each station is a process of its own with its
// own connection to the shared database, saving through the order save. Used by the station
// tests and the stations benchmark.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestProcess.h"
#include "marlString.h"

class marlDatabase;

// Two customers and the few products that every station sells.
struct StationShop {
    marlString customerId;      // of sales 0 and 1, 4 and 5, ...
    marlString otherCustomerId; // of sales 2 and 3, 6 and 7, ...
    std::vector<marlString> productIds;
};

struct StationResult {
    int saved = 0;
    int failed = 0;
    std::vector<double> saveMillis; // every save, saved or not
    std::string firstError;
    std::vector<std::string> errors; // every failed save's text
    bool finished = false;           // the process ended on its own and wrote its results
};

// Plants the shop into the application's database: two customers and three products.
StationShop plantStationShop();

// The quantity of product `index` (0 to 2) in sale `n`.
double stationSaleQuantity(int index, int n);

// Sale `n` of a station: the shop's products in quantities that keep their decimals, settled,
// partly paid. 1 when the order save stored it, its key then in orderId when given.
int saveStationSale(const StationShop& shop, int n, marlString& errorText, marlString* orderId = nullptr);

// The shop's stored counters, read through the application's database.
struct StationCounters {
    std::vector<double> stock; // per product, in the shop's order
    double balance = 0;        // both customers'
};
StationCounters readStationCounters(const StationShop& shop);
// The orders whose stored PaymentsTotal is not what their stored payments add up to; -1 when the
// query fails.
int ordersWithAnotherPaymentsTotal();
// The stock of each product once every station has saved `sales` sales: what they took out.
std::vector<double> expectedStationStock(int stations, int sales);

// Starts `stations` processes, each opening its own database with `open` and saving `sales`
// sales; waits for all and reads their results from files in `folder`. A station still saving at
// `bound` fails the run (a benchmark's thousands of sales take longer than a test's station).
std::vector<StationResult> runStations(int stations, int sales, const std::string& folder,
                                       const std::function<std::unique_ptr<marlDatabase>()>& open,
                                       const StationShop& shop,
                                       std::chrono::milliseconds bound = testsupport::kStationBound);

// Step `n` of a station that keeps the shop's records besides selling: sale `n`, and on every fifth
// step a product's or a customer's details loaded and saved through its own record save, as the
// product form's and the customer form's Save do. 1 when both were stored.
int saveStationSaleAndRecord(const StationShop& shop, int n, marlString& errorText);

// `stations` processes each taking `steps` such steps, as runStations.
std::vector<StationResult>
runStationsSavingRecords(int stations, int steps, const std::string& folder,
                         const std::function<std::unique_ptr<marlDatabase>()>& open, const StationShop& shop);

// Round `n` of a re-save of the stored order: loads it, gives its lines the quantities of sale
// `n` and saves it with one payment of n + 1. 1 when stored.
int resaveStationOrder(const marlString& orderId, int n, marlString& errorText);

// `stations` processes each re-saving the stored order `rounds` times, as runStations.
std::vector<StationResult> runResavingStations(int stations, int rounds, const std::string& folder,
                                               const std::function<std::unique_ptr<marlDatabase>()>& open,
                                               const marlString& orderId);

// One station's stale copy of an order: the order (sale 0) is loaded twice; the first copy is
// saved twice in a row, then the second copy, loaded before those saves, is saved; reopened, it is
// saved again.
struct StaleSaveOutcome {
    int firstSaves = 0; // of 2
    int staleSaved = -1;
    marlString staleError;
    StationCounters beforeStale;
    StationCounters afterStale;
    int reopenedSaved = -1;
};
StaleSaveOutcome saveOverAStaleLoad(const StationShop& shop);

// The same, but every process is killed with SIGKILL at a random moment after its start,
// between 0 and maxMillis ms; returns when all are gone.
void runStationsKilled(int stations, int maxMillis,
                       const std::function<std::unique_ptr<marlDatabase>()>& open, const StationShop& shop);
