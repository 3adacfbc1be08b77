// A report of 100,000 three-column rows from SQLite: the viewer's preview (the query run once,
// every row stored in the row store) and the jump to its last page, against the floor of the same
// query stepped with sqlite3 and the same bytes written with fwrite. Then the stock reports of a
// shop of three years' trading (20,000 products, 250,000 orders of 4 lines): Inventory Count and
// Inventory Value as the screen shows them, builder, preview and one paint, best of three.
#include "DatabaseKinds.h"
#include "DrawingContext.h"
#include "SqlParameters.h"
#include "Surface.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlDrawable.h"
#include "marlReportViewer.h"

#include "BenchCanvas.h"
#include "BenchShop.h"
#include "BenchSupport.h"
#include "InventoryReports.h"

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
const int kRounds = benchSize(3, 1);
const char* const kQuery = "SELECT Name, Code, Amount FROM Sale ORDER BY Seq";
const char* const kColumns[3] = {"Name", "Code", "Amount"};

double g_viewerSeconds = 1e9;
double g_floorSeconds = 1e9;

const int kShopOrders = benchSize(250000, 2000);
const int kShopProducts = benchSize(20000, 200);
constexpr int kShopLinesPerOrder = 4;
constexpr int kShopDays = 3 * 365;
double g_countSeconds = -1;
double g_valueSeconds = -1;

