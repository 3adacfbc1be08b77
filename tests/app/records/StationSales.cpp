/*
 * Plays a shop whose stations sell at the same time, each as a forked process with its own
 * database connection, and reads back what their saves did to stock and balances. The shop must be
 * planted before the stations start, because the children know its keys only from the memory they
 * inherit. A child cannot hand memory back, so it writes one line per save to a text file that the
 * parent reads afterwards. What a sale contains depends only on its step number, so the expected
 * stock can be worked out without the database.
 */
#include "StationSales.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "CustomerRecord.h"
#include "OrderHeaderRecord.h"
#include "OrderPaymentEntry.h"
#include "ProductRecord.h"
#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "SqlParameters.h"
#include "TestProcess.h"
#include "marlApplication.h"
#include "marlDatabase.h"

namespace {

struct ShopProduct {
    const wchar_t* sku;
    double price;
    double quantity; // a weighed one keeps three decimals
};

// plantStationShop fills productIds in this order, and the sales use one index for both lists.
// Reordering one without the other would sell a product under another's SKU and price.
constexpr ShopProduct kProducts[] = {{L"COFFEE", 2.5, 1}, {L"CHEESE", 12.4, 0.125}, {L"BREAD", 3.75, 2}};

std::string resultPath(const std::string& folder, int station) {
    return folder + "/station-" + std::to_string(station) + ".txt";
}

using StationSave = std::function<int(int n, marlString& errorText)>;

// The child's work: its own connection, the saves, then its results; it never returns.
[[noreturn]] void runStation(int station, int sales, const std::string& folder,
                             const std::function<std::unique_ptr<marlDatabase>()>& open,
                             const StationSave& save) {
    // Opened after the fork, so that the connection belongs to this process alone. A SQLite
    // connection must not be carried across a fork.
    std::unique_ptr<marlDatabase> db = open();
    std::ostringstream out;
    if (db == nullptr) {
        // Shaped like a result line, so the parent reads it as one failed save with this text
        // instead of as a station with nothing to report.
        out << "0 0 cannot open the database\n";
    } else {
        // The records find their database through the application object. The child has its own
        // copy of it, so this does not touch the parent or the other stations.
        marlApplication::getInstance().setDatabase(db.get(), nullptr);
        marlApplication::getInstance().setLoggedInUser(L"emp-" + marlString::fromLong(station), L"clerk");
        for (int n = 0; n < sales; ++n) {
            marlString error;
            const auto start = std::chrono::steady_clock::now();
            const int saved = save(n, error);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            // The error goes last because it may contain blanks; the reader takes the rest of the
            // line as text. Lines are collected in memory, so no file is written between the timed
            // saves.
            out << saved << ' ' << ms << ' ' << error.toUtf8() << '\n';
        }
        // The application lets go of the pointer before the connection it refers to is destroyed.
        marlApplication::getInstance().setDatabase(nullptr, nullptr);
        db.reset();
    }
    const std::string path = resultPath(folder, station);
    {
        // The inner block closes the file, and so writes it out, before the rename below. A reader
        // then finds either the whole result under the final name or no file at all.
        std::ofstream file(path + ".part");
        file << out.str();
    }
    std::rename((path + ".part").c_str(), path.c_str());
    // Leaves without running the exit handlers and static destructors inherited from the parent,
    // which belong to the test process.
    _exit(0);
}

StationResult readResult(const std::string& path) {
    StationResult result;
    std::ifstream in(path);
    if (!in)
        return result;
    // A station that ended before its rename left no file, so finished is set only once the file
    // could be opened.
    result.finished = true;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int saved = 0;
        double ms = 0;
        fields >> saved >> ms;
        result.saveMillis.push_back(ms);
        // A line such as "0 12.5 some text" counts as failed, took 12.5 ms and gives "some text".
        // Anything other than 1 is a failure, but its time is kept all the same.
        if (saved == 1) {
            ++result.saved;
            continue;
        }
        ++result.failed;
        std::string error;
        std::getline(fields, error);
        if (!error.empty() && error[0] == ' ')
            error.erase(0, 1);
        if (error.empty())
            error = "(no error text)";
        result.errors.push_back(error);
        if (result.firstError.empty())
            result.firstError = error;
    }
    return result;
}

} // namespace

