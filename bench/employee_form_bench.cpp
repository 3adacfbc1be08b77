// Showing one employee in "Employee Setup" (five services, one of whose products was deleted) in
// a catalogue of 100 and of 100,000 products: the service names come from the listed keys only,
// so the bigger catalogue must cost next to nothing more.
#include "DatabaseKinds.h"
#include "EmployeeDialog.h"
#include "EmployeeRecord.h"
#include "SchemaBuilder.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlInstallation.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

// Shows per timed iteration. main divides by the same number to get back to the time of one
// showRecord.
const int kShows = benchSize(200, 5);
// Slot 0 is for the small catalogue and slot 1 for the large one. A slot still at 0 means that its
// run did not finish, and main then prints nothing.
double g_seconds[2] = {0, 0};

bool fill(sqlite3* db, int products, const std::string& employee) {
    // A single transaction spares a commit per row, which would dominate the preparation of
    // 100,000 products.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(db,
                           "INSERT INTO Product (marluid, locationid, isactive, Name, IsServiceProduct) "
                           "VALUES (?, '1', 'Y', ?, 'Y')",
                           -1, &insert, nullptr) != SQLITE_OK)
        return false;
    for (int i = 0; i < products; ++i) {
        const std::string uid = "P" + std::to_string(i);
        const std::string name = "Service " + std::to_string(i);
        // uid and name die at the end of each pass, so SQLite is told to take its own copies.
        sqlite3_bind_text(insert, 1, uid.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(insert) != SQLITE_DONE)
            return false;
        // A statement that has been stepped must be reset before new values can be bound to it.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    // Five services spread over the catalogue; the last names a product that is gone.
    for (int i = 0; i < 5; ++i) {
        // The step grows with the catalogue: 100 products give P0, P20, P40 and P60, while 100,000
        // give P0, P20000, P40000 and P60000. The fifth key matches no inserted product.
        const std::string product =
            i == 4 ? std::string("P-deleted") : "P" + std::to_string(i * (products / 5));
        const std::string sql =
            "INSERT INTO EmployeeService (marluid, locationid, isactive, EmployeeID, ProductID, "
            "Price) VALUES ('S" +
            std::to_string(i) + "', '1', 'Y', '" + employee + "', '" + product + "', 0)";
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    }
    return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void BM_ShowEmployee(benchmark::State& state) {
    const int products = static_cast<int>(state.range(0));
    BenchTempFolder dir("tovi-employee-bench");
    marlInstallation::getInstance().setSettingsPath(marlString::fromUtf8(dir.path + "/ToviSalon.ini"));
    marlInstallation::getInstance().ensureDefaults();
    marlDatabase db;
    db.setDatabaseType(kDatabaseKindSqlite);
    if (dir.path.empty() || !db.open(marlString::fromUtf8(dir.path + "/employee.db")) ||
        !createAllTables(&db)) {
        state.SkipWithError("cannot prepare the database");
        return;
    }
    // The application is given the address of a local object, so each way out of this function
    // after this point has to set the pointer back to null.
    marlApplication::getInstance().setDatabase(&db, nullptr);
    EmployeeRecord employee;
    employee.FirstName = L"Ana";
    employee.LastName = L"Zorn";
    employee.UserName = L"ana";
    employee.Password = L"pw";
    employee.LocationNumber = L"1";
    marlString error;
    // The order counts: the employee is saved first, and fill then writes that employee's marluid
    // into the service rows.
    if (!employee.save(error) ||
        !fill(static_cast<sqlite3*>(db.getNativeHandle()), products, employee.marluid.toUtf8())) {
        state.SkipWithError("cannot fill the database");
        marlApplication::getInstance().setDatabase(nullptr, nullptr);
        return;
    }
    {
        // The inner block destroys the dialog while the database is still set in the application
        // and still open.
        EmployeeDialog dialog(0);
        dialog.findEmployee(employee.marluid);
        for (auto _ : state) {
            const auto began = std::chrono::steady_clock::now();
            for (int i = 0; i < kShows; ++i)
                dialog.showRecord();
            // This is the total for kShows calls, not the time of one. An argument of 100 goes to
            // slot 0 and 100000 to slot 1.
            g_seconds[products > 1000 ? 1 : 0] = secondsSince(began);
        }
        // Five rows means that the service with the missing product is listed as well. Checked
        // after the loop, so it costs no measured time.
        if (dialog.getServicesGrid().sourceGetRowCount() != 5)
            state.SkipWithError("the services were not listed");
    }
    marlApplication::getInstance().setDatabase(nullptr, nullptr);
}

} // namespace

// One iteration is enough because the body repeats showRecord itself; more iterations would only
// overwrite the stored seconds.
BENCHMARK(BM_ShowEmployee)
    ->Arg(100)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Both sizes are needed for the ratio, so a filtered or failed run prints none of the three
    // lines.
    if (g_seconds[0] > 0 && g_seconds[1] > 0) {
        std::printf("showRecord ms, 100 products: %.3f\n", 1000.0 * g_seconds[0] / kShows);
        std::printf("showRecord ms, 100000 products: %.3f\n", 1000.0 * g_seconds[1] / kShows);
        std::printf("100000 / 100 products: %.2f\n", g_seconds[1] / g_seconds[0]);
    }
    return 0;
}
