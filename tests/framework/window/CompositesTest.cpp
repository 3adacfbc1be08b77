/*
 * Draws control pictures on a small surface and compares single pixels, ink bounds and returned
 * rectangles with numbers worked out from the layout. The fixture gives each test a new surface
 * set to Arial 10 and puts the theme back afterwards, since the theme is shared by all tests.
 * Within a test, clearing the surface between pictures keeps the ink of one from satisfying a
 * check meant for the next. A cleared surface is white, so tests that look for white edges first
 * fill it with another colour.
 */
#include "DrawingScreen.h"
#include "marlDictionary.h"
#include "marlTheme.h"

#include <gtest/gtest.h>

namespace {

const marlColor kWhite(255, 255, 255);
const marlColor kBlack(0, 0, 0);
const marlColor kGrey(128, 128, 128);

class Composites : public testing::Test {
protected:
    Composites() { screen.drawable().setFont(L"Arial", 10, 0, 0, 0); }
    // Runs after a failed ASSERT too, so a test may switch the theme and leave early without
    // affecting the next one.
    void TearDown() override { setThemeNumber(1); }
    marlDrawable& d() { return screen.drawable(); }
    DrawingScreen screen{300, 200};
};

// The right and bottom edges are scanned as well. Only an exact colour counts, so the blended
// pixels at the rim of a letter don't match.
bool anyPixel(const DrawingScreen& screen, const marlRect& r, const marlColor& color) {
    for (int y = r.getY(); y <= r.getBottom(); ++y)
        for (int x = r.getX(); x <= r.getRight(); ++x)
            if (screen.isColor(x, y, color))
                return true;
    return false;
}

} // namespace

TEST_F(Composites, ButtonFaceWithoutColoursOfItsOwnTakesThePanelColours) {
    d().drawWrappedText(marlRect(10, 10, 100, 40), L"", 1, 0, 0, 0, L"", 0, kBlack, kBlack, 0);
    // 50 steps over 40 rows: the first row already shows the second band.
    EXPECT_EQ(describe(screen.pixel(50, 10)), "250,249,246") << "the panel background at the top";
    // The first row shows 250, one band below the panel's red of 251. Row 47 lies near the end of
    // rows 10 to 49, so its red has to fall between 201 and 250. The caption is empty so that no
    // letter covers the column.
    const marlColor low = screen.pixel(50, 47);
    EXPECT_LT(low.getRed(), 251);
    EXPECT_GE(low.getRed(), 251 - 50) << "darkened by at most 50";
    EXPECT_TRUE(screen.isColor(50, 49, kWhite)) << "the last row is left to the outline";

    setThemeByName(L"flat");
    screen.clear();
    d().drawWrappedText(marlRect(10, 10, 100, 40), L"", 1, 0, 0, 1, L"", 0, marlColor(200, 10, 10), kWhite,
                        0);
    EXPECT_TRUE(screen.isColor(50, 12, marlColor(200, 10, 10)));
    EXPECT_TRUE(screen.isColor(50, 47, marlColor(200, 10, 10))) << "no gradient in the flat theme";
    EXPECT_TRUE(screen.isColor(10, 10, kGrey)) << "bordered";
}

// The four numbers after the caption are, in order, enabled, highlighted, boxed and bordered. The
// cases vary them to show which one wins when several are set.
TEST_F(Composites, ButtonFaceCaptionColourFollowsTheState) {
    // Large bold text, so that stems hold pixels of the pure colour.
    d().setFont(L"Arial", 24, 1, 0, 0);
    const marlColor face(240, 240, 240);
    // This blue differs from the accent, the line grey, black and white, so finding it proves that
    // the caption's own colour was used.
    const marlColor ink(0, 0, 200);
    d().drawWrappedText(marlRect(0, 0, 150, 60), L"IH", 0, 0, 0, 0, L"", 0, face, ink, 1);
    EXPECT_FALSE(anyPixel(screen, marlRect(0, 0, 150, 60), ink));
    screen.clear();
    d().drawWrappedText(marlRect(0, 0, 150, 60), L"IH", 1, 0, 0, 0, L"", 0, face, ink, 0);
    EXPECT_TRUE(anyPixel(screen, marlRect(0, 0, 150, 60), ink));
    screen.clear();
    d().drawWrappedText(marlRect(0, 0, 150, 60), L"IH", 0, 0, 0, 0, L"", 0, face, ink, 0);
    EXPECT_FALSE(anyPixel(screen, marlRect(0, 0, 150, 60), ink));
    EXPECT_TRUE(anyPixel(screen, marlRect(0, 0, 150, 60), kGrey)) << "a disabled caption in the line colour";
    screen.clear();
    d().drawWrappedText(marlRect(0, 0, 150, 60), L"IH", 1, 1, 1, 0, L"", 0, face, ink, 0);
    EXPECT_TRUE(screen.isColor(1, 1, marlColor(53, 102, 151))) << "highlighted: the accent";
    EXPECT_TRUE(screen.isColor(0, 0, marlColor(53, 102, 151))) << "no black box while highlighted";
    EXPECT_TRUE(anyPixel(screen, marlRect(0, 0, 150, 60), kWhite)) << "text on the accent";
    screen.clear();
    d().drawWrappedText(marlRect(0, 0, 150, 60), L"", 1, 0, 1, 1, L"", 0, face, ink, 0);
    EXPECT_TRUE(screen.isColor(0, 0, kBlack)) << "boxed wins over bordered";
}

