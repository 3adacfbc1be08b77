// The customer card of a shop with 100,000 products and 1,000,000 order lines: the account of a
// customer with 5,000 lines refreshed (summary, un-shipped lines, order history), against bare
// SQLite running the statements that refresh sent, with the same values, stepped to the end; and
// one keystroke of the layaway screen's product search, against the bare LIKE query on the SKU
// with the same pattern.
#include "App_CustomerProfilePanel.h"
#include "App_LayawayPanel.h"
#include "BenchRawSql.h"
#include "BenchShop.h"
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

const int kProducts = benchSize(100000, 1000);
// Must not fall below kCardLines. With fewer lines, "c1" would get fewer than the 500 orders that
// main checks for.
const int kOrderLines = benchSize(1000000, 20000);
constexpr int kLinesPerOrder = 10;
const int kCustomers = benchSize(20000, 200);
// The card's customer: "c1", with this many of the lines.
constexpr int kCardLines = 5000;
const int kRounds = benchSize(15, 2);
// The keystroke that makes "SKU123" of the layaway SKU box: 111 products match.
const wchar_t kTypedSku[] = L"SKU123";

// Returns null after printing the reason. The caller tests all its statements together, so several
// errors can be printed before it gives up.
sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "customer_card_bench: %s\n", sqlite3_errmsg(db));
        return nullptr;
    }
    return statement;
}

// For statements that return no rows: anything but SQLITE_DONE counts as failure. The message is
// printed before the reset, while it still belongs to this step, and the reset follows in either
// case so that the statement can be bound again.
bool step(sqlite3* db, sqlite3_stmt* statement) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    if (!done)
        std::fprintf(stderr, "customer_card_bench: %s\n", sqlite3_errmsg(db));
    sqlite3_reset(statement);
    return done;
}

// Has SQLite copy the value, so callers may pass temporaries such as "p" + std::to_string(i),
// which are gone before the step.
void text(sqlite3_stmt* statement, int index, const std::string& value) {
    sqlite3_bind_text(statement, index, value.c_str(), -1, SQLITE_TRANSIENT);
}

} // namespace

