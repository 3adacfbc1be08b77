// The program's one door to Excel 97-2003 workbooks: one workbook in memory, its sheets named,
// its cells read and written one at a time.
#pragma once

#include <memory>
#include <vector>

#include "marlString.h"

namespace platform {
class Biff8Workbook;
}

class marlExcel {
public:
    marlExcel();
    virtual ~marlExcel();

    marlExcel(const marlExcel&) = delete;
    marlExcel& operator=(const marlExcel&) = delete;

    // A workbook of one sheet, "Sheet1".
    int newWorkbook();
    // 0 when the file is missing, unreadable or not a BIFF8 workbook; the workbook is empty then.
    int load(const marlString& path);
    int saveAs(const marlString& path);

    marlString getSheetName(int index);
    unsigned getRowCount(const marlString& sheetName);
    unsigned getColumnCount(const marlString& sheetName);

    int setCellText(const marlString& sheetName, int row, int column, const marlString& text);
    int setCellNumber(const marlString& sheetName, int row, int column, double value);
    // Integers as their digits, other numbers with five decimals, texts as they are.
    marlString getCellText(const marlString& sheetName, int row, int column);

private:
    // -1 when no sheet has the name; names are compared exactly, letter case included.
    int findSheet(const marlString& sheetName) const;
    void keepSheetNames();

    std::unique_ptr<platform::Biff8Workbook> m_workbook;
    // The sheets' names as text, made once per workbook rather than on every cell operation.
    std::vector<marlString> m_sheetNames;
};
