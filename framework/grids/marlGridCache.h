// A grid whose rows live in a table of its own in the scratch cache database. The table goes
// with the grid, so searches and previews do not grow the scratch file.
#pragma once

#include "marlGrid.h"

#include <cstdint>

class marlGridCache : public marlGrid {
public:
    marlGridCache() = default;
    ~marlGridCache() override;

    int createCacheTable();
    int openCacheRecordset(const marlString& sortColumn, int ascending);
    const marlString& getCacheTableName() const { return m_tableName; }
    int isOpen() const { return m_open; }
    uint32_t getRecordsetId() const { return m_recordsetId; }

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

private:
    void close();
    void dropTable();

    uint32_t m_recordsetId = 0;
    int m_open = 0;
    marlString m_tableName;
};
