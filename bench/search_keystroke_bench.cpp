// One keystroke in the incremental search over 100,000 customers (the query, and the first page
// read as the grid shows it) against bare SQLite running the same count and first-page SELECT
// that the keystroke sent, prepared and stepped to the end, on the same file.
#include "DatabaseKinds.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlEvent.h"
#include "marlIncrementalSearchDialog.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const int kCustomers = benchSize(100000, 2000);
constexpr int kShownRows = 25;
const int kRounds = benchSize(20, 2);
const wchar_t kTyped[] = L"Smi";

// These start far above any real time, so that std::min takes the first round's figure; main reads
// a value still at 1e9 as a benchmark that did not run.
double g_dialogSeconds = 1e9;
double g_rawSeconds = 1e9;

// An unset or empty TMPDIR means /tmp. mkdtemp writes the final name over the X characters, so it
// needs a writable buffer with a terminating zero, which the copied range leaves out. On failure
// the result is an empty string, which the caller checks.
std::string tempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tovi-bench-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    return mkdtemp(buffer.data()) != nullptr ? std::string(buffer.data()) : std::string();
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Picked by i % 8, so Smith (0) and Smirnov (3) are the two that begin with the typed text: 25,000
// of 100,000 customers.
const char* const kLastNames[] = {"Smith", "Jones", "Brown", "Smirnov", "Taylor", "Wilson", "Moss", "Evans"};

// Expects the database to be open at path. The schema goes through marlDatabase, then that
// connection is closed while a bare one writes the rows. It is opened again at the end, so on
// success the caller gets it back open.
bool fill(marlDatabase& database, const std::string& path) {
    if (!database.createTable(L"Customer"))
        return false;
    for (const wchar_t* column : {L"firstname", L"lastname"})
        if (!database.addColumn(L"Customer", column, L"varchar", 80, 50, 0, 0, 0, 0, 0, L""))
            return false;
    database.close();
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        return false;
    // One transaction holds all the rows; without it each insert would be a commit of its own.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Customer(NativeID, marluid, locationid, isactive, firstname, lastname) "
                       "VALUES(?, ?, '', 'Y', ?, ?)",
                       -1, &insert, nullptr);
    for (int i = 1; i <= kCustomers; ++i) {
        const std::string uid = "uid" + std::to_string(i);
        const std::string first = "Customer " + std::to_string(i);
        sqlite3_bind_int(insert, 1, i);
        // SQLITE_TRANSIENT makes SQLite copy the text, as uid and first end with each pass. Row 3
        // becomes uid3, Customer 3, Smirnov.
        sqlite3_bind_text(insert, 2, uid.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, first.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, kLastNames[i % 8], -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    database.setDatabaseType(kDatabaseKindSqlite);
    return database.open(marlString::fromUtf8(path)) == 1;
}

void setUp(marlIncrementalSearchDialog& dialog) {
    dialog.setSource(L"Customer", L"lastname", 1);
    dialog.addSearchField(L"firstname", L"First Name");
    dialog.addSearchField(L"lastname", L"Last Name");
    dialog.addColumn(L"firstname", L"First Name", 150, 0, 1);
    dialog.addColumn(L"lastname", L"Last Name", 150, 0, 1);
    dialog.setResultColumns(L"lastname", L"marluid");
}

// Types the characters one by one; returns the time of the last keystroke with its first page.
double typeAndShow(marlIncrementalSearchDialog& dialog) {
    dialog.searchField.setText(L"");
    double last = 0;
    for (const wchar_t* c = kTyped; *c != 0; ++c) {
        KeyEvent key;
        key.setKeyCode(*c);
        // The clock covers the key and the reading of 25 cells, so rows that the grid fetches only
        // when asked are counted. Each pass overwrites last, which leaves the time of the "i"
        // typed after "Sm".
        const auto start = std::chrono::steady_clock::now();
        dialog.searchField.keyTyped(key);
        marlString cell;
        for (int row = 0; row < kShownRows; ++row)
            dialog.grid.getValueByColumnName(row, L"lastname", cell);
        last = secondsSince(start);
    }
    return last;
}

double runRaw(const std::string& path, const std::vector<std::string>& statements) {
    sqlite3* db = nullptr;
    // Opening is not timed, but preparing is, on a new connection for each call. A failed open
    // returns 1e9, which cannot lower the minimum that the caller keeps.
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        return 1e9;
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& sql : statements) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            break;
        // Reading each column as text makes SQLite produce the value, and DoNotOptimize keeps the
        // compiler from dropping the read.
        while (sqlite3_step(statement) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(statement); ++i)
                benchmark::DoNotOptimize(sqlite3_column_text(statement, i));
        sqlite3_finalize(statement);
    }
    const double seconds = secondsSince(start);
    sqlite3_close(db);
    return seconds;
}

void BM_SearchKeystroke(benchmark::State& state) {
    const std::string folder = tempFolder();
    const std::string path = folder + "/search.db";
    marlDatabase database;
    database.setDatabaseType(kDatabaseKindSqlite);
    if (folder.empty() || database.open(marlString::fromUtf8(path)) != 1 || !fill(database, path)) {
        state.SkipWithError("no database");
        return;
    }
    marlApplication::getInstance().setDatabase(&database, nullptr);
    marlIncrementalSearchDialog dialog;
    setUp(dialog);
    // The statements of the last keystroke, for bare SQLite to run as they are.
    std::vector<std::string> statements;
    database.setStatementObserver([&](const marlString& sql, const SqlParameters&) {
        if (sql.str().find(L"FROM Customer") != std::wstring::npos)
            statements.push_back(sql.toUtf8());
    });
    typeAndShow(dialog);
    database.setStatementObserver(nullptr);
    // The earlier keystrokes were recorded as well. If each of the three sent a count and a page
    // query, six are held and the last two, those of the full text, stay.
    if (statements.size() > 2)
        statements.erase(statements.begin(), statements.end() - 2);
    for (auto _ : state) {
        // Dialog and bare SQLite take turns, and the least time of each is kept, so a round slowed
        // by other load does not set the figure.
        for (int round = 0; round < kRounds; ++round) {
            g_dialogSeconds = std::min(g_dialogSeconds, typeAndShow(dialog));
            g_rawSeconds = std::min(g_rawSeconds, runRaw(path, statements));
        }
    }
    marlApplication::getInstance().setDatabase(nullptr, nullptr);
    database.close();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_SearchKeystroke)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A filter on the command line or a skipped run leaves the times at 1e9, and then nothing is
    // printed. The goals are for the reader: missing one does not change the exit code.
    if (g_dialogSeconds < 1e9 && g_rawSeconds < 1e9) {
        std::printf("search keystroke over %d customers, milliseconds (goal < 50): %.2f\n", kCustomers,
                    g_dialogSeconds * 1000);
        std::printf("search keystroke / bare SQLite count and first page (goal <= 2): %.2f\n",
                    g_dialogSeconds / g_rawSeconds);
    }
    return 0;
}
