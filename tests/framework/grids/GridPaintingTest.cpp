// What the grid and the text grid draw, read back from the pixels of a headless surface.
#include "GridScreen.h"
#include "PrivateFontHome.h"
#include "marlGridMemory.h"
#include "marlTextGrid.h"
#include "marlTheme.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The initialiser runs before main, so the environment is registered before any test starts.
// GoogleTest takes ownership of the object, and the variable exists just to hold the call.
[[maybe_unused]] testing::Environment* const fontHome =
    testing::AddGlobalTestEnvironment(new PrivateFontHome);

const marlColor kLine(128, 128, 128);

// The theme getters hand their colour back through a reference parameter; this turns one into a
// value that fits inside an expectation. The colour is read at the time of the call, so it follows
// the theme then set.
template <typename Getter> marlColor themed(Getter getter) {
    marlColor color;
    getter(color);
    return color;
}

// Needs a column "A" and an empty grid, since the loop index serves as the row number. Row r holds
// the text of r. The selection is set after the appends, so a test starts from row 0 whatever
// appending does to it.
void fillRows(marlGridMemory& grid, int rows) {
    for (int r = 0; r < rows; ++r) {
        grid.sourceAppendRow(1);
        grid.setValueAt(r, L"A", marlString::fromInt(r));
    }
    grid.setSelectedRow(0);
}

// The weights 1, 2 and 1 share 403 pixels: 403 / 4 is cut down to 100 and 403 * 2 / 4 to 201, and
// the last column gets 403 - 301 = 102, so no pixel at the right is left over.
TEST(GridPaintingTest, ColumnWidthsShareTheRowAndTheLastTakesTheRemainder) {
    GridScreen screen(403, 300);
    marlGridMemory grid;
    grid.setRowHeaderShown(0);
    addGridColumn(grid, L"A", 1, 1, 0);
    addGridColumn(grid, L"B", 2, 1, 0);
    addGridColumn(grid, L"C", 1, 1, 0);
    fillRows(grid, 3);
    grid.paint(&screen.drawable(), marlRect(0, 0, 403, 300));
    EXPECT_EQ(grid.getColumn(0).pixelWidth, 100);
    EXPECT_EQ(grid.getColumn(1).pixelWidth, 201);
    EXPECT_EQ(grid.getColumn(2).pixelWidth, 102);
    // The grid lines stand at the column edges, below the selected first row.
    const int y = grid.getCellHits()[3].rect.getY() + 5;
    // With three columns, hit 3 is the first cell of row 1, which keeps y clear of the selected
    // row. The edges are at 100 and 100 + 201 = 301; 150 lies inside the second column.
    EXPECT_TRUE(screen.is(100, y, kLine));
    EXPECT_TRUE(screen.is(301, y, kLine));
    EXPECT_FALSE(screen.is(150, y, kLine));
    // With the row header, the 80 pixels at the left are taken first.
    grid.setRowHeaderShown(1);
    // 80 pixels more than before leave the columns the same 403, so their widths repeat. The area
    // is wider than the surface, but from here on the test reads layout values and no pixels.
    grid.paint(&screen.drawable(), marlRect(0, 0, 483, 300));
    EXPECT_EQ(grid.getColumn(0).left, 80);
    EXPECT_EQ(grid.getColumn(2).pixelWidth, 102);
    EXPECT_EQ(grid.getSelectedRow(), 0);
}

// Below the last whole row the strip that has no room for another row stays blank: column lines
// drawn through it once made it look like a row cut off.
TEST(GridPaintingTest, TheStripBelowTheLastWholeRowHasNoColumnLines) {
    // The heights differ by less than the smallest row height of 20, so the room left below the
    // last whole row changes in size.
    for (int height : {300, 307, 315}) {
        SCOPED_TRACE(height);
        GridScreen screen(403, 330);
        marlGridMemory grid;
        grid.setRowHeaderShown(0);
        addGridColumn(grid, L"A", 1, 1, 0);
        addGridColumn(grid, L"B", 1, 1, 0);
        // 40 rows of at least 20 pixels need 800, far more than any of the heights, so the last
        // hit is the last row that fits and not the end of the data.
        fillRows(grid, 40);
        grid.paint(&screen.drawable(), marlRect(0, 0, 403, height));
        const marlRect last = grid.getCellHits().back().rect;
        const int line = grid.getColumn(1).left;
        // Finding the line inside the last row proves that x is right; without this the checks
        // below would also pass at a column where no line is ever drawn.
        EXPECT_TRUE(screen.is(line, last.getY() + 3, kLine));
        // The scan starts 2 pixels below the cell, past its bottom edge, and leaves out the lowest
        // 30 pixels of the area.
        for (int y = last.getY() + last.getHeight() + 2; y < height - 30; ++y)
            EXPECT_FALSE(screen.is(line, y, kLine)) << "row " << y;
    }
}

