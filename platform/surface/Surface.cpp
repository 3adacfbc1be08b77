/*
 * Owns one Cairo surface together with its pixel size and resolution, and gives read access to its
 * pixels. Both factories check everything before they construct, so an existing object holds a
 * surface that was in good state and positive measures. The pixel readers work on image surfaces
 * only and flush first, so that pending drawing is in memory.
 */
#include "Surface.h"

#include <cairo.h>
#include <cstdint>
#include <cstring>

namespace platform {

std::unique_ptr<Surface> Surface::createImage(int width, int height, int dpiX, int dpiY) {
    if (width <= 0 || height <= 0 || dpiX <= 0 || dpiY <= 0)
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    // Cairo returns an error surface instead of null, for instance when memory runs out, and that
    // too must be destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Cairo zero-fills the pixels: a new surface is black, as a new 24-bit bitmap is.
    return std::unique_ptr<Surface>(new Surface(surface, width, height, dpiX, dpiY));
}

std::unique_ptr<Surface> Surface::adopt(_cairo_surface* surface, int width, int height, int dpiX, int dpiY) {
    if (!surface)
        return nullptr;
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS || width <= 0 || height <= 0 || dpiX <= 0 ||
        dpiY <= 0) {
        // The reference is taken over even on refusal, so the caller must not release the surface
        // after this call, whatever it returns.
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return std::unique_ptr<Surface>(new Surface(surface, width, height, dpiX, dpiY));
}

bool Surface::isImage() const {
    return cairo_surface_get_type(m_surface) == CAIRO_SURFACE_TYPE_IMAGE;
}

Surface::Surface(_cairo_surface* surface, int width, int height, int dpiX, int dpiY)
    : m_surface(surface), m_width(width), m_height(height), m_dpiX(dpiX), m_dpiY(dpiY) {}

Surface::~Surface() {
    cairo_surface_destroy(m_surface);
}

Rgb Surface::pixelAt(int x, int y) const {
    // Coordinates are checked before any address is formed from them.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || !isImage())
        return {};
    cairo_surface_flush(m_surface);
    const unsigned char* row =
        cairo_image_surface_get_data(m_surface) + y * cairo_image_surface_get_stride(m_surface);
    uint32_t value = 0;
    // The pixel is one native-endian word, so shifting works alike on every byte order: 0x00D4D0C8
    // gives 212, 208, 200. The top byte is unused in this format and is ignored.
    std::memcpy(&value, row + x * 4, sizeof value);
    return {static_cast<int>((value >> 16) & 0xff), static_cast<int>((value >> 8) & 0xff),
            static_cast<int>(value & 0xff)};
}

bool Surface::writePng(const std::string& path) const {
    if (!isImage())
        return false;
    cairo_surface_flush(m_surface);
    return cairo_surface_write_to_png(m_surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

const unsigned char* Surface::pixelData() const {
    if (!isImage())
        return nullptr;
    cairo_surface_flush(m_surface);
    return cairo_image_surface_get_data(m_surface);
}

int Surface::stride() const {
    if (!isImage())
        return 0;
    return cairo_image_surface_get_stride(m_surface);
}

} // namespace platform
