// The product editor over 100,000 products, 1,000,000 settled order lines and 200,000 receipts:
// a product chosen in "Edit Product" until its form is filled and painted once (load, stock query,
// fill, paint), against bare SQLite running the statements that open sent, stepped to the end,
// plus the same paint, on the same file. Each product-narrowed statement is also checked for an
// index in its plan.
#include "BenchCanvas.h"
#include "BenchRawSql.h"
#include "BenchShop.h"
#include "BenchSupport.h"
#include "DatabaseKinds.h"
#include "DrawingContext.h"
#include "ProductDialog.h"
#include "SchemaBuilder.h"
#include "SqlParameters.h"
#include "Surface.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlDrawable.h"
#include "marlTablePanel.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

// The sizes hang together: lines / products gives 10 order lines per product and receipts /
// products gives 2 receipts, with either argument of benchSize. Changing one of them alone changes
// how much stock history the measured product has.
const int kProducts = benchSize(100000, 1000);
constexpr int kLinesPerOrder = 10;
const int kOrderLines = benchSize(1000000, 10000);
const int kReceipts = benchSize(200000, 2000);
const int kRounds = benchSize(15, 2);
constexpr int kWidth = 800;
constexpr int kHeight = 800;

std::string productUid(int i) {
    return "p" + std::to_string(i);
}

