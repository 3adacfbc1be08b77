// The commissions report and one employee's commissioned lines over 1,000,000 order lines of
// 250,000 orders, 50 employees, two locations and two years: the builder, the viewer's preview
// and one paint, against sqlite3 -batch running the builder's own text on the same file to
// /dev/null. Median of three warm runs each; the detail's own time is printed too.
#include "DatabaseKinds.h"
#include "DrawingContext.h"
#include "SchemaBuilder.h"
#include "StaffReports.h"
#include "Surface.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlDrawable.h"
#include "marlReportViewer.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kOrders = 250000;
constexpr int kLinesPerOrder = 4;
constexpr int kProducts = 5000;
constexpr int kDays = 730;
constexpr int kEmployees = 50;
constexpr int kRuns = 3;

double g_summaryRatio = -1;
double g_detailRatio = -1;
double g_detailSeconds = -1;
double g_summarySeconds = -1;
double g_summaryCliSeconds = -1;

bool fill(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* product = nullptr;
    sqlite3_prepare_v2(
        db, "INSERT INTO Product(marluid, Name, Price, locationid, isactive) VALUES(?, ?, 5, ?, 'Y')", -1,
        &product, nullptr);
    for (int p = 0; p < kProducts; ++p) {
        const std::string id = "prod" + std::to_string(p);
        const std::string name = "Product " + std::to_string(p);
        sqlite3_bind_text(product, 1, id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(product, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(product, 3, p % 2 ? "2" : "1", -1, SQLITE_STATIC);
        sqlite3_step(product);
        sqlite3_reset(product);
    }
    sqlite3_finalize(product);
    sqlite3_stmt* employee = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO Employee(marluid, FirstName, LastName, locationid, isactive) VALUES(?, ?, ?, "
        "'1', 'Y')",
        -1, &employee, nullptr);
    for (int e = 0; e < kEmployees; ++e) {
        const std::string id = "emp" + std::to_string(e);
        const std::string first = "First" + std::to_string(e);
        const std::string last = "Last" + std::to_string(e % 7);
        sqlite3_bind_text(employee, 1, id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(employee, 2, first.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(employee, 3, last.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(employee);
        sqlite3_reset(employee);
    }
    sqlite3_finalize(employee);
    sqlite3_stmt* header = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO OrderHeader(marluid, CustomerID, OrderStatus, locationid, isactive, "
                       "lastupdatedate) VALUES(?, 'cust', ?, ?, 'Y', ?)",
                       -1, &header, nullptr);
    sqlite3_stmt* line = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO OrderDetail(marluid, OrderID, ProductID, CustomerID, ItemType, OrderQuantity, "
        "UnitPrice, AddOnsPricePerUnit, DiscountRate, Tax1Amount, Tax2Amount, Tax3Amount, locationid, "
        "isactive, lastupdatedate, EmployeeID, CommissionRate) VALUES(?, ?, ?, 'cust', ?, ?, ?, 0.25, ?, ?, "
        "0, "
        "0, ?, 'Y', ?, ?, ?)",
        -1, &line, nullptr);
    for (int o = 0; o < kOrders; ++o) {
        const std::string id = "order" + std::to_string(o);
        const std::string day = dayOf2023Or2024(o % kDays);
        const char* location = o % 2 ? "2" : "1";
        const int kind = o % 20;
        sqlite3_bind_text(header, 1, id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(header, 2, kind == 0 ? "New" : kind == 1 ? "Voided" : "Settled", -1, SQLITE_STATIC);
        sqlite3_bind_text(header, 3, location, -1, SQLITE_STATIC);
        sqlite3_bind_text(header, 4, day.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(header);
        sqlite3_reset(header);
        for (int l = 0; l < kLinesPerOrder; ++l) {
            const int n = o * kLinesPerOrder + l;
            const std::string lineId = "line" + std::to_string(n);
            const std::string productId = "prod" + std::to_string((n * 7) % kProducts);
            sqlite3_bind_text(line, 1, lineId.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(line, 2, id.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(line, 3, productId.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(line, 4, n % 10 == 0 ? "RETURN" : "SALE", -1, SQLITE_STATIC);
            sqlite3_bind_double(line, 5, 1 + n % 3);
            sqlite3_bind_double(line, 6, 1.99 + n % 50);
            sqlite3_bind_double(line, 7, n % 4 == 0 ? 10 : 0);
            sqlite3_bind_double(line, 8, 0.16 + (n % 5) * 0.01);
            sqlite3_bind_text(line, 9, location, -1, SQLITE_STATIC);
            sqlite3_bind_text(line, 10, day.c_str(), -1, SQLITE_TRANSIENT);
            const std::string employeeId = "emp" + std::to_string(n % kEmployees);
            sqlite3_bind_text(line, 11, employeeId.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(line, 12, n % 3 == 0 ? 0 : 5);
            sqlite3_step(line);
            sqlite3_reset(line);
        }
    }
    sqlite3_finalize(header);
    sqlite3_finalize(line);
    const bool committed = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return committed;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// sqlite3 -batch on the file, the statement on its standard input, its output to /dev/null.
double cliSeconds(const std::string& database, const std::string& sqlFile) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, sqlFile.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args{"sqlite3", "-batch", database};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const bool spawned = posix_spawnp(&pid, "sqlite3", &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (!spawned || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return secondsSince(start);
}

// Empty: the summary of every employee; else that employee's lines.
void build(marlReportViewer& viewer, const marlString& start, const marlString& end,
           const marlString& employee) {
    if (employee.isEmpty())
        buildCommissionsReport(viewer, 1, start, end);
    else
        buildCommissionsDetailReport(viewer, 0, start, end, employee);
}

marlString textOf(const marlString& start, const marlString& end, const marlString& employee) {
    marlString sql;
    buildCommissionsSql(sql, employee.isEmpty() ? 1 : 0, start, end, employee);
    return sql;
}

// The report as the screen shows it: builder, preview and one paint.
double reportSeconds(marlDrawable& screen, const marlString& start, const marlString& end,
                     const marlString& employee, int64_t& rows) {
    marlReportViewer viewer;
    viewer.setBounds(0, 0, 1200, 900);
    const auto begin = std::chrono::steady_clock::now();
    viewer.clear();
    build(viewer, start, end, employee);
    marlString error;
    if (!viewer.showPreview(error))
        return -1;
    viewer.paint(&screen, viewer.getBounds());
    const double seconds = secondsSince(begin);
    rows = viewer.getRowCount();
    return seconds;
}

double ratioFor(const std::string& folder, marlDrawable& screen, const marlString& start,
                const marlString& end, const marlString& employee, int64_t expectedRows, double& seconds) {
    const std::string sqlFile = folder + "/report.sql";
    {
        std::ofstream out(sqlFile);
        out << textOf(start, end, employee).toUtf8() << ";\n";
    }
    int64_t rows = 0;
    // Warm both once.
    if (reportSeconds(screen, start, end, employee, rows) < 0 || rows <= 0 ||
        (expectedRows >= 0 && rows != expectedRows) || cliSeconds(folder + "/sales.db", sqlFile) < 0)
        return -1;
    std::vector<double> ours;
    std::vector<double> cli;
    for (int i = 0; i < kRuns; ++i) {
        ours.push_back(reportSeconds(screen, start, end, employee, rows));
        cli.push_back(cliSeconds(folder + "/sales.db", sqlFile));
    }
    seconds = median(ours);
    if (employee.isEmpty())
        g_summaryCliSeconds = median(cli);
    return median(ours) / median(cli);
}

void BM_CommissionsAgainstSqliteShell(benchmark::State& state) {
    for (auto _ : state) {
        BenchTempFolder folder;
        setenv("TMPDIR", folder.path.c_str(), 1);
        const std::string path = folder.path + "/sales.db";
        marlDatabase db;
        db.setDatabaseType(kDatabaseKindSqlite);
        if (folder.path.empty() || !db.open(marlString::fromUtf8(path))) {
            state.SkipWithError("database does not open");
            return;
        }
        marlApplication::getInstance().setDatabase(&db, nullptr);
        if (createAllTables(&db) != 1 || !fill(path)) {
            state.SkipWithError("database not filled");
            marlApplication::getInstance().setDatabase(nullptr, nullptr);
            return;
        }
        std::unique_ptr<platform::Surface> surface = platform::Surface::createImage(1200, 900);
        platform::DrawingContext context(*surface);
        marlDrawable screen;
        screen.getGraphic().attachDC(&context);
        g_summaryRatio = ratioFor(folder.path, screen, marlString(), marlString(), marlString(), kEmployees,
                                  g_summarySeconds);
        // One month of one employee: the month's lines of location 1, sale lines of settled
        // orders, commission rate not 0, this employee's.
        g_detailRatio = ratioFor(folder.path, screen, L"20240301", L"20240331", L"emp4", -2, g_detailSeconds);
        marlApplication::getInstance().setDatabase(nullptr, nullptr);
        state.counters["commissions_ratio"] = g_summaryRatio;
        state.counters["commissions_detail_ratio"] = g_detailRatio;
    }
}

} // namespace

BENCHMARK(BM_CommissionsAgainstSqliteShell)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("commissions_ratio: %.2f\n", g_summaryRatio);
    std::printf("commissions_detail_ratio: %.2f\n", g_detailRatio);
    std::printf("commissions_seconds: %.3f\n", g_summarySeconds);
    std::printf("commissions_sqlite3_seconds: %.3f\n", g_summaryCliSeconds);
    std::printf("commissions_detail_seconds: %.3f\n", g_detailSeconds);
    return 0;
}
