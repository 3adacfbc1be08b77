/*
 * Checks what drawing calls leave behind, pixel by pixel. Tests that need a surface build a
 * DrawingScreen, draw through the drawable it hands out and then read the same surface back by
 * colour count, single pixel or ink bounds. Drawings pile up on one surface, so a clear stands
 * between steps whose counts would otherwise mix. Many expected numbers rest on one rule: a fill
 * stops one column and one row short of its rectangle, so covering a 20 by 20 surface takes a fill
 * of 21 by 21.
 */
#include "DrawingScreen.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {
const marlColor kWhite(255, 255, 255);
const marlColor kBlack(0, 0, 0);
const marlColor kRed(255, 0, 0);
const marlColor kBlue(0, 0, 255);
const marlColor kGrey(128, 128, 128);

// Pixels of a colour per row, from the top of the screen.
std::vector<int> rowCounts(const DrawingScreen& screen, const marlColor& color, int rows, int width) {
    std::vector<int> counts;
    for (int y = 0; y < rows; ++y) {
        int n = 0;
        for (int x = 0; x < width; ++x)
            n += screen.isColor(x, y, color);
        counts.push_back(n);
    }
    return counts;
}
} // namespace

// A 10 by 10 fill paints columns and rows 0 to 8, which is 9 * 9 = 81 pixels. The outline of the
// same rectangle runs through row and column 9, which gives 4 * 10 - 4 = 36 pixels with the
// corners counted once.
TEST(Drawable, FillsLeaveOutTheLastColumnAndRowAndOutlinesCoverThem) {
    DrawingScreen screen(40, 40);
    marlDrawable& d = screen.drawable();
    d.setBackgroundColor(kRed);
    EXPECT_EQ(d.fillRect(marlRect(0, 0, 10, 10)), 1);
    EXPECT_EQ(screen.count(kRed), 81);
    EXPECT_TRUE(screen.isColor(8, 8, kRed));
    EXPECT_TRUE(screen.isColor(9, 9, kWhite));
    // With the last column left out, a width of 1 has nothing to paint, and a height of 0 has no
    // rows. Both calls report 0 and must leave the earlier 81 pixels as the whole red count.
    EXPECT_EQ(d.fillRect(marlRect(20, 0, 1, 10)), 0);
    EXPECT_EQ(d.fillRectWithColor(marlRect(20, 0, 10, 0), kBlue), 0);
    EXPECT_EQ(screen.count(kRed), 81);

    screen.clear();
    d.setForegroundColor(kBlue);
    EXPECT_EQ(d.drawRect(marlRect(0, 0, 10, 10)), 1);
    EXPECT_EQ(screen.count(kBlue), 36);
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(screen.isColor(i, 0, kBlue) && screen.isColor(i, 9, kBlue)) << i;
        EXPECT_TRUE(screen.isColor(0, i, kBlue) && screen.isColor(9, i, kBlue)) << i;
    }

    screen.clear();
    // The fill covers 0 to 8 both ways. The outline then takes row 0 and column 0 from it, 9 + 9 -
    // 1 = 17 pixels, so 81 - 17 = 64 stay red. Its right and bottom sides lie on 9, outside the
    // fill.
    d.fillRect(marlRect(0, 0, 10, 10));
    d.drawRect(marlRect(0, 0, 10, 10));
    EXPECT_EQ(screen.count(kRed), 64) << "the outline drawn after a fill covers its edges";
    EXPECT_EQ(screen.count(kBlue), 36);
}

TEST(Drawable, OperationsKeepTheCurrentColours) {
    DrawingScreen screen(40, 40);
    marlDrawable& d = screen.drawable();
    // Two colours that no call below passes in, so a colour left behind by one of them shows up in
    // the getters.
    d.setBackgroundColor(marlColor(1, 2, 3));
    d.setForegroundColor(marlColor(4, 5, 6));
    d.fillRectWithColor(marlRect(0, 0, 10, 10), kRed);
    d.drawLineWithColor(0, 20, 30, 20, kBlue);
    d.drawRectWithColor(marlRect(0, 0, 30, 30), kBlue);
    d.fillGradientRect(marlRect(0, 0, 20, 20), kRed, kBlue);
    d.drawUpArrow(marlRect(0, 0, 20, 20), kRed);
    d.drawHorizontalSeparator(0, 30, 20);
    // Comes last because the fills before it also cover this pixel; red here must be the work of
    // setPixel.
    d.setPixel(3, 3, kRed);
    EXPECT_EQ(describe(d.getBackgroundColor()), "1,2,3");
    EXPECT_EQ(describe(d.getForegroundColor()), "4,5,6");
    EXPECT_TRUE(screen.isColor(3, 3, kRed));
}

