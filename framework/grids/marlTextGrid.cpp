#include "marlTextGrid.h"

#include "marlDrawable.h"
#include "marlFont.h"
#include "marlTheme.h"

#include <algorithm>

namespace {

// The most default cells one call may add to a row.
constexpr int kMaxPadding = 5000;

} // namespace

marlTextGrid::Cell::Cell() : fontName(getDefaultFontName()) {
    getThemeFaceColor(background);
    getThemeTextColor(textColor);
}

marlTextGrid::marlTextGrid() {
    setClassName(L"marlTextGrid");
    setFrameShown(0);
    setFocusable(0);
}

marlTextGrid::~marlTextGrid() = default;

int marlTextGrid::addColumn(int weight) {
    Column column;
    column.weight = weight;
    m_columns.push_back(column);
    return static_cast<int>(m_columns.size()) - 1;
}

int marlTextGrid::addRow(int minimumHeight) {
    Row row;
    row.minimumHeight = minimumHeight;
    m_rows.push_back(row);
    repaint();
    return static_cast<int>(m_rows.size()) - 1;
}

void marlTextGrid::setCell(int row, int column, const marlString& text, int alignment, int bold, int italic,
                           const marlString& fontName, int fontSize, int border, marlColor background,
                           marlColor textColor) {
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || column < 0 ||
        column >= static_cast<int>(m_columns.size()))
        return;
    std::vector<Cell>& cells = m_rows[row].cells;
    const int wanted = static_cast<int>(m_columns.size());
    if (static_cast<int>(cells.size()) < wanted) {
        if (wanted - static_cast<int>(cells.size()) > kMaxPadding)
            return;
        cells.resize(static_cast<size_t>(wanted));
    }
    Cell& cell = cells[column];
    cell.text = alignment == AlignRight  ? text + L" "
                : alignment == AlignLeft ? marlString(L" ") + text
                                         : text;
    cell.alignment = alignment;
    cell.bold = bold;
    cell.italic = italic;
    cell.border = border;
    cell.background = background;
    cell.textColor = textColor;
    cell.fontName = fontName.isEmpty() ? getDefaultFontName() : fontName;
    cell.fontSize = fontSize < 1 ? getDefaultFontSize() : fontSize;
}

void marlTextGrid::clear() {
    m_rows.clear();
    m_columns.clear();
    repaint();
}

void marlTextGrid::paint(marlDrawable* d, const marlRect& area) {
    if (!d)
        return;
    d->fillFaceRect(area);
    if (!isVisible())
        return;
    marlRect inner = area;
    if (!inner.inset(10))
        inner = area;
    int weights = 0;
    for (const Column& column : m_columns)
        weights += column.weight;
    if (!m_columns.empty() && weights > 0) {
        for (Column& column : m_columns)
            column.width = column.weight * inner.getWidth() / weights;
        const int innerBottom = inner.getY() + inner.getHeight() - 1;
        int y = inner.getY();
        for (const Row& row : m_rows) {
            int height = row.minimumHeight;
            for (const Cell& cell : row.cells) {
                d->setFont(cell.fontName, cell.fontSize, cell.bold, cell.italic, 0);
                height = std::max(height, d->getTextHeight(cell.text));
            }
            int x = inner.getX();
            for (size_t j = 0; j < row.cells.size(); ++j) {
                const Cell& cell = row.cells[j];
                const marlRect rect(x, y, m_columns[j].width, height);
                x += m_columns[j].width;
                if (y + height - 1 > innerBottom)
                    continue;
                d->setFont(cell.fontName, cell.fontSize, cell.bold, cell.italic, 0);
                d->fillRectWithColor(rect, cell.background);
                d->setForegroundColor(cell.textColor);
                d->drawText(cell.text, rect, cell.alignment, 1, 1);
                if (cell.border)
                    d->drawBorder(rect);
            }
            y += height + 1;
        }
    }
    if (hasBorder())
        d->drawRectWithColor(area, marlColor(128, 128, 128));
}
