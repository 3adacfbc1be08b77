// The screen walk's judge of texts that run into each other: what counts as two texts touching,
// and what is one text drawn twice.
#include "TextOverlaps.h"

#include "Surface.h"

#include <gtest/gtest.h>

namespace {

using platform::PixelRect;

// Rectangles are left, top, right, bottom, with right and bottom just past the last pixel. Texts
// on a shared row count as touching when fewer than two pixels part them: from 60 to 61 is told,
// from 60 to 62 is not. Downwards there is no such allowance, so a row that starts at 14 is clear
// of one that ends at 14.
TEST(TextOverlapsTest, TellsTextsThatRunIntoEachOtherOrLieUnderAPicture) {
    // The surfaces are never drawn on; their addresses serve to tell one window from another.
    const auto window = platform::Surface::createImage(1, 1);
    const auto other = platform::Surface::createImage(1, 1);
    const platform::Surface* a = window.get();
    const platform::Surface* b = other.get();
    struct Case {
        const char* what;
        std::vector<TextOverlaps::Line> lines;
        std::vector<TextOverlaps::Picture> pictures;
        // How many overlaps must be told. The same text shifted by one pixel both ways is a shadow
        // and counts 0, but the same text 30 pixels further along is a second text and counts 1.
        // For pictures, an icon ending at 658 covers a caption starting at 654 but not one
        // starting at 660.
        size_t told;
    };
    const Case cases[] = {
        {"a key ending where a name begins",
         {{a, "…611", {31, 99, 178, 108}}, {a, "Coffee Mug", {179, 99, 241, 111}}},
         {},
         1},
        {"one pixel between them",
         {{a, "PRODUCT", {10, 5, 60, 14}}, {a, "PRICE/UNIT", {61, 5, 120, 14}}},
         {},
         1},
        {"a space between them",
         {{a, "PRODUCT", {10, 5, 60, 14}}, {a, "PRICE/UNIT", {62, 5, 120, 14}}},
         {},
         0},
        {"one inside the other",
         {{a, "ORDER NUMBER: 2", {10, 5, 130, 14}}, {a, "CART", {90, 6, 120, 13}}},
         {},
         1},
        {"on rows of their own", {{a, "Date", {10, 5, 60, 14}}, {a, "Name", {20, 14, 80, 23}}}, {}, 0},
        {"in two windows", {{a, "Date", {10, 5, 60, 14}}, {b, "Name", {20, 5, 80, 14}}}, {}, 0},
        {"a shadow of the same text", {{a, "Save", {10, 5, 40, 14}}, {a, "Save", {11, 6, 41, 15}}}, {}, 0},
        {"the same text twice side by side",
         {{a, "0.00", {10, 5, 40, 14}}, {a, "0.00", {40, 5, 70, 14}}},
         {},
         1},
        {"an icon over its caption",
         {{a, "Requested", {201, 654, 262, 666}}},
         {{a, {219, 634, 243, 658}}},
         1},
        {"an icon above its caption",
         {{a, "Requested", {201, 660, 262, 672}}},
         {{a, {219, 634, 243, 658}}},
         0},
        {"an icon of another window",
         {{a, "Requested", {201, 654, 262, 666}}},
         {{b, {219, 634, 243, 658}}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> told = TextOverlaps::overlapsOf(c.lines, c.pictures);
        EXPECT_EQ(told.size(), c.told);
    }
}

// It names the two texts and where they stand, the one on the left first.
TEST(TextOverlapsTest, NamesBothTextsLeftFirst) {
    const auto window = platform::Surface::createImage(1, 1);
    // The right-hand text is handed in first, so the order in the message must come from the left
    // edges, 473 before 588.
    const std::vector<std::string> told =
        TextOverlaps::overlapsOf({{window.get(), "CART ITEMS", {588, 29, 668, 38}},
                                  {window.get(), "  ORDER NUMBER: 1", {473, 29, 594, 38}}},
                                 {});
    ASSERT_EQ(told.size(), 1u);
    // Each place is given as left, top and then width by height: 594 - 473 = 121 and 38 - 29 = 9.
    // The leading blanks of the text are kept inside the quotes.
    EXPECT_EQ(told[0], "\"  ORDER NUMBER: 1\" (473,29 121x9) runs into \"CART ITEMS\" (588,29 80x9)");
}

} // namespace
