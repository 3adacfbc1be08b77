// The database object: a local SQLite file (kind 1001) or an ODBC source (kind 1003) behind
// the IDatabase interface.
#pragma once

#include "IDatabase.h"
#include "NativeConnection.h"
#include "SqlParameters.h"
#include "marlString.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class ReadOnlyCursor;

// One column of a table made whole: addColumn's type word ("varchar" or "decimal") and width.
struct ColumnDefinition {
    marlString name;
    marlString typeWord;
    int width = 0;
};

class marlDatabase : public IDatabase {
public:
    // Sees every statement the object sends, with its bound values (tests, tracing).
    using StatementObserver = std::function<void(const marlString& sql, const SqlParameters& parameters)>;

    marlDatabase();
    ~marlDatabase() override;

    void setDatabaseType(int kind);
    NativeConnection* getNativeConnection() { return &m_native; }
    marlString getLocationId() const { return m_locationId; }
    // The store location that inserts stamp and filtered reads see; chosen by setCurrentLocation.
    void setLocationId(const marlString& locationId) { m_locationId = locationId; }
    // Lets the operations that the database object hosts for the record layer report a failure.
    void setLastError(const marlString& text) { setLastErrorText(text); }
    void setStatementObserver(StatementObserver observer) { m_observer = std::move(observer); }
    // The password that a new SQL Server database gives its login "marluser"; a setting of the
    // installation. When empty no login is made.
    void setServerLoginPassword(const marlString& password) { m_serverLoginPassword = password; }

    // The connection text for an ODBC source; a value that would end or open an attribute is
    // put in braces so that it stays one value.
    static marlString connectionValue(const marlString& value);
    static marlString buildConnectionText(const marlString& provider, const marlString& server,
                                          const marlString& databaseName, const marlString& userName,
                                          const marlString& password, int windowsAuthentication);
    static int parseColumnWidth(const marlString& createTableText, const marlString& column);

    // Runs one statement with values bound to its '?' markers.
    int executeStatement(const marlString& sql, const SqlParameters& parameters);
    // Runs a query on this object's connection, so that the observer sees it too.
    int runQuery(ReadOnlyCursor& cursor, const marlString& sql, const SqlParameters& parameters);

    void ensureProfileTables();

    int openRecordset(uint32_t id, const marlString& table, const marlString& whereText, int64_t pageStart,
                      int pageSize) override;
    int openRecordsetForLocation(uint32_t id, const marlString& table,
                                 const std::vector<RecordsetFilter>& filters, const marlString& orderBy,
                                 int ascending, int64_t pageStart, int pageSize) override;
    int newRecord(uint32_t id, const marlString& table) override;
    int openRecordsetPage(uint32_t id, int64_t pageStart, int pageSize) override;
    int selectByMarluid(const marlString& table, int64_t unused, const marlString& uid,
                        std::vector<ColumnValuePair>& pairs) override;
    int insertRecord(uint32_t id, const marlString& table, const std::vector<ColumnValuePair>& values,
                     int64_t& outNumber, marlString& outUid, marlString& outNativeId) override;
    int updateRecord(uint32_t id, const marlString& table, int64_t unused, const marlString& uid,
                     const std::vector<ColumnValuePair>& values) override;
    int deleteByMarluid(uint32_t id, const marlString& table, int64_t unused, const marlString& uid) override;
    int deleteRecords(uint32_t id, int64_t firstRow, int64_t rowCount) override;

    int createDatabase(const marlString& databaseName, const marlString& provider, const marlString& server,
                       int port, const marlString& userName, const marlString& password,
                       int windowsAuthentication) override;
    int connect(const marlString& databaseName, const marlString& provider, const marlString& server,
                int port, const marlString& userName, const marlString& password,
                int windowsAuthentication) override;
    int open(const marlString& pathOrConnectionText) override;
    int close() override;
    int isOpen() override { return m_open; }
    int getLastError(marlString& out) override;
    marlString getDatabaseName() override { return m_databaseName; }
    void* getNativeHandle() override;
    marlString getLengthFunctionName() override;

