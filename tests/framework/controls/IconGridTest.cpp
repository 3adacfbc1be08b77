#include "ChoiceFixtures.h"
#include "DrawingScreen.h"
#include "marlIconGrid.h"
#include "marlTheme.h"

namespace {

namespace vk = platform::vk;

const marlColor kFace(30, 90, 160);
const marlColor kInk(255, 255, 255);

TEST(IconGridGeometryTest, CellsAndTilesOfTheFloorPlanGrid) {
    DrawingScreen screen(600, 600);
    marlIconGrid grid;
    grid.setRowCount(10);
    grid.setColumnCount(10);
    grid.setHorizontalGap(5);
    grid.setVerticalGap(5);
    grid.addTile(L"t1", L"Table 1", L"open", 2, 1, 2, 1, L"", kFace, kInk);
    grid.addTile(L"t2", L"Table 2", L"open", 9, 0, 3, 1, L"", kFace, kInk);
    grid.addTile(L"t3", L"Table 3", L"open", 10, 0, 1, 1, L"", kFace, kInk);
    grid.paint(&screen.drawable(), marlRect(0, 0, 560, 560));
    const auto& cells = grid.getCells();
    ASSERT_EQ(cells.size(), 100u);
    EXPECT_EQ(cells[0].rect.getX(), 7);
    EXPECT_EQ(cells[0].rect.getY(), 7);
    EXPECT_EQ(cells[0].rect.getWidth(), 50);
    EXPECT_EQ(cells[0].rect.getHeight(), 50);
    const int columnStarts[] = {7, 62, 117};
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(cells[static_cast<size_t>(c)].rect.getX(), columnStarts[c]);
    EXPECT_EQ(cells[9].rect.getX(), 502);
    const marlRect tile = grid.getTiles()[0].hitRect;
    EXPECT_EQ(tile.getX(), 117);
    EXPECT_EQ(tile.getY(), 62);
    EXPECT_EQ(tile.getWidth(), 105);
    EXPECT_EQ(tile.getHeight(), 50);
    EXPECT_EQ(grid.getTiles()[1].columnSpan, 1);         // cut at the last column, and kept so
    EXPECT_EQ(grid.getTiles()[2].hitRect.getWidth(), 0); // outside the grid: not drawn

    screen.clear();
    marlIconGrid plain;
    plain.paint(&screen.drawable(), marlRect(0, 0, 300, 200));
    EXPECT_EQ(plain.getCells()[0].rect.getX(), 6);
    EXPECT_EQ(plain.getCells()[0].rect.getY(), 6);
    EXPECT_EQ(plain.getCells()[0].rect.getWidth(), 96);
    EXPECT_EQ(plain.getCells()[0].rect.getHeight(), 47);
}

TEST(IconGridContentTest, TilesTakeThemeColoursForSimilarOnesAndTextsByKeyIgnoringCase) {
    marlIconGrid grid;
    grid.addTile(L"A", L"One", L"", 0, 0, 1, 1, L"/missing/Product_17.gif", marlColor(255, 255, 255),
                 marlColor(253, 255, 252));
    grid.addTile(L"a", L"Two", L"", 1, 0, 1, 1, L"", kFace, kInk);
    const marlIconGrid::Tile& first = grid.getTiles()[0];
    EXPECT_TRUE(first.imageFile.isEmpty());
    marlColor face;
    marlColor text;
    EXPECT_TRUE(sameColor(first.face, getThemeFaceColor(face)));
    EXPECT_TRUE(sameColor(first.text, getThemeTextColor(text)));
    EXPECT_TRUE(sameColor(grid.getTiles()[1].face, kFace));
    grid.addTileText(L"a", L"4 guests");
    EXPECT_EQ(grid.getTiles()[0].textLines.size(), 1u);
    EXPECT_EQ(grid.getTiles()[1].textLines.size(), 1u);
    grid.clearTileTexts(L"A");
    EXPECT_TRUE(grid.getTiles()[1].textLines.empty());
}

struct IconGridTest : ::testing::Test {
    marlIconGrid grid;
    ChoiceRecorder heard;
    ControlFrame frame;

