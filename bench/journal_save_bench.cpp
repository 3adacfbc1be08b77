// 1,000 journal lines (fuel sales, store sales, tenders, taxes) saved in one transaction through
// the journal saves, into tables that already hold 100,000 rows each; the floor is the same
// look-ups and inserts as prepared statements on the raw SQLite handle. The import runs on the
// user-interface thread, so the milliseconds per line are what a cashier waits.
#include "CollectedTaxRecord.h"
#include "DatabaseKinds.h"
#include "FuelSaleRecord.h"
#include "GasStationStoreSaleRecord.h"
#include "TenderInfoRecord.h"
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

constexpr int kStoredRows = 100000;
constexpr int kLines = 1000;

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

// The same look-up (active rows of the location whose identity matches, letter case ignored) and
// insert of every line, prepared once per table.
void BM_RawSqlite(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        BenchTempFolder dir("tovi-journal-bench");
        const std::string path = dir.path + "/raw.db";
        if (dir.path.empty() || !prepareDatabase(path)) {
            state.SkipWithError("cannot prepare the database");
            return;
        }
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        std::vector<sqlite3_stmt*> lookups, inserts;
        for (const TableShape& shape : kShapes) {
            const std::string party = shape.position ? " AND UPPER(PositionID)=?"
                                                     : " AND UPPER(CashierID)=? AND UPPER(RegisterID)=? AND "
                                                       "UPPER(TransactionID)=?";
            const std::string lookup = std::string("SELECT COUNT(*) FROM ") + shape.table +
                                       " WHERE UPPER(locationid)='1' AND UPPER(EventDate)=? AND "
                                       "UPPER(EventTime)=?" +
                                       party + " AND UPPER(" + shape.keyColumn +
                                       ")=? AND (UPPER(isactive)<>'N' OR isactive IS NULL)";
            const std::string insert =
                std::string("INSERT INTO ") + shape.table +
                "(marluid, locationid, isactive, EntryDate, EventDate, EventTime, " +
                (shape.position ? "PositionID" : "CashierID, RegisterID, TransactionID") + ", " +
                shape.keyColumn + ") VALUES(?, '1', 'Y', ?, ?, ?, ?" + (shape.position ? "" : ", ?, ?") +
                ", ?)";
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(db, lookup.c_str(), -1, &s, nullptr);
            lookups.push_back(s);
            sqlite3_prepare_v2(db, insert.c_str(), -1, &s, nullptr);
            inserts.push_back(s);
        }
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        int saved = 0;
        for (int i = 0; i < kLines; ++i) {
            const TableShape& shape = kShapes[i % 4];
            const Line l = lineOf(i, 400);
            std::vector<std::string> identity{l.eventDate, l.eventTime, l.party};
            if (!shape.position) {
                identity.push_back(l.party);
                identity.push_back(l.transaction);
            }
            identity.push_back(l.key);
            sqlite3_stmt* lookup = lookups[static_cast<size_t>(i % 4)];
            for (size_t n = 0; n < identity.size(); ++n)
                sqlite3_bind_text(lookup, static_cast<int>(n + 1), identity[n].c_str(), -1, SQLITE_TRANSIENT);
            const bool found = sqlite3_step(lookup) == SQLITE_ROW && sqlite3_column_int(lookup, 0) > 0;
            sqlite3_reset(lookup);
            if (found)
                continue;
            sqlite3_stmt* insert = inserts[static_cast<size_t>(i % 4)];
            const std::string uid = "new" + std::to_string(i);
            sqlite3_bind_text(insert, 1, uid.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, l.eventDate.c_str(), -1, SQLITE_TRANSIENT);
            for (size_t n = 0; n < identity.size(); ++n)
                sqlite3_bind_text(insert, static_cast<int>(n + 3), identity[n].c_str(), -1, SQLITE_TRANSIENT);
            saved += sqlite3_step(insert) == SQLITE_DONE;
            sqlite3_reset(insert);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        for (sqlite3_stmt* s : lookups)
            sqlite3_finalize(s);
        for (sqlite3_stmt* s : inserts)
            sqlite3_finalize(s);
        g_rawSeconds = secondsSince(start);
        sqlite3_close(db);
        if (saved != kLines) {
            state.SkipWithError("a line was not inserted");
            return;
        }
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