TEST_F(Composites, ButtonFaceWithAnImageBesideOrAbove) {
    ScratchFolder folder;
    const std::string file = folder.path() + "/icon.png";
    ASSERT_TRUE(writeTestPng(file, 20, 20));
    const marlString path = marlString::fromUtf8(file);
    d().drawWrappedText(marlRect(0, 0, 150, 40), L"Caption", 1, 0, 0, 0, path, 0, kBlack, kBlack, 0);
    // Box side min(150 / 3, 40 - 6) = 34 at (3, 3); the 20-pixel image centred in its 33 columns.
    EXPECT_TRUE(screen.isColor(9, 9, marlColor(255, 0, 0)));
    // (33 - 20) / 2 = 6 puts the image's first pixel at 3 + 6 = 9 and its last at 9 + 19 = 28. The
    // red start and the blue end together show that the image is neither shifted nor scaled.
    EXPECT_TRUE(screen.isColor(28, 28, marlColor(0, 0, 255)));
    EXPECT_FALSE(screen.isColor(29, 29, marlColor(0, 0, 255)));

    screen.clear();
    d().drawWrappedText(marlRect(0, 0, 100, 80), L"Below", 1, 0, 0, 0, path, 1, kBlack, kBlack, 0);
    const int line = d().getTextHeight(L"");
    // The line height depends on the font, so it is measured instead of written down. A height of
    // 16, for example, gives (80 - 16 - 10 - 1 - 20) / 2 = 16, the half being cut off.
    const int imageTop = (80 - line - 10 - 1 - 20) / 2;
    EXPECT_TRUE(screen.isColor(41, imageTop, marlColor(255, 0, 0)));
}

TEST_F(Composites, ButtonCaptionsShowTheirTranslation) {
    marlLanguageDictionary& dictionary = getLanguageDictionary();
    dictionary.setTranslation(L"Pay", L"Zahlen");
    // The translation is stored without the colon, yet "Summe:" is expected: the colon at the end
    // of the caption is carried over to the translated text.
    dictionary.setTranslation(L"Total:", L"Summe");
    // A translation of nothing but spaces counts as none, so the caption itself is shown and a
    // button is never left without text.
    dictionary.setTranslation(L"Blank", L"   ");
    struct Case {
        const wchar_t* text;
        const char* shown;
    };
    for (const Case c : {Case{L"Pay", "Zahlen"}, Case{L"Total:", "Summe:"}, Case{L"Blank", "Blank"},
                         Case{L"Unknown", "Unknown"}, Case{L"", ""}})
        EXPECT_EQ(translateLabel(c.text).toUtf8(), c.shown) << marlString(c.text).toUtf8();

    // The face draws the translated caption where the caption itself would stand.
    auto inkOf = [&](const marlString& caption, bool asButton) {
        screen.clear();
        // With the last argument at 1 the face is left out and only the caption is drawn, which
        // makes its ink comparable with that of plain text in the same rectangle.
        if (asButton)
            d().drawWrappedText(marlRect(0, 0, 200, 40), caption, 1, 0, 0, 0, L"", 0, kBlack, kBlack, 1);
        else
            d().drawText(caption, marlRect(0, 0, 200, 40), 4, 1, 1);
        int left = 0, top = 0, right = 0, bottom = 0;
        screen.inkBounds(left, top, right, bottom);
        // Two captions count as equal when their left and right edges and their number of inked
        // pixels agree. The vertical bounds are not part of the result.
        return std::to_string(left) + "," + std::to_string(right) + " " + std::to_string(screen.inked());
    };
    EXPECT_EQ(inkOf(L"Pay", true), inkOf(L"Zahlen", false));
    // Shows that the comparison above can tell the two words apart; without it, equal results
    // could also come from a measure that is too coarse.
    EXPECT_NE(inkOf(L"Pay", true), inkOf(L"Pay", false));
    // The dictionary outlives the test and TearDown restores only the theme. The checks above are
    // EXPECTs, which don't leave the test when they fail, so this line is still reached.
    dictionary.clear();
}

