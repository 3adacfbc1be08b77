// Reads a delimited text file or one sheet of an Excel workbook as records of texts and hands
// them one by one to a listener; also reads the first line or row as column names.
#pragma once

#include <vector>

#include "marlString.h"

class marlDataImportListener {
public:
    virtual ~marlDataImportListener() = default;
    // The record's values and the file line (or sheet row), counted from 1, on which it begins.
    // Non-zero to go on with the next record, 0 to stop the import at once.
    virtual int importRow(std::vector<marlString> values, long line) = 0;
    // A record of a text file that cannot be read (a quote that never closes, a NUL byte); it is
    // not handed to importRow. Non-zero to go on, 0 to stop.
    virtual int refuseRow(long line, const marlString& reason);
};

class marlDataImport {
public:
    marlDataImport() = default;
    virtual ~marlDataImport();

    // A text file that starts with the UTF-8 byte-order mark, or is valid UTF-8 throughout, is read
    // as UTF-8; any other byte by byte, each byte the character of the same code. Fields are quoted
    // as RFC 4180 has it: a field that starts with a double quote runs to the closing one and may
    // hold delimiters, line breaks and doubled quotes ("" for one).
    int readTextHeader(const marlString& path, wchar_t delimiter, std::vector<marlString>& names);
    int importTextRows(const marlString& path, wchar_t delimiter, int fieldCount, int skipFirstRecord,
                       marlDataImportListener* listener);

    int readExcelHeader(const marlString& path, const marlString& sheetName, std::vector<marlString>& names);
    int importExcelRows(const marlString& path, const marlString& sheetName, int skipFirstRow,
                        marlDataImportListener* listener);
};
