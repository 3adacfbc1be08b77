/*
 * Checks how a table panel shares its area among columns and rows and places children in the
 * cells. Tests declare columns and rows first, add children to cells by column and row, then call
 * layoutChildren with a position and size and read the results from the columns or the children.
 * The expected numbers count one pixel of gap between neighbouring columns or rows.
 */
#include "marlTablePanel.h"

#include <gtest/gtest.h>

namespace {

// Carries a class name of the test's choice, since the panel's height rule for single-line
// controls goes by that name.
class NamedComponent : public marlComponent {
public:
    explicit NamedComponent(const wchar_t* className = L"marlComponent") { setClassName(className); }
};

std::vector<int> sizes(const marlTablePanel& panel) {
    std::vector<int> out;
    for (const auto& column : panel.getColumns())
        out.push_back(column.size);
    return out;
}

std::vector<int> positions(const marlTablePanel& panel) {
    std::vector<int> out;
    for (const auto& column : panel.getColumns())
        out.push_back(column.position);
    return out;
}

// Sizes are worked out after the gaps are taken off. In the first case 301 less two gaps is 299,
// less the fixed 100 is 199, so the fills get 100 and 99; both -1 and 2258 ask for a fill. In the
// second, 240 pixels for a wish of 300 scales 200 and 100 to 160 and 80. In the third, 300 less
// the cap of 50 leaves 125 for each other fill.
TEST(TablePanelTest, ColumnsShareTheWidthAsTheLayoutRulesSay) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> columns; // requested size, maximum
        int width;
        std::vector<int> sizes;
    };
    const std::vector<Case> cases = {
        {"fixed then two fills, remainder to the first fill",
         {{100, -1}, {-1, -1}, {2258, -1}},
         301,
         {100, 100, 99}},
        {"fixed too wide are cut by the same share", {{200, -1}, {100, -1}}, 241, {160, 80}},
        {"a capped fill takes its cap, the others share the rest",
         {{-1, -1}, {-1, 50}, {-1, -1}},
         302,
         {125, 50, 125}},
        {"all capped: caps ignored, pixels dealt out", {{-1, 10}, {-1, 10}}, 102, {51, 50}},
        {"no fill: the rest stays empty", {{50, -1}, {60, -1}}, 300, {50, 60}},
    };
    for (const Case& c : cases) {
        marlTablePanel panel;
        for (const auto& [size, maximum] : c.columns)
            panel.addColumn(size, maximum);
        panel.addRow(20, -1);
        NamedComponent a;
        NamedComponent b;
        panel.addComponent(&a, 0, 0, 1, 1, -1);
        panel.addComponent(&b, 0, 0, 1, 1, -1);
        panel.layoutChildren(0, 0, c.width, 20);
        EXPECT_EQ(sizes(panel), c.sizes) << c.name;
    }
}

TEST(TablePanelTest, ColumnsFollowOneAnotherWithTheGap) {
    marlTablePanel panel;
    panel.addColumn(100, -1);
    panel.addColumn(-1, -1);
    panel.addColumn(-1, -1);
    panel.addRow(-1, -1);
    panel.addRow(10, -1);
    NamedComponent a;
    NamedComponent b;
    panel.addComponent(&a, 0, 0, 1, 1, -1);
    panel.addComponent(&b, 1, 0, 1, 1, -1);
    panel.layoutChildren(7, 0, 301, 100);
    // The first column starts at the given x of 7; each next one starts at 7 + 100 + 1 = 108 and
    // 108 + 100 + 1 = 209.
    EXPECT_EQ(positions(panel), (std::vector<int>{7, 108, 209}));
}

// The area fits exactly, 3 x 50 + 2 gaps = 152 wide and 2 x 60 + 1 gap = 121 high, so no cutting
// blurs the results.
TEST(TablePanelTest, CellsAreClampedSpansShortenedAndSingleLineControlsKeepThirtyPixels) {
    marlTablePanel panel;
    panel.setMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i)
        panel.addColumn(50, -1);
    EXPECT_EQ(panel.addRow(60, -1), 0);
    EXPECT_EQ(panel.addRow(60, -1), 1);
    NamedComponent field(L"marlTextField");
    NamedComponent label(L"marlLabel");
    NamedComponent far;
    NamedComponent spanned;
    panel.addComponent(&field, 0, 0, 1, 1, -1);
    panel.addComponent(&label, 1, 0, 1, 1, -1);
    // Column 5 and row 9 do not exist; the child lands in the last ones, 2 and 1.
    panel.addComponent(&far, 5, 9, 1, 1, -1);
    // Three columns from column 1 would run past the edge, so the span shrinks to 2.
    panel.addComponent(&spanned, 1, 1, 3, 1, -1);
    panel.addComponent(&spanned, 0, 0, 1, 1, -1); // already placed: ignored
    panel.layoutChildren(0, 0, 152, 121);
    // The text field keeps 30 of the row's 60 pixels while the label beside it fills the row.
    EXPECT_EQ(field.getHeight(), 30);
    EXPECT_EQ(label.getHeight(), 60);
    EXPECT_EQ(far.getCellColumn(), 2);
    EXPECT_EQ(far.getCellRow(), 1);
    EXPECT_EQ(spanned.getCellColumnSpan(), 2);
    EXPECT_EQ(spanned.getX(), 51);
    EXPECT_EQ(spanned.getWidth(), 101); // two columns and the gap between them
    EXPECT_EQ(panel.getChildren().size(), 4u);
}

// The single-cell case sets the 30 pixel rule aside: even a text field fills the area. Margins run
// left, top, right, bottom, so x is 1 + 20 = 21, width 300 - 20 - 5 = 275 and height 200 - 10 - 15
// = 175.
TEST(TablePanelTest, OneFillCellWithOneChildGivesItTheWholeAreaWhateverItIs) {
    marlTablePanel panel;
    panel.setMargins(20, 10, 5, 15);
    panel.addColumn(2258, -1);
    panel.addRow(2258, -1);
    NamedComponent field(L"marlTextField");
    panel.addComponent(&field, 3, 3, 2, 2, -1);
    panel.layoutChildren(1, 1, 300, 200);
    EXPECT_EQ(field.getX(), 21);
    EXPECT_EQ(field.getY(), 11);
    EXPECT_EQ(field.getWidth(), 275);
    EXPECT_EQ(field.getHeight(), 175);
}

TEST(TablePanelTest, HiddenPanelsHideTheirWholeSubtree) {
    marlTablePanel outer;
    marlTablePanel inner;
    NamedComponent deep;
    outer.addColumn(-1, -1);
    outer.addRow(-1, -1);
    inner.addColumn(-1, -1);
    inner.addRow(-1, -1);
    outer.addComponent(&inner, 0, 0, 1, 1, -1);
    inner.addComponent(&deep, 0, 0, 1, 1, -1);
    outer.setVisible(0);
    // Only the outer panel was switched, yet a child two levels down reports hidden, and it comes
    // back the same way.
    EXPECT_FALSE(deep.isVisible());
    outer.setVisible(1);
    EXPECT_TRUE(deep.isVisible());
    EXPECT_EQ(outer.findComponentById(deep.getId()), &deep);
    // Id 0 matches nothing, so it can stand for "no component".
    EXPECT_EQ(outer.findComponentById(0), nullptr);
}

} // namespace
