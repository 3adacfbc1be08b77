#include "PdfDocument.h"

#include "DrawingContext.h"
#include "Surface.h"

#include <cairo-pdf.h>
#include <cairo.h>

namespace platform::printing {

namespace {

// Cairo marks every page as a transparency group, though receipts and reports put only opaque ink
// on it. A driver that makes PostScript of the PDF through Ghostscript (as CUPS does for a
// PostScript printer, and Debian's PDF printer) then prints each marked page as one picture, its
// text no longer text. Where nothing in the document is translucent the mark is blanked, at its
// own length, so that the cross-reference table keeps its offsets.
void unmarkOpaquePages(std::string& pdf) {
    for (const char* translucent : {"/SMask", "/ca 0", "/CA 0"})
        if (pdf.find(translucent) != std::string::npos)
            return;
    const std::string page = "<< /Type /Page";
    for (size_t at = pdf.find(page); at != std::string::npos; at = pdf.find(page, at + page.size())) {
        const size_t after = at + page.size();
        if (after >= pdf.size() || pdf[after] == 's')
            continue; // the page tree
        const size_t end = pdf.find("endobj", after);
        const size_t group = pdf.find("/Group <<", after);
        if (end == std::string::npos || group == std::string::npos || group > end)
            continue;
        const size_t close = pdf.find(">>", group + 9);
        if (close == std::string::npos || close > end || pdf.find("/S /Transparency", group) > close ||
            pdf.find("<<", group + 9) < close)
            continue;
        pdf.replace(group, close + 2 - group, close + 2 - group, ' ');
    }
}

} // namespace

unsigned int PdfDocument::writeChunk(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<PdfDocument*>(closure)->m_bytes.append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::unique_ptr<PdfDocument> PdfDocument::create(const PageFormat& format) {
    if (format.width <= 0 || format.height <= 0 || format.dpi <= 0)
        return nullptr;
    std::unique_ptr<PdfDocument> document(new PdfDocument());
    document->m_format = format;
    const double points = 72.0 / format.dpi;
    cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(
        [](void* closure, const unsigned char* data, unsigned int length) {
            return static_cast<cairo_status_t>(writeChunk(closure, data, length));
        },
        document.get(), format.width * points, format.height * points);
    if (cairo_surface_status(pdf) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(pdf);
        return nullptr;
    }
    // Device pixels as user units: drawing code works in printer pixels as on a printer device.
    cairo_surface_set_device_scale(pdf, points, points);
    cairo_surface_set_fallback_resolution(pdf, format.dpi, format.dpi);
    document->m_surface = Surface::adopt(pdf, format.width, format.height, format.dpi, format.dpi);
    if (!document->m_surface)
        return nullptr;
    document->m_context = std::make_unique<DrawingContext>(*document->m_surface);
    return document;
}

PdfDocument::~PdfDocument() {
    // An unfinished surface writes its last bytes as it goes: here, while the document is whole.
    m_context.reset();
    m_surface.reset();
}

bool PdfDocument::endPage() {
    if (m_finished)
        return false;
    cairo_surface_show_page(m_surface->cairoSurface());
    ++m_pages;
    return cairo_surface_status(m_surface->cairoSurface()) == CAIRO_STATUS_SUCCESS;
}

bool PdfDocument::finish() {
    if (m_finished)
        return true;
    m_finished = true;
    m_context.reset();
    cairo_surface_t* surface = m_surface->cairoSurface();
    cairo_surface_finish(surface);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS || m_bytes.empty())
        return false;
    unmarkOpaquePages(m_bytes);
    return true;
}

} // namespace platform::printing