// TMPDIR set to a benchmark's own folder for as long as the folder is there: the next benchmark
// makes its folder where the first was made.
class TempDirSetting {
public:
    explicit TempDirSetting(const std::string& folder) {
        const char* old = std::getenv("TMPDIR");
        m_had = old != nullptr;
        if (m_had)
            m_old = old;
        setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TempDirSetting() {
        if (m_had)
            setenv("TMPDIR", m_old.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    TempDirSetting(const TempDirSetting&) = delete;
    TempDirSetting& operator=(const TempDirSetting&) = delete;

private:
    bool m_had = false;
    std::string m_old;
};

bool fillDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_exec(db, "CREATE TABLE Sale (Name TEXT, Code TEXT, Amount TEXT, Seq INTEGER PRIMARY KEY)",
                 nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Sale VALUES (?, ?, ?, ?)", -1, &insert, nullptr);
    for (int i = 0; i < kRows; ++i) {
        const std::string name = "Product number " + std::to_string(i);
        const std::string code = "SKU" + std::to_string(100000 + i);
        const std::string amount = std::to_string(i % 1000) + "." + std::to_string(10 + i % 90);
        sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, amount.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 4, i);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return true;
}

// The floor: the query stepped with sqlite3, each row's tagged UTF-16LE text and its 16-byte
// index record written with fwrite.
bool runFloor(const std::string& folder) {
    sqlite3* db = nullptr;
    if (sqlite3_open((folder + "/report.db").c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    const auto start = std::chrono::steady_clock::now();
    FILE* header = std::fopen((folder + "/floor_hdr.drn").c_str(), "wb");
    FILE* detail = std::fopen((folder + "/floor_dtl.drn").c_str(), "wb");
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, kQuery, -1, &query, nullptr);
    std::u16string row;
    uint64_t offset = 0;
    int rows = 0;
    while (sqlite3_step(query) == SQLITE_ROW) {
        row.clear();
        for (int c = 0; c < 3; ++c) {
            const auto* value = static_cast<const char16_t*>(sqlite3_column_text16(query, c));
            const int bytes = sqlite3_column_bytes16(query, c);
            row += u'<';
            for (const char* p = kColumns[c]; *p; ++p)
                row += static_cast<char16_t>(*p);
            row += u'>';
            row.append(value, static_cast<size_t>(bytes / 2));
            row += u"</";
            for (const char* p = kColumns[c]; *p; ++p)
                row += static_cast<char16_t>(*p);
            row += u'>';
        }
        const uint64_t length = row.size() * 2;
        std::fwrite(row.data(), 1, length, detail);
        const uint64_t record[2] = {offset, length};
        std::fwrite(record, 1, sizeof record, header);
        offset += length;
        ++rows;
    }
    sqlite3_finalize(query);
    std::fclose(header);
    std::fclose(detail);
    g_floorSeconds = std::min(g_floorSeconds, secondsSince(start));
    sqlite3_close(db);
    return rows == kRows;
}

bool runViewer(marlDatabase& db, marlDrawable& screen) {
    (void)db;
    marlReportViewer viewer;
    viewer.setBounds(0, 0, 1000, 800);
    viewer.setQuery(marlString::fromUtf8(kQuery));
    for (const char* column : kColumns)
        viewer.addColumn(marlString::fromUtf8(column), 33, 0, 0, marlColor(255, 255, 255), marlColor(0, 0, 0),
                         marlString(L"Arial"), 10, 0, 0, 0, 0, column[0] == 'A' ? 1 : 0);
    const auto start = std::chrono::steady_clock::now();
    marlString error;
    if (!viewer.showPreview(error))
        return false;
    viewer.paint(&screen, viewer.getBounds());
    KeyEvent key;
    viewer.keyEnd(key);
    viewer.paint(&screen, viewer.getBounds());
    g_viewerSeconds = std::min(g_viewerSeconds, secondsSince(start));
    return viewer.getRowCount() == kRows && viewer.getLastVisibleRow() == kRows - 1;
}

void BM_ReportPreviewAgainstFloor(benchmark::State& state) {
    for (auto _ : state) {
        BenchTempFolder folder;
        if (folder.path.empty() || !fillDatabase(folder.path + "/report.db")) {
            state.SkipWithError("no database");
            return;
        }
        const TempDirSetting temporary(folder.path);
        marlDatabase db;
        db.setDatabaseType(kDatabaseKindSqlite);
        if (!db.open(marlString::fromUtf8(folder.path + "/report.db"))) {
            state.SkipWithError("database does not open");
            return;
        }
        marlApplication::getInstance().setDatabase(&db, nullptr);
        std::unique_ptr<platform::Surface> surface = platform::Surface::createImage(1000, 800);
        platform::DrawingContext context(*surface);
        marlDrawable screen;
        screen.getGraphic().attachDC(&context);
        for (int round = 0; round < kRounds; ++round) {
            if (!runFloor(folder.path) || !runViewer(db, screen)) {
                state.SkipWithError("rows differ");
                break;
            }
        }
        marlApplication::getInstance().setDatabase(nullptr, nullptr);
        state.counters["viewer_s"] = g_viewerSeconds;
        state.counters["floor_s"] = g_floorSeconds;
    }
}

bool fillShop(const std::string& path) {
    BenchShopWriter shop(path);
    return shop && plantOrderHistory(shop, {kShopOrders, kShopLinesPerOrder, kShopProducts, kShopDays}) &&
           shop.commit();
}

// The report as the screen shows it: builder, preview and one paint; the best of three warm runs.
double stockReportSeconds(marlDrawable& screen, void (*build)(marlReportViewer&)) {
    double best = -1;
    for (int run = 0; run < 4; ++run) {
        marlReportViewer viewer;
        viewer.setBounds(0, 0, 1200, 900);
        const auto begin = std::chrono::steady_clock::now();
        build(viewer);
        marlString error;
        if (!viewer.showPreview(error) || viewer.getRowCount() <= 0)
            return -1;
        viewer.paint(&screen, viewer.getBounds());
        const double seconds = secondsSince(begin);
        if (run > 0 && (best < 0 || seconds < best))
            best = seconds;
    }
    return best;
}

void BM_StockReportsOfThreeYears(benchmark::State& state) {
    for (auto _ : state) {
        BenchTempFolder folder;
        const TempDirSetting temporary(folder.path);
        const std::string path = folder.path + "/shop.db";
        marlDatabase db;
        if (folder.path.empty() || !openShop(db, path, fillShop)) {
            state.SkipWithError("database not filled");
            marlApplication::getInstance().setDatabase(nullptr, nullptr);
            return;
        }
        BenchCanvas canvas(1200, 900);
        g_countSeconds = stockReportSeconds(canvas.drawable(), buildInventoryCountReport);
        g_valueSeconds = stockReportSeconds(canvas.drawable(), buildInventoryValueReport);
        marlApplication::getInstance().setDatabase(nullptr, nullptr);
        if (g_countSeconds < 0 || g_valueSeconds < 0)
            state.SkipWithError("a stock report did not run");
        state.counters["count_s"] = g_countSeconds;
        state.counters["value_s"] = g_valueSeconds;
    }
}

} // namespace

BENCHMARK(BM_ReportPreviewAgainstFloor)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StockReportsOfThreeYears)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_viewerSeconds < 1e9 && g_floorSeconds < 1e9)
        std::printf("preview of %d rows and paging to the end, viewer / sqlite3 and fwrite: %.2f\n", kRows,
                    g_viewerSeconds / g_floorSeconds);
    std::printf("inventory_count_report_s: %.3f\n", g_countSeconds);
    std::printf("inventory_value_report_s: %.3f\n", g_valueSeconds);
    return 0;
}
