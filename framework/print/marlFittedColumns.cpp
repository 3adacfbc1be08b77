/*
 * Finds column widths for a printed table from the texts it will show, and draws its lines and
 * wrapped captions with them. Lines and captions are measured first, each only raising the
 * columns' recorded needs; after that, widths, or textsBeside, paperWidths and paperPadding for
 * paper, share out a given width. Columns of figures are served first, while text columns give way
 * and are cut or wrapped. drawLine and captionRows work from the widths and padding passed to
 * them, which should come from the same calculation.
 */
#include "marlFittedColumns.h"

#include "marlCutTextHint.h"
#include "marlDisplayFormat.h"
#include "marlDrawable.h"
#include "marlFont.h"
#include "marlLinePrinter.h"
#include "marlReceiptLayout.h"
#include "marlTextWrap.h"

#include <algorithm>
#include <numeric>

namespace {

// The value kinds shown as plain text; every other kind is a figure, a date or a flag.
constexpr int kNoKind = 0;
constexpr int kTextKind = 1;

// Widths depend on the font selected in the drawable, so this has to come before each item's
// measuring or drawing.
void selectItemFont(marlDrawable* d, const marlPrintItem& item) {
    d->setFont(item.fontName.isEmpty() ? getDefaultFontName() : item.fontName, item.fontSize, item.bold,
               item.italic, 0);
}

// Measuring and drawing both go through this one format, so that a column is sized for the very
// text it will show.
marlString shownText(const marlPrintItem& item) {
    return formatValueForDisplay(item.text, item.valueKind, L"", 0, 2);
}

bool isText(int kind) {
    return kind == kNoKind || kind == kTextKind;
}

// One word with a digit in it: a quantity, a code, a number kept as text.
bool looksLikeCode(const marlString& text) {
    bool digit = false;
    for (const wchar_t c : text.str()) {
        if (c == L' ' || c == L'\t' || c == L'\r' || c == L'\n')
            return false;
        digit = digit || (c >= L'0' && c <= L'9');
    }
    return digit;
}

} // namespace

// Each column starts at its padding alone, so one without texts still has a width. Every column
// counts as code-like until measure meets a text that is not.
marlFittedColumns::marlFittedColumns(const marlPrintLine& columns) {
    for (const marlPrintItem& item : columns.items) {
        m_weights.push_back(std::max(item.widthPercent, 0));
        m_kinds.push_back(item.valueKind);
        m_needed.push_back(2 * kCellPadding);
        m_least.push_back(2 * kCellPadding);
        m_content.push_back(2 * kCellPadding);
        m_word.push_back(0);
        m_codeLike.push_back(true);
    }
}

// True for a column that may be cut or wrapped. With m_codesWhole set, a text column holding only
// codes such as "A-102" is treated like a figure and keeps its full width; a single "12 pcs" among
// them, with its space, makes it give way again.
bool marlFittedColumns::givesWay(size_t column) const {
    return isText(m_kinds[column]) && !(m_codesWhole && m_codeLike[column]);
}

// A line belongs to the table only when it has the same number of columns with the same weights;
// measure and measureCaptions pass over others, such as a heading or a total laid out differently.
bool marlFittedColumns::holds(const marlPrintLine& line) const {
    if (line.items.size() != m_weights.size() || m_weights.empty())
        return false;
    for (size_t i = 0; i < m_weights.size(); ++i)
        if (line.items[i].widthPercent != m_weights[i])
            return false;
    return true;
}

void marlFittedColumns::measure(marlDrawable* d, const marlPrintLine& line) {
    if (!holds(line))
        return;
    for (size_t i = 0; i < line.items.size(); ++i) {
        const marlPrintItem& item = line.items[i];
        if (item.text.isEmpty())
            continue;
        selectItemFont(d, item);
        const marlString shown = shownText(item);
        // The extra pixel matches the one drawLine takes off before cutting, so a column of
        // exactly this width shows its text whole.
        const int needed = d->getTextWidth(shown) + 2 * kCellPadding + 1;
        m_needed[i] = std::max(m_needed[i], needed);
        // A figure's column keeps room for a letter of its caption.
        m_content[i] = std::max({m_content[i], needed, d->getTextWidth(L"W") + 2 * kCellPadding + 1});
        // The least a text column should shrink to is one wide letter and the ellipsis, or the
        // whole text where that is shorter.
        m_least[i] =
            std::max(m_least[i], std::min(needed, d->getTextWidth(L"W\u2026") + 2 * kCellPadding + 1));
        m_codeLike[i] = m_codeLike[i] && looksLikeCode(shown);
        if (m_codesWhole)
            m_word[i] = std::max(m_word[i], marlReceiptLayout::widestWord(*d, shown) + 2 * kCellPadding + 1);
    }
}

