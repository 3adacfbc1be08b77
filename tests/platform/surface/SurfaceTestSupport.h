// Small helpers for reading back what was drawn.
#pragma once

#include "DrawingContext.h"
#include "Surface.h"

#include <memory>
#include <string>

struct InkBounds {
    int left = -1;
    int top = -1;
    int right = -1; // last inked column
    int bottom = -1;
    int count = 0;
    bool any() const { return count > 0; }
};

// Pixels that differ from the background colour.
inline InkBounds inkBounds(const platform::Surface& surface, platform::Rgb background) {
    InkBounds ink;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            if (!(surface.pixelAt(x, y) == background)) {
                if (ink.count == 0) {
                    ink.left = ink.right = x;
                    ink.top = ink.bottom = y;
                }
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
                ++ink.count;
            }
    return ink;
}

inline int countPixels(const platform::Surface& surface, platform::Rgb color) {
    int count = 0;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            count += surface.pixelAt(x, y) == color;
    return count;
}

// A white surface with its context.
struct Canvas {
    explicit Canvas(int width = 100, int height = 60)
        : surface(platform::Surface::createImage(width, height)), context(*surface) {
        context.fillRect({0, 0, width, height}, {255, 255, 255});
    }
    std::unique_ptr<platform::Surface> surface;
    platform::DrawingContext context;
};

// A fresh folder under the system temp path, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};
