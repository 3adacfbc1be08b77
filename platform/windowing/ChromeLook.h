// The look shared by our message boxes and menus.
#pragma once

#include "SurfaceTypes.h"

#include <string>
#include <vector>

namespace platform {

class DrawingContext;

namespace chrome {

constexpr Rgb kText{0, 0, 0};
constexpr Rgb kGrayText{160, 160, 160};
constexpr Rgb kWindow{255, 255, 255};
constexpr Rgb kFace{240, 240, 240};
constexpr Rgb kFaceLine{223, 223, 223};
constexpr Rgb kButton{225, 225, 225};
constexpr Rgb kButtonPressed{204, 228, 247};
constexpr Rgb kButtonBorder{173, 173, 173};
constexpr Rgb kAccent{0, 120, 215};
constexpr Rgb kMenu{242, 242, 242};
constexpr Rgb kMenuBorder{204, 204, 204};
constexpr Rgb kMenuHot{145, 201, 247};

FontChoice font(bool bold = false);
// The width that shows the whole title in a window manager's title bar: the title in DejaVu Sans
// Bold at 16 pixels (12 points, as wide as any common manager's face) beside room for an icon and
// six buttons.
int titleBarWidth(const std::wstring& title);
void outline(DrawingContext& context, const PixelRect& rect, Rgb color);
// Breaks the text at its line breaks and, where a line is wider than the width, at blanks.
std::vector<std::string> wrapLines(DrawingContext& context, const std::wstring& text, int maxWidth);

} // namespace chrome
} // namespace platform