StationShop plantStationShop() {
    StationShop shop;
    marlString error;
    // The loop runs over the addresses of the two key fields, so the same body can fill each one
    // and tell by the address which name to use.
    for (marlString* id : {&shop.customerId, &shop.otherCustomerId}) {
        CustomerRecord customer;
        customer.Name = id == &shop.customerId ? L"Station Customer" : L"Other Station Customer";
        customer.save(error);
        *id = customer.marluid;
    }
    for (const ShopProduct& p : kProducts) {
        ProductRecord product;
        product.Sku = p.sku;
        product.Name = p.sku;
        product.CategoryID = L"cat";
        product.Price = p.price;
        // Stock is what the movements give, so the rebuild of the count starts where the shop did.
        product.CurrentInventory = 0;
        product.save(error);
        shop.productIds.push_back(product.marluid);
    }
    return shop;
}

// Adds 0, 1 or 2 to the product's own quantity in turn. For CHEESE at n = 5 that is 0.125 + 2 =
// 2.125.
double stationSaleQuantity(int index, int n) {
    return kProducts[index].quantity + (n % 3);
}

int saveStationSale(const StationShop& shop, int n, marlString& errorText, marlString* orderId) {
    OrderHeaderRecord order;
    order.OrderDate = L"20240305";
    // The customer changes every two steps: 0 and 1 go to the first, 2 and 3 to the other. The
    // product order changes on every step, so both customers get sales in both orders.
    order.CustomerID = (n / 2) % 2 == 0 ? shop.customerId : shop.otherCustomerId;
    order.OrderStatus = L"Settled";
    // Every other sale rings the products up the other way round, as cashiers do: two saves then
    // reach the same products in opposite orders.
    const size_t count = std::min(shop.productIds.size(), std::size(kProducts));
    for (size_t at = 0; at < count; ++at) {
        // With three products an even n visits 0, 1, 2 and an odd one 2, 1, 0.
        const size_t i = n % 2 == 0 ? at : count - 1 - at;
        const ShopProduct& p = kProducts[i];
        order.addDetail(shop.productIds[i], p.sku, L"", L"cat", p.sku,
                        stationSaleQuantity(static_cast<int>(i), n), p.price, L"", 8.875, 0, 0, 0, L"", 0, 0,
                        L"", L"SALE");
    }
    std::vector<OrderPaymentEntry> payments(1);
    payments[0].PaymentType = L"Cash";
    // Less than the goods cost: at n = 0 they come to 2.5 + 1.55 + 7.5 = 11.55 before tax, so part
    // of the order stays unpaid.
    payments[0].PaymentAmount = 5.0;
    const int saved = order.save(payments, 1, errorText);
    if (orderId != nullptr)
        *orderId = order.marluid;
    return saved;
}

int saveStationSaleAndRecord(const StationShop& shop, int n, marlString& errorText) {
    if (!saveStationSale(shop, n, errorText))
        return 0;
    // Steps 4, 9, 14 and so on also save a record; the others end with the sale.
    if (n % 5 != 4)
        return 1;
    // Products and customers by turns, each of them in its turn.
    const int turn = n / 5;
    const marlString note = L"step " + marlString::fromLong(n);
    // Step 4 is turn 0 and takes the first product, step 9 the first customer, step 14 the second
    // product and step 19 the other customer. Halving the turn keeps both lists moving one place
    // at a time.
    if (turn % 2 == 0) {
        ProductRecord product;
        if (!product.loadByUid(shop.productIds[static_cast<size_t>(turn / 2) % shop.productIds.size()])) {
            errorText = L"the product cannot be read";
            return 0;
        }
        product.CustomField1Value = note;
        // The step now counts as this save does. A 0 here does not mean that the sale is missing,
        // as it was stored before.
        return product.save(errorText);
    }
    CustomerRecord customer;
    if (!customer.loadByUid((turn / 2) % 2 == 0 ? shop.customerId : shop.otherCustomerId)) {
        errorText = L"the customer cannot be read";
        return 0;
    }
    customer.Note = note;
    return customer.save(errorText);
}

