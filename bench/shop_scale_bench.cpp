// A shop after years of trade: 1,000,000 products, 100,000 customers, 250,000 orders with
// 1,000,000 lines (and 100,000 add-ons), built once into a real file kept under the build folder.
// What a cashier or manager does on it, against bare SQLite reading the same rows by the same
// indexes: an order loaded by key, a product by Sku, the default order walked page by page, a
// mistyped barcode, a keystroke of the customer and the order pickers, and a page of the order
// grid whose customers are all different.
#include "BenchShop.h"
#include "DrawingContext.h"
#include "OrderHeaderRecord.h"
#include "ProductRecord.h"
#include "RecordSelector.h"
#include "SaleScreenSelectors.h"
#include "SearchDialogs.h"
#include "Surface.h"
#include "marlDrawable.h"
#include "marlEvent.h"
#include "marlGridDatabase.h"
#include "marlIncrementalSearchDialog.h"

#include "BenchSupport.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// "3x" among the arguments builds and measures a shop three times the size.
int g_scale = 1;
int shopProducts() {
    return benchSize(1000000, 10000) * g_scale;
}
int shopCustomers() {
    return benchSize(100000, 8000) * g_scale;
}
int shopOrders() {
    return benchSize(250000, 25000) * g_scale;
}
constexpr int kLinesPerOrder = 4;
const int kWalked = benchSize(100000, 8000);
const int kRounds = benchSize(9, 2);
constexpr int kShownRows = 25;
// The file's name changes with what it holds: an older file is built again.
const char* const kShopFile = "/bench-data/shop_scale_v2.db";
const char* const kLargeShopFile = "/bench-data/shop_scale_3x_v2.db";
const char* const kSmallShopFile = "/bench-data/shop_scale_small_v2.db";

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// A figure of /proc/self/status, in MB ("VmHWM", "RssAnon"...).
double statusMb(const char* name) {
    std::ifstream status("/proc/self/status");
    const std::string key = std::string(name) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0)
            return std::atof(line.c_str() + key.size()) / 1024.0;
    return 0.0;
}

// The resident pages of the process's mappings of a file, in MB.
double mappedFileMb(const std::string& path) {
    std::error_code error;
    const std::string file = std::filesystem::canonical(path, error).string();
    std::ifstream maps("/proc/self/smaps");
    bool inFile = false;
    double kb = 0.0;
    for (std::string line; std::getline(maps, line);) {
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
            line.find('-') < line.find(' '))
            inFile =
                line.size() >= file.size() && line.compare(line.size() - file.size(), file.size(), file) == 0;
        else if (inFile && line.rfind("Rss:", 0) == 0)
            kb += std::atof(line.c_str() + 4);
    }
    return kb / 1024.0;
}

// The highest memory of the process's own (its anonymous pages) while it lives, looked at every
// millisecond. The pages of a mapped file are the system's file cache, not counted here.
class OwnMemoryPeak {
public:
    OwnMemoryPeak()
        : m_watch([this] {
              while (!m_stop.load()) {
                  m_peak = std::max(m_peak.load(), statusMb("RssAnon"));
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          }) {}
    ~OwnMemoryPeak() { stop(); }
    OwnMemoryPeak(const OwnMemoryPeak&) = delete;
    OwnMemoryPeak& operator=(const OwnMemoryPeak&) = delete;

    double stop() {
        if (m_watch.joinable()) {
            m_stop = true;
            m_watch.join();
            m_peak = std::max(m_peak.load(), statusMb("RssAnon"));
        }
        return m_peak;
    }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<double> m_peak{0.0};
    std::thread m_watch;
};

// The median of the rounds, in milliseconds.
double timed(const std::function<void()>& action, int rounds = kRounds) {
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        action();
        times.push_back(secondsSince(start) * 1000.0);
    }
    return median(times);
}