// A caption asks only for its widest word, since captionRows can wrap the rest. It raises m_needed
// but not m_content; the difference is what widths may take back from a figure's column when room
// is short.
void marlFittedColumns::measureCaptions(marlDrawable* d, const marlPrintLine& line) {
    if (!holds(line))
        return;
    for (size_t i = 0; i < line.items.size(); ++i) {
        const marlPrintItem& item = line.items[i];
        selectItemFont(d, item);
        const int widest = marlReceiptLayout::widestWord(*d, item.text);
        if (widest <= 0)
            continue;
        const int needed = widest + 2 * kCellPadding + 1;
        m_needed[i] = std::max(m_needed[i], needed);
        m_word[i] = std::max(m_word[i], needed);
    }
}

// The larger of the two, not their sum: on narrow paper the texts can stand apart from the
// figures, so the width must hold all figures side by side, or the widest word of a text column.
int marlFittedColumns::leastWidth() const {
    int figures = 0, word = 0;
    for (size_t i = 0; i < m_weights.size(); ++i) {
        if (givesWay(i))
            word = std::max(word, m_word[i]);
        else
            figures += m_needed[i];
    }
    return std::max(figures, word);
}

// Whether texts and figures fit in one row. On a width of 300, figures needing 200 leave 100, just
// a third, which is enough if the texts' widest words fit in it; figures needing 210 leave 90 and
// the answer is no. Without text columns it is yes.
bool marlFittedColumns::textsBeside(int width) const {
    if (std::accumulate(m_needed.begin(), m_needed.end(), 0) <= width)
        return true;
    int figures = 0, words = 0;
    bool texts = false;
    for (size_t i = 0; i < m_weights.size(); ++i) {
        if (givesWay(i)) {
            texts = true;
            words += m_word[i];
        } else {
            figures += m_needed[i];
        }
    }
    // Names squeezed into less than a third of the line read as a column of fragments.
    return !texts || (width - figures >= words && 3 * (width - figures) >= width);
}

// With beside false the text columns get width 0 and the figures share the whole line. With beside
// true each text column starts from its widest word and grows from what is left.
std::vector<int> marlFittedColumns::paperWidths(int width, bool beside) const {
    const size_t count = m_weights.size();
    if (beside && std::accumulate(m_needed.begin(), m_needed.end(), 0) <= width)
        return widths(width);
    std::vector<int> out(count, 0);
    if (count == 0 || width <= 0)
        return out;
    std::vector<size_t> texts, figures;
    int used = 0;
    for (size_t i = 0; i < count; ++i) {
        if (givesWay(i)) {
            texts.push_back(i);
            out[i] = beside ? m_word[i] : 0;
        } else {
            figures.push_back(i);
            out[i] = m_needed[i];
        }
        used += out[i];
    }
    int room = width - used;
    if (beside) {
        // The texts share the rest, the narrow ones whole and the widest wrapped at one width.
        std::sort(texts.begin(), texts.end(),
                  [this](size_t a, size_t b) { return m_needed[a] < m_needed[b]; });
        size_t left = texts.size();
        for (size_t i : texts) {
            // Width 200, figures 80, two texts with words of 30 and needs of 40 and 120: 60 is
            // left. The first is offered 30 and takes 10, the second takes the remaining 50,
            // giving 40 and 80. The inner max keeps the upper bound from falling below zero, which
            // std::clamp does not allow; a negative room gives nothing.
            const int give = std::clamp(room / static_cast<int>(left), 0, std::max(m_needed[i] - out[i], 0));
            out[i] += give;
            room -= give;
            --left;
        }
    } else {
        // The figures' columns share the width the texts left them: first as wider padding, so
        // that two figures or captions set towards each other stand apart, then as room.
        const int extra = paperPadding(width, beside) - kCellPadding;
        for (size_t i : figures)
            out[i] += 2 * extra;
        room -= 2 * extra * static_cast<int>(figures.size());
        for (size_t k = 0; k < figures.size() && room > 0; ++k) {
            // Dividing by the columns still to come hands out every pixel: 10 over three columns
            // goes as 3, 3 and 4.
            const int give = room / static_cast<int>(figures.size() - k);
            out[figures[k]] += give;
            room -= give;
        }
    }
    // The last column ends at the edge.
    const int sum = std::accumulate(out.begin(), out.end(), 0);
    // Searches from the right for a column that has a width, so that a text column set to 0 stays
    // closed; if none has, the first column takes the line.
    for (size_t i = count; i-- > 0;)
        if (out[i] > 0 || i == 0) {
            out[i] = std::max(0, out[i] + width - sum);
            break;
        }
    return out;
}