    void SetUp() override {
        grid.setRowCount(10);
        grid.setColumnCount(10);
        grid.setHorizontalGap(5);
        grid.setVerticalGap(5);
        grid.addTile(L"t1", L"Table 1", L"Seat", 2, 1, 2, 1, L"", kFace, kInk);
        grid.addTile(L"t2", L"Table 2", L"Seat", 9, 9, 1, 1, L"", kFace, kInk);
        grid.setActionHandler(&heard);
        grid.setMouseHandler(&heard);
        frame.place(&grid, 0, 0, 560, 560);
        frame.show();
    }
    void design() {
        grid.setDesignMode(1, &heard);
        grid.setCellOutlinesShown(1);
    }
    marlPoint screenOf(int x, int y) {
        marlPoint point(x, y);
        grid.clientToScreen(point);
        return point;
    }
};

TEST_F(IconGridTest, RunModeTapReportsTheTileAndTheSecondClickOfADoubleClickAMouseEvent) {
    frame.doubleClickAt(130, 80);
    ASSERT_EQ(heard.actions.size(), 1u);
    const ActionEvent& tap = heard.actions[0];
    EXPECT_EQ(tap.getSourceId(), grid.getId());
    EXPECT_EQ(tap.getText1().str(), L"Table 1");
    EXPECT_EQ(tap.getText2().str(), L"t1");
    EXPECT_EQ(tap.getActionText1().str(), L"Seat");
    EXPECT_EQ(tap.getCode(), 0);
    const marlPoint screen = screenOf(130, 80);
    EXPECT_EQ(tap.getX(), screen.getX());
    EXPECT_EQ(tap.getY(), screen.getY());
    ASSERT_EQ(heard.mice.size(), 1u);
    EXPECT_EQ(heard.mice[0].getClickCount(), 2);
    EXPECT_EQ(heard.mice[0].getCode(), grid.getId());
    EXPECT_EQ(heard.mice[0].getText2().str(), L"t1");
    EXPECT_EQ(grid.getLastTapped(), 0);
    frame.clickAt(60, 60 + 2); // a gap between cells hits nothing
    EXPECT_EQ(heard.actions.size(), 1u);
}

TEST_F(IconGridTest, DesignModeCreatesAtAnEmptyCellAsTheListenerAllows) {
    design();
    heard.answer = 0;
    // Row 3, column 4 of the 10 x 10 grid.
    frame.clickAt(7 + 4 * 55 + 20, 7 + 3 * 55 + 20);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"new 3,4 spans 1x1"}));
    EXPECT_EQ(grid.getTiles().size(), 2u);
    heard.answer = 1;
    frame.clickAt(7 + 4 * 55 + 20, 7 + 3 * 55 + 20);
    ASSERT_EQ(grid.getTiles().size(), 3u);
    EXPECT_EQ(grid.getTiles()[2].key.str(), L"k-new");
    EXPECT_EQ(grid.getTiles()[2].row, 3);
    EXPECT_EQ(grid.getTiles()[2].column, 4);
}

TEST_F(IconGridTest, DesignKeysOfferEveryMoveAndApplyOnlyWhatTheListenerAllows) {
    design();
    frame.clickAt(130, 80);
    ASSERT_EQ(grid.getSelected(), 0);
    heard.clear();
    struct Step {
        int key;
        bool shift;
        const char* offered; // "" when the listener is not asked
        int row, column, columnSpan, rowSpan;
    };
    const Step steps[] = {
        {vk::Up, false, "moved t1 to 0,2 spans 2x1", 0, 2, 2, 1},
        {vk::Up, false, "", 0, 2, 2, 1},
        {vk::Right, true, "moved t1 to 0,2 spans 3x1", 0, 2, 3, 1},
        {vk::Down, true, "moved t1 to 0,2 spans 3x2", 0, 2, 3, 2},
        {vk::Up, true, "moved t1 to 0,2 spans 3x1", 0, 2, 3, 1},
        {vk::Left, false, "moved t1 to 0,1 spans 3x1", 0, 1, 3, 1},
        {vk::Left, true, "moved t1 to 0,1 spans 2x1", 0, 1, 2, 1},
    };
    for (const Step& step : steps) {
        heard.clear();
        frame.driver().pressKey(step.key, false, step.shift);
        const marlIconGrid::Tile& tile = grid.getTiles()[0];
        if (*step.offered)
            EXPECT_EQ(heard.lines, (std::vector<std::string>{step.offered}));
        else
            EXPECT_TRUE(heard.lines.empty());
        EXPECT_EQ(tile.row, step.row);
        EXPECT_EQ(tile.column, step.column);
        EXPECT_EQ(tile.columnSpan, step.columnSpan);
        EXPECT_EQ(tile.rowSpan, step.rowSpan);
    }
    heard.answer = 0;
    heard.clear();
    frame.driver().pressKey(vk::Down);
    EXPECT_EQ(heard.lines.size(), 1u);
    EXPECT_EQ(grid.getTiles()[0].row, 0); // refused
    // A tile at the last column cannot grow to the right: the listener is not asked.
    frame.clickAt(7 + 9 * 55 + 20, 7 + 9 * 55 + 20);
    heard.clear();
    frame.driver().pressKey(vk::Right, false, true);
    EXPECT_TRUE(heard.lines.empty());
    frame.driver().pressKey(vk::Escape);
    EXPECT_EQ(grid.getSelected(), -1);
}

