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

#include "BenchCanvas.h"
#include "BenchRawSql.h"
#include "BenchShop.h"
#include "BenchSupport.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const int kProducts = benchSize(100000, 1000);
const int kLines = benchSize(1000000, 10000);
const int kTargetLines = benchSize(10000, 100);
const int kKeystrokes = benchSize(40, 3);
const int kCostRounds = benchSize(9, 1);
constexpr int kWidth = 700;
constexpr int kHeight = 600;
const char* const kTargetUid = "QBPRODUCT77";

std::string skuOf(int i) {
    char text[32];
    std::snprintf(text, sizeof text, "QB%06d", i);
    return text;
}

bool fill(const std::string& path) {
    BenchShopWriter shop(path);
    if (!plantProducts(shop, {kProducts, "QBPRODUCT", "Item ", skuOf, std::string(), 10}))
        return false;
    BenchRows line(shop.handle(),
                   "INSERT INTO OrderDetail(marluid, OrderID, ProductID, Sku, Name, ItemType, OrderQuantity, "
                   "UnitPrice, ProductCost, LastUpdateDate, UpdateDatetime, isactive, locationid) "
                   "VALUES(?, ?, ?, ?, 'Item', 'SALE', 1, 5, 2, ?, ?, 'Y', '1')");
    bool ok = static_cast<bool>(line);
    for (int i = 0; i < kLines && ok; ++i) {
        // Every hundredth line is the target's: 10,000 of the million.
        const int productIndex =
            i % 100 == 0 ? 77 : static_cast<int>(static_cast<long long>(i) * 7919 % kProducts);
        char date[16];
        std::snprintf(date, sizeof date, "2026%02d%02d", 1 + (i / 30) % 12, 1 + i % 28);
        ok = line.text(1, "QBLINE" + std::to_string(i))
                 .text(2, "QBORDER" + std::to_string(i / 4))
                 .text(3, "QBPRODUCT" + std::to_string(productIndex))
                 .text(4, skuOf(productIndex))
                 .text(5, date)
                 .text(6, std::string(date) + "120000")
                 .step();
    }
    return ok && shop.commit();
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main() {
    BenchTempFolder dir("tovi-quote-bench");
    const std::string path = dir.path + "/quote.db";
    marlDatabase db;
    if (!openInstalledShop(db, dir.path, path) || !fill(path))
        return 1;
    sqlite3* raw = nullptr;
    if (sqlite3_open(path.c_str(), &raw) != SQLITE_OK)
        return 1;

    // The search: the panel's keystroke and the bare query and paint take turns, text by text.
    App_QuotePanel panel;
    BenchCanvas canvas(kWidth, kHeight);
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
