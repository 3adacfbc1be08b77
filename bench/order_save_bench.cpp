// A new sale of 10 lines with add-ons and 2 payments saved 200 times through the order save,
// against the same INSERTs and UPDATEs as prepared statements in one raw SQLite transaction per
// order, on real files. The sale screen waits for the save, so milliseconds per order are what a
// cashier waits.
#include "CustomerRecord.h"
#include "DatabaseKinds.h"
#include "OrderHeaderRecord.h"
#include "OrderPaymentEntry.h"
#include "OrderPaymentRecord.h"
#include "PaymentMethodRecord.h"
#include "ProductPartRecord.h"
#include "ProductRecord.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlInstallation.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The per-order figures divide by this count, so it must match the orders that both timed loops
// save.
const int kOrders = benchSize(200, 10);
// Also the number of products: line i sells product i, so the list of product ids needs at least
// this many entries.
constexpr int kLines = 10;

// Each benchmark leaves its seconds here for main to compare after the run. Zero means that the
// benchmark did not get as far as its timing, for example because a filter on the command line
// left it out.
double g_layerSeconds = 0;
double g_rawSeconds = 0;

// Shared by both benchmarks, so the layer and the raw statements write to the same table
// definitions.
void defineTables(marlDatabase& db) {
    OrderHeaderRecord::defineTables(&db);
    ProductRecord::defineTable(&db);
    ProductPartRecord::defineTable(&db);
    CustomerRecord::defineTable(&db);
    OrderPaymentRecord::defineTable(&db);
    PaymentMethodRecord::defineTable(&db);
}

double priceOf(int line) {
    return 1.25 + line * 0.5;
}

// The clock behind g_layerSeconds and ms_per_order covers the order loop alone. The time that the
// benchmark library prints is for the whole pass, with tables, customer and products included.
void BM_OrderSave(benchmark::State& state) {
    for (auto _ : state) {
        BenchTempFolder dir("tovi-order-bench");
        marlInstallation::getInstance().setSettingsPath(marlString::fromUtf8(dir.path + "/ToviSalon.ini"));
        marlInstallation::getInstance().ensureDefaults();
        marlDatabase db;
        db.setDatabaseType(kDatabaseKindSqlite);
        if (dir.path.empty() || !db.open(marlString::fromUtf8(dir.path + "/orders.db"))) {
            state.SkipWithError("cannot open the database");
            return;
        }
        // The saves below are handed no database, so the application's one must be set before the
        // first of them.
        marlApplication::getInstance().setDatabase(&db, nullptr);
        defineTables(db);
        marlString error;
        CustomerRecord customer;
        customer.Name = L"Ann Lee";
        customer.save(error);
        std::vector<marlString> products;
        for (int i = 0; i < kLines; ++i) {
            ProductRecord product;
            product.Sku = marlString::fromLong(i);
            product.Name = L"Item " + product.Sku;
            product.CategoryID = L"cat";
            product.Price = priceOf(i);
            // Far more than the run sells: at most 3 pieces per order, so 600 of one product in
            // 200 orders.
            product.CurrentInventory = 100000;
            product.save(error);
            // Kept in line order and read after the save, because the order lines refer to
            // products by this id.
            products.push_back(product.marluid);
        }
        // The two payments come to 35.50, the PaymentsTotal that the raw header insert writes as a
        // constant.
        std::vector<OrderPaymentEntry> payments(2);
        payments[0].PaymentType = L"Cash";
        payments[0].PaymentAmount = 20;
        payments[1].PaymentType = L"Check";
        payments[1].PaymentAmount = 15.5;

        const auto start = std::chrono::steady_clock::now();
        for (int n = 0; n < kOrders; ++n) {
            OrderHeaderRecord order;
            order.CustomerID = customer.marluid;
            for (int i = 0; i < kLines; ++i) {
                // Quantities go 1, 2, 3, 1 and so on, 19 pieces per order. Odd lines carry a 10
                // percent discount and even lines an add-on, attached through the index that
                // addDetail returns.
                const int index =
                    order.addDetail(products[static_cast<size_t>(i)], L"SKU", L"", L"cat", L"Item", 1 + i % 3,
                                    priceOf(i), L"", 8.25, 0, 0, i % 2 ? 10 : 0, L"", 0, 0, L"", L"SALE");
                if (i % 2 == 0)
                    order.addLineAddOn(index, L"Extra", 0.35);
            }
            if (!order.save(payments, 1, error)) {
                state.SkipWithError("save failed");
                break;
            }
        }
        g_layerSeconds = secondsSince(start);
        // The application holds a pointer to the local db, so it is cleared before db goes out of
        // scope.
        marlApplication::getInstance().setDatabase(nullptr, nullptr);
        state.counters["ms_per_order"] = g_layerSeconds * 1000.0 / kOrders;
    }
}

