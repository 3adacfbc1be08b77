/*
 * Paints lines, fills, gradients, arrow glyphs and images by passing each request to the
 * Win32Graphic held as a member. The two current colours are kept both in members and in the
 * graphic: the setters write both, and the getters turn to the graphic before answering. The
 * drawing methods that take a colour put a marlColorKeeper on the stack first, so their change is
 * meant to last for one call, while the plain forms draw with whatever colour is current. The
 * arrow methods share drawTriangleRows, drawSideArrow and drawBarArrow, which centre the glyph and
 * draw it line by line.
 */
#include "marlDrawable.h"

#include "marlColorKeeper.h"
#include "marlTheme.h"

marlDrawable::marlDrawable() = default;

marlDrawable::~marlDrawable() {
    // Runs while m_graphic is still alive, since members are destroyed only after this body has
    // finished.
    releaseSurface();
}

int marlDrawable::createCompatible(marlDrawable* other, int width, int height) {
    // A null other is passed on as a null graphic, because the address of a member must not be
    // formed from a null pointer.
    return m_graphic.createCompatible(other ? &other->m_graphic : nullptr, width, height);
}

void marlDrawable::copyRect(marlDrawable* source, int x, int y, int width, int height, int sourceX,
                            int sourceY) {
    // Without a source the target keeps its pixels, and the caller is not told.
    if (!source)
        return;
    m_graphic.copyFrom(&source->m_graphic, x, y, width, height, sourceX, sourceY);
}

void marlDrawable::stretchCopy(marlDrawable* source, int x, int y, int width, int height, int sourceX,
                               int sourceY, int sourceWidth, int sourceHeight) {
    if (!source)
        return;
    m_graphic.stretchFrom(&source->m_graphic, x, y, width, height, sourceX, sourceY, sourceWidth,
                          sourceHeight);
}

void marlDrawable::releaseSurface() {
    // An attached context belongs to its window or printer and stays attached.
    if (m_graphic.getSurface())
        m_graphic.releaseMemoryDC();
}

int marlDrawable::setBackgroundColor(marlColor color) {
    // The member is set even if the graphic reports a failure; the result comes from the graphic
    // alone.
    m_backgroundColor = color;
    return m_graphic.setBackgroundColor(color);
}

int marlDrawable::setForegroundColor(marlColor color) {
    m_foregroundColor = color;
    return m_graphic.setTextColor(color);
}

marlColor marlDrawable::getBackgroundColor() {
    // The graphic is handed the member before it is returned, so the answer does not rest on the
    // last setBackgroundColor alone.
    m_graphic.getBackgroundColor(m_backgroundColor);
    return m_backgroundColor;
}

marlColor marlDrawable::getForegroundColor() {
    m_graphic.getTextColor(m_foregroundColor);
    return m_foregroundColor;
}

int marlDrawable::setTransparentText(int flag) {
    return m_graphic.setTransparent(flag);
}

int marlDrawable::fillRect(const marlRect& rect) {
    return m_graphic.fillRect(rect);
}

int marlDrawable::fillRectWithColor(const marlRect& rect, marlColor color) {
    // The keeper must be a named local: an unnamed temporary would end at this semicolon, before
    // the fill has run.
    marlColorKeeper keep(*this);
    return m_graphic.fillRectWithColor(rect, color);
}

void marlDrawable::fillGradientRect(const marlRect& rect, marlColor topColor, marlColor bottomColor,
                                    int flag) {
    marlColorKeeper keep(*this);
    m_graphic.fillGradient(rect, topColor, bottomColor, flag);
}

void marlDrawable::fillPaleGradient(const marlRect& rect, int flag) {
    fillGradientRect(rect, marlColor(206, 203, 188), marlColor(255, 255, 237), flag);
}

void marlDrawable::fillRedGradient(const marlRect& rect, int flag) {
    fillGradientRect(rect, marlColor(235, 55, 91), marlColor(199, 31, 34), flag);
}

void marlDrawable::fillBlueGradient(const marlRect& rect, int flag) {
    fillGradientRect(rect, marlColor(22, 53, 117), marlColor(122, 153, 217), flag);
}

int marlDrawable::fillFaceRect(const marlRect& rect) {
    marlColor color;
    // The getter returns a reference to the local it was given. That is sound here because
    // fillRectWithColor takes its colour by value, before the local ends.
    return fillRectWithColor(rect, getThemeFaceColor(color));
}

int marlDrawable::fillAccentRect(const marlRect& rect) {
    marlColor color;
    return fillRectWithColor(rect, getThemeAccentColor(color));
}

int marlDrawable::fillShadeRect(const marlRect& rect) {
    marlColor color;
    return fillRectWithColor(rect, getThemeShadeColor(color));
}

int marlDrawable::fillHeaderRect(const marlRect& rect) {
    marlColor color;
    return fillRectWithColor(rect, getThemeHeaderColor(color));
}

