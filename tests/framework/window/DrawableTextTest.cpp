/*
 * Checks how text is measured, placed, cut, wrapped and turned, and how stored values are
 * formatted for display. The drawing tests share a fixture whose screen has a 10 point font
 * selected; they draw a text and judge it by the bounds, rows or colours of its ink, with small
 * tolerances where glyph shapes matter. Screens are cleared between drawings because ink bounds
 * cover whatever is on the surface. The formatting test needs no surface and compares strings.
 */
#include "DrawingScreen.h"
#include "marlDates.h"
#include "marlDisplayFormat.h"

#include <gtest/gtest.h>

namespace {

// Rows that hold ink, grouped into bands of consecutive rows.
std::vector<std::pair<int, int>> inkBands(const DrawingScreen& screen, int width, int height) {
    std::vector<std::pair<int, int>> bands;
    const marlColor white(255, 255, 255);
    bool inBand = false;
    for (int y = 0; y < height; ++y) {
        bool inked = false;
        // One inked pixel decides the row, so the scan stops there.
        for (int x = 0; x < width && !inked; ++x)
            inked = !screen.isColor(x, y, white);
        // A white row ends the current band, so the next inked row opens a new one. Ink on rows 3,
        // 4, 5 and 9 gives (3, 5) and (9, 9).
        if (inked && !inBand)
            bands.push_back({y, y});
        if (inked)
            bands.back().second = y;
        inBand = inked;
    }
    return bands;
}

class DrawableText : public testing::Test {
protected:
    // The screen member is built before this body runs, so the font is set on a drawable that
    // already has a context. Without one it would not be kept.
    DrawableText() { screen.drawable().setFont(L"Arial", 10, 0, 0, 0); }
    void ink(int& left, int& top, int& right, int& bottom) { screen.inkBounds(left, top, right, bottom); }
    DrawingScreen screen{300, 200};
};

} // namespace

// A point is 1/72 inch, so 10 points are 10 * 96 / 72 = 13.33 pixels, rounded to 13. Line height
// ignores the text passed in: it is the height of "AAA" plus 1, here 16, and the same for an empty
// string.
TEST_F(DrawableText, PointsBecomePixelsAt96DpiAndTheLineHeightIsAaaPlusOne) {
    marlDrawable& d = screen.drawable();
    EXPECT_EQ(screen.context().font().pixelHeight, 13) << "10 points at 96 dpi";
    EXPECT_EQ(d.getFont().getFaceName().toUtf8(), "Arial");
    // Requested names are mapped to installed families with their own metrics. The pixel numbers
    // in these tests hold for those families, so another mapping would shift them.
    EXPECT_EQ(screen.context().resolvedFamily(), "Liberation Sans");
    const int aaa = screen.context().measureText("AAA").height;
    EXPECT_EQ(d.getTextHeight(L"anything"), aaa + 1);
    EXPECT_EQ(d.getTextHeight(L""), 16);
    EXPECT_EQ(d.getTextWidth(L"AAA"), 27);
    EXPECT_EQ(d.getTextWidth(L""), 0);

    d.setFont(L"Courier New", 20, 1, 0, 0);
    EXPECT_EQ(screen.context().font().pixelHeight, 27) << "20 points: 26.67 pixels, to the nearest";
    EXPECT_TRUE(screen.context().font().bold);
    EXPECT_EQ(screen.context().resolvedFamily(), "Liberation Mono");
    d.setFont(L"Times New Roman", 10, 0, 1, 0);
    EXPECT_EQ(screen.context().resolvedFamily(), "Liberation Serif");
}

