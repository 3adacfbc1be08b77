/*
 * Runs recordsets over database tables. Callers know a recordset by its id, and the entry behind
 * it holds filters, a position and one page of rows. The usual order is create, set filters or
 * clauses, open, then move, read and write, and close. The methods that reach the database may
 * drop or refill an entry, so pointers are looked up again by id after such calls. Changed values
 * wait in the page, or in pendingValues for a new row, until RecordsetUpdate or, with write-back
 * on, until the recordset moves, is read again or closes.
 */
#include "IDatabase.h"

#include "marlMessageHook.h"
#include "marlSqlText.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <iterator>

namespace {

constexpr int kPageSize = 50;
constexpr int kTemporaryPathLimit = 256;
const wchar_t* const kReadOnlyMessage = L"Read-only recordsets cannot be modified";

// Ids come from one counter for the whole process and are never reused during a run.
uint32_t nextRecordsetId() {
    // Counts up before returning, so the first id is 1.
    static uint32_t counter = 0;
    return ++counter;
}

// Like the recordset ids, connection numbers are never reused during a run.
uint64_t nextConnectionSerial() {
    // Atomic, so two connections made on different threads cannot get the same number.
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

// Takes TMPDIR, or /tmp when that is unset or empty, and makes sure it ends in a slash. A path of
// 256 characters or more gives an empty text, and RecordsetCreate then refuses to make recordsets.
marlString systemTemporaryFolder() {
    const char* fromEnvironment = std::getenv("TMPDIR");
    std::string path = fromEnvironment != nullptr && *fromEnvironment != '\0' ? fromEnvironment : "/tmp";
    if (path.back() != '/') {
        path += '/';
    }
    marlString folder = marlString::fromUtf8(path);
    if (folder.length() >= kTemporaryPathLimit) {
        return marlString();
    }
    return folder;
}

int findColumnIndex(const std::vector<RecordsetColumn>& columns, const marlString& name) {
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name.equalsIgnoreCase(name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Searches from the hint onwards and wraps round, then leaves the hint just after the column
// found. A caller that reads columns in table order so finds each one at the first comparison.
// With three columns and hint 2 the order is 2, 0, 1. A hint equal to the count wraps to 0, and
// with no columns the loop never reaches the division.
int findColumnIndex(const std::vector<RecordsetColumn>& columns, const marlString& name, size_t& hint) {
    const size_t count = columns.size();
    for (size_t k = 0; k < count; ++k) {
        const size_t i = (hint + k) % count;
        if (columns[i].name.equalsIgnoreCase(name)) {
            hint = i + 1;
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Columns that callers may not set: RecordsetSetColumnValue refuses them. The ids of a written row
// come back through outUid and outNativeId instead.
bool isGeneratedColumn(const marlString& column) {
    return column.equalsIgnoreCaseChars(L"marluid") || column.equalsIgnoreCaseChars(L"NativeID");
}

} // namespace

IDatabase::IDatabase()
    : m_connectionSerial(nextConnectionSerial()), m_temporaryFolder(systemTemporaryFolder()) {}

// Subclasses close their recordsets while they can still write; what is left here is dropped.
IDatabase::~IDatabase() = default;

void IDatabase::setKindAndDialect(int kind, int dialect) {
    m_kind = kind;
    m_dialect = dialect;
    // LIKE follows the main dialect after each call, so a different LIKE dialect has to be set
    // after this one.
    m_likeDialect = dialect;
}

void IDatabase::takeNewConnectionSerial() {
    m_connectionSerial = nextConnectionSerial();
}

// Returns nullptr for an unknown id. The entries are allocated one by one, so a pointer stays good
// while the list grows, but not once its own entry is erased.
RecordsetEntry* IDatabase::findEntry(uint32_t id) {
    for (auto& entry : m_recordsets) {
        if (entry->id == id) {
            return entry.get();
        }
    }
    return nullptr;
}

namespace {

// Enough for the tables that one record's load or save reads; the rows of a page beyond a
// look-up's few are not worth their memory.
constexpr size_t kSpareTables = 8;
constexpr size_t kSpareRowsPerTable = 8;

} // namespace

// Moves the columns and up to eight rows of an entry aside, so that a later recordset on the same
// table can reuse their storage. The entry is left without columns and rows, so nothing may read
// its page after this.
void IDatabase::keepSpareRows(RecordsetEntry* entry) {
    if (entry->columns.empty() || entry->tableName.isEmpty()) {
        return;
    }
    auto spare = m_spareRows.begin();
    while (spare != m_spareRows.end() && !spare->table.equalsIgnoreCase(entry->tableName)) {
        ++spare;
    }
    if (spare != m_spareRows.end()) {
        // One set is kept per table, so an older one is replaced. Otherwise, when the list is
        // full, the front one goes, which is the oldest because new sets are added at the back.
        m_spareRows.erase(spare);
    } else if (m_spareRows.size() >= kSpareTables) {
        m_spareRows.erase(m_spareRows.begin());
    }
    SpareRows& kept = m_spareRows.emplace_back();
    kept.table = entry->tableName;
    kept.columns.swap(entry->columns);
    if (entry->pageRows.size() > kSpareRowsPerTable) {
        entry->pageRows.resize(kSpareRowsPerTable);
    }
    kept.rows.swap(entry->pageRows);
    entry->columns.clear();
    entry->pageRows.clear();
}

// Gives an entry the storage kept for its table and returns whether there was one. The rows still
// hold the values of the earlier recordset, so whoever takes them has to overwrite them. An entry
// that already has columns or rows is left alone.
bool IDatabase::takeSpareRows(RecordsetEntry* entry) {
    if (!entry->columns.empty() || !entry->pageRows.empty()) {
        return false;
    }
    for (auto spare = m_spareRows.rbegin(); spare != m_spareRows.rend(); ++spare) {
        if (spare->table.equalsIgnoreCase(entry->tableName)) {
            entry->columns.swap(spare->columns);
            entry->pageRows.swap(spare->rows);
            // The base of a reverse iterator points one element further on, so it takes the base
            // of the next one to erase the element just used.
            m_spareRows.erase(std::next(spare).base());
            return true;
        }
    }
    return false;
}

void IDatabase::closeAllRecordsets() {
    while (!m_recordsets.empty()) {
        uint32_t id = m_recordsets.back()->id;
        RecordsetClose(id);
        // Makes sure that the loop ends: an entry that RecordsetClose left in place is removed
        // here.
        if (!m_recordsets.empty() && m_recordsets.back()->id == id) {
            m_recordsets.pop_back();
        }
    }
    // Comes last, because each close above may put more spare rows aside.
    m_spareRows.clear();
}

// Returns 1 when the change is refused, the reverse of the recordset methods, where 0 means
// failure. The reason is left in m_lastError.
int IDatabase::refuseReadOnly(const RecordsetEntry* entry) {
    if (entry->readOnly) {
        m_lastError = kReadOnlyMessage;
        return 1;
    }
    return 0;
}

// Returns 1 when the call is refused, after showing the message. Filters and clauses go into the
// query at opening, so a later change would not match the rows held.
int IDatabase::refuseWhileOpen(const RecordsetEntry* entry, const wchar_t* caption, const wchar_t* text) {
    if (entry->open) {
        showMessage(marlMessageKind::Error, marlString(caption), marlString(text));
        return 1;
    }
    return 0;
}

int IDatabase::RecordsetCreate(uint32_t& outId) {
    if (m_temporaryFolder.isEmpty()) {
        return 0;
    }
    auto entry = std::make_unique<RecordsetEntry>();
    entry->id = nextRecordsetId();
    outId = entry->id;
    m_recordsets.push_back(std::move(entry));
    return 1;
}

int IDatabase::RecordsetAddFilterColumn(uint32_t id, const marlString& column, const marlString& op,
                                        const marlString& value, int numeric, int expression) {
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr) {
        return 0;
    }
    if (refuseWhileOpen(entry, L"Invalid call",
                        L"RecordsetAddFilterColumn cannot be called after opening the recordset")) {
        return 0;
    }
    entry->filters.emplace_back(column, op, value, numeric, expression);
    return 1;
}

int IDatabase::RecordsetSetWhereGroupByAndOrderByClause(uint32_t id, const marlString& clause) {
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr) {
        return 0;
    }
    if (refuseWhileOpen(
            entry, L"Invalid call",
            L"RecordsetSetWhereGroupByAndOrderByClause cannot be called after opening the recordset")) {
        return 0;
    }
    // With a clause that is not blank, RecordsetOpen passes the clause on in place of the filters,
    // and so without the isActive filter it would add.
    entry->freeClause = clause;
    return 1;
}

int IDatabase::RecordsetSetDistinctClause(uint32_t id, const marlString& columns) {
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr) {
        return 0;
    }
    if (refuseWhileOpen(entry, L"Invalid function",
                        L"RecordsetSetDistinctClause cannot be called after opening the recordset")) {
        return 0;
    }
    marlString trimmed = columns;
    trimmed.trim();
    entry->distinctText = trimmed;
    // A distinct row can stand for several table rows, so there is no single one to write back to.
    // A blank text makes the recordset writable again.
    entry->readOnly = trimmed.length() > 0 ? 1 : 0;
    return 1;
}

int IDatabase::RecordsetSetSearchPaging(uint32_t id, int64_t listed) {
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr) {
        return 0;
    }
    entry->searchPaging = std::max<int64_t>(listed, 0);
    return 1;
}

int IDatabase::RecordsetOpen(uint32_t id, const marlString& table, const marlString& orderBy, int ascending) {
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr || entry->open) {
        return 0;
    }
    // A copy, so that the isActive filter added below does not stay in the entry and a second try
    // after a failed open does not add it twice.
    std::vector<RecordsetFilter> filters = entry->filters;
    bool hasActiveFilter = false;
    for (const RecordsetFilter& filter : filters) {
        if (filter.column.equalsIgnoreCaseChars(L"isActive")) {
            hasActiveFilter = true;
        }
    }
    if (!hasActiveFilter) {
        // Hides rows marked "N" unless the caller filters on isActive itself. Rows with no
        // isActive value still come through, because buildFilterWhereText adds an IS NULL test to
        // "<>".
        filters.emplace_back(marlString(L"isActive"), marlString(L"<>"), marlString(L"N"), 0, 0);
    }
    // Has to run before the table name is replaced, as the rows are kept under the name they were
    // read from.
    keepSpareRows(entry);
    entry->tableName = table;
    entry->lastSql = marlString();
    entry->lastSqlParameters.clear();
    entry->recordCount = 0;
    entry->countPending = 0;
    entry->currentRow = 0;
    entry->lastKey.valid = false;
    entry->newRowMode = 0;
    entry->orderByColumn = orderBy;
    entry->ascending = ascending;
    entry->freeClause.trim();

    int64_t pageStart = entry->pageStart;
    int ok = entry->freeClause.isEmpty()
                 ? openRecordsetForLocation(id, table, filters, orderBy, ascending, pageStart, kPageSize)
                 : openRecordset(id, table, entry->freeClause, pageStart, kPageSize);
    // Opening goes through code that may drop the entry, so the old pointer is not used again.
    entry = findEntry(id);
    if (entry == nullptr) {
        return 0;
    }
    entry->open = ok ? 1 : 0;
    return ok ? 1 : 0;
}

int IDatabase::RecordsetOpenEmpty(uint32_t id, const marlString& table) {
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr || entry->open) {
        return 0;
    }
    entry->tableName = table;
    entry->recordCount = 0;
    entry->countPending = 0;
    entry->currentRow = 0;
    // No rows are read here. The old columns are cleared and newRecord is left to set up the new
    // row; the open flag is not set in this method.
    entry->columns.clear();
    return newRecord(id, table) != 0 ? 1 : 0;
}

