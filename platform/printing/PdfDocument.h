// A printed document: pages drawn on a Cairo PDF surface in device pixels (user space scaled by
// 72 / dpi), kept in memory until it is handed on.
#pragma once

#include "PageDocument.h"

#include <memory>
#include <string>

namespace platform::printing {

class PdfDocument : public PageDocument {
public:
    // Null when the surface cannot be made.
    static std::unique_ptr<PdfDocument> create(const PageFormat& format);
    ~PdfDocument() override;

    bool endPage() override;
    bool finish() override;
    const char* documentFormat() const override { return "application/pdf"; }

private:
    PdfDocument() = default;
    static unsigned int writeChunk(void* closure, const unsigned char* data, unsigned int length);
};

} // namespace platform::printing