// A line from x = 2 to x = 12 paints columns 2 to 11, ten pixels. A separator is one pixel shorter
// than the length it is given: 20 from x = 5 paints 5 to 23, which is 19.
TEST(Drawable, LinesAndSeparatorsLeaveOutTheirEndPoint) {
    DrawingScreen screen(40, 40);
    marlDrawable& d = screen.drawable();
    d.setForegroundColor(kRed);
    EXPECT_EQ(d.drawLine(2, 2, 12, 2), 1);
    EXPECT_EQ(screen.count(kRed), 10);
    EXPECT_TRUE(screen.isColor(12, 2, kWhite));

    screen.clear();
    d.drawHorizontalSeparator(5, 10, 20);
    EXPECT_EQ(screen.count(kGrey), 19);
    EXPECT_EQ(screen.count(kWhite), 40 * 40 - 19) << "the white row under it is white on white";
    EXPECT_TRUE(screen.isColor(5, 10, kGrey));
    EXPECT_TRUE(screen.isColor(23, 10, kGrey));
    EXPECT_TRUE(screen.isColor(24, 10, kWhite));
    // Black makes the white half of the separator countable. The fill is 41 by 41 because one of
    // 40 by 40 would leave the last row and column white and add them to the count.
    d.fillRectWithColor(marlRect(0, 0, 41, 41), kBlack);
    d.drawVerticalSeparator(5, 5, 10);
    EXPECT_EQ(screen.count(kGrey), 9);
    EXPECT_EQ(screen.count(kWhite), 9);
    // The white line of a vertical separator stands one column to the right of the grey one.
    EXPECT_TRUE(screen.isColor(6, 5, kWhite));
}

TEST(Drawable, GradientOfTwoEqualColoursDarkensDownwards) {
    DrawingScreen screen(20, 60);
    marlDrawable& d = screen.drawable();
    // Given the same colour twice, the gradient makes its own darker end: 200 at the top falls to
    // about 151 at the bottom.
    d.fillGradientRect(marlRect(0, 0, 10, 50), marlColor(200, 200, 200), marlColor(200, 200, 200));
    EXPECT_EQ(describe(screen.pixel(3, 0)), "200,200,200");
    // Starts at the highest channel value so that the first row passes, after which no row may be
    // lighter than the one above. The loop stops at 49 because a height of 50 paints rows 0 to 48.
    int previous = 255;
    for (int y = 0; y < 49; ++y) {
        const marlColor c = screen.pixel(3, y);
        EXPECT_LE(c.getRed(), previous) << y;
        EXPECT_GE(c.getRed(), 151) << y;
        EXPECT_EQ(c.getRed(), c.getBlue());
        previous = c.getRed();
    }
    EXPECT_LE(previous, 153) << "the last painted row is close to 151";
    EXPECT_TRUE(screen.isColor(3, 49, kWhite)) << "the last row stays, as for every fill";
    EXPECT_TRUE(screen.isColor(9, 10, kWhite)) << "and the last column";

    screen.clear();
    d.fillGradientRect(marlRect(0, 0, 10, 20), marlColor(0, 0, 255), marlColor(255, 0, 0));
    // 255 steps over 20 rows: the first row shows the band that first reaches it.
    EXPECT_EQ(describe(screen.pixel(0, 0)), "12,0,243");
    // Row 18 is the last one painted for a height of 20, so it must be near the second colour.
    EXPECT_GT(screen.pixel(0, 18).getRed(), 200);
    EXPECT_LT(screen.pixel(0, 18).getBlue(), 55);

    screen.clear();
    d.fillRedGradient(marlRect(0, 0, 10, 30));
    EXPECT_EQ(describe(screen.pixel(0, 0)), "235,55,90");
    // Row 28 is the last painted row of a height of 30, hence the far end of the gradient.
    EXPECT_EQ(describe(screen.pixel(0, 28)), "201,32,36");
}