    int createTable(const marlString& table) override;
    int addColumn(const marlString& table, const marlString& column, const marlString& typeWord, int unused1,
                  int width, int unused2, int unused3, int unused4, int unused5, int unused6,
                  const marlString& unusedText) override;
    int createIndex(const marlString& table, const marlString& column, int unique) override;
    // The index of the default order (updatedatetime, then NativeID) that pages walk as a range,
    // made when the table lacks it.
    int createDefaultOrderIndex(const marlString& table);
    int defineContainsSearch(const marlString& table, const std::vector<marlString>& columns) override;
    // Whether the condition holds a term of containsSearchCondition.
    static bool holdsContainsSearch(const marlString& condition);
    marlString containsSearchCondition(const marlString& table, const std::vector<marlString>& columns,
                                       const marlString& text) override;
    // Outside a transaction both refuse: the index would stay behind if the program stopped between.
    int beginBulkInsert(const marlString& table) override;
    int endBulkInsert(const marlString& table) override;
    // A new table made in one statement: the standard columns, then these (a type that addColumn
    // would refuse is left out), then the two standard indexes. 0, with nothing made, when the
    // table exists already or the statement fails; the caller then works column by column.
    // Adding columns one by one has SQLite reparse its whole schema for each.
    int createTableWithColumns(const marlString& table, const std::vector<ColumnDefinition>& columns);

    // Whether the last failed statement, begin or commit failed because another station held
    // what it needed: a deadlock or a lock wait timeout on a server, a SQLite file still locked
    // when the busy timeout ran out. The server has then undone the whole transaction.
    bool lastFailureWasLockConflict() const { return m_lockConflict; }
    // "SELECT <columns> FROM <table> WHERE marluid=?" that takes the row's write lock to the end of
    // the transaction in the server's own form (MariaDB FOR UPDATE, SQL Server UPDLOCK). A SQLite
    // file has no row locks: its writer holds the whole file already.
    marlString lockingSelectByUid(const marlString& columns, const marlString& table) const;
    // A row stamp (updatedatetime, YYYYMMDDhhmmssmmm) read from the clock and later than `after`:
    // when the clock has not passed it (two saves in one millisecond, a clock set back), one
    // millisecond past it, so that every save of a row leaves a stamp of its own.
    marlString stampAfter(const marlString& after);

    int beginTransaction() override;
    int commitTransaction() override;
    int rollbackTransaction() override;
    int executeDdl(const marlString& sql) override;

    std::vector<marlString>& getTableNames(std::vector<marlString>& out) override;
    std::vector<RecordsetColumn>& getColumns(std::vector<RecordsetColumn>& out,
                                             const marlString& table) override;

    int runMaintenance() override { return 0; }
    int backupTo(const marlString&) override { return 0; }
    int restoreFrom(const marlString&) override { return 0; }
    int exportToTextFile(const marlString& filePath) override;
    int exportToSqlScript(const marlString&) override { return 0; }
    int exportToSqlServer(const marlString&, const marlString&) override { return 0; }
    int exportToDb2(const marlString&, const marlString&) override { return 0; }
    int exportToMariaDb(const marlString&, const marlString&, const marlString&, const marlString&,
                        const marlString&) override {
        return 0;
    }
    // A whole copy of an open SQLite database, by its online backup, written beside the named file
    // and renamed over it; 0 with the reason kept for any other kind or a copy that failed.
    int exportToSqliteFile(const marlString& filePath) override;
    int recordExists(const marlString& table, const std::vector<marlString>& names,
                     const std::vector<marlString>& values) override;
    // Opens the recordset on the one row that a look-up by these terms finds, the row a recordset
    // on them would stand on first: of the active rows whose columns equal the values (letter case
    // ignored), of the current store location unless `shared`, the most recently written, a tie
    // going to the highest NativeID. One pass over the matching rows on their index, no sort;
    // their number goes to matchCount. The statement is made once per table and term names and
    // stays prepared on the connection. 1 standing on the row, 0 for none, -1 when it failed.
    // SQLite files only: anything else gives -1 at once.
    int openKeyedRow(uint32_t id, const marlString& table, bool shared,
                     const std::vector<ColumnValuePair>& terms, int64_t& matchCount);
    // A new row written without a recordset, as a recordset's new row with these values would
    // be: 1 with the new row's key and number, 0 when the statement failed (the last error says
    // why), -1 when the table has no columns (the last error says so too).
    int insertRow(const marlString& table, const std::vector<ColumnValuePair>& values, marlString& outUid,
                  marlString& outNativeId);

private:
    // Where each value of a direct insert goes, kept while the names given and the table's
    // columns stay the same: a marker slot per value (-1 for none) and whether a slot is numeric.
    struct DirectInsert {
        InsertStatement statement;
        std::vector<std::wstring> valueNames;
        std::vector<int> slots;
        std::vector<char> numeric;
        bool anyValue = false;
        int64_t schemaVersion = -1;
    };