TEST_F(Composites, ThreeDimensionalFrameCutsAGapForItsCaption) {
    // The sunken frame has a white outer edge at the bottom right, which could not be told from an
    // untouched white surface.
    d().fillRectWithColor(marlRect(0, 0, 301, 201), marlColor(10, 10, 10));
    d().drawButtonFrame(marlRect(20, 20, 200, 60), 0, L"", 0);
    EXPECT_TRUE(screen.isColor(20, 20, marlColor(172, 168, 153))) << "sunken: the outer top-left is dark";
    EXPECT_TRUE(screen.isColor(219, 79, kWhite));
    // The frame is two rings: the outer one runs through (20, 20) and (219, 79), the inner one
    // lies a pixel further in, through (21, 21) and (218, 78).
    EXPECT_TRUE(screen.isColor(21, 21, marlColor(113, 111, 100)));
    EXPECT_TRUE(screen.isColor(218, 78, marlColor(241, 239, 226)));

    screen.clear();
    d().drawButtonFrame(marlRect(20, 100, 200, 60), 1, L"Group", 0);
    EXPECT_TRUE(screen.isColor(21, 100, kWhite) && screen.isColor(21, 101, marlColor(241, 239, 226)));
    int line = 0;
    for (int x = 20; x < 220; ++x)
        line += screen.isColor(x, 101, marlColor(241, 239, 226));
    const int tw = d().getTextWidth(L"Group");
    // Without a caption the inner top edge shows 200 - 3 = 197 pixels of this colour. A caption 30
    // pixels wide, for example, would take 39 of them and leave 158.
    EXPECT_EQ(line, 200 - 3 - (tw + 9)) << "the inner top edge has a gap as wide as the caption and 10";

    screen.clear();
    // The caption doesn't fit into 40 pixels, so it is dropped together with its gap, and the edge
    // keeps its full 40 - 3 = 37 pixels.
    d().drawButtonFrame(marlRect(20, 100, 40, 30), 1, L"Far too wide a caption", 0);
    int inner = 0;
    for (int x = 20; x < 60; ++x)
        inner += screen.isColor(x, 101, marlColor(241, 239, 226));
    EXPECT_EQ(inner, 37) << "no gap";
    EXPECT_FALSE(anyPixel(screen, marlRect(0, 85, 300, 14), kBlack)) << "and no caption";
}

TEST_F(Composites, TickBoxSitsByItsAlignment) {
    const marlColor green(0, 128, 0), dark(172, 168, 153);
    d().fillRectWithColor(marlRect(0, 0, 301, 201), green);
    // The cell is only 10 high, so the box shrinks to 10 by 10. Alignment 2 moves it to the right
    // end, columns 130 to 139 of a cell that runs from 100 to 139.
    d().drawTickBox(marlRect(100, 50, 40, 10), 1, 1, 0, 2, 1);
    // The box is the cell's last 10 columns: a sunken frame, dark at the top left, white at the bottom right.
    EXPECT_TRUE(screen.isColor(129, 54, green));
    EXPECT_TRUE(screen.isColor(130, 54, dark));
    EXPECT_TRUE(screen.isColor(139, 54, kWhite));
    EXPECT_TRUE(screen.isColor(140, 54, green));
    EXPECT_TRUE(screen.isColor(135, 50, dark));
    EXPECT_TRUE(screen.isColor(135, 59, kWhite));
    EXPECT_TRUE(screen.isColor(131 + 1, 51 + 1, kBlack)) << "the cross";

    d().drawTickBox(marlRect(100, 100, 40, 40), 0, 0, 0, 0, 1);
    // In a larger cell the box stays at 15 pixels: centred, it starts at row 100 + 12 = 112, and
    // alignment 0 puts it in columns 100 to 114. It is unticked here, so that no mark covers the
    // pixel checked in its middle.
    const int top = 100 + (40 - 15) / 2;
    EXPECT_TRUE(screen.isColor(100, top, dark));
    EXPECT_TRUE(screen.isColor(114, top + 5, kWhite));
    EXPECT_TRUE(screen.isColor(115, top + 5, green));
    EXPECT_TRUE(screen.isColor(107, top + 7, marlColor(212, 212, 212))) << "disabled inside";

    screen.clear();
    d().setForegroundColor(marlColor(0, 120, 0));
    // The last argument at 0 draws the bare tick without a box. Its shape depends on the drawing,
    // so only a minimum number of pixels is asked for.
    d().drawTickBox(marlRect(0, 0, 30, 20), 1, 1, 0, 0, 0);
    EXPECT_GT(screen.count(marlColor(0, 120, 0)), 10) << "a tick in the foreground colour";
}