TEST(GridPaintingTest, RowHeightsFollowTheRequestWithinTwentyToAHundred) {
    GridScreen screen(300, 400);
    marlGridMemory grid;
    addGridColumn(grid, L"A", 1, 1);
    fillRows(grid, 20);
    // Pairs of requested and expected height: 48 is kept, 150 is held to 100, and both 0 and -1
    // are raised to 20.
    const int heights[][2] = {{48, 48}, {150, 100}, {0, 20}, {-1, 20}};
    for (const auto& [requested, expected] : heights) {
        // The height has to be set before the paint, because the hits read below come from the
        // latest layout.
        grid.setRowHeight(requested);
        grid.paint(&screen.drawable(), marlRect(0, 0, 300, 400));
        EXPECT_EQ(grid.getRowHeightInPixels(), expected) << requested;
        const auto& hits = grid.getCellHits();
        ASSERT_GE(hits.size(), 2u);
        // With a single column, neighbouring hits are neighbouring rows, so the distance between
        // their tops is the row height. For the same reason the number of hits times the height is
        // the space the rows take.
        EXPECT_EQ(hits[1].rect.getY() - hits[0].rect.getY(), expected);
        EXPECT_EQ(hits[0].rect.getHeight(), expected);
        // Only whole rows that fit are laid out.
        const int rowsTop = grid.getHeaderBand().getY() + grid.getHeaderBand().getHeight();
        EXPECT_LE(rowsTop + static_cast<int>(hits.size()) * expected, grid.getPagerBand().getY());
    }
}

TEST(GridPaintingTest, ThePagerOffersButtonsOnlyWhenThereIsMoreThanAPage) {
    GridScreen screen(500, 400);
    marlGridMemory grid;
    addGridColumn(grid, L"A", 1, 1, 0);
    fillRows(grid, 1);
    grid.paint(&screen.drawable(), marlRect(0, 0, 500, 400));
    // The page size is taken from a painted grid, so the test holds for whatever number of rows
    // fits into 400 pixels.
    const int page = grid.getPageSize();
    ASSERT_GT(page, 2);
    // The column is added again after the reset because fillRows writes to "A". Exactly one full
    // page of rows is the largest number that still needs no buttons.
    grid.reset();
    addGridColumn(grid, L"A", 1, 1, 0);
    fillRows(grid, page);
    grid.paint(&screen.drawable(), marlRect(0, 0, 500, 400));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(grid.getPagingButton(i).getWidth(), 0);
    const marlRect pager = grid.getPagerBand();
    // The band is painted even without buttons: a pixel 50 in from its left, at half height, has
    // the theme's grid line colour.
    EXPECT_TRUE(screen.is(pager.getX() + 50, pager.getY() + pager.getHeight() / 2, themed(getGridLineColor)));

    // One row more than a page makes two pages, which is the smallest case that brings up the
    // buttons.
    grid.sourceAppendRow(1);
    grid.setSelectedRow(0);
    grid.paint(&screen.drawable(), marlRect(0, 0, 500, 400));
    for (int i = 0; i < 4; ++i) {
        const marlRect& button = grid.getPagingButton(i);
        EXPECT_GT(button.getWidth(), 0);
        EXPECT_TRUE(pager.contains(button.getX(), button.getY()));
    }
    // ">" scrolls a page; the next paint shows page 2 of 2.
    MouseEvent press;
    const marlRect next = grid.getPagingButton(2);
    press.setPosition(next.getX() + 2, next.getY() + 2);
    grid.mousePressed(press);
    // The first press moves the selection to the last row on show, the second goes on to the next
    // page. With a page of 10 there are rows 0 to 10: the presses select 9 and then 10, and the
    // paint shows rows 1 to 10, so the last page is full too.
    EXPECT_EQ(grid.getSelectedRow(), page - 1);
    grid.mousePressed(press);
    grid.paint(&screen.drawable(), marlRect(0, 0, 500, 400));
    EXPECT_EQ(grid.getSelectedRow(), page);
    EXPECT_EQ(grid.getFirstShownRow(), 1);
}