int resaveStationOrder(const marlString& orderId, int n, marlString& errorText) {
    OrderHeaderRecord order;
    // Loaded afresh on every round, because other stations save the same order and a copy kept
    // from an earlier round would be out of date.
    if (!order.loadByUid(orderId)) {
        errorText = L"the order cannot be read";
        return 0;
    }
    for (OrderDetailRecord& line : order.details) {
        for (size_t i = 0; i < std::size(kProducts); ++i)
            if (line.Sku.equalsIgnoreCase(kProducts[i].sku))
                line.OrderQuantity = stationSaleQuantity(static_cast<int>(i), n);
        // The line's tax amounts follow from its quantity, so they are worked out again after the
        // change and before the save.
        line.refreshTaxAmounts();
    }
    std::vector<OrderPaymentEntry> payments(1);
    payments[0].PaymentType = L"Cash";
    payments[0].PaymentAmount = n + 1;
    return order.save(payments, 1, errorText);
}

StaleSaveOutcome saveOverAStaleLoad(const StationShop& shop) {
    StaleSaveOutcome outcome;
    marlString error;
    marlString orderId;
    if (!saveStationSale(shop, 0, error, &orderId))
        return outcome;
    OrderHeaderRecord first;
    OrderHeaderRecord second;
    if (!first.loadByUid(orderId) || !second.loadByUid(orderId))
        return outcome;
    const auto setQuantities = [](OrderHeaderRecord& order, int n) {
        for (size_t i = 0; i < order.details.size(); ++i) {
            order.details[i].OrderQuantity =
                stationSaleQuantity(static_cast<int>(i % std::size(kProducts)), n);
            order.details[i].refreshTaxAmounts();
        }
    };
    // The same copy is saved twice without a reload, so a save must leave its own record current.
    // Both saves together make the second copy stale.
    for (int n = 1; n <= 2; ++n) {
        setQuantities(first, n);
        outcome.firstSaves += first.save({}, 0, error);
    }
    // Read after the first copy's saves, so that only the stale save lies between the two
    // readings.
    outcome.beforeStale = readStationCounters(shop);
    // The stored order has the quantities of step 2, for example 3 COFFEE, and this asks for 1. If
    // the stale save went through, the stock would visibly move.
    setQuantities(second, 0);
    outcome.staleSaved = second.save({}, 0, outcome.staleError);
    outcome.afterStale = readStationCounters(shop);
    if (second.loadByUid(orderId)) {
        setQuantities(second, 0);
        outcome.reopenedSaved = second.save({}, 0, error);
    }
    return outcome;
}

std::vector<StationResult> runResavingStations(int stations, int rounds, const std::string& folder,
                                               const std::function<std::unique_ptr<marlDatabase>()>& open,
                                               const marlString& orderId) {
    const StationSave resave = [&orderId](int n, marlString& errorText) {
        return resaveStationOrder(orderId, n, errorText);
    };
    testsupport::runInForkedProcesses(
        stations, [&](int station) -> int { runStation(station, rounds, folder, open, resave); });
    std::vector<StationResult> results;
    for (int station = 0; station < stations; ++station)
        results.push_back(readResult(resultPath(folder, station)));
    return results;
}

StationCounters readStationCounters(const StationShop& shop) {
    StationCounters counters;
    for (const marlString& id : shop.productIds) {
        ProductRecord product;
        // A product that cannot be read gives a figure no stock could have, so it is not mistaken
        // for an empty shelf.
        counters.stock.push_back(product.loadByUid(id) ? product.CurrentInventory : -1e99);
    }
    for (const marlString& id : {shop.customerId, shop.otherCustomerId}) {
        CustomerRecord customer;
        counters.balance += customer.loadByUid(id) ? customer.Balance : -1e99;
    }
    return counters;
}

