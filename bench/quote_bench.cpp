// The quote editor and the sales cost list over 100,000 products and 1,000,000 order lines on a
// real SQLite file. A search keystroke (the bound LIKE query, the results cache filled with its
// 1,000 rows, one paint of the results) against the bare bound LIKE query with every column read
// and a bare paint of a memory grid holding the same rows; then "Update Cost of ALL Shown Items"
// for one product with 10,000 lines (the bound UPDATE and the list reloaded) against the bare
// UPDATE on the program's own SQLite handle.
#include "App_QuotePanel.h"
#include "App_SalesCostDialog.h"
#include "DatabaseKinds.h"
#include "DrawingContext.h"
#include "NativeConnection.h"
#include "SchemaBuilder.h"
#include "Surface.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlDrawable.h"
#include "marlInstallation.h"

#include "BenchRawSql.h"
#include "BenchSupport.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kProducts = 100000;
constexpr int kLines = 1000000;
constexpr int kTargetLines = 10000;
constexpr int kKeystrokes = 40;
constexpr int kCostRounds = 9;
constexpr int kWidth = 700;
constexpr int kHeight = 600;
const char* const kTargetUid = "QBPRODUCT77";

std::string skuOf(int i) {
    char text[32];
    std::snprintf(text, sizeof text, "QB%06d", i);
    return text;
}

