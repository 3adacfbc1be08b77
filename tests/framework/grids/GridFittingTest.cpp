// How a grid fits what its rows hold into its columns: figures whole, long texts cut short with
// "…" and shown whole under the pointer; captions too wide for their column wrap between words or
// end in "…".
#include "DrawingContext.h"
#include "GridScreen.h"
#include "WindowTestDriver.h"
#include "Windowing.h"
#include "marlFrame.h"
#include "marlGridMemory.h"
#include "marlTablePanel.h"
#include "marlTooltip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class GridFrame : public marlFrame {
public:
    explicit GridFrame(marlComponent* component) : m_component(component) { setTitle(L"Grid"); }
    void windowCreated(WindowEvent&) override {
        marlTablePanel* panel = getContentPanel();
        panel->addColumn(marlTablePanel::FILL, -1);
        panel->addRow(marlTablePanel::FILL, -1);
        panel->addComponent(m_component, 0, 0, 1, 1, -1);
    }

private:
    marlComponent* m_component;
};

const wchar_t* const kLongName = L"Diamond Ring 14k White Gold Solitaire";

class GridFittingTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid.setRowHeaderShown(0);
        addGridColumn(grid, L"Date", 1, kGridDate, 0);
        addGridColumn(grid, L"Name", 2, kGridText, 0);
        addGridColumn(grid, L"Price", 1, kGridDecimal, 0, 2);
        addGridColumn(grid, L"Type", 1, kGridText, 0);
        const wchar_t* names[] = {kLongName, L"Coffee Mug"};
        for (int r = 0; r < 2; ++r) {
            grid.sourceAppendRow(1);
            grid.setValueAt(r, L"Date", L"20261229");
            grid.setValueAt(r, L"Name", names[r]);
            grid.setValueAt(r, L"Price", L"12499.99");
            grid.setValueAt(r, L"Type", L"SALE");
        }
        frame.setFillScreen(0);
        frame.setCentered(0);
        frame.setBounds(20, 20, 300, 260);
        ASSERT_EQ(frame.showFrame(), 1);
    }
    // The texts and the cut ones of a repaint.
    std::vector<std::string> paint(std::vector<std::string>& cut) {
        platform::DrawingContext::setClippedLineListener(
            [&cut](const std::string& text, int, int) { cut.push_back(text); });
        std::vector<std::string> drawn = driver.drawnTexts(&frame);
        platform::DrawingContext::setClippedLineListener(nullptr);
        return drawn;
    }
    marlRect cellRect(int64_t row, int column) {
        for (const marlGrid::CellHit& hit : grid.getCellHits())
            if (hit.row == row && hit.column == column)
                return hit.rect;
        ADD_FAILURE() << "no cell " << row << "," << column;
        return marlRect();
    }

    WindowTestDriver driver;
    marlGridMemory grid;
    GridFrame frame{&grid};
};