int IDatabase::RecordsetAddNew(uint32_t id) {
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr || !entry->open) {
        return 0;
    }
    if (refuseReadOnly(entry)) {
        return 0;
    }
    // The pairs are kept for RecordsetSetColumnValue to reuse. Values of an earlier new row that
    // was not written are given up by this.
    for (ColumnValuePair& pair : entry->pendingValues) {
        entry->spareValues.push_back(std::move(pair));
    }
    entry->pendingValues.clear();
    entry->newRowMode = 1;
    return 1;
}

int IDatabase::RecordsetGetRecordCount(uint32_t id, int64_t& out) {
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr || !entry->open) {
        return 0;
    }
    // While countPending is set, recordCount covers only the rows known so far, so the exact
    // number needs the rest to be counted first.
    if (entry->countPending && (entry = finishCount(id)) == nullptr) {
        return 0;
    }
    out = entry->recordCount;
    return 1;
}

int IDatabase::RecordsetGetRecordCountUpTo(uint32_t id, int64_t bound, int64_t& out, int& pending) {
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr || !entry->open) {
        return 0;
    }
    // Counts only as far as needed. With 50 rows known and a bound of 40 it answers 50 without a
    // query, and pending then tells the caller that there may be more.
    if (entry->countPending && entry->recordCount < bound) {
        if (!countRecordsetRows(id, bound) || (entry = findEntry(id)) == nullptr) {
            return 0;
        }
    }
    out = entry->recordCount;
    pending = entry->countPending;
    return 1;
}

