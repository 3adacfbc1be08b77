/*
 * Finds out whether a printed receipt shows a given text whole, by comparing dots instead of
 * recognising letters. Ink draws the text on an image of 203 dpi and reports where its dots fall.
 * The raster is cut into bands of inked rows, and the words are looked for in them, first by where
 * their ink ends and then dot by dot. Text that wraps is followed from one band to the next.
 */
#include "RasterText.h"

#include <algorithm>
#include <sstream>

namespace printtest {

namespace {

// Brightness in whole numbers with weights that add up to 1000: pure red gives 76 and counts as
// dark, pure green gives 149 and does not.
bool dark(const platform::Rgb& p) {
    return (299 * p.red + 587 * p.green + 114 * p.blue) / 1000 < 128;
}

} // namespace

Ink::Ink(const wchar_t* fontName, int fontSize, bool bold)
    : m_fontName(fontName), m_fontSize(fontSize), m_bold(bold),
      m_surface(platform::Surface::createImage(2400, 80, 203, 203)), m_context(*m_surface) {
    m_drawable.getGraphic().attachDC(&m_context);
}

// The drawable was given a pointer to m_context, a member, so it lets go here, before the members
// are destroyed.
Ink::~Ink() {
    m_drawable.getGraphic().releaseMemoryDC();
}

void Ink::font() {
    m_drawable.setFont(m_fontName, m_fontSize, m_bold ? 1 : 0, 0, 0);
}

int Ink::textHeight() {
    font();
    return m_drawable.getTextHeight(L"Ay");
}

int Ink::width(const std::wstring& text) {
    font();
    return m_drawable.getTextWidth(marlString(text));
}

// The image is reused for each text, so it is painted white first; otherwise dots of the previous
// text would be measured too.
void Ink::draw(const std::wstring& text) {
    m_context.fillRect({0, 0, m_surface->width(), m_surface->height()}, {255, 255, 255});
    font();
    m_drawable.setForegroundColor(m_color);
    m_drawable.drawText(marlString(text), marlRect(kOrigin, 10, m_surface->width() - kOrigin, 60), AlignLeft,
                        1, 1);
}

bool Ink::extent(const std::wstring& text, int& first, int& last) {
    draw(text);
    first = -1;
    last = -1;
    for (int x = 0; x < m_surface->width(); ++x)
        for (int y = 0; y < m_surface->height(); ++y) {
            if (dark(m_surface->pixelAt(x, y))) {
                if (first < 0)
                    first = x - kOrigin;
                last = x - kOrigin;
                // One dark pixel is enough to count the column, so the rest of its height is
                // skipped.
                break;
            }
        }
    return first >= -kOrigin;
}

// Cuts the drawing down to the box around its ink, so that it can be laid over the raster at any
// place. With no ink, top stays below bottom, no row is added and the result is empty, which
// drawnThere checks for.
std::vector<std::vector<bool>> Ink::dots(const std::wstring& text) {
    draw(text);
    int left = m_surface->width(), right = -1, top = m_surface->height(), bottom = -1;
    for (int y = 0; y < m_surface->height(); ++y)
        for (int x = 0; x < m_surface->width(); ++x)
            if (dark(m_surface->pixelAt(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    std::vector<std::vector<bool>> rows;
    for (int y = top; y <= bottom; ++y) {
        rows.emplace_back();
        for (int x = left; x <= right; ++x)
            rows.back().push_back(dark(m_surface->pixelAt(x, y)));
    }
    return rows;
}

bool rowInked(const EscPosRaster& raster, int y) {
    for (int x = 0; x < raster.widthBytes * 8; ++x)
        if (raster.dot(x, y))
            return true;
    return false;
}

// Both ends of a band are inclusive, and a single blank row splits it: ink in rows 3 to 5 and 9
// gives {3, 5} and {9, 9}.
std::vector<Band> bandsOf(const EscPosRaster& raster) {
    std::vector<Band> bands;
    for (int y = 0; y < raster.rows(); ++y)
        if (rowInked(raster, y)) {
            if (bands.empty() || bands.back().bottom != y - 1)
                bands.push_back({y, y});
            else
                bands.back().bottom = y;
        }
    return bands;
}

// Counts the blank rows between bands, not those above the first or below the last: {3, 5} and {9,
// 9} give 9 - 5 - 1 = 3. Fewer than two bands give 0.
int longestBlank(const std::vector<Band>& bands) {
    int longest = 0;
    for (size_t i = 1; i < bands.size(); ++i)
        longest = std::max(longest, bands[i].top - bands[i - 1].bottom - 1);
    return longest;
}

// Columns off the paper read as blank, so callers may probe past either edge.
bool columnInked(const EscPosRaster& raster, const Band& band, int x) {
    if (x < 0 || x >= raster.widthBytes * 8)
        return false;
    for (int y = band.top; y <= band.bottom; ++y)
        if (raster.dot(x, y))
            return true;
    return false;
}

// Goes from right to left, so the rightmost run comes first. Blanks narrower than `merge` are
// bridged: with 3, ink at columns 10 and 7 (two blank between) is one run, at 10 and 6 two.
std::vector<InkRun> runsOf(const EscPosRaster& raster, const Band& band, int merge) {
    std::vector<InkRun> runs;
    for (int x = raster.widthBytes * 8 - 1; x >= 0; --x) {
        if (!columnInked(raster, band, x))
            continue;
        if (!runs.empty() && runs.back().left - x - 1 < merge)
            runs.back().left = x;
        else
            runs.push_back({x, x});
    }
    return runs;
}

// A rule is at most three rows high and one unbroken run over more than three quarters of the
// paper: widthBytes * 6 is 288 of 384 dots.
bool isRule(const EscPosRaster& raster, const Band& band) {
    const std::vector<InkRun> runs = runsOf(raster, band, 1);
    return band.bottom - band.top < 3 && runs.size() == 1 &&
           runs[0].right - runs[0].left > raster.widthBytes * 6;
}

std::vector<std::wstring> wordsOf(const std::wstring& text) {
    std::vector<std::wstring> words;
    std::wistringstream in(text);
    for (std::wstring word; in >> word;)
        words.push_back(word);
    return words;
}

namespace {

// The caller keeps from + count within the words; there is no check here.
std::wstring joined(const std::vector<std::wstring>& words, size_t from, size_t count) {
    std::wstring text;
    for (size_t i = from; i < from + count; ++i)
        text += (i == from ? L"" : L" ") + words[i];
    return text;
}

// The words drawn as one text end where the band's ink from `start` ends, a blank of a space after.
bool endsAsDrawn(Ink& ink, const EscPosRaster& raster, const Band& band, int start, const std::wstring& text,
                 int space) {
    int first = 0, last = 0;
    if (!ink.extent(text, first, last))
        return false;
    // `start` is the first inked column, so the offset before the drawn ink is taken off: ink from
    // 2 to 41 drawn at 100 ends at 139.
    const int end = start + last - first;
    bool blankAfter = true;
    // Column end + 1 is left out and end - 1 is accepted below, which allows the print to be a dot
    // off.
    for (int x = end + 2; x <= end + space && x < raster.widthBytes * 8; ++x)
        blankAfter = blankAfter && !columnInked(raster, band, x);
    const bool endsThere = columnInked(raster, band, end) || columnInked(raster, band, end - 1);
    return endsThere && blankAfter && !columnInked(raster, band, end + 2);
}

// The text's dots stand in the band from column `start`, at most one dot in fifty apart (the
// place of a glyph within a pixel may differ by the text's place on the row).
bool drawnThere(Ink& ink, const EscPosRaster& raster, const Band& band, int start, const std::wstring& text) {
    const std::vector<std::vector<bool>> dots = ink.dots(text);
    if (dots.empty())
        return false;
    const int width = static_cast<int>(dots[0].size());
    // The top is looked for only in the columns the text would cover, since other text in the same
    // band may reach higher.
    int top = -1;
    for (int y = band.top; y <= band.bottom && top < 0; ++y)
        for (int x = start; x < start + width && x < raster.widthBytes * 8 && top < 0; ++x)
            if (raster.dot(x, y))
                top = y;
    if (top < 0)
        return false;
    int differing = 0, inked = 0;
    for (size_t row = 0; row < dots.size(); ++row)
        for (int column = 0; column < width; ++column) {
            const int x = start + column, y = top + static_cast<int>(row);
            // Dots that would fall off the paper count as not printed, so text cut at the edge
            // differs from its drawing.
            const bool printed = x < raster.widthBytes * 8 && y < raster.rows() && raster.dot(x, y);
            differing += printed != dots[row][static_cast<size_t>(column)];
            inked += dots[row][static_cast<size_t>(column)];
        }
    // With 500 inked dots in the drawing, up to 10 may differ.
    return differing * 50 <= inked;
}

} // namespace

// How many words from `from` on end where the band's first ink says they should, the longest match
// first; 0 when not even one does. Only the ending is compared, not the shapes. `from` must not
// exceed the number of words, or the unsigned count would wrap.
size_t wholeWordsAt(Ink& ink, const EscPosRaster& raster, const Band& band,
                    const std::vector<std::wstring>& words, size_t from, int space) {
    int start = 0;
    while (start < raster.widthBytes * 8 && !columnInked(raster, band, start))
        ++start;
    for (size_t count = words.size() - from; count > 0; --count)
        if (endsAsDrawn(ink, raster, band, start, joined(words, from, count), space))
            return count;
    return 0;
}

// Returns the index of the band where the text begins, or -1. Wrapped text has to go on in the
// very next bands: with "Gift card" in band 4 and "balance" in band 5, "Gift card balance" gives
// 4.
int findWholeText(Ink& ink, const EscPosRaster& raster, const std::vector<Band>& bands,
                  const std::wstring& text) {
    const std::vector<std::wstring> words = wordsOf(text);
    if (words.empty())
        return -1;
    const int space = ink.width(L" ");
    const int paper = raster.widthBytes * 8;
    // The words from `from` on, as many as stand whole from a start of ink in the band.
    auto wordsIn = [&](const Band& band, size_t from) -> size_t {
        for (int start = 0; start < paper; ++start) {
            if (!columnInked(raster, band, start))
                continue;
            // A word starts only after a blank as wide as a space, so the tail of a longer word is
            // not taken for it; at the left edge fewer columns are enough.
            bool blankBefore = true;
            for (int x = std::max(0, start - space); x < start; ++x)
                blankBefore = blankBefore && !columnInked(raster, band, x);
            if (!blankBefore)
                continue;
            for (size_t count = words.size() - from; count > 0; --count) {
                const std::wstring piece = joined(words, from, count);
                if (endsAsDrawn(ink, raster, band, start, piece, space) &&
                    drawnThere(ink, raster, band, start, piece))
                    return count;
            }
        }
        return 0;
    };
    // Each band is tried as the beginning, starting again from the first word, because a band may
    // hold the opening words of some other text.
    for (size_t first = 0; first < bands.size(); ++first) {
        size_t from = 0;
        for (size_t band = first; band < bands.size() && from < words.size(); ++band) {
            const size_t whole = wordsIn(bands[band], from);
            if (whole == 0)
                break;
            from += whole;
        }
        if (from == words.size())
            return static_cast<int>(first);
    }
    return -1;
}

} // namespace printtest
