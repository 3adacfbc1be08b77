/*
 * Shows a table of the application's database through one recordset, which openRecordset creates,
 * narrows by the filters and the clause, and opens. Clause and filters are read only there, so a
 * change shows after the next open or sourceReload. The other source methods depend on m_open and
 * move the recordset to a row before they touch it. With a count bound set, the row count may be a
 * partial one that grows as the user scrolls.
 */
#include "marlGridDatabase.h"

#include "IDatabase.h"
#include "marlApplication.h"

#include <algorithm>

marlGridDatabase::~marlGridDatabase() {
    close();
}

IDatabase* marlGridDatabase::database() const {
    return marlApplication::getInstance().getDatabase();
}

void marlGridDatabase::close() {
    // The database is asked for at each use and may be null here; the grid counts as closed either
    // way.
    if (m_open)
        if (IDatabase* db = database())
            db->RecordsetClose(m_recordsetId);
    m_open = 0;
}

void marlGridDatabase::closeRecordset() {
    // Closing comes first, so that the repaint finds a row count of 0.
    close();
    resetSelectionAndScrolling();
    repaint();
}

int marlGridDatabase::openRecordset(const marlString& table, const marlString& sortColumn, int ascending) {
    close();
    resetSelectionAndScrolling();
    IDatabase* db = database();
    if (!db || !db->RecordsetCreate(m_recordsetId))
        return 0;
    // One more than the bound, the same limit sourceGetRowCount uses: 201 for a bound of 200.
    if (m_countBound > 0)
        db->RecordsetSetSearchPaging(m_recordsetId, m_countBound + 1);
    for (const marlGridFilter& f : getFilters())
        db->RecordsetAddFilterColumn(m_recordsetId, f.column, f.op, f.value, f.option1, f.option2);
    // A condition given whole replaces the recordset's own terms; the grid still shows only the
    // active rows.
    marlString clause = m_clause;
    clause.trim();
    // The brackets keep an OR inside the clause from getting round the active test, as AND binds
    // tighter. NULL is tested by itself because isactive<>'N' is not true for NULL.
    if (!clause.isEmpty())
        clause = L"(" + clause + L") AND (isactive IS NULL OR isactive<>'N')";
    db->RecordsetSetWhereGroupByAndOrderByClause(m_recordsetId, clause);
    if (db->RecordsetOpen(m_recordsetId, table, sortColumn, ascending)) {
        m_open = 1;
        // Set only after a successful open, so sourceReload goes back to the last table that
        // opened. That call passes m_tableName itself by reference: clearing it earlier would
        // empty the argument too.
        m_tableName = table;
    } else {
        marlString error;
        db->getLastError(error);
        db->RecordsetClose(m_recordsetId);
        showErrorMessage(error, L"Database Error");
    }
    if (m_open)
        repaint();
    return m_open;
}

int marlGridDatabase::setWhereGroupByAndOrderByClause(const marlString& clause) {
    m_clause = clause;
    return 1;
}

int64_t marlGridDatabase::sourceGetRowCount() {
    int64_t count = 0;
    if (!m_open)
        return 0;
    if (m_countBound > 0) {
        // Counted up to the bound, or on to the end once the rows shown come near it.
        int pending = 0;
        const int64_t shown = getLastShownRow() - getFirstShownRow() + 1;
        if (!database()->RecordsetGetRecordCountUpTo(m_recordsetId, m_countBound + 1, count, pending))
            return 0;
        // With a bound of 200, rows 0 to 19 shown and more pending, 19 + 40 is below 201 and 201
        // is returned. Once row 161 is the last shown, 161 + 40 reaches 201 and the full count
        // follows.
        if (!pending || getLastShownRow() + 2 * std::max<int64_t>(shown, 1) < count)
            return count;
    }
    if (!database()->RecordsetGetRecordCount(m_recordsetId, count))
        return 0;
    return count;
}

// Ignores the bound; Ctrl+End needs the true last row.
int64_t marlGridDatabase::sourceGetWholeRowCount() {
    int64_t count = 0;
    if (!m_open || !database()->RecordsetGetRecordCount(m_recordsetId, count))
        return 0;
    return count;
}

int64_t marlGridDatabase::sourceAppendRow(int) {
    if (!m_open)
        return 0;
    IDatabase* db = database();
    if (!db->RecordsetAddNew(m_recordsetId))
        return -1;
    int64_t row = -1;
    db->RecordsetGetCurrentRow(m_recordsetId, row);
    if (row >= 0)
        setSelectedRow(row);
    repaint();
    return row;
}

int marlGridDatabase::sourceCommitRow() {
    if (!m_open)
        return 0;
    marlString uid;
    marlString nativeId;
    return database()->RecordsetUpdate(m_recordsetId, uid, nativeId);
}

int marlGridDatabase::sourceGetRowFlag(int64_t) {
    return 1;
}

int marlGridDatabase::sourceReload(const marlString& sortColumn, int ascending) {
    return openRecordset(m_tableName, sortColumn, ascending);
}

// With 0 the grid's editingAllowed refuses typing, deleting and pasting; the time question and the
// lookup menu of a click do not ask it.
int marlGridDatabase::sourceCanEditInPlace() {
    return 0;
}

int marlGridDatabase::sourceDeleteRow(int64_t row) {
    if (!isRow(row))
        return 0;
    IDatabase* db = database();
    return db->RecordsetMoveTo(m_recordsetId, row) && db->RecordsetDeleteRow(m_recordsetId);
}

int marlGridDatabase::sourceDeleteAllRows() {
    return 1;
}

int marlGridDatabase::sourceSetCellValue(int64_t row, const marlString& columnName, const marlString& value) {
    if (!m_open || !isRow(row))
        return 0;
    IDatabase* db = database();
    if (!db->RecordsetMoveTo(m_recordsetId, row) ||
        !db->RecordsetSetColumnValue(m_recordsetId, columnName, value))
        return 0;
    repaint();
    return 1;
}

int marlGridDatabase::sourceGetCellValue(int64_t row, const marlString& columnName, marlString& value) {
    value.assign(nullptr);
    if (!m_open)
        return 0;
    // Moving answers 0 for a row out of range.
    IDatabase* db = database();
    return db->RecordsetMoveTo(m_recordsetId, row) &&
           db->RecordsetGetColumnValue(m_recordsetId, columnName, value);
}