TEST_F(Composites, HeaderCellRunsFrom229Downwards) {
    d().drawHeaderCell(marlRect(0, 0, 50, 20));
    EXPECT_EQ(describe(screen.pixel(5, 1)), "228,228,228");
    // The grey falls by one each row: 229 - 1 = 228 in row 1 and 229 - 18 = 211 in row 18. Row 19
    // belongs to the border.
    EXPECT_EQ(describe(screen.pixel(5, 18)), "211,211,211");
    EXPECT_TRUE(screen.isColor(5, 19, kGrey)) << "the border";
    setThemeByName(L"flat");
    d().drawHeaderCell(marlRect(0, 30, 50, 20));
    // Row 47 is 17 rows into this cell, where the gradient would have reached 212; the flat theme
    // keeps 229 all the way down.
    EXPECT_EQ(describe(screen.pixel(5, 47)), "229,229,229");

    screen.clear();
    // The flat theme is still set from the check above, so the theme whose accent is expected has
    // to be named again.
    setThemeByName(L"taupe");
    d().drawHeaderText(marlRect(0, 100, 100, 20), L"Head", 0);
    EXPECT_TRUE(screen.isColor(80, 102, marlColor(53, 102, 151)));
    EXPECT_TRUE(screen.isColor(50, 119, kGrey)) << "grey underline";
}

TEST_F(Composites, FieldsReturnTheirButtons) {
    marlRect button;
    d().drawDropDownField(marlRect(10, 10, 120, 24), L"Choice", button, 1, 0);
    // The button fills the right end of the field: 10 + 120 - 18 = 112. Callers get it back
    // through the reference argument, and each further call overwrites it.
    EXPECT_EQ(button.getX(), 112);
    EXPECT_EQ(button.getWidth(), 18);
    EXPECT_EQ(button.getHeight(), 24);
    EXPECT_TRUE(screen.isColor(50, 30, kWhite));
    EXPECT_TRUE(screen.isColor(10, 10, kGrey));
    d().drawDropDownField(marlRect(10, 50, 120, 24), L"Choice", button, 0, 0);
    EXPECT_TRUE(screen.isColor(11, 72, marlColor(230, 226, 214))) << "disabled: the shade";
    d().drawDropDownField(marlRect(10, 90, 120, 24), L"Choice", button, 1, 1);
    EXPECT_TRUE(screen.isColor(11, 91, marlColor(53, 102, 151)));

    marlRect leftButton, rightButton;
    d().drawLeftRightField(marlRect(150, 10, 120, 24), L"7", leftButton, rightButton, 1, 0);
    EXPECT_EQ(leftButton.getX(), 150);
    // The right button starts at 150 + 120 - 18 = 252, while the left one shares the field's own
    // left edge.
    EXPECT_EQ(rightButton.getX(), 252);
    EXPECT_EQ(rightButton.getWidth(), 18);
}

