// The sortable table's model: columns, filters, loading through a recordset, cell values,
// selection, sorting and lookups.
#include "marlTable.h"

#include "IDatabase.h"
#include "marlApplication.h"
#include "marlDates.h"

namespace {

IDatabase* database() {
    return marlApplication::getInstance().getDatabase();
}

// Upper-cases a copy to make the key of both lookup maps, so "ab1" and "AB1" find the same entry.
std::wstring folded(const marlString& code) {
    marlString copy = code;
    copy.toUpper();
    return copy.str();
}

// The display columns of a lookup: split at "+", a run of "+" separating once.
std::vector<marlString> displayColumnNames(const marlString& text) {
    std::vector<marlString> names;
    marlString current;
    for (int i = 0; i < text.length(); ++i) {
        const wchar_t c = text.getCharAt(i);
        if (c == L'+') {
            if (!current.isEmpty())
                names.push_back(current);
            current = marlString();
        } else {
            current += c;
        }
    }
    if (!current.isEmpty())
        names.push_back(current);
    // Keeps the result from ever being empty: an empty text gives one empty name, and "+" alone
    // gives "+" itself. "First++Last" gives the two names "First" and "Last".
    if (names.empty())
        names.push_back(text);
    return names;
}

} // namespace

marlTable::marlTable() {
    setClassName(marlString(L"marlTable"));
    setFrameShown(1);
}

// The recordset belongs to the table and is released here if still open; the step is skipped when
// the application has no database any more.
marlTable::~marlTable() {
    if (m_isOpen)
        if (IDatabase* db = database())
            db->RecordsetClose(m_recordsetId);
}

void marlTable::setTitle(const marlString& title) {
    m_title = title;
    repaint();
}

// The unnamed arguments are ignored. The kind decides how the option is read, and visibility
// decides where the column lands in the list.
int marlTable::addColumn(const marlString& name, const marlString& caption, int width, int alignment,
                         int option, int kind, const marlString& mask, int, int, marlColor colorA,
                         marlColor colorB, int visible, int, int, int, int showTotal, const marlString&,
                         const marlString&, int maxLength) {
    ListBaseColumn column;
    column.name = name;
    column.caption = caption;
    column.weight = width;
    column.alignment = alignment;
    column.kind = kind;
    column.mask = mask;
    column.colorA = colorA;
    column.colorB = colorB;
    column.visible = visible;
    column.showTotal = showTotal;
    column.maxLength = maxLength;
    column.editable = option;
    // Kind 5 is stored as 11, so any later test of this column's kind must look for 11.
    if (kind == 5) {
        column.kind = 11;
    } else if (kind == kTelephone) {
        getDefaultPhoneMask(column.mask);
    } else if (kind == kDate) {
        // For a date the option does not allow typing; it turns on the date button and forces left
        // alignment.
        column.hasDateButton = option ? 1 : 0;
        column.editable = 0;
        if (option)
            column.alignment = AlignLeft;
    } else if (kind == kAction || kind == kTime || kind == kStamp) {
        column.editable = 0;
    }
    // Visible columns always come before hidden ones, and getVisibleColumnCount depends on it.
    // With A visible and H hidden, adding a visible B gives A, B, H, so the index of H moves from
    // 1 to 2. A hidden column goes to the end with weight 0.
    if (!visible) {
        column.weight = 0;
        m_columns.push_back(std::move(column));
    } else {
        auto firstHidden = m_columns.begin();
        while (firstHidden != m_columns.end() && firstHidden->visible)
            ++firstHidden;
        m_columns.insert(firstHidden, std::move(column));
    }
    return static_cast<int>(m_columns.size()) - 1;
}

int marlTable::addFilter(const marlString& column, const marlString& op, const marlString& value, int optionA,
                         int optionB) {
    // The term has no effect on a table that is already open; it waits here for the next
    // openTable.
    m_filters.push_back(Filter{column, op, value, optionA, optionB});
    return 1;
}

void marlTable::forgetLookupReloads() {
    for (ListBaseColumn& column : m_columns)
        column.lookupReloaded = 0;
}

