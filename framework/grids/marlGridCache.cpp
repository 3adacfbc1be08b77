/*
 * Gives a grid its own table in the shared scratch database and reads and writes it through one
 * recordset. The grid needs its columns before createCacheTable runs, since the table is built
 * from them; openCacheRecordset then opens the recordset with the filters set by that time. A
 * change of sort goes through sourceReload, which opens the same table again. The recordset has
 * one current row, so cell and delete calls move it first and work only if the move succeeded.
 */
#include "marlGridCache.h"

#include "marlDatabaseCache.h"
#include "marlDates.h"
#include "marlMessageBox.h"

namespace {

marlDatabaseCache& cache() {
    return marlDatabaseCache::shared();
}

// Names the cache tables of a run apart: the first ends in 99.
int nextTableNumber() {
    static int counter = 99;
    return counter++;
}

} // namespace

marlGridCache::~marlGridCache() {
    // The recordset reads from the table, so it is closed before the table is dropped.
    close();
    dropTable();
}

void marlGridCache::close() {
    if (m_open)
        cache().RecordsetClose(m_recordsetId);
    m_open = 0;
}

void marlGridCache::dropTable() {
    if (!m_tableName.isEmpty())
        cache().dropTable(m_tableName);
    m_tableName = marlString();
}

int marlGridCache::createCacheTable() {
    if (getColumnCount() == 0) {
        ::showErrorMessage(nullptr, L"You did not add any columns to the grid", L"Grid contains no columns");
        return 0;
    }
    close();
    dropTable();
    marlString stamp;
    // Two calls that get the same stamp still build different names, because the number after it
    // goes 99, 100, 101.
    getCurrentTimestampMs(stamp);
    const marlString name = marlString(L"GridCacheDb") + stamp + marlString::fromInt(nextTableNumber());
    // With no table m_tableName is empty, so openCacheRecordset takes its error branch, shows the
    // cache's last error and returns 0.
    if (!cache().createTable(name))
        return openCacheRecordset(marlString(), 1);
    m_tableName = name;
    // Every column is stored as varchar, whatever its type in the grid.
    for (int i = 0; i < getColumnCount(); ++i)
        cache().addMissingColumns(name, getColumn(i).name, L"varchar", 80, 100, 0, 0, 0, 0, 0, L"");
    return openCacheRecordset(marlString(), 1);
}

int marlGridCache::openCacheRecordset(const marlString& sortColumn, int ascending) {
    close();
    resetSelectionAndScrolling();
    marlDatabaseCache& c = cache();
    if (!c.RecordsetCreate(m_recordsetId))
        return 0;
    for (const marlGridFilter& f : getFilters())
        c.RecordsetAddFilterColumn(m_recordsetId, f.column, f.op, f.value, f.option1, f.option2);
    if (!m_tableName.isEmpty() && c.RecordsetOpen(m_recordsetId, m_tableName, sortColumn, ascending)) {
        m_open = 1;
    } else {
        marlString error;
        // The error is read before RecordsetClose, so that closing cannot replace it.
        c.getLastError(error);
        c.RecordsetClose(m_recordsetId);
        showErrorMessage(error, L"Database Error");
    }
    if (m_open)
        repaint();
    return m_open;
}

int64_t marlGridCache::sourceGetRowCount() {
    int64_t count = 0;
    if (!m_open || !cache().RecordsetGetRecordCount(m_recordsetId, count))
        return 0;
    return count;
}

// Returns the new row's index and selects it; -1 means that the add failed or the current row
// could not be read.
int64_t marlGridCache::sourceAppendRow(int) {
    if (!m_open)
        return 0;
    if (!cache().RecordsetAddNew(m_recordsetId))
        return -1;
    int64_t row = -1;
    cache().RecordsetGetCurrentRow(m_recordsetId, row);
    if (row >= 0)
        setSelectedRow(row);
    repaint();
    return row;
}

int marlGridCache::sourceCommitRow() {
    if (!m_open)
        return 0;
    marlString uid;
    return cache().RecordsetUpdate(m_recordsetId, uid);
}

int marlGridCache::sourceGetRowFlag(int64_t) {
    return 1;
}

int marlGridCache::sourceReload(const marlString& sortColumn, int ascending) {
    // What the user typed reaches the table before the rows are read again.
    if (m_open)
        cache().RecordsetWriteChangedRows(m_recordsetId);
    return openCacheRecordset(sortColumn, ascending);
}

int marlGridCache::sourceCanEditInPlace() {
    return 1;
}

int marlGridCache::sourceDeleteRow(int64_t row) {
    if (!isRow(row))
        return 0;
    // The delete takes the current row, so a failed move has to stop it or another row would go.
    return cache().RecordsetMoveTo(m_recordsetId, row) && cache().RecordsetDeleteRow(m_recordsetId);
}

int marlGridCache::sourceDeleteAllRows() {
    if (!m_open)
        return 0;
    // Counted before the delete, as the answer is 1 only when there were rows to remove.
    int64_t before = sourceGetRowCount();
    return cache().RecordsetDeleteAll(m_recordsetId) && before > 0 ? 1 : 0;
}

int marlGridCache::sourceSetCellValue(int64_t row, const marlString& columnName, const marlString& value) {
    if (!m_open || !isRow(row))
        return 0;
    if (!cache().RecordsetMoveTo(m_recordsetId, row) ||
        !cache().RecordsetSetColumnValue(m_recordsetId, columnName, value))
        return 0;
    repaint();
    return 1;
}

int marlGridCache::sourceGetCellValue(int64_t row, const marlString& columnName, marlString& value) {
    // A failed read leaves an empty text, not what the caller's variable held before.
    value = marlString();
    if (!m_open || !isRow(row))
        return 0;
    return cache().RecordsetMoveTo(m_recordsetId, row) &&
           cache().RecordsetGetColumnValue(m_recordsetId, columnName, value);
}
