/*
 * Covers small value types: colours and their text form, rectangles, events and the path
 * separator. Colours have two readers for the same "r,g,b" text: fromText checks its input and
 * leaves the target alone on failure, while the text constructor accepts numbers out of range and
 * keeps them until the colour is assigned to another. Rectangles include their right and bottom
 * edges, which explains the minus one in the expected edges. The cases sit mostly on the borders
 * of these rules.
 */
#include "marlValueTypes.h"
#include "marlEvent.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// Plain ints without a range, so that an expected channel of 300 can be written down.
struct Rgb {
    int r, g, b;
};

// A mismatch is reported at these lines and not at the caller's; in a loop or table, look for the
// values in the message.
void expectRgb(const marlColor& c, Rgb want) {
    EXPECT_EQ(c.getRed(), want.r);
    EXPECT_EQ(c.getGreen(), want.g);
    EXPECT_EQ(c.getBlue(), want.b);
}

TEST(marlColorTest, ChannelConstructorClampsEachChannel) {
    // Each channel is clamped by itself: -3 becomes 0, 300 becomes 255, and 128 stays.
    expectRgb(marlColor(-3, 300, 128), {0, 255, 128});
    expectRgb(marlColor(), {0, 0, 0});
}

struct FromTextCase {
    const wchar_t* text;
    bool ok;
    Rgb want; // the colour after the call; {1,2,3} is the colour it started as
};

class ColorFromText : public testing::TestWithParam<FromTextCase> {};

TEST_P(ColorFromText, AcceptsOnlyThreeNumbersInRange) {
    const FromTextCase& c = GetParam();
    // Differs from every accepted row, so a colour still at 1,2,3 shows the call wrote nothing.
    // For "1,2,3,4" the returned flag is what tells refusal from reading the first three numbers.
    marlColor color(1, 2, 3);
    EXPECT_EQ(marlColor::fromText(marlString(c.text), color), c.ok) << std::wstring(c.text);
    expectRgb(color, c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColorFromText,
    testing::Values(FromTextCase{L" 10 , 20 ,30", true, {10, 20, 30}},
                    FromTextCase{L"255,255,255", true, {255, 255, 255}},
                    FromTextCase{L"0,0,0", true, {0, 0, 0}}, FromTextCase{L"10,20", false, {1, 2, 3}},
                    FromTextCase{L"10,20,256", false, {1, 2, 3}}, FromTextCase{L"10,-1,30", false, {1, 2, 3}},
                    FromTextCase{L"1,2,3,4", false, {1, 2, 3}}, FromTextCase{L"", false, {1, 2, 3}}));

TEST(marlColorTest, TextConstructorIsUnclampedUntilAssigned) {
    // With too few numbers the constructor gives black and does not keep the part it could read.
    expectRgb(marlColor(marlString(L"1,2")), {0, 0, 0});
    const marlColor wide(marlString(L"300,0,0"));
    expectRgb(wide, {300, 0, 0});
    // Declared first and assigned afterwards on purpose: "marlColor copy = wide;" would call the
    // copy constructor, and it is the assignment operator that brings 300 down to 255.
    marlColor copy;
    copy = wide;
    expectRgb(copy, {255, 0, 0});
}

TEST(marlColorTest, TextFormRoundTripsThroughBothReaders) {
    EXPECT_EQ(marlColor(255, 255, 255).toText().str(), L"255,255,255");
    for (const Rgb rgb : {Rgb{0, 0, 0}, Rgb{12, 200, 7}, Rgb{255, 0, 128}}) {
        const marlString text = marlColor(rgb.r, rgb.g, rgb.b).toText();
        marlColor parsed;
        ASSERT_TRUE(marlColor::fromText(text, parsed));
        // Both readers must agree on text written by toText, whose values are in range.
        expectRgb(parsed, rgb);
        expectRgb(marlColor(text), rgb);
    }
}

TEST(marlColorTest, TextFormIgnoresProcessLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied into a string, because a later setlocale call may overwrite the text that previous
    // points to.
    const std::string saved = previous ? previous : "C";
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "de_DE.UTF-8 not installed";
    }
    // The conversions run under the German locale, but their results are checked after the old one
    // is back, so no check runs in the changed locale.
    const marlString text = marlColor(1, 200, 255).toText();
    marlColor parsed;
    const bool ok = marlColor::fromText(marlString(L"1,200,255"), parsed);
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(text.str(), L"1,200,255");
    EXPECT_TRUE(ok);
    expectRgb(parsed, {1, 200, 255});
}

