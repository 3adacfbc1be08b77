// A grid of 100,000 rows x 6 columns on a 1280 x 1024 surface, paged from the top to the end,
// once for each data source (and a memory grid of 40 rows of 100,000-character cells repainted): the repaints
// against raw Cairo/Pango drawing the same cells, the cache's fill and walk against raw SQLite doing the same
// work in one transaction, and the database grid's walk against the recordset layer reading the same cells.
#include "BenchCanvas.h"
#include "BenchSupport.h"
#include "DatabaseKinds.h"
#include "DrawingContext.h"
#include "Surface.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlDatabaseCache.h"
#include "marlDrawable.h"
#include "marlGridCache.h"
#include "marlGridDatabase.h"
#include "marlGridMemory.h"

#include <algorithm>
#include <cairo.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <pango/pangocairo.h>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

const int kRows = benchSize(100000, 2000);
constexpr int kColumns = 6;
constexpr int kWidth = 1280;
constexpr int kHeight = 1024;
// These names are the column keys for writing and reading grid cells, the captions in the raw
// painter and the column names of the Item table. Their order must match the cases of cellText.
const wchar_t* const kNames[kColumns] = {L"Code", L"Name", L"City", L"Phone", L"Amount", L"Note"};

using Clock = std::chrono::steady_clock;

std::string cellText(int row, int column) {
    switch (column) {
    case 0:
        return "C" + std::to_string(100000 + row);
    case 1:
        return "Customer " + std::to_string(row);
    case 2:
        return row % 2 ? "Springfield" : "Shelbyville";
    case 3:
        return "555-" + std::to_string(1000 + row % 9000);
    case 4:
        return std::to_string(row % 1000) + ".25";
    default:
        return "Note for row " + std::to_string(row);
    }
}

void addColumns(marlGrid& grid) {
    for (int c = 0; c < kColumns; ++c)
        grid.addColumn(kNames[c], kNames[c], c == 1 || c == 5 ? 2 : 1, c == 4 ? 2 : 0, 0, c == 4 ? 6 : 1, L"",
                       9, 2, marlColor(255, 255, 255), marlColor(0, 0, 0), 1, 0, 0, 1, 0, L"", L"", 255);
}

// One entry per timed paint, in milliseconds and in paint order. The figures give 0 when there are
// no entries.
struct Repaints {
    std::vector<double> ms;
    double mean() const {
        double sum = 0;
        for (double v : ms)
            sum += v;
        return ms.empty() ? 0 : sum / static_cast<double>(ms.size());
    }
    // Sorts a copy, so the paint order stays intact. The index is cut to a whole number: 40
    // samples at 0.99 give 39.6, hence index 39, the largest. Below 100 samples p99 therefore
    // equals the worst value. The min keeps q = 1 inside the vector.
    double quantile(double q) const {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted.empty() ? 0
                              : sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * sorted.size()))];
    }
    double worst() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

// The same cells of a page drawn with Cairo and Pango directly: the grid lines, the header
// captions, the row numbers and each cell's text clipped to its cell.
class RawPainter {
public:
    // Surface, context, layout and font are made once and serve every page, so their cost stays
    // out of the page times.
    RawPainter() {
        m_surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
        m_cr = cairo_create(m_surface);
        cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
        m_layout = pango_cairo_create_layout(m_cr);
        m_font = pango_font_description_from_string("Arial");
        pango_font_description_set_absolute_size(m_font, 13 * PANGO_SCALE);
        pango_layout_set_font_description(m_layout, m_font);
    }
    ~RawPainter() {
        pango_font_description_free(m_font);
        g_object_unref(m_layout);
        cairo_destroy(m_cr);
        cairo_surface_destroy(m_surface);
    }
    // The members are owned raw pointers; a copy would release them a second time.
    RawPainter(const RawPainter&) = delete;
    RawPainter& operator=(const RawPainter&) = delete;

