// A printed document: pages drawn on a Cairo PDF surface in device pixels (user space scaled by
// 72 / dpi), kept in memory until it is handed on.
#pragma once

#include "PrintDestinations.h"

#include <memory>
#include <string>

namespace platform {
class DrawingContext;
class Surface;
} // namespace platform

namespace platform::printing {

class PdfDocument {
public:
    // Null when the surface cannot be made.
    static std::unique_ptr<PdfDocument> create(const PageFormat& format);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    const PageFormat& format() const { return m_format; }
    // Drawing on the current page; it stays valid for every page of the document.
    DrawingContext& context() { return *m_context; }
    // Ends the current page; what is drawn next goes on a fresh one.
    bool endPage();
    // Ends the document; the bytes are complete afterwards.
    bool finish();
    const std::string& bytes() const { return m_bytes; }
    int pageCount() const { return m_pages; }

private:
    PdfDocument() = default;
    static unsigned int writeChunk(void* closure, const unsigned char* data, unsigned int length);

    PageFormat m_format;
    std::string m_bytes;
    std::unique_ptr<Surface> m_surface;
    std::unique_ptr<DrawingContext> m_context;
    int m_pages = 0;
    bool m_finished = false;
};

} // namespace platform::printing