// A bound of 0 asks for the whole count. The entry is looked up again afterwards, so callers must
// go on with the returned pointer, which is nullptr on failure.
RecordsetEntry* IDatabase::finishCount(uint32_t id) {
    if (!countRecordsetRows(id, 0)) {
        return nullptr;
    }
    return findEntry(id);
}

// Finds out whether a row exists while the count is incomplete, and raises recordCount to include
// it. It returns 1 when the row is there. With an exact count it answers from that alone and reads
// nothing.
int IDatabase::reachRow(uint32_t id, int64_t row) {
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr || row < 0) {
        return 0;
    }
    if (row < entry->recordCount) {
        return 1;
    }
    if (!entry->countPending) {
        return 0;
    }
    // The page that starts at the row: read on from the last key when it follows the rows known.
    const int64_t known = entry->recordCount;
    entry->newRowMode = 0;
    if (!openRecordsetPage(id, row, kPageSize) || (entry = findEntry(id)) == nullptr) {
        return 0;
    }
    const auto held = static_cast<int64_t>(entry->pageRows.size());
    // A full page means there may be more rows, a shorter one is the last. With 50 rows known,
    // asking for row 50 and getting 50 rows makes the count 100, still pending; getting 20 makes
    // it 70, and exact.
    if (held > 0) {
        entry->recordCount = row + held;
        entry->countPending = held < kPageSize ? 0 : 1;
        return 1;
    }
    if (row == known) {
        // No row after those known: they are all.
        entry->countPending = 0;
        return 0;
    }
    // A jump past the end: the whole count tells where it is.
    entry = finishCount(id);
    // Row 500 of a table with 120 rows gives an empty page that says nothing about rows 50 to 119,
    // so only the whole count can settle it.
    return entry != nullptr && row < entry->recordCount ? 1 : 0;
}

