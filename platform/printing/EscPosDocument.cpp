/*
 * Draws the pages one after another on a single image and turns them into printer commands.
 * create() makes the image and whitens it, endPage() appends its pixels to m_dots as 1-bit rows
 * and whitens it for the next page, and finish() trims the blank tail, cuts the rows into bands
 * and writes the command bytes. Since the pages share one run of rows of equal length, no page
 * boundary shows in the output.
 */
#include "EscPosDocument.h"

#include "DrawingContext.h"
#include "Surface.h"

#include <algorithm>
#include <cstdint>

namespace platform::printing {

namespace {

// Rows per raster image: printers take only so many in one command.
constexpr int kBandRows = 256;
// Blank paper after the last ink, before the cut: 4 mm at 203 dpi, so that the last line's
// descenders come out whole above the cut.
constexpr size_t kFeedRows = 32;

} // namespace

std::unique_ptr<EscPosDocument> EscPosDocument::create(const PageFormat& format) {
    // The raster header gives the row length as 16 bits of bytes, which limits the width to 65535
    // * 8 dots.
    if (format.width <= 0 || format.height <= 0 || format.dpi <= 0 || format.width > 65535 * 8)
        return nullptr;
    std::unique_ptr<EscPosDocument> document(new EscPosDocument());
    document->m_format = format;
    // Rounded up so that a last, partly used byte counts: 576 dots take 72 bytes, 580 take 73.
    document->m_rowBytes = (format.width + 7) / 8;
    document->m_surface = Surface::createImage(format.width, format.height, format.dpi, format.dpi);
    if (!document->m_surface)
        return nullptr;
    document->m_context = std::make_unique<DrawingContext>(*document->m_surface);
    document->clearPage();
    return document;
}

EscPosDocument::~EscPosDocument() {
    m_context.reset();
    m_surface.reset();
}

void EscPosDocument::clearPage() {
    m_context->fillRect({0, 0, m_format.width, m_format.height}, {255, 255, 255});
}

bool EscPosDocument::endPage() {
    if (m_finished)
        return false;
    const unsigned char* pixels = m_surface->pixelData();
    const int stride = m_surface->stride();
    if (!pixels)
        return false;
    const size_t start = m_dots.size();
    // New rows start as zeros, which is white, so the loop below only has to set the black dots.
    m_dots.resize(start + static_cast<size_t>(m_rowBytes) * static_cast<size_t>(m_format.height), 0);
    for (int y = 0; y < m_format.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(pixels + static_cast<size_t>(y) * stride);
        unsigned char* out = m_dots.data() + start + static_cast<size_t>(y) * m_rowBytes;
        for (int x = 0; x < m_format.width; ++x) {
            const uint32_t p = row[x];
            // Weights in thousandths: pure red gives 299 * 255 / 1000 = 76 and prints black, pure
            // green gives 149 and stays white.
            const int luminance =
                (299 * static_cast<int>((p >> 16) & 0xFF) + 587 * static_cast<int>((p >> 8) & 0xFF) +
                 114 * static_cast<int>(p & 0xFF)) /
                1000;
            // The leftmost dot is the highest bit: x = 10 sets 0x20 in byte 1.
            if (luminance < 128)
                out[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
        }
    }
    ++m_pages;
    clearPage();
    return true;
}

bool EscPosDocument::finish() {
    if (m_finished)
        return !m_bytes.empty();
    m_finished = true;
    size_t rows = m_dots.size() / static_cast<size_t>(m_rowBytes);
    auto blank = [this](size_t row) {
        const auto first = m_dots.begin() + static_cast<std::ptrdiff_t>(row * m_rowBytes);
        return std::all_of(first, first + m_rowBytes, [](unsigned char b) { return b == 0; });
    };
    while (rows > 0 && blank(rows - 1))
        --rows;
    // With ink down to row 400, 401 rows remain and become 433. The max keeps the resize from
    // shortening m_dots and adds zero rows when the ink ends near the bottom. A job without ink
    // gets no image, only the commands around it.
    if (rows > 0) {
        rows += kFeedRows;
        m_dots.resize(std::max(m_dots.size(), rows * m_rowBytes), 0);
    }
    m_bytes = "\x1b@"; // initialise the printer
    for (size_t top = 0; top < rows; top += kBandRows) {
        const size_t band = std::min<size_t>(kBandRows, rows - top);
        // Row bytes and band height go low byte first, so a full band of 256 rows is sent as 0, 1;
        // 600 rows make bands of 256, 256 and 88.
        const char header[] = {0x1d,
                               'v',
                               '0',
                               0,
                               static_cast<char>(m_rowBytes & 0xFF),
                               static_cast<char>((m_rowBytes >> 8) & 0xFF),
                               static_cast<char>(band & 0xFF),
                               static_cast<char>((band >> 8) & 0xFF)};
        m_bytes.append(header, sizeof header);
        m_bytes.append(reinterpret_cast<const char*>(m_dots.data() + top * m_rowBytes), band * m_rowBytes);
    }
    // Feed the last row past the cutter, then a partial cut.
    m_bytes.append("\x1dV\x42\x00", 4);
    m_dots.clear();
    return m_pages > 0;
}

} // namespace platform::printing