int marlFittedColumns::paperPadding(int width, bool beside) const {
    if (beside)
        return kCellPadding;
    int figures = 0, used = 0;
    for (size_t i = 0; i < m_weights.size(); ++i)
        if (!givesWay(i)) {
            ++figures;
            used += m_needed[i];
        }
    if (figures == 0 || used >= width)
        return kCellPadding;
    // Spare width is split over both sides of each figure column, up to three times the normal
    // padding in total. With 60 spare and three figures each side could gain 10, unless twice
    // kCellPadding is less.
    return kCellPadding + std::min(2 * kCellPadding, (width - used) / (2 * figures));
}

// Widths that add up to the given width. Enough room leaves every text whole; too little takes
// room first from the figures' captions and then from the texts.
std::vector<int> marlFittedColumns::widths(int width) const {
    const size_t count = m_weights.size();
    std::vector<int> out(count, 0);
    if (count == 0 || width <= 0)
        return out;
    int weightSum = std::accumulate(m_weights.begin(), m_weights.end(), 0);
    std::vector<int> weights = m_weights;
    // Without any weights the columns share equally, which also keeps the division below from
    // dividing by zero.
    if (weightSum == 0) {
        std::fill(weights.begin(), weights.end(), 1);
        weightSum = static_cast<int>(count);
    }
    const int needed = std::accumulate(m_needed.begin(), m_needed.end(), 0);
    if (needed <= width) {
        // Every text whole; the rest by the weights.
        for (size_t i = 0; i < count; ++i)
            out[i] = m_needed[i] + (width - needed) * weights[i] / weightSum;
    } else {
        // The figures keep what they need; the texts share the rest, the narrow ones whole and the
        // widest cut to one width.
        int kept = 0;
        std::vector<size_t> texts;
        for (size_t i = 0; i < count; ++i) {
            if (givesWay(i))
                texts.push_back(i);
            else
                kept += m_needed[i];
        }
        std::vector<int> own = m_needed;
        int textLeast = 0;
        for (size_t i : texts)
            textLeast += m_least[i];
        // Short of room for the texts, a figure's caption wraps: its column keeps no more than
        // its figures need, the caption with the most room to give giving first, so that as few
        // captions as can be break.
        while (width - kept < textLeast) {
            size_t most = count;
            for (size_t i = 0; i < count; ++i)
                if (!givesWay(i) && own[i] > m_content[i] &&
                    (most == count || own[i] - m_content[i] > own[most] - m_content[most]))
                    most = i;
            if (most == count)
                break;
            const int give = std::min(kept + textLeast - width, own[most] - m_content[most]);
            own[most] -= give;
            kept -= give;
        }
        int room = width - kept;
        // When the texts would get no more than their padding, the split is given up and every
        // column shrinks in proportion: needs of 200 and 100 in a width of 150 become 100 and 50.
        if (room <= static_cast<int>(texts.size()) * 2 * kCellPadding) {
            for (size_t i = 0; i < count; ++i)
                out[i] = static_cast<int>(static_cast<long long>(width) * m_needed[i] / needed);
        } else {
            for (size_t i = 0; i < count; ++i)
                out[i] = own[i];
            std::sort(texts.begin(), texts.end(),
                      [this](size_t a, size_t b) { return m_needed[a] < m_needed[b]; });
            size_t left = texts.size();
            for (size_t i : texts) {
                // Narrowest first, so that what a short text leaves over goes to the longer ones.
                // Room 100 for needs of 20, 50 and 90: 33 is offered and 20 taken, then 40 and 40
                // for the other two.
                const int even = room / static_cast<int>(left);
                out[i] = std::min(m_needed[i], even);
                room -= out[i];
                --left;
            }
        }
    }
    // The last column takes what the integer divisions lost, so the line ends exactly at the
    // width.
    const int used = std::accumulate(out.begin(), out.end() - 1, 0);
    out.back() = width - used;
    return out;
}