TEST_F(IconGridTest, DeleteFromTheMenuOrTheKeyAsksAndClearsTheSelection) {
    design();
    frame.clickAt(130, 80);
    frame.driver().chooseNextPopupItem(2);
    platform::headless::rightClick(frame.frame().getHandle(), 130, 80);
    frame.driver().pump();
    ASSERT_NE(frame.driver().lastPrompt(), nullptr);
    const auto& items = frame.driver().lastPrompt()->items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, L"Edit...");
    EXPECT_TRUE(items[1].separator);
    EXPECT_EQ(items[2].text, L"Delete...");
    EXPECT_EQ(heard.lines.back(), "delete 1,2 t1 Table 1 Seat");
    ASSERT_EQ(grid.getTiles().size(), 1u);
    EXPECT_EQ(grid.getSelected(), -1); // not the next tile

    frame.clickAt(7 + 9 * 55 + 20, 7 + 9 * 55 + 20);
    heard.answer = 0;
    frame.driver().pressKey(vk::Delete);
    EXPECT_EQ(grid.getTiles().size(), 1u);
    heard.answer = 1;
    frame.driver().pressKey(vk::Delete);
    EXPECT_TRUE(grid.getTiles().empty());
    EXPECT_EQ(grid.getSelected(), -1);
}

TEST_F(IconGridTest, EnterAndADoubleClickEditTheTile) {
    design();
    frame.doubleClickAt(130, 80);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"edit 1,2 t1"}));
    EXPECT_EQ(grid.getTiles()[0].name.str(), L"Edited");
    EXPECT_EQ(grid.getSelected(), -1);
    frame.clickAt(130, 80);
    frame.driver().pressKey(vk::Return);
    EXPECT_EQ(heard.lines.size(), 2u);
}

// The floor plan's look: each tile filled with its own colour and the pressed one in the accent
// colours; without the fill, the outline look; without the highlight, the pressed tile as the rest.
TEST_F(IconGridTest, FilledTilesTakeTheirColoursAndThePressedOneTheAccent) {
    marlColor accent;
    getThemeAccentColor(accent);
    marlColor face;
    getThemeFaceColor(face);
    ASSERT_FALSE(sameColor(accent, kFace));
    frame.clickAt(130, 80); // "Table 1"
    ASSERT_EQ(grid.getLastTapped(), 0);
    const struct {
        int filled;
        int highlighted;
        marlColor pressed;
        marlColor other;
    } cases[] = {
        {1, 1, accent, kFace},
        {1, 0, kFace, kFace},
        {0, 1, face, face},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.filled) + std::to_string(c.highlighted));
        grid.setTilesFilled(c.filled);
        grid.setPressedTileHighlighted(c.highlighted);
        DrawingScreen screen(600, 600);
        grid.paint(&screen.drawable(), marlRect(0, 0, 560, 560));
        const marlRect pressed = grid.getTiles()[0].hitRect;
        const marlRect other = grid.getTiles()[1].hitRect;
        EXPECT_TRUE(sameColor(screen.pixel(pressed.getX() + 3, pressed.getY() + 3), c.pressed))
            << describe(screen.pixel(pressed.getX() + 3, pressed.getY() + 3));
        EXPECT_TRUE(sameColor(screen.pixel(other.getX() + 3, other.getY() + 3), c.other))
            << describe(screen.pixel(other.getX() + 3, other.getY() + 3));
        // The name in the tile's own (white) text colour on a filled tile that is not pressed.
        if (c.filled && !c.highlighted) {
            int light = 0;
            for (int y = pressed.getY() + 2; y < pressed.getBottom() - 2; ++y)
                for (int x = pressed.getX() + 2; x < pressed.getRight() - 2; ++x) {
                    const marlColor p = screen.pixel(x, y);
                    light += p.getRed() > 200 && p.getGreen() > 200 && p.getBlue() > 200;
                }
            EXPECT_GT(light, 10);
        }
    }
}

TEST(IconGridPaintTest, TextLinesStopWhereTheTileEnds) {
    DrawingScreen screen(200, 100);
    marlIconGrid grid;
    grid.setRowCount(1);
    grid.setColumnCount(1);
    // A tile 50 rows high: 5 + 50 + 5.
    grid.addTile(L"t", L"WWWW", L"", 0, 0, 1, 1, L"", marlColor(0, 0, 0), marlColor(255, 255, 255));
    for (int i = 0; i < 3; ++i)
        grid.addTileText(L"t", L"WWWW");
    grid.paint(&screen.drawable(), marlRect(0, 0, 200, 60));
    screen.drawable().setFont(L"Arial", 8, 0, 0, 0);
    const int lineHeight = screen.drawable().getTextHeight(L"AAA");
    const marlRect tile = grid.getTiles()[0].hitRect;
    ASSERT_EQ(tile.getHeight(), 50);
    // Rows that hold ink of the tile text: count the lines drawn.
    int lines = 0;
    for (int top = tile.getY() + 1; top + lineHeight <= tile.getBottom() + lineHeight; top += lineHeight) {
        bool inked = false;
        for (int y = top; y < top + lineHeight && y < tile.getBottom(); ++y)
            for (int x = tile.getX() + 2; x < tile.getRight() - 1; ++x)
                inked = inked || screen.isColor(x, y, marlColor(0, 0, 0));
        lines += inked;
    }
    // The name, then each line whose last row less half a line still lies in the tile.
    const int expected = std::min(4, (50 - 1 + lineHeight / 2) / lineHeight);
    EXPECT_EQ(lines, expected) << "line height " << lineHeight;
}

} // namespace