TEST(marlColorTest, SimilarMeansEveryChannelWithinFour) {
    struct {
        Rgb a, b;
        bool similar;
    } cases[] = {
        {{10, 10, 10}, {14, 6, 10}, true},
        {{10, 10, 10}, {15, 10, 10}, false},
        {{10, 10, 10}, {10, 10, 5}, false},
        {{0, 0, 0}, {0, 0, 0}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(areColorsSimilar(marlColor(c.a.r, c.a.g, c.a.b), marlColor(c.b.r, c.b.g, c.b.b)),
                  c.similar);
    }
}

TEST(marlRectTest, EdgesOfEmptyAndOrdinaryRectangles) {
    // The edge is x + w - 1, the last column inside: 5 + 10 - 1 = 14. An empty rectangle at 10
    // therefore ends at 9. In the rows where x + w is zero or less, the edge is x itself: -4 with
    // width 2 gives -4. Bottom follows the same rule from y and h.
    struct {
        int x, y, w, h, right, bottom;
    } cases[] = {
        {10, 20, 0, 0, 9, 19}, {0, 0, 0, 0, 0, 0},     {5, 5, 10, 3, 14, 7},
        {-4, 0, 2, 1, -4, 0},  {-1, -1, 1, 1, -1, -1},
    };
    for (const auto& c : cases) {
        const marlRect r(c.x, c.y, c.w, c.h);
        EXPECT_EQ(r.getRight(), c.right) << c.x << "," << c.w;
        EXPECT_EQ(r.getBottom(), c.bottom) << c.y << "," << c.h;
    }
}

TEST(marlRectTest, ContainsIncludesEdgesAndNothingWhenEmpty) {
    const marlRect r(10, 10, 5, 5);
    EXPECT_TRUE(r.contains(10, 10));
    // Five wide from 10 covers 10 to 14, so 14 is inside and 15 is outside.
    EXPECT_TRUE(r.contains(14, 14));
    EXPECT_FALSE(r.contains(15, 12));
    EXPECT_FALSE(r.contains(12, 9));
    // Without width or height not even the rectangle's own corner is inside.
    EXPECT_FALSE(marlRect(10, 10, 0, 5).contains(10, 10));
    EXPECT_FALSE(marlRect(10, 10, 5, 0).contains(10, 10));
}

TEST(marlRectTest, InsetShrinksOrRefusesWithoutChange) {
    marlRect r(0, 0, 10, 10);
    // The margin comes off both sides: 5 twice uses up the full 10, and a size of 0 is still
    // accepted.
    EXPECT_TRUE(r.inset(5));
    EXPECT_EQ(r.getX(), 5);
    EXPECT_EQ(r.getY(), 5);
    EXPECT_EQ(r.getWidth(), 0);
    EXPECT_EQ(r.getHeight(), 0);

    marlRect s(0, 0, 10, 20);
    // Needs 12 of a width of 10. The height of 20 would have been enough, but one side that does
    // not fit refuses the whole call.
    EXPECT_FALSE(s.inset(6));
    EXPECT_EQ(s.getX(), 0);
    EXPECT_EQ(s.getWidth(), 10);
    EXPECT_EQ(s.getHeight(), 20);
}

TEST(marlRectTest, CenterInMovesOnlyAlongSmallerAxes) {
    marlRect r(3, 4, 100, 10);
    // The width of 100 is more than 50, so x stays. The height fits, and (31 - 10) / 2 = 10.5 is
    // cut to 10.
    r.centerIn(marlRect(0, 0, 50, 31));
    EXPECT_EQ(r.getX(), 3);
    EXPECT_EQ(r.getY(), 10);

    marlRect s(0, 0, 10, 10);
    // x becomes 100 + (21 - 10) / 2 = 105. The heights are equal, which does not count as smaller,
    // so y stays 0 even though the outer rectangle starts at 200.
    s.centerIn(marlRect(100, 200, 21, 10));
    EXPECT_EQ(s.getX(), 105);
    EXPECT_EQ(s.getY(), 0);
}

TEST(marlRectTest, MakeSquareTakesTheSmallerSide) {
    marlRect wide(0, 0, 30, 20);
    wide.makeSquare();
    EXPECT_EQ(wide.getWidth(), 20);
    EXPECT_EQ(wide.getHeight(), 20);
    marlRect tall(0, 0, 7, 40);
    tall.makeSquare();
    EXPECT_EQ(tall.getWidth(), 7);
    EXPECT_EQ(tall.getHeight(), 7);
}

TEST(EventTest, FreshEventsHaveNoSourceAndNoKeysDown) {
    const Event e;
    const ActionEvent a;
    const MouseEvent m;
    // The casts give the list a single element type; the braces could not hold a mix of pointer
    // types.
    for (const Event* ev : {&e, static_cast<const Event*>(&a), static_cast<const Event*>(&m)}) {
        // -1 stands for no source.
        EXPECT_EQ(ev->getSourceId(), -1);
        EXPECT_TRUE(ev->getText1().isEmpty());
        EXPECT_TRUE(ev->getText2().isEmpty());
        EXPECT_FALSE(ev->isCtrlDown() || ev->isAltDown() || ev->isShiftDown() || ev->isLeftButtonDown() ||
                     ev->isRightButtonDown());
        EXPECT_EQ(ev->getX(), 0);
        EXPECT_EQ(ev->getY(), 0);
    }
    EXPECT_TRUE(a.getActionText1().isEmpty());
}

TEST(EventTest, CodeAndSourceHoldSixtyFourBits) {
    SelectionEvent e;
    e.setCode(55001);
    // The 1 must be 64 bits wide before the shift, since shifting an int by 40 is undefined. The
    // result does not fit 32 bits, so a narrower field would lose it.
    e.setSourceId(int64_t{1} << 40);
    const SelectionEvent copy = e;
    EXPECT_EQ(copy.getCode(), 55001);
    EXPECT_EQ(copy.getSourceId(), int64_t{1} << 40);
}

TEST(EventTest, FocusEventCarriesBothWindows) {
    FocusEvent f;
    // Two different numbers, so getters that answered with each other's window would be noticed.
    f.setGainingWindow(7);
    f.setLosingWindow(9);
    EXPECT_EQ(f.getGainingWindow(), 7);
    EXPECT_EQ(f.getLosingWindow(), 9);
}

TEST(PathSeparatorTest, IsSlash) {
    EXPECT_EQ(getPathSeparator().str(), L"/");
    EXPECT_EQ(getPathSeparatorChar(), L'/');
}

} // namespace
