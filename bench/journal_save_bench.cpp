// 1,000 journal lines (fuel sales, store sales, tenders, taxes) saved in one transaction through
// the journal saves, into tables that already hold 100,000 rows each; the floor is the statements
// those saves sent, run again as prepared statements on the raw SQLite handle. The import runs on the
// user-interface thread, so the milliseconds per line are what a cashier waits.
#include "CollectedTaxRecord.h"
#include "DatabaseKinds.h"
#include "FuelSaleRecord.h"
#include "GasStationStoreSaleRecord.h"
#include "TenderInfoRecord.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlInstallation.h"

#include "BenchRawSql.h"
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

const int kStoredRows = benchSize(100000, 1000);
const int kLines = benchSize(1000, 50);

double g_layerSeconds = 0;
double g_rawSeconds = 0;

// The identity of journal line i of table t: day, time, party (cashier and register, or the
// position), transaction and key (grade, item code, tender or tax).
struct Line {
    std::string eventDate, eventTime, party, transaction, key;
};
Line lineOf(int i, int day) {
    Line l;
    l.eventDate = std::to_string(20240000 + 100 * (1 + day / 28 % 12) + 1 + day % 28);
    char time[8];
    std::snprintf(time, sizeof time, "%02d%02d", i / 60 % 24, i % 60);
    l.eventTime = time;
    l.party = "C" + std::to_string(i % 7);
    l.transaction = "T" + std::to_string(i);
    l.key = "K" + std::to_string(i % 13);
    return l;
}

struct TableShape {
    const char* table;
    const char* keyColumn;
    bool position; // the fuel sale names a position instead of cashier and register
};
const TableShape kShapes[] = {
    {"FuelSale", "FuelTypeID", true},
    {"GasStationStoreSale", "POSCode", false},
    {"TenderInfo", "TenderName", false},
    {"CollectedTax", "TaxID", false},
};

// Fills every table with kStoredRows rows of earlier days, as the import would have left them.
bool fillTables(sqlite3* db) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const TableShape& shape : kShapes) {
        std::string sql = std::string("INSERT INTO ") + shape.table +
                          "(marluid, locationid, isactive, EntryDate, EventDate, EventTime, " +
                          (shape.position ? "PositionID" : "CashierID, RegisterID, TransactionID") + ", " +
                          shape.keyColumn + ") VALUES(?, '1', 'Y', ?, ?, ?, ?" +
                          (shape.position ? "" : ", ?, ?") + ", ?)";
        sqlite3_stmt* insert = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr) != SQLITE_OK)
            return false;
        for (int i = 0; i < kStoredRows; ++i) {
            const Line l = lineOf(i, i / 500);
            const std::string uid = std::string(shape.table) + std::to_string(i);
            int n = 1;
            sqlite3_bind_text(insert, n++, uid.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, n++, l.eventDate.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, n++, l.eventDate.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, n++, l.eventTime.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, n++, l.party.c_str(), -1, SQLITE_TRANSIENT);
            if (!shape.position) {
                sqlite3_bind_text(insert, n++, l.party.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, n++, l.transaction.c_str(), -1, SQLITE_TRANSIENT);
            }
            sqlite3_bind_text(insert, n++, l.key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(insert) != SQLITE_DONE) {
                sqlite3_finalize(insert);
                return false;
            }
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
    }
    return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A database file with the four tables as the records define them, and their stored rows.
bool prepareDatabase(const std::string& path) {
    marlDatabase db;
    db.setDatabaseType(kDatabaseKindSqlite);
    if (!db.open(marlString::fromUtf8(path)))
        return false;
    FuelSaleRecord::defineTable(&db);
    GasStationStoreSaleRecord::defineTable(&db);
    TenderInfoRecord::defineTable(&db);
    CollectedTaxRecord::defineTable(&db);
    return fillTables(static_cast<sqlite3*>(db.getNativeHandle()));
}

// The journal lines of a new day (day 400 is after every stored day).
template <class R> void fillEvent(R& r, const Line& l) {
    r.EntryDate = marlString::fromUtf8(l.eventDate);
    r.EventDate = marlString::fromUtf8(l.eventDate);
    r.EventTime = marlString::fromUtf8(l.eventTime);
    r.TransactionID = marlString::fromUtf8(l.transaction);
    r.CashierID = marlString::fromUtf8(l.party);
    r.RegisterID = marlString::fromUtf8(l.party);
}

