// Reading a workbook stream. Nothing in the stream is trusted: every length, count and offset is
// checked against the bytes present before it is used, and no count from the file sizes an
// allocation, so a hostile file costs at most time and memory in proportion to its size.
#include "Biff8Records.h"
#include "Biff8Workbook.h"

#include <algorithm>
#include <utility>

namespace platform {

using namespace biff8;

namespace {

struct Record {
    uint16_t type = 0;
    uint16_t size = 0;
    const uint8_t* data = nullptr;
};

enum class Step { Record, End, Broken };

class RecordWalker {
public:
    RecordWalker(const uint8_t* data, size_t size, size_t offset)
        : m_data(data), m_size(size), m_pos(offset) {}

    Step next(Record& record) {
        if (m_pos >= m_size)
            return Step::End;
        if (m_size - m_pos < 4)
            return Step::Broken;
        record.type = u16At(m_data + m_pos);
        record.size = u16At(m_data + m_pos + 2);
        if (m_size - m_pos - 4 < record.size)
            return Step::Broken;
        record.data = m_data + m_pos + 4;
        m_pos += 4 + static_cast<size_t>(record.size);
        return Step::Record;
    }
    bool nextIs(uint16_t type) const { return m_pos + 4 <= m_size && u16At(m_data + m_pos) == type; }
    size_t position() const { return m_pos; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos;
};

// The shared string table and its CONTINUE records read as one run of bytes, except that the
// characters of a string carried on into the next record start there with a new option byte.
class SegmentReader {
public:
    void add(const uint8_t* data, size_t size) { m_segments.emplace_back(data, size); }

    bool byte(uint8_t& out) {
        if (!ensure())
            return false;
        out = m_segments[m_index].first[m_pos++];
        return true;
    }
    bool u16(uint16_t& out) {
        uint8_t lo = 0, hi = 0;
        if (!byte(lo) || !byte(hi))
            return false;
        out = static_cast<uint16_t>(lo | (hi << 8));
        return true;
    }
    bool u32(uint32_t& out) {
        uint16_t lo = 0, hi = 0;
        if (!u16(lo) || !u16(hi))
            return false;
        out = lo | (static_cast<uint32_t>(hi) << 16);
        return true;
    }
    bool skip(uint64_t count) {
        while (count > 0) {
            if (!ensure())
                return false;
            const size_t take = static_cast<size_t>(std::min<uint64_t>(count, available()));
            m_pos += take;
            count -= take;
        }
        return true;
    }
    bool chars(uint32_t count, bool high, std::u16string& out, bool& anyHigh) {
        while (count > 0) {
            if (available() == 0) {
                if (m_index + 1 >= m_segments.size())
                    return false;
                ++m_index;
                m_pos = 0;
                if (available() == 0)
                    continue;
                high = (m_segments[m_index].first[m_pos++] & 1) != 0;
            }
            const size_t width = high ? 2 : 1;
            const size_t take = std::min<size_t>(count, available() / width);
            if (take == 0)
                return false; // half a character before the record ends
            const uint8_t* p = m_segments[m_index].first + m_pos;
            for (size_t i = 0; i < take; ++i)
                out += high ? static_cast<char16_t>(u16At(p + 2 * i)) : static_cast<char16_t>(p[i]);
            m_pos += take * width;
            count -= static_cast<uint32_t>(take);
            anyHigh = anyHigh || high;
        }
        return true;
    }

private:
    size_t available() const { return m_segments[m_index].second - m_pos; }
    bool ensure() {
        if (m_segments.empty())
            return false;
        while (available() == 0) {
            if (m_index + 1 >= m_segments.size())
                return false;
            ++m_index;
            m_pos = 0;
        }
        return true;
    }

