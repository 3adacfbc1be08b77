#include "ControlTestSupport.h"
#include "DrawingScreen.h"
#include "marlGlobalServices.h"
#include "marlLabel.h"
#include "marlTheme.h"

#include <tuple>

namespace {

const marlColor kInk(0, 0, 0);

// The columns and rows that hold text-coloured pixels inside the rectangle, frame and underline
// rows left out.
void textInk(DrawingScreen& screen, const marlRect& rect, int& left, int& right) {
    left = -1;
    right = -1;
    for (int y = rect.getY() + 1; y < rect.getY() + rect.getHeight() - 2; ++y)
        for (int x = rect.getX() + 1; x < rect.getX() + rect.getWidth() - 1; ++x)
            if (screen.isColor(x, y, kInk)) {
                if (left < 0 || x < left)
                    left = x;
                right = std::max(right, x);
            }
}

struct LabelForm {
    int alignment;
    int framed;
    int underline;
    const wchar_t* drawn; // what the label must draw for "Name:"
};

class LabelFormTest : public ::testing::TestWithParam<LabelForm> {};

TEST_P(LabelFormTest, DrawsItsTextWithTheSpacingFrameAndUnderlineOfItsForm) {
    const LabelForm form = GetParam();
    const marlRect rect(10, 10, 180, 30);
    marlLabel label;
    label.setBounds(10, 10, 180, 30);
    label.setText(L"Name:");
    label.setAlignment(form.alignment);
    label.setFrameShown(form.framed);
    label.setUnderline(form.underline);
    label.setTextColor(kInk);
    DrawingScreen screen(200, 50);
    label.paint(&screen.drawable(), rect);

    // The reference: the expected text drawn alone the same way.
    DrawingScreen reference(200, 50);
    marlDrawable& drawable = reference.drawable();
    drawable.setFont(L"Arial", 10, 0, 0, 0);
    drawable.setForegroundColor(kInk);
    drawable.drawText(marlString(form.drawn), rect, form.alignment, 1, 1);

    int left = 0, right = 0, refLeft = 0, refRight = 0;
    textInk(screen, rect, left, right);
    textInk(reference, rect, refLeft, refRight);
    ASSERT_GE(refLeft, 0);
    EXPECT_EQ(left, refLeft);
    EXPECT_EQ(right, refRight);

    const marlColor grey(128, 128, 128);
    EXPECT_EQ(screen.isColor(10, 25, grey), form.framed == 1) << "left frame line";
    // The underline runs along the row above the bottom row; a framed label never shows it.
    const bool underlined = screen.isColor(100, 10 + 30 - 2, kInk);
    EXPECT_EQ(underlined, form.underline == 1 && form.framed == 0);
}

INSTANTIATE_TEST_SUITE_P(Forms, LabelFormTest,
                         ::testing::Values(LabelForm{2, 0, 0, L"Name: "}, LabelForm{2, 1, 0, L"Name: "},
                                           LabelForm{2, 0, 1, L"Name: "}, LabelForm{0, 0, 0, L"Name:"},
                                           LabelForm{0, 1, 0, L" Name:"}, LabelForm{0, 1, 1, L" Name:"},
                                           LabelForm{0, 0, 1, L"Name:"}, LabelForm{4, 1, 0, L"Name:"},
                                           LabelForm{4, 0, 1, L"Name:"}));

TEST(LabelTest, StartsRightAlignedUnfocusableAndPlainAndAHiddenOneOnlyFillsItsFace) {
    marlLabel label;
    EXPECT_EQ(label.getAlignment(), 2);
    EXPECT_EQ(label.isFocusable(), 0);
    EXPECT_EQ(label.getFontStyle1(), 0);
    EXPECT_EQ(label.getFontStyle2(), 0);
    EXPECT_EQ(label.getClassName(), marlString(L"marlLabel"));

    label.setText(L"Hidden");
    label.setTextColor(kInk);
    label.setVisible(0);
    DrawingScreen screen(200, 50);
    label.paint(&screen.drawable(), marlRect(10, 10, 180, 30));
    marlColor face;
    getThemeFaceColor(face);
    EXPECT_EQ(screen.count(face), 179 * 29); // fills leave out the last column and row
}

TEST(LabelTest, CopyPutsTheWholeTextOnTheClipboardAndAnEmptyLabelLeavesItAlone) {
    WindowTestDriver driver;
    marlLabel label;
    label.setText(L"Total: 12.50");
    marlLabel empty;
    CellFrame cells;
    ASSERT_TRUE(cells.show({{&label, 200, 30}, {&empty, 200, 30}}));

    driver.chooseNextPopupItem(marlLabel::kCopyCommand);
    driver.rightClick(&label);
    ASSERT_NE(driver.lastPrompt(), nullptr);
    ASSERT_EQ(driver.lastPrompt()->items.size(), 1u);
    EXPECT_EQ(driver.lastPrompt()->items[0].text, L"Copy");
    marlString pasted;
    ASSERT_TRUE(pasteFromClipboard(pasted));
    EXPECT_EQ(pasted.str(), L"Total: 12.50");

    driver.chooseNextPopupItem(marlLabel::kCopyCommand);
    driver.rightClick(&empty);
    ASSERT_TRUE(pasteFromClipboard(pasted));
    EXPECT_EQ(pasted.str(), L"Total: 12.50");

    driver.dismissNextPopup();
    copyToClipboard(L"kept");
    driver.rightClick(&label);
    ASSERT_TRUE(pasteFromClipboard(pasted));
    EXPECT_EQ(pasted.str(), L"kept");
}

TEST(LabelTest, TabMovesPastALabel) {
    WindowTestDriver driver;
    marlLabel label;
    marlComponent first;
    marlComponent second;
    CellFrame cells;
    ASSERT_TRUE(cells.show({{&first, 100, 30}, {&label, 100, 30}, {&second, 100, 30}}));
    cells.frame.setFocusTo(&first);
    driver.pressKey(platform::vk::Tab);
    EXPECT_TRUE(second.hasFocus());
}

} // namespace