// A glyph that does not fit is left out whole instead of being drawn smaller. The first four calls
// each miss the limit in one direction, and the later ones draw at a size just large enough: 7 by
// 4 for up and down, 4 by 7 for right, 7 by 8 with a bar.
TEST(Drawable, ArrowGlyphsFollowTheirSizeRules) {
    DrawingScreen screen(30, 30);
    marlDrawable& d = screen.drawable();
    d.drawUpArrow(marlRect(0, 0, 6, 20), kRed);
    d.drawDownArrow(marlRect(0, 0, 20, 3), kRed);
    d.drawRightArrow(marlRect(0, 0, 3, 20), kRed, 0);
    d.drawBarOverUpArrow(marlRect(0, 0, 20, 7), kRed);
    EXPECT_EQ(screen.count(kRed), 0) << "too small, nothing drawn";

    d.drawUpArrow(marlRect(0, 0, 7, 4), kRed);
    // Rows from the base at y = 4 upwards: 6, 4 and 2 pixels.
    const std::vector<int> up = rowCounts(screen, kRed, 6, 30);
    // The base of the up arrow lies on y = 4, one row below the rows 0 to 3 of its rectangle,
    // which is why six rows are counted here.
    EXPECT_EQ(up, (std::vector<int>{0, 0, 2, 4, 6, 0}));

    screen.clear();
    d.drawDownArrow(marlRect(0, 0, 7, 4), kRed);
    // The down arrow has its base on the first row of the rectangle and narrows by one pixel on
    // both sides per row.
    EXPECT_EQ(rowCounts(screen, kRed, 4, 30), (std::vector<int>{6, 4, 2, 0}));

    screen.clear();
    d.drawRightArrow(marlRect(0, 0, 4, 7), kRed, 0);
    // The same triangle turned on its side: columns of 6, 4 and 2 pixels. The tip column is x = 2
    // and starts at y = 2, so the pixel at (2, 2) shows that it points right.
    EXPECT_EQ(screen.count(kRed), 6 + 4 + 2);
    EXPECT_TRUE(screen.isColor(0, 0, kRed));
    EXPECT_TRUE(screen.isColor(2, 2, kRed));

    screen.clear();
    d.drawDownArrowOverBar(marlRect(0, 0, 7, 8), kRed);
    // Three arrow rows, one blank row and a bar two rows thick. The variant with the bar on top
    // keeps the blank row between them, and its arrow still points down.
    EXPECT_EQ(rowCounts(screen, kRed, 8, 30), (std::vector<int>{6, 4, 2, 0, 6, 6, 0, 0}));
    screen.clear();
    d.drawBarOverDownArrow(marlRect(0, 0, 7, 8), kRed);
    EXPECT_EQ(rowCounts(screen, kRed, 8, 30), (std::vector<int>{6, 6, 0, 6, 4, 2, 0, 0}));

    screen.clear();
    // With 1 as the last argument the arrow gets a shaft. Its leftmost ink is the end of that
    // shaft, so rows 9 and 10, the middle of the 20 rows, are tested at the column inkBounds
    // reports.
    d.drawRightArrow(marlRect(0, 0, 18, 20), kRed, 1);
    int left = 0, top = 0, right = 0, bottom = 0;
    screen.inkBounds(left, top, right, bottom);
    EXPECT_GE(left, 5);
    EXPECT_LE(right, 12);
    EXPECT_TRUE(screen.isColor(left, 9, kRed) && screen.isColor(left, 10, kRed)) << "a two-row shaft";
}

TEST(Drawable, PolygonFillsWithBackgroundAndOutlinesWithForeground) {
    DrawingScreen screen(40, 40);
    marlDrawable& d = screen.drawable();
    d.setBackgroundColor(kBlue);
    d.setForegroundColor(kRed);
    const marlPoint corners[] = {marlPoint(5, 5), marlPoint(30, 5), marlPoint(30, 30), marlPoint(5, 30)};
    d.fillPolygon(corners, 4);
    EXPECT_TRUE(screen.isColor(15, 15, kBlue));
    EXPECT_TRUE(screen.isColor(5, 5, kRed));
    // The outline reaches the far corner itself, unlike a rectangle fill, which would stop at 29.
    EXPECT_TRUE(screen.isColor(30, 30, kRed));
    EXPECT_TRUE(screen.isColor(31, 31, kWhite));
}

// Calls on a drawable with no context return 0 instead of failing. Text height falls back to 22
// and text width to 0.
TEST(Drawable, WithoutADeviceContextNothingIsDrawn) {
    marlDrawable d;
    EXPECT_EQ(d.fillRect(marlRect(0, 0, 10, 10)), 0);
    EXPECT_EQ(d.drawLine(0, 0, 5, 5), 0);
    // The setter reports 0 because no context took the colour, yet the value is stored and the
    // getter returns it. The font further down behaves the other way round and is not kept.
    EXPECT_EQ(d.setForegroundColor(kRed), 0);
    EXPECT_EQ(describe(d.getForegroundColor()), "255,0,0") << "the last known colour";
    EXPECT_EQ(d.getTextWidth(L"text"), 0);
    EXPECT_EQ(d.getTextHeight(L"AAA"), 22);
    EXPECT_EQ(d.drawText(L"text", marlRect(0, 0, 50, 20), 0, 1, 0), 0);
    EXPECT_EQ(d.drawVerticalText(L"text", marlRect(0, 0, 50, 20), 0), 0);
    marlRect placed;
    EXPECT_EQ(d.drawImage(L"/nonexistent.png", marlRect(1, 2, 3, 4), 0, placed, 0), 0);
    // The output rectangle is filled in even when no image is drawn, so a caller can read it after
    // a 0.
    EXPECT_EQ(placed.getX(), 1);
    d.setFont(L"Arial", 10, 0, 0, 0);
    EXPECT_TRUE(d.getFont().getFaceName().isEmpty()) << "no font is remembered without a context";
    EXPECT_EQ(d.getGraphic().getTextHeight(), 22);
    d.getGraphic().attachDC(nullptr);
    EXPECT_EQ(d.getGraphic().getDC(), nullptr);
}