// A grid narrower than its texts still shows each date and amount whole; the name gives up the room
// and is cut short with "…", never cut off at its cell's edge.
TEST_F(GridFittingTest, DatesAndAmountsShowWholeAndALongNameIsCutShort) {
    std::vector<std::string> cut;
    const std::vector<std::string> drawn = paint(cut);
    EXPECT_TRUE(cut.empty()) << cut.front();
    auto shown = [&drawn](const std::string& text) {
        for (const std::string& line : drawn)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(shown("12/29/2026"));
    EXPECT_TRUE(shown("12499.99"));
    EXPECT_TRUE(shown("Coffee Mug"));
    EXPECT_FALSE(shown(marlString(kLongName).toUtf8()));
    EXPECT_TRUE(shown("Diamond Ring"));
    EXPECT_TRUE(shown("\u2026"));
    ASSERT_EQ(grid.getElidedCells().size(), 1u);
    EXPECT_EQ(grid.getElidedCells()[0].row, 0);
    EXPECT_EQ(grid.getElidedCells()[0].column, 1);
}

// The pointer over a name cut short shows it whole just under its cell, and the hint goes when
// the pointer moves on to a text that shows whole.
TEST_F(GridFittingTest, ThePointerOverANameCutShortShowsItWhole) {
    std::vector<std::string> cut;
    paint(cut);
    ASSERT_EQ(grid.getElidedCells().size(), 1u);
    const marlRect name = cellRect(0, 1);
    EXPECT_EQ(grid.getElidedCells()[0].rect.getX(), name.getX());
    driver.moveTo(&frame, name.getX() + 5, name.getY() + name.getHeight() / 2);
    ASSERT_TRUE(frame.getTooltip().isShowing());
    EXPECT_EQ(frame.getTooltipText().str(), kLongName);
    // Just as large as its text, under the cell.
    platform::PixelRect hint;
    ASSERT_TRUE(platform::getWindowRect(frame.getTooltip().getPopup(), hint));
    int width = 0;
    int height = 0;
    marlTooltip::measureText(kLongName, width, height);
    EXPECT_EQ(hint.width(), width);
    EXPECT_EQ(hint.height(), height);
    platform::PixelPoint under{name.getX(), name.getBottom() + 1};
    platform::clientToScreen(frame.getHandle(), under);
    EXPECT_EQ(hint.left, under.x);
    EXPECT_EQ(hint.top, under.y);

    const marlRect other = cellRect(1, 1);
    driver.moveTo(&frame, other.getX() + 5, other.getY() + other.getHeight() / 2);
    EXPECT_FALSE(frame.getTooltip().isShowing());

    // Off the window the hint goes; back over the same name it shows again.
    driver.moveTo(&frame, name.getX() + 5, name.getY() + name.getHeight() / 2);
    ASSERT_TRUE(frame.getTooltip().isShowing());
    driver.movePointerAway();
    EXPECT_FALSE(frame.getTooltip().isShowing());
    driver.moveTo(&frame, name.getX() + 6, name.getY() + name.getHeight() / 2);
    EXPECT_TRUE(frame.getTooltip().isShowing());
}

// A caption wider than its column goes on to a second line between its words; a word too wide
// for the column ends in "…", and the pointer over it shows the caption whole. No caption runs
// past its cell's edge.
TEST(GridCaptionTest, ACaptionWiderThanItsColumnWrapsOrEndsShortAndShowsWholeUnderThePointer) {
    WindowTestDriver driver;
    marlGridMemory grid;
    grid.setRowHeaderShown(0);
    addGridColumn(grid, L"Name", 2, kGridText, 0);
    addGridColumn(grid, L"PickedUp", 1, kGridText, 0, 0, 1, L"Picked Up");
    addGridColumn(grid, L"Commission", 1, kGridText, 0, 0, 1, L"Commissionable");
    grid.sourceAppendRow(1);
    grid.setValueAt(0, L"Name", L"Coffee Mug");
    GridFrame frame{&grid};
    frame.setFillScreen(0);
    frame.setCentered(0);
    frame.setBounds(20, 20, 240, 200);
    ASSERT_EQ(frame.showFrame(), 1);

    std::vector<std::string> cut;
    platform::DrawingContext::setClippedLineListener(
        [&cut](const std::string& text, int, int) { cut.push_back(text); });
    const std::vector<std::string> drawn = driver.drawnTexts(&frame);
    platform::DrawingContext::setClippedLineListener(nullptr);
    EXPECT_TRUE(cut.empty()) << cut.front();
    auto drawnLine = [&drawn](const std::string& text) {
        return std::find(drawn.begin(), drawn.end(), text) != drawn.end();
    };
    EXPECT_TRUE(drawnLine("Picked"));
    EXPECT_TRUE(drawnLine("Up"));
    EXPECT_FALSE(drawnLine("Picked Up"));
    EXPECT_FALSE(drawnLine("Commissionable"));
    const auto shortened = std::find_if(drawn.begin(), drawn.end(), [](const std::string& line) {
        return line.starts_with("Comm") && line.ends_with("\u2026");
    });
    EXPECT_NE(shortened, drawn.end());

    const marlRect* header = nullptr;
    for (const marlGrid::CellHit& hit : grid.getElidedCells())
        if (hit.row == -1 && hit.column == 2)
            header = &hit.rect;
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->getY(), grid.getHeaderBand().getY());
    driver.moveTo(&frame, header->getX() + header->getWidth() / 2, header->getY() + header->getHeight() / 2);
    ASSERT_TRUE(frame.getTooltip().isShowing());
    EXPECT_EQ(frame.getTooltipText().toUtf8(), "Commissionable");
    driver.movePointerAway();
    EXPECT_FALSE(frame.getTooltip().isShowing());
}

} // namespace
