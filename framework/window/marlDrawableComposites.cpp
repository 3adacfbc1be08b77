// The ready-made pictures of the controls, drawn from the drawable's primitives.
#include "marlColorKeeper.h"
#include "marlDictionary.h"
#include "marlDrawable.h"
#include "marlTheme.h"

#include <algorithm>
#include <vector>

namespace {

const marlColor kBlack(0, 0, 0);
const marlColor kWhite(255, 255, 255);
const marlColor kGrey(128, 128, 128);
const marlColor kTileGrey(158, 158, 158);

// The getter writes into the local and returns a reference to it. Returning by value copies the
// colour before that local ends, so the result can be stored or passed on freely.
marlColor themed(marlColor& (*getter)(marlColor&)) {
    marlColor color;
    return getter(color);
}

// The largest amount that darkened can take from this colour with no channel falling below zero.
int smallestChannel(const marlColor& c) {
    return std::min({c.getRed(), c.getGreen(), c.getBlue()});
}

// Does not clamp, so d must not exceed the smallest channel. The callers pass
// std::min(smallestChannel(c), 50): (200, 30, 90) loses 30 and becomes (170, 0, 60).
marlColor darkened(const marlColor& c, int d) {
    return marlColor(c.getRed() - d, c.getGreen() - d, c.getBlue() - d);
}

// Captions with a line feed take a separate path: they are neither wrapped nor shortened by the
// caption methods.
bool hasLineFeed(const marlString& text) {
    return text.indexOf(L"\n", 0, true) >= 0;
}

} // namespace

void marlDrawable::drawImageAboveText(const marlRect& rect, const marlString& text,
                                      const marlString& imagePath) {
    const int x = rect.getX(), w = rect.getWidth();
    marlRect placed;
    // Height for the text and 10 spare pixels is held back from the picture. With a height of 100
    // and a text height of 15, the picture gets at most 75 rows.
    drawImage(imagePath, marlRect(x, rect.getY(), w, rect.getHeight() - getTextHeight(text) - 10), 0, placed,
              4);
    if (text.isEmpty())
        return;
    // Follows the picture as it was really placed, not the box offered to it, so the text moves up
    // under a low picture.
    const int top = placed.getBottom() + 5;
    // getBottom is the last row inside the rectangle, hence the + 1 when a height is taken from
    // it.
    const marlRect area(x, top, w, rect.getBottom() - top + 1);
    // A text exactly as wide as the rectangle already goes to the multi-line path.
    if (!hasLineFeed(text) && getTextWidth(text) < w)
        drawText(text, area, AlignCentreTop, 1, 0);
    else
        drawMultilineText(text, area, AlignCentreTop);
}

int marlDrawable::drawImageBesideText(const marlRect& rect, const marlString& imagePath) {
    const int w = rect.getWidth(), h = rect.getHeight();
    // The box takes at most a third of the width and keeps 3 rows free above and below: 120 by 30
    // gives min(40, 24), a side of 24.
    const int side = std::min(w / 3, h - 6);
    // A low or narrow face leaves no room for a box. The result may then be zero or negative, and
    // the callers add it to their text start as it is.
    if (side < 1)
        return side;
    marlRect placed;
    if (!drawImage(imagePath, marlRect(rect.getX() + 3, rect.getY() + (h - side) / 2, side, side), 0, placed,
                   4))
        return side;
    // A picture smaller than its box leaves the rest of the box to the text.
    return placed.getX() + placed.getWidth() - rect.getX() - 3;
}

// Leaves either one entry, the whole text, or two and more lines that were all measured to fit.
// drawFittedCaption relies on this and tells the two cases apart by the count alone.
void marlDrawable::captionLines(const marlString& text, const marlRect& rect,
                                std::vector<marlString>& lines) {
    lines.clear();
    // (A letter's ink may pass its advance by a pixel.)
    const int room = rect.getWidth() - 2;
    // A text with its own line feeds is passed through whole, whatever its width.
    if (hasLineFeed(text) || getTextWidth(text) <= room) {
        lines.push_back(text);
        return;
    }
    const int lineHeight = getTextHeight(L"Ay");
    wrapTextLines(text, lines, room);
    // A zero line height would let any number of lines pass the height test, so it is ruled out
    // first. At 16 pixels a line, a box 40 high takes two lines (32) but not three (48).
    bool fits = lines.size() >= 2 && lineHeight > 0 &&
                static_cast<int>(lines.size()) * lineHeight <= rect.getHeight();
    // Wrapping alone is no proof of fit, as a single long word may still be wider than the room.
    for (const marlString& line : lines)
        fits = fits && getTextWidth(line) <= room;
    // Falls back to the unwrapped text, which the caller then shortens on one line.
    if (!fits)
        lines.assign(1, text);
}