TEST_F(DrawableText, SingleLinePlacementByCode) {
    marlDrawable& d = screen.drawable();
    // One line plus two spare rows, 16 + 2 = 18 here, as the band in which the ink of a line has
    // to lie. "Mg" is drawn because it has both a tall letter and one that goes below the
    // baseline.
    const int lineBox = d.getTextHeight(L"") + 2;
    int left = 0, top = 0, right = 0, bottom = 0;
    struct Case {
        int align;
        int verticalCentre;
    };
    // Code 1 and code 0: the line at the top.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{1, 1}}) {
        screen.clear();
        EXPECT_EQ(d.drawText(L"Mg", marlRect(10, 20, 200, 100), c.align, 1, c.verticalCentre), 1);
        ink(left, top, right, bottom);
        EXPECT_GE(top, 20) << c.align;
        EXPECT_LT(bottom, 20 + lineBox) << c.align;
    }
    screen.clear();
    d.drawText(L"Mg", marlRect(10, 20, 200, 100), 0, 1, 1);
    ink(left, top, right, bottom);
    // The box covers rows 20 to 119, so the two differences are the free rows above and below the
    // ink. The tolerance of 4 allows for the uneven space above and below the glyphs.
    EXPECT_LE(std::abs((top - 20) - (119 - bottom)), 4) << "vertically centred";
    EXPECT_LE(left - 10, 1);

    screen.clear();
    // Code 3 puts the line at the bottom and centres it sideways, even with the vertical centring
    // flag at 0. Its ink has to lie in rows 102 to 119.
    d.drawText(L"Mg", marlRect(10, 20, 200, 100), 3, 1, 0);
    ink(left, top, right, bottom);
    EXPECT_GE(top, 120 - lineBox);
    EXPECT_LE(bottom, 119);
    EXPECT_LE(std::abs((left - 10) - (209 - right)), 2) << "centred";

    screen.clear();
    d.drawText(L"Mg", marlRect(10, 20, 200, 10), 3, 1, 0);
    ink(left, top, right, bottom);
    EXPECT_GE(top, 20) << "a rectangle lower than a line: the line at its top";
    EXPECT_LE(top, 24);

    screen.clear();
    // Code 2 sets the line against the right edge. The last column of the box is 209, and the ink
    // must end within two pixels of 208.
    d.drawText(L"Mg", marlRect(10, 20, 200, 100), 2, 1, 1);
    ink(left, top, right, bottom);
    EXPECT_LE(208 - right, 2);
    EXPECT_GT(left, 150);

    screen.clear();
    d.drawText(L"Mg", marlRect(10, 20, 200, 100), 99, 1, 0);
    int left0 = 0;
    ink(left0, top, right, bottom);
    EXPECT_LE(left0 - 10, 1) << "an unknown code acts as 0";

    screen.clear();
    // A width of 0 or a height of 1 leaves no room once the last column and row are taken off, so
    // the call returns 0 and draws nothing.
    EXPECT_EQ(d.drawText(L"Mg", marlRect(10, 20, 0, 30), 0, 1, 0), 0);
    EXPECT_EQ(d.drawText(L"Mg", marlRect(10, 20, 30, 1), 0, 1, 0), 0);
    EXPECT_EQ(screen.inked(), 0);
}

// A single line that fits, or is no longer than its box has pixels, is drawn whole; a far longer
// one is cut to the start (left) or end (right) that draws the same pixels as the whole text, or
// to its middle (centred).
TEST_F(DrawableText, ALongTextIsCutToWhatItsBoxShows) {
    // Ten digits added 10000 times make 100000 characters, far more than a box 150 pixels wide can
    // show.
    marlString digits;
    for (int i = 0; i < 10000; ++i)
        digits += L"0123456789";
    const marlRect box(10, 10, 150, 30);
    struct Case {
        marlString text;
        int align;
        bool cut;
    };
    // The flag is what cutToWidth must return. The 158 digits run past the box but still go
    // through uncut. The long right-aligned text ends in "End", so losing its tail would show in
    // the pixels.
    const Case cases[] = {
        {L"Short", 0, false},         {L"Short", 2, false}, {digits.left(158), 0, false},
        {digits.left(158), 2, false}, {digits, 0, true},    {digits.left(4000) + L"End", 2, true},
    };
    marlDrawable& d = screen.drawable();
    // A second screen with the same size and font serves as the reference; any difference between
    // the two would count as differing pixels.
    DrawingScreen whole(300, 200);
    whole.drawable().setFont(L"Arial", 10, 0, 0, 0);
    for (const Case& c : cases) {
        screen.clear();
        whole.clear();
        // The graphic beneath the drawable lays out what it is given, all of it.
        whole.drawable().getGraphic().drawText(c.text, box, c.align, 1, 1);
        d.drawText(c.text, box, c.align, 1, 1);
        marlString part;
        EXPECT_EQ(d.cutToWidth(c.text, box.getWidth(), c.align, part), c.cut) << c.text.length();
        // Bounds what is handed on for layout: from 100000 characters fewer than 200 may remain.
        EXPECT_LT(part.length(), 200);
        int differing = 0;
        // The whole surface is compared, not just the box, so ink that spills over an edge is
        // found too.
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                differing += !sameColor(screen.pixel(x, y), whole.pixel(x, y));
        EXPECT_EQ(differing, 0) << c.text.length() << " at " << c.align;
    }
    // Centred, the middle of the text fills the box from edge to edge.
    screen.clear();
    // Centred text is not compared with the whole text. It is enough that ink starts by column 18
    // and goes on to at least 151, with the box ending at 159.
    d.drawText(digits, box, 4, 1, 1);
    int left = 0, top = 0, right = 0, bottom = 0;
    ink(left, top, right, bottom);
    EXPECT_LE(left, box.getX() + 8);
    EXPECT_GE(right, box.getX() + box.getWidth() - 9);
}