int marlDrawable::fillFieldBackground(const marlRect& rect, int enabled) {
    marlColor color;
    return fillRectWithColor(rect, getFieldBackgroundColor(color, enabled));
}

int marlDrawable::fillRequiredFieldBackground(const marlRect& rect) {
    return fillRectWithColor(rect, marlColor(255, 255, 192));
}

void marlDrawable::fillPolygon(const marlPoint* points, int count) {
    m_graphic.fillPolygon(points, count);
}

void marlDrawable::setPixel(int x, int y, marlColor color) {
    marlColorKeeper keep(*this);
    m_graphic.setPixel(x, y, color);
}

int marlDrawable::drawLine(int x1, int y1, int x2, int y2) {
    return m_graphic.drawLine(x1, y1, x2, y2);
}

int marlDrawable::drawLineWithColor(int x1, int y1, int x2, int y2, marlColor color) {
    marlColorKeeper keep(*this);
    // Goes through the setter so that the member and the graphic agree while the line is drawn;
    // keep covers the change.
    setForegroundColor(color);
    return m_graphic.drawLine(x1, y1, x2, y2);
}

int marlDrawable::drawRect(const marlRect& rect) {
    return m_graphic.drawRect(rect);
}

// Draws the outline alone; the text and its alignment have no effect in this overload.
int marlDrawable::drawRect(const marlRect& rect, const marlString& /*text*/, int /*align*/) {
    return m_graphic.drawRect(rect);
}

int marlDrawable::drawRectWithColor(const marlRect& rect, marlColor color) {
    marlColorKeeper keep(*this);
    setForegroundColor(color);
    return m_graphic.drawRect(rect);
}

int marlDrawable::drawBorder(const marlRect& rect) {
    return drawRectWithColor(rect, marlColor(128, 128, 128));
}

void marlDrawable::drawHorizontalSeparator(int x, int y, int length) {
    // The end column is x + length - 1, so x 10 and length 5 run from 10 to 14. The white line
    // right beside the grey one gives an etched look.
    drawLineWithColor(x, y, x + length - 1, y, marlColor(128, 128, 128));
    drawLineWithColor(x, y + 1, x + length - 1, y + 1, marlColor(255, 255, 255));
}

void marlDrawable::drawVerticalSeparator(int x, int y, int length) {
    drawLineWithColor(x, y, x, y + length - 1, marlColor(128, 128, 128));
    drawLineWithColor(x + 1, y, x + 1, y + length - 1, marlColor(255, 255, 255));
}

void marlDrawable::drawUpArrow(const marlRect& rect, marlColor color, int /*unused*/) {
    // The triangle is 7 columns by 4 rows and is not scaled, so a smaller rectangle gets no arrow
    // at all.
    if (rect.getWidth() < 7 || rect.getHeight() < 4)
        return;
    marlColorKeeper keep(*this);
    setForegroundColor(color);
    const int left = rect.getX() + (rect.getWidth() - 7) / 2;
    // The base is the lowest row and the tip lies 3 rows higher. An 18 by 18 rectangle at 0,0
    // gives columns 5 to 11 and rows 11 up to 8.
    drawTriangleRows(left, left + 6, rect.getY() + (rect.getHeight() - 4) / 2 + 4, -1);
}

void marlDrawable::drawDownArrow(const marlRect& rect, marlColor color, int /*unused*/) {
    if (rect.getWidth() < 7 || rect.getHeight() < 4)
        return;
    marlColorKeeper keep(*this);
    setForegroundColor(color);
    const int left = rect.getX() + (rect.getWidth() - 7) / 2;
    drawTriangleRows(left, left + 6, rect.getY() + (rect.getHeight() - 4) / 2, 1);
}

// Each row loses one pixel at both ends until the ends cross. Columns 0 to 6 from row 10 downward
// give 0-6, 1-5, 2-4 and 3-3 on rows 10 to 13.
int marlDrawable::drawTriangleRows(int left, int right, int baseRow, int direction) {
    int row = baseRow;
    while (right >= left) {
        m_graphic.drawLine(left, row, right, row);
        row += direction;
        ++left;
        --right;
    }
    // The loop has already stepped past the tip, so one step is taken back; in the example above
    // row is 14 and the answer 13.
    return row - direction;
}

