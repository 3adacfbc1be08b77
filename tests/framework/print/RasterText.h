// Reading text back from a receipt printer's ESC/POS raster: the rows of ink one under the other,
// the runs of ink across a row, and whether the words of a text stand there whole, drawn as the
// printer draws them (Ink: the text in a font on a 203 dpi page).
#pragma once

#include "DrawingContext.h"
#include "RawPrinterPeer.h"
#include "Surface.h"
#include "marlDrawable.h"

#include <memory>
#include <string>
#include <vector>

namespace printtest {

// Texts drawn in a font on a 203 dpi page (bold unless told otherwise), as the printer draws them,
// and the columns of their dots.
class Ink {
public:
    explicit Ink(const wchar_t* fontName = L"Arial", int fontSize = 10, bool bold = true);
    ~Ink();
    Ink(const Ink&) = delete;
    Ink& operator=(const Ink&) = delete;
    // The colour texts are drawn in: the printer makes dots of what is darker than half, so a
    // coloured text's dots are not those of the same text in black.
    void setColor(const marlColor& color) { m_color = color; }
    int textHeight();
    int width(const std::wstring& text);
    // The first and last inked columns of the text drawn at 0; false for no ink.
    bool extent(const std::wstring& text, int& first, int& last);
    // The text's dots, cropped to its ink: rows of columns; empty for no ink.
    std::vector<std::vector<bool>> dots(const std::wstring& text);

private:
    static constexpr int kOrigin = 40;
    void draw(const std::wstring& text);
    void font();
    marlString m_fontName;
    int m_fontSize;
    bool m_bold;
    marlColor m_color{0, 0, 0};
    std::unique_ptr<platform::Surface> m_surface;
    platform::DrawingContext m_context;
    marlDrawable m_drawable;
};

struct Band {
    int top = 0, bottom = 0; // rows with ink, bottom included
};
struct InkRun {
    int left = 0, right = 0; // columns with ink, right included
};

bool rowInked(const EscPosRaster& raster, int y);
std::vector<Band> bandsOf(const EscPosRaster& raster);
// The longest run of blank rows between the first and the last ink.
int longestBlank(const std::vector<Band>& bands);
bool columnInked(const EscPosRaster& raster, const Band& band, int x);
// The inked columns of a band from the right, runs less than `merge` blank columns apart taken as one.
std::vector<InkRun> runsOf(const EscPosRaster& raster, const Band& band, int merge);
bool isRule(const EscPosRaster& raster, const Band& band);
std::vector<std::wstring> wordsOf(const std::wstring& text);
// How many of the words from `from` on the band's text at the left shows, whole, followed by a
// blank of at least a space: the band's ink from its first column must end where the ink of
// those words drawn as one text ends. 0 when no run of whole words fits.
size_t wholeWordsAt(Ink& ink, const EscPosRaster& raster, const Band& band,
                    const std::vector<std::wstring>& words, size_t from, int space);
// The first band from which the text's words stand whole, dot for dot as drawn, on one row or,
// wrapped between words, on rows one under the other; each row's words begin after a blank of at
// least a space. -1 when they stand nowhere.
int findWholeText(Ink& ink, const EscPosRaster& raster, const std::vector<Band>& bands,
                  const std::wstring& text);

} // namespace printtest