int IDatabase::RecordsetGetCurrentRow(uint32_t id, int64_t& out) {
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr || !entry->open) {
        return 0;
    }
    out = entry->currentRow;
    return 1;
}

int IDatabase::RecordsetGetPageStart(uint32_t id, int64_t& out) {
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr || !entry->open) {
        return 0;
    }
    out = entry->pageStart;
    return 1;
}

int IDatabase::RecordsetGetSqlText(uint32_t id, marlString& out) {
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr) {
        return 0;
    }
    out = entry->lastSql;
    return 1;
}

int IDatabase::RecordsetMoveFirst(uint32_t id) {
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr || !entry->open || entry->recordCount <= 0) {
        return 0;
    }
    RecordsetWritePending(entry);
    entry->newRowMode = 0;
    // Only the position changes here. The page is read by RecordsetLoadPage when a value is next
    // asked for.
    entry->currentRow = 0;
    return 1;
}

int IDatabase::RecordsetMoveNext(uint32_t id) {
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr || !entry->open || entry->recordCount <= 0) {
        return 0;
    }
    // With an exact count, a step past the last row returns 0 and leaves the position on the last
    // row.
    return RecordsetMoveTo(id, entry->currentRow + 1);
}

int IDatabase::RecordsetMoveTo(uint32_t id, int64_t row) {
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr || !entry->open || row < 0) {
        return 0;
    }
    if (row >= entry->recordCount && !entry->countPending) {
        return 0;
    }
    // The row left is written before another page takes the place of its own.
    RecordsetWritePending(entry);
    // A row beyond those known may still exist while the count is pending, so reachRow looks for
    // it before the position changes.
    if (row >= entry->recordCount && (!reachRow(id, row) || (entry = findEntry(id)) == nullptr)) {
        return 0;
    }
    entry->newRowMode = 0;
    entry->currentRow = row;
    return 1;
}

// Makes sure that the page held contains the row, and returns 1 if it does. Success also means
// that the entry is still in the list, so callers may go on using their pointer to it.
int IDatabase::RecordsetLoadPage(RecordsetEntry* entry, int64_t row) {
    if (row < 0 || row >= entry->recordCount) {
        return 0;
    }
    auto held = static_cast<int64_t>(entry->pageRows.size());
    if (held > 0 && row >= entry->pageStart && row <= entry->pageStart + held - 1) {
        return 1;
    }
    int64_t start = row;
    // Near the end the page is moved back so that it is still full: with 120 rows, row 110 loads
    // 70 to 119. With only 30 rows the start would be -20, which the next step lifts to 0.
    if (row + kPageSize > entry->recordCount) {
        start = entry->recordCount - kPageSize;
    }
    if (start < 0) {
        start = 0;
    }
    uint32_t id = entry->id;
    entry->newRowMode = 0;
    if (!openRecordsetPage(id, start, kPageSize)) {
        return 0;
    }
    entry = findEntry(id);
    if (entry == nullptr) {
        return 0;
    }
    int64_t index = row - entry->pageStart;
    // Checked again after the read, because the page may hold fewer rows than the count promised,
    // for instance when rows have been deleted meanwhile.
    return index >= 0 && index < static_cast<int64_t>(entry->pageRows.size()) ? 1 : 0;
}