bool marlDrawable::drawCentredCaption(const marlString& text, const marlRect& rect) {
    return drawFittedCaption(text, rect, AlignCentre);
}

bool marlDrawable::drawFittedCaption(const marlString& text, const marlRect& rect, int align) {
    std::vector<marlString> lines;
    captionLines(text, rect, lines);
    // One entry means that the text fits, has line feeds, or has to be shortened. elideToWidth
    // gets the same width less 2 that captionLines measured against.
    if (lines.size() < 2) {
        bool cut = false;
        const marlString shown =
            hasLineFeed(text) ? text : elideToWidth(text, rect.getWidth() - 2, align, cut);
        drawText(shown, rect, align, 1, 1);
        return cut;
    }
    // Must use the same sample text as captionLines, or the block could turn out higher than the
    // height that was checked there.
    const int lineHeight = getTextHeight(L"Ay");
    // Centres the block as a whole: two lines of 16 in a box 40 high at y 10 start at 14 and 30.
    int top = rect.getY() + (rect.getHeight() - static_cast<int>(lines.size()) * lineHeight) / 2;
    for (const marlString& line : lines) {
        drawText(line, marlRect(rect.getX(), top, rect.getWidth(), lineHeight), align, 1, 1);
        top += lineHeight;
    }
    return false;
}

// Paints a button face in a fixed order: background, then picture and caption, then outline, each
// over the one before. The result tells whether a caption was shortened; it stays false when the
// picture stands above the text.
bool marlDrawable::drawWrappedText(const marlRect& rect, const marlString& text, int enabled, int highlighted,
                                   int boxed, int bordered, const marlString& imagePath, int imageAbove,
                                   marlColor fillColor, marlColor textColor, int noBackground,
                                   int /*unused*/) {
    if (rect.getWidth() <= 0 || rect.getHeight() <= 0)
        return false;
    marlColorKeeper keep(*this);
    const int x = rect.getX(), y = rect.getY(), h = rect.getHeight();
    // A fill and text colour that cannot be told apart mean "no colours of its own".
    const bool plain = areColorsSimilar(fillColor, textColor);
    const marlColor fill = plain ? themed(getThemeBackgroundColor) : fillColor;
    const marlColor ink = plain ? themed(getThemeForegroundColor) : textColor;
    const marlColor line = themed(getThemeLineColor);
    // Without a background the surface shows through, and the text takes the colour that was
    // current on entry, even for a disabled face.
    if (noBackground) {
        setForegroundColor(keep.foreground());
    } else if (highlighted) {
        // Highlighting overrides the given fill and text colours; only the enabled flag still
        // changes the text colour.
        fillAccentRect(rect);
        setForegroundColor(enabled ? themed(getThemeAccentTextColor) : line);
    } else {
        fillFaceRect(rect);
        // Outside the flat theme the fill runs down to a darker shade, by at most 50 per channel:
        // (240, 240, 230) ends at (190, 190, 180).
        if (isFlatTheme())
            fillRectWithColor(rect, fill);
        else
            fillGradientRect(rect, fill, darkened(fill, std::min(smallestChannel(fill), 50)));
        setForegroundColor(enabled ? ink : line);
    }

    bool cut = false;
    if (imagePath.isEmpty()) {
        cut = drawCentredCaption(translateLabel(text), rect);
    } else if (imageAbove) {
        drawImageAboveText(rect, text, imagePath);
    } else {
        // The caption keeps clear of the picture and of the right edge.
        const int side = drawImageBesideText(rect, imagePath);
        // The box starts at x + 3, so 9 leaves 6 free columns after the picture. With x 0, width
        // 120 and a reach of 24, the caption runs from column 33 to 116 and the last 3 columns
        // stay free.
        const int left = x + side + 9;
        cut = drawFittedCaption(translateLabel(text), marlRect(left, y, rect.getRight() - 3 - left + 1, h),
                                AlignLeft);
    }

    // The black outline wins over the grey one. A face that is both boxed and highlighted gets an
    // outline only if it is also bordered.
    if (boxed && !highlighted)
        drawRectWithColor(rect, kBlack);
    else if (bordered)
        drawBorder(rect);
    return cut;
}

