/*
 * Draws fills, lines, text, glyphs and pictures on a drawing context that is either borrowed
 * through attachDC or created by createCompatible over a bitmap the object owns. Colours, font and
 * background mode live in that context, so they must be set after it is in place and before
 * drawing or measuring. drawText sends a single line to drawLineInBox and other text through
 * wrapping, which measures with the selected font. drawImageFile resolves the name, loads the
 * picture, and has computeImagePlacement choose its rectangle.
 */
#include "Win32Graphic.h"

#include "DrawingContext.h"
#include "Picture.h"
#include "Surface.h"
#include "SystemGlyphs.h"
#include "ThemeIcons.h"
#include "marlCodes.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

// toRgb and toColor are the two crossings between the program's colour type and the platform's.
platform::Rgb toRgb(const marlColor& color) {
    return {color.getRed(), color.getGreen(), color.getBlue()};
}

marlColor toColor(platform::Rgb rgb) {
    return marlColor(rgb.red, rgb.green, rgb.blue);
}

// a × b / c to the nearest whole number, as the platform's font and picture sizes are computed.
int mulDiv(int a, int b, int c) {
    // A zero divisor gives -1 instead of a division by zero.
    if (c == 0)
        return -1;
    // The product is formed as a double, so a times b cannot overflow an int. Halves round away
    // from zero: 10 × 96 / 72 is 13.33 and gives 13, while 5 × 1 / 2 gives 3.
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

platform::PixelRect fillLimits(const marlRect& rect) {
    return {rect.getX(), rect.getY(), rect.getRight(), rect.getBottom()};
}

// Keeps only the horizontal part of an align code: 1, 3 and 4 centre, 2 goes right, and any other
// value goes left. The vertical part is settled by the callers, which choose the box.
platform::HorizontalPlace horizontalFor(int align) {
    switch (align) {
    case 1:
    case 3:
    case 4:
        return platform::HorizontalPlace::Centre;
    case 2:
        return platform::HorizontalPlace::Right;
    default:
        return platform::HorizontalPlace::Left;
    }
}

// Codes for drawLineInBox's vertical placement.
constexpr int kTop = 0;
constexpr int kCentre = 1;
constexpr int kBottom = 2;

// Returns true only when the whole file was read. An empty file counts as a failure, and after a
// failed read bytes may hold incomplete data, so callers must not use it then.
bool readWholeFile(const std::string& path, std::vector<unsigned char>& bytes) {
    std::error_code error;
    // Rules out folders before opening, because on Linux a stream can open a folder without
    // reporting an error.
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    // The stream was opened at its end, so this position is the file's size; a failed tellg gives
    // -1 and is caught by the same test as an empty file.
    const std::streamoff size = in.tellg();
    if (size <= 0)
        return false;
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    return in.gcount() == size;
}

// CR and LF each count as a break. The pair CR LF therefore leaves an empty piece between its two
// characters, which the wrapping loops skip.
bool isBreak(wchar_t c) {
    return c == L'\n' || c == L'\r';
}

} // namespace

// The comparisons with the right and bottom edges also turn away rectangles with negative extents,
// which the tests against zero alone would let through.
bool isPaintableRect(const marlRect& rect) {
    return rect.getWidth() != 0 && rect.getHeight() != 0 && rect.getRight() > rect.getX() &&
           rect.getBottom() > rect.getY();
}

Win32Graphic::Win32Graphic() = default;

// Frees the object's own bitmap and context in the right order; a borrowed context is only let go,
// not destroyed.
Win32Graphic::~Win32Graphic() {
    releaseMemoryDC();
}

// The object borrows dc, so the caller must keep it alive while it is attached. A null dc is
// ignored and the present context stays in use.
void Win32Graphic::attachDC(platform::DrawingContext* dc) {
    if (!dc)
        return;
    if (m_ownsMemoryDC)
        releaseMemoryDC();
    m_dc = dc;
    m_hasDC = 1;
    // The line height cache recognises a context by its address, and a new context may lie at the
    // address of a destroyed one. Clearing the pointer forces a new measurement.
    m_heightContext = nullptr;
}