bool fill(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        return false;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* product = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO Product(marluid, locationid, isactive, Sku, Name, Price, IsServiceProduct, "
        "IsRentalProduct, IsSerialized, IsTaxExempt, CurrentInventory) "
        "VALUES(?, '1', 'Y', ?, ?, ?, 'N', 'N', 'N', 'N', 10)",
        -1, &product, nullptr);
    for (int i = 0; i < kProducts; ++i) {
        const std::string uid = "QBPRODUCT" + std::to_string(i);
        const std::string sku = skuOf(i);
        const std::string name = "Item " + std::to_string(i);
        sqlite3_bind_text(product, 1, uid.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(product, 2, sku.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(product, 3, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(product, 4, 1.0 + (i % 5000) / 100.0);
        if (sqlite3_step(product) != SQLITE_DONE)
            return false;
        sqlite3_reset(product);
    }
    sqlite3_finalize(product);
    sqlite3_stmt* line = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO OrderDetail(marluid, OrderID, ProductID, Sku, Name, ItemType, OrderQuantity, "
        "UnitPrice, ProductCost, LastUpdateDate, UpdateDatetime, isactive, locationid) "
        "VALUES(?, ?, ?, ?, 'Item', 'SALE', 1, 5, 2, ?, ?, 'Y', '1')",
        -1, &line, nullptr);
    for (int i = 0; i < kLines; ++i) {
        // Every hundredth line is the target's: 10,000 of the million.
        const int productIndex = i % 100 == 0 ? 77 : (i * 7919) % kProducts;
        const std::string uid = "QBLINE" + std::to_string(i);
        const std::string order = "QBORDER" + std::to_string(i / 4);
        const std::string productUid = "QBPRODUCT" + std::to_string(productIndex);
        const std::string sku = skuOf(productIndex);
        char date[16];
        std::snprintf(date, sizeof date, "2026%02d%02d", 1 + (i / 30) % 12, 1 + i % 28);
        const std::string stamp = std::string(date) + "120000";
        sqlite3_bind_text(line, 1, uid.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(line, 2, order.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(line, 3, productUid.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(line, 4, sku.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(line, 5, date, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(line, 6, stamp.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(line) != SQLITE_DONE)
            return false;
        sqlite3_reset(line);
    }
    sqlite3_finalize(line);
    const bool ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_exec(db, "ANALYZE", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ok;
}

class Canvas {
public:
    Canvas() : m_surface(platform::Surface::createImage(kWidth, kHeight)), m_context(*m_surface) {
        m_drawable.getGraphic().attachDC(&m_context);
    }
    void paint(marlGrid& grid) { grid.paint(&m_drawable, marlRect(0, 0, kWidth, kHeight)); }

private:
    std::unique_ptr<platform::Surface> m_surface;
    platform::DrawingContext m_context;
    marlDrawable m_drawable;
};

double median(std::vector<double> values) {
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main() {
    BenchTempFolder dir("tovi-quote-bench");
    const marlString folder = marlString::fromUtf8(dir.path);
    marlInstallation::getInstance().setSettingsPath(folder + L"/ToviSalon.ini");
    marlInstallation::getInstance().ensureDefaults();
    marlApplication::getInstance().initFoldersAndLog(folder, folder + L"/images", folder + L"/ToviSalon.ini");
    const std::string path = dir.path + "/quote.db";
    marlDatabase db;
    db.setDatabaseType(kDatabaseKindSqlite);
    if (!db.open(marlString::fromUtf8(path)))
        return 1;
    marlApplication::getInstance().setDatabase(&db, nullptr);
    createAllTables(&db);
    if (!fill(path))
        return 1;
    sqlite3* raw = nullptr;
    if (sqlite3_open(path.c_str(), &raw) != SQLITE_OK)
        return 1;

    // The search: the panel's keystroke and the bare query and paint take turns, text by text.
    App_QuotePanel panel;
    Canvas canvas;
    marlGridMemory bareGrid;
    const marlColor none;
    for (const wchar_t* name : {L"Sku", L"Name", L"Price", L"AddToQuote"})
        bareGrid.addColumn(name, name, 3, 0, 0, kGridText, marlString(), 0, 0, none, none, 1, 0, 0, 0, 0,
                           marlString(), marlString(), 0);
    for (int i = 0; i < App_QuotePanel::kMaxSearchRows; ++i) {
        const int64_t row = bareGrid.sourceAppendRow(0);
        bareGrid.setValueAt(row, L"Sku", marlString::fromUtf8(skuOf(i)));
        bareGrid.setValueAt(row, L"Name", marlString::fromUtf8("Item " + std::to_string(i)));
        bareGrid.setValueAt(row, L"Price", L"1.5");
    }
    const std::string likeSql = "SELECT Sku, Name, Price FROM Product WHERE Sku LIKE ? ESCAPE '!' AND "
                                "locationid = ? AND (isactive IS NULL OR UPPER(isactive)<>'N')";
    std::vector<double> searchMs;
    std::vector<double> searchRatios;
    int64_t listed = 0;
    // The first text loads the fonts and the pages once; a running program has done that before.
    for (int k = -1; k < kKeystrokes; ++k) {
        char typed[16];
        std::snprintf(typed, sizeof typed, "QB0%02d", (k * 37 + 50) % 100);
        const marlString text = marlString::fromUtf8(typed);
        auto keystroke = [&] {
            const auto start = std::chrono::steady_clock::now();
            panel.skuField.setText(text);
            panel.searchProducts();
            canvas.paint(panel.resultsGrid);
            return secondsSince(start);
        };
        auto bare = [&] {
            const auto start = std::chrono::steady_clock::now();
            Statement statement{likeSql, {}};
            statement.parameters.addText(L"%" + text + L"%");
            statement.parameters.addText(L"1");
            rawStatements(raw, {statement});
            canvas.paint(bareGrid);
            return secondsSince(start);
        };
        double ours = 0.0;
        double floor = 0.0;
        if (k % 2 == 0) {
            ours = keystroke();
            floor = bare();
        } else {
            floor = bare();
            ours = keystroke();
        }
        listed = panel.resultsGrid.sourceGetRowCount();
        if (k < 0)
            continue;
        searchMs.push_back(ours * 1000.0);
        searchRatios.push_back(ours / floor);
    }

    // "Update Cost of ALL Shown Items" for the product of 10,000 lines: the dialog's statement and
    // the list reloaded, against the same bare UPDATE, in turns.
    std::vector<double> costRatios;
    double costMs = 0.0;
    double bareCostMs = 0.0;
    int updated = 1;
    {
        App_SalesCostDialog dialog;
        dialog.setProductFilter(marlString::fromUtf8(kTargetUid), L"Item 77");
        for (int round = 0; round < kCostRounds; ++round) {
            const double cost = 2.0 + round;
            auto ours = [&] {
                const auto start = std::chrono::steady_clock::now();
                updated = updated && dialog.applyCostToShownItems(cost);
                return secondsSince(start);
            };
            auto bare = [&] {
                Statement statement{
                    "UPDATE OrderDetail SET ProductCost = ? WHERE ProductID = ? AND locationid = ? "
                    "AND isactive<>'N'",
                    {}};
                statement.parameters.addNumber(cost + 0.5);
                statement.parameters.addText(marlString::fromUtf8(kTargetUid));
                statement.parameters.addText(L"1");
                // On the program's own handle, so that both sides meet the same page cache.
                return rawStatements(db.getNativeConnection()->getSqliteHandle(), {statement});
            };
            double a = 0.0;
            double b = 0.0;
            if (round % 2 == 0) {
                a = ours();
                b = bare();
            } else {
                b = bare();
                a = ours();
            }
            costMs += a * 1000.0;
            bareCostMs += b * 1000.0;
            costRatios.push_back(a / b);
        }
    }
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(raw, "SELECT COUNT(*) FROM OrderDetail WHERE ProductID = ?", -1, &check, nullptr);
    sqlite3_bind_text(check, 1, kTargetUid, -1, SQLITE_STATIC);
    const int targetLines = sqlite3_step(check) == SQLITE_ROW ? sqlite3_column_int(check, 0) : 0;
    sqlite3_finalize(check);
    sqlite3_close(raw);

    std::printf("search results listed per keystroke: %lld\n", static_cast<long long>(listed));
    std::printf("quote_search_ms: %.3f\n", median(searchMs));
    std::printf("quote_search_ratio: %.2f\n", median(searchRatios));
    std::printf("update all shown costs ms (mean): %.3f\n", costMs / kCostRounds);
    std::printf("bare UPDATE ms (mean): %.3f\n", bareCostMs / kCostRounds);
    std::printf("lines of the product: %d of %d planted (updated: %d)\n", targetLines, kTargetLines, updated);
    std::printf("update_all_cost_ratio: %.2f\n", median(costRatios));
    return 0;
}
