// Search as you type in the sortable table over 100,000 customers: each of "L", "Le", "Lee" and
// "Leeb" reopens the table with a StartsWith filter and paints it once, against bare SQLite
// running the count and first-page statements that the keystroke sent, with their values bound,
// on the same file. Also a double click on the LastName header (the reorder it asks of the
// database) against the same, and a search whose lookup codes all miss against one whose codes
// all hit.
#include "BenchCanvas.h"
#include "BenchRawSql.h"
#include "BenchSupport.h"
#include "DatabaseKinds.h"
#include "DrawingContext.h"
#include "SqlParameters.h"
#include "Surface.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlDrawable.h"
#include "marlEvent.h"
#include "marlTable.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Both sizes come in pairs handed to benchSize, so customers and rounds change without touching
// the code below.
const int kCustomers = benchSize(100000, 2000);
constexpr int kEmployees = 50;
const int kRounds = benchSize(15, 2);
constexpr int kWidth = 900;
constexpr int kHeight = 600;
const wchar_t* const kTyped[] = {L"L", L"Le", L"Lee", L"Leeb"};
// Of these 16 names 7 start with "L", 5 with "Le", 3 with "Lee" and 1 is "Leeb", so each keystroke
// narrows the result. Row i takes name i % 16.
const char* const kLastNames[] = {"Leeb",   "Lee",  "Leeds", "Lewis",   "Long",  "Smith", "Jones", "Brown",
                                  "Taylor", "Moss", "Evans", "Leblanc", "Lopez", "Adams", "Young", "Wright"};

// Best times in seconds over the rounds. 1e9 stands for "not measured": std::min replaces it with
// the first real time, and main prints nothing while the search figures still hold it.
double g_search = 1e9;
double g_searchRaw = 1e9;
double g_sort = 1e9;
double g_sortRaw = 1e9;
double g_hits = 1e9;
double g_misses = 1e9;
double g_paint = 1e9;

