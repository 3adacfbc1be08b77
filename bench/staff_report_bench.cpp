// The commissions report and one employee's commissioned lines over 1,000,000 order lines of
// 250,000 orders, 50 employees, two locations and two years: the builder, the viewer's preview
// and one paint, against sqlite3 -batch running the builder's own text on the same file to
// /dev/null. Median of three warm runs each; the detail's own time is printed too.
#include "StaffReports.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlDrawable.h"
#include "marlReportViewer.h"

#include "BenchCanvas.h"
#include "BenchShop.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The second value is the small size of a test run: 2,000 orders of 4 lines give 8,000 lines
// instead of 1,000,000.
const int kOrders = benchSize(250000, 2000);
constexpr int kLinesPerOrder = 4;
const int kProducts = benchSize(5000, 200);
constexpr int kDays = 730;
constexpr int kEmployees = 50;
const int kRuns = benchSize(3, 1);

// The figures stay at -1 until a measurement succeeds, so -1.00 in the printed output means that
// no ratio was obtained, for instance because a benchmark filter left the run out.
double g_summaryRatio = -1;
double g_detailRatio = -1;
double g_detailSeconds = -1;
double g_summarySeconds = -1;
double g_summaryCliSeconds = -1;

bool fill(const std::string& path) {
    BenchShopWriter shop(path);
    BenchRows employee(shop.handle(), "INSERT INTO Employee(marluid, FirstName, LastName, locationid, "
                                      "isactive) VALUES(?, ?, ?, '1', 'Y')");
    bool ok = static_cast<bool>(employee);
    // The loop ends at the first row that fails, and the order history is then not planted. Last
    // names repeat every seven employees: emp4 and emp11 are both Last4, so only the first name
    // and the id tell them apart.
    for (int e = 0; e < kEmployees && ok; ++e)
        ok = employee.text(1, "emp" + std::to_string(e))
                 .text(2, "First" + std::to_string(e))
                 .text(3, "Last" + std::to_string(e % 7))
                 .step();
    return ok && plantOrderHistory(shop, {kOrders, kLinesPerOrder, kProducts, kDays, kEmployees}) &&
           shop.commit(false);
}

// Takes a copy because it sorts. The list must not be empty; with three values it picks index 1,
// with one value index 0.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Empty: the summary of every employee; else that employee's lines.
void build(marlReportViewer& viewer, const marlString& start, const marlString& end,
           const marlString& employee) {
    if (employee.isEmpty())
        buildCommissionsReport(viewer, 1, start, end);
    else
        buildCommissionsDetailReport(viewer, 0, start, end, employee);
}

// Must choose between summary and detail just as build() does, or the shell would be timed on a
// different report than the viewer.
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
    // The viewer's construction and bounds are left out of the time; clearing, building, the
    // preview and the paint are in it.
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
        // The inner block closes the stream, so the whole text is in the file before the shell
        // reads it.
        std::ofstream out(sqlFile);
        out << textOf(start, end, employee).toUtf8() << ";\n";
    }
    // The warm-up also checks the report: it must have rows, and exactly expectedRows of them
    // unless that is negative. The summary expects 50, one row per employee; the detail passes -2
    // and accepts any positive count.
    int64_t rows = 0;
    // Warm both once.
    if (reportSeconds(screen, start, end, employee, rows) < 0 || rows <= 0 ||
        (expectedRows >= 0 && rows != expectedRows) || sqliteShellSeconds(folder + "/sales.db", sqlFile) < 0)
        return -1;
    std::vector<double> ours;
    std::vector<double> cli;
    // The two sides take turns, so a change in the machine's load falls on both.
    for (int i = 0; i < kRuns; ++i) {
        ours.push_back(reportSeconds(screen, start, end, employee, rows));
        cli.push_back(sqliteShellSeconds(folder + "/sales.db", sqlFile));
    }
    seconds = median(ours);
    // The detail run comes second and must not overwrite the summary's shell time.
    if (employee.isEmpty())
        g_summaryCliSeconds = median(cli);
    // Below 1 the viewer is faster: medians of 0.5 s against 1.0 s give 0.50.
    return median(ours) / median(cli);
}

void BM_CommissionsAgainstSqliteShell(benchmark::State& state) {
    for (auto _ : state) {
        BenchTempFolder folder;
        // SQLite puts its temporary files where TMPDIR points, and the shell inherits the setting,
        // so both sides spill to the same folder.
        setenv("TMPDIR", folder.path.c_str(), 1);
        const std::string path = folder.path + "/sales.db";
        // Declared after the folder, so it is destroyed before the folder is.
        marlDatabase db;
        if (folder.path.empty() || !openShop(db, path, fill)) {
            state.SkipWithError("database not filled");
            // The application must let go of the database before this local object is destroyed,
            // on this early return as well as at the end of the pass.
            marlApplication::getInstance().setDatabase(nullptr, nullptr);
            return;
        }
        BenchCanvas canvas(1200, 900);
        marlDrawable& screen = canvas.drawable();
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

// One iteration is enough, since each fills a whole database and ratioFor() repeats the timed runs
// itself. The time the library reports includes the filling; the counters and the lines printed by
// main() do not.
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
