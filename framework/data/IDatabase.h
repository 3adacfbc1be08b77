// The interface through which the whole system reaches its database, and the recordset
// protocol that every record type reads and writes its table with.
#pragma once

#include "RecordsetTypes.h"
#include "SqlParameters.h"
#include "marlString.h"

#include <cstdint>
#include <memory>
#include <vector>

class IDatabase {
public:
    IDatabase();
    virtual ~IDatabase();
    IDatabase(const IDatabase&) = delete;
    IDatabase& operator=(const IDatabase&) = delete;

    // Row operations behind the recordsets (slots 0 to 8).
    virtual int openRecordset(uint32_t id, const marlString& table, const marlString& whereText,
                              int64_t pageStart, int pageSize) = 0;
    virtual int openRecordsetForLocation(uint32_t id, const marlString& table,
                                         const std::vector<RecordsetFilter>& filters,
                                         const marlString& orderBy, int ascending, int64_t pageStart,
                                         int pageSize) = 0;
    virtual int newRecord(uint32_t id, const marlString& table) = 0;
    // Replaces the page rows with the rows from pageStart on and makes pageStart the entry's page
    // start. The rows held before are still there when it is called, for a page that follows
    // them to continue from where they end.
    virtual int openRecordsetPage(uint32_t id, int64_t pageStart, int pageSize) = 0;
    virtual int selectByMarluid(const marlString& table, int64_t unused, const marlString& uid,
                                std::vector<ColumnValuePair>& pairs) = 0;
    virtual int insertRecord(uint32_t id, const marlString& table, const std::vector<ColumnValuePair>& values,
                             int64_t& outNumber, marlString& outUid, marlString& outNativeId) = 0;
    virtual int updateRecord(uint32_t id, const marlString& table, int64_t unused, const marlString& uid,
                             const std::vector<ColumnValuePair>& values) = 0;
    virtual int deleteByMarluid(uint32_t id, const marlString& table, int64_t unused,
                                const marlString& uid) = 0;
    virtual int deleteRecords(uint32_t id, int64_t firstRow, int64_t rowCount) = 0;

    // Connection (slots 9 to 17).
    virtual int createDatabase(const marlString& databaseName, const marlString& provider,
                               const marlString& server, int port, const marlString& userName,
                               const marlString& password, int windowsAuthentication) = 0;
    virtual int connect(const marlString& databaseName, const marlString& provider, const marlString& server,
                        int port, const marlString& userName, const marlString& password,
                        int windowsAuthentication) = 0;
    virtual int open(const marlString& pathOrConnectionText) = 0;
    virtual int close() = 0;
    virtual int isOpen() = 0;
    virtual int getLastError(marlString& out) = 0;
    virtual marlString getDatabaseName() = 0;
    virtual void* getNativeHandle() = 0;
    virtual marlString getLengthFunctionName() = 0;

    // Schema (slots 18 to 20).
    virtual int createTable(const marlString& table) = 0;
    virtual int addColumn(const marlString& table, const marlString& column, const marlString& typeWord,
                          int unused1, int width, int unused2, int unused3, int unused4, int unused5,
                          int unused6, const marlString& unusedText) = 0;
    virtual int createIndex(const marlString& table, const marlString& column, int unique) = 0;

    // Statements and transactions (slots 21 to 24).
    virtual int beginTransaction() = 0;
    virtual int commitTransaction() = 0;
    virtual int rollbackTransaction() = 0;
    virtual int executeDdl(const marlString& sql) = 0;

    // Listings (slots 25 and 26); each returns the list it filled.
    virtual std::vector<marlString>& getTableNames(std::vector<marlString>& out) = 0;
    virtual std::vector<RecordsetColumn>& getColumns(std::vector<RecordsetColumn>& out,
                                                     const marlString& table) = 0;

