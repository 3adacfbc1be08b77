/*
 * Measures and draws single lines of text and compares the ink on the canvas with the box, the
 * placement and the measured extent. A font is chosen with selectFont first, and the measuring and
 * drawing that follow use it. Many position checks allow a few pixels, because glyphs do not fill
 * their cell to its edges. The clipped-line and drawn-line listeners are set for the whole
 * DrawingContext class, so a test that sets one clears it before other lines are drawn.
 */
#include "SurfaceTestSupport.h"

#include <gtest/gtest.h>

using platform::FontChoice;
using platform::HorizontalPlace;
using platform::PixelRect;
using platform::Rgb;
using platform::TextPlacement;
using platform::VerticalPlace;

namespace {
constexpr Rgb kWhite{255, 255, 255};

// Fields not named here, such as the escapement, keep the defaults of FontChoice; the turned-text
// test sets that one itself.
FontChoice font(const char* family, int pixels, bool bold = false) {
    FontChoice wanted;
    wanted.family = family;
    wanted.pixelHeight = pixels;
    wanted.bold = bold;
    return wanted;
}

// Draws one line in Arial 13 on a new white canvas and returns its ink. The background is
// transparent so that only the glyphs and their underline count; a filled background in another
// colour would be taken for ink too.
InkBounds drawn(const std::string& text, const PixelRect& box, TextPlacement placement, int width = 200,
                int height = 80) {
    Canvas canvas(width, height);
    canvas.context.selectFont(font("Arial", 13));
    canvas.context.setTransparentBackground(true);
    canvas.context.drawTextLine(text, box, placement);
    return inkBounds(*canvas.surface, kWhite);
}
} // namespace

TEST(SurfaceText, WindowsFaceNamesResolveToMetricTwins) {
    Canvas canvas;
    // The Liberation fonts have the same character widths as these three faces, so text laid out
    // for the Windows faces keeps its line widths.
    const std::pair<const char*, const char*> faces[] = {{"Arial", "Liberation Sans"},
                                                         {"Courier New", "Liberation Mono"},
                                                         {"Times New Roman", "Liberation Serif"}};
    for (const auto& [asked, used] : faces) {
        canvas.context.selectFont(font(asked, 13));
        EXPECT_EQ(canvas.context.resolvedFamily(), used) << asked;
    }
    canvas.context.selectFont(font("No Such Face At All", 13));
    EXPECT_FALSE(canvas.context.resolvedFamily().empty()) << "an unknown face still gives a font";
}

TEST(SurfaceText, ArialMetricsMatchTheWindowsFace) {
    // Arial at 10 points on a 96 dpi screen: 13-pixel characters, a 15-pixel cell, "A" 9 wide.
    Canvas canvas;
    canvas.context.selectFont(font("Arial", 13));
    const platform::TextExtent aaa = canvas.context.measureText("AAA");
    EXPECT_EQ(aaa.width, 27);
    EXPECT_EQ(aaa.height, 15);
    EXPECT_EQ(canvas.context.measureText("").width, 0);
    canvas.context.selectFont(font("Arial", 13, true));
    // Bold may be wider than the regular face but must not come out narrower.
    EXPECT_GE(canvas.context.measureText("AAA").width, 27);
    canvas.context.selectFont(font("Arial", 26));
    // Twice the character height should give a cell of about 2 * 15 = 30 pixels; the limit leaves
    // some room for rounding.
    EXPECT_GT(canvas.context.measureText("AAA").height, 28);
}

TEST(SurfaceText, PlacesTheLineByItsAlignment) {
    const PixelRect box{20, 10, 180, 70};
    const InkBounds left = drawn("WWW", box, {HorizontalPlace::Left, VerticalPlace::Top});
    const InkBounds right = drawn("WWW", box, {HorizontalPlace::Right, VerticalPlace::Top});
    const InkBounds centre = drawn("WWW", box, {HorizontalPlace::Centre, VerticalPlace::Centre});
    const InkBounds bottom = drawn("WWW", box, {HorizontalPlace::Left, VerticalPlace::Bottom});
    // Without ink all bounds are -1, and a check such as left.left - box.left = -21 would pass
    // unnoticed, so ink is demanded first.
    ASSERT_TRUE(left.any() && right.any() && centre.any() && bottom.any());
    EXPECT_LE(left.left - box.left, 1);
    EXPECT_LE(left.top - box.top, 4) << "the cell starts at the top; the glyphs a little lower";
    // The box's right edge is exclusive: 180 - 1 = 179 is its last column, and the difference is
    // the gap beside the ink.
    EXPECT_LE(box.right - 1 - right.right, 1);
    // Centred means that the gaps on both sides are nearly equal. The vertical limit below is
    // wider because a W leaves the descender part of its cell empty.
    EXPECT_LE(std::abs((centre.left - box.left) - (box.right - 1 - centre.right)), 2);
    EXPECT_LE(std::abs((centre.top - box.top) - (box.bottom - 1 - centre.bottom)), 4);
    EXPECT_LE(box.bottom - 1 - bottom.bottom, 4);
    EXPECT_EQ(left.right - left.left, centre.right - centre.left) << "same text, same ink";
}