// Prints SQLite's message when a statement does not compile, for instance because a column is
// missing from the schema, and lets plant give up with false.
bool prepared(sqlite3* db, const char* sql, sqlite3_stmt** statement) {
    if (sqlite3_prepare_v2(db, sql, -1, statement, nullptr) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
    return false;
}

bool plant(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        return false;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    // Every product below carries 'cat1' as its CategoryID, so this row gives them a category that
    // exists.
    sqlite3_exec(db,
                 "INSERT INTO Category (marluid, Name, CategoryType, SortOrder, isActive, locationid) "
                 "VALUES ('cat1', 'Shoes', 'STOCK', 1, 'Y', '1')",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* product = nullptr;
    if (!prepared(db,
                  "INSERT INTO Product (NativeID, marluid, Name, Sku, CategoryID, Price, ProductCost, "
                  "IsServiceProduct, IsRentalProduct, isActive, locationid) VALUES (?, ?, ?, ?, 'cat1', "
                  "9.5, 4.25, 'N', 'N', 'Y', '1')",
                  &product))
        return false;
    for (int i = 1; i <= kProducts; ++i) {
        const std::string uid = productUid(i);
        sqlite3_bind_int(product, 1, i);
        sqlite3_bind_text(product, 2, uid.c_str(), -1, SQLITE_TRANSIENT);
        // The joined string is a temporary that lives until the end of this statement, so SQLite
        // has to take its own copy before sqlite3_step runs.
        sqlite3_bind_text(product, 3, ("Product " + std::to_string(i)).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(product, 4, ("SKU" + std::to_string(i)).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(product);
        sqlite3_reset(product);
    }
    sqlite3_stmt* order = nullptr;
    if (!prepared(db,
                  "INSERT INTO OrderHeader (NativeID, marluid, OrderDate, OrderStatus, isActive, "
                  "locationid) VALUES (?, ?, '20300101', 'Settled', 'Y', '1')",
                  &order))
        return false;
    sqlite3_stmt* line = nullptr;
    if (!prepared(db,
                  "INSERT INTO OrderDetail (marluid, OrderID, ProductID, ItemType, OrderQuantity, UnitPrice, "
                  "isActive, locationid) VALUES (?, ?, ?, ?, 1, 9.5, 'Y', '1')",
                  &line))
        return false;
    for (int o = 1; o <= kOrderLines / kLinesPerOrder; ++o) {
        const std::string orderUid = "o" + std::to_string(o);
        sqlite3_bind_int(order, 1, o);
        sqlite3_bind_text(order, 2, orderUid.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(order);
        sqlite3_reset(order);
        for (int n = 0; n < kLinesPerOrder; ++n) {
            const int number = (o - 1) * kLinesPerOrder + n;
            const std::string lineUid = orderUid + "-" + std::to_string(n);
            const std::string productId = productUid(1 + number % kProducts);
            sqlite3_bind_text(line, 1, lineUid.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(line, 2, orderUid.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(line, 3, productId.c_str(), -1, SQLITE_TRANSIENT);
            // Number is a multiple of 20 on the first line of every odd order. As kProducts is
            // itself a multiple of 20, these lines fall on the same products each time round: p1,
            // p21, p41 and so on have nothing but returns, the others nothing but sales.
            sqlite3_bind_text(line, 4, number % 20 == 0 ? "RETURN" : "Product", -1, SQLITE_STATIC);
            sqlite3_step(line);
            sqlite3_reset(line);
        }
    }
    sqlite3_stmt* receipt = nullptr;
    if (!prepared(db,
                  "INSERT INTO ProductInventory (marluid, ProductID, Quantity, Cost, CreatedDate, isActive, "
                  "locationid) VALUES (?, ?, 2.5, 3.5, '20300101', 'Y', '1')",
                  &receipt))
        return false;
    for (int i = 0; i < kReceipts; ++i) {
        const std::string uid = "r" + std::to_string(i);
        // Receipts 0 and kProducts both go to p1, so a product receives 2 x 2.5 = 5 units in all.
        const std::string productId = productUid(1 + i % kProducts);
        sqlite3_bind_text(receipt, 1, uid.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(receipt, 2, productId.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(receipt);
        sqlite3_reset(receipt);
    }
    // The statements have to be finalized before sqlite3_close, which refuses to close a
    // connection that still has some.
    sqlite3_finalize(receipt);
    sqlite3_finalize(product);
    sqlite3_finalize(order);
    sqlite3_finalize(line);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // Gives the planner its statistics. The plans checked in scansInPlan and the timings both
    // depend on them.
    sqlite3_exec(db, "ANALYZE", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return true;
}

// Full scans of a stored table ("SCAN <table>" without an index) in the statement's plan; a scan of
// a subquery's own materialized rows (one row per product here) is no table scan.
int scansInPlan(sqlite3* db, const Statement& s) {
    sqlite3_stmt* plan = nullptr;
    if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + s.sql).c_str(), -1, &plan, nullptr) != SQLITE_OK)
        return -1;
    // Bound as numbers or text just as recorded. Parameters count from 0 in the record and from 1
    // in SQLite.
    for (int i = 0; i < s.parameters.count(); ++i) {
        const SqlParameter& p = s.parameters.at(i);
        if (p.isNumber)
            sqlite3_bind_double(plan, i + 1, p.number);
        else
            sqlite3_bind_text(plan, i + 1, p.text.toUtf8().c_str(), -1, SQLITE_TRANSIENT);
    }
    std::set<std::string> materialized;
    int scans = 0;
    while (sqlite3_step(plan) == SQLITE_ROW) {
        // Column 3 of EXPLAIN QUERY PLAN holds the readable step, such as "SCAN Product" or
        // "SEARCH Product USING INDEX ...".
        const std::string detail = reinterpret_cast<const char*>(sqlite3_column_text(plan, 3));
        // The second word of the step, which is the table or subquery name. With no second space,
        // as in "SCAN Product", find gives npos, the length becomes huge and substr stops at the
        // end of the string.
        const std::string name = detail.substr(detail.find(' ') + 1,
                                               detail.find(' ', detail.find(' ') + 1) - detail.find(' ') - 1);
        // Names are collected as the rows arrive, so a subquery is excused just for the scans
        // listed after its MATERIALIZE row. A scan that walks a whole index has INDEX in its text
        // and is not counted either.
        if (detail.rfind("MATERIALIZE ", 0) == 0)
            materialized.insert(name);
        else if (detail.rfind("SCAN ", 0) == 0 && detail.find("INDEX") == std::string::npos &&
                 materialized.count(name) == 0) {
            std::printf("unindexed: %s\n", detail.c_str());
            ++scans;
        }
    }
    sqlite3_finalize(plan);
    return scans;
}

} // namespace

int main() {
    BenchTempFolder folder("tovi-product-open-bench");
    const std::string path = folder.path + "/products.db";
    marlDatabase database;
    if (folder.path.empty() || !openShop(database, path, plant))
        return 1;
    sqlite3* raw = nullptr;
    if (sqlite3_open(path.c_str(), &raw) != SQLITE_OK)
        return 1;

    BenchCanvas canvas(kWidth, kHeight);
    marlDrawable& drawable = canvas.drawable();
    const marlRect& bounds = canvas.bounds();

    // The form laid out as the dialog lays it out, painted from its content panel.
    ProductDialog dialog(0);
    WindowEvent created;
    // The event is delivered by hand, and the content panel is asked for after it.
    dialog.windowCreated(created);
    marlTablePanel* form = dialog.getContentPanel();
    if (form == nullptr)
        return 1;
    form->setBounds(0, 0, kWidth, kHeight);
    form->layoutChildren(0, 0, kWidth, kHeight);
    auto paint = [&] { form->paint(&drawable, bounds); };
    // Loads the product and paints the form once. If the dialog cannot show the product, nothing
    // is painted and the caller gets false.
    auto open = [&](int i) {
        if (!dialog.showProduct(marlString::fromUtf8(productUid(i))))
            return false;
        paint();
        return true;
    };
    // Opened before the observer is set, so statements sent just for a first opening stay out of
    // the recorded list, and their cost out of the rounds.
    if (!open(1))
        return 1;

    std::vector<Statement> statements;
    database.setStatementObserver([&](const marlString& sql, const SqlParameters& parameters) {
        statements.push_back({sql.toUtf8(), parameters});
    });
    // With 100,000 products this is p50000. Its planted history is 10 sold lines of one unit, no
    // returns, and two receipts of 2.5.
    if (!open(kProducts / 2))
        return 1;
    database.setStatementObserver(nullptr);
    // Printed at the end, so a run shows that the form was really filled with a stock figure.
    const marlString shownStock = dialog.field(ProductDialog::kCurrent).getText();

    int scans = 0;
    for (const Statement& s : statements)
        scans += scansInPlan(raw, s);

    double best = 1e9;
    double bare = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        auto start = std::chrono::steady_clock::now();
        open(kProducts / 2);
        best = std::min(best, secondsSince(start) * 1000.0);
        // The bare side is the recorded statements plus a paint of the form that is still filled.
        // Painting weighs on both sides, and the ratio shows what loading and filling add.
        double rawMs = rawStatements(raw, statements) * 1000.0;
        start = std::chrono::steady_clock::now();
        paint();
        rawMs += secondsSince(start) * 1000.0;
        bare = std::min(bare, rawMs);
    }
    sqlite3_close(raw);
    std::printf("statements per product shown: %zu\n", statements.size());
    std::printf("stock shown: %s\n", shownStock.toUtf8().c_str());
    std::printf("unindexed scans in those statements (goal 0): %d\n", scans);
    std::printf("product editor filled ms (goal < 50): %.2f\n", best);
    std::printf("bare SQLite and paint ms: %.2f\n", bare);
    std::printf("product editor / bare (goal <= 2): %.2f\n", bare > 0 ? best / bare : 0.0);
    return 0;
}
