// A white off-screen page with a drawable attached, for drawing symbols and reading them back
// with the real scanners of zbar-tools and dmtx-utils.
#pragma once

#include "DrawingContext.h"
#include "Surface.h"
#include "marlDrawable.h"

#include <memory>
#include <string>
#include <vector>

class BarcodeSurface {
public:
    BarcodeSurface(int width, int height);
    marlDrawable& drawable() { return m_drawable; }
    platform::Surface& surface() { return *m_surface; }
    bool isWhite(int x, int y) const;
    bool isBlack(int x, int y) const;
    // Pixels that are not white inside the rectangle.
    int inkedIn(const marlRect& rect) const;
    void fill(const marlColor& color);

    // Saves the page as PNG under the folder and returns what the reader printed, without the
    // final line feed; "" when it read nothing.
    std::string zbar(const std::string& folder, const std::vector<std::string>& symbologies);
    std::string dmtx(const std::string& folder, const std::string& size = std::string());

private:
    std::unique_ptr<platform::Surface> m_surface;
    platform::DrawingContext m_context;
    marlDrawable m_drawable;
};

// Runs zbarimg on a PNG file with only the named symbologies enabled.
std::string readWithZbar(const std::string& png, const std::vector<std::string>& symbologies,
                         const std::string& outputPath);