    // Maintenance and export (slots 27 to 36).
    virtual int runMaintenance() = 0;
    virtual int backupTo(const marlString& targetPath) = 0;
    virtual int restoreFrom(const marlString& source) = 0;
    virtual int exportToTextFile(const marlString& filePath) = 0;
    virtual int exportToSqlScript(const marlString& filePath) = 0;
    virtual int exportToSqlServer(const marlString& connectionText, const marlString& other) = 0;
    virtual int exportToDb2(const marlString& connectionText, const marlString& other) = 0;
    virtual int exportToMariaDb(const marlString& server, const marlString& port, const marlString& database,
                                const marlString& userName, const marlString& password) = 0;
    virtual int exportToSqliteFile(const marlString& filePath) = 0;
    // "Contains" searches of a table's text columns served by a trigram index kept in step with
    // the rows, where the engine has one (SQLite); elsewhere nothing is made and searches scan.
    virtual int defineContainsSearch(const marlString& /*table*/,
                                     const std::vector<marlString>& /*columns*/) {
        return 1;
    }
    // The condition that finds the table's rows whose value in one of `columns` contains `text`
    // (letter case ignored), answered by that index; empty when the index cannot answer it (no
    // index, a column it lacks, a text too short to have a trigram). Program SQL: the text is
    // quoted in it.
    virtual marlString containsSearchCondition(const marlString& /*table*/,
                                               const std::vector<marlString>& /*columns*/,
                                               const marlString& /*text*/) {
        return marlString();
    }
    // A bulk insert into a table that has a contains search, inside the caller's transaction: from
    // begin the rows written skip the index's per-row work, and end adds exactly the rows written
    // since begin to the index at once and restores its per-row upkeep. Both are undone with the
    // transaction. Elsewhere nothing is to be done.
    virtual int beginBulkInsert(const marlString& /*table*/) { return 1; }
    virtual int endBulkInsert(const marlString& /*table*/) { return 1; }
    // Whether a look-up of the column's values by their start is served by an index; a server
    // that does not say is taken to serve it.
    virtual int servesPrefixSearch(const marlString& /*table*/, const marlString& /*column*/) { return 1; }
    virtual int recordExists(const marlString& table, const std::vector<marlString>& names,
                             const std::vector<marlString>& values) = 0;

    // The recordset protocol.
    int RecordsetCreate(uint32_t& outId);
    // expression: the value is program SQL, not data. With numeric too it names a column compared
    // with `column` as a number; with an empty column it is a whole condition of its own.
    int RecordsetAddFilterColumn(uint32_t id, const marlString& column, const marlString& op,
                                 const marlString& value, int numeric, int expression);
    int RecordsetSetWhereGroupByAndOrderByClause(uint32_t id, const marlString& clause);
    int RecordsetSetDistinctClause(uint32_t id, const marlString& columns);
    // A search list's recordset: every open counts its matches (up to what the choice needs, and
    // at least the `listed` rows that the list counts at first) and reads its first page along the
    // order's index when they are many, else sorts the few. 0 turns it off.
    int RecordsetSetSearchPaging(uint32_t id, int64_t listed);
    int RecordsetOpen(uint32_t id, const marlString& table, const marlString& orderBy, int ascending);
    int RecordsetOpenEmpty(uint32_t id, const marlString& table);
    int RecordsetAddNew(uint32_t id);
    int RecordsetGetRecordCount(uint32_t id, int64_t& out);
    // The rows counted at most up to `bound`: a list's first page shows at once however many rows
    // match. `out` is `bound` when there are at least that many (pending is then 1).
    int RecordsetGetRecordCountUpTo(uint32_t id, int64_t bound, int64_t& out, int& pending);
    int RecordsetGetCurrentRow(uint32_t id, int64_t& out);
    int RecordsetMoveFirst(uint32_t id);
    int RecordsetMoveNext(uint32_t id);
    int RecordsetMoveTo(uint32_t id, int64_t row);
    int RecordsetGetColumnValue(uint32_t id, const marlString& column, marlString& out);
    int RecordsetGetColumnDouble(uint32_t id, const marlString& column, double& out);
    int RecordsetGetColumnInt(uint32_t id, const marlString& column, int& out);
    int RecordsetSetColumnValue(uint32_t id, const marlString& column, const marlString& value);
    int RecordsetUpdate(uint32_t id, marlString& outUid, marlString& outNativeId);
    int RecordsetDeleteRow(uint32_t id);
    int RecordsetDeleteAll(uint32_t id);
    int RecordsetReorder(uint32_t id, const marlString& orderBy, int ascending);
    int RecordsetClose(uint32_t id);
    int RecordsetInsertOrUpdate(const marlString& table, const std::vector<ColumnValuePair>& values,
                                const std::vector<ColumnValuePair>& keys, int updateExisting, int& found,
                                marlString& outUid, marlString& outNativeId);
    int returnZeroThreeArgs(uint32_t id, const marlString& column, const marlString& value);

