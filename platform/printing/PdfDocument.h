// A printed document: pages drawn on a Cairo PDF surface in device pixels (user space scaled by
// 72 / dpi), kept in memory until it is handed on.
#pragma once

#include "PageDocument.h"

#include <memory>
#include <string>

namespace platform {
class Surface;
} // namespace platform

namespace platform::printing {

class PdfDocument : public PageDocument {
public:
    // Null when the surface cannot be made.
    static std::unique_ptr<PdfDocument> create(const PageFormat& format);
    ~PdfDocument() override;
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    const PageFormat& format() const override { return m_format; }
    DrawingContext& context() override { return *m_context; }
    bool endPage() override;
    bool finish() override;
    const std::string& bytes() const override { return m_bytes; }
    int pageCount() const override { return m_pages; }
    const char* documentFormat() const override { return "application/pdf"; }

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