// May be called repeatedly: after the first call m_hasDC is 0 and it returns at once.
void Win32Graphic::releaseMemoryDC() {
    if (!m_hasDC || !m_dc)
        return;
    if (m_ownsMemoryDC) {
        m_memoryDC.reset(); // the context draws on the bitmap, so it goes first
        m_bitmap.reset();
        m_width = 0;
        m_height = 0;
    }
    m_dc = nullptr;
    m_hasDC = 0;
    m_ownsMemoryDC = 0;
    m_heightContext = nullptr;
}

// Releases the current context first, so a failed call leaves the object without one rather than
// with its former one. Passing the object itself gives 0, as its own context is gone by the time
// it would be read.
int Win32Graphic::createCompatible(Win32Graphic* other, int width, int height) {
    releaseMemoryDC();
    if (!other || !other->ready())
        return 0;
    std::unique_ptr<platform::Surface> bitmap = createSurfaceBitmap(other->m_dc, width, height);
    if (!bitmap)
        return 0;
    // The context refers to the surface, not to the pointer that holds it, so moving the pointer
    // into m_bitmap afterwards does not disturb it.
    m_memoryDC = std::make_unique<platform::DrawingContext>(*bitmap);
    m_bitmap = std::move(bitmap);
    m_dc = m_memoryDC.get();
    m_width = width;
    m_height = height;
    m_hasDC = 1;
    m_ownsMemoryDC = 1;
    return 1;
}

// The bitmap takes over the resolution of dc, so a font size in points comes to the same number of
// pixels on both, as setFont works from dpiY.
std::unique_ptr<platform::Surface> Win32Graphic::createSurfaceBitmap(const platform::DrawingContext* dc,
                                                                     int width, int height) {
    if (!dc)
        return nullptr;
    return platform::Surface::createImage(width, height, dc->dpiX(), dc->dpiY());
}

// The pointer stays the property of its owner and must not be kept beyond the next attachDC,
// createCompatible or releaseMemoryDC.
platform::DrawingContext* Win32Graphic::getDC() const {
    return m_hasDC ? m_dc : nullptr;
}

// Source and target get the same size, so the stretch becomes a plain copy without scaling.
int Win32Graphic::copyFrom(Win32Graphic* source, int x, int y, int width, int height, int sourceX,
                           int sourceY) {
    return stretchFrom(source, x, y, width, height, sourceX, sourceY, width, height);
}

int Win32Graphic::stretchFrom(Win32Graphic* source, int x, int y, int width, int height, int sourceX,
                              int sourceY, int sourceWidth, int sourceHeight) {
    if (!ready() || !source || !source->ready())
        return 0;
    // The platform takes corners rather than sizes: x 10 with width 50 becomes the edges 10 and
    // 60.
    return m_dc->copyFrom(*source->m_dc, {x, y, x + width, y + height},
                          {sourceX, sourceY, sourceX + sourceWidth, sourceY + sourceHeight})
               ? 1
               : 0;
}

// The colour is kept twice: the context's copy serves fillRect, the member serves fillPolygon.
// Both have to change together, and neither does without a context.
int Win32Graphic::setBackgroundColor(const marlColor& color) {
    if (!ready())
        return 0;
    m_backgroundColor = color;
    m_dc->setBackgroundColor(toRgb(color));
    return 1;
}

int Win32Graphic::setTextColor(const marlColor& color) {
    if (!ready())
        return 0;
    m_textColor = color;
    m_dc->setTextColor(toRgb(color));
    return 1;
}

// Asks the context rather than the member, so it also reports a colour set on the context
// directly. Without a context the caller's color is left untouched.
int Win32Graphic::getBackgroundColor(marlColor& color) const {
    if (!ready())
        return 0;
    color = toColor(m_dc->backgroundColor());
    return 1;
}

int Win32Graphic::getTextColor(marlColor& color) const {
    if (!ready())
        return 0;
    color = toColor(m_dc->textColor());
    return 1;
}

int Win32Graphic::setTransparent(int flag) {
    if (!ready())
        return 0;
    m_dc->setTransparentBackground(flag != 0);
    return 1;
}

