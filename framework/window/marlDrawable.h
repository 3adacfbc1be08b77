// The drawing interface every paint routine receives: off-screen surfaces and copies, the two
// current colours, fills, lines, glyphs, text, images and the ready-made control pictures.
#pragma once

#include "Win32Graphic.h"
#include "marlCodes.h"
#include "marlFont.h"
#include "marlString.h"
#include "marlValueTypes.h"

#include <vector>

class marlDrawable {
public:
    marlDrawable();
    virtual ~marlDrawable();
    marlDrawable(const marlDrawable&) = delete;
    marlDrawable& operator=(const marlDrawable&) = delete;

    // Surfaces.
    Win32Graphic& getGraphic() { return m_graphic; }
    int createCompatible(marlDrawable* other, int width, int height);
    void copyRect(marlDrawable* source, int x, int y, int width, int height, int sourceX, int sourceY);
    void stretchCopy(marlDrawable* source, int x, int y, int width, int height, int sourceX, int sourceY,
                     int sourceWidth, int sourceHeight);
    void releaseSurface();
    void flush() {}

    // Colours: the background fills, the foreground draws text and lines.
    int setBackgroundColor(marlColor color);
    int setForegroundColor(marlColor color);
    marlColor getBackgroundColor();
    marlColor getForegroundColor();
    int setTransparentText(int flag);

    // Fills. None of them changes the current colours.
    int fillRect(const marlRect& rect);
    int fillRectWithColor(const marlRect& rect, marlColor color);
    void fillGradientRect(const marlRect& rect, marlColor topColor, marlColor bottomColor, int flag = 0);
    void fillPaleGradient(const marlRect& rect, int flag = 0);
    void fillRedGradient(const marlRect& rect, int flag = 0);
    void fillBlueGradient(const marlRect& rect, int flag = 0);
    int fillFaceRect(const marlRect& rect);
    int fillAccentRect(const marlRect& rect);
    int fillShadeRect(const marlRect& rect);
    int fillHeaderRect(const marlRect& rect);
    int fillFieldBackground(const marlRect& rect, int enabled);
    int fillRequiredFieldBackground(const marlRect& rect);
    void fillPolygon(const marlPoint* points, int count);

    // Lines and outlines.
    void setPixel(int x, int y, marlColor color);
    int drawLine(int x1, int y1, int x2, int y2);
    int drawLineWithColor(int x1, int y1, int x2, int y2, marlColor color);
    int drawRect(const marlRect& rect);
    int drawRect(const marlRect& rect, const marlString& text, int align);
    int drawRectWithColor(const marlRect& rect, marlColor color);
    int drawBorder(const marlRect& rect);
    void drawHorizontalSeparator(int x, int y, int length);
    void drawVerticalSeparator(int x, int y, int length);

    // Arrow glyphs, centred in the rectangle.
    void drawUpArrow(const marlRect& rect, marlColor color, int unused = 0);
    void drawDownArrow(const marlRect& rect, marlColor color, int unused = 0);
    void drawLeftArrow(const marlRect& rect, marlColor color, int large);
    void drawRightArrow(const marlRect& rect, marlColor color, int large);
    void drawBarOverUpArrow(const marlRect& rect, marlColor color);
    void drawDownArrowOverBar(const marlRect& rect, marlColor color);
    void drawUpArrowOverBar(const marlRect& rect, marlColor color);
    void drawBarOverDownArrow(const marlRect& rect, marlColor color);

    // Images, read and decoded on every call. placed receives the covered rectangle.
    int drawImage(const marlString& path, const marlRect& rect, int fit, marlRect& placed, int align);

    // Fonts and text.
    void setFont(const marlString& faceName, int pointSize, int bold, int italic, int underline);
    const marlFont& getFont() const { return m_font; }
    int getTextWidth(const marlString& text);
    int getTextHeight(const marlString& sample);
    // A single line longer than its box is cut to what the box shows (cutToWidth) before it is laid
    // out, so that a long text costs no more than the box shows.
    int drawText(const marlString& text, const marlRect& rect, int align, int singleLine, int verticalCentre);
    // What a box `width` wide shows of a one-line text placed by `align` as drawText places it: true,
    // with `part` set to the start, end or middle that fills the box, when the text has more
    // characters than the box has pixels (no character is narrower than a pixel); false when the
    // whole text may show.
    bool cutToWidth(const marlString& text, int width, int align, marlString& part);
    // The same cut by length alone, unmeasured: a few more characters than the box has pixels.
    static bool cutToLength(const marlString& text, int width, int align, marlString& part);
    // The text itself when it is no wider than `width`, else as much of it as fits with "…" where
    // the rest was: its start kept, or its end for a text placed at the right; `cut` tells which.
    marlString elideToWidth(const marlString& text, int width, int align, bool& cut);
    void drawMultilineText(const marlString& text, const marlRect& rect, int align);
    int drawVerticalText(const marlString& text, const marlRect& rect, int align);
    void drawEffectText(const marlString& text, const marlRect& rect, int align, int effect);
    void wrapTextLines(const marlString& text, std::vector<marlString>& lines, int maxWidth);
    // One line centred in the box, or, when it is wider and the box is high enough, as many lines
    // broken between words as it needs, centred together; else its one line ends in "…". True
    // when it was cut short.
    bool drawCentredCaption(const marlString& text, const marlRect& rect);
    // The same at the box's left edge (AlignLeft) or centred.
    bool drawFittedCaption(const marlString& text, const marlRect& rect, int align);