int IDatabase::RecordsetGetColumnValue(uint32_t id, const marlString& column, marlString& out) {
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr || !entry->open) {
        return 0;
    }
    // A new row has only the values set so far. A column not set yet returns 0 and leaves out
    // untouched.
    if (entry->newRowMode) {
        for (const ColumnValuePair& pair : entry->pendingValues) {
            if (pair.name.equalsIgnoreCase(column)) {
                out = pair.value;
                return 1;
            }
        }
        return 0;
    }
    if (!RecordsetLoadPage(entry, entry->currentRow)) {
        return 0;
    }
    // The hint kept in the entry makes reading a row column by column cheap when the columns are
    // asked for in table order.
    int index = findColumnIndex(entry->columns, column, entry->columnHint);
    if (index < 0) {
        return 0;
    }
    const RecordsetRow& row = entry->pageRows[static_cast<size_t>(entry->currentRow - entry->pageStart)];
    if (index >= static_cast<int>(row.values.size())) {
        return 0;
    }
    out = row.values[static_cast<size_t>(index)];
    return 1;
}

int IDatabase::RecordsetGetColumnDouble(uint32_t id, const marlString& column, double& out) {
    // The text goes through a member that each numeric read overwrites, so it must not be relied
    // on after the next one.
    if (!RecordsetGetColumnValue(id, column, m_numberText)) {
        return 0;
    }
    out = m_numberText.toDouble(-1);
    return 1;
}

int IDatabase::RecordsetGetColumnInt(uint32_t id, const marlString& column, int& out) {
    if (!RecordsetGetColumnValue(id, column, m_numberText)) {
        return 0;
    }
    out = static_cast<int>(m_numberText.toLong());
    return 1;
}

int IDatabase::RecordsetSetColumnValue(uint32_t id, const marlString& column, const marlString& value) {
    if (isGeneratedColumn(column)) {
        return 0;
    }
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr || !entry->open) {
        return 0;
    }
    if (refuseReadOnly(entry)) {
        return 0;
    }
    if (entry->newRowMode) {
        for (ColumnValuePair& pair : entry->pendingValues) {
            if (pair.name.equalsIgnoreCase(column)) {
                pair.value = value;
                return 1;
            }
        }
        // For a new row the columns are only used to check the name. A column that the table does
        // not have is refused here, before it can reach the insert.
        if (findColumnIndex(entry->columns, column) < 0) {
            return 0;
        }
        if (entry->spareValues.empty()) {
            entry->pendingValues.emplace_back(column, value);
        } else {
            // A pair of an earlier new row, whose texts keep their storage.
            entry->pendingValues.push_back(std::move(entry->spareValues.back()));
            entry->spareValues.pop_back();
            entry->pendingValues.back().name = column;
            entry->pendingValues.back().value = value;
        }
        return 1;
    }
    if (!RecordsetLoadPage(entry, entry->currentRow)) {
        return 0;
    }
    int index = findColumnIndex(entry->columns, column);
    if (index < 0) {
        return 0;
    }
    RecordsetRow& row = entry->pageRows[static_cast<size_t>(entry->currentRow - entry->pageStart)];
    if (index >= static_cast<int>(row.values.size())) {
        return 0;
    }
    // The change is made in the page only. The changed flag and the mark in setColumns tell
    // writeCurrentRow that this row needs writing, and which of its values.
    row.values[static_cast<size_t>(index)] = value;
    row.changed = 1;
    // The marks are only made room for when a value is first set, so a row that is just read
    // carries none.
    if (row.setColumns.size() < row.values.size()) {
        row.setColumns.resize(row.values.size(), 0);
    }
    row.setColumns[static_cast<size_t>(index)] = 1;
    return 1;
}

int IDatabase::writeNewRow(RecordsetEntry* entry, marlString& outUid, marlString& outNativeId) {
    // A new row without values is not inserted and counts as a failure.
    if (entry->pendingValues.empty()) {
        return 0;
    }
    uint32_t id = entry->id;
    int64_t number = -1;
    // Entries live apart from the list, so the pending values stay where they are meanwhile.
    if (!insertRecord(id, entry->tableName, entry->pendingValues, number, outUid, outNativeId)) {
        return 0;
    }
    entry = findEntry(id);
    // New-row mode ends only after a successful insert. After a failed one the pending values
    // stay, so the caller can correct them and update again.
    if (entry != nullptr) {
        entry->newRowMode = 0;
    }
    return 1;
}