int Win32Graphic::fillRect(const marlRect& rect) {
    if (!ready() || !isPaintableRect(rect))
        return 0;
    m_dc->fillRect(fillLimits(rect), m_dc->backgroundColor());
    return 1;
}

int Win32Graphic::fillRectWithColor(const marlRect& rect, const marlColor& color) {
    if (!ready() || !isPaintableRect(rect))
        return 0;
    m_dc->fillRect(fillLimits(rect), toRgb(color));
    return 1;
}

// Fills horizontal bands from top to bottom, one for each unit of the largest channel difference.
// From (200,200,200) to (180,190,200) over 40 rows there are 20 steps of 2 rows; red falls by 1
// and green by 0.5 a step, so band 5 covers rows 10 and 11 in (195,198,200).
void Win32Graphic::fillGradient(const marlRect& rect, const marlColor& top, const marlColor& bottom,
                                int /*flag*/) {
    if (!ready() || !isPaintableRect(rect))
        return;
    const marlColor a = top;
    marlColor b = bottom;
    const int height = rect.getHeight();
    auto same = [](const marlColor& p, const marlColor& q) {
        return p.getRed() == q.getRed() && p.getGreen() == q.getGreen() && p.getBlue() == q.getBlue();
    };
    if (same(a, b)) {
        // Two equal colours make a face that darkens downwards.
        const int d = std::min(a.getRed(), height) - 1;
        // For (200,200,200) and a height of 21, d is 20 and the lower colour becomes
        // (180,180,180). With a height of 1, d is 0, the colours stay equal and one plain fill is
        // enough.
        b = marlColor(a.getRed() - d, a.getGreen() - d, a.getBlue() - d);
        if (same(a, b)) {
            m_dc->fillRect(fillLimits(rect), toRgb(a));
            return;
        }
    }
    const int dR = b.getRed() - a.getRed();
    const int dG = b.getGreen() - a.getGreen();
    const int dB = b.getBlue() - a.getBlue();
    int steps = std::max({std::abs(dR), std::abs(dG), std::abs(dB)});
    if (steps == 0)
        steps = 1;
    const float band = static_cast<float>(height) / static_cast<float>(steps);
    const float incR = static_cast<float>(dR) / static_cast<float>(steps);
    const float incG = static_cast<float>(dG) / static_cast<float>(steps);
    const float incB = static_cast<float>(dB) / static_cast<float>(steps);
    const int lastRow = rect.getBottom();
    auto clamp = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
    // Runs past the last step because truncating the float products can leave a row uncovered at
    // the bottom; the limit lastRow keeps the extra bands inside the rectangle.
    for (int i = 0; i <= steps + 1; ++i) {
        const int bandTop = rect.getY() + static_cast<int>(static_cast<float>(i) * band);
        const int bandBottom =
            std::min(rect.getY() + static_cast<int>(static_cast<float>(i + 1) * band), lastRow);
        // With more steps than rows a band is thinner than a pixel, and many start and end on the
        // same row. At half a row each, band 0 is empty and band 1 paints row 0.
        if (bandTop >= bandBottom)
            continue;
        // The extra bands go beyond the end colour, so each channel is held within 0 to 255.
        const platform::Rgb color{clamp(a.getRed() + static_cast<int>(static_cast<float>(i) * incR)),
                                  clamp(a.getGreen() + static_cast<int>(static_cast<float>(i) * incG)),
                                  clamp(a.getBlue() + static_cast<int>(static_cast<float>(i) * incB))};
        m_dc->fillRect({rect.getX(), bandTop, rect.getRight(), bandBottom}, color);
    }
}

int Win32Graphic::setPixel(int x, int y, const marlColor& color) {
    if (!ready())
        return 0;
    m_dc->setPixel(x, y, toRgb(color));
    return 1;
}

int Win32Graphic::drawLine(int x1, int y1, int x2, int y2) {
    if (!ready())
        return 0;
    m_dc->drawLine(x1, y1, x2, y2, m_dc->textColor());
    return 1;
}

