/*
 * Reads, builds and writes a workbook held in memory, addressing sheets by name and cells by row
 * and column counted from 0. Loading takes one stream out of a compound file and parses it; saving
 * serialises the workbook and writes that stream. Each cell or size request first resolves the
 * name through findSheet, which relies on a list of converted names kept in step with the
 * workbook's sheets. Failures come back as 0 or an empty text.
 */
#include "marlExcel.h"

#include "Biff8Workbook.h"
#include "CompoundFile.h"
#include "PosixFile.h"
#include "marlUtf16.h"

#include <cstdio>
#include <vector>

namespace {

// Loading and saving share this name, so a saved file can be loaded again.
constexpr const char* kWorkbookStream = "Workbook";

marlString sheetNameText(const platform::Biff8Sheet& sheet) {
    return fromUtf16Units(sheet.name.data(), sheet.name.size());
}

// Both limits are exclusive: the last usable row is kMaxRows - 1. Negative values are turned away
// before the casts to unsigned.
bool insideLimits(int row, int column) {
    return row >= 0 && column >= 0 && static_cast<uint32_t>(row) < platform::Biff8Workbook::kMaxRows &&
           static_cast<uint32_t>(column) < platform::Biff8Workbook::kMaxColumns;
}

} // namespace

marlExcel::marlExcel() : m_workbook(std::make_unique<platform::Biff8Workbook>()) {}

marlExcel::~marlExcel() = default;

// m_sheetNames[i] must belong to sheet i, because findSheet and getSheetName index it by the
// workbook's sheet number without a check of its size. Call this after every change to the list of
// sheets.
void marlExcel::keepSheetNames() {
    m_sheetNames.clear();
    for (int i = 0; i < m_workbook->sheetCount(); ++i)
        m_sheetNames.push_back(sheetNameText(m_workbook->sheet(i)));
}

int marlExcel::newWorkbook() {
    m_workbook->clear();
    m_workbook->addSheet(u"Sheet1");
    keepSheetNames();
    return 1;
}

// The old contents go before the file is opened, so a failed load does not bring the previous
// workbook back.
int marlExcel::load(const marlString& path) {
    m_workbook->clear();
    m_sheetNames.clear();
    std::vector<uint8_t> stream;
    if (path.isEmpty() ||
        !platform::readCompoundStream(PosixFile::toSystemPath(path), kWorkbookStream, stream))
        return 0;
    const bool parsed = m_workbook->parse(stream.data(), stream.size());
    // Runs even when parsing failed: any sheets the parser left behind are still counted by
    // sheetCount, and each needs its name in the list.
    keepSheetNames();
    return parsed ? 1 : 0;
}

int marlExcel::saveAs(const marlString& path) {
    if (path.isEmpty())
        return 0;
    // The whole stream is built in memory before the file is touched.
    std::vector<uint8_t> stream;
    m_workbook->serialise(stream);
    return platform::writeCompoundStream(PosixFile::toSystemPath(path), kWorkbookStream, stream) ? 1 : 0;
}

// If sheet 0 has a 16-bit name and sheet 2 an 8-bit name that compare equal, the first pass finds
// 2 and sheet 0 is not reached by name. Within one pass the lowest index wins.
int marlExcel::findSheet(const marlString& sheetName) const {
    // Names kept in the 8-bit form are matched first, then those in the 16-bit form.
    for (int pass = 0; pass < 2; ++pass) {
        const bool eightBit = pass == 0;
        for (int i = 0; i < m_workbook->sheetCount(); ++i) {
            const platform::Biff8Sheet& sheet = m_workbook->sheet(i);
            if (sheet.nameEightBit == eightBit &&
                m_sheetNames[static_cast<size_t>(i)].compare(sheetName) == 0)
                return i;
        }
    }
    return -1;
}

marlString marlExcel::getSheetName(int index) {
    if (index < 0 || index >= m_workbook->sheetCount())
        return marlString();
    return m_sheetNames[static_cast<size_t>(index)];
}

// An unknown sheet gives 0 rows, just as a sheet without rows does, so loops over the count simply
// do nothing.
unsigned marlExcel::getRowCount(const marlString& sheetName) {
    const int sheet = findSheet(sheetName);
    return sheet < 0 ? 0 : m_workbook->sheet(sheet).rows;
}

unsigned marlExcel::getColumnCount(const marlString& sheetName) {
    const int sheet = findSheet(sheetName);
    return sheet < 0 ? 0 : m_workbook->sheet(sheet).columns;
}

// Returns 1 when the workbook took the text, and 0 for an unknown sheet, a position outside the
// limits or a refusal by the workbook.
int marlExcel::setCellText(const marlString& sheetName, int row, int column, const marlString& text) {
    const int sheet = findSheet(sheetName);
    if (sheet < 0 || !insideLimits(row, column))
        return 0;
    return m_workbook->setText(sheet, static_cast<uint32_t>(row), static_cast<uint32_t>(column),
                               toUtf16Units(text))
               ? 1
               : 0;
}

int marlExcel::setCellNumber(const marlString& sheetName, int row, int column, double value) {
    const int sheet = findSheet(sheetName);
    if (sheet < 0 || !insideLimits(row, column))
        return 0;
    return m_workbook->setNumber(sheet, static_cast<uint32_t>(row), static_cast<uint32_t>(column), value) ? 1
                                                                                                          : 0;
}

// An unknown sheet, a position outside the limits, an absent cell and a cell of kind None all give
// an empty text, so the caller cannot tell them apart.
marlString marlExcel::getCellText(const marlString& sheetName, int row, int column) {
    const int sheet = findSheet(sheetName);
    if (sheet < 0 || !insideLimits(row, column))
        return marlString();
    const platform::Biff8Cell* cell =
        m_workbook->findCell(sheet, static_cast<uint32_t>(row), static_cast<uint32_t>(column));
    if (cell == nullptr)
        return marlString();
    // Numbers are formatted here on each call. Both text kinds take the same path, since the cell
    // only refers to its string and the workbook hands it out as UTF-16 units.
    switch (cell->kind) {
    case platform::Biff8CellKind::Integer:
        return marlString::fromInt(cell->integer);
    case platform::Biff8CellKind::Double:
        return marlString::fromDouble(cell->number, 5);
    case platform::Biff8CellKind::Text8:
    case platform::Biff8CellKind::Text16: {
        const std::u16string& units = m_workbook->text(cell->text);
        return fromUtf16Units(units.data(), units.size());
    }
    case platform::Biff8CellKind::None:
        break;
    }
    return marlString();
}
