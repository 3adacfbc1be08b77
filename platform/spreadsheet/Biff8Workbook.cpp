/*
 * Cells are stored per sheet in one vector ordered by a key made of row and column. Writes from
 * the setters and the parser go through put, which appends and marks the sheet unsorted when a key
 * arrives out of order; findCell then has normalise restore the order before it searches. Texts
 * live in one list for the whole workbook, and a cell holds only an index into it.
 */
#include "Biff8Workbook.h"

#include <algorithm>

namespace platform {

namespace {

void normalise(const Biff8Sheet& sheet) {
    if (sheet.sorted)
        return;
    std::vector<Biff8Cell>& cells = sheet.cells;
    // The sort must be stable: equal keys stay in write order, which is how the loop below knows
    // the last write.
    std::stable_sort(cells.begin(), cells.end(),
                     [](const Biff8Cell& a, const Biff8Cell& b) { return a.key < b.key; });
    // Of several writes to one cell the last one holds; a cell emptied by it goes.
    size_t kept = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i + 1 < cells.size() && cells[i + 1].key == cells[i].key)
            continue;
        if (cells[i].kind != Biff8CellKind::None)
            cells[kept++] = cells[i];
    }
    cells.resize(kept);
    sheet.sorted = true;
}

} // namespace

void Biff8Workbook::clear() {
    m_sheets.clear();
    m_texts.clear();
}

void Biff8Workbook::addSheet(const std::u16string& name) {
    Biff8Sheet sheet;
    sheet.name = name;
    m_sheets.push_back(std::move(sheet));
}

// The pointer refers into the sheet's vector, so a later write, or the sorting it brings on, can
// invalidate it.
const Biff8Cell* Biff8Workbook::findCell(int sheetIndex, uint32_t row, uint32_t column) const {
    if (sheetIndex < 0 || sheetIndex >= sheetCount() || row >= kMaxRows || column >= kMaxColumns)
        return nullptr;
    const Biff8Sheet& sheet = m_sheets[static_cast<size_t>(sheetIndex)];
    normalise(sheet);
    // The column fits in the low 8 bits, so keys sort by row, then column: row 2, column 3 gives 2
    // * 256 + 3 = 515.
    const uint32_t key = row << 8 | column;
    const std::vector<Biff8Cell>& cells = sheet.cells;
    // Tries the last hit, then the cell after it, before the binary search. The bounds checks
    // matter because normalise may have shrunk the vector since.
    size_t at = sheet.lastFound;
    if (at < cells.size() && cells[at].key != key)
        ++at;
    if (at >= cells.size() || cells[at].key != key) {
        at = static_cast<size_t>(
            std::lower_bound(cells.begin(), cells.end(), key,
                             [](const Biff8Cell& cell, uint32_t k) { return cell.key < k; }) -
            cells.begin());
        if (at >= cells.size() || cells[at].key != key)
            return nullptr;
    }
    sheet.lastFound = at;
    // An emptied cell can still be in a sorted vector, since put overwrites the last cell in
    // place.
    return cells[at].kind == Biff8CellKind::None ? nullptr : &cells[at];
}

uint32_t Biff8Workbook::addText(std::u16string units) {
    // Indices stay valid until clear, as texts are only appended; overwriting a cell leaves its
    // old text in the list.
    m_texts.push_back(std::move(units));
    return static_cast<uint32_t>(m_texts.size() - 1);
}

bool Biff8Workbook::put(int sheetIndex, uint32_t row, uint32_t column, const Biff8Cell& value) {
    if (sheetIndex < 0 || sheetIndex >= sheetCount() || row >= kMaxRows || column >= kMaxColumns)
        return false;
    Biff8Sheet& sheet = m_sheets[static_cast<size_t>(sheetIndex)];
    Biff8Cell cell = value;
    cell.key = row << 8 | column;
    std::vector<Biff8Cell>& cells = sheet.cells;
    if (cells.empty() || cells.back().key < cell.key) {
        cells.push_back(cell);
    } else if (cells.back().key == cell.key) {
        cells.back() = cell;
    } else {
        cells.push_back(cell);
        sheet.sorted = false;
    }
    // The extent only grows here, even when the value written is empty.
    sheet.rows = std::max(sheet.rows, row + 1);
    sheet.columns = std::max(sheet.columns, column + 1);
    return true;
}

bool Biff8Workbook::setText(int sheetIndex, uint32_t row, uint32_t column, const std::u16string& units) {
    // Checked before addText so that a refused write adds no text.
    if (sheetIndex < 0 || sheetIndex >= sheetCount() || row >= kMaxRows || column >= kMaxColumns)
        return false;
    Biff8Cell cell;
    if (!units.empty()) {
        size_t length = std::min(units.size(), kMaxTextUnits);
        // Cutting after a high surrogate would leave half a character.
        if (length < units.size() && units[length - 1] >= 0xD800 && units[length - 1] <= 0xDBFF)
            --length;
        cell.kind = Biff8CellKind::Text16;
        cell.text = addText(units.substr(0, length));
    }
    return put(sheetIndex, row, column, cell);
}

bool Biff8Workbook::setNumber(int sheetIndex, uint32_t row, uint32_t column, double value) {
    Biff8Cell cell;
    cell.kind = Biff8CellKind::Double;
    cell.number = value;
    return put(sheetIndex, row, column, cell);
}

} // namespace platform
