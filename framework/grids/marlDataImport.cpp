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

} // namespace

marlDataImport::~marlDataImport() = default;

int marlDataImport::readTextHeader(const marlString& path, wchar_t delimiter,
                                   std::vector<marlString>& names) {
    names.clear();
    InputFile file = openForReading(path);
    if (!file)
        return 0;
    int c = std::getc(file.get());
    if (c == EOF)
        return 0;
    marlString field;
    QuoteState quotes;
    // The first line, cut after 4,095 characters.
    for (int read = 0; c != EOF && c != '\n' && c != '\r' && read < 4095; ++read, c = std::getc(file.get())) {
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

    unsigned char piece[1023];
    size_t got = 0;
    while ((got = std::fread(piece, 1, sizeof piece, file.get())) > 0) {
        for (size_t i = 0; i < got; ++i) {
            const wchar_t ch = static_cast<wchar_t>(piece[i]);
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
