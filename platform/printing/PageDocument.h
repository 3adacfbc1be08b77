// A printed document drawn page by page in device pixels and kept in memory until it is handed
// on: a PDF for a queue with a driver, the printer's own raster for a receipt printer.
#pragma once

#include "PrintDestinations.h"

#include <memory>
#include <string>

namespace platform {
class DrawingContext;
class Surface;
} // namespace platform

namespace platform::printing {

class PageDocument {
public:
    virtual ~PageDocument();
    PageDocument(const PageDocument&) = delete;
    PageDocument& operator=(const PageDocument&) = delete;

    const PageFormat& format() const { return m_format; }
    // Drawing on the current page; it stays valid for every page of the document.
    DrawingContext& context() { return *m_context; }
    // Ends the current page; what is drawn next goes on a fresh one.
    virtual bool endPage() = 0;
    // Ends the document; the bytes are complete afterwards.
    virtual bool finish() = 0;
    const std::string& bytes() const { return m_bytes; }
    int pageCount() const { return m_pages; }
    // The MIME type the print server is told the bytes are.
    virtual const char* documentFormat() const = 0;

protected:
    PageDocument() = default;

    PageFormat m_format;
    std::string m_bytes;
    std::unique_ptr<Surface> m_surface;
    std::unique_ptr<DrawingContext> m_context;
    int m_pages = 0;
    bool m_finished = false;
};

} // namespace platform::printing