TEST_F(DrawableText, TextKeepsTheColoursAndDrawsInTheForeground) {
    marlDrawable& d = screen.drawable();
    d.setFont(L"Arial", 24, 1, 0, 0); // stems wide enough to hold pixels of the pure colour
    d.setBackgroundColor(marlColor(0, 255, 0));
    d.setForegroundColor(marlColor(255, 0, 0));
    d.drawText(L"IIII", marlRect(0, 0, 200, 40), 0, 1, 1);
    d.drawMultilineText(L"IIII IIII", marlRect(0, 50, 200, 80), 0);
    EXPECT_EQ(describe(d.getBackgroundColor()), "0,255,0");
    // Green is the background colour, so a single green pixel would mean that the text had painted
    // the area behind it.
    EXPECT_EQ(screen.count(marlColor(0, 255, 0)), 0) << "drawn with a transparent background";
    EXPECT_GT(screen.count(marlColor(255, 0, 0)), 20);
    // Drawing switches the context to a transparent background for the text and must put the
    // earlier mode back, since later drawing on the same context depends on it.
    EXPECT_FALSE(screen.context().isTransparentBackground()) << "the previous mode is back";
}

// Either kind of line break starts a new paragraph, paragraphs with no words give no line, and
// runs of spaces shrink to one.
TEST_F(DrawableText, WrappingDropsEmptyParagraphsAndNeverSplitsAWord) {
    Win32Graphic& g = screen.drawable().getGraphic();
    std::vector<marlString> lines;
    const marlRect wide(0, 0, 300, 100);
    struct Case {
        const wchar_t* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {L"one\r\ntwo", {"one", "two"}},
        {L"one\n\ntwo", {"one", "two"}},
        {L"  spaced   words  ", {"spaced words"}},
        {L"", {}},
        {L"\r\n\r\n", {}},
    };
    for (const Case& c : cases) {
        // The same vector goes through all the cases, so each call has to replace its contents; a
        // leftover line would break the comparison with the next case.
        g.wrapText(c.text, lines, wide);
        std::vector<std::string> got;
        for (const marlString& line : lines)
            got.push_back(line.toUtf8());
        EXPECT_EQ(got, c.lines) << marlString(c.text).toUtf8();
    }
    const int two = screen.drawable().getTextWidth(L"aaa bbb");
    // The usable width is one less than the rectangle, so the width of "aaa bbb" plus 1 is the
    // narrowest rectangle that holds both words on a line.
    g.wrapText(L"aaa bbb ccc", lines, marlRect(0, 0, two + 1, 100));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].toUtf8(), "aaa bbb");
    // The first word is wider than 30 pixels. It is kept in one piece on its own line, with no
    // empty line before it.
    g.wrapText(L"Incomprehensibilities ok", lines, marlRect(0, 0, 30, 100));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].toUtf8(), "Incomprehensibilities") << "the long word alone, first";
}

