// Writing a workbook stream: the globals (fonts, formats, the sheet list and one shared string
// table) and per sheet its used range, its window and its cells in row order.
#include "Biff8Records.h"
#include "Biff8Workbook.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace platform {

using namespace biff8;

namespace {

// Appends little-endian values to the caller's vector and frames them as records: begin() writes
// the type and a zero length, end() fills the length in. One start position is kept, so a record
// has to be ended before the next one begins.
class RecordWriter {
public:
    explicit RecordWriter(std::vector<uint8_t>& out) : m_out(out) {}

    void begin(uint16_t type) {
        m_start = m_out.size();
        u16(type);
        u16(0);
    }
    void end() {
        // The four bytes of type and length do not count: a record that takes 12 bytes in the
        // vector stores the length 8.
        const size_t size = m_out.size() - m_start - 4;
        m_out[m_start + 2] = static_cast<uint8_t>(size & 0xFF);
        m_out[m_start + 3] = static_cast<uint8_t>(size >> 8);
    }
    size_t dataSize() const { return m_out.size() - m_start - 4; }
    size_t recordStart() const { return m_start; }
    size_t position() const { return m_out.size(); }

    void u8(uint8_t v) { m_out.push_back(v); }
    void u16(uint16_t v) {
        m_out.push_back(static_cast<uint8_t>(v & 0xFF));
        m_out.push_back(static_cast<uint8_t>(v >> 8));
    }
    void u32(uint32_t v) {
        u16(static_cast<uint16_t>(v & 0xFFFF));
        u16(static_cast<uint16_t>(v >> 16));
    }
    void f64(double v) {
        uint64_t bits = 0;
        // The bits go out by shifts from the lowest byte up, so the result does not depend on the
        // host's byte order: 1.0 gives six zero bytes, then F0 and 3F.
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 8; ++i)
            u8(static_cast<uint8_t>(bits >> (8 * i)));
    }
    void units(std::u16string_view text) {
        for (char16_t c : text)
            u16(static_cast<uint16_t>(c));
    }
    // Overwrites four bytes that are already in the vector, so it leaves record lengths and later
    // positions as they are.
    void patch32(size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            m_out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    }

private:
    std::vector<uint8_t>& m_out;
    size_t m_start = 0;
};

void writeBof(RecordWriter& w, uint16_t kind) {
    w.begin(kBof);
    w.u16(kBiff8Version);
    w.u16(kind);
    w.u16(0x0DBB); // build and year of the format's application
    w.u16(0x07CC);
    w.u32(0);
    w.u32(0x06);
    w.end();
}

void writeEof(RecordWriter& w) {
    w.begin(kEof);
    w.end();
}

void writeFormatting(RecordWriter& w) {
    w.begin(kCodePage);
    w.u16(1200); // UTF-16
    w.end();

    w.begin(kWindow1);
    for (uint16_t v : {0, 0, 0x3A5C, 0x23BE, 0x38, 0, 0, 1, 0x258})
        w.u16(v);
    w.end();

    // Four fonts: index 4 does not exist in the format, so four cover every reference.
    const std::u16string_view arial = u"Arial";
    for (int i = 0; i < 4; ++i) {
        w.begin(kFont);
        w.u16(200); // 10 points, in twips
        w.u16(0);
        w.u16(0x7FFF);
        w.u16(400);
        w.u16(0);
        w.u8(0);
        w.u8(0);
        w.u8(0);
        w.u8(0);
        // The length counts UTF-16 units, not bytes; the 1 in the next byte says they are stored
        // two bytes wide, which is how units() writes them.
        w.u8(static_cast<uint8_t>(arial.size()));
        w.u8(1);
        w.units(arial);
        w.end();
    }

    // Fifteen style formats, then the one cell format all cells use.
    for (int i = 0; i <= kCellXf; ++i) {
        const bool style = i < kCellXf;
        w.begin(kXf);
        w.u16(0);                       // font
        w.u16(0);                       // number format: General
        w.u16(style ? 0xFFF5 : 0x0001); // locked; a style has no parent
        w.u16(0x0020);                  // aligned to the bottom
        w.u16(style ? 0xF400 : 0x0000); // which attributes a style leaves to its cells
        w.u32(0);                       // no borders
        w.u32(0);
        w.u16(0x20C0); // no fill, default colours
        w.end();
    }

    w.begin(kStyle);
    w.u16(0x8000); // the built-in style "Normal" on the first format
    w.u8(0);
    w.u8(0xFF);
    w.end();
}

// The views in `unique` point into the workbook's texts, so those must stay unchanged until the
// table and the cells are written.
struct SharedStrings {
    std::vector<std::u16string_view> unique;
    std::vector<uint32_t> indexOfText; // per text of the workbook
    uint32_t total = 0;
};

