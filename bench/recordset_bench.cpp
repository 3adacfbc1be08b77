// Rows written and read back through the recordset layer against raw SQLite prepared statements
// doing the same work on the same schema (the same rows written; the same count and the same
// query read, unpaged), on real files; and reading ten times as many rows, which must take about
// ten times as long (paging that walks no OFFSET).
#include "DatabaseKinds.h"
#include "marlDatabase.h"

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

const int kRows = benchSize(100000, 2000);
// Both arguments are ten times those of kRows (1000000 to 100000, 20000 to 2000), so the two
// tables stay 1 to 10 at either size. The goal of 12 printed by main rests on that ratio; change
// the two constants together.
const int kManyRows = benchSize(1000000, 20000);
// Each phase runs this often and keeps its fastest time: the machine may be shared.
const int kRounds = benchSize(3, 1);

// 1e9 stands for "not measured yet": any real time is smaller, so std::min replaces it on the
// first round, and main compares with it to tell whether a phase ran.
struct Phases {
    double insertSeconds = 1e9;
    double readSeconds = 1e9;
    double plainReadSeconds = 1e9; // raw only: three columns, no count, no filter
};
Phases g_recordset;
Phases g_raw;
// Here 0 means not measured, as these two are assigned once with the finished best times and not
// lowered round by round.
double g_fewReadSeconds = 0;
double g_manyReadSeconds = 0;

// Both writers and the check of the last row use this text, and the SQL in fillItems builds the
// same one with 'Customer '||i. Change them together, or the read-back checks fail.
marlString nameOf(int i) {
    return marlString::fromUtf8("Customer " + std::to_string(i));
}

// The raw side creates its file through this function too, so neither side gains from a lighter
// schema. Only Name, Code and Price are added here; the other columns that the raw INSERT names
// must come with createTable.
bool openItemTable(marlDatabase& db, const std::string& path) {
    db.setDatabaseType(kDatabaseKindSqlite);
    if (!db.open(marlString::fromUtf8(path))) {
        return false;
    }
    marlString table(L"Item");
    db.createTable(table);
    db.addColumn(table, marlString(L"Name"), marlString(L"varchar"), 80, 60, 0, 0, 0, 0, 0, marlString());
    db.addColumn(table, marlString(L"Code"), marlString(L"varchar"), 80, 20, 0, 0, 0, 0, 0, marlString());
    db.addColumn(table, marlString(L"Price"), marlString(L"decimal"), 80, 0, 0, 0, 0, 0, 0, marlString());
    return true;
}

// Reads every row in NativeID order through a recordset; the number of rows read.
int readThroughRecordset(marlDatabase& db, marlString& lastName) {
    uint32_t id = 0;
    db.RecordsetCreate(id);
    db.RecordsetOpen(id, marlString(L"Item"), marlString(L"NativeID"), 1);
    int read = 0;
    marlString code, price;
    // A zero from either move ends the loop, whether the rows ran out or a step failed. The
    // callers tell the two apart by comparing the returned count with the number of rows written.
    // On an empty table lastName keeps what the caller passed in.
    for (int ok = db.RecordsetMoveFirst(id); ok; ok = db.RecordsetMoveNext(id)) {
        db.RecordsetGetColumnValue(id, marlString(L"Name"), lastName);
        db.RecordsetGetColumnValue(id, marlString(L"Code"), code);
        db.RecordsetGetColumnValue(id, marlString(L"Price"), price);
        // Keeps the compiler from dropping the fetched value as unused.
        benchmark::DoNotOptimize(price);
        ++read;
    }
    db.RecordsetClose(id);
    return read;
}

bool runRecordsetLayer(const std::string& folder) {
    marlDatabase db;
    if (!openItemTable(db, folder + "/rs.db")) {
        return false;
    }
    marlString table(L"Item");
    // The clock starts after the table exists, so creating the schema is not counted, while
    // opening the recordset and the commit are.
    auto start = std::chrono::steady_clock::now();
    // One transaction holds all the rows, as BEGIN and COMMIT do on the raw side. Without it
    // SQLite would commit row by row, and the figure would mostly show disk waits.
    db.beginTransaction();
    uint32_t id = 0;
    db.RecordsetCreate(id);
    db.RecordsetOpenEmpty(id, table);
    marlString uid, nativeId;
    for (int i = 0; i < kRows; ++i) {
        db.RecordsetAddNew(id);
        db.RecordsetSetColumnValue(id, marlString(L"Name"), nameOf(i));
        db.RecordsetSetColumnValue(id, marlString(L"Code"), marlString::fromInt(i));
        // Quarters need at most two decimals, so nothing is lost in the text: row 3 gives 0.75,
        // the same number the raw side binds as a double.
        db.RecordsetSetColumnValue(id, marlString(L"Price"), marlString::fromDouble(i * 0.25, 2));
        if (!db.RecordsetUpdate(id, uid, nativeId)) {
            return false;
        }
    }
    db.RecordsetClose(id);
    db.commitTransaction();
    g_recordset.insertSeconds = std::min(g_recordset.insertSeconds, secondsSince(start));

    start = std::chrono::steady_clock::now();
    marlString name;
    int read = readThroughRecordset(db, name);
    g_recordset.readSeconds = std::min(g_recordset.readSeconds, secondsSince(start));
    // The last name proves the order as well as the content: with 2000 rows the read must end on
    // "Customer 1999".
    return read == kRows && name == nameOf(kRows - 1);
}

