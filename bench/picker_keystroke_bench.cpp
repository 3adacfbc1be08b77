// The pickers over 100,000 rows: a keystroke in the customer picker (five search fields,
// Contains, the active rows of the location) and a Find Matches in the sales-order dialog (with
// its Customer lookup column), each until the first page is read as the list shows it; against
// bare SQLite running the statements they sent, stepped to the end, on the same file.
#include "BenchRawSql.h"
#include "BenchShop.h"
#include "BenchSupport.h"
#include "DatabaseKinds.h"
#include "RecordSelector.h"
#include "SchemaBuilder.h"
#include "SearchDialogs.h"
#include "SqlParameters.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlEvent.h"
#include "marlIncrementalSearchDialog.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Rows planted in Customer and again in OrderHeader: customer i and order i are written in the
// same pass of the loop in plant.
const int kRows = benchSize(100000, 2000);
constexpr int kShownRows = 25;
const int kRounds = benchSize(15, 2);

// Indexed by i % 8 in plant, so the modulus must follow the length of this array. Two of the eight
// names, Smith and Smirnov, begin with the letters typed in main, so a quarter of the customers
// match the measured search by last name.
const char* const kLastNames[] = {"Smith", "Jones", "Brown", "Smirnov", "Taylor", "Wilson", "Moss", "Evans"};