TEST(GridPaintingTest, FillsWithTheFillColourWritesWithTheTextColourAndMarksTheSelectedRow) {
    GridScreen screen(400, 300);
    marlGridMemory grid;
    addGridColumn(grid, L"A", 1, 1, 0);
    for (int r = 0; r < 3; ++r) {
        grid.sourceAppendRow(1);
        // Wide letters give enough pixels in the pure text colour to count, even where glyph edges
        // are blended with the background.
        grid.setValueAt(r, L"A", L"WWWWWWWW");
    }
    const marlColor fill(10, 200, 30);
    const marlColor text(200, 0, 0);
    grid.setFillColor(fill);
    grid.setTextColor(text);
    grid.setSelectedRow(1);
    grid.paint(&screen.drawable(), marlRect(0, 0, 400, 300));
    const auto& hits = grid.getCellHits();
    ASSERT_GE(hits.size(), 3u);
    const marlRect other = hits[0].rect;
    const marlRect selected = hits[1].rect;
    // More than half of the area is asked for, not all of it, since the text and the cell's edges
    // take their share.
    EXPECT_GT(screen.count(other, fill), other.getWidth() * other.getHeight() / 2);
    EXPECT_GT(screen.count(other, text), 3);
    const marlColor accent = themed(getThemeAccentColor);
    EXPECT_GT(screen.count(selected, accent), selected.getWidth() * selected.getHeight() / 2);
    // Fills leave out their last column and row.
    const marlRect inside(selected.getX() + 1, selected.getY() + 1, selected.getWidth() - 3,
                          selected.getHeight() - 3);
    // The selected row must use neither of the colours set on the grid; both give way to the
    // theme's accent pair.
    EXPECT_EQ(screen.count(inside, fill), 0);
    EXPECT_EQ(screen.count(inside, text), 0);
    EXPECT_GT(screen.count(inside, themed(getThemeAccentTextColor)), 3);
    // The row number cell of the selected row carries the accent as well.
    EXPECT_TRUE(screen.is(5, selected.getY() + 2, accent));
}

// A cell draws only what fits of a long text: 100,000 characters show the same start (left) or end
// (right) as a text that is drawn whole and still overflows its cell.
TEST(GridPaintingTest, ALongTextShowsWhatItsCellShows) {
    // 14 pieces of 10 characters such as "Text 1000 " make 140 characters. Beside the 80-pixel row
    // header each column gets (400 - 80) / 2 = 160 pixels, so the text has fewer characters than
    // the cell has pixels and is still too wide when drawn.
    marlString pattern;
    for (int i = 0; i < 14; ++i)
        pattern += marlString(L"Text ") + marlString::fromInt(1000 + i) + L" ";
    marlString filler;
    for (int i = 0; i < 100000 / 10; ++i)
        filler += L"0123456789";
    GridScreen whole(400, 200);
    GridScreen cut(400, 200);
    marlGridMemory shortGrid;
    marlGridMemory longGrid;
    for (marlGridMemory* grid : {&shortGrid, &longGrid}) {
        addGridColumn(*grid, L"L", 1, 1, 0, 0);
        addGridColumn(*grid, L"R", 1, 1, 0, 2);
        for (int r = 0; r < 3; ++r)
            grid->sourceAppendRow(1);
        grid->setSelectedRow(0);
    }
    for (int r = 0; r < 3; ++r) {
        shortGrid.setValueAt(r, L"L", pattern);
        shortGrid.setValueAt(r, L"R", pattern);
        // The filler goes on the side that the alignment hides: after the pattern in the
        // left-aligned column, before it in the right-aligned one. What remains visible is the
        // pattern in both grids.
        longGrid.setValueAt(r, L"L", pattern + filler);
        longGrid.setValueAt(r, L"R", filler + pattern);
    }
    shortGrid.paint(&whole.drawable(), marlRect(0, 0, 400, 200));
    longGrid.paint(&cut.drawable(), marlRect(0, 0, 400, 200));
    // The short text is no longer than its cell has pixels, so it is taken whole, and is cut short
    // with "…" as the long one is.
    ASSERT_GE(shortGrid.getCellHits()[0].rect.getWidth(), pattern.length());
    ASSERT_GT(whole.drawable().getTextWidth(pattern), shortGrid.getCellHits()[0].rect.getWidth());
    // Differences are added up over all 80,000 pixels and checked once, so a mismatch gives one
    // failure with a count instead of thousands.
    int differing = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x)
            differing += !whole.is(x, y, cut.pixel(x, y));
    EXPECT_EQ(differing, 0);
}

