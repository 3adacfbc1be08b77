#include "marlDataImport.h"

#include "PosixFile.h"
#include "marlExcel.h"

#include <cstdio>
#include <memory>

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

constexpr wchar_t kQuote = L'"';

// Quotes: each one turns quoting on or off and is not kept, except that a quote right after the
// one that closed a quoted stretch stands for itself ("" inside quotes gives one ").
class QuoteState {
public:
    // True when the quote is a literal one to keep.
    bool onQuote() {
        if (m_justClosed) {
            ++m_count;
            m_justClosed = false;
            return true;
        }
        ++m_count;
        m_justClosed = m_count % 2 == 0;
        return false;
    }
    void onOther() { m_justClosed = false; }
    bool inside() const { return m_count % 2 != 0; }
    void reset() {
        m_count = 0;
        m_justClosed = false;
    }

private:
    int m_count = 0;
    bool m_justClosed = false;
};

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
        std::rewind(m_file);
        m_position = m_filled = 0;
        m_pushedBack = -1;
        if (hasMark)
            std::fseek(m_file, 3, SEEK_SET);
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
            return byte;
        }
        if (m_position == m_filled) {
            m_filled = std::fread(m_buffer, 1, sizeof m_buffer, m_file);
            m_position = 0;
            if (m_filled == 0)
                return -1;
        }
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
};

} // namespace

marlDataImport::~marlDataImport() = default;

int marlDataImport::readTextHeader(const marlString& path, wchar_t delimiter,
                                   std::vector<marlString>& names) {
    names.clear();
    InputFile file = openForReading(path);
    if (!file)
        return 0;
    TextCharacters characters(file.get());
    long c = characters.next();
    if (c < 0)
        return 0;
    marlString field;
    QuoteState quotes;
    // The first line, cut after 4,095 characters.
    for (int read = 0; c >= 0 && c != '\n' && c != '\r' && read < 4095; ++read, c = characters.next()) {
        const wchar_t ch = static_cast<wchar_t>(c);
        if (ch == delimiter) {
            quotes.onOther();
            if (quotes.inside()) {
                field += L' ';
            } else {
                names.push_back(field);
                field = marlString();
            }
        } else if (ch == kQuote) {
            if (quotes.onQuote())
                field += kQuote;
        } else {
            quotes.onOther();
            field += ch;
        }
    }
    field.trim();
    names.push_back(field);
    return static_cast<int>(names.size());
}

int marlDataImport::importTextRows(const marlString& path, wchar_t delimiter, int fieldCount,
                                   int skipFirstRecord, marlDataImportListener* listener) {
    if (path.isEmpty() || fieldCount < 1 || listener == nullptr)
        return 0;
    InputFile file = openForReading(path);
    if (!file)
        return 0;

    std::vector<marlString> values;
    marlString field;
    int delimiters = 0;
    QuoteState quotes;
    long recordsEnded = 0;
    bool afterCarriageReturn = false;

    // False when the listener stopped the import.
    auto endRecord = [&]() {
        if (!field.isEmpty())
            values.push_back(field);
        bool goOn = true;
        if (!values.empty() && (recordsEnded > 0 || skipFirstRecord == 0))
            goOn = listener->importRow(values) != 0;
        ++recordsEnded;
        delimiters = 0;
        quotes.reset();
        field = marlString();
        values.clear();
        return goOn;
    };

    TextCharacters characters(file.get());
    for (long c = characters.next(); c >= 0; c = characters.next()) {
        {
            const wchar_t ch = static_cast<wchar_t>(c);
            // A carriage return and line feed end one line, not two.
            if (afterCarriageReturn && ch == L'\n') {
                afterCarriageReturn = false;
                continue;
            }
            afterCarriageReturn = false;
            if (ch == delimiter) {
                quotes.onOther();
                // Inside quotes the delimiter is part of the field (as a space), not a field end.
                if (quotes.inside()) {
                    field += L' ';
                } else if (++delimiters > fieldCount) {
                    if (!endRecord())
                        return 1;
                } else {
                    values.push_back(field);
                    field = marlString();
                }
            } else if (ch == L'\n' || ch == L'\r') {
                afterCarriageReturn = ch == L'\r';
                if (!endRecord())
                    return 1;
            } else if (ch == kQuote) {
                if (quotes.onQuote())
                    field += kQuote;
            } else {
                quotes.onOther();
                if (ch >= 32)
                    field += ch;
            }
        }
    }
    if (!field.isEmpty() || !values.empty())
        endRecord();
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
        if (!values.empty() && (row != 0 || skipFirstRow == 0) && listener->importRow(values) == 0)
            break;
    }
    return 1;
}
