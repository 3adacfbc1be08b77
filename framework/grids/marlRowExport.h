// The export of rows that the grid and the sortable table share: Excel workbooks of at most 5000
// rows each, and one pipe-delimited text file in UTF-16LE, in a folder the user chooses.
#pragma once

#include "marlString.h"

#include <cstdint>

class marlComponent;

// What an export reads: the header captions and the values, row by row.
class marlExportRows {
public:
    virtual ~marlExportRows() = default;
    virtual int64_t exportRowCount() = 0;
    virtual int exportColumnCount() = 0;
    virtual marlString exportCaption(int column) = 0;
    // Written to a workbook as a number rather than as text.
    virtual bool exportIsNumber(int column) = 0;
    virtual marlString exportValue(int64_t row, int column) = 0;
};

// Both answer through message boxes over the owner; a cancelled folder choice ends quietly.
void exportRowsToExcel(marlComponent* owner, marlExportRows& rows);
void exportRowsToPipeDelimitedText(marlComponent* owner, marlExportRows& rows);