    // Milliseconds to draw the page that starts at `first`, laid out as the grid laid it out.
    double paintPage(const marlGrid& grid, int64_t first) {
        // The grid's geometry is read before the clock starts, so asking for it is not charged to
        // the raw side. pageThrough paints the grid before each call, so these values describe the
        // page just shown.
        const int pageSize = grid.getPageSize();
        const int rowHeight = grid.getRowHeightInPixels();
        // First pixel below the header band. Data row i starts at top + i * rowHeight, and the
        // captions go into the row just above top.
        const int top = grid.getHeaderBand().getY() + grid.getHeaderBand().getHeight();
        int lefts[kColumns + 1];
        for (int c = 0; c < kColumns; ++c)
            lefts[c] = grid.getColumn(c).left;
        // An extra entry closes the last column at the surface's right edge, so lefts[c + 1] is
        // valid for each column.
        lefts[kColumns] = kWidth;
        const auto start = Clock::now();
        cairo_t* cr = m_cr;
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        // Draws one text clipped to its cell. The clip stops one pixel short on the right and at
        // the bottom, and the save and restore keep one cell's clip from narrowing the next.
        auto show = [&](const std::string& text, int left, int y, int right) {
            pango_layout_set_text(m_layout, text.data(), static_cast<int>(text.size()));
            cairo_save(cr);
            cairo_rectangle(cr, left, y, right - left - 1, rowHeight - 1);
            cairo_clip(cr);
            cairo_move_to(cr, left, y + 3);
            pango_cairo_show_layout(cr, m_layout);
            cairo_restore(cr);
        };
        cairo_set_source_rgb(cr, 0, 0, 0);
        for (int c = 0; c < kColumns; ++c)
            show(marlString(kNames[c]).toUtf8(), lefts[c], top - rowHeight, lefts[c + 1]);
        // The second condition ends a last page that has fewer rows left than fit.
        for (int i = 0; i < pageSize && first + i < kRows; ++i) {
            const int y = top + i * rowHeight;
            cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
            cairo_rectangle(cr, 0, y, kWidth, 1);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            // Shown numbers count from 1, while first and i count from 0. The number sits in the
            // strip to the left of the first column.
            show(std::to_string(first + i + 1), 0, y, lefts[0]);
            for (int c = 0; c < kColumns; ++c)
                show(" " + cellText(static_cast<int>(first) + i, c), lefts[c], y, lefts[c + 1]);
        }
        // Still inside the timed stretch, so any drawing that Cairo has put off is counted.
        cairo_surface_flush(m_surface);
        return secondsSince(start) * 1000;
    }

private:
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
    PangoLayout* m_layout = nullptr;
    PangoFontDescription* m_font = nullptr;
};

// Pages from the top to the end, one paint per page; each page is also drawn raw right after,
// so that both sides meet the same load of the machine.
Repaints pageThrough(marlGrid& grid, double& rawMean) {
    BenchCanvas canvas(kWidth, kHeight);
    marlDrawable& drawable = canvas.drawable();
    RawPainter raw;
    Repaints result;
    const marlRect bounds(0, 0, kWidth, kHeight);
    grid.setSelectedRow(0);
    // The process's first text loads the fonts once; a running program has done that before.
    grid.paint(&drawable, bounds);
    raw.paintPage(grid, 0);
    KeyEvent key;
    double rawTotal = 0;
    // The end is tested after painting, so at least one sample exists and the division for rawMean
    // cannot be by zero. With 100,000 rows the loop ends once row index 99,999 is shown.
    for (;;) {
        const auto start = Clock::now();
        grid.paint(&drawable, bounds);
        result.ms.push_back(secondsSince(start) * 1000);
        rawTotal += raw.paintPage(grid, grid.getFirstShownRow());
        if (grid.getLastShownRow() >= grid.sourceGetRowCount() - 1)
            break;
        // Both moves happen between the timed stretches, so a sample holds painting only, not the
        // handling of the key.
        grid.keyPageDown(key);
        grid.keyPageDown(key);
    }
    rawMean = rawTotal / static_cast<double>(result.ms.size());
    return result;
}

void printRepaints(const char* source, const Repaints& r, double rawMean) {
    std::printf("%s repaint mean ms (goal <= 16): %.3f\n", source, r.mean());
    std::printf("%s repaint p99 ms (goal <= 16): %.3f\n", source, r.quantile(0.99));
    std::printf("%s repaint worst ms (goal <= 16): %.3f\n", source, r.worst());
    std::printf("%s repaint mean / raw Cairo (goal <= 1.5): %.2f\n", source,
                rawMean > 0 ? r.mean() / rawMean : 0);
}

