#include "marlDataImport.h"

#include "PosixFile.h"
#include "marlExcel.h"

#include <cstdio>
#include <limits>
#include <memory>
#include <utility>

namespace {

struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
// Closed on every path out of the import.
using InputFile = std::unique_ptr<std::FILE, FileClose>;

InputFile openForReading(const marlString& path) {
    if (path.isEmpty())
        return InputFile();
    return InputFile(std::fopen(PosixFile::toSystemPath(path).c_str(), "rb"));
}

// The characters of a text file. A file that starts with the UTF-8 byte-order mark (dropped), or
// whose bytes are all valid UTF-8, is read as UTF-8, as spreadsheet programs write it today; any
// other file byte by byte, each byte the character of the same code.
class TextCharacters {
public:
    explicit TextCharacters(std::FILE* file) : m_file(file) {
        unsigned char mark[3] = {0, 0, 0};
        const size_t got = std::fread(mark, 1, sizeof mark, m_file);
        const bool hasMark = got == 3 && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF;
        std::rewind(m_file);
        m_utf8 = hasMark || allValidUtf8();
        seek(hasMark ? 3 : 0);
    }

    // Bytes of the file taken so far.
    long offset() const { return m_consumed; }
    // Reading goes on from that byte.
    void seek(long offset) {
        std::fseek(m_file, offset, SEEK_SET);
        m_consumed = offset;
        m_position = m_filled = 0;
        m_pushedBack = -1;
    }

    // The next character, or -1 at the end of the file.
    long next() {
        const int lead = nextByte();
        if (lead < 0)
            return -1;
        if (!m_utf8 || lead < 0x80)
            return lead;
        int extra = 0;
        long code = 0;
        if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            return 0xFFFD;
        }
        for (int i = 0; i < extra; ++i) {
            const int byte = nextByte();
            if (byte < 0)
                return 0xFFFD;
            if ((byte & 0xC0) != 0x80) {
                m_pushedBack = byte;
                --m_consumed;
                return 0xFFFD;
            }
            code = (code << 6) | (byte & 0x3F);
        }
        return code;
    }

private:
    int nextByte() {
        if (m_pushedBack >= 0) {
            const int byte = m_pushedBack;
            m_pushedBack = -1;
            ++m_consumed;
            return byte;
        }
        if (m_position == m_filled) {
            m_filled = std::fread(m_buffer, 1, sizeof m_buffer, m_file);
            m_position = 0;
            if (m_filled == 0)
                return -1;
        }
        ++m_consumed;
        return m_buffer[m_position++];
    }