// Draws the frame in the text colour. The sides run round the rectangle, each starting at the
// corner where the one before it ended, so every corner is the starting point of a line.
int Win32Graphic::drawRect(const marlRect& rect) {
    if (!ready() || !isPaintableRect(rect))
        return 0;
    const int l = rect.getX(), t = rect.getY(), r = rect.getRight(), b = rect.getBottom();
    const platform::Rgb pen = m_dc->textColor();
    m_dc->drawLine(l, t, r, t, pen);
    m_dc->drawLine(r, t, r, b, pen);
    m_dc->drawLine(r, b, l, b, pen);
    m_dc->drawLine(l, b, l, t, pen);
    return 1;
}

int Win32Graphic::drawFocusRect(const marlRect& rect) {
    if (ready() && isPaintableRect(rect))
        platform::drawFocusRect(*m_dc, fillLimits(rect));
    return 0;
}

void Win32Graphic::fillPolygon(const marlPoint* points, int count) {
    if (!ready() || !points || count < 2)
        return;
    std::vector<platform::PixelPoint> corners;
    corners.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        corners.push_back({points[i].getX(), points[i].getY()});
    // Uses the colours stored in this object by setBackgroundColor and setTextColor, where
    // fillRect and drawLine ask the context.
    m_dc->fillPolygon(corners, toRgb(m_backgroundColor), toRgb(m_textColor));
}

// A point is 1/72 inch, so 10 points at 96 dots per inch come to 13 pixels. The font belongs to
// the context and must be set again after another context is attached. getTextHeight notices the
// change by comparing fonts.
int Win32Graphic::setFont(const marlFont& font) {
    if (!ready())
        return 0;
    platform::FontChoice wanted;
    wanted.family = font.getFaceName().toUtf8();
    wanted.pixelHeight = std::abs(mulDiv(font.getPointSize(), m_dc->dpiY(), 72));
    wanted.bold = font.isBold() != 0;
    wanted.italic = font.isItalic() != 0;
    wanted.underline = font.isUnderline() != 0;
    m_dc->selectFont(wanted);
    return 1;
}

// m_lastExtent is shared with getTextHeight and drawVerticalText and holds whichever of them
// measured last.
int Win32Graphic::getTextWidth(const marlString& text) {
    if (!ready())
        return 0;
    m_lastExtent = m_dc->measureText(text.toUtf8()).width;
    return m_lastExtent;
}

int Win32Graphic::getTextHeight() {
    if (!ready())
        return 22;
    // Paint routines ask for the line height around every text; measure once per font.
    if (m_heightContext != m_dc || !(m_heightFont == m_dc->font())) {
        m_heightContext = m_dc;
        m_heightFont = m_dc->font();
        // A fixed sample makes the line height depend on the font alone, not on the text to be
        // drawn; one pixel is added to it.
        m_lineHeight = m_dc->measureText("AAA").height + 1;
    }
    m_lastExtent = m_lineHeight;
    return m_lastExtent < 1 ? 22 : m_lastExtent;
}

// Does not check for a context, so callers must have done so. They also choose the background mode
// beforehand.
void Win32Graphic::drawLineInBox(const marlString& text, int left, int top, int right, int bottom,
                                 int horizontal, int vertical) {
    platform::TextPlacement placement;
    placement.horizontal = horizontalFor(horizontal);
    placement.vertical = vertical == kCentre   ? platform::VerticalPlace::Centre
                         : vertical == kBottom ? platform::VerticalPlace::Bottom
                                               : platform::VerticalPlace::Top;
    placement.prefixes = m_captionMarkers;
    m_dc->drawTextLine(text.toUtf8(), {left, top, right, bottom}, placement);
}