int ordersWithAnotherPaymentsTotal() {
    ReadOnlyCursor cursor;
    // COALESCE makes an order without payments count as 0 on both sides, and the margin absorbs
    // rounding in the sums. A query that fails gives -1, so a caller expecting 0 does not take it
    // for a match.
    if (!RecordStore::runQuery(
            cursor,
            L"SELECT COUNT(*) AS n FROM OrderHeader h WHERE ABS(COALESCE(h.PaymentsTotal, 0) - "
            L"(SELECT COALESCE(SUM(p.PaymentAmount), 0) FROM OrderPayment p WHERE "
            L"p.OrderID = h.marluid)) > 0.001",
            SqlParameters()) ||
        !cursor.moveNext())
        return -1;
    return static_cast<int>(cursor.getColumnValue(L"n").toLong());
}

// Stock starts at 0 and only falls. Two stations with three sales each take 1 + 2 + 3 = 6 COFFEE
// apiece, so -12 is expected.
std::vector<double> expectedStationStock(int stations, int sales) {
    std::vector<double> stock(std::size(kProducts), 0.0);
    for (size_t i = 0; i < stock.size(); ++i)
        for (int n = 0; n < sales; ++n)
            stock[i] -= stations * stationSaleQuantity(static_cast<int>(i), n);
    return stock;
}

std::vector<StationResult> runStations(int stations, int sales, const std::string& folder,
                                       const std::function<std::unique_ptr<marlDatabase>()>& open,
                                       const StationShop& shop, std::chrono::milliseconds bound) {
    const StationSave sale = [&shop](int n, marlString& errorText) {
        return saveStationSale(shop, n, errorText);
    };
    // The station number is not passed to the sale, so all stations go through the same steps and
    // meet on the same products and customers.
    testsupport::runInForkedProcesses(
        stations, [&](int station) -> int { runStation(station, sales, folder, open, sale); }, bound);
    std::vector<StationResult> results;
    for (int station = 0; station < stations; ++station)
        results.push_back(readResult(resultPath(folder, station)));
    return results;
}

std::vector<StationResult>
runStationsSavingRecords(int stations, int steps, const std::string& folder,
                         const std::function<std::unique_ptr<marlDatabase>()>& open,
                         const StationShop& shop) {
    const StationSave step = [&shop](int n, marlString& errorText) {
        return saveStationSaleAndRecord(shop, n, errorText);
    };
    testsupport::runInForkedProcesses(
        stations, [&](int station) -> int { runStation(station, steps, folder, open, step); });
    std::vector<StationResult> results;
    for (int station = 0; station < stations; ++station)
        results.push_back(readResult(resultPath(folder, station)));
    return results;
}

void runStationsKilled(int stations, int maxMillis,
                       const std::function<std::unique_ptr<marlDatabase>()>& open, const StationShop& shop) {
    std::mt19937 random(std::random_device{}());
    std::vector<pid_t> children;
    for (int station = 0; station < stations; ++station) {
        // Output still in the buffers would be copied into the child, which could then write it a
        // second time.
        std::fflush(nullptr);
        const pid_t pid = fork();
        // The child is meant to be killed long before this many sales. Its results folder does not
        // exist, so what it did can be seen only in the database.
        if (pid == 0)
            runStation(station, 1000000, "/nonexistent", open,
                       [&shop](int n, marlString& errorText) { return saveStationSale(shop, n, errorText); });
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        // The waits add up: the third station is killed after three of them. With maxMillis 50,
        // each wait is 0 to 50 ms.
        std::this_thread::sleep_for(
            std::chrono::milliseconds(random() % static_cast<unsigned>(maxMillis + 1)));
        // A failed fork is stored as -1, and kill with -1 would signal every process this user may
        // signal.
        if (pid > 0) {
            kill(pid, SIGKILL);
            int status = 0;
            // Waits until the process is really gone, so that no station is still writing when the
            // caller looks at the database.
            waitpid(pid, &status, 0);
        }
    }
}