TEST_F(DrawableText, BlockShowsOnlyTheLinesThatFit) {
    marlDrawable& d = screen.drawable();
    const int line = d.getTextHeight(L"");
    // Three line heights for five lines of text, so two of them have to be left out. Code 3 sets
    // the block against the bottom of the rectangle.
    const marlRect rect(0, 10, 60, 3 * line);
    d.drawMultilineText(L"Ab\nCd\nEf\nGh\nIj", rect, 3);
    const auto bands = inkBands(screen, 300, 200);
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_GE(bands.front().first, 10);
    EXPECT_LE(bands.back().second, rect.getBottom());
    EXPECT_GE(bands.back().second, rect.getBottom() - line / 2) << "the block ends at the last row";

    screen.clear();
    // With singleLine at 0 the text may wrap, but both words fit in 300 pixels and stay on one
    // line. Code 1 keeps it at the top.
    d.drawText(L"Ab Cd", marlRect(0, 10, 300, 5 * line), 1, 0, 0);
    auto top = inkBands(screen, 300, 200);
    ASSERT_EQ(top.size(), 1u) << "one line with singleLine 0 too";
    EXPECT_LT(top.front().first, 10 + line);

    screen.clear();
    d.drawMultilineText(L"Ab\nCd", marlRect(0, 10, 60, 5 * line), 0);
    const auto centred = inkBands(screen, 300, 200);
    ASSERT_EQ(centred.size(), 2u);
    // Two lines in room for five leave three free, half of them above: 10 + 3 * 16 / 2 = 34, with
    // 2 rows of tolerance.
    EXPECT_GE(centred.front().first, 10 + 3 * line / 2 - 2) << "the block centred";
    screen.clear();
    d.drawMultilineText(L"", marlRect(0, 10, 60, 5 * line), 0);
    EXPECT_EQ(screen.inked(), 0);
}

TEST_F(DrawableText, EffectTextPutsGreyCopiesBesideTheBlackText) {
    marlDrawable& d = screen.drawable();
    d.setFont(L"Arial", 24, 1, 0, 0);
    d.setForegroundColor(marlColor(0, 0, 255));
    int l0 = 0, t0 = 0, r0 = 0, b0 = 0;
    // The plain letter gives the bounds that the effects are measured against, so font, rectangle
    // and placement must match those of the effect calls below.
    d.drawText(L"H", marlRect(50, 50, 100, 40), 0, 1, 1);
    ink(l0, t0, r0, b0);
    struct Case {
        int effect;
        int dx1, dy1, dx2, dy2; // ink bounds grow by these
    };
    // A negative first pair means growth to the left or upwards, a positive second pair to the
    // right or downwards. Effect 1 adds a copy down and to the right, 2 below, 3 above, and 9 on
    // all four sides.
    for (const Case c :
         {Case{1, 0, 0, 1, 1}, Case{2, 0, 0, 0, 1}, Case{3, 0, -1, 0, 0}, Case{9, -1, -1, 1, 1}}) {
        screen.clear();
        d.drawEffectText(L"H", marlRect(50, 50, 100, 40), 0, c.effect);
        int l = 0, t = 0, r = 0, b = 0;
        ink(l, t, r, b);
        EXPECT_EQ(l - l0, c.dx1) << c.effect;
        EXPECT_EQ(t - t0, c.dy1) << c.effect;
        EXPECT_EQ(r - r0, c.dx2) << c.effect;
        EXPECT_EQ(b - b0, c.dy2) << c.effect;
        EXPECT_GT(screen.count(marlColor(128, 128, 128)), 0) << c.effect;
        EXPECT_GT(screen.count(marlColor(0, 0, 0)), 0) << c.effect;
    }
    // Effect text is drawn in grey and black whatever the foreground is, and the blue set before
    // must survive it.
    EXPECT_EQ(describe(d.getForegroundColor()), "0,0,255");
}

// Lines are packed from the end of the text, so the short line comes first: "aa" and then "bb cc".
// The width here is the text width itself, with no extra pixel as for a rectangle.
TEST_F(DrawableText, WrapTextLinesFillsTheLastLinesFirst) {
    marlDrawable& d = screen.drawable();
    std::vector<marlString> lines;
    const int two = d.getTextWidth(L"bb cc");
    d.wrapTextLines(L"aa bb cc", lines, two);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].toUtf8(), "aa");
    EXPECT_EQ(lines[1].toUtf8(), "bb cc");
    // A text of spaces has no words, so the two lines from the call before must be gone.
    d.wrapTextLines(L"   ", lines, 100);
    EXPECT_TRUE(lines.empty());
    // No word fits in one pixel, yet the word still gets a line and is not lost.
    d.wrapTextLines(L"one", lines, 1);
    ASSERT_EQ(lines.size(), 1u);
}