int Win32Graphic::drawText(const marlString& text, const marlRect& rect, int align, int singleLine,
                           int verticalCentre) {
    if (!ready() || !isPaintableRect(rect))
        return 0;
    if (!singleLine) {
        drawMultilineText(text, rect, align);
        return 1;
    }
    // Text is drawn without filling its background, and the caller's mode is put back afterwards;
    // a return added in between would have to restore it too.
    const bool savedTransparent = m_dc->isTransparentBackground();
    m_dc->setTransparentBackground(true);
    const int lineBox = getTextHeight() + 2;
    const int x = rect.getX(), y = rect.getY();
    int top = y, bottom = y + lineBox - 1, vertical = kTop;
    // Gives the same box as the default, but as a branch of its own it keeps verticalCentre from
    // applying to this alignment.
    if (align == AlignCentreTop) {
        bottom = y + lineBox - 1;
    } else if (align == AlignCentreBottom) {
        const int last = y + rect.getHeight() - 1;
        // With y 10, height 40 and a line box of 18, last is 49 and the box runs from 32 to 49. In
        // a rectangle lower than the line box, max keeps the top at y, so the line runs over the
        // bottom edge instead of the top.
        top = std::max(y, last + 1 - lineBox);
        bottom = top + lineBox - 1;
    } else if (verticalCentre) {
        bottom = y + rect.getHeight() - 1;
        vertical = kCentre;
    }
    drawLineInBox(text, x, top, x + rect.getWidth() - 1, bottom, align, vertical);
    m_dc->setTransparentBackground(savedTransparent);
    return 1;
}

void Win32Graphic::drawMultilineText(const marlString& text, const marlRect& rect, int align) {
    if (!ready() || !isPaintableRect(rect))
        return;
    if (align == AlignCentreTop) {
        drawTopAlignedLines(text, rect);
        return;
    }
    std::vector<marlString> lines;
    wrapText(text, lines, rect);
    if (lines.empty())
        return;
    const bool savedTransparent = m_dc->isTransparentBackground();
    m_dc->setTransparentBackground(true);
    const int lineHeight = std::max(1, getTextHeight());
    const int height = rect.getHeight();
    // Only whole lines are shown, and those that do not fit are dropped from the end. A height of
    // 50 with lines of 16 shows 3 of 5 lines; centred they start 1 pixel below the top,
    // bottom-aligned 2. A rectangle lower than one line shows nothing.
    const int shown = std::min(static_cast<int>(lines.size()), height / lineHeight);
    int top = rect.getY();
    if (align == AlignCentreBottom)
        top = rect.getY() + height - shown * lineHeight;
    else if (align != AlignCentreTop)
        top = std::max(rect.getY(), rect.getY() + (height - shown * lineHeight) / 2);
    const int horizontal = (align == AlignCentreTop || align == AlignCentreBottom || align == AlignCentre)
                               ? AlignCentre
                           : align == AlignRight ? AlignRight
                                                 : AlignLeft;
    for (int i = 0; i < shown; ++i) {
        const int lineTop = top + i * lineHeight;
        drawLineInBox(lines[static_cast<size_t>(i)], rect.getX(), lineTop, rect.getX() + rect.getWidth() - 1,
                      lineTop + lineHeight - 1, horizontal, kCentre);
    }
    m_dc->setTransparentBackground(savedTransparent);
}

// The lines wrapped paragraph by paragraph and each drawn right after its measurement, until the
// rectangle is full: the same picture as wrapping the whole text first, with each line laid out
// once.
void Win32Graphic::drawTopAlignedLines(const marlString& text, const marlRect& rect) {
    const bool savedTransparent = m_dc->isTransparentBackground();
    m_dc->setTransparentBackground(true);
    const int lineHeight = std::max(1, getTextHeight());
    const int fit = rect.getHeight() / lineHeight;
    const std::wstring& all = text.str();
    std::vector<marlString> lines;
    int drawn = 0;
    size_t start = 0;
    // The test allows start to equal the size, and start then moves one past the end, so the loop
    // also finishes for an empty text. Once the rectangle is full, the remaining paragraphs are
    // not measured.
    while (start <= all.size() && drawn < fit) {
        size_t end = start;
        while (end < all.size() && !isBreak(all[end]))
            ++end;
        if (end > start) {
            lines.clear();
            wrapParagraph(marlString(all.substr(start, end - start)), lines, rect);
            for (size_t i = 0; i < lines.size() && drawn < fit; ++i, ++drawn) {
                const int lineTop = rect.getY() + drawn * lineHeight;
                drawLineInBox(lines[i], rect.getX(), lineTop, rect.getX() + rect.getWidth() - 1,
                              lineTop + lineHeight - 1, 4, kCentre);
            }
        }
        start = end + 1;
    }
    m_dc->setTransparentBackground(savedTransparent);
}

