// 100,000 rows written and read back through the recordset layer, and the same rows through
// raw SQLite prepared statements, on real files; prints how many times slower the layer is.
#include "DatabaseKinds.h"
#include "marlDatabase.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 100000;

struct Phases {
    double insertSeconds = 0;
    double readSeconds = 0;
};
Phases g_recordset;
Phases g_raw;

class TempFolder {
public:
    TempFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tovi-bench-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) != nullptr) {
            path = buffer.data();
        }
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

marlString nameOf(int i) {
    return marlString::fromUtf8("Customer " + std::to_string(i));
}

void BM_RecordsetLayer(benchmark::State& state) {
    for (auto _ : state) {
        TempFolder dir;
        marlDatabase db;
        db.setDatabaseType(kDatabaseKindSqlite);
        if (dir.path.empty() || !db.open(marlString::fromUtf8(dir.path + "/rs.db"))) {
            state.SkipWithError("cannot open the database");
            return;
        }
        marlString table(L"Item");
        db.createTable(table);
        db.addColumn(table, marlString(L"Name"), marlString(L"varchar"), 80, 60, 0, 0, 0, 0, 0, marlString());
        db.addColumn(table, marlString(L"Code"), marlString(L"varchar"), 80, 20, 0, 0, 0, 0, 0, marlString());
        db.addColumn(table, marlString(L"Price"), marlString(L"decimal"), 80, 0, 0, 0, 0, 0, 0, marlString());

        auto start = std::chrono::steady_clock::now();
        db.beginTransaction();
        uint32_t id = 0;
        db.RecordsetCreate(id);
        db.RecordsetOpenEmpty(id, table);
        marlString uid, nativeId;
        for (int i = 0; i < kRows; ++i) {
            db.RecordsetAddNew(id);
            db.RecordsetSetColumnValue(id, marlString(L"Name"), nameOf(i));
            db.RecordsetSetColumnValue(id, marlString(L"Code"), marlString::fromInt(i));
            db.RecordsetSetColumnValue(id, marlString(L"Price"), marlString::fromDouble(i * 0.25, 2));
            if (!db.RecordsetUpdate(id, uid, nativeId)) {
                state.SkipWithError("insert failed");
                return;
            }
        }
        db.RecordsetClose(id);
        db.commitTransaction();
        g_recordset.insertSeconds = secondsSince(start);

        start = std::chrono::steady_clock::now();
        db.RecordsetCreate(id);
        db.RecordsetOpen(id, table, marlString(L"NativeID"), 1);
        int read = 0;
        marlString name, code, price;
        for (int ok = db.RecordsetMoveFirst(id); ok; ok = db.RecordsetMoveNext(id)) {
            db.RecordsetGetColumnValue(id, marlString(L"Name"), name);
            db.RecordsetGetColumnValue(id, marlString(L"Code"), code);
            db.RecordsetGetColumnValue(id, marlString(L"Price"), price);
            benchmark::DoNotOptimize(price);
            ++read;
        }
        db.RecordsetClose(id);
        g_recordset.readSeconds = secondsSince(start);
        if (read != kRows || !(name == nameOf(kRows - 1))) {
            state.SkipWithError("rows read back differ");
            return;
        }
        state.counters["insert_s"] = g_recordset.insertSeconds;
        state.counters["read_s"] = g_recordset.readSeconds;
    }
}

void BM_RawSqlite(benchmark::State& state) {
    for (auto _ : state) {
        TempFolder dir;
        sqlite3* db = nullptr;
        if (dir.path.empty() || sqlite3_open((dir.path + "/raw.db").c_str(), &db) != SQLITE_OK) {
            state.SkipWithError("cannot open the database");
            sqlite3_close(db);
            return;
        }
        sqlite3_exec(
            db,
            "CREATE TABLE Item(NativeID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, marluid VARCHAR(40), "
            "Name varchar(60), Code varchar(20), Price decimal(30,2));"
            "CREATE UNIQUE INDEX Item_marluid ON Item(marluid);",
            nullptr, nullptr, nullptr);

        auto start = std::chrono::steady_clock::now();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO Item(marluid, Name, Code, Price) VALUES(?,?,?,?)", -1, &insert,
                           nullptr);
        for (int i = 0; i < kRows; ++i) {
            std::string uid(1, 'k');
            uid += std::to_string(i);
            std::string name = nameOf(i).toUtf8();
            std::string code = std::to_string(i);
            sqlite3_bind_text(insert, 1, uid.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, code.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, 4, i * 0.25);
            if (sqlite3_step(insert) != SQLITE_DONE) {
                state.SkipWithError("insert failed");
                break;
            }
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        g_raw.insertSeconds = secondsSince(start);

        start = std::chrono::steady_clock::now();
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT Name, Code, Price FROM Item ORDER BY NativeID", -1, &select, nullptr);
        int read = 0;
        marlString name, code, price;
        while (sqlite3_step(select) == SQLITE_ROW) {
            name = marlString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
            code = marlString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)));
            price = marlString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, 2)));
            benchmark::DoNotOptimize(price);
            ++read;
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
        g_raw.readSeconds = secondsSince(start);
        if (read != kRows) {
            state.SkipWithError("rows read back differ");
            return;
        }
        state.counters["insert_s"] = g_raw.insertSeconds;
        state.counters["read_s"] = g_raw.readSeconds;
    }
}

} // namespace

BENCHMARK(BM_RecordsetLayer)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawSqlite)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    double layer = g_recordset.insertSeconds + g_recordset.readSeconds;
    double raw = g_raw.insertSeconds + g_raw.readSeconds;
    if (layer > 0 && raw > 0) {
        std::printf("recordset layer / raw SQLite, %d rows: insert %.1fx, read back %.1fx, together %.1fx\n",
                    kRows, g_recordset.insertSeconds / g_raw.insertSeconds,
                    g_recordset.readSeconds / g_raw.readSeconds, layer / raw);
    }
    return 0;
}