    // The text of a keyed look-up and where each of its values comes from: the term of that
    // index, the store location (kFromLocation), or the value kept in `parameters` (kKept).
    struct KeyedRead {
        static constexpr int kFromLocation = -1;
        static constexpr int kKept = -2;
        marlString sql;
        SqlParameters parameters;
        std::vector<int> sources;
        // Where the columns of the default order were last found among the row's.
        int orderIndex = -1;
        int nativeIdIndex = -1;
    };

    // The last duplicate test's statement, for the next one on the same table and names.
    struct ExistsQuery {
        marlString table;
        std::vector<marlString> names;
        marlString sql;
        std::string sqlUtf8;
        SqlParameters parameters;
    };

    bool openSqliteFile(const marlString& path);
    int connectMariaDb(const marlString& databaseName, const marlString& provider, const marlString& server,
                       int port, const marlString& userName, const marlString& password);
    // Makes the database on the server when it is not there yet, in UTF-8 (utf8mb4), and leaves
    // the object closed; connect then opens it. 0 when the server could not be reached or refused
    // (the last error gives the server's reason).
    int createMariaDbDatabase(const marlString& databaseName, const marlString& provider,
                              const marlString& server, int port, const marlString& userName,
                              const marlString& password);
    // The connection text of a MariaDB server through its ODBC driver; an empty database name
    // reaches the server without choosing a database.
    static marlString mariaDbConnectionText(const marlString& databaseName, const marlString& provider,
                                            const marlString& server, int port, const marlString& userName,
                                            const marlString& password);
    // The ODBC connection's last error as the last error of this object, never with the password
    // in it; with no text from the driver, that the server could not be reached.
    void keepServerError(const marlString& server, const marlString& password);
    // The table's columns: the kept list of a SQLite table, else listed into `out`.
    const std::vector<RecordsetColumn>& columnsOf(const marlString& table, std::vector<RecordsetColumn>& out);
    // The INSERT text for the standard columns and these, made again only when they change.
    void prepareInsertText(InsertStatement& insert, const marlString& table,
                           const std::vector<const ColumnValuePair*>& values);
    // The key, the stamps and the location: the first six markers of every INSERT.
    void bindInsertStamps(SqlParameters& parameters);
    int runInsert(InsertStatement& insert, const marlString& table, marlString& outUid,
                  marlString& outNativeId);
    // After an ODBC connect: LIKE patterns are escaped the way the server reached reads them.
    void followServerLikeEscapes();
    int runSqliteScript(const std::string& sql);
    // Notes why the last call failed: a lock held elsewhere or a key that exists already.
    void classifyFailure();
    // executeStatement with the text's UTF-8 form given when the caller keeps it.
    int runStatement(const marlString& sql, const std::string* utf8, const SqlParameters& parameters);
    // 1 for a successful ODBC call; else the connection's error text becomes the last error, 0.
    int takeOdbcResult(bool ok);
    bool isToleratedFailure(const marlString& sql, const marlString& error) const;
    void notify(const marlString& sql, const SqlParameters& parameters);
    int openWithWhere(uint32_t id, const marlString& table, const marlString& whereText,
                      const SqlParameters& parameters, int64_t pageStart, int pageSize);
    // The table's columns; none gives the "Invalid table" error text and false.
    bool listColumnsOfTable(const marlString& table, std::vector<RecordsetColumn>& columns);
    bool pagesWithOffsetFetch() const;
    // The CREATE TABLE of the standard columns followed by ownColumns (each beginning ", ").
    marlString createTableStatement(const marlString& table, const marlString& ownColumns);
    // The column type of addColumn's type word and width; empty for one it does not take.
    marlString columnTypeText(const marlString& typeWord, int width);
    // On a MariaDB server: the table's decimal columns among these that keep fewer decimals than a
    // new one are widened, their rows kept.
    void widenServerDecimals(const marlString& table, const std::vector<ColumnDefinition>& columns);
    marlString orderClause(RecordsetEntry* entry) const;
    marlString pageClause(int64_t start, int size) const;
    // " INDEXED BY <index of the order column>" when a search's matches are so many that a page
    // along that index passes fewer rows than sorting every match reads; else empty.
    // rows: the table's highest NativeID (tableRowSpan), which bounds how many rows it holds.
    marlString searchPageIndex(const marlString& table, const marlString& orderColumn, int64_t matches,
                               int64_t rows, int pageSize);
    int64_t tableRowSpan(const marlString& table);
    marlString orderIndexOf(const marlString& table, const marlString& column);
    // How many matches of a search are counted at most: enough to choose how its pages are read.
    int64_t searchCountBound(int64_t rows, int pageSize);
    int servesPrefixSearch(const marlString& table, const marlString& column) override;
    // The condition with its trigram search, if any, asked of each row on its own: for a page read
    // along an index while the matches are many.
    marlString containsSearchAsProbe(const marlString& table, const marlString& condition);
    // count(*) of the table's rows that meet the condition, counting at most `bound` (0: all); a
    // trigram search is read from its index and joined to the rows.
    marlString countStatement(const marlString& table, const marlString& condition, int64_t bound);
    int countRecordsetRows(uint32_t id, int64_t bound) override;
    // One reading of the clock as YYYYMMDDhhmmssmmm.
    const std::wstring& auditStamp();