void writeSharedStrings(RecordWriter& w, const SharedStrings& strings) {
    const size_t count = strings.unique.size();
    // Rounding up limits the index to 1000 buckets: 20000 strings give 20 per bucket, 8001 give 9,
    // and small tables use 8. The EXTSST record below therefore stays within 2 + 1000 * 8 = 8002
    // bytes and is written without a continuation.
    const size_t perBucket = std::max<size_t>(8, (count + 999) / 1000);
    std::vector<std::pair<uint32_t, uint16_t>> buckets;

    w.begin(kSst);
    w.u32(strings.total);
    w.u32(static_cast<uint32_t>(count));
    for (size_t k = 0; k < count; ++k) {
        const std::u16string_view s = strings.unique[k];
        // A string's count and option byte never part; they go on together into a CONTINUE.
        if (w.dataSize() + 3 + (s.empty() ? 0 : 2) > kMaxRecordData) {
            w.end();
            w.begin(kContinue);
        }
        // Taken after the possible CONTINUE, so both numbers point to where the string really
        // starts. The offset counts from the header of the record that holds it: the first string
        // has 4 + 8 = 12.
        if (k % perBucket == 0)
            buckets.emplace_back(static_cast<uint32_t>(w.position()),
                                 static_cast<uint16_t>(w.position() - w.recordStart()));
        w.u16(static_cast<uint16_t>(s.size()));
        w.u8(0x01);
        size_t done = 0;
        while (done < s.size()) {
            // The division rounds down, so an odd byte at the end of a record stays unused and no
            // character is split between two records.
            const size_t room = (kMaxRecordData - w.dataSize()) / 2;
            if (room == 0) {
                // The rest of the characters go on in a CONTINUE that restarts with the option byte.
                w.end();
                w.begin(kContinue);
                w.u8(0x01);
                continue;
            }
            const size_t take = std::min(room, s.size() - done);
            w.units(s.substr(done, take));
            done += take;
        }
    }
    w.end();

    w.begin(kExtSst);
    w.u16(static_cast<uint16_t>(perBucket));
    for (const auto& [streamPosition, recordOffset] : buckets) {
        w.u32(streamPosition);
        w.u16(recordOffset);
        w.u16(0);
    }
    w.end();
}

bool isText(Biff8CellKind kind) {
    return kind == Biff8CellKind::Text8 || kind == Biff8CellKind::Text16;
}

} // namespace

void Biff8Workbook::serialise(std::vector<uint8_t>& out) const {
    // Starting from an empty vector makes the writer's positions equal to offsets in the stream,
    // which the sheet list and the string index rely on.
    out.clear();
    RecordWriter w(out);

    SharedStrings strings;
    strings.indexOfText.assign(m_texts.size(), 0);
    std::unordered_map<std::u16string_view, uint32_t> seen;
    for (const Biff8Sheet& sheet : m_sheets) {
        findCell(static_cast<int>(&sheet - m_sheets.data()), 0, 0); // sorts the cells
        for (const Biff8Cell& cell : sheet.cells) {
            if (!isText(cell.kind))
                continue;
            const std::u16string_view text = m_texts[cell.text];
            // A new text gets the next free index, a known one keeps its first. Cells with "a",
            // "b", "a" get 0, 1, 0, with two unique strings and a total of three.
            auto [it, added] = seen.emplace(text, static_cast<uint32_t>(strings.unique.size()));
            if (added)
                strings.unique.push_back(text);
            strings.indexOfText[cell.text] = it->second;
            ++strings.total;
        }
    }

    writeBof(w, kBofGlobals);
    writeFormatting(w);
    std::vector<size_t> sheetOffsetAt;
    for (const Biff8Sheet& sheet : m_sheets) {
        w.begin(kBoundSheet);
        // The sheet's offset is unknown until its records are written, so the place of the zero
        // below is kept and patched then.
        sheetOffsetAt.push_back(w.position());
        w.u32(0);
        w.u8(0); // visible
        w.u8(0); // worksheet
        const std::u16string_view name = std::u16string_view(sheet.name).substr(0, 31);
        w.u8(static_cast<uint8_t>(name.size()));
        w.u8(1);
        w.units(name);
        w.end();
    }
    writeSharedStrings(w, strings);
    writeEof(w);

    for (size_t i = 0; i < m_sheets.size(); ++i) {
        const Biff8Sheet& sheet = m_sheets[i];
        w.patch32(sheetOffsetAt[i], static_cast<uint32_t>(w.position()));
        writeBof(w, kBofWorksheet);

        w.begin(kDimensions);
        w.u32(0);
        w.u32(sheet.rows);
        w.u16(0);
        w.u16(static_cast<uint16_t>(sheet.columns));
        w.u16(0);
        w.end();

        w.begin(kWindow2);
        w.u16(i == 0 ? 0x06B6 : 0x00B6); // grid, headers, zeros, outline; the first sheet selected
        w.u16(0);
        w.u16(0);
        w.u16(64);
        for (int k = 0; k < 5; ++k)
            w.u16(0);
        w.end();

        for (const Biff8Cell& cell : sheet.cells) {
            // The key holds the row above the low eight bits and the column in them: 770 is row 3,
            // column 2.
            const uint16_t row = static_cast<uint16_t>(cell.key >> 8);
            const uint16_t column = static_cast<uint16_t>(cell.key & 0xFF);
            if (isText(cell.kind)) {
                w.begin(kLabelSst);
                w.u16(row);
                w.u16(column);
                w.u16(kCellXf);
                w.u32(strings.indexOfText[cell.text]);
                w.end();
            } else if (cell.kind == Biff8CellKind::Integer && cell.integer >= -(1 << 29) &&
                       cell.integer < (1 << 29)) {
                w.begin(kRk);
                w.u16(row);
                w.u16(column);
                w.u16(kCellXf);
                // An RK value has 30 bits for the integer and two flag bits, where 2 marks an
                // integer: 5 becomes 22. The cast comes first so that a negative number is shifted
                // as unsigned; -1 becomes 0xFFFFFFFE.
                w.u32((static_cast<uint32_t>(cell.integer) << 2) | 2);
                w.end();
            } else if (cell.kind != Biff8CellKind::None) {
                w.begin(kNumber);
                w.u16(row);
                w.u16(column);
                w.u16(kCellXf);
                // Integers outside the 30-bit range arrive here too and are stored as doubles.
                w.f64(cell.kind == Biff8CellKind::Integer ? cell.integer : cell.number);
                w.end();
            }
        }
        writeEof(w);
    }

    // Zero bytes after the last EOF bring a short stream up to the minimum; the sheet offsets stay
    // valid because nothing before them moves.
    if (out.size() < kMinStreamSize)
        out.resize(kMinStreamSize, 0);
}

} // namespace platform