// The same rows, with the same columns and indexes, through prepared statements of our own.
bool runRawSqlite(const std::string& folder) {
    {
        // The inner block ends this object's life before sqlite3 opens the same file.
        marlDatabase schema;
        if (!openItemTable(schema, folder + "/raw.db")) {
            return false;
        }
    }
    sqlite3* db = nullptr;
    if (sqlite3_open((folder + "/raw.db").c_str(), &db) != SQLITE_OK) {
        // sqlite3_open usually hands back a handle even when it fails, and that handle must still
        // be closed; closing a null one does nothing.
        sqlite3_close(db);
        return false;
    }
    auto start = std::chrono::steady_clock::now();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    // The fixed '1' for locationid and 'Y' for isactive must pass the filter used in the reads
    // below, or the count would not reach kRows.
    sqlite3_prepare_v2(
        db,
        "INSERT INTO Item(marluid, lastupdatedate, lastupdatetime, updatedatetime, locationid, "
        "isactive, CreatedDate, Name, Code, Price) VALUES(?,'20260101','120000000',"
        "'20260101120000000','1','Y','20260101',?,?,?)",
        -1, &insert, nullptr);
    bool ok = true;
    for (int i = 0; i < kRows && ok; ++i) {
        std::string uid = "20260101120000000" + std::to_string(i);
        std::string name = nameOf(i).toUtf8();
        std::string code = std::to_string(i);
        // SQLITE_TRANSIENT makes SQLite take its own copy, since the bindings outlive
        // sqlite3_reset while these strings end with each pass.
        sqlite3_bind_text(insert, 1, uid.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 4, i * 0.25);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        // A stepped statement refuses new bindings until it is reset, so the next row depends on
        // this call.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    g_raw.insertSeconds = std::min(g_raw.insertSeconds, secondsSince(start));

    // The statements the recordset runs: its count, then its query without paging.
    const char* where = " FROM Item WHERE UPPER(locationid)=? and (UPPER(isActive)<>? or isActive IS NULL  )";
    std::string count = std::string("SELECT count(*) as TotalMatchingRecordCount") + where;
    std::string query = std::string("SELECT NativeID,marluid,lastupdatedate,lastupdatetime,updatedatetime,"
                                    "locationid,isactive,CreatedDate,Name,Code,Price") +
                        where + " ORDER BY NativeID ASC";
    int read = 0;
    int counted = 0;
    // One clock spans the count and the query, because the recordset's read time covers both.
    start = std::chrono::steady_clock::now();
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, count.c_str(), -1, &select, nullptr);
    sqlite3_bind_text(select, 1, "1", -1, SQLITE_STATIC);
    sqlite3_bind_text(select, 2, "N", -1, SQLITE_STATIC);
    if (sqlite3_step(select) == SQLITE_ROW) {
        counted = sqlite3_column_int(select, 0);
    }
    sqlite3_finalize(select);
    sqlite3_prepare_v2(db, query.c_str(), -1, &select, nullptr);
    sqlite3_bind_text(select, 1, "1", -1, SQLITE_STATIC);
    sqlite3_bind_text(select, 2, "N", -1, SQLITE_STATIC);
    marlString name, code, price;
    while (sqlite3_step(select) == SQLITE_ROW) {
        // Indexes 8, 9 and 10 are Name, Code and Price counted from zero in the query's column
        // list; adding a column before them shifts these numbers. Converting to marlString is part
        // of the timed work, as the recordset hands back the same type.
        name = marlString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, 8)));
        code = marlString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, 9)));
        price = marlString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, 10)));
        benchmark::DoNotOptimize(price);
        ++read;
    }
    sqlite3_finalize(select);
    g_raw.readSeconds = std::min(g_raw.readSeconds, secondsSince(start));

    // For comparison only: the three columns alone.
    start = std::chrono::steady_clock::now();
    // This runs last on the same handle, so it may find pages already cached by the filtered read.
    sqlite3_prepare_v2(db, "SELECT Name, Code, Price FROM Item ORDER BY NativeID", -1, &select, nullptr);
    int plain = 0;
    while (sqlite3_step(select) == SQLITE_ROW) {
        name = marlString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
        code = marlString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)));
        price = marlString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, 2)));
        benchmark::DoNotOptimize(price);
        ++plain;
    }
    sqlite3_finalize(select);
    g_raw.plainReadSeconds = std::min(g_raw.plainReadSeconds, secondsSince(start));
    sqlite3_close(db);
    // A failed insert, count or query leaves its number short of kRows, so bad runs are caught
    // here and not step by step.
    return ok && counted == kRows && read == kRows && plain == kRows;
}