// Takes the same parameter list as drawWrappedText, but ignores the box, border and colour
// arguments: the colours come from the theme and the outline is always the same grey.
void marlDrawable::drawCalendarTile(const marlRect& rect, const marlString& text, int enabled,
                                    int highlighted, int /*boxed*/, int /*bordered*/,
                                    const marlString& imagePath, int imageAbove, marlColor /*fillColor*/,
                                    marlColor /*textColor*/, int noBackground, int /*unused*/) {
    if (rect.getWidth() <= 0 || rect.getHeight() <= 0)
        return;
    marlColorKeeper keep(*this);
    const int x = rect.getX(), y = rect.getY(), w = rect.getWidth(), h = rect.getHeight();
    // Narrowed below when a panel is painted, so that the text is centred on the panel and not on
    // the whole tile.
    marlRect textArea = rect;
    if (noBackground) {
        setForegroundColor(keep.foreground());
    } else {
        if (highlighted) {
            fillFaceRect(rect);
        } else {
            const marlColor panel = themed(getThemeBackgroundColor);
            // The whole tile is filled with the darker shade first and the panel laid over it. A
            // tile of 50 by 40 gets a panel of 48 by 35.
            fillRectWithColor(rect, darkened(panel, std::min(smallestChannel(panel), 50)));
            // The darker edge stays at both sides and along the bottom.
            textArea = marlRect(x + 1, y, w - 2, h - 5);
            fillRectWithColor(textArea, panel);
        }
        if (!enabled)
            setForegroundColor(kGrey);
        else
            setForegroundColor(highlighted ? themed(getThemeTextColor) : themed(getThemeForegroundColor));
    }

    if (imagePath.isEmpty()) {
        drawText(text, textArea, AlignCentre, 1, 1);
    } else if (imageAbove) {
        drawImageAboveText(rect, text, imagePath);
    } else {
        const int side = drawImageBesideText(rect, imagePath);
        const int left = x + side + 4; // 2 pixels right of the image box
        drawText(text, marlRect(left, y, rect.getRight() - left + 1, h), AlignCentre, 1, 1);
    }
    // Drawn last, over the fills and any picture or text that reaches the edge.
    drawRectWithColor(rect, kTileGrey);
}

// The gap is always centred on the top edge; the caption's alignment plays no part in it. The
// width leaves 5 pixels at each side of the text: a caption of 40 in a frame from 0 and 100 wide
// gives a gap from 25 to 74.
void marlDrawable::computeCaptionGap(const marlRect& rect, const marlString& caption, int& gapStart,
                                     int& gapEnd, int& captionWidth) {
    const int x = rect.getX(), w = rect.getWidth();
    // With both ends on the middle column, the two halves of the top edge meet there and form an
    // unbroken line.
    gapStart = gapEnd = x + w / 2;
    captionWidth = 0;
    if (caption.isEmpty())
        return;
    captionWidth = getTextWidth(caption);
    // A caption too wide for the frame leaves the gap closed, although captionWidth is already
    // set. drawGapCaption therefore tests the gap and not the width.
    if (captionWidth + 10 < w) {
        gapStart = x + (w - captionWidth - 10) / 2;
        gapEnd = gapStart + captionWidth + 9;
    }
}

// Changes the foreground colour and does not put it back, so the caller has to hold a
// marlColorKeeper, as both frame methods do.
void marlDrawable::drawGapCaption(const marlRect& rect, const marlString& caption, int captionAlign,
                                  int gapStart, int gapEnd, int captionWidth) {
    if (caption.isEmpty() || gapStart >= gapEnd)
        return;
    const int captionHeight = getTextHeight(caption);
    setForegroundColor(kBlack);
    // The text straddles the frame's top edge: with the edge at row 20 and a height of 16 it
    // starts at row 12, so it reaches above the rectangle.
    drawText(caption, marlRect(gapStart, rect.getY() - captionHeight / 2, captionWidth + 10, captionHeight),
             captionAlign, 1, 1);
}

