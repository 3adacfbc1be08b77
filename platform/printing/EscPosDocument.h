// A receipt printer's job: each page drawn on a white image at the printer's width, made 1-bit
// (a dot is black where the pixel is darker than half), and sent as ESC/POS raster images
// ("GS v 0") one after the other, so that the pages run on as one strip of paper; the blank rows
// at the end of the last page are left out, and the paper is cut.
#pragma once

#include "PageDocument.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Surface;
} // namespace platform

namespace platform::printing {

class EscPosDocument : public PageDocument {
public:
    // Null when the page cannot be made.
    static std::unique_ptr<EscPosDocument> create(const PageFormat& format);
    ~EscPosDocument() override;
    EscPosDocument(const EscPosDocument&) = delete;
    EscPosDocument& operator=(const EscPosDocument&) = delete;

    const PageFormat& format() const override { return m_format; }
    DrawingContext& context() override { return *m_context; }
    bool endPage() override;
    bool finish() override;
    const std::string& bytes() const override { return m_bytes; }
    int pageCount() const override { return m_pages; }
    const char* documentFormat() const override { return "application/vnd.cups-raw"; }

private:
    EscPosDocument() = default;
    void clearPage();

    PageFormat m_format;
    std::unique_ptr<Surface> m_surface;
    std::unique_ptr<DrawingContext> m_context;
    int m_rowBytes = 0;
    std::vector<unsigned char> m_dots; // every page's rows, m_rowBytes each, the leftmost dot high
    std::string m_bytes;
    int m_pages = 0;
    bool m_finished = false;
};

} // namespace platform::printing
