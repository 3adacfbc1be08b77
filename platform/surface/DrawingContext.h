// The drawing state on one surface: two colours, the background mode and the selected font,
// with the integer-pixel shapes, text, pictures and copies drawn through it.
#pragma once

#include "SurfaceTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Picture;
class Surface;

class DrawingContext {
public:
    // The surface must outlive the context.
    explicit DrawingContext(Surface& target);
    ~DrawingContext();
    DrawingContext(const DrawingContext&) = delete;
    DrawingContext& operator=(const DrawingContext&) = delete;

    Surface& target() const;
    int dpiX() const;
    int dpiY() const;

    // White and black on a new context, background opaque.
    void setBackgroundColor(Rgb color) { m_backgroundColor = color; }
    Rgb backgroundColor() const { return m_backgroundColor; }
    void setTextColor(Rgb color) { m_textColor = color; }
    Rgb textColor() const { return m_textColor; }
    void setTransparentBackground(bool transparent) { m_transparentBackground = transparent; }
    bool isTransparentBackground() const { return m_transparentBackground; }

    // Shapes are not antialiased. A fill covers left .. right - 1 and top .. bottom - 1.
    void fillRect(const PixelRect& rect, Rgb color);
    void setPixel(int x, int y, Rgb color);
    // One pixel wide; the end point is left out, so a line from a point to itself draws nothing.
    void drawLine(int x1, int y1, int x2, int y2, Rgb color);
    // The inside by the winding rule, then the closed outline over it.
    void fillPolygon(const std::vector<PixelPoint>& points, Rgb fill, Rgb edge);
    // Inverts the pixels; doing it twice gives back what was there.
    void invertPixels(const std::vector<PixelPoint>& points);

    // The font stays selected until the next selection. Unknown families fall back to a sans face.
    void selectFont(const FontChoice& font);
    const FontChoice& font() const { return m_font; }
    // The family the font engine actually uses for the selected font.
    std::string resolvedFamily() const;
    // Extent of one line of text in the selected font, before any turning.
    TextExtent measureText(const std::string& utf8);
    // One line in the text colour, placed in the box and clipped to it. Line breaks are left out.
    // A turned font turns the line about its starting corner.
    void drawTextLine(const std::string& utf8, const PixelRect& box, TextPlacement placement);
    // Hears every line whose ink drawTextLine's clip cuts because it passes its box: the text as
    // drawn, the ink's width and the box's. One for the process; an empty one stops it.
    using ClippedLineListener = std::function<void(const std::string& text, int textWidth, int boxWidth)>;
    static void setClippedLineListener(ClippedLineListener listener);
    // Hears every line drawTextLine draws: the surface, the text as drawn, its box and the part of
    // its ink that shows (inside the box; empty for a turned line). One for the process.
    struct DrawnLine {
        const Surface* surface = nullptr;
        std::string text;
        PixelRect box;
        PixelRect ink;
    };
    using DrawnLineListener = std::function<void(const DrawnLine& line)>;
    static void setDrawnLineListener(DrawnLineListener listener);
    // Hears every picture drawPicture draws: the surface and the part of the target that its
    // opaque pixels cover. One for the process.
    using DrawnPictureListener = std::function<void(const Surface* surface, const PixelRect& covered)>;
    static void setDrawnPictureListener(DrawnPictureListener listener);

    // Drawn over what is there (transparent parts of the picture stay), scaled to the rectangle.
    void drawPicture(const Picture& picture, const PixelRect& target);
    // Pixel copy from another (or the same) context, stretched or shrunk by nearest neighbour.
    bool copyFrom(const DrawingContext& source, const PixelRect& target, const PixelRect& sourceRect);

private:
    // Puts the text in the layout without attributes, unless it holds exactly that already.
    void setPlainText(const std::string& text);
    // A plain line of printable ASCII in the current font, shaped into the native glyphs as one
    // item without a layout; false for any other line. Gives the line's box and its baseline.
    bool shapeAsciiLine(const std::string& text, TextExtent& extent, int& baseline);
    // drawTextLine for a line that shapeAsciiLine takes; false, with nothing drawn, for any other.
    bool drawAsciiLine(const std::string& text, const PixelRect& box, TextPlacement placement);
    struct Native;
    std::unique_ptr<Native> m_native;
    Rgb m_backgroundColor{255, 255, 255};
    Rgb m_textColor{0, 0, 0};
    bool m_transparentBackground = false;
    FontChoice m_font;
};

} // namespace platform