// Draws two nested rings one pixel apart and no fill. Raised puts the light colours at the top and
// left; otherwise the colours swap sides and the frame looks sunken.
void marlDrawable::drawButtonFrame(const marlRect& rect, int raised, const marlString& caption,
                                   int captionAlign) {
    marlColorKeeper keep(*this);
    const int x = rect.getX(), y = rect.getY(), r = rect.getRight(), b = rect.getBottom();
    int gapStart = 0, gapEnd = 0, captionWidth = 0;
    computeCaptionGap(rect, caption, gapStart, gapEnd, captionWidth);
    const marlColor light(255, 255, 255), mid(172, 168, 153), pale(241, 239, 226), dark(113, 111, 100);
    const marlColor outerTopLeft = raised ? light : mid;
    const marlColor outerBottomRight = raised ? mid : light;
    const marlColor innerTopLeft = raised ? pale : dark;
    const marlColor innerBottomRight = raised ? dark : pale;
    drawLineWithColor(x, b, x, y, outerTopLeft);
    drawLineWithColor(x, y, gapStart, y, outerTopLeft);
    drawLineWithColor(gapEnd, y, r, y, outerTopLeft);
    // Starting at y + 1, and ending the bottom line at x + 1, leaves the top right and bottom left
    // corners to the top-left colour. The inner ring does the same one pixel further in.
    drawLineWithColor(r, y + 1, r, b, outerBottomRight);
    drawLineWithColor(r, b, x + 1, b, outerBottomRight);
    drawLineWithColor(x + 1, b - 1, x + 1, y + 1, innerTopLeft);
    drawLineWithColor(x + 1, y + 1, gapStart, y + 1, innerTopLeft);
    drawLineWithColor(gapEnd, y + 1, r - 1, y + 1, innerTopLeft);
    drawLineWithColor(r - 1, y + 2, r - 1, b - 1, innerBottomRight);
    drawLineWithColor(r - 1, b - 1, x + 2, b - 1, innerBottomRight);
    drawGapCaption(rect, caption, captionAlign, gapStart, gapEnd, captionWidth);
}

void marlDrawable::drawRoundedGroupFrame(const marlRect& rect, marlColor color, const marlString& caption,
                                         int captionAlign) {
    marlColorKeeper keep(*this);
    const int x = rect.getX(), y = rect.getY(), r = rect.getRight(), b = rect.getBottom();
    int gapStart = 0, gapEnd = 0, captionWidth = 0;
    computeCaptionGap(rect, caption, gapStart, gapEnd, captionWidth);
    // The straight edges stop 3 pixels short of each corner, and the diagonals close the outline:
    // the top right one runs from (r - 3, y) to (r, y + 3).
    drawLineWithColor(x + 3, y, gapStart, y, color);
    drawLineWithColor(gapEnd, y, r - 3, y, color);
    drawLineWithColor(r - 3, y, r, y + 3, color);
    drawLineWithColor(r, y + 3, r, b - 3, color);
    drawLineWithColor(r, b - 3, r - 3, b, color);
    drawLineWithColor(r - 3, b, x + 3, b, color);
    drawLineWithColor(x + 3, b, x, b - 3, color);
    drawLineWithColor(x, b - 3, x, y + 3, color);
    drawLineWithColor(x, y + 3, x + 3, y, color);
    drawGapCaption(rect, caption, captionAlign, gapStart, gapEnd, captionWidth);
}

