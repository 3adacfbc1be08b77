// Plain values passed across the drawing surface's interface.
#pragma once

#include <string>

namespace platform {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb& other) const = default;
};

// Right and bottom are exclusive: the rectangle covers columns left .. right - 1.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
};

struct PixelPoint {
    int x = 0;
    int y = 0;
};

struct FontChoice {
    std::string family;
    int pixelHeight = 0; // height of the characters (em), not of the cell
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int escapement = 0; // tenths of a degree, counter-clockwise; 900 reads upwards
    bool operator==(const FontChoice& other) const = default;
};

struct TextExtent {
    int width = 0;
    int height = 0;
};

enum class HorizontalPlace { Left, Centre, Right };
enum class VerticalPlace { Top, Centre, Bottom };

struct TextPlacement {
    HorizontalPlace horizontal = HorizontalPlace::Left;
    VerticalPlace vertical = VerticalPlace::Top;
    // "&x" underlines x and "&&" shows one ampersand, as menu and button captions expect.
    bool prefixes = true;
};

} // namespace platform