    marlString m_databaseName;
    int m_open = 0;
    // The clock's last second as text, so that a stamp per row needs no calendar work.
    int64_t m_stampSecond = -1;
    std::wstring m_stampText;
    std::wstring m_scratch;
    std::vector<const ColumnValuePair*> m_keptValues;
    std::map<std::wstring, DirectInsert> m_directInserts;
    ExistsQuery m_existsQuery;
    // By table, scope and term names.
    std::map<std::wstring, KeyedRead> m_keyedReads;
    NativeConnection m_native;
    marlString m_locationId = L"1";
    marlString m_serverLoginPassword;
    StatementObserver m_observer;
    bool m_lockConflict = false;
    bool m_duplicateKey = false;
    // A SQLite table's columns, kept while the file's schema version stays the same: every insert
    // opens a recordset that lists them.
    std::map<std::wstring, std::vector<RecordsetColumn>> m_columnCache;
    int64_t m_columnCacheVersion = -1;
    // The columns of each table's trigram index ("" listed when it has none), lower case; kept
    // until the schema changes.
    std::map<std::wstring, std::vector<std::wstring>> m_searchColumns;
    int64_t m_searchColumnsVersion = -1;
    // The columns of the table's contains search, none when it has none.
    std::vector<marlString> containsSearchColumns(const marlString& table);
    bool hasSearchInsertTrigger(const marlString& table);
    // Per table (lower case) in a bulk insert: the last NativeID before it began.
    std::map<std::wstring, int64_t> m_bulkInserts;
    // The index that reads a table in a column's order, by "table.column" in lower case ("" for
    // none); kept until the schema changes.
    std::map<std::wstring, marlString> m_orderIndexes;
    int64_t m_orderIndexesVersion = -1;
};
