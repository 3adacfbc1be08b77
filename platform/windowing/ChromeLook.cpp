/*
 * Measures, outlines and wraps for message boxes and menus. titleBarWidth measures in a context of
 * its own; wrapLines uses the caller's, so its breaks depend on the font selected there at the
 * time of the call.
 */
#include "ChromeLook.h"

#include "DrawingContext.h"
#include "Surface.h"
#include "WideText.h"

#include <memory>

namespace platform::chrome {

FontChoice font(bool bold) {
    FontChoice wanted;
    wanted.family = "Arial";
    wanted.pixelHeight = 13;
    wanted.bold = bold;
    return wanted;
}

int titleBarWidth(const std::wstring& title) {
    constexpr int kTitleFacePixels = 16;
    constexpr int kIconAndButtons = 150;
    if (title.empty())
        return 0;
    // Measuring needs a context on some surface, but nothing is drawn, so one pixel is enough; it
    // is made on the first call and kept.
    static const std::unique_ptr<Surface> scratch = Surface::createImage(1, 1);
    DrawingContext context(*scratch);
    FontChoice face;
    face.family = "DejaVu Sans";
    face.pixelHeight = kTitleFacePixels;
    face.bold = true;
    context.selectFont(face);
    return context.measureText(wideToUtf8(title)).width + kIconAndButtons;
}

// Right and bottom are exclusive, so the line lies inside the rectangle: {0, 0, 10, 5} fills rows
// 0 and 4 and columns 0 and 9.
void outline(DrawingContext& context, const PixelRect& rect, Rgb color) {
    context.fillRect({rect.left, rect.top, rect.right, rect.top + 1}, color);
    context.fillRect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, color);
    context.fillRect({rect.left, rect.top, rect.left + 1, rect.bottom}, color);
    context.fillRect({rect.right - 1, rect.top, rect.right, rect.bottom}, color);
}

std::vector<std::string> wrapLines(DrawingContext& context, const std::wstring& text, int maxWidth) {
    std::vector<std::wstring> paragraphs(1);
    for (wchar_t c : text) {
        if (c == L'\r')
            continue;
        if (c == L'\n')
            paragraphs.emplace_back();
        else
            paragraphs.back() += c;
    }
    std::vector<std::string> lines;
    for (const std::wstring& paragraph : paragraphs) {
        std::wstring line;
        size_t start = 0;
        // The <= lets an empty paragraph run once and give an empty line. For "a b" start goes 0,
        // 2, 4 and ends the loop.
        while (start <= paragraph.size()) {
            size_t end = paragraph.find(L' ', start);
            if (end == std::wstring::npos)
                end = paragraph.size();
            const std::wstring word = paragraph.substr(start, end - start);
            const std::wstring candidate = line.empty() ? word : line + L' ' + word;
            // A word wider than maxWidth is not split: it gets a line of its own. The blank at a
            // break is dropped.
            if (!line.empty() && context.measureText(wideToUtf8(candidate)).width > maxWidth) {
                lines.push_back(wideToUtf8(line));
                line = word;
            } else {
                line = candidate;
            }
            start = end + 1;
        }
        lines.push_back(wideToUtf8(line));
    }
    return lines;
}

} // namespace platform::chrome