TEST_F(DrawableText, TurnedTextReadsUpwards) {
    marlDrawable& d = screen.drawable();
    EXPECT_EQ(d.drawVerticalText(L"Vertical", marlRect(20, 10, 40, 150), 1), 1);
    int left = 0, top = 0, right = 0, bottom = 0;
    ink(left, top, right, bottom);
    // Eight letters in a row are much wider than high, so ink over three times as high as wide
    // shows that the text was turned.
    EXPECT_GT(bottom - top, 3 * (right - left));
    EXPECT_GE(left, 20);
    EXPECT_LE(right, 59);
    EXPECT_GE(top, 10);
    EXPECT_LT(top, 30) << "code 1 puts it near the top";
    EXPECT_EQ(d.getFont().getPointSize(), 10);
    // Turning needs a rotated font in the context. If it stayed selected, the next ordinary text
    // would come out turned as well.
    EXPECT_EQ(screen.context().font().escapement, 0) << "the previous font is selected again";
    EXPECT_EQ(d.drawVerticalText(L"x", marlRect(20, 10, 1, 150), 1), 0);
}

TEST(DisplayFormat, ByKind) {
    struct Case {
        const wchar_t* value;
        int kind;
        int places;
        const char* shown;
    };
    // Kind 18 shows two decimals even with places at 0, and 12.345 becomes 12.34, not 12.35. Kind
    // 6 follows the places argument, so 7 with 3 places is 7.000. Quantities lose their trailing
    // zeros, and with them the point: 3.0 becomes 3. A kind with no rule, such as 42, returns the
    // value unchanged.
    const Case cases[] = {
        {L"12.5", 18, 0, "12.50"},
        {L"12.345", 18, 0, "12.34"},
        {L"12", 18, 0, "12.00"},
        {L"7", 6, 0, "7"},
        {L"7", 6, 3, "7.000"},
        {L"7.12345", 6, 2, "7.12"},
        {L"abc", 15, 0, "***"},
        {L"5551234567", 16, 0, "(555) 123-4567"},
        {L"1234", 19, 0, "12:34"},
        {L"A-1", 3, 0, "A-1"},
        {L"anything", 42, 0, "anything"},
        {L"2.500000", kValueKindQuantity, 0, "2.5"},
        {L"3.0", kValueKindQuantity, 0, "3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatValueForDisplay(c.value, c.kind, L"", 0, c.places).toUtf8(), c.shown)
            << marlString(c.value).toUtf8() << " kind " << c.kind;
    // Compared with the date function instead of fixed text, so the check holds whatever date
    // format that function uses.
    EXPECT_EQ(formatValueForDisplay(L"20240131", 7, L"", 0, 0).toUtf8(),
              formatDateForDisplay(L"20240131").toUtf8());
}

TEST_F(DrawableText, AnAmpersandIsDrawnAsItIsUnlessTheCaptionCarriesMarkers) {
    marlDrawable& d = screen.drawable();
    const marlRect box(10, 10, 250, 30);
    // A record's "a&;" keeps its ampersand: the ";" stands right of it, not underlined after "a".
    d.drawText(L"a&;", box, 0, 1, 1);
    int left = 0, top = 0, right = 0, bottom = 0;
    ink(left, top, right, bottom);
    // If the ampersand were taken as a marker, the semicolon would stand right after the "a" and
    // the ink would end before this column.
    EXPECT_GE(right, 10 + d.getTextWidth(L"a&")) << "the ampersand is drawn";

    // A caption of the program's own takes "&&" for one ampersand: it looks like "&" drawn plainly.
    screen.clear();
    d.drawText(L"&", box, 0, 1, 1);
    int plainLeft = 0, plainRight = 0;
    ink(plainLeft, top, plainRight, bottom);
    screen.clear();
    // The setting stays on the graphic until it is changed, so it is switched off again right
    // after the one caption.
    d.getGraphic().setCaptionMarkers(true);
    d.drawText(L"&&", box, 0, 1, 1);
    d.getGraphic().setCaptionMarkers(false);
    ink(left, top, right, bottom);
    EXPECT_EQ(left, plainLeft);
    EXPECT_EQ(right, plainRight);
}
