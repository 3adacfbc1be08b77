// A decoded image (GIF, JPEG, PNG, BMP, ICO and what else the image loaders know).
#pragma once

#include <cstddef>
#include <string>

struct _cairo_surface;

namespace platform {

class Picture {
public:
    Picture() = default;
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    Picture(Picture&& other) noexcept;
    Picture& operator=(Picture&& other) noexcept;

    // False, with an error text, when the bytes are not an image the loaders know.
    bool loadFromBytes(const unsigned char* data, std::size_t size);
    bool isLoaded() const { return m_surface != nullptr; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::string& errorText() const { return m_errorText; }

    _cairo_surface* cairoSurface() const { return m_surface; }

private:
    void release();
    _cairo_surface* m_surface = nullptr; // owned: premultiplied ARGB pixels
    int m_width = 0;
    int m_height = 0;
    std::string m_errorText;
};

} // namespace platform
