// A pixel surface to draw on: an RGB image in memory (24 bits of colour per pixel).
#pragma once

#include "SurfaceTypes.h"

#include <memory>
#include <string>

struct _cairo_surface;

namespace platform {

class Surface {
public:
    // Null when the size is not positive or the memory cannot be had.
    static std::unique_ptr<Surface> createImage(int width, int height, int dpiX = 96, int dpiY = 96);
    // Takes over one reference to a surface made elsewhere (a printed page); its user units are
    // the pixels of width x height at the resolution given.
    static std::unique_ptr<Surface> adopt(_cairo_surface* surface, int width, int height, int dpiX, int dpiY);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    int dpiX() const { return m_dpiX; }
    int dpiY() const { return m_dpiY; }

    // Whether the pixels are in memory; pictures, pixels and PNG files need that.
    bool isImage() const;
    // Black outside the surface, and for a surface that is not an image.
    Rgb pixelAt(int x, int y) const;
    bool writePng(const std::string& path) const;

    // Rows of 32-bit pixels 0x00RRGGBB, for backends that show the surface.
    const unsigned char* pixelData() const;
    int stride() const;

    _cairo_surface* cairoSurface() const { return m_surface; }

private:
    Surface(_cairo_surface* surface, int width, int height, int dpiX, int dpiY);
    _cairo_surface* m_surface = nullptr; // owned; released in the destructor
    int m_width = 0;
    int m_height = 0;
    int m_dpiX = 96;
    int m_dpiY = 96;
};

} // namespace platform
