/*
 * Covers the colour chart's palette and clicks, the field that asks a dialog for a colour, and the
 * list of installed fonts. The chart tests share a fixture that places the chart but doesn't show
 * it, since one of them needs the state before any painting. Dialogs are replaced through a hook
 * that answers at once, so no window waits for a user.
 */
#include "ChoiceFixtures.h"
#include "DrawingScreen.h"
#include "marlColorChart.h"
#include "marlColorDialogHook.h"
#include "marlInstalledFonts.h"

namespace {

TEST(ColorChartTest, ThePaletteInOrderAndItsEnds) {
    marlColorChart chart;
    struct Case {
        int index;
        int answer;
        marlColor color;
    };
    const Case cases[] = {
        {0, 1, marlColor(255, 255, 255)},  {1, 1, marlColor(46, 39, 33)},     {7, 1, marlColor(210, 10, 39)},
        {24, 1, marlColor(141, 204, 173)}, {42, 1, marlColor(154, 148, 124)}, {48, 1, marlColor(65, 46, 40)},
    };
    for (const Case& c : cases) {
        // An unlikely start colour shows whether the call wrote to it: a valid index must replace
        // it, a refused one must leave it alone.
        marlColor color(1, 2, 3);
        EXPECT_EQ(chart.getColorAt(c.index, color), c.answer);
        EXPECT_TRUE(sameColor(color, c.color)) << c.index << ": " << describe(color);
    }
    // Just past either end of the 49 colours, 0 to 48.
    for (int index : {49, -1}) {
        marlColor color(1, 2, 3);
        EXPECT_EQ(chart.getColorAt(index, color), 0);
        EXPECT_TRUE(sameColor(color, marlColor(1, 2, 3)));
    }
}

struct ChartInFrameTest : ::testing::Test {
    marlColorChart chart;
    ChoiceRecorder heard;
    ControlFrame frame;
    void SetUp() override {
        chart.setSelectionHandler(&heard);
        frame.place(&chart, 0, 0, 390, 390);
    }
};

TEST_F(ChartInFrameTest, NothingIsReportedBeforeTheFirstPaint) {
    // The press goes straight to the chart, as there is no window yet. Once painted, (70, 70)
    // would lie in the swatch of row 1, column 1, which starts at 60 and is 50 wide.
    MouseEvent press;
    press.setPosition(70, 70);
    chart.mousePressed(press);
    EXPECT_TRUE(heard.selections.empty());
}

TEST_F(ChartInFrameTest, SwatchesOfFiftyPixelsAClickReportsTheIndexTheGapNothing) {
    frame.show();
    const auto& swatches = chart.getSwatches();
    // Each swatch of 50 is followed by a gap of 5, so they start 55 apart; seven of them and the
    // leading 5 fill the 390 pixels exactly.
    const int offsets[] = {5, 60, 115, 170};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(swatches[static_cast<size_t>(c)].rect.getX(), offsets[c]);
        EXPECT_EQ(swatches[static_cast<size_t>(c)].rect.getWidth(), 50);
        // Seven swatches make a row, so index c * 7 is the first of row c.
        EXPECT_EQ(swatches[static_cast<size_t>(c * 7)].rect.getY(), offsets[c]);
    }
    // The index runs along the rows: 2 * 7 + 1 = 15.
    frame.clickAt(60 + 10, 115 + 10); // row 2, column 1
    ASSERT_EQ(heard.selections.size(), 1u);
    const SelectionEvent& event = heard.selections[0];
    EXPECT_EQ(event.getSourceId(), chart.getId());
    EXPECT_EQ(event.getText1().str(), L"15");
    EXPECT_EQ(event.getText2().str(), L"15");
    EXPECT_EQ(event.getSelectionText2().str(), L"15");
    EXPECT_TRUE(event.getSelectionText1().isEmpty());
    // Column 0 covers 5 to 54 and column 1 starts at 60, so 57 hits neither.
    frame.clickAt(57, 20); // the gap between two swatches
    EXPECT_EQ(heard.selections.size(), 1u);
    frame.doubleClickAt(20, 20);
    // Both presses of the double click report, which adds two to the one before.
    EXPECT_EQ(heard.selections.size(), 3u);
}

// Answers with `confirm` and writes the colour only when that is not 0, as a cancelled dialog
// would. The counter proves that the field asked even when nothing changed.
class ScriptedColorDialog : public IColorDialogHook {
public:
    int askColor(marlComponent*, marlColor& color) override {
        ++asked;
        if (confirm)
            color = marlColor(12, 34, 56);
        return confirm;
    }
    int asked = 0;
    int confirm = 1;
};

TEST(ColorChooserFieldTest, AClickAsksTheDialogAndTakesOnlyAConfirmedColour) {
    ControlFrame frame;
    marlColorChooserField field;
    EXPECT_TRUE(sameColor(field.getColor(), marlColor(0, 0, 0)));
    EXPECT_EQ(field.isFocusable(), 0);
    frame.place(&field, 10, 10, 60, 24);
    frame.show();
    frame.clickAt(20, 20); // no dialog registered: nothing happens
    EXPECT_TRUE(sameColor(field.getColor(), marlColor(0, 0, 0)));
    ScriptedColorDialog dialog;
    setColorDialogHook(&dialog);
    dialog.confirm = 0;
    frame.clickAt(20, 20);
    EXPECT_TRUE(sameColor(field.getColor(), marlColor(0, 0, 0)));
    dialog.confirm = 1;
    frame.clickAt(20, 20);
    // Taken back before the local dialog goes out of scope, or later clicks would reach a
    // destroyed object.
    setColorDialogHook(nullptr);
    // The first click came before the hook was registered, so only two were asked.
    EXPECT_EQ(dialog.asked, 2);
    EXPECT_TRUE(sameColor(field.getColor(), marlColor(12, 34, 56)));
}

TEST(InstalledFontsTest, ListedOnceSortedWithoutCaseDuplicatesOrVerticalNames) {
    std::vector<marlString>& fonts = listInstalledFonts();
    ASSERT_FALSE(fonts.empty());
    bool liberation = false;
    for (size_t i = 0; i < fonts.size(); ++i) {
        liberation = liberation || fonts[i].equalsIgnoreCase(L"Liberation Sans");
        EXPECT_NE(fonts[i].getCharAt(0), L'@');
        if (i > 0) {
            // Strictly less without regard to case proves both the order and that no name occurs
            // twice.
            EXPECT_LT(fonts[i - 1].compareIgnoreCase(fonts[i]), 0) << narrow(fonts[i]);
        }
    }
    EXPECT_TRUE(liberation);
    // A second call hands out the same list object, not a new one.
    EXPECT_EQ(&listInstalledFonts(), &fonts);

    std::vector<marlString> list;
    // Of six names three stay: the one with @ and the empty one are refused, and "ARIAL" is
    // already there as "arial".
    for (const wchar_t* name : {L"Tahoma", L"arial", L"@MS Gothic", L"", L"ARIAL", L"Courier New"})
        addInstalledFontName(list, name);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].str(), L"arial"); // the letter case of its first report
    EXPECT_EQ(list[1].str(), L"Courier New");
    EXPECT_EQ(list[2].str(), L"Tahoma");
}

} // namespace
