/*
 * Paints separators onto an off-screen surface and checks the pixels, then checks which texts a
 * right click offers for translation. The heading cases share one parameterized test, which works
 * out the expected start of the text from the alignment and the measured width. The menu test
 * shows real controls in a frame and records the calls to a registered hook. That hook is global
 * state, so it has to be cleared again before the test ends.
 */
#include "ControlTestSupport.h"
#include "DrawingScreen.h"
#include "marlChangeTextMenu.h"
#include "marlSeparator.h"

namespace {

const marlColor kInk(0, 0, 0);

// First and last columns of text ink (dark pixels off the line rows).
void headingColumns(DrawingScreen& screen, int lineRow, int& first, int& last) {
    // Both stay -1 when no text was drawn, which the "none" case relies on.
    first = -1;
    last = -1;
    for (int x = 0; x < 460; ++x)
        for (int y = 10; y < 40; ++y)
            if (y != lineRow && y != lineRow + 1 && screen.pixel(x, y).getRed() < 100) {
                if (first < 0)
                    first = x;
                // Overwritten in each column that has ink, so it ends at the rightmost one. One
                // dark pixel settles a column. The limit of 100 keeps out the line's grey of 128.
                last = x;
                break;
            }
}

struct HeadingCase {
    int alignment;
    const wchar_t* heading;
    const char* where; // "left", "middle", "right", "none"
};

class SeparatorHeadingTest : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(SeparatorHeadingTest, StandsWhereItsAlignmentPutsIt) {
    const HeadingCase& c = GetParam();
    marlSeparator separator;
    separator.setText(c.heading);
    separator.setAlignment(c.alignment);
    separator.setTextColor(kInk);
    DrawingScreen screen(460, 50);
    const int x = 20, y = 10, w = 400, h = 30;
    separator.paint(&screen.drawable(), marlRect(x, y, w, h));
    const int lineRow = y + h / 2;
    // The etched line: grey over white, broken where the heading stands.
    EXPECT_TRUE(screen.isColor(x + 2, lineRow, marlColor(128, 128, 128)));
    EXPECT_TRUE(screen.isColor(x + 2, lineRow + 1, marlColor(255, 255, 255)));
    int first = 0, last = 0;
    headingColumns(screen, lineRow, first, last);
    // The expected positions are measured in this font, so it has to match the one the separator
    // draws its heading with.
    screen.drawable().setFont(L"Arial", 10, 1, 0, 0);
    const int textWidth = screen.drawable().getTextWidth(marlString(L" ") + c.heading + L" ");
    const std::string where = c.where;
    if (where == "none") {
        // A heading too wide for the line is left out altogether, not cut short.
        EXPECT_EQ(first, -1);
        return;
    }
    // The text keeps 30 pixels from either end. For a width of 60 the starts are 20 + 30 = 50, 20
    // + 400 - 1 - 30 - 60 = 329 and 20 + 340 / 2 = 190.
    const int start = where == "left"    ? x + 30
                      : where == "right" ? x + w - 1 - 30 - textWidth
                                         : x + (w - textWidth) / 2;
    // The width of both padding spaces; half of it is the gap before the first letter. The few
    // pixels of tolerance allow for the blank edge inside a glyph.
    const int space = textWidth - screen.drawable().getTextWidth(c.heading);
    EXPECT_GE(first, start + space / 2 - 1);
    EXPECT_LE(first, start + space / 2 + 3);
    EXPECT_LE(last, start + textWidth);
    // Behind the heading the line is covered.
    EXPECT_FALSE(screen.isColor(start + textWidth / 2, lineRow + 1, marlColor(255, 255, 255)));
}

INSTANTIATE_TEST_SUITE_P(
    Headings, SeparatorHeadingTest,
    ::testing::Values(HeadingCase{0, L"Payment", "left"}, HeadingCase{4, L"Payment", "middle"},
                      HeadingCase{1, L"Payment", "middle"}, HeadingCase{2, L"Payment", "right"},
                      HeadingCase{0,
                                  L"A heading far too long to stand on a separator that is "
                                  L"only four hundred pixels wide",
                                  "none"}));

TEST(SeparatorTest, AVerticalSeparatorIgnoresItsHeading) {
    marlSeparator separator;
    separator.setText(L"Payment");
    separator.setHorizontal(0);
    DrawingScreen screen(100, 100);
    separator.paint(&screen.drawable(), marlRect(10, 10, 40, 80));
    // The line stands at half the width, 10 + 40 / 2 = 30, with its white partner one pixel to the
    // right.
    EXPECT_TRUE(screen.isColor(30, 50, marlColor(128, 128, 128)));
    EXPECT_TRUE(screen.isColor(31, 50, marlColor(255, 255, 255)));
    int dark = 0;
    for (int x = 10; x < 50; ++x)
        for (int y = 10; y < 90; ++y)
            if (screen.pixel(x, y).getRed() < 100)
                ++dark;
    EXPECT_EQ(dark, 0);
}

class RecordingChangeTextMenu : public IChangeTextMenuHook {
public:
    int showChangeTextMenu(marlComponent*, const marlPoint&, const marlString& text, int showMenu) override {
        // The suffix makes a call without a menu fail the comparison as well.
        texts.push_back(text.toUtf8() + (showMenu ? "" : " (no menu)"));
        return 1;
    }
    std::vector<std::string> texts;
};

TEST(ChangeTextMenuTest, RightClicksOfferTheTranslationOfTheTextUnderThePointer) {
    WindowTestDriver driver;
    RecordingChangeTextMenu hook;
    marlSeparator titled;
    titled.setText(L"Payment");
    marlSeparator plain;
    CellFrame cells;
    ASSERT_TRUE(cells.show({{&titled, 300, 30}, {&plain, 300, 30}}));
    // Until the translation dialog registers, nothing is offered.
    driver.rightClick(&titled);
    setChangeTextMenuHook(&hook);
    driver.rightClick(&titled);
    driver.rightClick(&plain);
    // The hook is a local object, so it is unregistered before it goes out of scope. The last
    // check needs this too: with no hook the call answers 0.
    setChangeTextMenuHook(nullptr);
    // A single entry covers two things: the click before registration was not recorded, and a
    // separator without text never reaches the hook.
    EXPECT_EQ(hook.texts, (std::vector<std::string>{"Payment"}));
    EXPECT_EQ(showChangeTextMenu(nullptr, marlPoint(), L"Payment", 1), 0);
}

} // namespace