// Raw SQLite: the cache's table filled in one transaction with one prepared insert.
double rawFillSeconds(const std::string& path) {
    // rawFillSeconds times table creation, inserts and commit; opening and closing the file stay
    // outside the clock.
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    const auto start = Clock::now();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(
        db,
        "CREATE TABLE T(marluid VARCHAR(40), lastupdatedate VARCHAR(20),lastupdatetime VARCHAR(20), "
        "updatedatetime VARCHAR(17), locationid VARCHAR(20), isactive VARCHAR(1), CreatedDate VARCHAR(10),"
        "Code varchar(100),Name varchar(100),City varchar(100),Phone varchar(100),Amount varchar(100),"
        "Note varchar(100))",
        nullptr, nullptr, nullptr);
    // Both indexes exist before the first row, so each insert also pays for keeping them up to
    // date.
    sqlite3_exec(db, "CREATE UNIQUE INDEX T_marluid ON T(marluid)", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE INDEX T_lastupdatedate ON T(lastupdatedate)", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    // Thirteen columns take eleven parameters, because locationid and isactive are literals.
    // Parameter 5 is therefore CreatedDate, and the six cells are parameters 6 to 11.
    sqlite3_prepare_v2(db, "INSERT INTO T VALUES(?,?,?,?,'1','Y',?,?,?,?,?,?,?)", -1, &insert, nullptr);
    for (int row = 0; row < kRows; ++row) {
        // The row number after a constant prefix makes each key different, as the unique index
        // demands; row 7 gives 202401051200000007.
        const std::string key = "20240105120000000" + std::to_string(row);
        sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // Literals live as long as the program, so SQLite may keep the pointer. The key and the
        // cell texts are short-lived strings and have to be copied.
        sqlite3_bind_text(insert, 2, "20240105", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, "120000000", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 4, "20240105120000000", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 5, "20240105", -1, SQLITE_STATIC);
        for (int c = 0; c < kColumns; ++c)
            sqlite3_bind_text(insert, 6 + c, cellText(row, c).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double seconds = secondsSince(start);
    sqlite3_close(db);
    return seconds;
}

// Raw SQLite: every cell of the table read in one pass.
double rawWalkSeconds(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    const auto start = Clock::now();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &select, nullptr);
    size_t bytes = 0;
    while (sqlite3_step(select) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(select); ++c) {
            const unsigned char* text = sqlite3_column_text(select, c);
            // Each value is turned into a marlString, as in the grid walk, so that the raw side
            // bears the conversion too. A NULL column counts as no text.
            bytes += text ? marlString::fromUtf8(reinterpret_cast<const char*>(text)).length() : 0;
        }
    sqlite3_finalize(select);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double seconds = secondsSince(start);
    sqlite3_close(db);
    // Returning 0 marks a pass that read no text. As the smallest possible time it survives the
    // caller's min, and the ratio is then printed as 0.
    return bytes > 0 ? seconds : 0;
}

// Every cell of the grid read in row order.
double walkSeconds(marlGrid& grid) {
    // Summing the lengths uses every value read, and a walk that found no text returns 0 instead
    // of a time.
    const auto start = Clock::now();
    size_t chars = 0;
    for (int64_t row = 0; row < grid.sourceGetRowCount(); ++row)
        for (int c = 0; c < kColumns; ++c) {
            marlString value;
            grid.getValueByColumnName(row, kNames[c], value);
            chars += value.length();
        }
    return chars > 0 ? secondsSince(start) : 0;
}

// commit is true for the cache, where each appended row is finished with sourceCommitRow, and
// false for the memory grid.
void fillGrid(marlGrid& grid, bool commit) {
    // Painting is off during the load and back on at the end; without the second call the grid
    // would stay switched off for the paging that follows.
    grid.setPaintEnabled(0);
    for (int row = 0; row < kRows; ++row) {
        // The index returned for the new row is the one its cells are written to, so the append
        // comes first.
        const int64_t index = grid.sourceAppendRow(1);
        for (int c = 0; c < kColumns; ++c)
            grid.setValueAt(index, kNames[c], marlString::fromUtf8(cellText(row, c)));
        if (commit)
            grid.sourceCommitRow();
    }
    grid.setPaintEnabled(1);
}

} // namespace

// Repaints of one page of 40 rows whose every cell holds 100,000 characters (alternately left and
// right aligned), as an imported workbook's long cells can give.
Repaints longTextRepaints() {
    constexpr int kLongRows = 40;
    // 40 rows of 6 cells make 240 cells and 24 million characters, held in memory for the whole
    // measurement.
    constexpr int kLongLength = 100000;
    marlGridMemory grid;
    addColumns(grid);
    grid.setPaintEnabled(0);
    for (int row = 0; row < kLongRows; ++row) {
        const int64_t index = grid.sourceAppendRow(1);
        for (int c = 0; c < kColumns; ++c) {
            std::wstring text;
            text.reserve(kLongLength);
            // The text is repeated until it is long enough and then cut to the exact length. In
            // row 0, "C100000 " has 8 characters and fits exactly 12,500 times, while "Customer 0
            // " has 11 and needs 9,091 repeats, which is one character too many.
            while (static_cast<int>(text.size()) < kLongLength)
                text += marlString::fromUtf8(cellText(row, c) + " ").str();
            text.resize(kLongLength);
            grid.setValueAt(index, kNames[c], marlString(text));
        }
    }
    grid.setPaintEnabled(1);
    BenchCanvas canvas(kWidth, kHeight);
    // One paint before the clock starts, so the 30 samples are all repaints of a page already
    // drawn once.
    grid.paint(&canvas.drawable(), canvas.bounds());
    Repaints result;
    for (int i = 0; i < 30; ++i) {
        const auto start = Clock::now();
        grid.paint(&canvas.drawable(), canvas.bounds());
        result.ms.push_back(secondsSince(start) * 1000);
    }
    return result;
}

// Arguments name the sources to run ("memory", "cache", "database", "longtext"); none runs all.
int main(int argc, char** argv) {
    auto wanted = [&](const char* source) { return benchPartWanted(argc, argv, source); };
    // Declared at the top of main so that it outlives all the parts, whose database files are put
    // in this folder.
    BenchTempFolder folder("tovi-gridbench");
    if (folder.path.empty())
        return 1;
    ::setenv("TMPDIR", folder.path.c_str(), 1);

    if (wanted("memory")) {
        marlGridMemory memory;
        addColumns(memory);
        fillGrid(memory, false);
        double rawMean = 0;
        const Repaints r = pageThrough(memory, rawMean);
        printRepaints("memory", r, rawMean);
    }
    if (wanted("longtext")) {
        const Repaints r = longTextRepaints();
        std::printf("long_text_page_mean_ms: %.3f\n", r.mean());
        std::printf("long_text_page_worst_ms: %.3f\n", r.worst());
    }
    if (wanted("cache")) {
        // The machine is shared: each load runs three times, alternating with its raw
        // counterpart, and the best time of each side counts.
        double rawFill = 1e9, rawWalk = 1e9, fill = 1e9, walk = 1e9, open = 1e9;
        // Asked for before any clock starts, so that its first-use work does not fall into the
        // fill time of round 0.
        marlDatabaseCache::shared();
        for (int round = 0; round < 3; ++round) {
            // A file of its own for each round, because the fill creates table T and needs a
            // database without one.
            const std::string rawPath = folder.path + "/raw-cache" + std::to_string(round) + ".db";
            // The walk reads the table that this fill has just written, so the two cannot change
            // places.
            rawFill = std::min(rawFill, rawFillSeconds(rawPath));
            rawWalk = std::min(rawWalk, rawWalkSeconds(rawPath, "SELECT * FROM T"));
            std::filesystem::remove(rawPath);

            // Each round starts with a new, empty cache, so no round profits from rows of an
            // earlier one.
            marlGridCache cache;
            addColumns(cache);
            auto start = Clock::now();
            // Comes after addColumns, so the columns are known when the table is made. It is
            // inside the clock because the raw fill also times its CREATE TABLE.
            cache.createCacheTable();
            fillGrid(cache, true);
            fill = std::min(fill, secondsSince(start));
            start = Clock::now();
            // Opening is timed separately and then added to the walk of the same round. The
            // smallest open and the smallest sum may therefore come from different rounds.
            cache.openCacheRecordset(L"", 1);
            const double opened = secondsSince(start);
            open = std::min(open, opened);
            walk = std::min(walk, walkSeconds(cache) + opened);
            // Paging is measured once, on the last round's cache; it has its own raw counterpart
            // page by page, so it needs no alternating rounds.
            if (round == 2) {
                double rawMean = 0;
                const Repaints r = pageThrough(cache, rawMean);
                printRepaints("cache", r, rawMean);
            }
        }
        std::printf("cache open s: %.3f\n", open);
        std::printf("cache fill s: %.3f\n", fill);
        std::printf("cache fill / raw SQLite (goal <= 3): %.2f\n", rawFill > 0 ? fill / rawFill : 0);
        std::printf("cache open plus walk s: %.3f\n", walk);
        std::printf("cache open plus walk / raw SQLite (goal <= 2): %.2f\n",
                    rawWalk > 0 ? walk / rawWalk : 0);
    }
    if (wanted("database")) {
        const std::string path = folder.path + "/app.db";
        marlDatabase db;
        db.setDatabaseType(kDatabaseKindSqlite);
        if (!db.open(marlString::fromUtf8(path)))
            return 1;
        // Only the six named columns are added below. The insert also fills marluid, locationid
        // and isactive, so it relies on createTable to supply those.
        db.createTable(L"Item");
        for (const wchar_t* name : kNames)
            db.addColumn(L"Item", name, L"varchar", 80, 100, 0, 0, 0, 0, 0, L"");
        // This is the connection that db itself uses and owns. Only the statement prepared here is
        // finalized; the handle is not closed.
        sqlite3* raw = static_cast<sqlite3*>(db.getNativeHandle());
        sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(raw,
                           "INSERT INTO Item(marluid,locationid,isactive,Code,Name,City,Phone,Amount,Note) "
                           "VALUES(?,'1','Y',?,?,?,?,?,?)",
                           -1, &insert, nullptr);
        for (int row = 0; row < kRows; ++row) {
            const std::string key = "K" + std::to_string(row);
            sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            // Parameter 1 is the key, so the six cells are parameters 2 to 7.
            for (int c = 0; c < kColumns; ++c)
                sqlite3_bind_text(insert, 2 + c, cellText(row, c).c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        // openRecordset below is passed no database, so the application's pointer has to be set
        // before the first grid opens. It is cleared at the end of this block because db is a
        // local object.
        marlApplication::getInstance().setDatabase(&db, nullptr);

        // The recordset layer reading the same cells directly, then the grid opening and walking
        // them; three rounds in turn on the shared machine, the best time of each side counting.
        double layer = 1e9, openAndWalk = 1e9;
        for (int round = 0; round < 3; ++round) {
            // This stretch covers creating, opening, counting, reading and closing, all through
            // the recordset calls.
            auto start = Clock::now();
            uint32_t id = 0;
            db.RecordsetCreate(id);
            db.RecordsetOpen(id, L"Item", L"", 1);
            int64_t count = 0;
            db.RecordsetGetRecordCount(id, count);
            size_t chars = 0;
            for (int64_t row = 0; row < count; ++row) {
                db.RecordsetMoveTo(id, row);
                for (const wchar_t* name : kNames) {
                    marlString value;
                    db.RecordsetGetColumnValue(id, name, value);
                    chars += value.length();
                }
            }
            db.RecordsetClose(id);
            if (chars > 0)
                layer = std::min(layer, secondsSince(start));

            marlGridDatabase walked;
            addColumns(walked);
            // The clock is restarted after the grid has its columns, so setting them up is left
            // out and opening the recordset is counted.
            start = Clock::now();
            walked.openRecordset(L"Item", L"", 1);
            // The value returned by walkSeconds only tells whether any text was read; the time
            // kept is measured from before the opening.
            if (walkSeconds(walked) > 0)
                openAndWalk = std::min(openAndWalk, secondsSince(start));
        }

        // A new grid for the paging, so it starts from the top and carries nothing over from the
        // grids that were walked.
        marlGridDatabase grid;
        addColumns(grid);
        grid.openRecordset(L"Item", L"", 1);
        double rawMean = 0;
        const Repaints r = pageThrough(grid, rawMean);
        printRepaints("database", r, rawMean);
        std::printf("database grid walk s: %.3f\n", openAndWalk);
        std::printf("database grid walk / recordset layer (goal <= 1.2): %.2f\n",
                    layer > 0 ? openAndWalk / layer : 0);
        marlApplication::getInstance().setDatabase(nullptr, nullptr);
    }
    return 0;
}