// The shop on the file whose tables exist: products "p1".."p100000" (SKU "SKU<n>", name
// "Product <n>"), customers "c1".."c20000", and 1,000,000 order lines in orders of ten, the
// first 5,000 lines being c1's (some of them half shipped, one order in ten voided), each
// customer with a payment and a refund. For every figure of this benchmark.
bool plantCustomerCardShop(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        return false;
    // Everything up to the COMMIT or ROLLBACK below is one transaction, which is quicker than a
    // commit per row and leaves no half-planted shop behind after a failed step.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* product =
        prepare(db, "INSERT INTO Product (NativeID, marluid, Sku, Name, Price, CurrentInventory, isActive, "
                    "locationid) VALUES (?, ?, ?, ?, 9.5, 10, 'Y', '1')");
    sqlite3_stmt* customer = prepare(
        db, "INSERT INTO Customer (NativeID, marluid, Name, FirstName, LastName, isActive, locationid) "
            "VALUES (?, ?, ?, ?, 'Smith', 'Y', '1')");
    sqlite3_stmt* order = prepare(db, "INSERT INTO OrderHeader (NativeID, marluid, OrderDate, CustomerID, "
                                      "OrderStatus, OrderTotal, isActive, locationid, updatedatetime) VALUES "
                                      "(?, ?, '20300101', ?, ?, 95, 'Y', '1', ?)");
    sqlite3_stmt* line = prepare(
        db, "INSERT INTO OrderDetail (NativeID, marluid, OrderID, CustomerID, ProductID, Name, ItemType, "
            "OrderQuantity, ShippedQuantity, UnitPrice, Tax1Amount, isActive, locationid, updatedatetime) "
            "VALUES (?, ?, ?, ?, ?, ?, 'SALE', 2, ?, 9.5, 1.57, 'Y', '1', ?)");
    sqlite3_stmt* payment =
        prepare(db, "INSERT INTO OrderPayment (NativeID, marluid, CustomerID, PaymentType, "
                    "PaymentAmount, PaymentDate, isActive, locationid) VALUES "
                    "(?, ?, ?, 'Cash', 20, '20300101', 'Y', '1')");
    sqlite3_stmt* refund = prepare(db, "INSERT INTO Refund (NativeID, marluid, CustomerID, RefundAmount, "
                                       "RefundDate, isActive, locationid) VALUES "
                                       "(?, ?, ?, 1.25, '20300101', 'Y', '1')");
    if (!product || !customer || !order || !line || !payment || !refund) {
        sqlite3_close(db);
        return false;
    }
    // The first failed step clears this flag, and each loop tests it. Control then falls through
    // to the one place that finalizes the statements and ends the transaction.
    bool ok = true;
    for (int i = 1; i <= kProducts && ok; ++i) {
        sqlite3_bind_int(product, 1, i);
        text(product, 2, "p" + std::to_string(i));
        text(product, 3, "SKU" + std::to_string(i));
        text(product, 4, "Product " + std::to_string(i));
        ok = step(db, product);
    }
    for (int i = 1; i <= kCustomers && ok; ++i) {
        const std::string uid = "c" + std::to_string(i);
        sqlite3_bind_int(customer, 1, i);
        text(customer, 2, uid);
        text(customer, 3, "Customer" + std::to_string(i) + " Smith");
        text(customer, 4, "Customer" + std::to_string(i));
        ok = step(db, customer);
        // Both inserts take their placeholders in the same order (number, uid, customer), so one
        // loop serves them. Customer 7 gets "pay7" and "ref7". A change to one statement's
        // placeholders must be made in the other as well.
        for (sqlite3_stmt* money : {payment, refund}) {
            sqlite3_bind_int(money, 1, i);
            text(money, 2, (money == payment ? "pay" : "ref") + std::to_string(i));
            text(money, 3, uid);
            // Testing ok first keeps a failed customer insert from being hidden by a payment that
            // succeeds.
            ok = ok && step(db, money);
        }
    }
    const int orders = kOrderLines / kLinesPerOrder;
    // With 5,000 lines in orders of ten, the first 500 orders belong to "c1".
    const int cardOrders = kCardLines / kLinesPerOrder;
    for (int o = 1; o <= orders && ok; ++o) {
        const std::string orderUid = "o" + std::to_string(o);
        // Later orders go round the other customers and never reach "c1", whose line count stays
        // exact. With 20,000 customers the remainder runs from 0 to 19,998 and the uid from "c2"
        // to "c20000"; order 501 goes to "c503".
        const std::string customerUid =
            o <= cardOrders ? std::string("c1") : "c" + std::to_string(2 + o % (kCustomers - 1));
        char stamp[32];
        // Month and day come from the order number, with days up to 28 so that each date exists.
        // Order 501 gives "20301026000501". The order and its lines share the stamp.
        std::snprintf(stamp, sizeof stamp, "2030%02d%02d%06d", 1 + o % 12, 1 + o % 28, o % 240000);
        sqlite3_bind_int(order, 1, o);
        text(order, 2, orderUid);
        text(order, 3, customerUid);
        // Order numbers divisible by ten are voided, 50 of the 500 on the card. Main still expects
        // all 500 in the history.
        text(order, 4, o % 10 == 0 ? "Voided" : "Settled");
        text(order, 5, stamp);
        ok = step(db, order);
        for (int n = 0; n < kLinesPerOrder && ok; ++n) {
            // Numbers the lines across all orders: the first line of order 2 is (2 - 1) * 10 + 0 +
            // 1 = 11.
            const int number = (o - 1) * kLinesPerOrder + n + 1;
            const int productNumber = 1 + number % kProducts;
            sqlite3_bind_int(line, 1, number);
            text(line, 2, orderUid + "-" + std::to_string(n));
            text(line, 3, orderUid);
            text(line, 4, customerUid);
            text(line, 5, "p" + std::to_string(productNumber));
            text(line, 6, "Product " + std::to_string(productNumber));
            sqlite3_bind_double(line, 7, n % 3 == 0 ? 1.0 : 2.0);
            text(line, 8, stamp);
            ok = step(db, line);
        }
    }
    for (sqlite3_stmt* statement : {product, customer, order, line, payment, refund})
        sqlite3_finalize(statement);
    // Runs after the statements are finalized, because an unfinalized statement would keep
    // sqlite3_close from closing the connection.
    sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
    if (ok)
        sqlite3_exec(db, "ANALYZE", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ok;
}

// Each of the two measurements goes through the same order: an untimed run, a check that it listed
// something, a recorded run, then timed rounds next to the bare statements.
int main() {
    BenchTempFolder folder("tovi-customer-card-bench");
    const std::string path = folder.path + "/shop.db";
    marlDatabase database;
    if (folder.path.empty() || !openShop(database, path, plantCustomerCardShop))
        return 1;
    sqlite3* raw = nullptr;
    if (sqlite3_open(path.c_str(), &raw) != SQLITE_OK)
        return 1;

    App_CustomerProfilePanel card;
    card.customerId = L"c1";
    // The untimed first refresh also supplies the row counts for the check below, which wants
    // exactly 5,000 / 10 = 500 orders and at least one un-shipped line.
    card.showCustomerAccount();
    // The refresh must have found the customer's lines, or it timed an empty card.
    if (card.historyGrid.sourceGetRowCount() != kCardLines / kLinesPerOrder ||
        card.unshippedGrid.sourceGetRowCount() == 0) {
        std::fprintf(stderr, "customer_card_bench: the card shows %lld orders\n",
                     static_cast<long long>(card.historyGrid.sourceGetRowCount()));
        return 1;
    }
    std::vector<Statement> statements;
    // Copies each statement with its values as the card sends it. The observer is removed before
    // the rounds, so they are timed without this copying.
    database.setStatementObserver([&](const marlString& sql, const SqlParameters& parameters) {
        statements.push_back({sql.toUtf8(), parameters});
    });
    card.showCustomerAccount();
    database.setStatementObserver(nullptr);

    double best = 1e9;
    double bare = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        card.showCustomerAccount();
        best = std::min(best, secondsSince(start) * 1000.0);
        // Run in the same round as the refresh, so that both sides meet much the same load on the
        // machine. Nothing is painted on either side.
        bare = std::min(bare, rawStatements(raw, statements) * 1000.0);
    }
    // Setting this variable to any value, even an empty one, also prints the bare time of each
    // statement, which shows where a slow refresh spends it.
    if (std::getenv("TOVI_BENCH_DETAIL"))
        for (const Statement& s : statements)
            std::printf("%.3f ms: %s\n", rawStatements(raw, {s}) * 1000.0, s.sql.c_str());

    App_LayawayPanel layaway;
    // The last character typed into the SKU box raises the change that runs the search.
    auto keystroke = [&] {
        // The text goes in before the event, so that the handler finds the finished SKU. The event
        // is raised by hand and carries the box's id as its source.
        layaway.skuBox.setText(kTypedSku);
        ChangeEvent change;
        change.setSourceId(layaway.skuBox.getId());
        layaway.skuBox.fireDataChangeEvent(change);
        return layaway.resultsGrid.sourceGetRowCount();
    };
    keystroke();
    std::vector<Statement> sent;
    database.setStatementObserver([&](const marlString& sql, const SqlParameters& parameters) {
        sent.push_back({sql.toUtf8(), parameters});
    });
    const int64_t listed = keystroke();
    database.setStatementObserver(nullptr);
    // Checked before sent.front() is used below, which needs at least one statement. Among 100,000
    // products, the SKUs beginning with SKU123 number 1 + 10 + 100 = 111, so an empty list means
    // that the search did not work.
    if (sent.empty() || listed == 0) {
        std::fprintf(stderr, "customer_card_bench: the layaway search listed nothing\n");
        return 1;
    }
    Statement bareLike{"SELECT Sku, Name, Price FROM Product WHERE Sku LIKE ?", {}};
    // Takes the pattern from the first value of the first statement sent. If the search came to
    // send another statement first, or to bind another value first, the bare query would look for
    // the wrong text.
    bareLike.parameters.addText(sent.front().parameters.at(0).text);
    double searchBest = 1e9;
    double searchBare = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        keystroke();
        searchBest = std::min(searchBest, secondsSince(start) * 1000.0);
        searchBare = std::min(searchBare, rawStatements(raw, {bareLike}) * 1000.0);
    }
    sqlite3_close(raw);
    std::printf("showCustomerAccount_statements: %zu\n", statements.size());
    std::printf("showCustomerAccount_bare_ms: %.3f\n", bare);
    std::printf("showCustomerAccount_ms: %.3f\n", best);
    std::printf("showCustomerAccount_ratio: %.3f\n", bare > 0 ? best / bare : 0.0);
    std::printf("layaway products listed: %lld\n", static_cast<long long>(listed));
    std::printf("layaway bare LIKE query ms: %.3f\n", searchBare);
    std::printf("layaway_search_ms: %.3f\n", searchBest);
    std::printf("layaway_search_ratio: %.3f\n", searchBare > 0 ? searchBest / searchBare : 0.0);
    // The database is a local of main, so the application is made to let go of it before it is
    // destroyed.
    marlApplication::getInstance().setDatabase(nullptr, nullptr);
    return 0;
}