// Owns one prepared statement for as long as it lives. Copying is barred because two owners would
// finalize the same handle twice. If the prepare fails the handle stays null, and run then reports
// false.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &handle, nullptr); }
    ~Statement() { sqlite3_finalize(handle); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    // Positions count from 1, as SQLite numbers its parameters. The value is copied, so a
    // temporary such as a fresh uid may be passed.
    void text(int i, const std::string& value) {
        sqlite3_bind_text(handle, i, value.c_str(), -1, SQLITE_TRANSIENT);
    }
    void number(int i, double value) { sqlite3_bind_double(handle, i, value); }
    // Resets even after a failure, since SQLite takes no new values on a statement that was
    // stepped and not reset. Bound values survive the reset, so a parameter keeps its last value
    // until it is bound again.
    bool run() {
        const bool done = sqlite3_step(handle) == SQLITE_DONE;
        sqlite3_reset(handle);
        return done;
    }
};

void BM_RawSqlite(benchmark::State& state) {
    for (auto _ : state) {
        BenchTempFolder dir("tovi-order-bench");
        const std::string path = dir.path + "/raw.db";
        {
            // The same tables, made by the same definitions.
            marlDatabase db;
            db.setDatabaseType(kDatabaseKindSqlite);
            if (dir.path.empty() || !db.open(marlString::fromUtf8(path))) {
                state.SkipWithError("cannot open the database");
                return;
            }
            defineTables(db);
        }
        sqlite3* db = nullptr;
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
            state.SkipWithError("cannot open the database");
            // SQLite usually hands back a handle even when the open fails, and it has to be
            // released as well.
            sqlite3_close(db);
            return;
        }
        sqlite3_exec(
            db,
            "INSERT INTO Customer(marluid, locationid, isactive, Name, Balance) VALUES('c', '1', 'Y', "
            "'Ann Lee', 0)",
            nullptr, nullptr, nullptr);
        // The ids p0 to p9 are fixed so that the timed statements can name their products without
        // a look-up.
        for (int i = 0; i < kLines; ++i) {
            const std::string sql = "INSERT INTO Product(marluid, locationid, isactive, Sku, Name, Price, "
                                    "CurrentInventory) VALUES('p" +
                                    std::to_string(i) + "', '1', 'Y', '" + std::to_string(i) + "', 'Item', " +
                                    std::to_string(priceOf(i)) + ", 100000)";
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        }
        int next = 0;
        // Gives k1, k2 and so on. An order uses 18 of them: the header, 10 lines, 5 add-ons and 2
        // payments.
        auto uid = [&] { return "k" + std::to_string(++next); };
        const auto start = std::chrono::steady_clock::now();
        {
            // The statements are prepared once, inside the timed part, and serve all orders. The
            // enclosing block finalizes them before the connection is closed, which SQLite would
            // otherwise refuse.
            Statement header(db,
                             "INSERT INTO OrderHeader(marluid, locationid, isactive, OrderDate, CustomerID, "
                             "OrderStatus, OrderType, OrderTotal, PaymentsTotal) VALUES(?, '1', 'Y', "
                             "'20240305', 'c', 'New', 'DineIn', ?, 35.50)");
            Statement line(
                db, "INSERT INTO OrderDetail(marluid, locationid, isactive, ItemType, CustomerID, OrderID, "
                    "ProductID, OrderQuantity, ShippedQuantity, UnitPrice, AddOnsPricePerUnit, Tax1Rate, "
                    "Tax1Amount, DiscountRate) VALUES(?, '1', 'Y', 'SALE', 'c', ?, ?, ?, ?, ?, ?, 8.25, "
                    "?, ?)");
            // The change is added to the stored value, with NULL counted as 0, so a sale passes
            // its quantity as a negative number.
            Statement stock(
                db, "UPDATE Product SET CurrentInventory=COALESCE(CurrentInventory,0)+? WHERE marluid=?");
            // Serves both directions: lines add their price times quantity and payments subtract.
            // One order adds 67.25 and takes off 35.50, so the balance grows by 31.75.
            Statement balance(db, "UPDATE Customer SET Balance=COALESCE(Balance,0)+? WHERE marluid='c'");
            Statement addOn(db,
                            "INSERT INTO OrderDetailAddOn(marluid, locationid, isactive, OrderID, "
                            "OrderDetailID, Description, Price) VALUES(?, '1', 'Y', ?, ?, 'Extra', 0.35)");
            Statement payment(
                db, "INSERT INTO OrderPayment(marluid, locationid, isactive, OrderID, CustomerID, "
                    "PaymentType, PaymentAmount, PaymentDate) VALUES(?, '1', 'Y', ?, 'c', 'Cash', ?, "
                    "'20240305')");
            for (int n = 0; n < kOrders; ++n) {
                sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
                const std::string orderId = uid();
                header.text(1, orderId);
                // A fixed total will do, as nothing here reads it back; only the cost of writing
                // the row matters.
                header.number(2, 100);
                bool ok = header.run();
                for (int i = 0; i < kLines && ok; ++i) {
                    const std::string lineId = uid();
                    const double quantity = 1 + i % 3;
                    line.text(1, lineId);
                    line.text(2, orderId);
                    line.text(3, "p" + std::to_string(i));
                    line.number(4, quantity);
                    line.number(5, quantity);
                    line.number(6, priceOf(i));
                    // Even lines carry the add-on price here and get their add-on row below, so
                    // the two tests on i must stay the same.
                    line.number(7, i % 2 ? 0 : 0.35);
                    line.number(8, 1);
                    line.number(9, i % 2 ? 10 : 0);
                    stock.number(1, -quantity);
                    stock.text(2, "p" + std::to_string(i));
                    balance.number(1, quantity * priceOf(i));
                    // The first failure skips the remaining statements and, through ok, the
                    // remaining lines and payments. A full order runs 40 statements between BEGIN
                    // and COMMIT.
                    ok = line.run() && stock.run() && balance.run();
                    if (ok && i % 2 == 0) {
                        addOn.text(1, uid());
                        addOn.text(2, orderId);
                        addOn.text(3, lineId);
                        ok = addOn.run();
                    }
                }
                for (double amount : {20.0, 15.5}) {
                    payment.text(1, uid());
                    payment.text(2, orderId);
                    payment.number(3, amount);
                    balance.number(1, -amount);
                    ok = ok && payment.run() && balance.run();
                }
                sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
                if (!ok) {
                    state.SkipWithError("raw save failed");
                    break;
                }
            }
        }
        g_rawSeconds = secondsSince(start);
        sqlite3_close(db);
        state.counters["ms_per_order"] = g_rawSeconds * 1000.0 / kOrders;
    }
}

} // namespace

// One pass already saves kOrders orders into a fresh file, so it is not repeated. Real time is
// used because waiting for the disk is part of a save and would not show as processor time.
BENCHMARK(BM_OrderSave)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawSqlite)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Needs both figures, which also keeps the division from meeting zero; a run filtered to one
    // benchmark prints no comparison.
    if (g_layerSeconds > 0 && g_rawSeconds > 0) {
        std::printf("order save ms per order: %.3f\n", g_layerSeconds * 1000.0 / kOrders);
        std::printf("raw SQLite ms per order: %.3f\n", g_rawSeconds * 1000.0 / kOrders);
        std::printf("order save / raw SQLite: %.1f\n", g_layerSeconds / g_rawSeconds);
    }
    return 0;
}
