// A grid over one table of the application's database, read through a recordset page by page.
#pragma once

#include "marlGrid.h"

#include <cstdint>

class IDatabase;

class marlGridDatabase : public marlGrid {
public:
    marlGridDatabase() = default;
    ~marlGridDatabase() override;

    int openRecordset(const marlString& table, const marlString& sortColumn, int ascending);
    int setWhereGroupByAndOrderByClause(const marlString& clause);
    int isOpen() const { return m_open; }
    // Shows no rows until the next open; the table's rows stay.
    void closeRecordset();
    uint32_t getRecordsetId() const { return m_recordsetId; }
    // A picker's list counts its rows at most up to the bound, so that its first page shows at
    // once; the whole count is made when the rows shown come near the bound. 0: always counted.
    void setCountBound(int64_t bound) { m_countBound = bound; }

    int64_t sourceGetRowCount() override;
    int64_t sourceGetWholeRowCount() override;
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
    IDatabase* database() const;
    void close();

    uint32_t m_recordsetId = 0;
    int m_open = 0;
    int64_t m_countBound = 0;
    marlString m_tableName;
    marlString m_clause;
};
