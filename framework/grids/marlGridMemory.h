// A grid whose rows are held in memory: one list of texts per row and a row flag.
#pragma once

#include "marlGrid.h"

#include <vector>

class marlGridMemory : public marlGrid {
public:
    marlGridMemory() = default;
    ~marlGridMemory() override = default;

    int64_t sourceGetRowCount() override;
    int64_t sourceAppendRow(int rowFlag) override;
    int sourceCommitRow() override;
    int sourceGetRowFlag(int64_t row) override;
    int sourceReload(const marlString& sortColumn, int ascending) override;
    int sourceCanEditInPlace() override;
    int sourceDeleteRow(int64_t row) override;
    int sourceDeleteAllRows() override;
    int sourceSetCellValue(int64_t row, const marlString& columnName, const marlString& value) override;
    int sourceGetCellValue(int64_t row, const marlString& columnName, marlString& value) override;
    const marlString* sourcePeekCellValue(int64_t row, const marlString& columnName) override;

private:
    struct Row {
        int flag = 0;
        std::vector<marlString> texts;
    };
    std::vector<Row> m_rows;
};
