// The restaurant's two live screens over a real SQLite file.
// Floor: the 100 seeded tables on a 1280 x 800 panel, repainted, and reloaded after an order save
// (the table's state written, the tiles read again, painted), against the same fills and texts
// straight through Cairo and Pango (plus, for the reload, the same statements on bare SQLite).
// Kitchen: one board refresh with 200 open orders of 3 lines and 2 add-ons each, beside 50,000
// completed lines and 100,000 add-ons, against the same SELECTs on bare SQLite.
#include "App_KitchenMonitor.h"
#include "App_TableSelectorPanel.h"
#include "BenchCanvas.h"
#include "BenchRawSql.h"
#include "BenchSupport.h"
#include "DatabaseKinds.h"
#include "DrawingContext.h"
#include "SchemaBuilder.h"
#include "Surface.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlDrawable.h"
#include "marlFont.h"
#include "marlTheme.h"

#include <algorithm>
#include <cairo.h>
#include <cstdio>
#include <pango/pangocairo.h>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;
// The loop counts from here on must stay at least 1: median reads an element of the collected
// times, and kPaints is also the divisor that turns a batch time into a time per paint.
const int kRounds = benchSize(7, 1);
const int kPaints = benchSize(50, 3);
const int kReloads = benchSize(20, 2);
const int kOpenOrders = benchSize(200, 20);
const int kCompletedLines = benchSize(50000, 500);
const int kRefreshes = benchSize(20, 2);

// Takes the values by copy, so sorting leaves the caller's vector in measuring order. For an even
// count it returns the upper of the two middle values: with 20 times, index 10, the eleventh
// smallest. The vector must not be empty.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Every fill, outline and text of the floor's last layout, drawn directly.
struct RawFloorPainter {
    // Both pointers are borrowed: runFloor creates them and releases them after the last paint.
    cairo_t* cr = nullptr;
    PangoLayout* layout = nullptr;
    // Background colour as Cairo fractions from 0 to 1, not bytes.
    double face[3] = {0, 0, 0};