TEST(SurfaceText, ClipsToTheBoxAndJoinsLinesWithASpace) {
    const PixelRect box{10, 10, 40, 30};
    const InkBounds cut = drawn("A long line that cannot fit", box, {});
    // Empty ink would have left = -1 and fail here, so this also shows that something was drawn.
    EXPECT_GE(cut.left, box.left);
    EXPECT_LE(cut.right, box.right - 1);
    EXPECT_GE(cut.top, box.top);
    EXPECT_LE(cut.bottom, box.bottom - 1);

    const PixelRect wide{0, 0, 200, 40};
    // The pair \r\n has to count as one line end, or the joined line would be wider than the plain
    // one. The last \n could add no more than a space, which has no ink.
    const InkBounds joined = drawn("AB\r\nCD\nEF\n", wide, {});
    const InkBounds plain = drawn("AB CD EF", wide, {});
    EXPECT_EQ(joined.right - joined.left, plain.right - plain.left) << "a space where each line ended";
    EXPECT_EQ(joined.bottom, plain.bottom) << "one line, not three";
}

TEST(SurfaceText, PrefixesUnderlineAndDoubleAmpersandsShowOne) {
    const PixelRect wide{0, 0, 200, 40};
    const InkBounds two = drawn("a&&b", wide, {});
    // The false turns prefix handling off, so the single ampersand is drawn as it stands and must
    // match the doubled one above.
    const InkBounds one = drawn("a&b", wide, {HorizontalPlace::Left, VerticalPlace::Top, false});
    EXPECT_EQ(two.right - two.left, one.right - one.left);
    EXPECT_EQ(two.count, one.count);

    const InkBounds marked = drawn("&File", wide, {});
    const InkBounds bare = drawn("File", wide, {});
    EXPECT_GT(marked.count, bare.count) << "the F is underlined";
    // No letter in "File" goes below the baseline, so the underline alone moves the bottom down.
    EXPECT_GT(marked.bottom, bare.bottom);
    EXPECT_EQ(drawn("&", wide, {}).count, 0) << "a lone prefix at the end shows nothing";
}

TEST(SurfaceText, TurnedFontReadsUpwardsFromItsCorner) {
    Canvas canvas(100, 200);
    FontChoice turned = font("Arial", 13);
    // Counted in tenths of a degree, as in Windows fonts: 900 is a quarter turn, which makes the
    // line run upwards.
    turned.escapement = 900;
    canvas.context.selectFont(turned);
    // The extent is taken along the line, so on the canvas its width limits how tall the ink is
    // and its height how wide.
    const platform::TextExtent extent = canvas.context.measureText("Turned text");
    canvas.context.drawTextLine("Turned text", {10, 0, 90, 180},
                                {HorizontalPlace::Left, VerticalPlace::Bottom});
    const InkBounds ink = inkBounds(*canvas.surface, kWhite);
    ASSERT_TRUE(ink.any());
    EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left)) << "taller than wide";
    // The line starts at (10, 180 - cell height) and runs upwards, its cell to the right of x = 10.
    EXPECT_GE(ink.left, 10);
    // With a cell 15 pixels high, the ink has to stay between columns 10 and 25 and may not go
    // below row 180 - 15 + 1 = 166.
    EXPECT_LE(ink.right, 10 + extent.height);
    EXPECT_LE(ink.bottom, 180 - extent.height + 1);
    EXPECT_GE(ink.top, 180 - extent.height - extent.width - 1);
}

