// The best of five runs each. Each purchase desk opened for one day over a year of invoices (20 store items
// and 4 fuel grades a day): the vendors, the day's invoice list and a new invoice, then one invoice loaded.
// The floor runs the same SELECTs as prepared statements on the bare SQLite handle.
#include "App_FuelPurchasesDialog.h"
#include "App_GasStationStorePurchasesDialog.h"
#include "BusinessSettingsRecord.h"
#include "DatabaseKinds.h"
#include "FuelPurchaseRecord.h"
#include "FuelTypeRecord.h"
#include "GasStationStorePurchaseRecord.h"
#include "SupplierRecord.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlInstallation.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kDays = 365;
constexpr int kVendors = 20;
constexpr int kGrades = 4;
// The invoices asked for below follow from this date, which is day 154 of the generator: store
// invoices S_308 and S_309, fuel invoice F_154. Another date needs new invoice and vendor numbers
// in BM_StoreDesk, BM_FuelDesk and floorRun.
const char* const kDay = "20240615";

// Best times in seconds, handed from the benchmarks to main. 0 means the benchmark did not run; a
// negative desk time means the desk did not show what was expected.
double g_store = 0, g_fuel = 0, g_storeFloor = 0, g_fuelFloor = 0;

bool exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A year of purchases: two store invoices of 10 items and one fuel invoice of 4 grades a day.
bool prepareDatabase(const std::string& path, std::string& location) {
    marlDatabase db;
    db.setDatabaseType(kDatabaseKindSqlite);
    if (!db.open(marlString::fromUtf8(path)))
        return false;
    location = db.getLocationId().toUtf8();
    if (!SupplierRecord::defineTable(&db) || !FuelTypeRecord::defineTable(&db) ||
        !FuelPurchaseRecord::defineTable(&db) || !GasStationStorePurchaseRecord::defineTable(&db))
        return false;
    BusinessSettingsRecord::defineTable(&db);
    {
        // A working installation has its settings row already.
        marlApplication::getInstance().setDatabase(&db, nullptr);
        BusinessSettingsRecord settings;
        settings.loadOrCreate();
        marlApplication::getInstance().setDatabase(nullptr, nullptr);
    }
    // Borrowed from db, which still owns the connection, so it is not closed here.
    sqlite3* raw = static_cast<sqlite3*>(db.getNativeHandle());
    bool ok = exec(raw, "BEGIN");
    // The values for locationid and isactive, in that order. The column lists of the Supplier and
    // FuelType inserts must keep these two side by side after marluid.
    const std::string standard = "'" + location + "', 'Y'";
    // Vendors get the ids 1000 to 1019 and the fuel grades below 2000 to 2003. The purchases refer
    // to them by the same sums.
    for (int v = 0; v < kVendors; ++v)
        ok = ok && exec(raw, "INSERT INTO Supplier (marluid, locationid, isactive, Name) VALUES ('" +
                                 std::to_string(1000 + v) + "', " + standard + ", 'Vendor " +
                                 std::to_string(v) + "')");
    for (int g = 0; g < kGrades; ++g)
        ok = ok && exec(raw, "INSERT INTO FuelType (marluid, locationid, isactive, Name, Code) VALUES ('" +
                                 std::to_string(2000 + g) + "', " + standard + ", 'Grade " +
                                 std::to_string(g) + "', 'G" + std::to_string(g) + "')");
    sqlite3_stmt* store = nullptr;
    sqlite3_stmt* fuel = nullptr;
    sqlite3_prepare_v2(
        raw,
        "INSERT INTO GasStationStorePurchase (marluid, locationid, isactive, SupplierID, InvoiceNo, "
        "InvoiceDate, POSCode, Description, Quantity, Amount) VALUES (?, ?, 'Y', ?, ?, ?, ?, 'Item', "
        "2, 5)",
        -1, &store, nullptr);
    sqlite3_prepare_v2(
        raw,
        "INSERT INTO FuelPurchase (marluid, locationid, isactive, SupplierID, InvoiceNo, InvoiceDate, "
        "FuelTypeID, Volume, CostPerGallon) VALUES (?, ?, 'Y', ?, ?, ?, ?, 1000, 2.1)",
        -1, &fuel, nullptr);
    // One counter for both purchase tables, so no marluid repeats between them. A day uses 24, so
    // the year ends at 108759, well clear of the vendor and grade ids.
    int uid = 100000;
    // SQLite copies the text, which the callers need: most of them pass temporaries that are gone
    // before sqlite3_step.
    auto bindText = [](sqlite3_stmt* statement, int index, const std::string& text) {
        sqlite3_bind_text(statement, index, text.c_str(), -1, SQLITE_TRANSIENT);
    };
    for (int day = 0; day < kDays && ok; ++day) {
        const std::string date = dayOf2024(day);
        for (int item = 0; item < 20; ++item) {
            // Items 0 to 9 go on the day's first invoice and 10 to 19 on its second: day 154 gives
            // 308 and 309.
            const int invoice = day * 2 + item / 10;
            bindText(store, 1, std::to_string(uid++));
            bindText(store, 2, location);
            // The vendor follows from the invoice number: 309 % 20 = 9, so S_309 belongs to vendor
            // 1009.
            bindText(store, 3, std::to_string(1000 + invoice % kVendors));
            bindText(store, 4, "S_" + std::to_string(invoice));
            bindText(store, 5, date);
            bindText(store, 6, std::to_string(item));
            // After a failed insert, ok keeps the remaining rows of the day from being stepped,
            // and the loop over the days ends.
            ok = ok && sqlite3_step(store) == SQLITE_DONE;
            sqlite3_reset(store);
        }
        for (int g = 0; g < kGrades; ++g) {
            bindText(fuel, 1, std::to_string(uid++));
            bindText(fuel, 2, location);
            // The vendor follows the day here: 154 % 20 = 14, so F_154 belongs to vendor 1014. Its
            // four lines differ in the fuel grade.
            bindText(fuel, 3, std::to_string(1000 + day % kVendors));
            bindText(fuel, 4, "F_" + std::to_string(day));
            bindText(fuel, 5, date);
            bindText(fuel, 6, std::to_string(2000 + g));
            ok = ok && sqlite3_step(fuel) == SQLITE_DONE;
            sqlite3_reset(fuel);
        }
    }
    sqlite3_finalize(store);
    sqlite3_finalize(fuel);
    // COMMIT stands first so that it runs even when an insert failed. The other way round, a false
    // ok would skip it and leave the transaction open.
    return exec(raw, "COMMIT") && ok;
}

