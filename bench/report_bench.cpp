// A report of 100,000 three-column rows from SQLite: the viewer's preview (the query run once,
// every row stored in the row store) and the jump to its last page, against the floor of the same
// query stepped with sqlite3 and the same bytes written with fwrite. Then the stock reports of a
// shop of three years' trading (20,000 products, 250,000 orders of 4 lines): Inventory Count and
// Inventory Value as the screen shows them, builder, preview and one paint, best of three. Last,
// every report of the report list over a shop of three years (20,000 products, 30,000 customers,
// 250,000 orders of 4 lines, their payments, returns and refunds), each the same way.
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
#include "ReportCatalog.h"
#include "ReportPickers.h"
#include "marlTablePanel.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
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
const int kShopCustomers = benchSize(30000, 300);
constexpr int kShopEmployees = 12;
// Each report's figure, by the name it prints under.
std::map<std::string, double> g_reportSeconds;
// The rows each report showed.
std::map<std::string, int64_t> g_reportRows;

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

// The three years' trading on top of the order history, its orders in day order: the customers
// the orders are spread over, the goods handed over, one payment of each settled order, a standalone return
// of one order in fifty and a refund of one in a hundred, and the employees the lines name.
bool fillTradingShop(const std::string& path) {
    BenchShopWriter shop(path);
    if (!shop || !plantOrderHistory(
                     shop, {kShopOrders, kShopLinesPerOrder, kShopProducts, kShopDays, kShopEmployees, true}))
        return false;
    BenchRows customer(shop.handle(), "INSERT INTO Customer(marluid, Name, FirstName, LastName, locationid, "
                                      "isactive) VALUES(?, ?, ?, ?, '1', 'Y')");
    bool ok = static_cast<bool>(customer);
    for (int c = 0; c < kShopCustomers && ok; ++c)
        ok = customer.text(1, "cust" + std::to_string(c))
                 .text(2, "Customer " + std::to_string(c))
                 .text(3, "First" + std::to_string(c))
                 .text(4, "Last" + std::to_string(c))
                 .step();
    BenchRows employee(shop.handle(),
                       "INSERT INTO Employee(marluid, FirstName, LastName, UserName, locationid, "
                       "isactive) VALUES(?, ?, 'Staff', ?, '1', 'Y')");
    ok = ok && employee;
    for (int e = 0; e < kShopEmployees && ok; ++e)
        ok = employee.text(1, "emp" + std::to_string(e))
                 .text(2, "Emp" + std::to_string(e))
                 .text(3, "user" + std::to_string(e))
                 .step();
    // The orders of "cust" go to the customers in turn.
    ok = ok &&
         shop.exec("UPDATE OrderHeader SET CustomerID='cust' || (CAST(SUBSTR(marluid, 6) AS INTEGER) % " +
                   std::to_string(kShopCustomers) + ")") &&
         shop.exec("UPDATE OrderDetail SET CustomerID=(SELECT CustomerID FROM OrderHeader WHERE "
                   "OrderHeader.marluid=OrderDetail.OrderID)");
    // A sale hands its goods over at the till; the lines of one order in twenty-five wait to be
    // shipped.
    ok = ok && shop.exec("UPDATE OrderDetail SET ShippedQuantity=CASE WHEN CAST(SUBSTR(OrderID, 6) AS "
                         "INTEGER) % 25 = 4 THEN 0 ELSE OrderQuantity END");
    ok =
        ok &&
        shop.exec("INSERT INTO OrderPayment(marluid, OrderID, CustomerID, EmployeeID, PaymentType, "
                  "PaymentMethodName, PaymentDate, PaymentAmount, locationid, isactive, lastupdatedate) "
                  "SELECT 'pay' || h.marluid, h.marluid, h.CustomerID, 'emp1', 'Cash', 'Cash', "
                  "h.lastupdatedate, (SELECT ROUND(SUM(d.OrderQuantity * d.UnitPrice), 2) FROM OrderDetail d "
                  "WHERE d.OrderID=h.marluid), h.locationid, 'Y', h.lastupdatedate FROM OrderHeader h "
                  "WHERE h.OrderStatus='Settled'");
    ok = ok &&
         shop.exec("INSERT INTO Returns(marluid, CustomerID, EmployeeID, ProductID, Quantity, UnitPrice, "
                   "AddOnsPricePerUnit, Tax1Rate, Tax2Rate, Tax3Rate, DiscountRate, IsTaxExempt, "
                   "locationid, isactive, lastupdatedate) SELECT 'ret' || h.marluid, h.CustomerID, 'emp2', "
                   "'prod' || (h.rowid % " +
                   std::to_string(kShopProducts) +
                   "), 1, 3.5, 0, 0.08, 0, 0, 0, 'N', h.locationid, 'Y', h.lastupdatedate FROM "
                   "OrderHeader h WHERE h.rowid % 50 = 3");
    ok = ok && shop.exec("INSERT INTO Refund(marluid, CustomerID, EmployeeID, RefundAmount, RefundDate, "
                         "locationid, isactive, lastupdatedate) SELECT 'ref' || h.marluid, h.CustomerID, "
                         "'emp3', 2.5, h.lastupdatedate, h.locationid, 'Y', h.lastupdatedate FROM "
                         "OrderHeader h WHERE h.rowid % 100 = 7");
    // The lines of one order in twenty-five shipped later through fulfilment, and a paid-out a day.
    ok = ok && shop.exec("INSERT INTO OrderFullfilment(marluid, OrderID, ProductID, CustomerID, EmployeeID, "
                         "Quantity, locationid, isactive, lastupdatedate) SELECT 'ship' || d.marluid, "
                         "d.OrderID, d.ProductID, d.CustomerID, 'emp4', d.OrderQuantity, d.locationid, 'Y', "
                         "d.lastupdatedate FROM OrderDetail d WHERE CAST(SUBSTR(d.OrderID, 6) AS INTEGER) % "
                         "25 = 9");
    ok = ok && shop.exec("INSERT INTO Expense(marluid, PaidToName, PaymentType, PaymentDate, PaymentAmount, "
                         "Description, locationid, isactive, lastupdatedate) SELECT 'exp' || h.marluid, "
                         "'Supplier', 'Cash', h.lastupdatedate, 40, 'Supplies', h.locationid, 'Y', "
                         "h.lastupdatedate FROM OrderHeader h WHERE h.rowid % 228 = 5");
    return ok && shop.commit();
}

