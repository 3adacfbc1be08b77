/*
 * Runs the poppler command-line tools on a PDF and returns what they wrote to files. The page
 * count is taken from the extracted text, while images come from a separate rendering. A tool that
 * fails gives an empty string or 0 and no test failure, so callers check the result or use it to
 * wait for a file.
 */
#include "PdfReading.h"

#include "TempHome.h"
#include "TestProcess.h"

namespace pdfreading {

std::string text(const std::string& pdf, int first, int last) {
    // The text file stays beside the PDF, and the next call for the same PDF overwrites it,
    // whatever pages it asks for.
    const std::string out = pdf + ".txt";
    std::vector<std::string> argv{"pdftotext", "-layout"};
    if (first > 0) {
        argv.push_back("-f");
        argv.push_back(std::to_string(first));
    }
    if (last > 0) {
        argv.push_back("-l");
        argv.push_back(std::to_string(last));
    }
    argv.push_back(pdf);
    argv.push_back(out);
    if (testsupport::runProgram(argv, std::string(), "/dev/null", "/dev/null") != 0)
        return std::string();
    return testsupport::readWholeFile(out);
}

int pageCount(const std::string& pdf) {
    // pdftotext separates pages with a form feed.
    const std::string all = text(pdf);
    if (all.empty())
        return 0;
    return countOf(all, "\f");
}

std::string renderPage(const std::string& pdf, int page, int dpi, const std::string& prefix) {
    // With -singlefile the tool adds no page number to the name, so the result is exactly the
    // prefix and ".png".
    const std::vector<std::string> argv{"pdftoppm",    "-png",
                                        "-r",          std::to_string(dpi),
                                        "-f",          std::to_string(page),
                                        "-l",          std::to_string(page),
                                        "-singlefile", pdf,
                                        prefix};
    if (testsupport::runProgram(argv, std::string(), "/dev/null", "/dev/null") != 0)
        return std::string();
    return TempHome::fileExists(prefix + ".png") ? prefix + ".png" : std::string();
}

int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    // The search moves on by the length of `part`, so matches do not overlap and `part` must not
    // be empty.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

} // namespace pdfreading