// A stored 'Y' ticks its box whatever the column's alignment; the text margin is no part of it.
TEST(GridPaintingTest, ACheckBoxCellTicksForYAtEveryAlignment) {
    GridScreen screen(450, 200);
    marlGridMemory grid;
    grid.setRowHeaderShown(0);
    const struct {
        const wchar_t* name;
        int alignment;
    } columns[] = {{L"Left", AlignLeft}, {L"Right", AlignRight}, {L"Centre", AlignCentre}};
    for (const auto& c : columns)
        addGridColumn(grid, c.name, 1, kGridCheckBox, 0, c.alignment);
    // Row 1 holds the tick, with an unticked row on either side of it.
    for (const wchar_t* flag : {L"N", L"Y", L"N"}) {
        const int64_t row = grid.sourceAppendRow(1);
        for (const auto& c : columns)
            grid.setValueAt(row, c.name, flag);
    }
    // Selecting row 0 keeps the accent colour out of rows 1 and 2, the two that are compared.
    grid.setSelectedRow(0);
    grid.paint(&screen.drawable(), marlRect(0, 0, 450, 200));
    // Counts the pure black pixels of one cell. A cell that was not laid out counts 0, so a
    // missing row 1 fails the comparison below.
    auto blackIn = [&](int64_t row, int column) {
        int count = 0;
        for (const auto& hit : grid.getCellHits()) {
            if (hit.row != row || hit.column != column)
                continue;
            for (int y = hit.rect.getY(); y < hit.rect.getY() + hit.rect.getHeight(); ++y)
                for (int x = hit.rect.getX(); x < hit.rect.getX() + hit.rect.getWidth(); ++x)
                    count += screen.is(x, y, marlColor(0, 0, 0));
        }
        return count;
    };
    for (int column = 0; column < 3; ++column) {
        SCOPED_TRACE(marlString(columns[column].name).toUtf8());
        // Row 2 of the same column is the measure: whatever black an empty box has is in both
        // counts, and the tick must add more than 10 pixels to it.
        EXPECT_GT(blackIn(1, column), blackIn(2, column) + 10);
    }
}

TEST(GridPaintingTest, OneScreenPerTheme) {
    const std::filesystem::path folder = std::filesystem::path(TOVI_BINARY_DIR) / "grid-screens";
    std::filesystem::create_directories(folder);
    for (int theme : {1, 2, 3, 5, 6, 7}) {
        // The theme is set for the whole process, so it comes before the grid is built and
        // painted, and theme 1 is put back after the loop for tests that run later.
        setThemeNumber(theme);
        GridScreen screen(640, 300);
        marlGridMemory grid;
        grid.setTitle(L"Customers");
        grid.setAddRowButtonShown(1);
        grid.setDeleteRowButtonShown(1);
        addGridColumn(grid, L"Name", 3, kGridText);
        addGridColumn(grid, L"Amount", 1, kGridAmount, 1, 2, 1, L"Amount<br>Due");
        addGridColumn(grid, L"Paid", 1, kGridCheckBox, 0, 4);
        addGridColumn(grid, L"Date", 2, kGridDate, 0);
        addGridColumn(grid, L"Pin", 1, kGridConcealed);
        for (int r = 0; r < 14; ++r) {
            grid.sourceAppendRow(1);
            grid.setValueAt(r, L"Name", marlString(L"Customer ") + marlString::fromInt(r));
            grid.setValueAt(r, L"Amount", L"12.5");
            grid.setValueAt(r, L"Paid", r % 2 ? L"Y" : L"N");
            grid.setValueAt(r, L"Date", L"20240105");
            grid.setValueAt(r, L"Pin", L"1234");
        }
        grid.setSelectedRow(2);
        grid.paint(&screen.drawable(), marlRect(0, 0, 640, 300));
        // A button that is not offered has width 0, so the width is checked before the order of
        // the two.
        EXPECT_GT(grid.getAddRowButton().getWidth(), 0);
        EXPECT_LT(grid.getAddRowButton().getX(), grid.getDeleteRowButton().getX());
        // The pictures are there to be looked at, one for each theme, such as grid-theme-1.png.
        // What the test itself checks is that the file could be written.
        EXPECT_TRUE(screen.writePng((folder / ("grid-theme-" + std::to_string(theme) + ".png")).string()));
    }
    setThemeNumber(1);
}