    // Stops one pixel short at the right and bottom, so the 1280 x 800 panel gets 1279 x 799
    // filled. The outline drawn by paint covers the remaining column and row.
    void fill(const marlRect& r, const double* rgb) {
        cairo_set_source_rgb(cr, rgb[0], rgb[1], rgb[2]);
        cairo_rectangle(cr, r.getX(), r.getY(), r.getWidth() - 1, r.getHeight() - 1);
        cairo_fill(cr);
    }
    // Four one-pixel rectangles go into one path and are filled once. The right edge runs the full
    // height and so supplies both right-hand corners, which the top and bottom edges leave out at
    // w - 1.
    void outline(const marlRect& r) {
        cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
        const int x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
        cairo_rectangle(cr, x, y, w - 1, 1);
        cairo_rectangle(cr, x, y + h - 1, w - 1, 1);
        cairo_rectangle(cr, x, y, 1, h - 1);
        cairo_rectangle(cr, x + w - 1, y, 1, h);
        cairo_fill(cr);
    }
    // Centres the text in r by its measured pixel size. Text wider or taller than r gets a
    // negative offset, so it overhangs both sides evenly and the clip cuts it off.
    void text(const marlString& text, const marlRect& r) {
        const std::string utf8 = text.toUtf8();
        pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
        int w = 0;
        int h = 0;
        pango_layout_get_pixel_size(layout, &w, &h);
        // A Cairo clip can only shrink, so the save and restore pair is what lets the next text
        // draw outside this rectangle.
        cairo_save(cr);
        cairo_rectangle(cr, r.getX(), r.getY(), r.getWidth(), r.getHeight());
        cairo_clip(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_move_to(cr, r.getX() + (r.getWidth() - w) / 2, r.getY() + (r.getHeight() - h) / 2);
        pango_cairo_show_layout(cr, layout);
        cairo_restore(cr);
    }
    // Draws from the tiles' current rectangles and texts, so the grid must have been laid out
    // first. The panel outline comes last because the background fill stops short of the right and
    // bottom edges.
    void paint(const marlIconGrid& grid, int lineHeight) {
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        const marlRect all(0, 0, kWidth, kHeight);
        fill(all, face);
        for (const marlIconGrid::Tile& tile : grid.getTiles()) {
            const marlRect& area = tile.hitRect;
            outline(area);
            const int n = static_cast<int>(tile.textLines.size());
            // The name takes one row above the n text lines. With a line height of 14 and two
            // lines the block is 42, so in a tile 100 high it starts 29 below the top; a block
            // that does not fit starts at the tile's top edge, which keeps the name visible. Empty
            // lines draw nothing but keep their row.
            const int block = (n + 1) * lineHeight;
            const int top =
                block < area.getHeight() ? area.getY() + (area.getHeight() - block) / 2 : area.getY();
            text(tile.name, marlRect(area.getX(), top, area.getWidth(), lineHeight));
            for (int j = 0; j < n; ++j)
                if (!tile.textLines[static_cast<size_t>(j)].isEmpty())
                    text(tile.textLines[static_cast<size_t>(j)],
                         marlRect(area.getX(), top + (j + 1) * lineHeight, area.getWidth(), lineHeight));
        }
        outline(all);
    }
};

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The kitchen's rows written straight into the schema-built file: the open orders first, then the
// completed lines (each with two add-ons) of as many older orders.
bool plantKitchen(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        return false;
    // One transaction around all the inserts; otherwise SQLite would commit each row separately,
    // which is far slower at this row count.
    exec(db, "BEGIN");
    sqlite3_stmt* header = nullptr;
    sqlite3_stmt* line = nullptr;
    sqlite3_stmt* addOn = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO OrderHeader (marluid, OrderStatus, OrderType, locationid, isactive) "
                       "VALUES (?, ?, 'DineIn', '1', 'Y')",
                       -1, &header, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO OrderDetail (marluid, OrderID, Name, OrderQuantity, FullfilledQuantity, "
                       "ItemType, locationid, isactive, updatedatetime) VALUES (?, ?, ?, ?, ?, 'SALE', '1', "
                       "'Y', ?)",
                       -1, &line, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO OrderDetailAddOn (marluid, OrderID, OrderDetailID, Description, Price, "
                       "locationid, isactive) VALUES (?, ?, ?, ?, 0.5, '1', 'Y')",
                       -1, &addOn, nullptr);
    // Whole orders of three lines; the loop's extra order takes the remainder. For 50,000 lines
    // that is 16,666 full orders and a last one with 50,000 - 49,998 = 2 lines. A count divisible
    // by three leaves the last order as a header without lines.
    const int completedOrders = kCompletedLines / 3;
    int lineNumber = 0;
    for (int o = 0; o < kOpenOrders + completedOrders + 1; ++o) {
        const bool open = o < kOpenOrders;
        const std::string order = "o" + std::to_string(o);
        // SQLITE_TRANSIENT makes SQLite copy the text, as the string dies at the end of the
        // iteration. The literals bound with SQLITE_STATIC live for the whole program and need no
        // copy.
        sqlite3_bind_text(header, 1, order.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(header, 2, open ? "New" : "Settled", -1, SQLITE_STATIC);
        sqlite3_step(header);
        // A stepped statement must be reset before it can be bound again. Reset keeps the old
        // bindings, so every parameter is bound anew for each row.
        sqlite3_reset(header);
        const int lines = open ? 3 : std::min(3, kCompletedLines - (o - kOpenOrders) * 3);
        for (int l = 0; l < lines; ++l) {
            // lineNumber runs on across orders, which keeps the line ids unique; the add-on keys
            // build on them, such as l1a0 and l1a1.
            const std::string uid = "l" + std::to_string(++lineNumber);
            const std::string name = "Dish " + std::to_string(lineNumber % 40);
            char stamp[32];
            std::snprintf(stamp, sizeof stamp, "2026%010d", open ? 900000000 + lineNumber : lineNumber);
            const int quantity = 1 + lineNumber % 3;
            sqlite3_bind_text(line, 1, uid.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(line, 2, order.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(line, 3, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(line, 4, quantity);
            // Open lines have nothing fulfilled, completed lines their full quantity.
            sqlite3_bind_int(line, 5, open ? 0 : quantity);
            sqlite3_bind_text(line, 6, stamp, -1, SQLITE_TRANSIENT);
            sqlite3_step(line);
            sqlite3_reset(line);
            for (int a = 0; a < 2; ++a) {
                const std::string key = uid + "a" + std::to_string(a);
                sqlite3_bind_text(addOn, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(addOn, 2, order.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(addOn, 3, uid.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(addOn, 4, a == 0 ? "Extra cheese" : "No onions", -1, SQLITE_STATIC);
                sqlite3_step(addOn);
                sqlite3_reset(addOn);
            }
        }
    }
    // Statements are finalized before the close, since sqlite3_close refuses a connection that
    // still has some.
    sqlite3_finalize(header);
    sqlite3_finalize(line);
    sqlite3_finalize(addOn);
    // ANALYZE runs only after a successful commit and stores statistics for the query planner,
    // which connections opened later pick up.
    const bool done = exec(db, "COMMIT") && exec(db, "ANALYZE");
    sqlite3_close(db);
    return done;
}

// Measures repaint and reload in turn, each against a raw counterpart, and prints medians. The
// repaint rounds change no data; each reload round records the statements the panel issues and
// replays them on a second connection to the same file. Returns 1 if that connection cannot be
// opened.
int runFloor(marlDatabase& database, const std::string& path) {
    BenchCanvas canvas(kWidth, kHeight);
    marlDrawable& drawable = canvas.drawable();
    const marlRect& bounds = canvas.bounds();

    App_TableSelectorPanel floor;
    marlIconGrid& tiles = floor.tiles;
    tiles.setBounds(0, 0, kWidth, kHeight);
    tiles.paint(&drawable, bounds); // warm the font caches
    drawable.setFont(getDefaultFontName(), 8, 0, 0, 0);
    const int lineHeight = drawable.getTextHeight(marlString(L"AAA"));

    cairo_surface_t* raw = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(raw);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string(getDefaultFontName().toUtf8().c_str());
    // An absolute size is in device units, so the raw text does not depend on a font resolution
    // setting.
    pango_font_description_set_absolute_size(font, 11 * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    marlColor face;
    getThemeFaceColor(face);
    RawFloorPainter painter{
        cr, layout, {face.getRed() / 255.0, face.getGreen() / 255.0, face.getBlue() / 255.0}};
    // An untimed first paint, so the raw side also starts with its fonts loaded.
    painter.paint(tiles, lineHeight);

    // An order saved at table 7, left open: the table's state written, the floor reloaded.
    if (sqlite3* db = nullptr; sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        exec(db, "INSERT INTO OrderHeader (marluid, OrderStatus, OrderType, locationid, isactive) VALUES "
                 "('dine1', 'New', 'DineIn', '1', 'Y')");
        sqlite3_close(db);
    }
    // Selects the table by its displayed name, because the key is not known in advance. The
    // selection has to be in place before the first reload.
    for (const marlIconGrid::Tile& tile : tiles.getTiles())
        if (tile.name.compare(marlString(L"7")) == 0)
            floor.selectedTableId = tile.key;
    // The order id must match the row inserted above. The first call below is untimed and brings
    // the floor into the state that the repaint rounds then draw.
    auto reload = [&] {
        floor.orderSaved(L"dine1", L"1");
        tiles.paint(&drawable, bounds);
    };
    reload();

    std::vector<double> paintTimes;
    std::vector<double> rawTimes;
    for (int round = 0; round < kRounds; ++round) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kPaints; ++i)
            tiles.paint(&drawable, bounds);
        // Seconds for the whole batch become milliseconds per paint: 0.1 s over 50 paints gives 2
        // ms.
        paintTimes.push_back(secondsSince(start) * 1000.0 / kPaints);
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < kPaints; ++i) {
            painter.paint(tiles, lineHeight);
            // Flushing inside the timed loop makes any pending Cairo drawing count towards the raw
            // time.
            cairo_surface_flush(raw);
        }
        rawTimes.push_back(secondsSince(start) * 1000.0 / kPaints);
    }

    sqlite3* bare = nullptr;
    if (sqlite3_open(path.c_str(), &bare) != SQLITE_OK)
        return 1;
    std::vector<double> reloadTimes;
    std::vector<double> bareTimes;
    size_t statementCount = 0;
    for (int i = 0; i < kReloads; ++i) {
        std::vector<Statement> statements;
        // The observer holds a reference to this iteration's vector, so it is removed before the
        // vector goes out of scope.
        database.setStatementObserver([&](const marlString& sql, const SqlParameters& parameters) {
            statements.push_back({sql.toUtf8(), parameters});
        });
        auto start = std::chrono::steady_clock::now();
        reload();
        reloadTimes.push_back(secondsSince(start) * 1000.0);
        database.setStatementObserver(nullptr);
        statementCount = statements.size();
        // The bare figure is the sum of two parts: the replayed statements here and one raw paint
        // and flush below.
        double bareMs = rawStatements(bare, statements) * 1000.0;
        start = std::chrono::steady_clock::now();
        painter.paint(tiles, lineHeight);
        cairo_surface_flush(raw);
        bareMs += secondsSince(start) * 1000.0;
        bareTimes.push_back(bareMs);
    }
    sqlite3_close(bare);

    const double paintMs = median(paintTimes);
    const double rawMs = median(rawTimes);
    const double reloadMs = median(reloadTimes);
    const double bareMs = median(bareTimes);
    std::printf("floor tables: %zu\n", tiles.getTiles().size());
    std::printf("statements per reload: %zu\n", statementCount);
    std::printf("floor_repaint_ms: %.2f\n", paintMs);
    std::printf("raw Cairo/Pango floor paint ms: %.2f\n", rawMs);
    // A raw time of zero prints a ratio of 0.00 instead of dividing by it.
    std::printf("floor_repaint_ratio: %.2f\n", rawMs > 0 ? paintMs / rawMs : 0.0);
    std::printf("floor_reload_ms: %.2f\n", reloadMs);
    std::printf("bare SQLite and raw paint ms: %.2f\n", bareMs);
    std::printf("floor_reload_ratio: %.2f\n", bareMs > 0 ? reloadMs / bareMs : 0.0);
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(raw);
    return 0;
}

// Records the statements of one board refresh, then times refreshes in turn with replays of that
// same list. One recording is enough because nothing here changes the orders between refreshes,
// unlike the floor, which records every reload.
int runKitchen(marlDatabase& database, const std::string& path) {
    App_KitchenMonitor monitor;
    monitor.stopRefreshing();
    std::vector<Statement> statements;
    database.setStatementObserver([&](const marlString& sql, const SqlParameters& parameters) {
        statements.push_back({sql.toUtf8(), parameters});
    });
    monitor.reloadQueue();
    database.setStatementObserver(nullptr);
    sqlite3* bare = nullptr;
    if (sqlite3_open(path.c_str(), &bare) != SQLITE_OK)
        return 1;
    // An untimed replay, so that the bare connection has read its pages once, as the monitor's
    // connection did during the recording.
    rawStatements(bare, statements);
    std::vector<double> refreshTimes;
    std::vector<double> bareTimes;
    for (int i = 0; i < kRefreshes; ++i) {
        auto start = std::chrono::steady_clock::now();
        monitor.reloadQueue();
        refreshTimes.push_back(secondsSince(start) * 1000.0);
        bareTimes.push_back(rawStatements(bare, statements) * 1000.0);
    }
    sqlite3_close(bare);
    int lines = 0;
    int addOns = 0;
    for (int i = 0; i < monitor.queue.getItemCount(); ++i)
        for (const marlFulfillmentLine& line : monitor.queue.cardAt(i)->lines)
            ++(line.isSubLine ? addOns : lines);
    const double refreshMs = median(refreshTimes);
    const double bareMs = median(bareTimes);
    std::printf("kitchen cards: %d\n", monitor.queue.getItemCount());
    // The conditional picks which counter to increment. If the board shows every planted open
    // order, 200 orders give 600 lines and 1,200 add-ons, which makes these counts a check on the
    // timings.
    std::printf("kitchen lines shown: %d\n", lines);
    std::printf("kitchen add-ons shown: %d\n", addOns);
    std::printf("statements per refresh: %zu\n", statements.size());
    std::printf("kitchen_refresh_ms: %.2f\n", refreshMs);
    std::printf("bare SQLite kitchen SELECTs ms: %.2f\n", bareMs);
    std::printf("kitchen_refresh_ratio: %.2f\n", bareMs > 0 ? refreshMs / bareMs : 0.0);
    return 0;
}

} // namespace

int main() {
    std::string error;
    if (!platform::startWindowing(platform::BackendKind::Headless, std::string(), error))
        return 1;
    // Declared before the database, so it is destroyed after it.
    BenchTempFolder folder("tovi-restaurant-bench");
    const std::string path = folder.path + "/restaurant.db";
    marlDatabase database;
    database.setDatabaseType(kDatabaseKindSqlite);
    if (folder.path.empty() || database.open(marlString::fromUtf8(path)) != 1)
        return 1;
    // Matches the locationid '1' that the planted rows carry.
    database.setLocationId(L"1");
    // The panel and the monitor are constructed without a database argument, so the application
    // object must know the database before they are built.
    marlApplication::getInstance().setDatabase(&database, nullptr);
    if (createAllTables(&database) != 1)
        return 1;
    // The rows are planted through a separate connection while this one is closed; reopening
    // afterwards also lets it load the statistics ANALYZE wrote.
    database.close();
    if (!plantKitchen(path) || database.open(marlString::fromUtf8(path)) != 1)
        return 1;
    const int floor = runFloor(database, path);
    const int kitchen = runKitchen(database, path);
    // Clears the application's pointer before the local database object is destroyed.
    marlApplication::getInstance().setDatabase(nullptr, nullptr);
    // Both parts run even if the floor fails; the floor's error code then takes precedence.
    return floor != 0 ? floor : kitchen;
}