// The figure's name: the report's name in lower case, words joined by "_", ending in "_s".
std::string figureName(const marlString& reportName) {
    std::string name;
    for (char c : reportName.toUtf8()) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    if (name.size() < 7 || name.compare(name.size() - 7, 7, "_report") != 0)
        name += "_report";
    return name + "_s";
}

// A report of the list as the report screen runs it over the three years: the entry's own step
// (the first record where it asks for one), the preview and one paint; best of three warm runs.
// With TOVI_BENCH_KEEP set to a folder, each report's statement goes there as <figure>.sql, for
// timing it with sqlite3 on the kept database.
double listedReportSeconds(marlDrawable& screen, const ReportEntry& entry, const std::string& figure) {
    double best = -1;
    marlTablePanel owner;
    for (int run = 0; run < 4; ++run) {
        marlReportViewer viewer;
        viewer.setBounds(0, 0, 1200, 900);
        ReportRequest request{owner, viewer, marlString(L"20230101"), marlString(L"20251231")};
        const auto begin = std::chrono::steady_clock::now();
        marlString error;
        if (entry.run(request) && !viewer.showPreview(error)) {
            std::fprintf(stderr, "%ls: %ls\n", entry.name, error.c_str());
            return -1;
        }
        viewer.paint(&screen, viewer.getBounds());
        const double seconds = secondsSince(begin);
        if (run > 0 && (best < 0 || seconds < best))
            best = seconds;
        g_reportRows[figure] = viewer.getRowCount();
        const char* keep = std::getenv("TOVI_BENCH_KEEP");
        if (run == 0 && keep != nullptr && *keep != '\0' && !viewer.getQuery().isEmpty()) {
            if (FILE* file = std::fopen((std::string(keep) + "/" + figure + ".sql").c_str(), "w")) {
                std::fprintf(file, "%s;\n", viewer.getQuery().toUtf8().c_str());
                std::fclose(file);
            }
        }
    }
    return best;
}

void BM_EveryReportOfThreeYears(benchmark::State& state) {
    for (auto _ : state) {
        BenchTempFolder folder;
        const TempDirSetting temporary(folder.path);
        const std::string path = folder.path + "/trading.db";
        marlDatabase db;
        if (folder.path.empty() || !openShop(db, path, fillTradingShop)) {
            state.SkipWithError("database not filled");
            marlApplication::getInstance().setDatabase(nullptr, nullptr);
            return;
        }
        // The pickers answer with a record that has rows.
        ReportPickers& pickers = reportPickers();
        const ReportPickers kept = pickers;
        auto answer = [](const wchar_t* id) {
            return [id](marlComponent&, marlString& chosen, marlString& name) {
                chosen = id;
                name = id;
                return true;
            };
        };
        pickers.customer = answer(L"cust7");
        pickers.employee = answer(L"emp1");
        pickers.supplier = answer(L"supp1");
        pickers.fuelTank = answer(L"tank1");
        pickers.month = [](marlComponent&, int& year, int& month) {
            year = 2024;
            month = 6;
            return true;
        };
        BenchCanvas canvas(1200, 900);
        for (const ReportEntry& entry : reportEntries()) {
            const std::string figure = figureName(marlString(entry.name));
            if (g_reportSeconds.count(figure))
                continue;
            const double seconds = listedReportSeconds(canvas.drawable(), entry, figure);
            g_reportSeconds[figure] = seconds;
            if (seconds < 0)
                state.SkipWithError("a report did not run");
        }
        pickers = kept;
        marlApplication::getInstance().setDatabase(nullptr, nullptr);
        const char* keep = std::getenv("TOVI_BENCH_KEEP");
        if (keep != nullptr && *keep != '\0') {
            std::error_code ignored;
            std::filesystem::copy_file(path, std::string(keep) + "/trading.db",
                                       std::filesystem::copy_options::overwrite_existing, ignored);
        }
    }
}

} // namespace

BENCHMARK(BM_ReportPreviewAgainstFloor)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StockReportsOfThreeYears)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EveryReportOfThreeYears)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_viewerSeconds < 1e9 && g_floorSeconds < 1e9)
        std::printf("preview of %d rows and paging to the end, viewer / sqlite3 and fwrite: %.2f\n", kRows,
                    g_viewerSeconds / g_floorSeconds);
    // The stock reports' own figures, unless the whole list ran and measured them too.
    if (!g_reportSeconds.count("inventory_count_report_s"))
        std::printf("inventory_count_report_s: %.3f\n", g_countSeconds);
    if (!g_reportSeconds.count("inventory_value_report_s"))
        std::printf("inventory_value_report_s: %.3f\n", g_valueSeconds);
    // Every report of the list over the three years, goal at most 2 s each.
    // Six places: a report of an empty table takes microseconds, which still show.
    for (const auto& [figure, seconds] : g_reportSeconds)
        std::printf("%s: %.6f\n", figure.c_str(), seconds);
    for (const auto& [figure, rows] : g_reportRows)
        std::fprintf(stderr, "%s rows: %lld\n", figure.c_str(), static_cast<long long>(rows));
    return 0;
}