// The floor: each SELECT prepared, bound and stepped through.
int runSelect(sqlite3* db, const char* sql, const std::vector<std::string>& values) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        return -1;
    for (size_t i = 0; i < values.size(); ++i)
        sqlite3_bind_text(statement, static_cast<int>(i) + 1, values[i].c_str(), -1, SQLITE_TRANSIENT);
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // Fetching every column makes the floor pay for reading the values too, not just for
        // finding the rows.
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            sqlite3_column_text(statement, c);
        ++rows;
    }
    sqlite3_finalize(statement);
    return rows;
}

struct Fixture {
    // Declared first, so the folder exists before the constructor body builds paths from it.
    BenchTempFolder dir{"tovi-purchase-desk-bench"};
    std::string path;
    std::string location;
    bool ready = false;
    Fixture() {
        marlInstallation::getInstance().setSettingsPath(marlString::fromUtf8(dir.path + "/ToviSalon.ini"));
        marlInstallation::getInstance().ensureDefaults();
        path = dir.path + "/purchases.db";
        ready = !dir.path.empty() && prepareDatabase(path, location);
    }
};

// Built on the first call and then shared, so the year is planted once, by whichever benchmark
// runs first. That call comes before any clock is started.
Fixture& fixture() {
    static Fixture shared;
    return shared;
}

// One run: the seconds from creating the desk to the loaded invoice, or -1 when the day's list
// does not have the expected length or the invoice does not load. The database is opened afresh
// each time, before the clock starts.
template <class Desk> double openDesk(const marlString& supplier, const marlString& invoice, int expected) {
    marlDatabase db;
    db.setDatabaseType(kDatabaseKindSqlite);
    db.open(marlString::fromUtf8(fixture().path));
    marlApplication::getInstance().setDatabase(&db, nullptr);
    const auto start = std::chrono::steady_clock::now();
    double seconds = -1;
    {
        Desk desk(marlString::fromUtf8(kDay));
        // The clock is read while the desk still exists, so destroying it is not counted. The
        // inner block then ends the desk before the application loses its database.
        if (desk.invoiceList().getItemCount() == expected && desk.loadInvoice(supplier, invoice) == 1)
            seconds = secondsSince(start);
    }
    marlApplication::getInstance().setDatabase(nullptr, nullptr);
    return seconds;
}

void BM_StoreDesk(benchmark::State& state) {
    if (!fixture().ready) {
        state.SkipWithError("cannot prepare the database");
        return;
    }
    for (auto _ : state) {
        // The day's second invoice: day 5*28+14 = 154 of the generator.
        g_store = 1e9;
        // A failed run returns -1, which std::min keeps and which ends the loop at once. One
        // failure therefore fails the benchmark, whatever the earlier runs gave.
        for (int run = 0; run < 5 && g_store > 0; ++run)
            g_store = std::min(g_store, openDesk<App_GasStationStorePurchasesDialog>(L"1009", L"S_309", 2));
        if (g_store < 0)
            state.SkipWithError("the store desk did not open the invoice");
    }
}

void BM_FuelDesk(benchmark::State& state) {
    if (!fixture().ready) {
        state.SkipWithError("cannot prepare the database");
        return;
    }
    for (auto _ : state) {
        g_fuel = 1e9;
        // One entry is expected in the list although the day has four fuel rows, because they
        // share one invoice.
        for (int run = 0; run < 5 && g_fuel > 0; ++run)
            g_fuel = std::min(g_fuel, openDesk<App_FuelPurchasesDialog>(L"1014", L"F_154", 1));
        if (g_fuel < 0)
            state.SkipWithError("the fuel desk did not open the invoice");
    }
}