void BM_RecordsetAgainstRawSqlite(benchmark::State& state) {
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            // Each round needs new files: inserting into a table that already holds rows would
            // make the counts exceed kRows.
            BenchTempFolder dir;
            if (dir.path.empty() || !runRecordsetLayer(dir.path) || !runRawSqlite(dir.path)) {
                state.SkipWithError("a run failed or read back other rows");
                return;
            }
        }
        state.counters["layer_insert_s"] = g_recordset.insertSeconds;
        state.counters["layer_read_s"] = g_recordset.readSeconds;
        state.counters["raw_insert_s"] = g_raw.insertSeconds;
        state.counters["raw_read_s"] = g_raw.readSeconds;
        state.counters["raw_plain_read_s"] = g_raw.plainReadSeconds;
    }
}

// A table of `rows` rows filled in one statement, for measuring the reading alone.
bool fillItems(marlDatabase& db, const std::string& path, int rows) {
    if (!openItemTable(db, path)) {
        return false;
    }
    // The recursion starts at 0 and stops at rows - 1: for 2000 rows the condition is i<1999, so
    // 1998 still yields 1999 and the table gets exactly 2000 rows.
    std::string fill =
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<" + std::to_string(rows - 1) +
        ") INSERT INTO Item(marluid, lastupdatedate, lastupdatetime, updatedatetime, locationid, "
        "isactive, CreatedDate, Name, Code, Price) SELECT '20260101120000000'||i, '20260101', "
        "'120000000', '20260101120000000', '1', 'Y', '20260101', 'Customer '||i, i, i*0.25 FROM n";
    return db.executeDdl(marlString::fromUtf8(fill)) != 0;
}

void BM_ReadTenTimesTheRows(benchmark::State& state) {
    for (auto _ : state) {
        BenchTempFolder dir;
        // Declared after the folder, so both databases are destroyed before it.
        marlDatabase few;
        marlDatabase many;
        if (dir.path.empty() || !fillItems(few, dir.path + "/few.db", kRows) ||
            !fillItems(many, dir.path + "/many.db", kManyRows)) {
            state.SkipWithError("cannot fill the tables");
            return;
        }
        double bestFew = 1e9;
        double bestMany = 1e9;
        for (int round = 0; round < kRounds; ++round) {
            auto start = std::chrono::steady_clock::now();
            marlString name;
            int read = readThroughRecordset(few, name);
            bestFew = std::min(bestFew, secondsSince(start));
            // Kept now because read and name are reused for the larger table.
            bool same = read == kRows && name == nameOf(kRows - 1);
            start = std::chrono::steady_clock::now();
            read = readThroughRecordset(many, name);
            bestMany = std::min(bestMany, secondsSince(start));
            if (!same || read != kManyRows || !(name == nameOf(kManyRows - 1))) {
                state.SkipWithError("rows read back differ");
                return;
            }
        }
        // Reached only when every round read back the right rows; otherwise the globals stay 0 and
        // main prints no ratio.
        g_fewReadSeconds = bestFew;
        g_manyReadSeconds = bestMany;
        state.counters["read_100000_s"] = bestFew;
        state.counters["read_1000000_s"] = bestMany;
    }
}

} // namespace

// The bodies repeat their own rounds, so the library is held to one iteration. Its reported time
// includes filling the tables; the counters carry the measured phases.
BENCHMARK(BM_RecordsetAgainstRawSqlite)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadTenTimesTheRows)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A benchmark left out by a command-line filter keeps its 1e9, and its lines are not printed.
    if (g_raw.insertSeconds < 1e9 && g_recordset.insertSeconds < 1e9) {
        std::printf("insert %d rows, layer / raw SQLite (goal <= 2): %.2f\n", kRows,
                    g_recordset.insertSeconds / g_raw.insertSeconds);
        std::printf("read %d rows, layer / raw SQLite of the same count and query (goal <= 3): %.2f\n", kRows,
                    g_recordset.readSeconds / g_raw.readSeconds);
        std::printf("read %d rows, layer / raw SQLite of three columns without count or filter (no goal): "
                    "%.2f\n",
                    kRows, g_recordset.readSeconds / g_raw.plainReadSeconds);
    }
    // Strictly linear reading gives 10, so the goal leaves a fifth for overhead: 0.20 s against
    // 2.20 s prints 11.00. The goals are only printed; the exit code does not depend on them.
    if (g_manyReadSeconds > 0 && g_fewReadSeconds > 0) {
        std::printf("read %d rows / read %d rows through the layer (goal <= 12): %.2f\n", kManyRows, kRows,
                    g_manyReadSeconds / g_fewReadSeconds);
    }
    return 0;
}