// The medians of the rounds of a program's action and of its bare counterpart, in milliseconds.
// Each round runs both on the same keys (given the round's number), one after the other, so that
// both meet the same load of the machine; every round of both runs once before, so that neither
// meets a cold file cache (the two read the rows through different indexes).
std::pair<double, double> timedInTurn(const std::function<void(int)>& program,
                                      const std::function<void(int)>& bare) {
    for (int round = 0; round < kRounds; ++round) {
        program(round);
        bare(round);
    }
    std::vector<double> programTimes;
    std::vector<double> bareTimes;
    for (int round = 0; round < kRounds; ++round) {
        auto start = std::chrono::steady_clock::now();
        program(round);
        programTimes.push_back(secondsSince(start) * 1000.0);
        start = std::chrono::steady_clock::now();
        bare(round);
        bareTimes.push_back(secondsSince(start) * 1000.0);
    }
    return {median(programTimes), median(bareTimes)};
}

// Row i of every table gets a stamp of its own, in the order written.
std::string rows(int count) {
    return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
           std::to_string(count) + ") ";
}

// The rows, written in bulk into the schema the program built: one transaction, each table one
// statement.
bool plant(const std::string& path) {
    BenchShopWriter shop(path);
    const char* const stamp = "printf('2024%02d%02d%09d', 1 + i % 12, 1 + i % 28, i)";
    // Room for the indexes' pages while a million rows go into each.
    return shop && shop.exec("PRAGMA cache_size = -524288") &&
           shop.exec(rows(shopProducts()) +
                     "INSERT INTO Product(NativeID, marluid, lastupdatedate, updatedatetime, locationid, "
                     "isactive, Sku, Name, ManufacturerSku, Price, ProductCost, CategoryID, DepartmentID, "
                     "IsServiceProduct, IsRentalProduct) "
                     "SELECT i, "
                     "'p' || i, '20240101', " +
                     std::string(stamp) +
                     ", '1', 'Y', printf('SKU%07d', i), 'Product ' || i || ' ' || "
                     "substr('RedBlueGreenTealGoldPink', 1 + (i % 6) * 4, 4), 'M' || (i * 7), "
                     "1 + i % 100, 0.5 + i % 50, 'cat' || (i % 20), 'dep' || (i % 10), 'N', 'N' FROM n") &&
           shop.exec(rows(shopCustomers()) +
                     "INSERT INTO Customer(NativeID, marluid, lastupdatedate, updatedatetime, locationid, "
                     "isactive, Name, FirstName, LastName, AddressLine1, Telephone, Email) SELECT i, 'c' || "
                     "i, '20240101', " +
                     std::string(stamp) +
                     ", '1', 'Y', 'Customer' || i || ' ' || substr('SmithJonesBrownMossTaylor', 1 + (i % 5) "
                     "* 5, 5), 'Customer' || i, substr('SmithJonesBrownMossTaylor', 1 + (i % 5) * 5, 5), i "
                     "|| ' High Street', printf('555-%07d', i), 'customer' || i || '@example.com' FROM n") &&
           shop.exec(
               rows(shopOrders()) +
               "INSERT INTO OrderHeader(NativeID, marluid, lastupdatedate, updatedatetime, locationid, "
               "isactive, OrderDate, CustomerID, EmployeeID, OrderStatus, OrderType) SELECT i, 'o' || i, "
               "'20240101', " +
               std::string(stamp) +
               ", '1', 'Y', printf('2024%02d%02d', 1 + i % 12, 1 + i % 28), 'c' || (1 + (i * 7) % " +
               std::to_string(shopCustomers()) + "), 'emp1', 'Settled', 'DineIn' FROM n") &&
           shop.exec(rows(shopOrders() * kLinesPerOrder) +
                     "INSERT INTO OrderDetail(NativeID, marluid, lastupdatedate, updatedatetime, locationid, "
                     "isactive, OrderID, ProductID, CustomerID, Sku, Name, OrderQuantity, UnitPrice, "
                     "ItemType) SELECT "
                     "i, 'd' || i, '20240101', " +
                     std::string(stamp) + ", '1', 'Y', 'o' || (1 + (i - 1) / " +
                     std::to_string(kLinesPerOrder) + "), 'p' || (1 + (i * 13) % " +
                     std::to_string(shopProducts()) + "), 'c' || (1 + (((i - 1) / " +
                     std::to_string(kLinesPerOrder) + " + 1) * 7) % " + std::to_string(shopCustomers()) +
                     "), printf('SKU%07d', 1 + (i * 13) % " + std::to_string(shopProducts()) +
                     "), 'Line ' || i, 1, 9.99, 'Sale' FROM n") &&
           shop.exec(rows(shopOrders() * kLinesPerOrder / 10) +
                     "INSERT INTO OrderDetailAddOn(NativeID, marluid, lastupdatedate, updatedatetime, "
                     "locationid, isactive, OrderID, OrderDetailID, Description, Price) SELECT i, 'a' || i, "
                     "'20240101', " +
                     std::string(stamp) +
                     ", '1', 'Y', 'o' || (1 + (i * 10 - 1) / 4), 'd' || (i * 10), 'Extra', 1 FROM n") &&
           shop.commit(false);
}