// Replaces the contents of lines, whereas wrapParagraph appends to them. Empty lines of the text
// vanish here, unlike in wrapToWidth: "ab", a blank line and "cd" give two lines.
void Win32Graphic::wrapText(const marlString& text, std::vector<marlString>& lines, const marlRect& rect) {
    lines.clear();
    const std::wstring& all = text.str();
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = start;
        while (end < all.size() && !isBreak(all[end]))
            ++end;
        if (end > start)
            wrapParagraph(marlString(all.substr(start, end - start)), lines, rect);
        start = end + 1;
    }
}

void Win32Graphic::wrapParagraph(const marlString& paragraph, std::vector<marlString>& lines,
                                 const marlRect& rect) {
    const std::wstring& all = paragraph.str();
    // Most paragraphs fit on one line: one measurement of the words joined by single blanks
    // gives the line the word-by-word walk below would build, at a fraction of its cost.
    std::wstring joined;
    for (size_t k = 0; k < all.size();) {
        while (k < all.size() && (all[k] == L' ' || isBreak(all[k])))
            ++k;
        size_t end = k;
        while (end < all.size() && all[end] != L' ' && !isBreak(all[end]))
            ++end;
        // No word follows, only trailing blanks or the end of the text.
        if (end == k)
            break;
        if (!joined.empty())
            joined += L' ';
        joined.append(all, k, end - k);
        k = end;
    }
    if (joined.empty())
        return;
    if (getTextWidth(marlString(joined)) <= rect.getWidth()) {
        lines.push_back(marlString(joined));
        return;
    }
    // If 10 characters of equal width fit, "one two three four" gives "one two" and "three four":
    // adding "three" to the first line would make 13 characters, while the second comes to exactly
    // 10.
    marlString current;
    size_t i = 0;
    while (i < all.size()) {
        while (i < all.size() && (all[i] == L' ' || isBreak(all[i])))
            ++i;
        size_t end = i;
        while (end < all.size() && all[end] != L' ' && !isBreak(all[end]))
            ++end;
        if (end == i)
            break;
        const marlString word(all.substr(i, end - i));
        i = end;
        // For the first word current is empty and a leading blank is measured too, but both
        // outcomes then just store the word. A word wider than the rectangle is not broken; it
        // gets a line of its own.
        if (getTextWidth(current + L" " + word) > rect.getWidth()) {
            if (!current.isEmpty())
                lines.push_back(current);
            current = word;
        } else if (current.isEmpty()) {
            current = word;
        } else {
            current = current + L" " + word;
        }
    }
    if (!current.isEmpty())
        lines.push_back(current);
}

int Win32Graphic::drawVerticalText(const marlString& text, const marlRect& rect, int align) {
    if (!ready() || !isPaintableRect(rect))
        return 0;
    // The caller's font is set aside and selected again at the end, as this method always draws in
    // the default font at 10 points.
    const platform::FontChoice previous = m_dc->font();
    platform::FontChoice turned;
    turned.family = getDefaultFontName().toUtf8();
    turned.pixelHeight = mulDiv(10, m_dc->dpiY(), 72);
    turned.escapement = 900;
    m_dc->selectFont(turned);
    const platform::TextExtent extent = m_dc->measureText(text.toUtf8());
    m_lastExtent = extent.width;
    int left = rect.getX();
    const int top = rect.getY();
    const int right = rect.getRight();
    int bottom = rect.getBottom();
    // The text runs along the rectangle's height, so its line height is compared with the width
    // and its length with the height. A line height of 16 in a width of 30 moves left by 7.
    if (extent.height < rect.getWidth())
        left += (rect.getWidth() - extent.height) / 2;
    // The text is placed against the bottom of its box, so moving bottom moves the text. For a
    // length of 80 in a height of 200 with top at 0, AlignCentreTop gives a bottom of 100 and
    // AlignCentre one of 140.
    if (align == AlignCentreTop && extent.width < rect.getHeight())
        bottom = top + extent.width + 20;
    else if (align == AlignCentre && extent.width < rect.getHeight())
        bottom = top + (rect.getHeight() - extent.width) / 2 + extent.width;
    const bool savedTransparent = m_dc->isTransparentBackground();
    m_dc->setTransparentBackground(true);
    drawLineInBox(text, left, top, right, bottom, 0, kBottom);
    m_dc->setTransparentBackground(savedTransparent);
    m_dc->selectFont(previous);
    return 1;
}

