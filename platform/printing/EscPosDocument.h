// A receipt printer's job: each page drawn on a white image at the printer's width, made 1-bit
// (a dot is black where the pixel is darker than half), and sent as ESC/POS raster images
// ("GS v 0") one after the other, so that the pages run on as one strip of paper; the blank rows
// at the end of the last page are left out but for a few millimetres of feed, and the paper is cut.
#pragma once

#include "PageDocument.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::printing {

class EscPosDocument : public PageDocument {
public:
    // Null when the page cannot be made.
    static std::unique_ptr<EscPosDocument> create(const PageFormat& format);
    ~EscPosDocument() override;

    bool endPage() override;
    bool finish() override;
    const char* documentFormat() const override { return "application/vnd.cups-raw"; }

private:
    EscPosDocument() = default;
    void clearPage();

    int m_rowBytes = 0;
    std::vector<unsigned char> m_dots; // every page's rows, m_rowBytes each, the leftmost dot high
};

} // namespace platform::printing