// Whether the file is there whole: the last table written holds its rows.
bool shopIsBuilt(const std::string& path) {
    if (!std::filesystem::exists(path))
        return false;
    sqlite3* db = nullptr;
    bool whole = false;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM OrderDetailAddOn", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            whole = sqlite3_column_int(statement, 0) == shopOrders() * kLinesPerOrder / 10;
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return whole;
}

// Builds the shop in a child process: the heap that the build used and freed stays with the child,
// so this process's memory figures are the same whether the file had to be built or not.
bool buildShopApart(const std::string& path) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        marlDatabase database;
        const bool built = openShop(database, path, plant);
        database.close();
        std::fflush(nullptr);
        ::_exit(built ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && shopIsBuilt(path);
}

// Bare SQLite: one prepared statement, stepped to its end with every column read as text, as
// the recordset reads its rows.
class Bare {
public:
    Bare(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr); }
    ~Bare() { sqlite3_finalize(m_statement); }
    Bare(const Bare&) = delete;
    Bare& operator=(const Bare&) = delete;
    int run(const std::vector<std::string>& values) {
        sqlite3_reset(m_statement);
        for (size_t i = 0; i < values.size(); ++i)
            sqlite3_bind_text(m_statement, static_cast<int>(i) + 1, values[i].c_str(), -1, SQLITE_TRANSIENT);
        int count = 0;
        const int columns = sqlite3_column_count(m_statement);
        while (sqlite3_step(m_statement) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c)
                m_sink +=
                    sqlite3_column_bytes(m_statement, c) + (sqlite3_column_text(m_statement, c) ? 1 : 0);
            ++count;
        }
        return count;
    }

private:
    sqlite3_stmt* m_statement = nullptr;
    size_t m_sink = 0;
};

// Every row of the table's default order, up to `limit`, read through a recordset.
int64_t walkDefaultOrder(IDatabase& db, const wchar_t* table, int64_t limit) {
    uint32_t id = 0;
    db.RecordsetCreate(id);
    db.RecordsetOpen(id, table, marlString(), 0);
    int64_t walked = 0;
    marlString value;
    for (int more = db.RecordsetMoveFirst(id); more && walked < limit; more = db.RecordsetMoveNext(id)) {
        db.RecordsetGetColumnValue(id, marlString(L"marluid"), value);
        ++walked;
    }
    db.RecordsetClose(id);
    return walked;
}

void readFirstPage(marlGrid& grid, const wchar_t* column) {
    marlString cell;
    for (int row = 0; row < kShownRows; ++row)
        grid.getValueByColumnName(row, column, cell);
}

} // namespace

