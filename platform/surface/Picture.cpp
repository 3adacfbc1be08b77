/*
 * Decodes image bytes held in memory into a Cairo surface that the picture owns. Loading drops the
 * old picture, picks a gdk-pixbuf loader by the leading bytes, feeds it everything in one write,
 * closes it and converts the resulting pixbuf to Cairo's pixel layout. The size is set only after
 * the conversion has succeeded, so a failed load leaves no surface, a zero size and an error text.
 */
#include "Picture.h"

#include "PlatformHandles.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace platform {

namespace {

// gdk-pixbuf gives straight RGB(A) bytes; Cairo wants native-endian premultiplied ARGB words.
cairo_surface_t* surfaceFromPixbuf(GdkPixbuf* pixbuf) {
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool hasAlpha = gdk_pixbuf_get_has_alpha(pixbuf);
    // The loops below read one byte per channel, so any other sample size or too few channels is
    // turned away before a surface is made.
    if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < (hasAlpha ? 4 : 3))
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through the surface's status, not a null pointer, and even a failed
    // surface has to be destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    const guchar* source = gdk_pixbuf_read_pixels(pixbuf);
    const int sourceStride = gdk_pixbuf_get_rowstride(pixbuf);
    unsigned char* target = cairo_image_surface_get_data(surface);
    const int targetStride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        // Rows are found by stride because either side may pad them; the wide cast keeps the
        // offset of a large image from overflowing an int.
        const guchar* in = source + static_cast<std::ptrdiff_t>(y) * sourceStride;
        unsigned char* out = target + static_cast<std::ptrdiff_t>(y) * targetStride;
        if (!hasAlpha) {
            for (int x = 0; x < width; ++x, in += channels) {
                const uint32_t word = 0xFF000000u | (uint32_t{in[0]} << 16) | (uint32_t{in[1]} << 8) | in[2];
                std::memcpy(out + x * 4, &word, sizeof word);
            }
            continue;
        }
        for (int x = 0; x < width; ++x, in += channels) {
            const uint32_t alpha = in[3];
            // Adding 127 rounds the division to the nearest value: 200 at alpha 128 gives (25600 +
            // 127) / 255 = 100. Alpha 255 leaves the colour as it is and alpha 0 makes it 0.
            const uint32_t red = (in[0] * alpha + 127) / 255;
            const uint32_t green = (in[1] * alpha + 127) / 255;
            const uint32_t blue = (in[2] * alpha + 127) / 255;
            const uint32_t word = (alpha << 24) | (red << 16) | (green << 8) | blue;
            std::memcpy(out + x * 4, &word, sizeof word);
        }
    }
    // Cairo has to be told that its pixels were written directly, or it may go on using what it
    // had cached.
    cairo_surface_mark_dirty(surface);
    return surface;
}

// Naming the format spares the loader its guess through the shared MIME database, which costs
// more than decoding a small icon.
const char* formatOf(const unsigned char* data, std::size_t size) {
    auto startsWith = [&](std::initializer_list<unsigned char> magic) {
        // The length is tested first, so data shorter than the signature is never read past its
        // end.
        return size >= magic.size() && std::equal(magic.begin(), magic.end(), data);
    };
    if (startsWith({0x89, 'P', 'N', 'G'}))
        return "png";
    if (startsWith({0xFF, 0xD8, 0xFF}))
        return "jpeg";
    if (startsWith({'G', 'I', 'F', '8'}))
        return "gif";
    if (startsWith({'B', 'M'}))
        return "bmp";
    if (startsWith({0, 0, 1, 0}) || startsWith({0, 0, 2, 0}))
        return "ico";
    return nullptr;
}

} // namespace

Picture::~Picture() {
    release();
}

// The source is left with no surface and a zero size, so its destructor does not release the
// surface a second time.
Picture::Picture(Picture&& other) noexcept
    : m_surface(std::exchange(other.m_surface, nullptr)), m_width(std::exchange(other.m_width, 0)),
      m_height(std::exchange(other.m_height, 0)), m_errorText(std::move(other.m_errorText)) {}

Picture& Picture::operator=(Picture&& other) noexcept {
    // Without this test a self-move would release the very surface it is about to take.
    if (this != &other) {
        release();
        m_surface = std::exchange(other.m_surface, nullptr);
        m_width = std::exchange(other.m_width, 0);
        m_height = std::exchange(other.m_height, 0);
        m_errorText = std::move(other.m_errorText);
    }
    return *this;
}

void Picture::release() {
    if (m_surface)
        cairo_surface_destroy(m_surface);
    m_surface = nullptr;
    m_width = 0;
    m_height = 0;
}

bool Picture::loadFromBytes(const unsigned char* data, std::size_t size) {
    release();
    m_errorText.clear();
    if (!data || size == 0) {
        m_errorText = "empty image data";
        return false;
    }
    GError* rawError = nullptr;
    const char* format = formatOf(data, size);
    PixbufLoaderHandle loader(format ? gdk_pixbuf_loader_new_with_type(format, &rawError) : nullptr);
    // A failure to get the named loader is not final: its error is dropped and the guessing loader
    // takes over. The pointer must be null again before the next GLib call may report through it.
    g_clear_error(&rawError);
    if (!loader)
        loader.reset(gdk_pixbuf_loader_new());
    const bool written = gdk_pixbuf_loader_write(loader.get(), data, size, &rawError);
    GErrorHandle writeError(rawError);
    // The first error now belongs to its handle; close needs a null pointer to report its own.
    rawError = nullptr;
    // The loader must be closed in every case, or it complains when released.
    const bool closed = gdk_pixbuf_loader_close(loader.get(), &rawError);
    GErrorHandle closeError(rawError);
    if (!written || !closed) {
        // The write error comes first, as a failing close is often just its consequence.
        const GError* error = writeError ? writeError.get() : closeError.get();
        m_errorText = error && error->message ? error->message : "the image cannot be decoded";
        return false;
    }
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get()); // owned by the loader
    if (!pixbuf) {
        m_errorText = "the image cannot be decoded";
        return false;
    }
    // The pixels are copied, so the picture stays valid when the loader and its pixbuf go at the
    // end of this method.
    m_surface = surfaceFromPixbuf(pixbuf);
    if (!m_surface) {
        m_errorText = "the image has a pixel layout that cannot be shown";
        return false;
    }
    m_width = gdk_pixbuf_get_width(pixbuf);
    m_height = gdk_pixbuf_get_height(pixbuf);
    return true;
}

} // namespace platform