int IDatabase::writeCurrentRow(RecordsetEntry* entry, marlString& outUid, marlString& outNativeId) {
    if (entry->currentRow < 0 || entry->currentRow >= entry->recordCount) {
        return 0;
    }
    uint32_t id = entry->id;
    if (!RecordsetLoadPage(entry, entry->currentRow)) {
        return 0;
    }
    entry = findEntry(id);
    auto rowIndex = static_cast<size_t>(entry->currentRow - entry->pageStart);
    const RecordsetRow& row = entry->pageRows[rowIndex];
    // Nothing set means nothing to write, which counts as success and sends no statement. The ids
    // that RecordsetUpdate emptied then stay empty.
    if (!row.changed) {
        return 1;
    }
    // Only the values set: the others are as this recordset read them, perhaps before another
    // station changed them.
    std::vector<ColumnValuePair> values;
    for (size_t i = 0; i < entry->columns.size() && i < row.values.size(); ++i) {
        // The bounds test matters because setColumns may be shorter than the row's values.
        if (i < row.setColumns.size() && row.setColumns[i] != 0) {
            values.emplace_back(entry->columns[i].name, row.values[i]);
        }
        if (entry->columns[i].name.equalsIgnoreCaseChars(L"NativeID")) {
            outNativeId = row.values[i];
        }
    }
    outUid = row.marluid;
    marlString uid = row.marluid;
    if (!updateRecord(id, entry->tableName, -1, uid, values)) {
        outUid = marlString();
        return 0;
    }
    entry = findEntry(id);
    // The update may have changed the list or the page, so both are checked before the row is
    // marked. Without the mark a later move would write the same values again.
    if (entry != nullptr && rowIndex < entry->pageRows.size()) {
        entry->pageRows[rowIndex].markUnchanged();
    }
    return 1;
}

int IDatabase::RecordsetUpdate(uint32_t id, marlString& outUid, marlString& outNativeId) {
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr || !entry->open) {
        return 0;
    }
    if (refuseReadOnly(entry)) {
        return 0;
    }
    outUid = marlString();
    outNativeId = marlString();
    if (entry->newRowMode) {
        return writeNewRow(entry, outUid, outNativeId);
    }
    return writeCurrentRow(entry, outUid, outNativeId);
}

void IDatabase::RecordsetWritePending(RecordsetEntry* entry) {
    // With write-back off, changes reach the database only through RecordsetUpdate, and those not
    // written are lost when another page is loaded.
    if (!m_writeBack || !entry->open) {
        return;
    }
    marlString uid;
    marlString nativeId;
    if (entry->newRowMode) {
        writeNewRow(entry, uid, nativeId);
        return;
    }
    // A change lives only in the page held: a row whose page was left was written on leaving it,
    // so it is not read again to be looked at (after a walk off the end, that read would walk an
    // OFFSET over the whole table).
    const int64_t index = entry->currentRow - entry->pageStart;
    if (entry->currentRow >= entry->recordCount || index < 0 ||
        index >= static_cast<int64_t>(entry->pageRows.size())) {
        return;
    }
    if (entry->pageRows[static_cast<size_t>(index)].changed) {
        writeCurrentRow(entry, uid, nativeId);
    }
}

int IDatabase::RecordsetRequery(uint32_t id) {
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr || !entry->open) {
        return 0;
    }
    // Comes first, since the steps below throw away the page that holds the changes.
    RecordsetWritePending(entry);
    entry = findEntry(id);
    entry->currentRow = 0;
    entry->pageStart = 0;
    entry->columns.clear();
    entry->pageRows.clear();
    // An invalid key makes the next read start at the beginning of the table instead of reading on
    // from the last row seen.
    entry->lastKey.valid = false;
    entry->newRowMode = 0;
    return openRecordsetPage(id, 0, kPageSize);
}

int IDatabase::RecordsetDeleteRow(uint32_t id) {
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr || !entry->open) {
        return 0;
    }
    if (refuseReadOnly(entry)) {
        return 0;
    }
    // The row has to be in the page, because the statement below needs its marluid.
    if (!RecordsetLoadPage(entry, entry->currentRow)) {
        return 0;
    }
    entry = findEntry(id);
    marlString uid = entry->pageRows[static_cast<size_t>(entry->currentRow - entry->pageStart)].marluid;
    // The key goes through the quoting helper: a key stored with a quote still names its row.
    if (!executeDdl(L"DELETE FROM " + entry->tableName + L" WHERE marluid=" + sqlQuote(uid, m_dialect))) {
        return 0;
    }
    // Reads the table again and puts the position back on row 0, not on the row after the deleted
    // one.
    RecordsetRequery(id);
    return 1;
}

int IDatabase::RecordsetDeleteAll(uint32_t id) {
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr || !entry->open) {
        return 0;
    }
    if (refuseReadOnly(entry)) {
        return 0;
    }
    // The range deleted ends at recordCount, so a partial count would leave the later rows in
    // place.
    if (entry->countPending && (entry = finishCount(id)) == nullptr) {
        return 0;
    }
    if (!deleteRecords(id, 0, entry->recordCount)) {
        return 0;
    }
    entry = findEntry(id);
    entry->newRowMode = 0;
    entry->currentRow = 0;
    entry->pageStart = 0;
    RecordsetRequery(id);
    return 1;
}