    std::vector<std::pair<const uint8_t*, size_t>> m_segments;
    size_t m_index = 0;
    size_t m_pos = 0;
};

// One string of the shared string table; runs and extended data are skipped.
bool readSharedString(SegmentReader& in, std::u16string& out, bool& anyHigh) {
    uint16_t count = 0;
    uint8_t flags = 0;
    if (!in.u16(count) || !in.byte(flags))
        return false;
    uint16_t runs = 0;
    uint32_t extSize = 0;
    if ((flags & 0x08) != 0 && !in.u16(runs))
        return false;
    if ((flags & 0x04) != 0 && !in.u32(extSize))
        return false;
    return in.chars(count, (flags & 0x01) != 0, out, anyHigh) && in.skip(4ull * runs) && in.skip(extSize);
}

// A string inside one record: a count of countBytes bytes, the option byte, the characters.
bool readRecordString(const uint8_t* p, size_t size, int countBytes, std::u16string& out, bool& high) {
    if (size < static_cast<size_t>(countBytes) + 1)
        return false;
    const size_t count = countBytes == 2 ? u16At(p) : p[0];
    high = (p[countBytes] & 0x01) != 0;
    const uint8_t* chars = p + countBytes + 1;
    const size_t width = high ? 2 : 1;
    if ((size - static_cast<size_t>(countBytes) - 1) / width < count)
        return false;
    out.clear();
    for (size_t i = 0; i < count; ++i)
        out += high ? static_cast<char16_t>(u16At(chars + 2 * i)) : static_cast<char16_t>(chars[i]);
    return true;
}

// An RK number: a whole number is the integer kind only when it was not stored times 100.
Biff8Cell rkCell(uint32_t rk) {
    Biff8Cell cell;
    const bool times100 = (rk & 1) != 0;
    if ((rk & 2) != 0) {
        const int32_t whole = static_cast<int32_t>(rk) >> 2;
        if (!times100) {
            cell.kind = Biff8CellKind::Integer;
            cell.integer = whole;
            return cell;
        }
        cell.kind = Biff8CellKind::Double;
        cell.number = whole / 100.0;
        return cell;
    }
    const uint8_t bytes[8] = {0,
                              0,
                              0,
                              0,
                              static_cast<uint8_t>(rk & 0xFC),
                              static_cast<uint8_t>(rk >> 8),
                              static_cast<uint8_t>(rk >> 16),
                              static_cast<uint8_t>(rk >> 24)};
    cell.kind = Biff8CellKind::Double;
    cell.number = doubleAt(bytes);
    if (times100)
        cell.number /= 100.0;
    return cell;
}

bool isBiff8Bof(const Record& record, uint16_t kind) {
    return record.type == kBof && record.size >= 4 && u16At(record.data) == kBiff8Version &&
           u16At(record.data + 2) == kind;
}

} // namespace

bool Biff8Workbook::parse(const uint8_t* data, size_t size) {
    clear();
    std::vector<uint32_t> offsets;
    std::vector<uint8_t> sharedEightBit;
    bool ok = data != nullptr && parseGlobals(data, size, offsets, sharedEightBit);
    // Sheets are read in stream order and may not share bytes: a list of sheets that all point
    // at one substream would otherwise cost its size once per entry.
    std::vector<size_t> order(m_sheets.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return offsets[a] < offsets[b]; });
    size_t taken = 0;
    for (size_t i = 0; ok && i < order.size(); ++i) {
        const size_t index = order[i];
        ok = offsets[index] >= taken &&
             parseSheet(data, size, offsets[index], sharedEightBit, m_sheets[index], taken);
    }
    if (!ok)
        clear();
    return ok;
}

bool Biff8Workbook::parseGlobals(const uint8_t* data, size_t size, std::vector<uint32_t>& offsets,
                                 std::vector<uint8_t>& sharedEightBit) {
    RecordWalker walker(data, size, 0);
    Record record;
    // BIFF5 and older carry another version in the same first record; they are not read.
    if (walker.next(record) != Step::Record || !isBiff8Bof(record, kBofGlobals))
        return false;
    for (;;) {
        if (walker.next(record) != Step::Record)
            return false; // no end of the globals
        switch (record.type) {
        case kEof:
            return true;
        case kFilePass:
            return false; // encrypted
        case kBoundSheet: {
            if (record.size < 8)
                return false;
            const uint32_t offset = u32At(record.data);
            if (offset >= size)
                return false;
            Biff8Sheet sheet;
            bool high = false;
            if (!readRecordString(record.data + 6, record.size - 6u, 1, sheet.name, high))
                return false;
            sheet.nameEightBit = !high;
            m_sheets.push_back(std::move(sheet));
            offsets.push_back(offset);
            break;
        }
        case kSst: {
            SegmentReader in;
            in.add(record.data, record.size);
            // A CONTINUE cut short ends the chain here; the globals then fail on it.
            Record part;
            while (walker.nextIs(kContinue) && walker.next(part) == Step::Record)
                in.add(part.data, part.size);
            uint32_t total = 0, unique = 0;
            if (!in.u32(total) || !in.u32(unique))
                break;
            // The count is only a bound: strings are taken while the bytes last.
            for (uint32_t i = 0; i < unique; ++i) {
                std::u16string text;
                bool anyHigh = false;
                if (!readSharedString(in, text, anyHigh))
                    break;
                addText(std::move(text));
                sharedEightBit.push_back(anyHigh ? 0 : 1);
            }
            break;
        }
        default:
            break;
        }
    }
}

bool Biff8Workbook::parseSheet(const uint8_t* data, size_t size, uint32_t offset,
                               const std::vector<uint8_t>& sharedEightBit, Biff8Sheet& sheet, size_t& end) {
    RecordWalker walker(data, size, offset);
    Record record;
    if (walker.next(record) != Step::Record || record.type != kBof)
        return false;
    bool haveDimensions = false;
    uint32_t rows = 0, columns = 0, usedRows = 0, usedColumns = 0;
    // Substreams of embedded charts sit inside a sheet between their own BOF and EOF.
    int depth = 1;
    auto place = [&](uint32_t row, uint32_t column, const Biff8Cell& cell) {
        if (row >= kMaxRows || column >= kMaxColumns || cell.kind == Biff8CellKind::None)
            return;
        put(static_cast<int>(&sheet - m_sheets.data()), row, column, cell);
        usedRows = std::max(usedRows, row + 1);
        usedColumns = std::max(usedColumns, column + 1);
    };
    while (depth > 0) {
        if (walker.next(record) != Step::Record)
            return false; // the sheet is cut short
        const uint8_t* p = record.data;
        const size_t n = record.size;
        if (record.type == kBof) {
            ++depth;
            continue;
        }
        if (record.type == kEof) {
            --depth;
            continue;
        }
        if (depth > 1)
            continue;
        switch (record.type) {
        case kDimensions:
            if (n >= 14) {
                rows = std::min(u32At(p + 4), kMaxRows);
                columns = std::min<uint32_t>(u16At(p + 10), kMaxColumns);
                haveDimensions = true;
            } else if (n >= 10) {
                rows = std::min<uint32_t>(u16At(p + 2), kMaxRows);
                columns = std::min<uint32_t>(u16At(p + 6), kMaxColumns);
                haveDimensions = true;
            }
            break;
        case kLabelSst:
            if (n >= 10) {
                const uint32_t index = u32At(p + 6);
                if (index < sharedEightBit.size()) {
                    Biff8Cell cell;
                    cell.kind = sharedEightBit[index] ? Biff8CellKind::Text8 : Biff8CellKind::Text16;
                    cell.text = index;
                    place(u16At(p), u16At(p + 2), cell);
                }
            }
            break;
        case kLabel:
        case kRString:
            if (n >= 6) {
                std::u16string text;
                bool high = false;
                if (readRecordString(p + 6, n - 6, 2, text, high)) {
                    Biff8Cell cell;
                    cell.kind = high ? Biff8CellKind::Text16 : Biff8CellKind::Text8;
                    cell.text = addText(std::move(text));
                    place(u16At(p), u16At(p + 2), cell);
                }
            }
            break;
        case kNumber:
            if (n >= 14) {
                Biff8Cell cell;
                cell.kind = Biff8CellKind::Double;
                cell.number = doubleAt(p + 6);
                place(u16At(p), u16At(p + 2), cell);
            }
            break;
        case kRk:
            if (n >= 10)
                place(u16At(p), u16At(p + 2), rkCell(u32At(p + 6)));
            break;
        case kMulRk:
            if (n >= 6) {
                const uint32_t row = u16At(p);
                const uint32_t first = u16At(p + 2);
                const uint32_t last = u16At(p + n - 2);
                size_t count = (n - 6) / 6;
                if (last >= first)
                    count = std::min<size_t>(count, last - first + 1);
                for (size_t i = 0; i < count; ++i)
                    place(row, first + static_cast<uint32_t>(i), rkCell(u32At(p + 4 + 6 * i + 2)));
            }
            break;
        default:
            break; // formulas, booleans, errors and blanks hold nothing here
        }
    }
    // The size is the used range the file records; only a sheet without one is measured.
    sheet.rows = haveDimensions ? rows : usedRows;
    sheet.columns = haveDimensions ? columns : usedColumns;
    end = walker.position();
    return true;
}

} // namespace platform
