// Bytes as a compound file in memory, its "Workbook" stream loaded, every cell read as text.
#include "Biff8Workbook.h"
#include "CompoundFile.h"
#include "marlString.h"
#include "marlUtf16.h"

#include <glib.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Swallows each GLib message that reaches the default handler, so logging neither slows nor floods
// a long run.
void quiet(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

// Turns the cell into text and returns its length, so the caller gets a value that depends on the
// conversion. Both text kinds go through the workbook's UTF-16 text; an empty cell counts 0.
size_t readCell(const platform::Biff8Workbook& workbook, const platform::Biff8Cell& cell) {
    switch (cell.kind) {
    case platform::Biff8CellKind::Integer:
        return static_cast<size_t>(marlString::fromInt(cell.integer).length());
    case platform::Biff8CellKind::Double:
        return static_cast<size_t>(marlString::fromDouble(cell.number, 5).length());
    case platform::Biff8CellKind::Text8:
    case platform::Biff8CellKind::Text16: {
        const std::u16string& units = workbook.text(cell.text);
        return static_cast<size_t>(fromUtf16Units(units.data(), units.size()).length());
    }
    case platform::Biff8CellKind::None:
        break;
    }
    return 0;
}

} // namespace

// Keeps the reads from being optimised away.
volatile size_t fuzzSink = 0;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The comma expression installs the handler while the static is initialised, so it happens on
    // the first input only.
    static const bool silenced = (g_log_set_default_handler(quiet, nullptr), true);
    (void)silenced;
    std::vector<uint8_t> stream;
    if (!platform::readCompoundStreamFromBytes(data, size, "Workbook", stream))
        return 0;
    platform::Biff8Workbook workbook;
    if (!workbook.parse(stream.data(), stream.size()))
        return 0;
    size_t total = 0;
    // A cell's key holds the row above its low eight bits and the column in them: 0x0305 is looked
    // up as row 3, column 5.
    for (int s = 0; s < workbook.sheetCount(); ++s) {
        const platform::Biff8Sheet& sheet = workbook.sheet(s);
        total += static_cast<size_t>(fromUtf16Units(sheet.name.data(), sheet.name.size()).length());
        // Every stored cell, and the corner of the sheet's size the way a reader walks it.
        for (const platform::Biff8Cell& cell : sheet.cells)
            if (const platform::Biff8Cell* found = workbook.findCell(s, cell.key >> 8, cell.key & 0xFF))
                total += readCell(workbook, *found);
        // The caps limit a sheet that claims a huge size to 64 * 16 = 1024 lookups. Positions
        // without a cell give null and are skipped.
        for (uint32_t row = 0; row < std::min<uint32_t>(sheet.rows, 64); ++row)
            for (uint32_t column = 0; column < std::min<uint32_t>(sheet.columns, 16); ++column)
                if (const platform::Biff8Cell* found = workbook.findCell(s, row, column))
                    total += readCell(workbook, *found);
    }
    // Writes the parsed workbook back out, so the serialiser also runs on whatever the parser
    // accepted.
    std::vector<uint8_t> again;
    workbook.serialise(again);
    fuzzSink = total + again.size();
    return 0;
}
