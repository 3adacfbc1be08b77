// A printed document drawn page by page in device pixels and kept in memory until it is handed
// on: a PDF for a queue with a driver, the printer's own raster for a receipt printer.
#pragma once

#include "PrintDestinations.h"

#include <string>

namespace platform {
class DrawingContext;
} // namespace platform

namespace platform::printing {

class PageDocument {
public:
    virtual ~PageDocument() = default;
    virtual const PageFormat& format() const = 0;
    // Drawing on the current page; it stays valid for every page of the document.
    virtual DrawingContext& context() = 0;
    // Ends the current page; what is drawn next goes on a fresh one.
    virtual bool endPage() = 0;
    // Ends the document; the bytes are complete afterwards.
    virtual bool finish() = 0;
    virtual const std::string& bytes() const = 0;
    virtual int pageCount() const = 0;
    // The MIME type the print server is told the bytes are.
    virtual const char* documentFormat() const = 0;
};

} // namespace platform::printing