TEST(TextGridTest, WeightsShareTheInnerWidthAndCellsPadThemselves) {
    GridScreen screen(221, 100);
    marlTextGrid grid;
    EXPECT_EQ(grid.getClassName().toUtf8(), "marlTextGrid");
    EXPECT_EQ(grid.isFocusable(), 0);
    grid.addColumn(30);
    grid.addColumn(40);
    grid.addColumn(30);
    grid.addRow(15);
    grid.addRow(15);
    const marlColor colours[] = {marlColor(200, 0, 0), marlColor(0, 200, 0), marlColor(0, 0, 200)};
    // Setting column 2 first makes the row grow to three cells, with default cells before it. A
    // font size of 0 becomes 10 here, whereas an untouched default cell has 12.
    grid.setCell(0, 2, L"Name", 2, 0, 0, L"", 0, 0, colours[2], marlColor(0, 0, 0));
    ASSERT_EQ(grid.getRows()[0].cells.size(), 3u);
    EXPECT_EQ(grid.getRows()[0].cells[0].fontSize, 12); // a default cell
    EXPECT_EQ(grid.getRows()[0].cells[2].fontSize, 10);
    EXPECT_EQ(grid.getRows()[0].cells[2].fontName.toUtf8(), "Arial");
    // The alignment decides where the padding space goes: 2 puts it after the text, 0 before it,
    // and 4 adds none.
    EXPECT_EQ(grid.getRows()[0].cells[2].text.toUtf8(), "Name ");
    grid.setCell(0, 0, L"Name", 0, 1, 0, L"Arial", 12, 1, colours[0], marlColor(255, 255, 255));
    EXPECT_EQ(grid.getRows()[0].cells[0].text.toUtf8(), " Name");
    grid.setCell(1, 1, L"Name", 4, 0, 0, L"Arial", 10, 0, colours[1], marlColor(0, 0, 0));
    EXPECT_EQ(grid.getRows()[1].cells[1].text.toUtf8(), "Name");
    grid.setCell(2, 0, L"x", 0, 0, 0, L"", 0, 0, colours[0], colours[0]); // no such row
    grid.setCell(0, 3, L"x", 0, 0, 0, L"", 0, 0, colours[0], colours[0]); // no such column
    // Row 2 and column 3 are each one past the end; both calls are ignored and add nothing.
    EXPECT_EQ(grid.getRows().size(), 2u);

    grid.paint(&screen.drawable(), marlRect(0, 0, 221, 100));
    // A margin of 10 on both sides leaves 221 - 20 = 201 pixels. The weights 30, 40 and 30 of 100
    // give 60, 80 and 60 after rounding down. Unlike in the other grid, the last column does not
    // take the remaining pixel.
    EXPECT_EQ(grid.getColumns()[0].width, 60);
    EXPECT_EQ(grid.getColumns()[1].width, 80);
    EXPECT_EQ(grid.getColumns()[2].width, 60);
    const int y = 12;
    EXPECT_TRUE(screen.is(10, y, marlColor(128, 128, 128))); // the bordered cell's outline
    EXPECT_TRUE(screen.is(12, y + 1, colours[0]) || screen.is(13, y + 2, colours[0]));
    // The third cell runs from 10 + 60 + 80 = 150 to 209. The samples at 152 and 208 lie just
    // inside its two ends, and 210 is the pixel left over.
    EXPECT_TRUE(screen.is(10 + 60 + 80 + 2, y, colours[2]));
    EXPECT_TRUE(screen.is(10 + 60 + 80 + 58, y, colours[2]));
    EXPECT_FALSE(screen.is(10 + 60 + 80 + 60, y, colours[2])); // the inner area's last column stays empty
    EXPECT_TRUE(screen.is(10 + 60 + 40, y, themed(getThemeFaceColor))); // a default cell
    grid.clear();
    // After clear() no row or column remains, so even cell 0, 0 is out of range and the call must
    // not create one.
    grid.setCell(0, 0, L"x", 0, 0, 0, L"", 0, 0, colours[0], colours[0]);
    EXPECT_TRUE(grid.getRows().empty());
}

} // namespace
