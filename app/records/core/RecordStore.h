// The record pattern that every trade's records are built on: the column tables
// (RecordColumn.h) and the members they drive (RecordOperations.h), the row work on the
// application's database (here), the recordset handle, the transaction around a save of several
// statements, the schema builder with its version check, the SQL pieces that the queries over
// settled sales share, and the reads that span several trades (a customer's history, the
// reports' totals, the dashboards' lists).
//
// The row work that every record type shares: finding rows, inserting and updating one row,
// deleting by key and the duplicate test. Values always travel as values, never as SQL text.
#pragma once

#include <vector>

#include "RecordColumn.h"
#include "RecordsetTypes.h"
#include "marlString.h"

class IDatabase;
class ReadOnlyCursor;
class RecordsetHandle;
class SqlParameters;
class marlDatabase;

enum class RecordLookup {
    Failed,   // the recordset could not be opened
    NotFound, // opened, no matching row
    Found,    // opened and standing on the first matching row
};

class RecordStore {
public:
    // The application's database, fetched anew for every operation.
    static IDatabase* database();

    // Opens the recordset on the active rows of the table whose columns equal the values, letter
    // case ignored; only the current store location's rows unless the table is shared. Without an
    // order column the most recently written row comes first.
    static RecordLookup openMatching(RecordsetHandle& recordset, const marlString& table, RecordScope scope,
                                     const std::vector<ColumnValuePair>& terms,
                                     const marlString& orderBy = marlString(), int ascending = 1);

    // The row openMatching would stand on first, found without ordering the matches: on a SQLite
    // file in one pass over them (marlDatabase::openKeyedRow), elsewhere by openMatching. The
    // recordset then holds that row only; matchCount, when given, receives the number of
    // matching rows (0 when none).
    static RecordLookup openNewestMatching(RecordsetHandle& recordset, const marlString& table,
                                           RecordScope scope, const std::vector<ColumnValuePair>& terms,
                                           int64_t* matchCount = nullptr);

    // A new row; on success the generated key and number are handed back. A refused write puts
    // the database's error into errorText; a recordset that cannot be made leaves it alone.
    static int insertRow(IDatabase* database, const marlString& table,
                         const std::vector<ColumnValuePair>& values, marlString& uid, marlString& nativeId,
                         marlString& errorText);
    // The active row with that key; a row that is not there (deleted, or of another location of a
    // per-location table) gives 0 with errorText unchanged.
    static int updateRow(IDatabase* database, const marlString& table, RecordScope scope,
                         const marlString& uid, const std::vector<ColumnValuePair>& values,
                         marlString& nativeId, marlString& errorText);

    // Hard and soft delete by key, in any store location; 0 for an empty key.
    static int removeRow(const marlString& table, const marlString& uid);
    static int deactivateRow(const marlString& table, const marlString& uid);

    // The column of the row with that key, active or not and of any store location: the name of a
    // row that has since left the lists. False when no row holds the key or the read failed.
    static bool readKeyedValue(const marlString& table, const marlString& column, const marlString& uid,
                               marlString& value);

    // Takes the row's write lock for the rest of the caller's transaction (on a server its row
    // lock; a SQLite writer holds the file already), so that what is read of it and of its own rows
    // afterwards is what another station's save left. Found when the row is there, in any location.
    static RecordLookup lockRow(const marlString& table, const marlString& uid);
    // Moves a counter column of the row by `amount` in one statement on the stored value, the sum
    // rounded to `decimals`; 0 for an empty key or when the database refused it.
    static int moveCounter(const marlString& table, const marlString& column, const marlString& uid,
                           double amount, int decimals);

    // Copies the application database's last error into errorText; returns 0, the result of the
    // failed save.
    static int failWithDatabaseError(marlString& errorText);

    // One statement on the application's database with values bound to its '?' markers (another
    // database object takes them as quoted literals). A failure's reason is the database's last
    // error.
    static int executeWithValues(const marlString& sql, const SqlParameters& parameters);

    // The application's database when it speaks SQL with bound values, else null.
    static marlDatabase* sqlDatabase();
    // The current store location's id ("1" without a database), the value of LocationID on a
    // per-location table.
    static marlString locationId();
    // A read-only query with values bound to its '?' markers. False when no SQL database is open
    // ("No database is open.") or the query fails (the cursor's, else the database's, error); the
    // reason goes to error when one is given.
    static bool runQuery(ReadOnlyCursor& cursor, const marlString& sql, const SqlParameters& parameters,
                         marlString* error = nullptr);
    // The first column of a counting query's row (0 when it gives none); false, with the reason in
    // error when one is given, when the query fails.
    static bool readCount(const marlString& sql, const SqlParameters& parameters, long& count,
                          marlString* error = nullptr);

    // The duplicate test before an insert: a record without a key whose named columns hold the
    // values of an active row of the current store location is refused with "Record Already
    // Exists" in errorText (true). A stored record, or a test that cannot run, is not refused.
    static bool refuseDuplicateInsert(const marlString& uid, const marlString& table,
                                      const std::vector<marlString>& names,
                                      const std::vector<marlString>& values, marlString& errorText);

private:
    // The statement ends in "marluid="; the key is bound after it.
    static int executeByUid(const marlString& statementHead, const marlString& uid);
};