// The schema goes through marlDatabase, so the table meets the columns it expects, and that
// connection is closed before the rows go in through plain SQLite. False means that the schema
// could not be made or the file not opened again.
bool fill(const std::string& path) {
    marlDatabase database;
    database.setDatabaseType(kDatabaseKindSqlite);
    if (database.open(marlString::fromUtf8(path)) != 1 || !database.createTable(L"Customer") ||
        !database.createTable(L"Employee"))
        return false;
    for (const wchar_t* column : {L"FirstName", L"LastName", L"Telephone", L"identityemployeeno"})
        if (!database.addColumn(L"Customer", column, L"varchar", 80, 50, 0, 0, 0, 0, 0, L""))
            return false;
    for (const wchar_t* column : {L"employeeno", L"firstname", L"lastname"})
        if (!database.addColumn(L"Employee", column, L"varchar", 80, 50, 0, 0, 0, 0, 0, L""))
            return false;
    database.createIndex(L"Customer", L"LastName", 0);
    database.close();
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        return false;
    // One transaction around all the inserts; otherwise SQLite would commit every row on its own,
    // which is far slower.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Customer(NativeID, marluid, locationid, isactive, FirstName, LastName, "
                       "Telephone, identityemployeeno) VALUES(?, ?, '1', 'Y', ?, ?, ?, ?)",
                       -1, &insert, nullptr);
    for (int i = 1; i <= kCustomers; ++i) {
        const std::string uid = "uid" + std::to_string(i);
        const std::string first = "Customer " + std::to_string(i);
        const std::string phone = "555" + std::to_string(1000000 + i);
        // Codes 1..50 are employees; the "Miss" rows carry codes that no employee has.
        const std::string last = i % 97 == 0 ? (i % 2 ? "HitRow" : "MissRow") : kLastNames[i % 16];
        // Row 97 is a "HitRow" with code 1 + 97 % 50 = 48, an existing employee. Row 194 is a
        // "MissRow" with code 1194, far above the last employee.
        const std::string code = std::to_string(last == "MissRow" ? 1000 + i : 1 + i % kEmployees);
        sqlite3_bind_int(insert, 1, i);
        // SQLITE_TRANSIENT makes SQLite copy the text: the strings end with this pass, while
        // bindings outlast sqlite3_reset.
        sqlite3_bind_text(insert, 2, uid.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, first.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, last.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 5, phone.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 6, code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        // A stepped statement must be reset before the next pass can bind new values to it.
        sqlite3_reset(insert);
    }
    // An unfinalized statement would make sqlite3_close refuse with SQLITE_BUSY.
    sqlite3_finalize(insert);
    for (int e = 1; e <= kEmployees; ++e) {
        const std::string sql = "INSERT INTO Employee(NativeID, marluid, locationid, isactive, employeeno, "
                                "firstname, lastname) VALUES(" +
                                std::to_string(e) + ", 'e" + std::to_string(e) + "', '1', 'Y', '" +
                                std::to_string(e) + "', 'Emp', 'Loyee" + std::to_string(e) + "')";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // The statistics are stored in the file, so the table's connection and the bare one, both
    // opened later, plan their queries from the same figures.
    sqlite3_exec(db, "ANALYZE", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return true;
}

// The order counts: the header click in BM_TableSearch picks LastName by its index, 1.
void addColumns(marlTable& table) {
    auto add = [&](const wchar_t* name, int weight, int kind, int alignment) {
        table.addColumn(name, name, weight, alignment, 0, kind, L"", 0, 0, marlColor(), marlColor(), 1, 0, 0,
                        0, 0, L"", L"", 255);
    };
    add(L"FirstName", 30, marlTable::kText, 0);
    add(L"LastName", 30, marlTable::kText, 0);
    add(L"Telephone", 20, marlTable::kText, 0);
    add(L"identityemployeeno", 20, marlTable::kLookup, 0);
    add(L"Select", 10, marlTable::kAction, 4);
}

void BM_TableSearch(benchmark::State& state) {
    BenchTempFolder folder("tovi-table-bench");
    const std::string path = folder.path + "/search.db";
    if (folder.path.empty() || !fill(path)) {
        state.SkipWithError("no database");
        return;
    }
    marlDatabase database;
    database.setDatabaseType(kDatabaseKindSqlite);
    if (database.open(marlString::fromUtf8(path)) != 1) {
        state.SkipWithError("no database");
        return;
    }
    // The table is never handed a database itself, so the application's has to be set before the
    // table opens.
    marlApplication::getInstance().setDatabase(&database, nullptr);
    // A second connection to the same file for the baseline; it has its own page cache and reads
    // the same rows and index.
    sqlite3* raw = nullptr;
    sqlite3_open(path.c_str(), &raw);
    BenchCanvas canvas(kWidth, kHeight);
    marlDrawable& drawable = canvas.drawable();
    const marlRect& bounds = canvas.bounds();

    marlTable table;
    addColumns(table);
    table.setTitle(L"SEARCH RESULTS");
    table.openTable(L"Customer", 0);
    table.setColumnLookup(L"identityemployeeno", L"Employee", L"employeeno", L"firstname+lastname", 0);

    std::vector<Statement> statements;
    // Statements without "FROM Customer", such as a lookup that reads Employee alone, stay out of
    // the baseline, though their time still counts for the table.
    database.setStatementObserver([&](const marlString& sql, const SqlParameters& parameters) {
        if (sql.str().find(L"FROM Customer") != std::wstring::npos)
            statements.push_back({sql.toUtf8(), parameters});
    });
    auto timed = [&](const std::function<void()>& action, std::vector<Statement>& sent) {
        statements.clear();
        const auto start = std::chrono::steady_clock::now();
        action();
        // The clock is read before the statements are copied out, so that copy is not timed. The
        // caller needs its own copy because the next call clears the list.
        const double seconds = secondsSince(start);
        sent = statements;
        return seconds;
    };
    auto search = [&](const wchar_t* typed) {
        table.addFilter(L"LastName", L"StartsWith", typed, 0, 0);
        table.openTable(L"Customer", 0);
        table.paint(&drawable, bounds);
    };

    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            // One search as the user types it, keystroke by keystroke.
            double typing = 0;
            double rawTyping = 0;
            // The four keystrokes are added up, and the best round is chosen by that sum, not
            // keystroke by keystroke.
            for (const wchar_t* typed : kTyped) {
                std::vector<Statement> sent;
                typing += timed([&] { search(typed); }, sent);
                rawTyping += rawStatements(raw, sent);
            }
            // The two minima are taken apart and may come from different rounds: 12 and 11 ms
            // against 10 and 12 ms bare give 11 / 10 = 1.1.
            g_search = std::min(g_search, typing);
            g_searchRaw = std::min(g_searchRaw, rawTyping);

            // A double click on the LastName header over the last search's rows; the paint that
            // follows it is timed on its own.
            search(L"L");
            const marlRect& header = table.getColumns()[1].headerRect;
            MouseEvent click;
            // Halfway across the header, clear of its left and right edges, and 2 pixels below its
            // top.
            click.setPosition(header.getX() + header.getWidth() / 2, header.getY() + 2);
            click.setClickCount(2);
            std::vector<Statement> sent;
            std::vector<Statement> unusedPaint;
            const double sort = timed([&] { table.mouseDoubleClicked(click); }, sent);
            g_sort = std::min(g_sort, sort);
            // The replay runs after the timed click, so it does not count towards the sort.
            g_sortRaw = std::min(g_sortRaw, rawStatements(raw, sent));
            g_paint = std::min(g_paint, timed([&] { table.paint(&drawable, bounds); }, unusedPaint));

            // Rows whose lookup codes all hit against rows whose codes all miss.
            std::vector<Statement> unused;
            // Of 100,000 customers 515 are "HitRow" (odd multiples of 97) and 515 "MissRow" (even
            // ones), so both searches find equally many rows and differ in how their lookups end.
            g_hits = std::min(g_hits, timed([&] { search(L"HitRow"); }, unused));
            g_misses = std::min(g_misses, timed([&] { search(L"MissRow"); }, unused));
        }
    }
    // The observer refers to the local list of statements, which is destroyed before the database,
    // so it is taken off first.
    database.setStatementObserver(nullptr);
    table.closeTable();
    sqlite3_close(raw);
    // The application outlives this function and must not keep a pointer to the local database.
    marlApplication::getInstance().setDatabase(nullptr, nullptr);
    database.close();
}
// One iteration, because the function repeats its own rounds and keeps the best; the time the
// library reports covers all the rounds together.
BENCHMARK(BM_TableSearch)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Still 1e9 when a command-line filter left the benchmark out or it ended in an error; then
    // there is nothing to print.
    if (g_search < 1e9 && g_searchRaw < 1e9) {
        std::printf("table search L, Le, Lee, Leeb over %d customers, milliseconds: %.2f\n", kCustomers,
                    g_search * 1000);
        std::printf("table search / bare SQLite count and first page (goal <= 1.3): %.2f\n",
                    g_search / g_searchRaw);
        std::printf("table header sort on LastName, milliseconds: %.2f\n", g_sort * 1000);
        std::printf("table paint of a shown page, milliseconds: %.2f\n", g_paint * 1000);
        std::printf("table header sort / bare SQLite (goal <= 1.3): %.2f\n", g_sort / g_sortRaw);
        // Both times cover the filter, the reopening and the paint: 6 ms for misses against 5 ms
        // for hits gives 1.2.
        std::printf("table paint with every lookup missing / every lookup hitting (goal <= 1.2): %.2f\n",
                    g_misses / g_hits);
    }
    return 0;
}
