// The Sales Report over 1,000,000 order lines of 250,000 orders, 5,000 products, two locations
// and two years: the builder, the viewer's preview and one paint, all time and one month, against
// sqlite3 -batch running the builder's own text on the same file to /dev/null. Median of three
// warm runs each.
#include "SalesReports.h"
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

// Plants a shop database in a temporary folder, then times the report for a date range two ways:
// through the viewer and through the sqlite3 shell on the same file. ratioFor returns the quotient
// of the two medians, so a value below 1 means that the viewer's side was faster. The ratios go
// into globals because main prints them after the benchmark library has finished its run.
const int kOrders = benchSize(250000, 2000);
constexpr int kLinesPerOrder = 4;
const int kProducts = benchSize(5000, 200);
constexpr int kDays = 730;
const int kRuns = benchSize(3, 1);

// -1 means not measured, since a real ratio is above zero; main prints -1.00 if the benchmark was
// filtered out or its database could not be filled.
double g_allRatio = -1;
double g_monthRatio = -1;

bool fill(const std::string& path) {
    BenchShopWriter shop(path);
    return shop && plantOrderHistory(shop, {kOrders, kLinesPerOrder, kProducts, kDays}) && shop.commit(false);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // Three runs give index 1, the middle one; an even count gives the upper of the two middle
    // values. The list must hold at least one value.
    return values[values.size() / 2];
}

// The report as the screen shows it: builder, preview and one paint.
double reportSeconds(marlDrawable& screen, const marlString& start, const marlString& end, int64_t& rows) {
    marlReportViewer viewer;
    viewer.setBounds(0, 0, 1200, 900);
    const auto begin = std::chrono::steady_clock::now();
    viewer.clear();
    buildDetailedSalesReport(viewer, start, end);
    marlString error;
    if (!viewer.showPreview(error))
        return -1;
    viewer.paint(&screen, viewer.getBounds());
    const double seconds = secondsSince(begin);
    rows = viewer.getRowCount();
    return seconds;
}

double ratioFor(const std::string& folder, marlDrawable& screen, const marlString& start,
                const marlString& end) {
    const std::string sqlFile = folder + "/report.sql";
    {
        // The inner block closes the stream, which flushes the file before the shell reads it.
        std::ofstream out(sqlFile);
        out << buildDetailedSalesSql(start, end).toUtf8() << ";\n";
    }
    // Filled by the warm-up call before it is compared; a report whose row count differs from
    // kProducts gives -1 instead of a ratio, for the month as well.
    int64_t rows = 0;
    // Warm both once.
    if (reportSeconds(screen, start, end, rows) < 0 || rows != kProducts ||
        sqliteShellSeconds(folder + "/sales.db", sqlFile) < 0)
        return -1;
    std::vector<double> ours;
    std::vector<double> cli;
    for (int i = 0; i < kRuns; ++i) {
        ours.push_back(reportSeconds(screen, start, end, rows));
        cli.push_back(sqliteShellSeconds(folder + "/sales.db", sqlFile));
    }
    return median(ours) / median(cli);
}

void BM_SalesReportAgainstSqliteShell(benchmark::State& state) {
    for (auto _ : state) {
        BenchTempFolder folder;
        setenv("TMPDIR", folder.path.c_str(), 1);
        const std::string path = folder.path + "/sales.db";
        marlDatabase db;
        if (folder.path.empty() || !openShop(db, path, fill)) {
            state.SkipWithError("database not filled");
            marlApplication::getInstance().setDatabase(nullptr, nullptr);
            return;
        }
        BenchCanvas canvas(1200, 900);
        marlDrawable& screen = canvas.drawable();
        g_allRatio = ratioFor(folder.path, screen, marlString(), marlString());
        g_monthRatio = ratioFor(folder.path, screen, L"20240301", L"20240331");
        // db is a local of this iteration, so the application has to let go of it before the scope
        // ends; the error path above does the same.
        marlApplication::getInstance().setDatabase(nullptr, nullptr);
        state.counters["all_ratio"] = g_allRatio;
        state.counters["month_ratio"] = g_monthRatio;
    }
}

} // namespace

// One iteration, as each plants the whole database again. The time the library reports includes
// that planting, so the result to read is the two counters.
BENCHMARK(BM_SalesReportAgainstSqliteShell)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("sales_report_all_ratio: %.2f\n", g_allRatio);
    std::printf("sales_report_month_ratio: %.2f\n", g_monthRatio);
    return 0;
}
