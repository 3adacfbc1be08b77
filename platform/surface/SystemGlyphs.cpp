/*
 * Draws check boxes, radio buttons and the focus rectangle from filled rectangles and inverted
 * pixels alone. Both glyphs first shrink their rectangle to a centred square, then paint from the
 * outside in, so each later fill covers part of the earlier ones and the mark comes last. Nothing
 * is kept between calls.
 */
#include "SystemGlyphs.h"

#include "DrawingContext.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

constexpr Rgb kShadow{128, 128, 128};
constexpr Rgb kDarkShadow{64, 64, 64};
constexpr Rgb kLight{212, 208, 200};
constexpr Rgb kHighlight{255, 255, 255};
constexpr Rgb kWindow{255, 255, 255};
constexpr Rgb kMark{0, 0, 0};

// A 20 x 13 rectangle at 0, 0 gives a side of 13 starting at column 3. An empty rectangle gives a
// side of zero or less, which the callers test for.
PixelRect centredSquare(const PixelRect& rect) {
    const int side = std::min(rect.width(), rect.height());
    const int left = rect.left + (rect.width() - side) / 2;
    const int top = rect.top + (rect.height() - side) / 2;
    return {left, top, left + side, top + side};
}

// A disc of pixels whose centres lie within the radius; pixels above the falling diagonal take
// the first colour, the others the second.
void fillDisc(DrawingContext& context, double cx, double cy, double radius, Rgb upperLeft, Rgb lowerRight) {
    if (radius <= 0)
        return;
    const int top = static_cast<int>(std::floor(cy - radius));
    const int bottom = static_cast<int>(std::ceil(cy + radius));
    for (int y = top; y < bottom; ++y) {
        // Measured from the pixel's centre, hence the half. With centre 6.5 and radius 6.5, row 0
        // has dy = -6 and half = 2.5, so columns 4 to 8 are filled.
        const double dy = y + 0.5 - cy;
        const double squared = radius * radius - dy * dy;
        if (squared < 0)
            continue;
        const double half = std::sqrt(squared);
        const int first = static_cast<int>(std::ceil(cx - half - 0.5));
        const int last = static_cast<int>(std::floor(cx + half - 0.5));
        if (last < first)
            continue;
        // x + 0.5 - cx < -(y + 0.5 - cy) puts the pixel in the upper-left half.
        const int split = std::clamp(static_cast<int>(std::ceil(cx - dy - 0.5)), first, last + 1);
        context.fillRect({first, y, split, y + 1}, upperLeft);
        context.fillRect({split, y, last + 1, y + 1}, lowerRight);
    }
}

} // namespace

void drawCheckGlyph(DrawingContext& context, const PixelRect& rect, bool checked, bool enabled) {
    const PixelRect box = centredSquare(rect);
    const int side = box.width();
    if (side <= 0)
        return;
    // r and b are the last column and row inside the box, not the exclusive edges.
    const int l = box.left, t = box.top, r = box.right - 1, b = box.bottom - 1;
    context.fillRect(box, enabled ? kWindow : kLight);
    // Two one-pixel frames need four pixels each way. The dark sides stop one pixel short, so the
    // top-right and bottom-left corners take the light colours.
    if (side >= 4) {
        context.fillRect({l, t, r, t + 1}, kShadow);
        context.fillRect({l, t, l + 1, b}, kShadow);
        context.fillRect({l, b, r + 1, b + 1}, kHighlight);
        context.fillRect({r, t, r + 1, b + 1}, kHighlight);
        context.fillRect({l + 1, t + 1, r - 1, t + 2}, kDarkShadow);
        context.fillRect({l + 1, t + 1, l + 2, b - 1}, kDarkShadow);
        context.fillRect({l + 1, b - 1, r, b}, kLight);
        context.fillRect({r - 1, t + 1, r, b}, kLight);
    }
    if (!checked)
        return;
    // The classic mark is 7 columns, each 3 pixels high, in a 9-pixel inside; other sizes scale it.
    const int inside = side >= 4 ? side - 4 : side;
    const int origin = side >= 4 ? 2 : 0;
    // At side 13 the inside is 9, the width 7, the scale 1 and the thickness 3, and the mark
    // starts 3 pixels in from the box's corner. At side 22 the width is 14 and the thickness 6.
    const int width = std::max(3, inside * 7 / 9);
    const double scale = width / 7.0;
    const int thickness = std::max(1, static_cast<int>(std::lround(3 * scale)));
    const int markLeft = l + origin + (inside - width) / 2;
    const int markTop = t + origin + (inside - static_cast<int>(std::lround(7 * scale))) / 2;
    const Rgb mark = enabled ? kMark : kShadow;
    for (int column = 0; column < width; ++column) {
        const int u = std::min(6, column * 7 / width);
        // Maps the column back to the 7-column mark, whose tops lie at 2, 3, 4, 3, 2, 1, 0: down
        // for two steps, then up to the right.
        const int rise = u <= 2 ? u + 2 : 6 - u;
        const int top = markTop + static_cast<int>(std::lround(rise * scale));
        context.fillRect({markLeft + column, top, markLeft + column + 1, top + thickness}, mark);
    }
}

void drawRadioGlyph(DrawingContext& context, const PixelRect& rect, bool checked, bool enabled) {
    const PixelRect box = centredSquare(rect);
    const int side = box.width();
    if (side <= 0)
        return;
    const double cx = box.left + side / 2.0;
    const double cy = box.top + side / 2.0;
    const double radius = side / 2.0;
    // Each smaller disc leaves a ring of about one pixel of the one before it. At side 13 the
    // radii are 6.5, 5.5 and 4.5, so changing the order would hide the rings.
    fillDisc(context, cx, cy, radius, kShadow, kHighlight);
    fillDisc(context, cx, cy, radius - 1, kDarkShadow, kLight);
    const Rgb inside = enabled ? kWindow : kLight;
    fillDisc(context, cx, cy, radius - 2, inside, inside);
    if (checked) {
        const Rgb dot = enabled ? kMark : kShadow;
        // The dot's radius is 2.5 at side 13 and grows with the glyph, but does not fall below 1.
        fillDisc(context, cx, cy, std::max(1.0, side * 2.5 / 13.0), dot, dot);
    }
}

void drawFocusRect(DrawingContext& context, const PixelRect& rect) {
    if (rect.isEmpty())
        return;
    const int l = rect.left, t = rect.top, r = rect.right - 1, b = rect.bottom - 1;
    // Walk the outline once, clockwise, so that no pixel is inverted twice.
    std::vector<PixelPoint> outline;
    for (int x = l; x <= r; ++x)
        outline.push_back({x, t});
    for (int y = t + 1; y <= b; ++y)
        outline.push_back({r, y});
    // In a rectangle one pixel high the bottom row is the top row, and in one a pixel wide the
    // left column is the right one; these tests keep them from being listed twice.
    if (b > t)
        for (int x = r - 1; x >= l; --x)
            outline.push_back({x, b});
    if (r > l)
        for (int y = b - 1; y > t; --y)
            outline.push_back({l, y});
    std::vector<PixelPoint> dots;
    // Alternating along the walk, not by coordinates, carries the pattern round the corners. A 4 x
    // 3 rectangle has 10 outline pixels and gets 5 dots.
    for (size_t i = 0; i < outline.size(); i += 2)
        dots.push_back(outline[i]);
    context.invertPixels(dots);
}

} // namespace platform