TEST(Drawable, OffScreenSurfacesAndCopies) {
    DrawingScreen screen(60, 40);
    marlDrawable buffer;
    // A source that is null and a source that has no context of its own are both refused with 0.
    EXPECT_EQ(buffer.createCompatible(nullptr, 20, 20), 0);
    marlDrawable detached;
    EXPECT_EQ(buffer.createCompatible(&detached, 20, 20), 0);
    ASSERT_EQ(buffer.createCompatible(&screen.drawable(), 20, 20), 1);
    EXPECT_NE(buffer.getGraphic().getDC(), nullptr);
    // White first, because the checks after the copy expect white around the red block. The second
    // fill leaves a red square of 10 by 10 in the corner.
    buffer.fillRectWithColor(marlRect(0, 0, 21, 21), kWhite);
    buffer.fillRectWithColor(marlRect(0, 0, 11, 11), kRed);

    // The red square lands on 5 to 14 both ways, and 15 already shows the white of the buffer.
    screen.drawable().copyRect(&buffer, 5, 5, 20, 20, 0, 0);
    EXPECT_TRUE(screen.isColor(5, 5, kRed));
    EXPECT_TRUE(screen.isColor(14, 14, kRed));
    EXPECT_TRUE(screen.isColor(15, 15, kWhite));
    EXPECT_EQ(screen.count(kRed), 100);

    screen.clear();
    screen.drawable().stretchCopy(&buffer, 0, 0, 40, 40, 0, 0, 20, 20);
    EXPECT_EQ(screen.count(kRed), 400) << "each pixel doubled both ways";

    // A second surface replaces the first; a failed one leaves none.
    ASSERT_EQ(buffer.createCompatible(&screen.drawable(), 30, 10), 1);
    EXPECT_EQ(buffer.getGraphic().getWidth(), 30);
    // The buffer still holds its 30 by 10 surface here, so the refused call must drop it and not
    // keep drawing on the old one.
    EXPECT_EQ(buffer.createCompatible(&detached, 20, 20), 0);
    EXPECT_EQ(buffer.getGraphic().getDC(), nullptr);
    ASSERT_EQ(buffer.createCompatible(&screen.drawable(), 10, 10), 1);
    buffer.releaseSurface();
    EXPECT_EQ(buffer.getGraphic().getDC(), nullptr);
    // Releasing frees a surface made by createCompatible. The context of the screen was attached
    // from outside and has to stay in place.
    screen.drawable().releaseSurface();
    EXPECT_NE(screen.drawable().getGraphic().getDC(), nullptr) << "an attached context is not the drawable's";
    EXPECT_EQ(screen.drawable().getGraphic().drawFocusRect(marlRect(0, 0, 10, 10)), 0);
}

// Gives each test its own folder with one image wider than high and one higher than wide. Both are
// red on the left and blue on the right and hold no white, so ink bounds measure the whole image.
class DrawableImage : public testing::Test {
protected:
    void SetUp() override {
        // The path is empty when the folder could not be made. Going on would place the images at
        // the root of the file system; a fatal failure here also keeps the test body from running.
        ASSERT_FALSE(folder.path().empty());
        wide = folder.path() + "/wide.png";
        tall = folder.path() + "/tall.png";
        ASSERT_TRUE(writeTestPng(wide, 200, 100));
        ASSERT_TRUE(writeTestPng(tall, 100, 200));
    }
    static marlString path(const std::string& file) { return marlString::fromUtf8(file); }
    // Turns a rectangle into text such as "0,25 100x50", so one comparison covers four values and
    // a mismatch prints all of them.
    static std::string bounds(const marlRect& r) {
        return std::to_string(r.getX()) + "," + std::to_string(r.getY()) + " " +
               std::to_string(r.getWidth()) + "x" + std::to_string(r.getHeight());
    }
    ScratchFolder folder;
    std::string wide, tall;
};