void marlDrawable::drawTickBox(const marlRect& rect, int enabled, int checked, int /*unused*/, int align,
                               int boxed) {
    marlColorKeeper keep(*this);
    const int x = rect.getX(), y = rect.getY(), w = rect.getWidth(), h = rect.getHeight();
    if (boxed) {
        // The box is square, at most 15 a side, and shrinks with the smaller dimension. In a
        // rectangle of 40 by 20 it is 15 wide, starts 2 rows down and, placed at the right, 25
        // columns in.
        const int side = std::min({15, w, h});
        int bx = x, bw = w, by = y, bh = h;
        if (w > side) {
            bw = side;
            bx = align == AlignLeft    ? x
                 : align == AlignRight ? rect.getRight() - side + 1
                                       : x + (w - side) / 2;
        }
        if (h > side) {
            bh = side;
            by = y + (h - side) / 2;
        }
        const marlRect box(bx, by, bw, bh);
        fillRectWithColor(box, enabled ? kWhite : marlColor(212, 212, 212));
        // Drawn after the fill, since the frame lies on the box's own outer pixels. The cross then
        // starts one pixel inside.
        drawButtonFrame(box, 0, marlString(), 0);
        if (checked) {
            const int br = box.getRight(), bb = box.getBottom();
            drawLineWithColor(bx + 1, by + 1, br - 1, bb - 1, kBlack);
            drawLineWithColor(br - 1, by + 1, bx + 1, bb - 1, kBlack);
        }
        return;
    }
    // Without a box the tick is drawn in the current foreground colour, centred in a square of at
    // most 14 a side. The checked flag, the enabled flag and the alignment are not looked at here.
    marlRect square(x, y, std::min({w, h, 14}), std::min({w, h, 14}));
    square.centerIn(rect);
    const int sx = square.getX(), sy = square.getY(), side = square.getWidth();
    const int r = square.getRight(), b = square.getBottom();
    drawLine(sx + 4, sy + side / 2 - 1, sx, b);
    drawLine(sx, b, r, sy + 3);
    // Repeats the two strokes one pixel over to thicken the tick. For a side of 14 from 0,0 the
    // first pass goes (4, 6), (0, 13), (13, 3) and this one (5, 6), (1, 12), (13, 2).
    drawLine(sx + 5, sy + side / 2 - 1, sx + 1, b - 1);
    drawLine(sx + 1, b - 1, r, sy + 2);
}

void marlDrawable::drawCheckBoxWithText(const marlRect& rect, const marlString& text, int checked,
                                        int enabled, int /*unused*/, int focus, int /*unused2*/, int align,
                                        int noFace) {
    marlColorKeeper keep(*this);
    const int x = rect.getX(), y = rect.getY(), w = rect.getWidth(), h = rect.getHeight();
    const int r = rect.getRight();
    if (!noFace)
        fillFaceRect(rect);
    // The glyph is as high as a line of the text, but never higher than the rectangle.
    const int side = std::min(getTextHeight(text), h);
    // Sits one row above the exact middle, held at y when the glyph fills the height: height 20
    // and side 16 give y + 1.
    const int gy = std::max(y, y + (h - side) / 2 - 1);
    const int glyphHeight = gy + side > y + h ? h : side;
    int gx = x;
    marlRect textArea;
    int textAlign = 0;
    if (align == AlignRight) {
        gx = r - side;
        textArea = marlRect(x, y, gx - x - 1, h);
        // The text position follows the side on which the glyph stands.
        textAlign = 2;
    } else if (align == AlignCentre && text.isEmpty()) {
        gx = x + (w - side) / 2;
    } else {
        // Four free columns separate glyph and text: a side of 16 at x 0 starts the text at column
        // 20.
        const int tx = gx + side + 4;
        textArea = marlRect(tx, y, r - tx - 1, h);
    }
    const marlRect glyph(gx, gy, side, glyphHeight);
    m_graphic.drawCheckGlyph(glyph, checked, enabled);
    if (!text.isEmpty()) {
        if (!enabled)
            setForegroundColor(kGrey);
        else
            setForegroundColor(noFace ? kBlack : themed(getThemeTextColor));
        drawText(text, textArea, textAlign, 1, 1);
    }
    // The focus mark goes round the glyph, not the text, and lies one pixel outside it on each
    // side.
    if (focus)
        m_graphic.drawFocusRect(marlRect(gx - 1, gy - 1, side + 2, glyphHeight + 2));
}