bool plant(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        return false;
    // One transaction around the whole loop. Without it each INSERT would commit by itself, twice
    // per pass, and planting would take far longer.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* customer = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO Customer (NativeID, marluid, Name, FirstName, LastName, AddressLine1, Telephone, "
        "Email, isActive, locationid, updatedatetime) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        -1, &customer, nullptr);
    sqlite3_stmt* order = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO OrderHeader (NativeID, marluid, OrderDate, CustomerID, OrderStatus, isActive, "
        "locationid, updatedatetime) VALUES (?, ?, '20300101', ?, ?, 'Y', '1', ?)",
        -1, &order, nullptr);
    for (int i = 1; i <= kRows; ++i) {
        const std::string uid = "c" + std::to_string(i);
        const std::string first = "Customer" + std::to_string(i);
        const std::string last = kLastNames[i % 8];
        const std::string name = first + " " + last;
        const std::string address = std::to_string(i) + " High Street";
        const std::string phone = "555-" + std::to_string(1000000 + i);
        const std::string mail = first + "@example.com";
        // Adding i to a 14-digit base keeps the width fixed, so the stamps sort the same as text
        // and as numbers: row 42 gets 20290000000042.
        const std::string stamp = std::to_string(20290000000000LL + i);
        sqlite3_bind_int(customer, 1, i);
        // SQLITE_TRANSIENT makes SQLite copy the text. The strings die at the end of the pass
        // while the bindings outlast sqlite3_reset, so SQLITE_STATIC fits just the literals below.
        sqlite3_bind_text(customer, 2, uid.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(customer, 3, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(customer, 4, first.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(customer, 5, last.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(customer, 6, address.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(customer, 7, phone.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(customer, 8, mail.c_str(), -1, SQLITE_TRANSIENT);
        // Of every 100 rows, 50 and 100 are inactive and 20, 40, 60, 80 and 100 belong to location
        // 2. Row 100 is both, so 94 rows remain active at location 1.
        sqlite3_bind_text(customer, 9, i % 50 == 0 ? "N" : "Y", -1, SQLITE_STATIC);
        sqlite3_bind_text(customer, 10, i % 20 == 0 ? "2" : "1", -1, SQLITE_STATIC);
        sqlite3_bind_text(customer, 11, stamp.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(customer);
        sqlite3_reset(customer);
        const std::string orderUid = "o" + std::to_string(i);
        // The result stays within 1..kRows, so the buyer exists: i = 11 gives c78 and i = kRows
        // gives c1. While kRows has no factor 7, each customer is the buyer of exactly one order.
        const std::string buyer = "c" + std::to_string(1 + (i * 7) % kRows);
        sqlite3_bind_int(order, 1, i);
        sqlite3_bind_text(order, 2, orderUid.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(order, 3, buyer.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(order, 4, i % 10 == 0 ? "Voided" : "Settled", -1, SQLITE_STATIC);
        sqlite3_bind_text(order, 5, stamp.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(order);
        sqlite3_reset(order);
    }
    sqlite3_finalize(customer);
    sqlite3_finalize(order);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // Gathers the planner's statistics once the rows are in. Run before the inserts, it would
    // describe empty tables.
    sqlite3_exec(db, "ANALYZE", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return true;
}

// The values are thrown away. Reading them puts the work of fetching the shown cells inside the
// measured time.
void readFirstPage(marlGrid& grid, const wchar_t* column) {
    marlString cell;
    for (int row = 0; row < kShownRows; ++row)
        grid.getValueByColumnName(row, column, cell);
}

// Best of the rounds, each way, with the statements of one action recorded first.
void measure(marlDatabase& database, sqlite3* raw, const char* name, const std::function<void()>& prepare,
             const std::function<void()>& action, const char* table) {
    // Runs before the observer is set, so the statements of the preparation stay out of the
    // recorded list.
    prepare();
    std::vector<Statement> statements;
    // The observer keeps references to this function's locals, so it has to be removed before
    // measure returns. Statements that do not name the table are dropped and add nothing to the
    // bare time.
    database.setStatementObserver([&](const marlString& sql, const SqlParameters& parameters) {
        const std::string text = sql.toUtf8();
        if (text.find(table) != std::string::npos)
            statements.push_back({text, parameters});
    });
    action();
    database.setStatementObserver(nullptr);
    double best = 1e9;
    double bare = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        // Outside the clock in every round: it puts the dialog back to the state the action starts
        // from.
        prepare();
        const auto start = std::chrono::steady_clock::now();
        action();
        best = std::min(best, secondsSince(start) * 1000.0);
        // The bare run follows the action within the same round, but the two minima are kept
        // separately and may come from different rounds.
        bare = std::min(bare, rawStatements(raw, statements) * 1000.0);
    }
    std::printf("%s ms (goal < 50): %.2f\n", name, best);
    std::printf("%s bare SQLite ms: %.2f\n", name, bare);
    std::printf("%s / bare SQLite (goal <= 2): %.2f\n", name, bare > 0 ? best / bare : 0.0);
}

} // namespace

int main() {
    BenchTempFolder folder("tovi-picker-bench");
    const std::string path = folder.path + "/pickers.db";
    marlDatabase database;
    if (folder.path.empty() || !openShop(database, path, plant))
        return 1;
    sqlite3* raw = nullptr;
    if (sqlite3_open(path.c_str(), &raw) != SQLITE_OK)
        return 1;

    marlIncrementalSearchDialog customers;
    RecordSelector::prepareCustomerPicker(customers, 1, 1, 1);
    auto type = [&](wchar_t c) {
        KeyEvent key;
        key.setKeyCode(c);
        customers.searchField.keyTyped(key);
    };
    // The last of the keystrokes "smi" is measured: the one whose list is shown.
    measure(
        database, raw, "customer picker keystroke",
        [&] {
            // Clearing the field first makes every round turn "sm" into "smi". Without it the text
            // would grow from round to round.
            customers.searchField.setText(L"");
            type(L's');
            type(L'm');
        },
        [&] {
            KeyEvent key;
            key.setKeyCode(L'i');
            customers.searchField.keyTyped(key);
            readFirstPage(customers.grid, L"LastName");
        },
        "FROM Customer");

    OrderSearchDialog orders(false);
    // The preparation is empty because the action clears and sets the filter itself, so filling in
    // the filter counts towards the time.
    measure(
        database, raw, "order search find matches", [] {},
        [&] {
            orders.clearFilters();
            orders.panel().filterByBox().selectItemByKey(L"CustomerID");
            orders.panel().operatorBox().selectItemByKey(L"contains");
            // With 100,000 customers this matches c77, c770 to c779, c7700 to c7799 and c77000 to
            // c77999: 1,111 ids, with one order each.
            orders.panel().valueField().setText(L"c77");
            orders.panel().findMatches();
            readFirstPage(orders.list(), L"CustomerID");
        },
        "FROM OrderHeader");
    sqlite3_close(raw);
    return 0;
}