// Arguments name the parts to run ("memory", "order", "sku", "walk", "unknown", "customers", "orders",
// "names", "products"); none runs all. "3x" measures a shop three times the size.
int main(int argc, char** argv) {
    std::vector<char*> parts(argv, argv + argc);
    parts.erase(std::remove_if(parts.begin() + 1, parts.end(),
                               [](const char* part) { return std::string(part) == "3x"; }),
                parts.end());
    g_scale = parts.size() < static_cast<size_t>(argc) ? 3 : 1;
    auto wanted = [&](const char* part) {
        return benchPartWanted(static_cast<int>(parts.size()), parts.data(), part);
    };
    const char* const file = benchIsSmall() ? kSmallShopFile : g_scale == 3 ? kLargeShopFile : kShopFile;
    const std::string path = std::string(TOVI_BINARY_DIR) + file;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    if (!shopIsBuilt(path)) {
        std::filesystem::remove(path);
        const auto start = std::chrono::steady_clock::now();
        if (!buildShopApart(path))
            return 1;
        std::printf("shop built in s: %.1f\n", secondsSince(start));
    }
    marlDatabase database;
    database.setDatabaseType(kDatabaseKindSqlite);
    if (database.open(marlString::fromUtf8(path)) != 1)
        return 1;
    marlApplication::getInstance().setDatabase(&database, nullptr);
    // A file built by an older program gains what the schema has since.
    if (createAllTables(&database) != 1)
        return 1;
    sqlite3* raw = nullptr;
    if (sqlite3_open(path.c_str(), &raw) != SQLITE_OK)
        return 1;

    // The program's memory once the product picker has listed every product, been paged to the end
    // and searched: the peak of its own pages from here on (heap, stacks, SQLite's page cache and
    // this benchmark's own idle bare handle), building the shop not counted. The files it maps
    // (its code, libraries and the database) are the system's file cache: the peak resident size
    // with them is printed apart. First, before the other parts fill the application's page cache.
    // A shop built by this run was built in a child process, so it adds nothing here.
    if (wanted("memory")) {
        const bool reset = static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5");
        OwnMemoryPeak own;
        {
            marlIncrementalSearchDialog products;
            RecordSelector::prepareProductPicker(products, 1);
            products.showAllRecords();
            readFirstPage(products.grid, L"Name");
            // To the last row, as End does, each page shown: near the bound the list counts on to
            // the end.
            std::unique_ptr<platform::Surface> surface = platform::Surface::createImage(900, 700);
            platform::DrawingContext context(*surface);
            marlDrawable drawable;
            drawable.getGraphic().attachDC(&context);
            int64_t listed = 0;
            for (int64_t had = -1; listed != had;) {
                had = listed;
                listed = products.grid.sourceGetRowCount();
                products.grid.setSelectedRow(listed - 1);
                products.grid.paint(&drawable, marlRect(0, 0, 900, 700));
            }
            marlString cell;
            for (int64_t row = std::max<int64_t>(0, listed - kShownRows); row < listed; ++row)
                products.grid.getValueByColumnName(row, L"Name", cell);
            KeyEvent key;
            key.setKeyCode(L'a');
            products.searchField.setText(L"Te");
            products.searchField.keyTyped(key);
            readFirstPage(products.grid, L"Name");
            std::printf("product picker rows listed, memory: %lld, last name read: %s\n",
                        static_cast<long long>(listed), cell.toUtf8().c_str());
            if (listed <= 0 || cell.isEmpty()) {
                std::fprintf(stderr, "the product picker did not list every product\n");
                return 1;
            }
        }
        const double ownMb = own.stop();
        if (!reset)
            std::printf("the peak could not be reset: it includes opening the shop\n");
        std::printf("picker_memory_mb: %.1f\n", ownMb);
        // With the pages of the mapped file that the walk to the end touched.
        std::printf("picker_resident_mb: %.1f\n", statusMb("VmHWM"));
        // Now, with the code and libraries but not the mapped database file.
        std::printf("picker_resident_without_database_mb: %.1f\n", statusMb("VmRSS") - mappedFileMb(path));
    }

    // The receipt after a sale, a recalled order: an order with its lines and add-ons by key.
    if (wanted("order")) {
        Bare header(raw, "SELECT * FROM OrderHeader WHERE marluid=?");
        Bare lines(raw, "SELECT * FROM OrderDetail WHERE OrderID=? ORDER BY NativeID DESC");
        Bare addOns(raw, "SELECT * FROM OrderDetailAddOn WHERE OrderID=? ORDER BY NativeID");
        constexpr int kLoads = 50;
        auto uid = [](int round, int i) {
            std::string key = "o";
            key += std::to_string(1 + ((round * kLoads + i) * 7919) % shopOrders());
            return key;
        };
        OrderHeaderRecord order;
        const auto [program, bare] = timedInTurn(
            [&](int round) {
                for (int i = 0; i < kLoads; ++i)
                    order.loadByUid(marlString::fromUtf8(uid(round, i)));
            },
            [&](int round) {
                for (int i = 0; i < kLoads; ++i) {
                    const std::string key = uid(round, i);
                    header.run({key});
                    lines.run({key});
                    addOns.run({key});
                }
            });
        std::printf("order_load_ms: %.3f\n", program / kLoads);
        std::printf("order_load_bare_ms: %.3f\n", bare / kLoads);
        std::printf("order_load_ratio: %.2f\n", bare > 0 ? program / bare : 0.0);
    }

    // A menu button, a price check, a line received: a product by its Sku.
    if (wanted("sku")) {
        Bare bySku(raw, "SELECT * FROM Product WHERE Sku=?");
        constexpr int kLoads = 200;
        auto sku = [](int round, int i) {
            char text[16];
            std::snprintf(text, sizeof text, "SKU%07d", 1 + ((round * kLoads + i) * 7919) % shopProducts());
            return std::string(text);
        };
        ProductRecord product;
        const auto [program, bare] = timedInTurn(
            [&](int round) {
                for (int i = 0; i < kLoads; ++i)
                    product.loadBySku(marlString::fromUtf8(sku(round, i)));
            },
            [&](int round) {
                for (int i = 0; i < kLoads; ++i)
                    bySku.run({sku(round, i)});
            });
        std::printf("sku_lookup_ms: %.3f\n", program / kLoads);
        std::printf("sku_lookup_ratio: %.2f\n", bare > 0 ? program / bare : 0.0);
    }

    // The default order walked page by page, against one query of the same rows. Every row is walked
    // once untimed, so that neither walk meets pages that the machine's file cache dropped; then the
    // two walks take turns, each round meeting the same load of the machine.
    if (wanted("walk")) {
        Bare ordered(
            raw, "SELECT * FROM Product WHERE locationid='1' AND (isactive IS NULL OR isactive<>'N') ORDER "
                 "BY updatedatetime DESC, NativeID DESC LIMIT 100000");
        walkDefaultOrder(database, L"Product", shopProducts());
        std::vector<double> walks;
        std::vector<double> wholes;
        for (int round = 0; round < 3; ++round) {
            walks.push_back(timed([&] { walkDefaultOrder(database, L"Product", kWalked); }, 1));
            wholes.push_back(timed([&] { walkDefaultOrder(database, L"Product", shopProducts()); }, 1));
        }
        const double walk = median(walks);
        const double whole = median(wholes);
        const double bare = timed([&] { ordered.run({}); }, 3);
        std::printf("default_walk_ms: %.1f\n", walk);
        std::printf("default_walk_ratio: %.2f\n", bare > 0 ? walk / bare : 0.0);
        std::printf("default_walk_all_ms: %.1f\n", whole);
        std::printf("default_walk_growth: %.2f\n", walk > 0 ? whole / walk : 0.0);
    }

    // A mistyped barcode at the till: no such Sku, then no product holding it.
    if (wanted("unknown")) {
        ProductRecord product;
        int cancelled = 0;
        int next = 0;
        const double unknown = timed([&] {
            const marlString typed = marlString::fromUtf8("X9Q" + std::to_string(next++) + "Z");
            findProductForEntry(nullptr, typed, marlString(), marlString(), product, cancelled);
        });
        std::printf("unknown_sku_ms: %.2f\n", unknown);
    }

    // The last of the keystrokes "smi" in the customer picker, until its first page is read and its
    // list knows how many rows to show.
    if (wanted("customers")) {
        marlIncrementalSearchDialog customers;
        RecordSelector::prepareCustomerPicker(customers, 1, 1, 1);
        auto type = [&customers](wchar_t c) {
            KeyEvent key;
            key.setKeyCode(c);
            customers.searchField.keyTyped(key);
        };
        std::vector<double> times;
        // The first round is not timed: a picker in use finds its rows in the file cache.
        for (int round = 0; round <= kRounds; ++round) {
            customers.searchField.setText(L"");
            type(L's');
            type(L'm');
            const auto start = std::chrono::steady_clock::now();
            type(L'i');
            customers.grid.sourceGetRowCount();
            readFirstPage(customers.grid, L"LastName");
            if (round > 0)
                times.push_back(secondsSince(start) * 1000.0);
        }
        if (customers.grid.sourceGetRowCount() == 0) {
            std::fprintf(stderr, "the customer picker found nothing: no search ran\n");
            return 1;
        }
        std::printf("customer_search_ms: %.2f\n", median(times));
    }

    // The product picker of the sale screen: the first letter and two letters (every product's
    // name begins with them), Show All Records and three letters inside the names, each until its
    // first page is read and its list knows how many rows to show.
    if (wanted("products")) {
        marlIncrementalSearchDialog products;
        RecordSelector::prepareProductPicker(products, 1);
        const std::pair<const char*, const wchar_t*> searches[] = {
            {"first_letter", L"P"}, {"two_letters", L"Pr"}, {"show_all", nullptr}, {"three_letters", L"Tea"}};
        double slowest = 0;
        for (const auto& [name, text] : searches) {
            std::vector<double> times;
            int64_t listed = 0;
            for (int round = 0; round <= kRounds; ++round) {
                const auto start = std::chrono::steady_clock::now();
                if (text == nullptr) {
                    products.showAllRecords();
                } else {
                    KeyEvent key;
                    key.setKeyCode(text[wcslen(text) - 1]);
                    products.searchField.setText(std::wstring(text, wcslen(text) - 1).c_str());
                    products.searchField.keyTyped(key);
                }
                listed = products.grid.sourceGetRowCount();
                readFirstPage(products.grid, L"Name");
                if (round > 0)
                    times.push_back(secondsSince(start) * 1000.0);
            }
            std::printf("product picker rows listed, %s: %lld\n", name, static_cast<long long>(listed));
            std::printf("product_picker_%s_ms: %.2f\n", name, median(times));
            slowest = std::max(slowest, median(times));
        }
        std::printf("product_picker_ms: %.2f\n", slowest);
    }

    // Find Matches in the sales-order picker on a part of a customer's key, until the first page is
    // read and the list knows how many rows to show.
    if (wanted("orders")) {
        OrderSearchDialog orders(false);
        const double search = timed([&] {
            orders.clearFilters();
            orders.panel().filterByBox().selectItemByKey(L"CustomerID");
            orders.panel().operatorBox().selectItemByKey(L"contains");
            orders.panel().valueField().setText(L"c7771");
            orders.panel().findMatches();
            orders.list().sourceGetRowCount();
            readFirstPage(orders.list(), L"CustomerID");
        });
        if (orders.list().sourceGetRowCount() == 0) {
            std::fprintf(stderr, "the order search found nothing: no search ran\n");
            return 1;
        }
        std::printf("order_search_ms: %.2f\n", search);
    }

    // A page of the order grid, every row another customer's: the names are read for the page.
    if (wanted("names")) {
        std::unique_ptr<platform::Surface> surface = platform::Surface::createImage(900, 700);
        platform::DrawingContext context(*surface);
        marlDrawable drawable;
        drawable.getGraphic().attachDC(&context);
        marlGridDatabase grid;
        const std::pair<const wchar_t*, int> columns[] = {
            {L"NativeID", kGridText}, {L"OrderDate", kGridDate}, {L"CustomerID", kGridLookup}};
        for (const auto& [name, type] : columns)
            grid.addColumn(name, name, 1, 0, 0, type, L"", 9, 2, marlColor(255, 255, 255), marlColor(0, 0, 0),
                           1, 0, 0, 1, 0, L"", L"", 255);
        grid.setColumnLookup(L"CustomerID", L"Customer", L"marluid", L"Name");
        grid.openRecordset(L"OrderHeader", L"", 0);
        grid.paint(&drawable, marlRect(0, 0, 900, 700));
        const int64_t page = grid.getLastShownRow() - grid.getFirstShownRow() + 1;
        // Page after page: consecutive orders are different customers', so each page's are new.
        int64_t row = 0;
        const double paint = timed([&] {
            row += page;
            grid.setSelectedRow(row + page - 1);
            grid.paint(&drawable, marlRect(0, 0, 900, 700));
        });
        std::printf("order grid rows a page: %lld\n", static_cast<long long>(page));
        std::printf("lookup_names_ms: %.2f\n", paint);
    }
    sqlite3_close(raw);
    database.close();
    marlApplication::getInstance().setDatabase(nullptr, nullptr);
    return 0;
}
