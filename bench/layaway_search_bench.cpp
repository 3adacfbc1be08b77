// One keystroke in the layaway screen's product search over 100,000 products, beside 1,000,000
// order lines: the search run and its matches listed in the results grid, against the bare LIKE
// query on the same file (the SKU pattern alone, bound, stepped to the end, every column read).
#include "App_LayawayPanel.h"
#include "BenchRawSql.h"
#include "BenchSupport.h"
#include "DatabaseKinds.h"
#include "SchemaBuilder.h"
#include "SqlParameters.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlEvent.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// 100,000 orders of 10 lines make 1,000,000 order lines, dealt out over the products in turn, so
// every product is sold on ten lines.
constexpr int kProducts = 100000;
constexpr int kOrders = 100000;
constexpr int kLinesPerOrder = 10;
// The search and the bare query are each timed this often and the fastest round counts, which
// leaves out rounds slowed by other work on the machine.
constexpr int kRounds = 20;
// The keystroke that makes "SKU-00123" of the SKU box: 100 products match.
const wchar_t kTyped[] = L"SKU-00123";

// Fills tables that must already exist in the file, over a raw handle and in one transaction; a
// commit for each of the 1.2 million rows would make the setup very slow.
bool plant(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        return false;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* product = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Product (NativeID, marluid, Sku, Name, Price, CategoryID, isActive, "
                       "locationid) VALUES (?, ?, ?, ?, ?, 'cat-1', ?, ?)",
                       -1, &product, nullptr);
    sqlite3_stmt* order = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO OrderHeader (NativeID, marluid, OrderDate, CustomerID, OrderStatus, isActive, "
        "locationid) VALUES (?, ?, '20300101', ?, 'Settled', 'Y', '1')",
        -1, &order, nullptr);
    sqlite3_stmt* line = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO OrderDetail (marluid, OrderID, CustomerID, ProductID, Sku, Name, OrderQuantity, "
        "UnitPrice, isActive, locationid) VALUES (?, ?, ?, ?, ?, 'Line', 1, 9.5, 'Y', '1')",
        -1, &line, nullptr);
    // A failed prepare leaves its handle null, for example when a table lacks one of the named
    // columns, so one test covers all three statements.
    if (!product || !order || !line) {
        std::fprintf(stderr, "layaway_search_bench: %s\n", sqlite3_errmsg(db));
        sqlite3_close(db);
        return false;
    }
    char sku[32];
    for (int i = 0; i < kProducts; ++i) {
        // The zero-padded seven digits fix how many products the typed text finds: SKU-00123
        // leaves two digits open and so fits products 12300 to 12399.
        std::snprintf(sku, sizeof sku, "SKU-%07d", i);
        const std::string uid = "p" + std::to_string(i);
        const std::string name = "Ring model " + std::to_string(i);
        sqlite3_bind_int(product, 1, i + 1);
        // The strings end with this pass and the sku buffer is overwritten in the next, so SQLite
        // must take its own copy (SQLITE_TRANSIENT). The literals bound below outlive the
        // statement and need none.
        sqlite3_bind_text(product, 2, uid.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(product, 3, sku, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(product, 4, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(product, 5, 10.0 + i % 500);
        // Some retired products and some of a second store, as a shop of some years has.
        sqlite3_bind_text(product, 6, i % 20 == 7 ? "N" : "Y", -1, SQLITE_STATIC);
        // No product is both retired and of the second store, as one needs a last digit of 7 and
        // the other of 3. Of the 100 matches 5 are inactive and 10 are in location 2, which leaves
        // 85 active in location 1.
        sqlite3_bind_text(product, 7, i % 10 == 3 ? "2" : "1", -1, SQLITE_STATIC);
        if (sqlite3_step(product) != SQLITE_DONE)
            return false;
        sqlite3_reset(product);
    }
    for (int i = 0; i < kOrders; ++i) {
        const std::string orderUid = "o" + std::to_string(i);
        const std::string customer = "c" + std::to_string(i % 20000);
        sqlite3_bind_int(order, 1, i + 1);
        sqlite3_bind_text(order, 2, orderUid.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(order, 3, customer.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(order);
        sqlite3_reset(order);
        for (int n = 0; n < kLinesPerOrder; ++n) {
            // Order 0 takes products 0 to 9, order 9,999 takes 99,990 to 99,999, and order 10,000
            // starts again at product 0.
            const int p = (i * kLinesPerOrder + n) % kProducts;
            std::snprintf(sku, sizeof sku, "SKU-%07d", p);
            const std::string lineUid = orderUid + "-" + std::to_string(n);
            const std::string productUid = "p" + std::to_string(p);
            sqlite3_bind_text(line, 1, lineUid.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(line, 2, orderUid.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(line, 3, customer.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(line, 4, productUid.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(line, 5, sku, -1, SQLITE_TRANSIENT);
            if (sqlite3_step(line) != SQLITE_DONE) {
                std::fprintf(stderr, "layaway_search_bench: %s\n", sqlite3_errmsg(db));
                return false;
            }
            sqlite3_reset(line);
        }
    }
    // SQLite will not close a connection that still has unfinalized statements.
    sqlite3_finalize(product);
    sqlite3_finalize(order);
    sqlite3_finalize(line);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return true;
}

} // namespace

int main() {
    BenchTempFolder folder("tovi-layaway-bench");
    const std::string path = folder.path + "/layaway.db";
    marlDatabase database;
    database.setDatabaseType(kDatabaseKindSqlite);
    if (folder.path.empty() || database.open(marlString::fromUtf8(path)) != 1)
        return 1;
    marlApplication::getInstance().setDatabase(&database, nullptr);
    if (createAllTables(&database) != 1)
        return 1;
    // The layer creates the schema, then lets go of the file while the raw handle fills it, and
    // opens it again for the search.
    database.close();
    if (!plant(path) || database.open(marlString::fromUtf8(path)) != 1)
        return 1;
    sqlite3* raw = nullptr;
    if (sqlite3_open(path.c_str(), &raw) != SQLITE_OK)
        return 1;

    App_LayawayPanel panel;
    // The last character typed into the SKU box raises the change that runs the search.
    auto keystroke = [&] {
        // Setting the text and raising the change are separate steps here: the event carries the
        // SKU box's id, which tells the panel which control changed.
        panel.skuBox.setText(kTyped);
        ChangeEvent change;
        change.setSourceId(panel.skuBox.getId());
        panel.dataChanged(change);
        return panel.resultsGrid.sourceGetRowCount();
    };
    // A first search outside the measurement, so that what is recorded and timed below is a
    // repeated one.
    keystroke();
    std::vector<Statement> sent;
    database.setStatementObserver([&](const marlString& sql, const SqlParameters& parameters) {
        sent.push_back({sql.toUtf8(), parameters});
    });
    const int64_t listed = keystroke();
    // The observer goes before the timed rounds, so they do not pay for copying statements into
    // the list.
    database.setStatementObserver(nullptr);
    if (sent.empty())
        return 1;
    // The floor: the bare LIKE on the SKU with the same pattern.
    Statement bareLike{"SELECT Sku, Name, Price FROM Product WHERE Sku LIKE ?", {}};
    // Relies on the first statement of a keystroke being the product search and on its first
    // parameter being the SKU pattern; a change of that order in the panel's query needs a change
    // here.
    bareLike.parameters.addText(sent.front().parameters.at(0).text);

    double best = 1e9;
    double bare = 1e9;
    // Both sides run in every round, so a slow or fast spell of the machine touches them alike.
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        keystroke();
        best = std::min(best, secondsSince(start) * 1000.0);
        bare = std::min(bare, rawStatements(raw, {bareLike}) * 1000.0);
    }
    sqlite3_close(raw);
    marlApplication::getInstance().setDatabase(nullptr, nullptr);
    std::printf("statements per keystroke: %zu\n", sent.size());
    std::printf("products listed: %lld\n", static_cast<long long>(listed));
    std::printf("layaway_search_ms: %.2f\n", best);
    std::printf("bare LIKE query ms: %.2f\n", bare);
    std::printf("layaway_search_ratio: %.2f\n", bare > 0 ? best / bare : 0.0);
    return 0;
}