void marlFittedColumns::drawLine(marlDrawable* d, int y, int x, int width, const marlPrintLine& line,
                                 const std::vector<int>* widths, int& height, marlCutTexts* cutTexts,
                                 int padding) {
    // Widths made for another number of columns cannot be matched to the items, so such a line is
    // drawn by its own percentages.
    if (line.items.empty() || (widths && widths->size() != line.items.size())) {
        marlLinePrinter::drawLineItems(d, y, x, width, line, height);
        return;
    }
    int weightSum = 0;
    for (const marlPrintItem& item : line.items)
        weightSum += item.widthPercent;
    // Without widths or weights there is nothing to place; only the height is reported, so that
    // the caller can still move down.
    if (!widths && weightSum == 0) {
        height = marlLinePrinter::measureLineHeight(d, line.items);
        return;
    }
    int lineHeight = 0;
    int runningX = x;
    for (size_t i = 0; i < line.items.size(); ++i) {
        const marlPrintItem& item = line.items[i];
        selectItemFont(d, item);
        const int h = d->getTextHeight(L"Ay");
        lineHeight = std::max(lineHeight, h);
        // Percentages count relative to their sum, not to 100: 30, 30 and 60 on a width of 240
        // give 60, 60 and 120.
        int cellWidth = widths
                            ? (*widths)[i]
                            : static_cast<int>(static_cast<long long>(item.widthPercent) * width / weightSum);
        // The last cell reaches the right edge, taking up the pixels lost to rounding.
        if (!widths && i + 1 == line.items.size())
            cellWidth = x + width - runningX;
        const marlRect cell(runningX, y, cellWidth, h);
        d->fillRectWithColor(cell, item.backgroundColor);
        d->setForegroundColor(item.textColor);
        if (!item.text.isEmpty()) {
            bool cut = false;
            const marlString whole = shownText(item);
            const marlString text = d->elideToWidth(whole, cellWidth - 2 * padding - 1, item.alignment, cut);
            // The uncut text is recorded with its cell, so that it can still be shown where the
            // drawn one ends in an ellipsis; callers without use for it pass null.
            if (cut && cutTexts)
                cutTexts->add(cell, whole);
            if (item.alignment == AlignRight) {
                // Set from the left, so that the ink of a last letter that passes its advance
                // lies in the padding instead of being cut.
                const int textWidth = d->getTextWidth(text);
                // In a cell from 100 to 160 with a padding of 4, a text 30 wide starts at 126. A
                // text wider than its room starts at the cell's left edge, not in the neighbouring
                // column.
                const int start = std::max(cell.getX(), cell.getX() + cellWidth - padding - textWidth);
                d->drawText(text, marlRect(start, y, cell.getX() + cellWidth - start, h), AlignLeft, 1, 1);
            } else {
                // Centred text gets no left padding, which would push it off the middle of the
                // cell.
                const int leftPad = item.alignment == AlignLeft ? padding : 0;
                d->drawText(text, marlRect(cell.getX() + leftPad, y, std::max(0, cellWidth - leftPad), h),
                            item.alignment, 1, 1);
            }
        }
        marlLinePrinter::drawItemRules(d, cell, item);
        runningX += cellWidth;
    }
    marlLinePrinter::drawLineRules(d, x, y, width, lineHeight, line);
    // The tallest font of the line decides, so the next line clears every cell.
    height = lineHeight;
}

// Splits a caption line into as many lines as its most wrapped cell needs. If one cell breaks into
// two pieces and the others into one, there are two rows, and the others are empty in the second.
// Widths and padding must be those drawLine gets, or the pieces would be cut there.
std::vector<marlPrintLine> marlFittedColumns::captionRows(marlDrawable* d, const marlPrintLine& line,
                                                          const std::vector<int>& widths, int padding) {
    std::vector<std::vector<marlString>> cells;
    size_t count = 1;
    for (size_t i = 0; i < line.items.size(); ++i) {
        const marlPrintItem& item = line.items[i];
        std::vector<marlString> pieces{item.text};
        if (i < widths.size() && !item.text.isEmpty()) {
            selectItemFont(d, item);
            // The same text width that drawLine leaves in the cell, extra pixel included.
            pieces = wrapToWidth(*d, shownText(item), widths[i] - 2 * padding - 1);
        }
        count = std::max(count, pieces.size());
        cells.push_back(std::move(pieces));
    }
    // Each row starts as a copy of the line, so fonts, colours, alignments and weights carry over;
    // only texts, value kinds and rules are changed.
    std::vector<marlPrintLine> rows(count, line);
    // The line's rule or box goes under its last row.
    for (size_t row = 0; row + 1 < count; ++row)
        rows[row].boxed = rows[row].ruledBelow = 0;
    for (size_t row = 0; row < count; ++row)
        for (size_t i = 0; i < line.items.size(); ++i) {
            rows[row].items[i].text = row < cells[i].size() ? cells[i][row] : marlString();
            // A caption's words are already shown: the rows draw them as they are.
            rows[row].items[i].valueKind = kNoKind;
        }
    return rows;
}