// Any earlier recordset is closed first, so a failed open leaves the table closed rather than
// showing old rows. The filter terms are dropped only after success; after a failure they are
// still there for another try.
int marlTable::openTable(const marlString& tableName, int repaintFlag) {
    closeTable();
    IDatabase* db = database();
    if (db && db->RecordsetCreate(m_recordsetId)) {
        // The values are bound by the recordset, which also escapes them for LIKE.
        for (const Filter& f : m_filters)
            db->RecordsetAddFilterColumn(m_recordsetId, f.filterColumn, f.filterOperator, f.filterValue,
                                         f.filterOptionA, f.filterOptionB);
        // A reopened table keeps the order its header arrow shows.
        const bool sorted = !m_sortColumn.isEmpty() && findColumnIndex(m_sortColumn) >= 0;
        // The remembered column is used only if it is still among the columns. Without one, an
        // empty name and ascending order are passed, whatever m_sortDirection holds.
        if (db->RecordsetOpen(m_recordsetId, tableName, sorted ? m_sortColumn : marlString(),
                              sorted ? (m_sortDirection == L'A' ? 1 : 0) : 1)) {
            m_isOpen = 1;
            m_filters.clear();
            forgetLookupReloads();
        } else {
            db->RecordsetClose(m_recordsetId);
        }
    }
    if (repaintFlag)
        repaint();
    return m_isOpen;
}

void marlTable::closeTable() {
    if (m_isOpen)
        if (IDatabase* db = database())
            db->RecordsetClose(m_recordsetId);
    // Must be cleared before setSelection below, which asks for the row count and would otherwise
    // query the recordset just closed.
    m_isOpen = 0;
    m_rowCount = 0;
    m_modified = 0;
    m_editActive = 0;
    m_firstVisibleRow = 0;
    m_firstVisibleColumn = 0;
    setSelection(0, 0);
}

// Asks the database on each call and keeps the answer in m_rowCount. A closed table, a missing
// database or a failed count all give 0, so callers can use the result directly as a range limit.
int64_t marlTable::getRowCount() {
    m_rowCount = 0;
    if (m_isOpen) {
        int64_t count = 0;
        if (IDatabase* db = database(); db && db->RecordsetGetRecordCount(m_recordsetId, count))
            m_rowCount = count;
    }
    return m_rowCount;
}

int64_t marlTable::getLineCount() {
    return getRowCount();
}

bool marlTable::hasRows() {
    return getVisibleColumnCount() > 0 && getRowCount() > 0;
}

// Clears the value first, so a failure never leaves an old text behind. An action column answers
// with its caption and needs no stored data. Other names go to the recordset even if no such
// column was added, which lets an owner read fields it does not show. The read moves the
// recordset's current row.
int marlTable::getValueAt(int64_t row, const marlString& column, marlString& value) {
    value = marlString();
    if (row < 0 || row >= getRowCount())
        return 0;
    const int index = findColumnIndex(column);
    if (index >= 0 && m_columns[index].kind == kAction) {
        value = m_columns[index].caption;
        return 1;
    }
    IDatabase* db = database();
    return db && db->RecordsetMoveTo(m_recordsetId, row) &&
           db->RecordsetGetColumnValue(m_recordsetId, column, value);
}

// Nothing is stored, whatever the column; 1 is returned only for an action column.
int marlTable::setValueAt(int64_t, const marlString& column, const marlString&) {
    const int index = findColumnIndex(column);
    return index >= 0 && m_columns[index].kind == kAction ? 1 : 0;
}

// Ignores case and returns the first match, so of two columns with the same name the later one
// cannot be reached by name.
int marlTable::findColumnIndex(const marlString& name) const {
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.equalsIgnoreCase(name))
            return static_cast<int>(i);
    return -1;
}

// The pointer leads into m_columns and is valid only until a column is added.
marlTable::ListBaseColumn* marlTable::findColumn(const marlString& name) {
    const int index = findColumnIndex(name);
    return index >= 0 ? &m_columns[index] : nullptr;
}

int marlTable::getColumnName(int index, marlString& name) const {
    if (index < 0 || index >= static_cast<int>(m_columns.size()))
        return 0;
    name = m_columns[index].name;
    return 1;
}

// Stops at the first hidden column, which is enough because addColumn keeps the visible ones in
// front.
int marlTable::getVisibleColumnCount() const {
    int n = 0;
    while (n < static_cast<int>(m_columns.size()) && m_columns[n].visible)
        ++n;
    return n;
}