void marlDrawable::drawSideArrow(const marlRect& rect, marlColor color, int large, int direction) {
    const int x = rect.getX(), y = rect.getY(), w = rect.getWidth(), h = rect.getHeight();
    if (!large) {
        if (w < 4 || h < 7)
            return;
        marlColorKeeper keep(*this);
        setForegroundColor(color);
        // The columns narrow toward the tip: rightwards from the base, or leftwards from x + 4.
        int top = y + (h - 7) / 2, bottom = top + 6, column = x + (w - 4) / 2 + (direction < 0 ? 4 : 0);
        // Top and bottom close in by one per column, giving rows 0-6, 1-5, 2-4 and 3-3 relative to
        // the first top.
        for (; bottom >= top; ++top, --bottom, column += direction)
            m_graphic.drawLine(column, top, column, bottom);
        return;
    }
    if (!isPaintableRect(rect))
        return;
    marlColorKeeper keep(*this);
    setForegroundColor(color);
    // The large arrow shrinks with a narrow rectangle, down from 7 columns, where the small one is
    // left out instead.
    const int a = std::min(w, 7);
    const int left = x + (w - a) / 2;
    // The shaft takes the two middle rows: a height of 18 at y 0 gives rows 8 and 9.
    const int mid = y + h / 2 - 1;
    const int right = left + a - 1;
    m_graphic.drawLine(left, mid, right, mid);
    m_graphic.drawLine(left, mid + 1, right, mid + 1);
    // The head grows from the tip column back toward the shaft.
    int upper = mid, lower = mid + 1;
    int column = direction > 0 ? right : left;
    // A width of 7 gives 4 head columns, a width of 5 gives 3. Direction is subtracted because the
    // walk goes from the tip back along the shaft.
    for (int i = 0; i <= a / 2; ++i, column -= direction) {
        ++lower;
        m_graphic.drawLine(column, upper, column, lower);
        // Holding upper at y keeps the head from rising above a low rectangle.
        upper = std::max(y, upper - 1);
        lower = std::min(lower, rect.getBottom());
    }
}

void marlDrawable::drawRightArrow(const marlRect& rect, marlColor color, int large) {
    drawSideArrow(rect, color, large, 1);
}

void marlDrawable::drawLeftArrow(const marlRect& rect, marlColor color, int large) {
    drawSideArrow(rect, color, large, -1);
}

void marlDrawable::drawBarArrow(const marlRect& rect, marlColor color, ArrowGlyph glyph) {
    const int w = rect.getWidth(), h = rect.getHeight(), y = rect.getY();
    // These heights are checked once here, so the cases below can centre without testing for a
    // negative remainder.
    const int minimumHeight = glyph == ArrowGlyph::UpOverBar ? 7 : 8;
    if (w < 7 || h < minimumHeight)
        return;
    marlColorKeeper keep(*this);
    setForegroundColor(color);
    const int left = rect.getX() + (w - 7) / 2;
    const int right = left + 6;
    auto bar = [&](int row) {
        m_graphic.drawLine(left, row, right, row);
        m_graphic.drawLine(left, row + 1, right, row + 1);
    };
    switch (glyph) {
    case ArrowGlyph::BarOverUp: {
        // The tip row is needed to place the bar. With y 0 and height 8 the base is row 7 and the
        // tip row 4, so the bar fills rows 2 and 3 and touches the tip.
        const int tip = drawTriangleRows(left, right, y + (h - 8) / 2 + 7, -1);
        bar(tip - 2);
        break;
    }
    case ArrowGlyph::DownOverBar: {
        // The mirror image: base on row 0, tip on row 3, bar on rows 4 and 5 for the same
        // rectangle.
        const int tip = drawTriangleRows(left, right, y + (h - 8) / 2, 1);
        bar(tip + 1);
        break;
    }
    case ArrowGlyph::UpOverBar: {
        // Here the bar lies at the base and is placed first. For height 8 it fills rows 6 and 7,
        // the triangle starts at row 4, and row 5 stays blank between them.
        const int lowerBar = y + (h - 7) / 2 + 7;
        bar(lowerBar - 1);
        drawTriangleRows(left, right, lowerBar - 3, -1);
        break;
    }
    case ArrowGlyph::BarOverDown: {
        // For height 8 the bar fills rows 0 and 1, row 2 stays blank, and the triangle runs from
        // row 3 to its tip on row 6.
        const int upperBar = y + (h - 8) / 2;
        bar(upperBar);
        drawTriangleRows(left, right, upperBar + 3, 1);
        break;
    }
    }
}

void marlDrawable::drawBarOverUpArrow(const marlRect& rect, marlColor color) {
    drawBarArrow(rect, color, ArrowGlyph::BarOverUp);
}

void marlDrawable::drawDownArrowOverBar(const marlRect& rect, marlColor color) {
    drawBarArrow(rect, color, ArrowGlyph::DownOverBar);
}

void marlDrawable::drawUpArrowOverBar(const marlRect& rect, marlColor color) {
    drawBarArrow(rect, color, ArrowGlyph::UpOverBar);
}

void marlDrawable::drawBarOverDownArrow(const marlRect& rect, marlColor color) {
    drawBarArrow(rect, color, ArrowGlyph::BarOverDown);
}

int marlDrawable::drawImage(const marlString& path, const marlRect& rect, int fit, marlRect& placed,
                            int align) {
    marlColorKeeper keep(*this);
    return m_graphic.drawImageFile(path, rect, fit, placed, align);
}