TEST(SurfaceText, OpaqueModeFillsBehindTheText) {
    Canvas canvas(100, 30);
    canvas.context.selectFont(font("Arial", 13));
    // Nothing sets the mode here: a new context starts out with an opaque background.
    canvas.context.setBackgroundColor({0, 255, 0});
    canvas.context.drawTextLine("Hi", {0, 0, 100, 30}, {});
    // The fill covers the text's own cell, not the whole box: the corner is green although no
    // glyph touches it, while (60, 20) lies in the box but past the short text and stays white.
    EXPECT_EQ(canvas.surface->pixelAt(0, 0), (Rgb{0, 255, 0}));
    EXPECT_EQ(canvas.surface->pixelAt(60, 20), kWhite);
}

// A plain line of ASCII is shaped without a layout unless a clipped-line listener wants its ink,
// which only a layout gives: both ways must put the same pixels in the same places.
TEST(SurfaceText, APlainLineDrawsTheSamePixelsWithoutALayout) {
    struct Case {
        std::string text;
        FontChoice font;
        TextPlacement placement;
        bool transparent;
    };
    // Lines where two ways of shaping could part: a space at the start or end, letter pairs open
    // to kerning or ligatures, symbols with an ampersand among them, and a text wider than its
    // box.
    const Case cases[] = {
        {" Customer 4711", font("Arial", 13), {HorizontalPlace::Left, VerticalPlace::Centre, false}, true},
        {"123.25 ", font("Arial", 13), {HorizontalPlace::Right, VerticalPlace::Centre, false}, true},
        {"AVAWAY fi ffl",
         font("Times New Roman", 17, true),
         {HorizontalPlace::Centre, VerticalPlace::Top, false},
         false},
        {"{[(|<>)]} ~!@#$%^*_+=",
         font("Courier New", 11),
         {HorizontalPlace::Left, VerticalPlace::Bottom, false},
         false},
        {"555-1234 is far too long for its box",
         font("Arial", 13),
         {HorizontalPlace::Left, VerticalPlace::Centre, false},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto draw = [&c](bool listening) {
            // The listener does nothing; that one is set is enough to bring in the layout.
            if (listening)
                platform::DrawingContext::setClippedLineListener([](const std::string&, int, int) {});
            auto canvas = std::make_unique<Canvas>(160, 40);
            canvas->context.selectFont(c.font);
            canvas->context.setTransparentBackground(c.transparent);
            canvas->context.setBackgroundColor({255, 255, 0});
            canvas->context.setTextColor({0, 0, 128});
            canvas->context.drawTextLine(c.text, PixelRect{7, 5, 150, 33}, c.placement);
            // Cleared before returning, or the next drawing would use the layout as well and the
            // comparison would hold the same way against itself.
            platform::DrawingContext::setClippedLineListener(nullptr);
            return canvas;
        };
        const std::unique_ptr<Canvas> shaped = draw(false);
        const std::unique_ptr<Canvas> laidOut = draw(true);
        // Two blank canvases would agree as well, so some ink is required. In the opaque cases the
        // yellow background counts towards it.
        EXPECT_GT(inkBounds(*shaped->surface, kWhite).count, 20);
        int differing = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 160; ++x)
                differing += !(shaped->surface->pixelAt(x, y) == laidOut->surface->pixelAt(x, y));
        EXPECT_EQ(0, differing);
    }
}

// Measuring such a line is shaped without a layout too; the layout, which a clipped-line listener
// still brings in, must give the same box.
TEST(SurfaceText, APlainLineMeasuresTheSameWithoutALayout) {
    // The last case, 400 letters, is far wider than the 40-pixel canvas, and both ways must still
    // agree on it.
    const std::pair<std::string, FontChoice> cases[] = {
        {" Customer 4711", font("Arial", 13)},
        {"123.25 ", font("Arial", 13)},
        {"AVAWAY fi ffl", font("Times New Roman", 17, true)},
        {"{[(|<>)]} ~!@#$%^*_+=", font("Courier New", 11)},
        {std::string(400, 'W'), font("Arial", 9)},
    };
    for (const auto& [text, chosen] : cases) {
        // Only the first 20 characters go into the trace, which keeps the 400 letters out of a
        // failure message.
        SCOPED_TRACE(text.substr(0, 20));
        Canvas canvas(40, 20);
        canvas.context.selectFont(chosen);
        // Measured before the listener is set; afterwards both results would come from the layout.
        const platform::TextExtent shaped = canvas.context.measureText(text);
        platform::DrawingContext::setClippedLineListener([](const std::string&, int, int) {});
        const platform::TextExtent laidOut = canvas.context.measureText(text);
        platform::DrawingContext::setClippedLineListener(nullptr);
        EXPECT_GT(shaped.width, 0);
        EXPECT_EQ(shaped.width, laidOut.width);
        EXPECT_EQ(shaped.height, laidOut.height);
    }
}