// The statements the recordset layer sends for the desks' reads: a count and a page of each table.
std::vector<std::string> recordsetSelects(const char* table, const char* columns, const char* filters) {
    const std::string where = std::string(" FROM ") + table + " WHERE UPPER(locationid)=? and " + filters +
                              "(UPPER(isActive)<>? or isActive IS NULL  )";
    return {"SELECT count(*) as TotalMatchingRecordCount" + where,
            std::string("SELECT ") + columns + where +
                " ORDER BY updatedatetime DESC, NativeID DESC LIMIT 50 OFFSET 0"};
}

// Ends in a comma so that a table's own columns can follow directly.
const char* const kStandard =
    "NativeID,marluid,lastupdatedate,lastupdatetime,updatedatetime,locationid,isactive,CreatedDate,";

void runRecordsetSelects(sqlite3* db, const char* table, const std::string& columns, const char* filters,
                         std::vector<std::string> values) {
    // The isActive placeholder is the last one in the WHERE clause, so its value goes in last. The
    // vector is passed by value and the caller's stays as it was.
    values.push_back("N");
    for (const std::string& sql : recordsetSelects(table, (kStandard + columns).c_str(), filters))
        runSelect(db, sql.c_str(), values);
}

// The SELECTs of one desk opening on a fresh connection, which is opened before the clock starts.
// Reads that both desks need stand outside the branches.
double floorRun(bool fuel) {
    sqlite3* db = nullptr;
    sqlite3_open(fixture().path.c_str(), &db);
    const std::string& location = fixture().location;
    const std::string fuelTypeColumns =
        "Code,Name,IsBlended,Blend1ID,Blend1Percent,Blend2ID,Blend2Percent,FuelCategory,MappedFuelGradeID";
    const auto start = std::chrono::steady_clock::now();
    if (fuel)
        runRecordsetSelects(db, "BusinessSettings", "VolumeUnit", "", {location});
    runRecordsetSelects(db, "Supplier",
                        "Name,ContactName,ContactTelephone,ContactEmail,AddressLine1,AddressLine2,Website,"
                        "AccountNumber,PaymentTerm",
                        "", {location});
    if (fuel) {
        runSelect(db,
                  "SELECT DISTINCT SupplierID, InvoiceNo FROM FuelPurchase WHERE InvoiceDate = ? AND "
                  "locationid = ?",
                  {kDay, location});
        runRecordsetSelects(db, "FuelType", fuelTypeColumns, "", {location});
        // The values follow the placeholders: location, invoice, vendor. The DISTINCT select above
        // takes the date first and the location second.
        runRecordsetSelects(
            db, "FuelPurchase",
            "SupplierID,InvoiceNo,InvoiceDate,FuelTypeID,GrossVolume,Volume,CostPerGallon,"
            "FederalExciseTax,StateExciseTax,OtherStateTax,SalesTax,TaxAmount,TotalCostPerGallon",
            "UPPER(InvoiceNo)=? and UPPER(SupplierID)=? and ", {location, "F_154", "1014"});
        // FuelType is read a second time here, so the fuel floor includes the cost of both reads.
        runRecordsetSelects(db, "FuelType", fuelTypeColumns, "", {location});
    } else {
        runSelect(
            db,
            "SELECT DISTINCT SupplierID, InvoiceNo FROM GasStationStorePurchase WHERE InvoiceDate = ? AND "
            "locationid = ?",
            {kDay, location});
        runRecordsetSelects(db, "GasStationStorePurchase",
                            "SupplierID,InvoiceNo,InvoiceDate,POSCode,Description,Quantity,Amount",
                            "UPPER(InvoiceNo)=? and UPPER(SupplierID)=? and ", {location, "S_309", "1009"});
    }
    const double seconds = secondsSince(start);
    sqlite3_close(db);
    return seconds;
}

void BM_Floor(benchmark::State& state) {
    if (!fixture().ready) {
        state.SkipWithError("cannot prepare the database");
        return;
    }
    for (auto _ : state) {
        g_storeFloor = g_fuelFloor = 1e9;
        for (int run = 0; run < 5; ++run) {
            g_storeFloor = std::min(g_storeFloor, floorRun(false));
            g_fuelFloor = std::min(g_fuelFloor, floorRun(true));
        }
    }
}

} // namespace

BENCHMARK(BM_StoreDesk)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FuelDesk)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Floor)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A benchmark left out by a filter leaves its time at 0 and a failed desk leaves a negative
    // one. In both cases nothing is printed, rather than a ratio without meaning.
    if (g_store > 0 && g_fuel > 0 && g_storeFloor > 0 && g_fuelFloor > 0) {
        std::printf("store_desk_ratio: %.2f\n", g_store / g_storeFloor);
        std::printf("fuel_desk_ratio: %.2f\n", g_fuel / g_fuelFloor);
        std::printf("store_desk_ms: %.2f\n", 1000.0 * g_store);
        std::printf("fuel_desk_ms: %.2f\n", 1000.0 * g_fuel);
    }
    return 0;
}
