// The customer editor over 100,000 customers and 1,000,000 settled order lines: one customer
// loaded, its account query run, the form filled and painted once, against bare SQLite running
// the statements that load sent, stepped to the end, plus the same paint, on the same file. Then
// the received-inventory history opened on the current month over 500,000 receipts until its
// first page is read as the list shows it, against the statements it sent, run bare.
#include "App_ReceivedInventoryHistory.h"
#include "BenchCanvas.h"
#include "BenchRawSql.h"
#include "BenchShop.h"
#include "BenchSupport.h"
#include "CustomerDialog.h"
#include "DatabaseKinds.h"
#include "DrawingContext.h"
#include "SchemaBuilder.h"
#include "SqlParameters.h"
#include "Surface.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlDates.h"
#include "marlDrawable.h"
#include "marlTablePanel.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kCustomers = benchSize(100000, 1000);
constexpr int kLinesPerOrder = 10;
const int kRounds = benchSize(15, 2);
constexpr int kWidth = 700;
constexpr int kHeight = 650;
const int kReceipts = benchSize(500000, 5000);
constexpr int kShownRows = 25;

// Fills a file whose tables already exist, through plain SQLite rather than marlDatabase. Each
// customer gets one order of kLinesPerOrder lines, so 100,000 customers give 1,000,000 lines. A
// false result makes main stop, since openShop receives this function as the step that fills the
// file.
bool plant(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        return false;
    // One transaction spans all the inserts. Without it SQLite would commit every row on its own,
    // and planting more than a million rows would take far longer.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* customer = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Customer (NativeID, marluid, Name, FirstName, LastName, AddressLine1, "
                       "Telephone, DateOfBirth, isActive, locationid) VALUES (?, ?, ?, ?, 'Smith', ?, "
                       "'5551234', '19800101', 'Y', '1')",
                       -1, &customer, nullptr);
    sqlite3_stmt* order = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO OrderHeader (NativeID, marluid, OrderDate, CustomerID, OrderStatus, isActive, "
        "locationid) VALUES (?, ?, '20300101', ?, 'Settled', 'Y', '1')",
        -1, &order, nullptr);
    sqlite3_stmt* line = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO OrderDetail (marluid, OrderID, CustomerID, ProductID, OrderQuantity, UnitPrice, "
        "isActive, locationid) VALUES (?, ?, ?, 'p1', 1, 9.5, 'Y', '1')",
        -1, &line, nullptr);
    // A statement that does not prepare would plant nothing and time an empty history.
    if (!customer || !order || !line) {
        std::fprintf(stderr, "catalogue_bench: %s\n", sqlite3_errmsg(db));
        sqlite3_close(db);
        return false;
    }
    // Numbering starts at 1 because main edits "c1" first and then customer kCustomers / 2; both
    // must have been planted under exactly these uids.
    for (int i = 1; i <= kCustomers; ++i) {
        const std::string uid = "c" + std::to_string(i);
        const std::string first = "Customer" + std::to_string(i);
        const std::string address = std::to_string(i) + " High Street";
        sqlite3_bind_int(customer, 1, i);
        sqlite3_bind_text(customer, 2, uid.c_str(), -1, SQLITE_TRANSIENT);
        // The joined name is a temporary that dies at the end of this line, before the step.
        // SQLITE_TRANSIENT makes SQLite take its own copy.
        sqlite3_bind_text(customer, 3, (first + " Smith").c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(customer, 4, first.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(customer, 5, address.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(customer);
        // The reset readies the statement for the next round. The old bindings survive it, so each
        // round must bind every placeholder again.
        sqlite3_reset(customer);
        const std::string orderUid = "o" + std::to_string(i);
        sqlite3_bind_int(order, 1, i);
        sqlite3_bind_text(order, 2, orderUid.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(order, 3, uid.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(order);
        sqlite3_reset(order);
        for (int n = 0; n < kLinesPerOrder; ++n) {
            // The order uid keeps line uids distinct across orders: order "o7" has the lines
            // "o7-0" to "o7-9".
            const std::string lineUid = orderUid + "-" + std::to_string(n);
            sqlite3_bind_text(line, 1, lineUid.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(line, 2, orderUid.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(line, 3, uid.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(line) != SQLITE_DONE) {
                std::fprintf(stderr, "catalogue_bench: %s\n", sqlite3_errmsg(db));
                return false;
            }
            sqlite3_reset(line);
        }
    }
    // Receipts spread over the two years up to this month.
    marlString today;
    // Dates are eight digits, year first, so "20240315" yields year 2024 and month 3. The receipts
    // are planted relative to today because the history opens on the current month and would
    // otherwise find nothing there.
    getTodayDate(today);
    const int year = today.mid(0, 4).toInt();
    const int month = today.mid(4, 2).toInt();
    sqlite3_stmt* receipt = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO ProductInventory (marluid, ProductID, SupplierID, PurchaseOrderID, Quantity, Cost, "
        "CreatedDate, isActive, locationid) VALUES (?, ?, ?, '', 2, 3.5, ?, 'Y', '1')",
        -1, &receipt, nullptr);
    for (int i = 0; i < kReceipts; ++i) {
        // The number of months back from this one, 0 to 23, in turn. One receipt in 24 falls in
        // the current month, about 20,800 of 500,000.
        const int back = i % 24;
        // Counts months from zero, steps back and wraps round the year; adding 12 keeps the left
        // side of the remainder from going negative. With month 3 and back 5, (3 - 1 - 5 + 12) %
        // 12 + 1 is 10, October.
        const int m = (month - 1 - back % 12 + 12) % 12 + 1;
        // A month number above the current one can only lie in an earlier year, hence the extra 1.
        // October seen from March is last year's; back 14 from March gives January, also of last
        // year, through back / 12.
        const int y = year - back / 12 - (m > month ? 1 : 0);
        char date[32];
        // Days stop at 28 so that the date exists in every month, February included.
        std::snprintf(date, sizeof date, "%04d%02d%02d", y, m, 1 + i % 28);
        const std::string uid = "r" + std::to_string(i);
        // The same uid, "c1" up to the customer count, serves as product and as supplier. This
        // function plants no rows in a product or supplier table.
        const std::string product = "c" + std::to_string(1 + i % kCustomers);
        sqlite3_bind_text(receipt, 1, uid.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(receipt, 2, product.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(receipt, 3, product.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(receipt, 4, date, -1, SQLITE_TRANSIENT);
        sqlite3_step(receipt);
        sqlite3_reset(receipt);
    }
    sqlite3_finalize(receipt);
    sqlite3_finalize(customer);
    sqlite3_finalize(order);
    sqlite3_finalize(line);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // ANALYZE stores the statistics from which SQLite's planner picks its indexes. It runs after
    // the commit, over the full tables, so that connections opened later plan with real row
    // counts.
    sqlite3_exec(db, "ANALYZE", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return true;
}

} // namespace

int main() {
    BenchTempFolder folder("tovi-catalogue-bench");
    const std::string path = folder.path + "/catalogue.db";
    marlDatabase database;
    if (folder.path.empty() || !openShop(database, path, plant))
        return 1;
    // A second connection to the same file, so the bare runs see the same rows and indexes without
    // passing through marlDatabase.
    sqlite3* raw = nullptr;
    if (sqlite3_open(path.c_str(), &raw) != SQLITE_OK)
        return 1;

    BenchCanvas canvas(kWidth, kHeight);
    marlDrawable& drawable = canvas.drawable();
    const marlRect& bounds = canvas.bounds();

    // The form laid out as the dialog lays it out, painted from its content panel.
    CustomerDialog dialog(0, 1, 0);
    // No window is opened here, so the creation event is handed over directly before the content
    // panel is asked for.
    WindowEvent created;
    dialog.windowCreated(created);
    marlTablePanel* form = dialog.getContentPanel();
    if (form == nullptr)
        return 1;
    form->setBounds(0, 0, kWidth, kHeight);
    form->layoutChildren(0, 0, kWidth, kHeight);
    auto paint = [&] { form->paint(&drawable, bounds); };
    // Loads one customer, then paints. If the load fails it returns false and paints nothing.
    auto edit = [&](int i) {
        if (!dialog.loadCustomer(marlString::fromUtf8("c" + std::to_string(i))))
            return false;
        paint();
        return true;
    };
    // An untimed first edit: it proves that a planted customer loads and keeps first-use work out
    // of the measured rounds.
    if (!edit(1))
        return 1;

    std::vector<Statement> statements;
    // The observer writes into the local vector by reference. It is taken off again before the
    // timing, so that the list stops growing and recording costs the timed edits nothing.
    database.setStatementObserver([&](const marlString& sql, const SqlParameters& parameters) {
        statements.push_back({sql.toUtf8(), parameters});
    });
    // Records the very customer that the rounds edit, so the bare run repeats the same statements
    // with the same values.
    edit(kCustomers / 2);
    database.setStatementObserver(nullptr);

    // Starts above any real time, so the first round replaces it. Keeping the fastest round
    // filters out delays caused by other work on the machine.
    double best = 1e9;
    double bare = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        auto start = std::chrono::steady_clock::now();
        edit(kCustomers / 2);
        best = std::min(best, secondsSince(start) * 1000.0);
        // The edit includes a paint, so the bare side gets one too. What remains between the two
        // figures is the cost of loading and filling the form.
        double rawMs = rawStatements(raw, statements) * 1000.0;
        start = std::chrono::steady_clock::now();
        paint();
        rawMs += secondsSince(start) * 1000.0;
        bare = std::min(bare, rawMs);
    }
    // The history opened as the dialog opens it, its first page read.
    auto openHistory = [&] {
        // A new dialog on each call, so building it and its creation event are part of the
        // measured time.
        App_ReceivedInventoryHistoryDialog history;
        WindowEvent opened;
        history.windowCreated(opened);
        marlString cell;
        marlGrid& grid = history.panel().grid();
        for (int row = 0; row < kShownRows; ++row)
            grid.getValueByColumnName(row, L"ProductID", cell);
        // The row count goes back to the caller, which prints it as the number of receipts listed.
        return grid.sourceGetRowCount();
    };
    // Run once without timing or recording, for the same reason as the first edit.
    openHistory();
    std::vector<Statement> historyStatements;
    database.setStatementObserver([&](const marlString& sql, const SqlParameters& parameters) {
        historyStatements.push_back({sql.toUtf8(), parameters});
    });
    const int64_t listed = openHistory();
    database.setStatementObserver(nullptr);
    double historyBest = 1e9;
    double historyBare = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        openHistory();
        historyBest = std::min(historyBest, secondsSince(start) * 1000.0);
        // The history is never painted here, so its bare figure holds the statements alone.
        historyBare = std::min(historyBare, rawStatements(raw, historyStatements) * 1000.0);
    }
    sqlite3_close(raw);
    std::printf("statements per customer shown: %zu\n", statements.size());
    std::printf("customer editor filled ms (goal < 50): %.2f\n", best);
    std::printf("bare SQLite and paint ms: %.2f\n", bare);
    // The zero test avoids a division by zero. Goals are only printed: a ratio above its goal
    // still ends with exit code 0.
    std::printf("customer editor / bare (goal <= 2): %.2f\n", bare > 0 ? best / bare : 0.0);
    std::printf("receipts of the current month: %lld\n", static_cast<long long>(listed));
    std::printf("history first page ms: %.2f\n", historyBest);
    std::printf("history bare SQLite ms: %.2f\n", historyBare);
    std::printf("history first page / bare (goal <= 2): %.2f\n",
                historyBare > 0 ? historyBest / historyBare : 0.0);
    return 0;
}