// Unlike the check box it fills no background, so the caller must have painted one. The alignment
// counts only when there is no text; otherwise the glyph stands at the left.
void marlDrawable::drawRadioButtonWithText(const marlRect& rect, const marlString& text, int checked,
                                           int enabled, int /*unused*/, int /*unused2*/, int /*unused3*/,
                                           int align) {
    marlColorKeeper keep(*this);
    const int x = rect.getX(), y = rect.getY(), w = rect.getWidth(), h = rect.getHeight();
    const int r = rect.getRight();
    const int side = std::min(getTextHeight(text), h);
    const int gy = std::max(y, y + (h - side) / 2 - 1);
    const int glyphHeight = gy + side > y + h ? h : side;
    int gx = x;
    if (text.isEmpty())
        gx = align == AlignLeft ? x : align == AlignCentre ? x + (w - side) / 2 : r - side;
    m_graphic.drawRadioGlyph(marlRect(gx, gy, side, glyphHeight), checked, enabled);
    if (text.isEmpty())
        return;
    const int tx = gx + side + 4;
    setForegroundColor(themed(getThemeTextColor));
    drawText(text, marlRect(tx, y, r - tx - 1, h), AlignLeft, 1, 1);
}

void marlDrawable::drawHeaderText(marlRect rect, const marlString& text, int align) {
    marlColorKeeper keep(*this);
    // Has to come before the text, which it would otherwise cover.
    fillHeaderRect(rect);
    setForegroundColor(themed(getThemeHeaderTextColor));
    drawText(text, rect, align, 1, 1);
    if (!isFlatTheme())
        drawLineWithColor(rect.getX(), rect.getBottom(), rect.getRight(), rect.getBottom(), kGrey);
}

void marlDrawable::drawHeaderCell(const marlRect& rect, int /*unused*/) {
    // No keeper is needed here, as fillRectWithColor, fillGradientRect and drawBorder each bring
    // their own.
    const marlColor cell(229, 229, 229);
    if (isFlatTheme()) {
        fillRectWithColor(rect, cell);
        return;
    }
    fillGradientRect(rect, cell, cell);
    drawBorder(rect);
}

// Besides painting, it reports through buttonRect where the arrow button lies, in the same
// coordinates as rect. The value is set on each call, for a disabled field too.
void marlDrawable::drawDropDownField(const marlRect& rect, const marlString& text, marlRect& buttonRect,
                                     int enabled, int selected) {
    marlColorKeeper keep(*this);
    const int x = rect.getX(), y = rect.getY(), w = rect.getWidth(), h = rect.getHeight();
    if (selected)
        fillAccentRect(rect);
    else
        fillFieldBackground(rect, enabled);
    // A field 120 wide leaves 102 columns for the text, and the button takes the last 18.
    marlRect textArea(x, y, w - kDropDownArrowWidth, h - 1);
    if (enabled) {
        setForegroundColor(selected ? themed(getThemeAccentTextColor) : kBlack);
    } else {
        textArea = marlRect(x, y, w - kDropDownArrowWidth, h);
        // The shade covers the text part for a disabled field, so a selected but disabled one does
        // not show the accent colour there.
        fillShadeRect(textArea);
        setForegroundColor(themed(getThemeLineColor));
    }
    if (!text.isEmpty())
        drawText(L"  " + text, textArea, AlignLeft, 1, 1);
    buttonRect = marlRect(x + w - kDropDownArrowWidth, y, kDropDownArrowWidth, h);
    // Equal fill and text colours make drawWrappedText take the theme's own. The face is always
    // painted as enabled, and only the arrow's colour tells the state.
    drawWrappedText(buttonRect, marlString(), 1, 0, 0, 1, marlString(), 0, kBlack, kBlack, 0, 0);
    const marlColor arrow = selected  ? themed(getThemeAccentColor)
                            : enabled ? themed(getThemeForegroundColor)
                                      : kTileGrey;
    drawDownArrow(buttonRect, arrow);
    // Drawn last, because the fills and the button reach to the outer edge of the field.
    drawBorder(rect);
}

void marlDrawable::drawLeftRightField(const marlRect& rect, const marlString& text, marlRect& leftButtonRect,
                                      marlRect& rightButtonRect, int enabled, int selected) {
    marlColorKeeper keep(*this);
    const int x = rect.getX(), y = rect.getY(), w = rect.getWidth(), h = rect.getHeight();
    leftButtonRect = marlRect(x, y, 18, h);
    rightButtonRect = marlRect(x + w - 18, y, 18, h);
    // One column stays free between the text and each button: a field 120 wide has its text in
    // columns 19 to 100 and the right button from 102.
    const marlRect textArea(x + 19, y, w - 38, h);
    // Selection is tested first, so a selected field looks the same whether enabled or not.
    if (selected) {
        fillAccentRect(rect);
        setForegroundColor(themed(getThemeAccentTextColor));
    } else {
        fillFieldBackground(rect, enabled);
        setForegroundColor(enabled ? kBlack : themed(getThemeLineColor));
    }
    if (!text.isEmpty())
        drawText(L" " + text, textArea, AlignCentre, 1, 1);
    drawLeftButton(leftButtonRect, 1);
    drawRightButton(rightButtonRect, 1);
    drawBorder(rect);
}

