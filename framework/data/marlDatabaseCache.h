// The scratch SQLite database behind the grids that keep their rows out of memory. A recordset
// here spools the keys of its rows to a file of fixed records and keeps the values of at most
// 30 rows around the current one. Everything runs inside one transaction that is rolled back
// when the cache goes, so the file never keeps committed rows from one run to the next.
#pragma once

#include "RecordsetTypes.h"
#include "marlString.h"

#include <cstdint>
#include <memory>
#include <vector>

struct sqlite3;

class marlDatabaseCache {
public:
    static constexpr int kSpoolRecordSize = 128;
    static constexpr int kWindowRows = 48;
    static constexpr int kSpoolBlockRecords = 64;

    marlDatabaseCache();
    virtual ~marlDatabaseCache();
    marlDatabaseCache(const marlDatabaseCache&) = delete;
    marlDatabaseCache& operator=(const marlDatabaseCache&) = delete;

    // The one cache of the process, made on first use. Two live caches on one file would lock
    // each other out, since neither ever commits.
    static marlDatabaseCache& shared();

    int isOpen() const { return m_open; }
    const marlString& getFilePath() const { return m_path; }
    const marlString& getTemporaryFolder() const { return m_temporaryFolder; }
    int getLastError(marlString& out);

    int createTable(const marlString& table);
    int addColumn(const marlString& table, const marlString& column, const marlString& typeName,
                  int displayWidth, int width, int unused1, int unused2, int unused3, int unused4,
                  int unused5, const marlString& unusedText);
    // addColumn for a column the table does not have yet; 1 when it is there already.
    int addMissingColumns(const marlString& table, const marlString& column, const marlString& typeName,
                          int displayWidth, int width, int unused1, int unused2, int unused3, int unused4,
                          int unused5, const marlString& unusedText);
    int dropTable(const marlString& table);

    int RecordsetCreate(uint32_t& outId);
    int RecordsetAddFilterColumn(uint32_t id, const marlString& column, const marlString& op,
                                 const marlString& value, int kept, int second);
    int RecordsetOpen(uint32_t id, const marlString& table, const marlString& orderBy, int ascending);
    int RecordsetIsOpen(uint32_t id);
    int RecordsetGetRecordCount(uint32_t id, int64_t& out);
    int RecordsetGetCurrentRow(uint32_t id, int64_t& out);
    int RecordsetMoveTo(uint32_t id, int64_t row);
    int RecordsetGetColumnValue(uint32_t id, const marlString& column, marlString& out);
    int RecordsetSetColumnValue(uint32_t id, const marlString& column, const marlString& value);
    int RecordsetAddNew(uint32_t id);
    int RecordsetUpdate(uint32_t id, marlString& outUid);
    // Writes every row of the window that holds unwritten values.
    int RecordsetWriteChangedRows(uint32_t id);
    int RecordsetDeleteRow(uint32_t id);
    int RecordsetDeleteAll(uint32_t id);
    int RecordsetClose(uint32_t id);
    int RecordsetGetSqlText(uint32_t id, marlString& out);
    // Writes the spool's buffered records out first, so that the file can be read.
    int RecordsetGetSpoolPath(uint32_t id, marlString& out);
    int returnZeroThreeArgs(uint32_t id, const marlString& column, const marlString& value);

private:
    struct Recordset;
    struct SpoolRecord;
    struct SpoolBlock;

    void openFile();
    int executeSql(const marlString& sql);
    // Every write to the file ends the walks in row order, which would not see it.
    void invalidateSequentialReads();
    Recordset* find(uint32_t id);
    Recordset* findOpen(uint32_t id);
    void closeSpool(Recordset& rs);
    int fillSpool(Recordset& rs);
    int appendSpoolRecord(Recordset& rs, const marlString& key);
    int loadSpoolBlock(Recordset& rs, int64_t row);
    int flushSpoolBlock(Recordset& rs);
    int readSpoolRecord(Recordset& rs, int64_t row, SpoolRecord& record);
    int writeSpoolRecord(Recordset& rs, int64_t row, const SpoolRecord& record);
    // Makes the row available in the window; the index of its window row, or -1.
    int placeInWindow(Recordset& rs, int64_t row);
    int loadRow(Recordset& rs, int64_t row, RecordsetRow& out);
    // The window filled with the kWindowRows rows from `row` on in one statement; 0, the window
    // left empty, when any of them is not found so.
    int loadWindow(Recordset& rs, int64_t row);
    // Writes the window row back when its spool record says it changed.
    int writeWindowRow(Recordset& rs, RecordsetRow& windowRow, marlString& outUid);
    int flushWindow(Recordset& rs);
    int columnIndex(Recordset& rs, const marlString& column) const;
    int runSingleKeyStatement(const marlString& sql, const marlString& key);

    sqlite3* m_db = nullptr;
    marlString m_temporaryFolder;
    marlString m_path;
    int m_open = 0;
    marlString m_lastError;
    std::vector<std::unique_ptr<Recordset>> m_recordsets;
};
