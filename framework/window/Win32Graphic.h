// The one place where the framework's drawing meets the platform: a drawing context that is
// either attached (a window's or a printer's, owned elsewhere) or an owned off-screen surface.
#pragma once

#include "SurfaceTypes.h"
#include "marlFont.h"
#include "marlString.h"
#include "marlValueTypes.h"

#include <memory>
#include <vector>

namespace platform {
class DrawingContext;
class Surface;
} // namespace platform

class Win32Graphic {
public:
    Win32Graphic();
    virtual ~Win32Graphic();
    Win32Graphic(const Win32Graphic&) = delete;
    Win32Graphic& operator=(const Win32Graphic&) = delete;

    // A null context is ignored; an owned surface is released first. The context stays its owner's.
    void attachDC(platform::DrawingContext* dc);
    // Deletes an owned surface; an attached context is only forgotten.
    void releaseMemoryDC();
    int createCompatible(Win32Graphic* other, int width, int height);
    // A 24-bit off-screen bitmap at the context's resolution; null when it cannot be made.
    static std::unique_ptr<platform::Surface> createSurfaceBitmap(const platform::DrawingContext* dc,
                                                                  int width, int height);
    platform::DrawingContext* getDC() const;
    // The owned off-screen surface, or null (for saving pictures of what was drawn).
    platform::Surface* getSurface() const { return m_ownsMemoryDC ? m_bitmap.get() : nullptr; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }

    int copyFrom(Win32Graphic* source, int x, int y, int width, int height, int sourceX, int sourceY);
    int stretchFrom(Win32Graphic* source, int x, int y, int width, int height, int sourceX, int sourceY,
                    int sourceWidth, int sourceHeight);

    int setBackgroundColor(const marlColor& color);
    int setTextColor(const marlColor& color);
    int getBackgroundColor(marlColor& color) const;
    int getTextColor(marlColor& color) const;
    int setTransparent(int flag);

    int fillRect(const marlRect& rect);
    int fillRectWithColor(const marlRect& rect, const marlColor& color);
    void fillGradient(const marlRect& rect, const marlColor& top, const marlColor& bottom, int flag);
    int setPixel(int x, int y, const marlColor& color);
    int drawLine(int x1, int y1, int x2, int y2);
    int drawRect(const marlRect& rect);
    int drawFocusRect(const marlRect& rect);
    void fillPolygon(const marlPoint* points, int count);

    int setFont(const marlFont& font);
    int getTextWidth(const marlString& text);
    int getTextHeight();
    int drawText(const marlString& text, const marlRect& rect, int align, int singleLine, int verticalCentre);
    void drawMultilineText(const marlString& text, const marlRect& rect, int align);
    void wrapText(const marlString& text, std::vector<marlString>& lines, const marlRect& rect);
    void drawTopAlignedLines(const marlString& text, const marlRect& rect);
    void wrapParagraph(const marlString& paragraph, std::vector<marlString>& lines, const marlRect& rect);
    int drawVerticalText(const marlString& text, const marlRect& rect, int align);
    // Off, texts are drawn as they are; on, "&x" underlines x and "&&" shows one ampersand. Only
    // the program's own captions turn it on: names and notes from the records may hold an "&".
    void setCaptionMarkers(bool on) { m_captionMarkers = on; }
    bool hasCaptionMarkers() const { return m_captionMarkers; }

    void drawRadioGlyph(const marlRect& rect, int checked, int enabled);
    void drawCheckGlyph(const marlRect& rect, int checked, int enabled);

    void computeImagePlacement(int align, const marlRect& area, int imageWidth, int imageHeight, int fit,
                               marlRect& placed) const;
    int drawImageFile(const marlString& path, const marlRect& rect, int fit, marlRect& placed, int align);

private:
    bool ready() const { return m_hasDC && m_dc; }
    // Draws one line of text in the box (right and bottom exclusive) with the given placement codes.
    void drawLineInBox(const marlString& text, int left, int top, int right, int bottom, int horizontal,
                       int vertical);

    platform::DrawingContext* m_dc = nullptr;
    int m_hasDC = 0;
    int m_ownsMemoryDC = 0;
    std::unique_ptr<platform::Surface> m_bitmap;
    std::unique_ptr<platform::DrawingContext> m_memoryDC;
    int m_width = 0;
    int m_height = 0;
    marlColor m_backgroundColor{255, 255, 255};
    marlColor m_textColor{0, 0, 0};
    int m_lastExtent = 0;
    // The line height of the font last measured, and on which context.
    const platform::DrawingContext* m_heightContext = nullptr;
    platform::FontChoice m_heightFont;
    int m_lineHeight = 0;
    bool m_captionMarkers = false;
};

// Whether a rectangle is big enough for a rectangle operation: a last column beyond x and a last
// row beyond y.
bool isPaintableRect(const marlRect& rect);