// The empty face shared by the arrow buttons. Passing black twice asks for the theme's colours,
// since a fill and text that look alike count as none given.
void marlDrawable::drawSmallArrowButtonFace(const marlRect& rect) {
    drawWrappedText(rect, marlString(), 1, 0, 0, 1, marlString(), 0, kBlack, kBlack, 0, 0);
}

// A pressed button gets the sunken frame, any other a plain grey outline. It follows the glyph, so
// the outline stays on top.
void marlDrawable::drawPressedOutline(const marlRect& rect, int pressed) {
    if (pressed)
        drawButtonFrame(rect, 0, marlString(), 0);
    else
        drawRectWithColor(rect, kGrey);
}

void marlDrawable::drawLeftButton(const marlRect& rect, int enabled, int /*unused*/) {
    // The face fills the whole rectangle and so must precede the arrow.
    drawSmallArrowButtonFace(rect);
    drawLeftArrow(rect, enabled ? themed(getThemeForegroundColor) : kGrey, 1);
    drawBorder(rect);
}

void marlDrawable::drawRightButton(const marlRect& rect, int enabled, int /*unused*/) {
    drawSmallArrowButtonFace(rect);
    drawRightArrow(rect, enabled ? themed(getThemeForegroundColor) : kGrey, 1);
    drawBorder(rect);
}

void marlDrawable::drawUpButton(const marlRect& rect, int enabled, int pressed) {
    drawSmallArrowButtonFace(rect);
    drawUpArrow(rect, enabled ? themed(getThemeForegroundColor) : kGrey);
    drawPressedOutline(rect, pressed);
}

void marlDrawable::drawDownButton(const marlRect& rect, int enabled, int pressed) {
    drawSmallArrowButtonFace(rect);
    drawDownArrow(rect, enabled ? themed(getThemeForegroundColor) : kGrey);
    drawPressedOutline(rect, pressed);
}

// The four buttons with a bar differ only in the glyph. The page buttons put the bar at the
// triangle's base with a blank row between, the top and bottom buttons put it against the tip.
void marlDrawable::drawArrowButton(const marlRect& rect, int enabled, int pressed, ArrowGlyph glyph) {
    drawSmallArrowButtonFace(rect);
    drawBarArrow(rect, enabled ? themed(getThemeForegroundColor) : kGrey, glyph);
    drawPressedOutline(rect, pressed);
}

void marlDrawable::drawPageUpButton(const marlRect& rect, int enabled, int pressed, int /*unused*/) {
    drawArrowButton(rect, enabled, pressed, ArrowGlyph::UpOverBar);
}

void marlDrawable::drawPageDownButton(const marlRect& rect, int enabled, int pressed, int /*unused*/) {
    drawArrowButton(rect, enabled, pressed, ArrowGlyph::BarOverDown);
}

void marlDrawable::drawTopButton(const marlRect& rect, int enabled, int pressed, int /*unused*/) {
    drawArrowButton(rect, enabled, pressed, ArrowGlyph::BarOverUp);
}

void marlDrawable::drawBottomButton(const marlRect& rect, int enabled, int pressed, int /*unused*/) {
    drawArrowButton(rect, enabled, pressed, ArrowGlyph::DownOverBar);
}

