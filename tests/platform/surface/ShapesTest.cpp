/*
 * Draws fills, lines, polygons and inverted points on white canvases and checks which pixels
 * changed. Rectangles leave out their right column and bottom row and lines their end point, while
 * a polygon's outline includes its corners. The bounds from inkBounds are inclusive, so a fill
 * that stops at 11 shows 10 as its last column.
 */
#include "SurfaceTestSupport.h"

#include <gtest/gtest.h>

using platform::Rgb;

namespace {
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
} // namespace

TEST(Surface, RefusesSizesBelowOnePixel) {
    EXPECT_EQ(platform::Surface::createImage(0, 10), nullptr);
    EXPECT_EQ(platform::Surface::createImage(10, -1), nullptr);
    // Failure is reported as a null pointer, so this surface is asserted before it is used.
    auto surface = platform::Surface::createImage(3, 2, 300, 300);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->dpiY(), 300);
    EXPECT_EQ(surface->pixelAt(0, 0), (Rgb{0, 0, 0})) << "a new surface starts black";
    EXPECT_EQ(surface->pixelAt(5, 5), (Rgb{0, 0, 0})) << "outside reads as black";
}

TEST(Surface, FillCoversExactlyItsColumnsAndRows) {
    Canvas canvas(20, 20);
    // Columns 2..10 and rows 3..11, nine of each, make 81 pixels.
    canvas.context.fillRect({2, 3, 11, 12}, kRed);
    const InkBounds ink = inkBounds(*canvas.surface, kWhite);
    EXPECT_EQ(ink.count, 81);
    EXPECT_EQ(ink.left, 2);
    EXPECT_EQ(ink.top, 3);
    EXPECT_EQ(ink.right, 10);
    EXPECT_EQ(ink.bottom, 11);
    EXPECT_EQ(canvas.surface->pixelAt(5, 5), kRed);
    canvas.context.fillRect({5, 5, 5, 9}, kBlue);
    EXPECT_EQ(countPixels(*canvas.surface, kBlue), 0) << "an empty rectangle paints nothing";
}

// The expected count is the larger of the two distances, as a line paints one pixel for each step
// along its longer axis: from (3, 20) to (30, 10) that is max(27, 10) = 27.
struct LineCase {
    int x1, y1, x2, y2;
    int pixels;
};

class LineTest : public testing::TestWithParam<LineCase> {};

TEST_P(LineTest, LeavesOutItsEndPoint) {
    const LineCase c = GetParam();
    Canvas canvas(40, 40);
    canvas.context.drawLine(c.x1, c.y1, c.x2, c.y2, kRed);
    EXPECT_EQ(countPixels(*canvas.surface, kRed), c.pixels);
    // A line from a point to itself paints nothing, so its start stays white and neither check
    // applies.
    if (c.pixels > 0) {
        EXPECT_EQ(canvas.surface->pixelAt(c.x1, c.y1), kRed) << "the start point is drawn";
        EXPECT_EQ(canvas.surface->pixelAt(c.x2, c.y2), kWhite) << "the end point is not";
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, LineTest,
                         testing::Values(LineCase{2, 5, 12, 5, 10},   // rightwards
                                         LineCase{12, 5, 2, 5, 10},   // leftwards
                                         LineCase{5, 30, 5, 2, 28},   // upwards
                                         LineCase{1, 1, 11, 11, 10},  // diagonal
                                         LineCase{3, 20, 30, 10, 27}, // shallow, rising
                                         LineCase{30, 3, 25, 33, 30}, // steep
                                         LineCase{7, 7, 7, 7, 0}));   // a point to itself

TEST(Surface, ShallowLineStepsOneRowAtATime) {
    Canvas canvas(40, 10);
    canvas.context.drawLine(0, 0, 20, 4, kRed);
    for (int x = 0; x < 20; ++x) {
        int inColumn = 0;
        for (int y = 0; y < 10; ++y)
            inColumn += canvas.surface->pixelAt(x, y) == kRed;
        // None would be a gap in the line, two a step drawn double.
        EXPECT_EQ(inColumn, 1) << "column " << x;
    }
}

TEST(Surface, PolygonFillsInsideAndOutlinesEveryEdge) {
    Canvas canvas(30, 30);
    // The outline closes itself: the edge from (2, 22) back to (2, 2) is not listed but is checked
    // at (2, 12).
    canvas.context.fillPolygon({{2, 2}, {22, 2}, {22, 22}, {2, 22}}, kBlue, kRed);
    EXPECT_EQ(canvas.surface->pixelAt(12, 12), kBlue);
    for (const auto& [x, y] :
         {std::pair{2, 2}, {22, 2}, {22, 22}, {2, 22}, {12, 2}, {22, 12}, {12, 22}, {2, 12}})
        EXPECT_EQ(canvas.surface->pixelAt(x, y), kRed) << x << "," << y;
    const InkBounds ink = inkBounds(*canvas.surface, kWhite);
    // Columns 2 and 22 are both inked, so a side is 21 pixels; fillRect with the same numbers
    // would paint 20.
    EXPECT_EQ(ink.count, 21 * 21);

    Canvas triangle(30, 30);
    triangle.context.fillPolygon({{2, 25}, {14, 2}, {26, 25}}, kBlue, kRed);
    EXPECT_EQ(triangle.surface->pixelAt(14, 18), kBlue);
    // Within the triangle's bounding box but outside its slanted edge.
    EXPECT_EQ(triangle.surface->pixelAt(3, 3), kWhite);
    EXPECT_EQ(triangle.surface->pixelAt(14, 2), kRed);
}

TEST(Surface, InvertingTwiceRestores) {
    Canvas canvas(10, 10);
    canvas.context.fillRect({0, 0, 10, 10}, {10, 200, 30});
    // Each channel becomes 255 minus itself, so {10, 200, 30} turns into {245, 55, 225} and a
    // second pass brings it back.
    canvas.context.invertPixels({{1, 1}, {3, 4}});
    EXPECT_EQ(canvas.surface->pixelAt(1, 1), (Rgb{245, 55, 225}));
    canvas.context.invertPixels({{1, 1}, {3, 4}});
    EXPECT_EQ(canvas.surface->pixelAt(3, 4), (Rgb{10, 200, 30}));
}

TEST(Surface, WritesPngOnlyWhereItCan) {
    TempFolder folder;
    Canvas canvas(8, 6);
    canvas.context.fillRect({0, 0, 4, 6}, kRed);
    const std::string path = folder.path() + "/sheet.png";
    ASSERT_TRUE(canvas.surface->writePng(path));
    // A missing folder is not created; the write returns false.
    EXPECT_FALSE(canvas.surface->writePng(folder.path() + "/missing/sheet.png"));
}