    // Strict: no overlong forms, no surrogates, nothing past U+10FFFF.
    bool allValidUtf8() {
        int expected = 0;
        long code = 0;
        long minimum = 0;
        for (int byte = nextByte(); byte >= 0; byte = nextByte()) {
            if (expected > 0) {
                if ((byte & 0xC0) != 0x80)
                    return false;
                code = (code << 6) | (byte & 0x3F);
                if (--expected == 0 &&
                    (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
                    return false;
                continue;
            }
            if (byte < 0x80)
                continue;
            if ((byte & 0xE0) == 0xC0) {
                expected = 1;
                code = byte & 0x1F;
                minimum = 0x80;
            } else if ((byte & 0xF0) == 0xE0) {
                expected = 2;
                code = byte & 0x0F;
                minimum = 0x800;
            } else if ((byte & 0xF8) == 0xF0) {
                expected = 3;
                code = byte & 0x07;
                minimum = 0x10000;
            } else {
                return false;
            }
        }
        return expected == 0;
    }

    std::FILE* m_file = nullptr;
    bool m_utf8 = false;
    unsigned char m_buffer[16384];
    size_t m_position = 0;
    size_t m_filled = 0;
    int m_pushedBack = -1;
    long m_consumed = 0;
};

constexpr wchar_t kQuote = L'"';

// One record of a delimited text file: every field (a trailing empty one included) and the line it
// begins on.
struct TextRecord {
    std::vector<marlString> fields;
    long line = 0;
    marlString refusal; // why it cannot be read; empty when it can
};

// Records as RFC 4180 quotes them. A field that starts with a quote runs to the closing quote and
// keeps delimiters, line breaks and doubled quotes (one quote each); a quote elsewhere is a
// character of the field. A quote that never closes refuses its record, and reading goes on at
// the line after the one it began on, so that the fields it would swallow are read as they stand.
class TextRecords {
public:
    // More unquoted delimiters than the field count end a record; the rest of the line is the next
    // one. A character limit cuts a record after that many characters (0: none).
    TextRecords(std::FILE* file, wchar_t delimiter, int fieldCount, long characterLimit)
        : m_characters(file), m_delimiter(delimiter), m_fieldCount(fieldCount), m_limit(characterLimit) {}

    // False at the end of the file.
    bool next(TextRecord& record) {
        record.fields.clear();
        record.refusal = marlString();
        record.line = m_line;
        if (m_ended)
            return false;
        enum class At { FieldStart, Plain, Quoted, AfterQuote };
        At at = At::FieldStart;
        marlString field;
        int delimiters = 0;
        long taken = 0;
        bool nul = false;
        long resumeOffset = -1;
        long resumeLine = 0;
        for (;;) {
            const long c = nextCharacter();
            if (c == kEnd) {
                m_ended = true;
                if (taken == 0)
                    return false;
                if (at == At::Quoted) {
                    record.refusal = L"A quoted field is not closed";
                    if (resumeOffset >= 0) {
                        m_characters.seek(resumeOffset);
                        m_pending = kNone;
                        m_line = resumeLine;
                        m_ended = false;
                    }
                    return true;
                }
                break;
            }
            if (m_limit > 0 && taken >= m_limit) {
                m_ended = true;
                // Cut inside a quote, the record's end is not known: it is not read as one.
                if (at == At::Quoted) {
                    record.refusal = L"A quoted field is not closed";
                    return true;
                }
                break;
            }
            ++taken;
            if (c == kLineEnd) {
                ++m_line;
                if (at != At::Quoted)
                    break;
                field += L'\n';
                if (resumeOffset < 0) {
                    resumeOffset = m_offset;
                    resumeLine = m_line;
                }
                continue;
            }
            const wchar_t ch = static_cast<wchar_t>(c);
            if (ch == L'\0') {
                nul = true;
                continue;
            }
            if (at == At::Quoted) {
                if (ch == kQuote)
                    at = At::AfterQuote;
                else if (ch >= 32 || ch == m_delimiter)
                    field += ch;
                continue;
            }
            if (ch == m_delimiter) {
                if (++delimiters > m_fieldCount)
                    break;
                record.fields.push_back(field);
                field = marlString();
                at = At::FieldStart;
                continue;
            }
            if (ch == kQuote && at == At::FieldStart) {
                at = At::Quoted;
                continue;
            }
            if (ch == kQuote && at == At::AfterQuote) {
                field += kQuote;
                at = At::Quoted;
                continue;
            }
            // Other control characters (a tab that is not the delimiter) are dropped.
            if (ch >= 32)
                field += ch;
            if (at == At::FieldStart)
                at = At::Plain;
        }
        record.fields.push_back(field);
        if (nul)
            record.refusal = L"The line holds a NUL byte";
        return true;
    }

private:
    static constexpr long kEnd = -1;
    static constexpr long kLineEnd = -2;
    static constexpr long kNone = -3;

    // The next character, with a line feed, a carriage return, or both together as one kLineEnd
    // (unless the delimiter is one of them); m_offset is then the offset after it.
    long nextCharacter() {
        long c = kNone;
        if (m_pending != kNone) {
            c = m_pending;
            m_pending = kNone;
            m_offset = m_pendingEnd;
        } else {
            c = m_characters.next();
            m_offset = m_characters.offset();
        }
        if (c < 0 || c == m_delimiter || (c != L'\r' && c != L'\n'))
            return c;
        if (c == L'\r') {
            const long following = m_characters.next();
            if (following == L'\n' && m_delimiter != L'\n') {
                m_offset = m_characters.offset();
            } else {
                m_pending = following;
                m_pendingEnd = m_characters.offset();
            }
        }
        return kLineEnd;
    }

    TextCharacters m_characters;
    wchar_t m_delimiter;
    int m_fieldCount;
    long m_limit;
    long m_line = 1;
    bool m_ended = false;
    long m_pending = kNone;
    long m_pendingEnd = 0;
    long m_offset = 0;
};

} // namespace

int marlDataImportListener::refuseRow(long, const marlString&) {
    return 1;
}

marlDataImport::~marlDataImport() = default;

int marlDataImport::readTextHeader(const marlString& path, wchar_t delimiter,
                                   std::vector<marlString>& names) {
    names.clear();
    InputFile file = openForReading(path);
    if (!file)
        return 0;
    // The first record, cut after 4,095 characters.
    TextRecords records(file.get(), delimiter, std::numeric_limits<int>::max(), 4095);
    TextRecord record;
    if (!records.next(record) || !record.refusal.isEmpty())
        return 0;
    names = std::move(record.fields);
    names.back().trim();
    return static_cast<int>(names.size());
}

int marlDataImport::importTextRows(const marlString& path, wchar_t delimiter, int fieldCount,
                                   int skipFirstRecord, marlDataImportListener* listener) {
    if (path.isEmpty() || fieldCount < 1 || listener == nullptr)
        return 0;
    InputFile file = openForReading(path);
    if (!file)
        return 0;
    TextRecords records(file.get(), delimiter, fieldCount, 0);
    TextRecord record;
    // A skipped first record and an empty line count as records too.
    for (long ended = 0; records.next(record); ++ended) {
        if (ended == 0 && skipFirstRecord != 0)
            continue;
        if (!record.refusal.isEmpty()) {
            if (listener->refuseRow(record.line, record.refusal) == 0)
                return 1;
            continue;
        }
        // A record ends with its last non-empty field.
        if (record.fields.back().isEmpty())
            record.fields.pop_back();
        if (!record.fields.empty() && listener->importRow(std::move(record.fields), record.line) == 0)
            return 1;
    }
    return 1;
}

int marlDataImport::readExcelHeader(const marlString& path, const marlString& sheetName,
                                    std::vector<marlString>& names) {
    names.clear();
    if (path.isEmpty())
        return 0;
    marlExcel workbook;
    if (!workbook.load(path))
        return 0;
    const unsigned columns = workbook.getColumnCount(sheetName);
    const unsigned rows = workbook.getRowCount(sheetName);
    for (unsigned column = 0; column < columns; ++column) {
        marlString name =
            rows > 0 ? workbook.getCellText(sheetName, 0, static_cast<int>(column)) : marlString();
        names.push_back(name.trim());
    }
    return static_cast<int>(names.size());
}

int marlDataImport::importExcelRows(const marlString& path, const marlString& sheetName, int skipFirstRow,
                                    marlDataImportListener* listener) {
    if (path.isEmpty() || listener == nullptr)
        return 0;
    marlExcel workbook;
    if (!workbook.load(path))
        return 0;
    const unsigned columns = workbook.getColumnCount(sheetName);
    const unsigned rows = workbook.getRowCount(sheetName);
    std::vector<marlString> values;
    for (unsigned row = 0; row < rows; ++row) {
        values.clear();
        for (unsigned column = 0; column < columns; ++column) {
            marlString value =
                workbook.getCellText(sheetName, static_cast<int>(row), static_cast<int>(column));
            values.push_back(value.trim());
        }
        if (!values.empty() && (row != 0 || skipFirstRow == 0) &&
            listener->importRow(values, static_cast<long>(row) + 1) == 0)
            break;
    }
    return 1;
}