    // Called back by the database's open and page reads.
    int RecordsetAppendColumn(uint32_t id, const marlString& name, int width, int numeric);
    int RecordsetAppendRow(uint32_t id, const marlString& uid, const std::vector<ColumnValuePair>& pairs);

    // The page start of a recordset's cached rows and the SELECT its last open ran.
    int RecordsetGetPageStart(uint32_t id, int64_t& out);
    int RecordsetGetSqlText(uint32_t id, marlString& out);

    int getDatabaseType() const { return m_kind; }
    int getSqlDialect() const { return m_dialect; }
    // The dialect to give sqlEscapeLike and sqlLikeEscapeClause (and nothing else): the SQL
    // dialect, except that a MariaDB or MySQL server reached through ODBC takes MariaDB's escape
    // character, since it knows no bracket sets. Its literals stay the SQL dialect's.
    int getLikeDialect() const { return m_likeDialect; }
    marlString getTemporaryFolder() const { return m_temporaryFolder; }
    int getOpenRecordsetCount() const { return static_cast<int>(m_recordsets.size()); }
    // This connection's number, which no other connection of the process ever has: it changes at
    // each open and close, so what was learnt of a database is known to be this one's, even when
    // another object later takes this one's address.
    uint64_t connectionSerial() const { return m_connectionSerial; }

    // The WHERE text of a filter list, with its values bound to the markers in `parameters`.
    marlString buildFilterWhereText(const std::vector<RecordsetFilter>& filters,
                                    SqlParameters& parameters) const;

protected:
    RecordsetEntry* findEntry(uint32_t id);
    void setKindAndDialect(int kind, int dialect);
    // Called as a connection opens or closes.
    void takeNewConnectionSerial();
    void setLikeDialect(int dialect) { m_likeDialect = dialect; }
    // Closes every recordset, last first, writing pending changes back while the database is
    // still there to take them.
    void closeAllRecordsets();
    // The column list and page rows that a closed recordset of the entry's table left, moved into
    // the entry (whose own are empty), so that the next open of the table reuses their storage:
    // a look-up by key opens a recordset per table read. False when none is kept.
    bool takeSpareRows(RecordsetEntry* entry);
    void setLastErrorText(const marlString& text) { m_lastError = text; }
    marlString lastErrorText() const { return m_lastError; }
    // Counts the rows of a recordset opened without a whole count: all of them (bound 0), or at
    // most `bound`. The entry keeps countPending while the count stopped at the bound.
    virtual int countRecordsetRows(uint32_t /*id*/, int64_t /*bound*/) { return 1; }

private:
    int RecordsetLoadPage(RecordsetEntry* entry, int64_t row);
    // The whole count of a recordset whose count is pending; the entry may move.
    RecordsetEntry* finishCount(uint32_t id);
    // Whether `row` exists, for a recordset whose count is pending: the rows known so far grow
    // by reading on from them.
    int reachRow(uint32_t id, int64_t row);
    void RecordsetWritePending(RecordsetEntry* entry);
    int RecordsetRequery(uint32_t id);
    int writeNewRow(RecordsetEntry* entry, marlString& outUid, marlString& outNativeId);
    int writeCurrentRow(RecordsetEntry* entry, marlString& outUid, marlString& outNativeId);
    int refuseReadOnly(const RecordsetEntry* entry);
    // Moves the entry's column list and page rows aside for takeSpareRows.
    void keepSpareRows(RecordsetEntry* entry);
    int refuseWhileOpen(const RecordsetEntry* entry, const wchar_t* caption, const wchar_t* text);

    uint64_t m_connectionSerial = 0; // set by the constructor
    int m_kind = 1001;
    int m_dialect = 4;
    int m_likeDialect = 4;
    int m_writeBack = 1;
    marlString m_temporaryFolder;
    marlString m_lastError;
    // Where a number read from a row is held as text on its way: one storage for every read.
    marlString m_numberText;
    std::vector<std::unique_ptr<RecordsetEntry>> m_recordsets;
    struct SpareRows {
        marlString table;
        std::vector<RecordsetColumn> columns;
        std::vector<RecordsetRow> rows;
    };
    // Most recently kept last.
    std::vector<SpareRows> m_spareRows;
};