int IDatabase::RecordsetReorder(uint32_t id, const marlString& orderBy, int ascending) {
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr || !entry->open) {
        return 0;
    }
    entry->orderByColumn = orderBy;
    entry->ascending = ascending;
    // The rows held are in the old order, so they are read again, and the position returns to row
    // 0.
    RecordsetRequery(id);
    return 1;
}

int IDatabase::RecordsetClose(uint32_t id) {
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr) {
        return 0;
    }
    // Must precede keepSpareRows, which empties the page with its changes.
    RecordsetWritePending(entry);
    entry = findEntry(id);
    if (entry != nullptr) {
        keepSpareRows(entry);
    }
    for (auto it = m_recordsets.begin(); it != m_recordsets.end(); ++it) {
        if ((*it)->id == id) {
            m_recordsets.erase(it);
            break;
        }
    }
    return 1;
}

// Looks for rows matching all the keys. With none it inserts the values; with exactly one, and
// updateExisting set, it changes that row; otherwise it writes nothing, sets found to 1 and still
// returns 1. The recordset it uses is closed on each way out after it was created.
int IDatabase::RecordsetInsertOrUpdate(const marlString& table, const std::vector<ColumnValuePair>& values,
                                       const std::vector<ColumnValuePair>& keys, int updateExisting,
                                       int& found, marlString& outUid, marlString& outNativeId) {
    found = 0;
    outUid = marlString();
    outNativeId = marlString();
    // Without keys each row would match, and an update would have no particular row to aim at.
    if (keys.empty() && updateExisting) {
        return 0;
    }
    uint32_t id = 0;
    if (!RecordsetCreate(id)) {
        return 0;
    }
    for (const ColumnValuePair& key : keys) {
        RecordsetAddFilterColumn(id, key.name, marlString(L"="), key.value, 0, 0);
    }
    // RecordsetOpen adds its isActive filter here too, so unless a key names isActive, a row
    // marked "N" does not count as a match and a new row is inserted beside it.
    if (!RecordsetOpen(id, table, marlString(), 1)) {
        RecordsetClose(id);
        return 0;
    }
    int64_t count = 0;
    RecordsetGetRecordCount(id, count);
    int result = 1;
    if (count == 0) {
        RecordsetAddNew(id);
        for (const ColumnValuePair& pair : values) {
            // The result is not looked at, so a generated column, or one that the table lacks, is
            // passed over and the others are still set.
            RecordsetSetColumnValue(id, pair.name, pair.value);
        }
        result = RecordsetUpdate(id, outUid, outNativeId);
    } else if (count == 1 && updateExisting) {
        found = 1;
        if (!RecordsetMoveFirst(id)) {
            RecordsetClose(id);
            return 0;
        }
        for (const ColumnValuePair& pair : values) {
            RecordsetSetColumnValue(id, pair.name, pair.value);
        }
        result = RecordsetUpdate(id, outUid, outNativeId);
    } else {
        found = 1;
    }
    RecordsetClose(id);
    return result;
}

int IDatabase::returnZeroThreeArgs(uint32_t, const marlString&, const marlString&) {
    return 0;
}

// Columns and the values of a row belong together by position, so columns have to be appended in
// the same order as the values that RecordsetAppendRow gets.
int IDatabase::RecordsetAppendColumn(uint32_t id, const marlString& name, int width, int numeric) {
    RecordsetEntry* entry = findEntry(id);
    if (entry == nullptr || !entry->open) {
        return 0;
    }
    RecordsetColumn& column = entry->columns.emplace_back();
    column.name = name;
    column.width = width;
    column.numeric = numeric;
    return 1;
}

int IDatabase::RecordsetAppendRow(uint32_t id, const marlString& uid,
                                  const std::vector<ColumnValuePair>& pairs) {
    for (auto& entry : m_recordsets) {
        if (entry->id == id && entry->open) {
            RecordsetRow row;
            row.marluid = uid;
            for (const ColumnValuePair& pair : pairs) {
                // Only the value of each pair is kept; its name is not compared with the columns.
                row.values.push_back(pair.value);
            }
            entry->pageRows.push_back(row);
            return 1;
        }
    }
    return 0;
}