TEST_F(Composites, CheckBoxAndRadioPlaceGlyphAndText) {
    const marlRect rect(10, 10, 200, 30);
    const marlColor green(0, 128, 0);
    d().fillRectWithColor(marlRect(0, 0, 301, 201), green);
    d().drawCheckBoxWithText(rect, L"Right", 1, 1, 0, 0, 0, 2, 1);
    const int g = d().getTextHeight(L"");
    // The glyph is as large as a line of text and is centred vertically, one row up. With a line
    // height of 16, for example, gy is 10 + 7 - 1 = 16, and the glyph takes columns gx to gx + 14,
    // which is why gx + g - 1 is green again.
    const int gx = rect.getRight() - g, gy = 10 + (30 - g) / 2 - 1;
    EXPECT_TRUE(screen.isColor(gx, gy, kGrey)) << "the glyph's corner";
    EXPECT_TRUE(screen.isColor(gx + g - 2, gy + 5, kWhite)) << "its last column";
    EXPECT_TRUE(screen.isColor(gx + g - 1, gy + 5, green));
    EXPECT_TRUE(screen.isColor(gx - 1, gy + 5, green));

    int left = 0, top = 0, right = 0, bottom = 0;

    screen.clear();
    d().drawRadioButtonWithText(marlRect(10, 10, 200, 30), L"", 1, 1, 0, 0, 0, 4);
    screen.inkBounds(left, top, right, bottom);
    // The rectangle covers columns 10 to 209, so the free space on both sides has to be equal,
    // with 2 pixels allowed for rounding. Ink from 102 to 117, for example, leaves 92 on each
    // side.
    EXPECT_LE(std::abs((left - 10) - (209 - right)), 2) << "centred without text";

    screen.clear();
    d().drawCheckBoxWithText(rect, L"Left", 0, 1, 0, 1, 0, 0, 0);
    EXPECT_TRUE(screen.isColor(100, 20, marlColor(206, 202, 199))) << "the face behind";
}

TEST_F(Composites, NoneLeavesAColourChanged) {
    ScratchFolder folder;
    marlDrawable& dr = d();
    // Values that no picture would set by chance. They are compared once, after all the calls, so
    // a failure says that some picture left a colour changed but not which one. A new picture is
    // covered only when it is added to the list by hand.
    dr.setBackgroundColor(marlColor(1, 2, 3));
    dr.setForegroundColor(marlColor(4, 5, 6));
    marlRect a, b;
    dr.drawWrappedText(marlRect(0, 0, 80, 30), L"x", 1, 1, 1, 1, L"", 0, kWhite, kBlack, 0);
    dr.drawCalendarTile(marlRect(0, 0, 80, 30), L"x", 0, 0, 0, 0, L"", 0, kWhite, kBlack, 0);
    dr.drawButtonFrame(marlRect(0, 0, 80, 30), 1, L"x", 0);
    dr.drawRoundedGroupFrame(marlRect(0, 0, 80, 30), marlColor(9, 9, 9), L"x", 0);
    dr.drawTickBox(marlRect(0, 0, 20, 20), 1, 1, 0, 0, 1);
    dr.drawCheckBoxWithText(marlRect(0, 0, 80, 30), L"x", 1, 1, 0, 1, 0, 0, 0);
    dr.drawRadioButtonWithText(marlRect(0, 0, 80, 30), L"x", 1, 1, 0, 0, 0, 0);
    dr.drawHeaderText(marlRect(0, 0, 80, 30), L"x", 0);
    dr.drawHeaderCell(marlRect(0, 0, 80, 30));
    dr.drawDropDownField(marlRect(0, 0, 80, 30), L"x", a, 1, 1);
    dr.drawLeftRightField(marlRect(0, 0, 80, 30), L"x", a, b, 1, 1);
    dr.drawPageUpButton(marlRect(0, 0, 18, 18), 1, 1);
    dr.drawFolderIcon(marlRect(0, 0, 20, 20));
    dr.drawFileIcon(marlRect(0, 0, 20, 20));
    dr.drawDesignTile(marlRect(0, 0, 80, 80), L"x", 0, 1, a);
    dr.drawEffectText(L"x", marlRect(0, 0, 80, 30), 0, 0);
    EXPECT_EQ(describe(dr.getBackgroundColor()), "1,2,3");
    EXPECT_EQ(describe(dr.getForegroundColor()), "4,5,6");
}

TEST_F(Composites, DesignTileReturnsItsInnerRectangle) {
    marlRect inner;
    d().drawDesignTile(marlRect(0, 0, 80, 80), L"", 0, 0, inner);
    // m = 10, c = 20: the inner rectangle (10, 10, 60, 60), returned one pixel in.
    EXPECT_EQ(inner.getX(), 11);
    EXPECT_EQ(inner.getY(), 11);
    EXPECT_EQ(inner.getWidth(), 59);
    EXPECT_TRUE(screen.isColor(10, 10, kBlack)) << "outlined in the foreground";
    EXPECT_TRUE(screen.isColor(1, 31, kBlack)) << "the left handle";
    EXPECT_TRUE(screen.isColor(30, 1, kBlack)) << "the top handle";
}
