// An Excel 97-2003 workbook in memory: its sheets and their cells, read from and written to the
// BIFF8 records of a "Workbook" stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class Biff8CellKind : uint8_t { None, Integer, Double, Text8, Text16 };

struct Biff8Cell {
    uint32_t key = 0; // row << 8 | column
    Biff8CellKind kind = Biff8CellKind::None;
    int32_t integer = 0;
    double number = 0.0;
    uint32_t text = 0; // index of the workbook's text
};

struct Biff8Sheet {
    std::u16string name;
    bool nameEightBit = false;
    uint32_t rows = 0;
    uint32_t columns = 0;
    // Kept in key order; writes out of order are sorted in on the next look-up.
    mutable std::vector<Biff8Cell> cells;
    mutable bool sorted = true;
    // Where the last look-up ended: readers walk the cells in order, so the next one is near.
    mutable size_t lastFound = 0;
};

class Biff8Workbook {
public:
    static constexpr uint32_t kMaxRows = 65536;
    static constexpr uint32_t kMaxColumns = 256;
    // The longest text a cell keeps, in UTF-16 code units.
    static constexpr size_t kMaxTextUnits = 32767;

    void clear();
    void addSheet(const std::u16string& name);

    // Reads a whole "Workbook" stream. False (and an empty workbook) when the stream is not a
    // BIFF8 workbook, is encrypted, or any record, string or offset runs outside the bytes given.
    bool parse(const uint8_t* data, size_t size);
    // The stream of the workbook, padded so that it never lands in the compound file's mini stream.
    void serialise(std::vector<uint8_t>& out) const;

    int sheetCount() const { return static_cast<int>(m_sheets.size()); }
    const Biff8Sheet& sheet(int index) const { return m_sheets[static_cast<size_t>(index)]; }

    // Null when the cell holds nothing.
    const Biff8Cell* findCell(int sheetIndex, uint32_t row, uint32_t column) const;
    const std::u16string& text(uint32_t index) const { return m_texts[index]; }

    // False outside the limits. An empty text leaves the cell holding nothing; a longer text
    // than kMaxTextUnits is cut there, never between the two halves of a surrogate pair.
    bool setText(int sheetIndex, uint32_t row, uint32_t column, const std::u16string& units);
    bool setNumber(int sheetIndex, uint32_t row, uint32_t column, double value);

private:
    bool put(int sheetIndex, uint32_t row, uint32_t column, const Biff8Cell& cell);
    bool parseGlobals(const uint8_t* data, size_t size, std::vector<uint32_t>& offsets,
                      std::vector<uint8_t>& sharedEightBit);
    // `end` is set to the first byte after the sheet's substream.
    bool parseSheet(const uint8_t* data, size_t size, uint32_t offset,
                    const std::vector<uint8_t>& sharedEightBit, Biff8Sheet& sheet, size_t& end);
    uint32_t addText(std::u16string units);

    std::vector<Biff8Sheet> m_sheets;
    std::vector<std::u16string> m_texts;
};

} // namespace platform