// Turns the filters into conditions joined by "and", without the word WHERE, and adds the bound
// values to parameters in the order of their question marks. That order has to be kept when a
// branch is changed, or values would go to the wrong conditions. No filters give an empty text.
marlString IDatabase::buildFilterWhereText(const std::vector<RecordsetFilter>& filters,
                                           SqlParameters& parameters) const {
    marlString where;
    for (size_t i = 0; i < filters.size(); ++i) {
        const RecordsetFilter& filter = filters[i];
        // NativeID is compared as it is. Other columns are wrapped in UPPER, so that letter case
        // does not matter.
        bool bare = filter.column.equalsIgnoreCaseChars(L"NativeID");
        marlString column = bare ? filter.column : L"UPPER(" + filter.column + L")";
        // Equality is a key look-up: written so that the column's index answers it.
        const bool keyed =
            !bare && (filter.op.equalsIgnoreCaseChars(L"=") || filter.op.equalsIgnoreCaseChars(L"<>"));
        marlString value = filter.value;
        // The value must be in capitals to match UPPER(column). A keyed comparison is left out
        // because sqlCaseFreeCompare deals with letter case itself, and an expression gets its own
        // UPPER in the SQL.
        if (!bare && !keyed && !filter.expression) {
            value.toUpper();
        }
        // An expression is program SQL and goes in as it is; a value is always bound.
        marlString operand;
        if (filter.expression) {
            operand = bare ? filter.value : L"UPPER(" + filter.value + L")";
        } else {
            operand = L"?";
        }
        // Builds the LIKE condition with the given wildcards around the value: "contains" with
        // "ab" on a column Name binds %AB%. Wildcards inside the value are escaped, so they are
        // searched for as plain characters.
        auto likeTerm = [&](const wchar_t* before, const wchar_t* after) {
            if (filter.expression) {
                return column + L" LIKE " + operand;
            }
            // UPPER() and LIKE of SQLite know the case of ASCII letters only: the other letters'
            // small and capital forms are each looked for.
            const std::vector<marlString> spellings = sqlCaseSpellings(value, m_dialect);
            marlString terms;
            for (const marlString& spelling : spellings) {
                parameters.addText(marlString(before) + sqlEscapeLike(spelling, m_likeDialect) + after);
                terms += (terms.isEmpty() ? L"" : L" OR ") + column + L" LIKE ?" +
                         sqlLikeEscapeClause(m_likeDialect);
            }
            // Several spellings are joined by OR and need the brackets, since "and" binds more
            // tightly and would otherwise tie the next filter to the last spelling only.
            return spellings.size() > 1 ? L"(" + terms + L")" : terms;
        };
        const bool like =
            filter.op.equalsIgnoreCaseChars(L"contains") || filter.op.equalsIgnoreCaseChars(L"startsWith") ||
            filter.op.equalsIgnoreCaseChars(L"%") || filter.op.equalsIgnoreCaseChars(L"endsWith");
        marlString term;
        if (filter.expression && filter.column.isEmpty()) {
            // A whole condition of program text.
            term = L"(" + filter.value + L")";
        } else if (filter.numeric == kFilterNumeric && filter.expression && !like) {
            // Two columns of the same row compared as numbers, a missing value counting as 0.
            term = L"COALESCE(" + filter.column + L",0)" + filter.op + L"COALESCE(" + filter.value + L",0)";
        } else if (filter.numeric == kFilterNumeric && !filter.expression && !like) {
            // A comparison by number; a value that is no number matches nothing.
            double number = 0.0;
            if (parseFilterNumber(filter.value, number)) {
                parameters.addNumber(number);
                // A missing value counts as 0, so a filter for less than 5 also finds rows where
                // the column is empty.
                term = L"COALESCE(" + filter.column + L",0)" + filter.op + L"?";
            } else {
                // Always false, and with no question mark, so no parameter is added for it.
                term = L"1=0";
            }
        } else if (filter.op.equalsIgnoreCaseChars(L"contains")) {
            term = likeTerm(L"%", L"%");
        } else if (filter.op.equalsIgnoreCaseChars(L"startsWith") || filter.op.equalsIgnoreCaseChars(L"%")) {
            term = likeTerm(L"", L"%");
        } else if (filter.op.equalsIgnoreCaseChars(L"endsWith")) {
            term = likeTerm(L"%", L"");
        } else {
            // An expression stands in the SQL itself and has no question mark, so binding a value
            // for it would shift the parameters that follow.
            if (!filter.expression) {
                parameters.addText(value);
            }
            if (keyed) {
                const marlString given = filter.expression ? filter.value : operand;
                term = sqlCaseFreeCompare(filter.column, filter.op.equalsIgnoreCaseChars(L"=") ? L"=" : L"<>",
                                          given, getSqlDialect());
                if (filter.op.equalsIgnoreCaseChars(L"<>")) {
                    // In SQL a comparison with NULL is not true, so rows without a value would
                    // drop out of "<>" without this test.
                    term = L"(" + term + L" or " + filter.column + L" IS NULL  )";
                }
            } else if (filter.op.equalsIgnoreCaseChars(L"<>")) {
                term = L"(" + column + L"<>" + operand + L" or " + filter.column + L" IS NULL  )";
            } else {
                // Other operators such as > compare as text here, where "10" comes before "9"; an
                // order by number needs the numeric form above.
                term = column + filter.op + operand;
            }
        }
        if (i > 0) {
            where += L" and ";
        }
        where += term;
    }
    return where;
}