    // Ready-made pictures of the controls. True when the caption was cut short.
    bool drawWrappedText(const marlRect& rect, const marlString& text, int enabled, int highlighted,
                         int boxed, int bordered, const marlString& imagePath, int imageAbove,
                         marlColor fillColor, marlColor textColor, int noBackground, int unused = 0);
    void drawCalendarTile(const marlRect& rect, const marlString& text, int enabled, int highlighted,
                          int boxed, int bordered, const marlString& imagePath, int imageAbove,
                          marlColor fillColor, marlColor textColor, int noBackground, int unused = 0);
    void drawButtonFrame(const marlRect& rect, int raised, const marlString& caption, int captionAlign);
    void drawRoundedGroupFrame(const marlRect& rect, marlColor color, const marlString& caption,
                               int captionAlign);
    void drawTickBox(const marlRect& rect, int enabled, int checked, int unused, int align, int boxed);
    void drawCheckBoxWithText(const marlRect& rect, const marlString& text, int checked, int enabled,
                              int unused, int focus, int unused2, int align, int noFace);
    void drawRadioButtonWithText(const marlRect& rect, const marlString& text, int checked, int enabled,
                                 int unused, int unused2, int unused3, int align);
    void drawHeaderText(marlRect rect, const marlString& text, int align);
    void drawHeaderCell(const marlRect& rect, int unused = 0);
    // The width of a drop-down field's arrow button, at its right end.
    static constexpr int kDropDownArrowWidth = 18;
    void drawDropDownField(const marlRect& rect, const marlString& text, marlRect& buttonRect, int enabled,
                           int selected);
    void drawLeftRightField(const marlRect& rect, const marlString& text, marlRect& leftButtonRect,
                            marlRect& rightButtonRect, int enabled, int selected);
    void drawLeftButton(const marlRect& rect, int enabled, int unused = 0);
    void drawRightButton(const marlRect& rect, int enabled, int unused = 0);
    void drawUpButton(const marlRect& rect, int enabled, int pressed);
    void drawDownButton(const marlRect& rect, int enabled, int pressed);
    void drawPageUpButton(const marlRect& rect, int enabled, int pressed, int unused = 0);
    void drawPageDownButton(const marlRect& rect, int enabled, int pressed, int unused = 0);
    void drawTopButton(const marlRect& rect, int enabled, int pressed, int unused = 0);
    void drawBottomButton(const marlRect& rect, int enabled, int pressed, int unused = 0);
    void drawFolderIcon(const marlRect& rect, int unused = 0);
    void drawFileIcon(const marlRect& rect);
    void drawDesignTile(const marlRect& rect, const marlString& text, int unused, int selected,
                        marlRect& innerRect);

private:
    // The lines drawCentredCaption draws: the text alone when it fits or cannot be wrapped to fit.
    void captionLines(const marlString& text, const marlRect& rect, std::vector<marlString>& lines);
    enum class ArrowGlyph { BarOverUp, DownOverBar, UpOverBar, BarOverDown };
    void drawBarArrow(const marlRect& rect, marlColor color, ArrowGlyph glyph);
    // The left (direction -1) or right (+1) arrow, small or with a shaft.
    void drawSideArrow(const marlRect& rect, marlColor color, int large, int direction);
    // Draws a triangle row by row from its base toward its tip; answers the tip's row.
    int drawTriangleRows(int left, int right, int baseRow, int direction);
    void drawArrowButton(const marlRect& rect, int enabled, int pressed, ArrowGlyph glyph);
    // The two image layouts of a button face: the image over its caption, or in a square box at the
    // left (answers how far from the box's start the drawn picture reaches, the box's side when
    // nothing was drawn).
    void drawImageAboveText(const marlRect& rect, const marlString& text, const marlString& imagePath);
    int drawImageBesideText(const marlRect& rect, const marlString& imagePath);
    void drawSmallArrowButtonFace(const marlRect& rect);
    void drawPressedOutline(const marlRect& rect, int pressed);
    // The gap that a caption cuts into a frame's top edge; start equals end when there is none.
    void computeCaptionGap(const marlRect& rect, const marlString& caption, int& gapStart, int& gapEnd,
                           int& captionWidth);
    void drawGapCaption(const marlRect& rect, const marlString& caption, int captionAlign, int gapStart,
                        int gapEnd, int captionWidth);

    marlFont m_font;
    Win32Graphic m_graphic;
    marlColor m_backgroundColor;
    marlColor m_foregroundColor;
};