void marlTable::setSelection(int64_t row, int column) {
    const int64_t count = getRowCount();
    // A table with neither rows nor columns goes back to cell 0, 0. With columns but no rows, the
    // range check below refuses every position and the selection stays as it was.
    if (count == 0 && m_columns.empty()) {
        m_selectedRow = 0;
        m_selectedColumn = 0;
        return;
    }
    if (row < 0 || row >= count || column < 0 || column >= static_cast<int>(m_columns.size()))
        return;
    // Compared before the members are overwritten; afterwards the difference could no longer be
    // seen.
    const bool rowChanged = row != m_selectedRow;
    const bool cellChanged = rowChanged || column != m_selectedColumn;
    m_selectedRow = row;
    m_selectedColumn = column;
    m_dropDownOpen = 0;
    m_editActive = 0;
    if (cellChanged) {
        m_caretPos = 0;
        m_scrollStart = 0;
        m_scrollEnd = -1;
    }
    // Listeners hear of a new row only; moving to another column of the same row is silent.
    if (rowChanged) {
        SelectionEvent event;
        event.setCode(getId());
        event.setSourceId(getId());
        event.setRow(row);
        fireSelectionEvent(event);
    }
}

// The stored row is checked against the current count, because rows may have gone since it was
// selected. The caller then gets -1 and a return of 0.
int marlTable::getSelectedRow(int64_t& row) {
    if (m_selectedRow >= 0 && m_selectedRow < getRowCount()) {
        row = m_selectedRow;
        return 1;
    }
    row = -1;
    return 0;
}

int marlTable::sortBy(const marlString& column, int ascending) {
    const int index = findColumnIndex(column);
    if (m_columns.empty() || getRowCount() == 0 || index < 0 || m_columns[index].kind == kAction)
        return 0;
    // Done before the reorder is tried, so row 0 stays selected even if the database refuses.
    setSelection(0, m_selectedColumn);
    IDatabase* db = database();
    if (!db || !db->RecordsetReorder(m_recordsetId, m_columns[index].name, ascending))
        return 0;
    // Recorded only after the database accepted the order, so the header arrow and the next
    // openTable follow an order that was really applied.
    m_sortDirection = ascending ? L'A' : L'D';
    m_sortColumn = m_columns[index].name;
    m_firstVisibleRow = 0;
    m_firstVisibleColumn = 0;
    m_lastVisibleRow = -1;
    m_editActive = 0;
    forgetLookupReloads();
    setSelection(m_selectedRow, m_selectedColumn);
    repaint();
    return 1;
}

void marlTable::raiseCellChanged(int64_t row, int column, const marlString& oldValue,
                                 const marlString& newValue) {
    ChangeEvent event;
    event.setCode(getId());
    event.setSourceId(getId());
    event.setRow(row);
    event.setColumn(column);
    event.setChangeText1(oldValue);
    event.setChangeText2(newValue);
    fireDataChangeEvent(event);
}

// Reads through a recordset of its own, so the current row of the table's recordset is not
// disturbed.
int marlTable::loadLookup(ListBaseColumn& column) {
    column.lookupEntries.clear();
    column.lookupIndex.clear();
    // Set before the checks, so an attempt that fails also counts and getLookupText does not
    // repeat it for each cell.
    column.lookupReloaded = 1;
    if (!m_isOpen || column.lookupTable.isEmpty())
        return 0;
    IDatabase* db = database();
    uint32_t id = 0;
    if (!db || !db->RecordsetCreate(id))
        return 0;
    ++m_lookupLoads;
    const std::vector<marlString> names = displayColumnNames(column.lookupDisplayColumns);
    if (db->RecordsetOpen(id, column.lookupTable, marlString(), 1) && db->RecordsetMoveFirst(id)) {
        do {
            LookupEntry entry;
            db->RecordsetGetColumnValue(id, column.lookupCodeColumn, entry.code);
            for (const marlString& name : names) {
                marlString value;
                db->RecordsetGetColumnValue(id, name, value);
                // Skipping empty parts avoids stray spaces: "Ann", "" and "Lee" become "Ann Lee".
                if (value.isEmpty())
                    continue;
                if (!entry.text.isEmpty())
                    entry.text += L" ";
                entry.text += value;
            }
            // The first entry of a code is the one a search finds.
            column.lookupIndex.emplace(folded(entry.code), column.lookupEntries.size());
            // Pushed after indexing, because the size before the push is this entry's position.
            column.lookupEntries.push_back(std::move(entry));
        } while (db->RecordsetMoveNext(id));
    }
    db->RecordsetClose(id);
    return 1;
}