TEST_F(DrawableImage, FitScalesIntoTheAreaKeepingTheShape) {
    struct Case {
        const std::string* file;
        marlRect rect;
        const char* placed;
    };
    // The usable area is one pixel smaller than the rectangle both ways. In the first case 200 by
    // 100 goes into 100 by 100 at half size, and the 50 free rows are split into 25 above and
    // below. In the second the height sets the scale: 50 by 100, with (200 - 50) / 2 = 75 on the
    // left.
    const Case cases[] = {{&wide, marlRect(0, 0, 101, 101), "0,25 100x50"},
                          {&tall, marlRect(0, 0, 201, 101), "75,0 50x100"},
                          {&wide, marlRect(0, 0, 201, 51), "0,0 200x50"}};
    for (const Case& c : cases) {
        DrawingScreen screen(220, 120);
        marlRect placed;
        ASSERT_EQ(screen.drawable().drawImage(path(*c.file), c.rect, 1, placed, 0), 1);
        EXPECT_EQ(bounds(placed), c.placed);
        int left = 0, top = 0, right = 0, bottom = 0;
        screen.inkBounds(left, top, right, bottom);
        EXPECT_EQ(left, placed.getX());
        EXPECT_EQ(top, placed.getY());
        // inkBounds gives the last inked column and row, so getRight and getBottom are compared as
        // inclusive edges.
        EXPECT_EQ(right, placed.getRight());
        EXPECT_EQ(bottom, placed.getBottom());
    }
}

// The last argument places the image sideways: 0 left, 2 right, 4 centred. Vertically it is
// centred in each case, (200 - 100) / 2 = 50 rows down. Code 2 measures from the full width, 401 -
// 200 = 201, while code 4 gives (400 - 200) / 2 = 100.
TEST_F(DrawableImage, WithoutFitPlacesByAlignmentAndSqueezesWhatIsTooBig) {
    DrawingScreen screen(420, 220);
    marlRect placed;
    screen.drawable().drawImage(path(wide), marlRect(0, 0, 401, 201), 0, placed, 0);
    EXPECT_EQ(bounds(placed), "0,50 200x100");
    screen.drawable().drawImage(path(wide), marlRect(0, 0, 401, 201), 0, placed, 2);
    EXPECT_EQ(bounds(placed), "201,50 200x100");
    screen.drawable().drawImage(path(wide), marlRect(0, 0, 401, 201), 0, placed, 4);
    EXPECT_EQ(bounds(placed), "100,50 200x100");
    screen.drawable().drawImage(path(wide), marlRect(10, 10, 101, 201), 0, placed, 4);
    EXPECT_EQ(bounds(placed), "10,60 100x100") << "only the width is squeezed";
    // The squeezed image covers columns 10 to 109 and changes colour at 60. The placement before
    // it left red at (100, 100), so blue there can only come from this last call.
    EXPECT_TRUE(screen.isColor(20, 100, kRed));
    EXPECT_TRUE(screen.isColor(100, 100, kBlue));
}

TEST_F(DrawableImage, MissingOrBrokenFilesDrawNothing) {
    DrawingScreen screen(60, 60);
    const std::string broken = folder.path() + "/broken.gif";
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // the file is read.
    std::ofstream(broken) << "GIF89a but not really";
    const std::string empty = folder.path() + "/empty.jpg";
    // Braces make this a temporary that creates an empty file. With parentheses the statement
    // would declare a variable named empty.
    std::ofstream{empty};
    // The fourth entry is the folder itself, a path that exists but is no image. In each case the
    // rectangle comes back as it was given, without the one pixel taken off for drawing.
    for (const std::string& file : {folder.path() + "/missing.gif", broken, empty, folder.path()}) {
        marlRect placed;
        EXPECT_EQ(screen.drawable().drawImage(path(file), marlRect(3, 4, 50, 40), 1, placed, 0), 0) << file;
        EXPECT_EQ(bounds(placed), "3,4 50x40") << file;
    }
    EXPECT_EQ(screen.inked(), 0);
}

TEST_F(DrawableImage, StoredPathsWithBackslashesAreFound) {
    DrawingScreen screen(220, 120);
    // Every slash is turned, the leading one too, so the file is found only if the path is
    // converted back before it is opened.
    std::string stored = wide;
    for (char& c : stored)
        if (c == '/')
            c = '\\';
    marlRect placed;
    EXPECT_EQ(screen.drawable().drawImage(path(stored), marlRect(0, 0, 201, 101), 0, placed, 0), 1);
}
