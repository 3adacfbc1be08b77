// Reads printed PDF files back with poppler-utils: their text and their pages as images.
#pragma once

#include <string>

namespace pdfreading {

// pdftotext -layout of the pages first .. last (0: all); "" when it cannot be read.
std::string text(const std::string& pdf, int first = 0, int last = 0);
int pageCount(const std::string& pdf);
// Renders one page at the resolution (pdftoppm -png) to "<prefix>.png"; the PNG's path or "".
std::string renderPage(const std::string& pdf, int page, int dpi, const std::string& prefix);
int countOf(const std::string& text, const std::string& part);

} // namespace pdfreading