// On a closed table this only stores the description; the entries are then read when getLookupText
// first misses after opening.
int marlTable::setColumnLookup(const marlString& columnName, const marlString& lookupTable,
                               const marlString& codeColumn, const marlString& displayColumns, int option) {
    m_dropDownOpen = 0;
    ListBaseColumn* column = findColumn(columnName);
    if (!column)
        return 0;
    column->lookupEntries.clear();
    column->lookupIndex.clear();
    column->lookupTable = lookupTable;
    column->lookupCodeColumn = codeColumn;
    column->lookupDisplayColumns = displayColumns;
    column->lookupOption = option;
    if (m_isOpen)
        loadLookup(*column);
    return 1;
}

int marlTable::getLookupText(const marlString& columnName, const marlString& code, marlString& text) {
    // Tested before the column is searched for, so it applies even if no such column was added. A
    // code of "0" gives this text.
    if (columnName.equalsIgnoreCaseChars(L"identityemployeeno") && code.toLong() < 1) {
        text = marlString(L"Administrator");
        return 1;
    }
    ListBaseColumn* column = findColumn(columnName);
    if (!column)
        return 0;
    const std::wstring key = folded(code);
    auto found = column->lookupIndex.find(key);
    // A closed table answers from entries already loaded, for lookup columns only. It neither
    // reads the database nor records a miss.
    if (!m_isOpen) {
        if (column->kind != kLookup || found == column->lookupIndex.end())
            return 0;
        text = column->lookupEntries[found->second].text;
        return 1;
    }
    if (found != column->lookupIndex.end()) {
        text = column->lookupEntries[found->second].text;
        return 1;
    }
    auto missed = column->missIndex.find(key);
    if (missed != column->missIndex.end()) {
        text = column->lookupMisses[missed->second].text;
        return 1;
    }
    // One reload per open or sort picks up entries added since; after it, a miss is remembered.
    if (!column->lookupReloaded) {
        loadLookup(*column);
        found = column->lookupIndex.find(key);
        if (found != column->lookupIndex.end()) {
            text = column->lookupEntries[found->second].text;
            return 1;
        }
    }
    // The code itself becomes the text, so an unknown code is shown as it is stored, and the next
    // cell with it is answered from missIndex without a database read.
    column->missIndex.emplace(key, column->lookupMisses.size());
    column->lookupMisses.push_back(LookupEntry{marlRect(), code, code});
    text = code;
    return 1;
}

marlString marlTable::shownText(const ListBaseColumn& column, const marlString& value) {
    // An empty cell stays empty; without this a number column would format its fallback of -1.
    if (value.isEmpty())
        return value;
    marlString shown = value;
    switch (column.kind) {
    case kLookup:
        // The result is ignored on purpose: when nothing is found, shown still holds the raw
        // value.
        getLookupText(column.name, value, shown);
        break;
    case kMasked:
    case kTelephone:
        shown.applyMask(column.mask);
        break;
    case kNumber:
        shown.setDoublePadded(value.toDouble(-1), 2, 0, L' ');
        break;
    case kDate:
        shown = formatDateForDisplay(value);
        break;
    case kTime:
        shown = formatTimeForDisplay(value);
        break;
    case kStamp:
        // The length selects the format: 8 characters are a date alone, 14 or 17 a date with time.
        // Any other length is shown unchanged.
        if (value.length() == 8)
            shown = formatDateForDisplay(value);
        else if (value.length() == 14 || value.length() == 17)
            shown = formatTimestampForDisplay(value);
        break;
    default:
        break;
    }
    return shown;
}

void marlTable::scrollToLine(int64_t line) {
    const int64_t count = getRowCount();
    if (line < 0 || line >= count)
        return;
    m_firstVisibleRow = line;
    m_lastVisibleRow = line + m_visibleRowCount - 1;
    if (m_lastVisibleRow > count - 1) {
        m_lastVisibleRow = count - 1;
        m_firstVisibleRow = std::max<int64_t>(0, m_lastVisibleRow - m_visibleRowCount + 1);
    }
    setSelection(m_firstVisibleRow, m_selectedColumn);
    repaint();
}