void Win32Graphic::drawRadioGlyph(const marlRect& rect, int checked, int enabled) {
    if (!ready() || rect.getHeight() <= 0)
        return;
    platform::drawRadioGlyph(*m_dc, fillLimits(rect), checked != 0, enabled != 0);
}

void Win32Graphic::drawCheckGlyph(const marlRect& rect, int checked, int enabled) {
    if (!ready() || rect.getHeight() <= 0)
        return;
    platform::drawCheckGlyph(*m_dc, fillLimits(rect), checked != 0, enabled != 0);
}

// With fit set, the image sizes serve as divisors and must be at least 1; drawImageFile makes sure
// of that.
void Win32Graphic::computeImagePlacement(int align, const marlRect& area, int imageWidth, int imageHeight,
                                         int fit, marlRect& placed) const {
    const int x = area.getX(), y = area.getY();
    const int areaWidth = area.getWidth() - 1;
    const int areaHeight = area.getHeight() - 1;
    int px = x, py = y, pw = imageWidth, ph = imageHeight;
    if (fit) {
        // The longer side fills the area, enlarging a small image too, and the other follows in
        // proportion up to the area's limit. In an area of 101 by 51 an image of 400 by 100
        // becomes 100 by 25, placed 12 pixels down.
        if (imageWidth > imageHeight) {
            pw = areaWidth;
            ph = std::min(areaWidth * imageHeight / imageWidth, areaHeight);
            if (ph < areaHeight)
                py = y + (areaHeight - ph) / 2;
        } else {
            ph = areaHeight;
            pw = std::min(areaHeight * imageWidth / imageHeight, areaWidth);
            if (pw < areaWidth)
                px = x + (areaWidth - pw) / 2;
        }
    } else {
        // Without fit an image is never enlarged. Each axis is treated by itself: a smaller side
        // is positioned, a larger one reduced to the area. The align code acts on the horizontal
        // axis only; vertically a smaller image is centred.
        if (imageWidth < areaWidth) {
            if (align == AlignLeft)
                px = x;
            else if (align == AlignRight)
                px = x + area.getWidth() - imageWidth;
            else
                px = x + (areaWidth - imageWidth) / 2;
        } else if (imageWidth > areaWidth) {
            pw = areaWidth;
        }
        if (imageHeight < areaHeight)
            py = y + (areaHeight - imageHeight) / 2;
        else if (imageHeight > areaHeight)
            ph = areaHeight;
    }
    placed.setBounds(px, py, pw, ph);
}

int Win32Graphic::drawImageFile(const marlString& path, const marlRect& rect, int fit, marlRect& placed,
                                int align) {
    // On failure placed therefore holds the whole given rectangle.
    placed = rect;
    if (!ready() || !isPaintableRect(rect))
        return 0;
    std::vector<unsigned char> bytes;
    if (!readWholeFile(resolveImagePath(path).toUtf8(), bytes))
        return 0;
    platform::Picture picture;
    if (!picture.loadFromBytes(bytes.data(), bytes.size()))
        return 0;
    // The picture's natural size goes through hundredths of a millimetre, as a picture object keeps it.
    const int imageWidth = mulDiv(mulDiv(picture.width(), 2540, 96), m_dc->dpiX(), 2540);
    // A side of 32 pixels is 847 hundredths of a millimetre at 96 dots per inch, which gives 32
    // pixels again at 96 and 48 at 144, so the picture keeps its physical size on a finer device.
    const int imageHeight = mulDiv(mulDiv(picture.height(), 2540, 96), m_dc->dpiY(), 2540);
    if (imageWidth < 1 || imageHeight < 1)
        return 0;
    marlRect target;
    computeImagePlacement(align, rect, imageWidth, imageHeight, fit, target);
    m_dc->drawPicture(picture, {target.getX(), target.getY(), target.getX() + target.getWidth(),
                                target.getY() + target.getHeight()});
    // Reports the rectangle chosen for the picture, which may be smaller than the one given.
    placed = target;
    return 1;
}