void marlDrawable::drawFolderIcon(const marlRect& rect, int /*unused*/) {
    marlColorKeeper keep(*this);
    // At most 16 by 11 and centred; a smaller rectangle shrinks the icon.
    const int bw = std::min(rect.getWidth(), 16), bh = std::min(rect.getHeight(), 11);
    const int x0 = rect.getX() + (rect.getWidth() - bw) / 2;
    const int y0 = rect.getY() + (rect.getHeight() - bh) / 2;
    const marlColor yellow(255, 255, 77), olive(166, 166, 77);
    const marlRect back(x0, y0 + 1, bw - 5, bh - 1);
    fillRectWithColor(back, yellow);
    drawRectWithColor(back, kBlack);
    // The tab is a short black line above the back sheet. The yellow line below it paints over
    // part of the sheet's black top edge, so that tab and sheet join.
    drawLineWithColor(x0 + 1, y0, x0 + 5, y0, kBlack);
    drawLineWithColor(x0 + 1, y0 + 1, x0 + 5, y0 + 1, yellow);
    // Drawn after the back sheet, shifted right and down, so that it covers the sheet's lower
    // part.
    const marlRect front(x0 + 2, y0 + 4, bw - 3, bh - 3);
    fillRectWithColor(front, olive);
    drawRectWithColor(front, kBlack);
}

// Draws outlines only and fills no page, so the background shows through.
void marlDrawable::drawFileIcon(const marlRect& rect) {
    marlColorKeeper keep(*this);
    const int bw = std::min(rect.getWidth(), 11), bh = std::min(rect.getHeight(), 15);
    const int x0 = rect.getX() + (rect.getWidth() - bw) / 2;
    const int y0 = rect.getY() + (rect.getHeight() - bh) / 2;
    const int x1 = x0 + bw - 1, y1 = y0 + bh - 1;
    const marlColor grey(134, 134, 134);
    // The outline runs round the page and leaves out the top right corner; the next lines add the
    // fold, 3 pixels a side, and its diagonal.
    drawLineWithColor(x1, y0 + 3, x1, y1, grey);
    drawLineWithColor(x1, y1, x0, y1, grey);
    drawLineWithColor(x0, y1, x0, y0, grey);
    drawLineWithColor(x0, y0, x1 - 3, y0, grey);
    drawLineWithColor(x1 - 3, y0, x1 - 3, y0 + 3, grey);
    drawLineWithColor(x1 - 3, y0 + 3, x1, y0 + 3, grey);
    drawLineWithColor(x1, y0 + 3, x1 - 3, y0, grey);
    // Every other row, kept clear of the fold and the bottom edge: a full icon 15 high has lines
    // on rows 5, 7, 9 and 11.
    for (int row = y0 + 5; row < y1 - 2; row += 2)
        drawLineWithColor(x0 + 2, row, x1 - 2, row, grey);
}

void marlDrawable::drawDesignTile(const marlRect& rect, const marlString& text, int /*unused*/, int selected,
                                  marlRect& innerRect) {
    marlColorKeeper keep(*this);
    const int shorter = std::min(rect.getWidth(), rect.getHeight());
    // Margin and handle length grow with the shorter side up to 20 and 30. A tile of 160 by 80
    // gets 10 and 20; below 8 the margin is 0 and the handles have no thickness.
    const int m = std::min(shorter / 8, 20);
    const int c = std::min(shorter / 4, 30);
    // Unless selected, the tile paints no background and uses the foreground colour that was
    // current on entry.
    marlColor k = keep.foreground();
    if (selected) {
        fillAccentRect(rect);
        k = themed(getThemeAccentTextColor);
    }
    const marlRect inner(rect.getX() + m, rect.getY() + m, rect.getWidth() - 2 * m, rect.getHeight() - 2 * m);
    drawRectWithColor(inner, k);
    const int ix = inner.getX(), iy = inner.getY(), iw = inner.getWidth(), ih = inner.getHeight();
    const int handleY = iy + (ih - c) / 2 + 1;
    const int handleX = ix + (iw - c) / 2;
    // Each handle is m thick and covers one pixel of the outline, so the two join. In the 160 by
    // 80 tile the left one spans columns 1 to 10 and the right one 149 to 158, both from row 31.
    fillRectWithColor(marlRect(ix - m + 1, handleY, m, c), k);
    fillRectWithColor(marlRect(inner.getRight(), handleY, m, c), k);
    fillRectWithColor(marlRect(handleX, iy - m + 1, c, m), k);
    fillRectWithColor(marlRect(handleX, inner.getBottom(), c, m), k);
    if (!text.isEmpty()) {
        setForegroundColor(k);
        drawText(text, inner, AlignCentre, 1, 1);
    }
    innerRect = marlRect(ix + 1, iy + 1, iw - 1, ih - 1);
}