// A line measured and then drawn is shaped once; a change of font in between shapes it again.
TEST(SurfaceText, TheSameLineInAnotherFontIsShapedAgain) {
    const std::string text = "Shaped once 42";
    // A context that never had another font gives the size to expect.
    Canvas fresh(40, 20);
    fresh.context.selectFont(font("Times New Roman", 17, true));
    const platform::TextExtent wanted = fresh.context.measureText(text);

    Canvas canvas(40, 20);
    canvas.context.selectFont(font("Arial", 11));
    const platform::TextExtent before = canvas.context.measureText(text);
    canvas.context.selectFont(font("Times New Roman", 17, true));
    // Same text and same context as before: a shaped line remembered by its text alone would
    // return the Arial size here.
    const platform::TextExtent after = canvas.context.measureText(text);
    // If both fonts gave the same width, the equalities below would prove nothing.
    EXPECT_NE(before.width, after.width);
    EXPECT_EQ(wanted.width, after.width);
    EXPECT_EQ(wanted.height, after.height);
}

// The drawn-line listener tells where each line's ink lies, as the pixels show it, and only the
// part its box lets show: a screen's texts can be held against each other.
TEST(SurfaceText, TheDrawnLineListenerTellsTheInkThatShows) {
    struct Case {
        const char* text;
        PixelRect box;
        TextPlacement placement;
    };
    const Case cases[] = {
        {"Coffee Mug", {10, 5, 190, 35}, {HorizontalPlace::Left, VerticalPlace::Centre, false}},
        {"12/29/2026", {10, 5, 190, 35}, {HorizontalPlace::Right, VerticalPlace::Top, false}},
        {"Crème brûlée", {10, 5, 190, 35}, {HorizontalPlace::Centre, VerticalPlace::Bottom, false}},
        // Cut by its box on both sides.
        {"202612290503395366502027290110",
         {60, 5, 120, 35},
         {HorizontalPlace::Centre, VerticalPlace::Centre, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<platform::DrawingContext::DrawnLine> heard;
        // The listener refers to this round's heard, so it is cleared right after the drawing,
        // before heard is destroyed.
        platform::DrawingContext::setDrawnLineListener(
            [&heard](const platform::DrawingContext::DrawnLine& line) { heard.push_back(line); });
        Canvas canvas(200, 40);
        canvas.context.selectFont(font("Arial", 13));
        canvas.context.setTransparentBackground(true);
        canvas.context.drawTextLine(c.text, c.box, c.placement);
        platform::DrawingContext::setDrawnLineListener(nullptr);
        const InkBounds ink = inkBounds(*canvas.surface, kWhite);
        // One call reports one line. The check stops the test on failure because heard[0] is read
        // next.
        ASSERT_EQ(heard.size(), 1u);
        // The text is reported whole, even where the box cuts off part of its ink.
        EXPECT_EQ(heard[0].text, c.text);
        EXPECT_EQ(heard[0].surface, canvas.surface.get());
        ASSERT_TRUE(ink.any());
        // The ink's box holds every inked pixel, and no more than the antialiasing's pixel beside it.
        EXPECT_LE(heard[0].ink.left, ink.left);
        EXPECT_GE(heard[0].ink.left, ink.left - 1);
        // The reported right edge is exclusive while ink.right is the last inked column: with ink
        // up to column 49, the edge may be 50 or, with the antialiasing's pixel, 51.
        EXPECT_GE(heard[0].ink.right, ink.right + 1);
        EXPECT_LE(heard[0].ink.right, ink.right + 2);
        // Above and below, the reported box only has to hold the ink; how much larger it may be is
        // not limited here.
        EXPECT_LE(heard[0].ink.top, ink.top);
        EXPECT_GE(heard[0].ink.bottom, ink.bottom + 1);
        // This matters for the last case, whose 30 digits are much wider than the 60 pixels from
        // 60 to 120: the reported ink has to end at the box, not where the text would.
        EXPECT_GE(heard[0].ink.left, c.box.left);
        EXPECT_LE(heard[0].ink.right, c.box.right);
    }
}
