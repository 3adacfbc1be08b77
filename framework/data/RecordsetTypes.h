// The values that travel between the recordsets, the database object and the cursors.
#pragma once

#include "SqlParameters.h"
#include "marlString.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// One column as the database reports it.
class RecordsetColumn {
public:
    marlString name;
    marlString value; // a cursor keeps the current row's value here
    int width = 100;
    int numeric = 0;
    marlString typeName;
    int nullable = 0;
    int primaryKey = 0;
};

// True when a column of this type holds numbers: the type name contains, ignoring case, one of
// "int", "double", "tinyint", "smallint", "bigint", "numeric" or "decimal".
bool isNumericColumnType(const marlString& typeName);
// A column as a server describes it by name, type name and size: the size is the width, the
// numeric flag follows the type name, nullable, no key.
RecordsetColumn describedColumn(const marlString& name, const marlString& typeName, int size);

class ColumnValuePair {
public:
    ColumnValuePair() = default;
    ColumnValuePair(const marlString& columnName, const marlString& columnValue)
        : name(columnName), value(columnValue) {}

    marlString name;
    marlString value;
};

// The first option of a filter that compares a numeric column by number: "=", "<", ">", "<="
// and ">=" then compare the column (NULL counting 0) with the value read as a number, never the
// two texts, so that "> 15" keeps 100. The LIKE codes still compare text.
inline constexpr int kFilterNumeric = 1;

// The value of a numeric filter: a plain decimal number read in the "C" locale (point as the
// decimal separator), spaces around it allowed; false for anything else, infinities included.
bool parseFilterNumber(const marlString& text, double& out);

class RecordsetFilter {
public:
    RecordsetFilter() = default;
    RecordsetFilter(const marlString& columnName, const marlString& filterOperator,
                    const marlString& filterValue, int numericFlag, int expressionFlag)
        : column(columnName), op(filterOperator), value(filterValue), numeric(numericFlag),
          expression(expressionFlag) {}
    RecordsetFilter(const RecordsetFilter&) = default;
    RecordsetFilter& operator=(const RecordsetFilter&) = default;
    virtual ~RecordsetFilter() = default;

    marlString column;
    marlString op;
    marlString value;
    int numeric = 0;    // kFilterNumeric
    int expression = 0; // the value is SQL text of the program, placed unchanged
};

class RecordsetRow {
public:
    int64_t cacheNumber = 0;
    int64_t cacheIndex = 0;
    int changed = 0;
    // The values set since the row was read or last written, by column: an update writes only
    // these, so that a column another station moved meanwhile is not put back as it was read.
    std::vector<char> setColumns;
    marlString marluid;
    std::vector<marlString> values;

    // As read or as written: nothing left to write.
    void markUnchanged() {
        changed = 0;
        setColumns.clear();
    }
};

// Where the rows held in a page end on the recordset's order: the order value and NativeID of
// the last row, so that the next page continues after it instead of walking an OFFSET again.
class PageKey {
public:
    bool valid = false;
    int64_t row = -1; // the index of the row the key was read from
    bool orderIsNull = false;
    SqlParameter orderValue;
    SqlParameter nativeId;
};

// An INSERT of the standard columns and the named ones, with the storage of its values.
class InsertStatement {
public:
    marlString table;
    std::vector<marlString> columns;
    marlString sql;
    std::string sqlUtf8;
    SqlParameters parameters;
};

class RecordsetEntry {
public:
    uint32_t id = 0;
    int open = 0;
    int readOnly = 0;
    int64_t recordCount = 0;
    // Set while recordCount is only the rows known so far (a full first page, or the matches
    // counted up to a bound): countSql with countParameters counts them all when one asks.
    int countPending = 0;
    marlString countSql;
    SqlParameters countParameters;
    int64_t currentRow = 0;
    int64_t pageStart = 0;
    std::FILE* spoolFile = nullptr; // grid cache only
    marlString spoolPath;
    marlString tableName;
    marlString orderByColumn;
    int ascending = 0;
    marlString distinctText;
    marlString freeClause;
    std::vector<RecordsetFilter> filters;
    std::vector<RecordsetColumn> columns;
    // Where the next column looked up by name is tried first: the one after the last found, as a
    // record reads its columns in their order.
    size_t columnHint = 0;
    std::vector<RecordsetRow> pageRows;
    std::vector<ColumnValuePair> pendingValues;
    int newRowMode = 0;
    marlString lastSql;
    // The values bound to the markers of lastSql; page reads and range deletes reuse them.
    SqlParameters lastSqlParameters;
    // lastSql in two parts: the SELECT with its FROM, and the WHERE condition (empty for none).
    // keysetAllowed is set when the condition is a plain condition that more terms may follow.
    marlString pageSource;
    marlString pageCondition;
    int keysetAllowed = 0;
    PageKey lastKey;
    // Set for a condition that a trigram index serves: its first page counts the matches
    // (pageMatches, -1 when not counted) and chooses how the pages are read: pageIndexHint
    // (" INDEXED BY ...") when the matches are many enough to be met soon along the order's index.
    int countsWithPage = 0;
    // Set by a search list (the rows it counts at first): every condition is counted with the first
    // page, as a trigram one is, at least as far as the list counts.
    int64_t searchPaging = 0;
    int64_t pageMatches = -1;
    marlString pageIndexHint;
    // The INSERT last written through this recordset, kept with its values' storage for the
    // next row with the same columns; and the pairs of earlier new rows, to be reused.
    InsertStatement insert;
    std::vector<ColumnValuePair> spareValues;
};
