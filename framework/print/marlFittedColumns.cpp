#include "marlFittedColumns.h"

#include "marlCutTextHint.h"
#include "marlDisplayFormat.h"
#include "marlDrawable.h"
#include "marlFont.h"
#include "marlLinePrinter.h"

#include <algorithm>
#include <numeric>

namespace {

// The value kinds shown as plain text; every other kind is a figure, a date or a flag.
constexpr int kNoKind = 0;
constexpr int kTextKind = 1;

void selectItemFont(marlDrawable* d, const marlPrintItem& item) {
    d->setFont(item.fontName.isEmpty() ? getDefaultFontName() : item.fontName, item.fontSize, item.bold,
               item.italic, 0);
}

marlString shownText(const marlPrintItem& item) {
    return formatValueForDisplay(item.text, item.valueKind, L"", 0, 2);
}

bool isText(int kind) {
    return kind == kNoKind || kind == kTextKind;
}

} // namespace

marlFittedColumns::marlFittedColumns(const marlPrintLine& columns) {
    for (const marlPrintItem& item : columns.items) {
        m_weights.push_back(std::max(item.widthPercent, 0));
        m_kinds.push_back(item.valueKind);
        m_needed.push_back(2 * kCellPadding);
    }
}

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
        m_needed[i] = std::max(m_needed[i], d->getTextWidth(shownText(item)) + 2 * kCellPadding + 1);
    }
}

std::vector<int> marlFittedColumns::widths(int width) const {
    const size_t count = m_weights.size();
    std::vector<int> out(count, 0);
    if (count == 0 || width <= 0)
        return out;
    int weightSum = std::accumulate(m_weights.begin(), m_weights.end(), 0);
    std::vector<int> weights = m_weights;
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
            if (isText(m_kinds[i]))
                texts.push_back(i);
            else
                kept += m_needed[i];
        }
        int room = width - kept;
        if (room <= static_cast<int>(texts.size()) * 2 * kCellPadding) {
            for (size_t i = 0; i < count; ++i)
                out[i] = static_cast<int>(static_cast<long long>(width) * m_needed[i] / needed);
        } else {
            for (size_t i = 0; i < count; ++i)
                out[i] = m_needed[i];
            std::sort(texts.begin(), texts.end(),
                      [this](size_t a, size_t b) { return m_needed[a] < m_needed[b]; });
            size_t left = texts.size();
            for (size_t i : texts) {
                const int even = room / static_cast<int>(left);
                out[i] = std::min(m_needed[i], even);
                room -= out[i];
                --left;
            }
        }
    }
    const int used = std::accumulate(out.begin(), out.end() - 1, 0);
    out.back() = width - used;
    return out;
}

void marlFittedColumns::drawLine(marlDrawable* d, int y, int x, int width, const marlPrintLine& line,
                                 const std::vector<int>* widths, int& height, marlCutTexts* cutTexts) {
    if (line.items.empty() || (widths && widths->size() != line.items.size())) {
        marlLinePrinter::drawLineItems(d, y, x, width, line, height);
        return;
    }
    int weightSum = 0;
    for (const marlPrintItem& item : line.items)
        weightSum += item.widthPercent;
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
        int cellWidth = widths
                            ? (*widths)[i]
                            : static_cast<int>(static_cast<long long>(item.widthPercent) * width / weightSum);
        if (!widths && i + 1 == line.items.size())
            cellWidth = x + width - runningX;
        const marlRect cell(runningX, y, cellWidth, h);
        d->fillRectWithColor(cell, item.backgroundColor);
        d->setForegroundColor(item.textColor);
        if (!item.text.isEmpty()) {
            bool cut = false;
            const marlString whole = shownText(item);
            const marlString text =
                d->elideToWidth(whole, cellWidth - 2 * kCellPadding - 1, item.alignment, cut);
            if (cut && cutTexts)
                cutTexts->add(cell, whole);
            if (item.alignment == AlignRight) {
                // Set from the left, so that the ink of a last letter that passes its advance
                // lies in the padding instead of being cut.
                const int textWidth = d->getTextWidth(text);
                const int start = std::max(cell.getX(), cell.getX() + cellWidth - kCellPadding - textWidth);
                d->drawText(text, marlRect(start, y, cell.getX() + cellWidth - start, h), AlignLeft, 1, 1);
            } else {
                const int leftPad = item.alignment == AlignLeft ? kCellPadding : 0;
                d->drawText(text, marlRect(cell.getX() + leftPad, y, std::max(0, cellWidth - leftPad), h),
                            item.alignment, 1, 1);
            }
        }
        marlLinePrinter::drawItemRules(d, cell, item);
        runningX += cellWidth;
    }
    marlLinePrinter::drawLineRules(d, x, y, width, lineHeight, line);
    height = lineHeight;
}