int saveLine(int i) {
    const Line l = lineOf(i, 400);
    marlString error;
    int existed = 0;
    switch (i % 4) {
    case 0: {
        FuelSaleRecord r;
        r.EntryDate = marlString::fromUtf8(l.eventDate);
        r.EventDate = r.EntryDate;
        r.EventTime = marlString::fromUtf8(l.eventTime);
        r.PositionID = marlString::fromUtf8(l.party);
        r.FuelTypeID = marlString::fromUtf8(l.key);
        r.Amount = 40.0 + i;
        r.Gallons = 11.198;
        return r.save(error, existed) && existed == 0;
    }
    case 1: {
        GasStationStoreSaleRecord r;
        fillEvent(r, l);
        r.POSCode = marlString::fromUtf8(l.key);
        r.Quantity = 1;
        r.Amount = 2.49;
        return r.save(error, existed) && existed == 0;
    }
    case 2: {
        TenderInfoRecord r;
        fillEvent(r, l);
        r.TenderName = marlString::fromUtf8(l.key);
        r.Amount = 42.49;
        r.AccountNumber = L"4111111111111111";
        return r.save(error, existed) && existed == 0;
    }
    default: {
        CollectedTaxRecord r;
        fillEvent(r, l);
        r.TaxID = marlString::fromUtf8(l.key);
        r.TaxableAmount = 40.0;
        r.CollectedTaxAmount = 2.8;
        return r.save(error, existed) && existed == 0;
    }
    }
}

void BM_JournalSaves(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        BenchTempFolder dir("tovi-journal-bench");
        marlInstallation::getInstance().setSettingsPath(marlString::fromUtf8(dir.path + "/ToviSalon.ini"));
        marlInstallation::getInstance().ensureDefaults();
        const std::string path = dir.path + "/journal.db";
        if (dir.path.empty() || !prepareDatabase(path)) {
            state.SkipWithError("cannot prepare the database");
            return;
        }
        marlDatabase db;
        db.setDatabaseType(kDatabaseKindSqlite);
        db.open(marlString::fromUtf8(path));
        marlApplication::getInstance().setDatabase(&db, nullptr);
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        db.beginTransaction();
        int saved = 0;
        for (int i = 0; i < kLines; ++i)
            saved += saveLine(i);
        db.commitTransaction();
        g_layerSeconds = secondsSince(start);

        marlApplication::getInstance().setDatabase(nullptr, nullptr);
        if (saved != kLines) {
            state.SkipWithError("a journal line was not saved");
            return;
        }
    }
}

// What the saves send for the new day's lines: a run of the journal saves on its own copy of the
// stored rows, every statement taken as the database layer ran it.
std::vector<Statement> statementsOfSaves(const std::string& folder) {
    std::vector<Statement> sent;
    marlInstallation::getInstance().setSettingsPath(marlString::fromUtf8(folder + "/ToviSalon.ini"));
    marlInstallation::getInstance().ensureDefaults();
    const std::string path = folder + "/sent.db";
    if (!prepareDatabase(path))
        return sent;
    marlDatabase db;
    db.setDatabaseType(kDatabaseKindSqlite);
    db.open(marlString::fromUtf8(path));
    marlApplication::getInstance().setDatabase(&db, nullptr);
    db.setStatementObserver([&](const marlString& sql, const SqlParameters& parameters) {
        sent.push_back({sql.toUtf8(), parameters});
    });
    db.beginTransaction();
    int saved = 0;
    for (int i = 0; i < kLines; ++i)
        saved += saveLine(i);
    db.commitTransaction();
    db.setStatementObserver(nullptr);
    marlApplication::getInstance().setDatabase(nullptr, nullptr);
    if (saved != kLines)
        sent.clear();
    return sent;
}

// The floor: the very statements the saves send (their transaction, look-ups and inserts), each
// text prepared once, on the bare handle over the same stored rows.
void BM_RawSqlite(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        BenchTempFolder dir("tovi-journal-bench");
        const std::vector<Statement> sent = statementsOfSaves(dir.path);
        const std::string path = dir.path + "/raw.db";
        if (dir.path.empty() || sent.empty() || !prepareDatabase(path)) {
            state.SkipWithError("cannot prepare the database");
            return;
        }
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        state.ResumeTiming();

        // The list holds the saves' own transaction, begun and committed.
        const double replayed = rawStatementsPreparedOnce(db, sent);
        const int inserted = sqlite3_total_changes(db);
        const bool committed = sqlite3_get_autocommit(db) != 0;
        sqlite3_close(db);
        if (replayed >= 1e9 || !committed || inserted != kLines) {
            state.SkipWithError("the saves' statements did not replay");
            return;
        }
        g_rawSeconds = replayed;
    }
}

} // namespace

BENCHMARK(BM_JournalSaves)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawSqlite)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_layerSeconds > 0 && g_rawSeconds > 0) {
        std::printf("journal saves / raw SQLite: %.1f\n", g_layerSeconds / g_rawSeconds);
        std::printf("journal save ms per line: %.3f\n", 1000.0 * g_layerSeconds / kLines);
        std::printf("raw SQLite ms per line: %.3f\n", 1000.0 * g_rawSeconds / kLines);
    }
    return 0;
}
