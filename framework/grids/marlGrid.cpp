/*
 * Keeps the grid's columns, selection and scroll position, and reaches the rows only through the
 * virtual source methods. Cell reads go through getValueByColumnName, which sends computed columns
 * to the listener and the others to the source. Lookup columns turn keys into names from two
 * stores: the choices filled by setColumnLookup and the names that loadLookupNames reads for a
 * range of rows. Visible columns are kept ahead of hidden ones, which the counting of visible
 * columns relies on. Methods that change what is shown ask for a repaint, while selection events
 * are raised only at certain places, so a caller that moves the selection itself should not expect
 * one.
 */
#include "marlGrid.h"

#include "IDatabase.h"
#include "marlApplication.h"
#include "marlSqlText.h"

#include <algorithm>

namespace {

// The walk-in customer's key.
const wchar_t* const kWalkInCustomer = L"99999999";
// The drop-down list of a lookup cell offers the first rows; the names shown are read for the
// rows in view, any number.
constexpr size_t kMaxLookupChoices = 256;
// Names kept per column before the oldest are dropped and read again when shown.
constexpr size_t kMaxKeptNames = 20000;

// Keys that differ only in letter case share one entry in a column's names, so every store and
// search in that map must use this form.
std::wstring foldedKey(const marlString& key) {
    marlString folded = key;
    folded.toLower();
    return folded.str();
}

// The key, then each display column, joined by a space as the drop-down list shows them.
marlString displayText(IDatabase* db, uint32_t id, const std::vector<marlString>& names) {
    marlString text;
    for (const marlString& name : names) {
        // The space depends on what is already joined, not on the new part: an empty first part
        // leaves no leading space, but an empty middle part leaves two spaces in a row.
        marlString part;
        db->RecordsetGetColumnValue(id, name, part);
        if (!text.isEmpty())
            text += L" ";
        text += part;
    }
    return text;
}

} // namespace

marlGrid::marlGrid() {
    setClassName(L"marlGrid");
}

marlGrid::~marlGrid() = default;

// The first match wins, so a second column of the same name cannot be reached by name.
int marlGrid::findColumn(const marlString& name) const {
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.equalsIgnoreCase(name))
            return static_cast<int>(i);
    return -1;
}

// The count is asked of the source on every call, because rows can come and go there without the
// grid being told.
bool marlGrid::isRow(int64_t row) {
    return row >= 0 && row < sourceGetRowCount();
}

bool marlGrid::isVisibleColumn(int column) const {
    return column >= 0 && column < static_cast<int>(m_columns.size()) && m_columns[column].visible;
}

// Stops at the first hidden column. That gives the full count only because addColumn puts each
// visible column before the hidden ones.
int marlGrid::countVisibleColumns() const {
    int count = 0;
    while (count < static_cast<int>(m_columns.size()) && m_columns[count].visible)
        ++count;
    return count;
}

int marlGrid::addColumn(const marlString& name, const marlString& caption, int width, int alignment,
                        int editable, int type, const marlString& format, int, int, marlColor, marlColor,
                        int visible, int, int, int, int, const marlString&, const marlString&, int) {
    return addColumn(marlColumnSetup{.name = name,
                                     .caption = caption,
                                     .width = width,
                                     .alignment = alignment,
                                     .editable = editable,
                                     .type = type,
                                     .format = format,
                                     .visible = visible});
}

int marlGrid::addColumn(const marlColumnSetup& fields) {
    marlGridColumn column;
    column.name = fields.name;
    column.caption = fields.caption;
    column.width = fields.width;
    column.alignment = fields.alignment;
    column.editable = fields.editable;
    column.type = fields.type;
    column.format = fields.format;
    column.visible = fields.visible;
    // Amount and decimal columns hold numbers from the start; a column of another type becomes one
    // through setColumnNumber.
    column.holdsNumber = fields.type == kGridAmount || fields.type == kGridDecimal ? 1 : 0;
    // A visible column goes in front of the first hidden one: with A visible and B hidden, adding
    // visible C gives A, C, B. The hidden columns move up one index, so an index or reference
    // taken earlier may no longer fit.
    auto at = m_columns.end();
    if (column.visible) {
        for (auto it = m_columns.begin(); it != m_columns.end(); ++it) {
            if (!it->visible) {
                at = it;
                break;
            }
        }
    }
    m_columns.insert(at, column);
    if (column.type == kGridComputed)
        ++m_computedColumns;
    m_wholeTextMark = 0;
    repaint();
    return static_cast<int>(m_columns.size()) - 1;
}

void marlGrid::setColumnNumber(const marlString& columnName, const NumberField& rules) {
    const int index = findColumn(columnName);
    if (index < 0)
        return;
    m_columns[index].holdsNumber = 1;
    m_columns[index].numberRules = rules;
}

void marlGrid::setColumnMaxLength(const marlString& columnName, int maxLength) {
    const int index = findColumn(columnName);
    if (index >= 0)
        m_columns[index].maxLength = maxLength;
}

// The rules are copied and named on each call, so messages follow the caption; its line breaks
// become spaces, as in "Unit<br>Price" to "Unit Price".
NumberField marlGrid::numberField(const marlGridColumn& column) const {
    NumberField field = column.numberRules;
    field.name = column.caption;
    field.name.replace(L"<br>", L" ");
    return field;
}

// Goes column by column, then down the rows, so a bad cell in row 50 of the first column is
// reported before one in row 2 of the second. Hidden columns are checked too if they are editable.
int marlGrid::checkNumberCells() {
    const int64_t rows = sourceGetRowCount();
    for (int c = 0; c < getColumnCount(); ++c) {
        const marlGridColumn& column = m_columns[c];
        if (!column.holdsNumber || !column.editable)
            continue;
        for (int64_t row = 0; row < rows; ++row) {
            marlString text;
            getValueByColumnName(row, column.name, text);
            double value = 0.0;
            marlString error;
            if (readNumberField(numberField(column), text, value, error))
                continue;
            // The selection is moved and its event raised before the box opens, so listeners
            // already know the failing cell while the message is up.
            m_selectedRow = row;
            m_selectedColumn = c;
            resetEditor();
            refreshWholeTextMark();
            repaint();
            fireSelectionChanged();
            showErrorMessage(error, marlString());
            return 0;
        }
    }
    return 1;
}

void marlGrid::setColumnLookup(const marlString& columnName, const marlString& lookupTable,
                               const marlString& keyColumn, const marlString& displayColumns, int marks) {
    const int index = findColumn(columnName);
    if (index < 0 || m_columns[index].type != kGridLookup)
        return;
    marlGridColumn& column = m_columns[index];
    column.lookupMarks = marks;
    column.lookupTable = lookupTable;
    column.lookupKeyColumn = keyColumn;
    column.lookupDisplayColumns = displayColumns;
    // Both stores hold texts of the previous lookup table and would answer for the new one if
    // kept.
    column.choices.clear();
    column.names.clear();
    // A mark is read for the rows in view only: most rows of its table may hold no key at all.
    if (marks)
        return;
    // The fixed choice goes in before the database is asked for, so it is there even without one.
    // Being first in the list, it also wins over a table row with the same key.
    if (lookupTable.contains(L"Employee", true))
        column.choices.emplace_back(marlString(L"0"), marlString(L"Administrator"));
    else if (lookupTable.contains(L"Customer", true))
        column.choices.emplace_back(marlString(kWalkInCustomer), marlString(L"Walk-in Customer"));

    IDatabase* db = marlApplication::getInstance().getDatabase();
    if (!db)
        return;
    uint32_t id = 0;
    if (!db->RecordsetCreate(id))
        return;
    if (!db->RecordsetOpen(id, lookupTable, marlString(), 1) || !db->RecordsetMoveFirst(id)) {
        db->RecordsetClose(id);
        return;
    }
    std::vector<marlString> names;
    displayColumns.split(names, L"+");
    size_t added = 0;
    do {
        marlString key;
        db->RecordsetGetColumnValue(id, keyColumn, key);
        // In this do-while, continue goes to the loop condition, so the recordset still moves on.
        // A row without a key does not count towards the limit, and neither does the fixed choice:
        // a full list can hold 257 entries.
        if (key.isEmpty())
            continue;
        column.choices.emplace_back(key, displayText(db, id, names));
        ++added;
    } while (added < kMaxLookupChoices && db->RecordsetMoveNext(id));
    db->RecordsetClose(id);
}

// The choices are searched before the names. An empty entry in the names means the key was asked
// for and no text was found, so it counts as unknown here.
bool marlGrid::knownLookupText(const marlGridColumn& column, const marlString& key, marlString& text) const {
    for (const marlProperty& choice : column.choices) {
        if (choice.getName().equalsIgnoreCase(key)) {
            text = choice.getValue();
            return true;
        }
    }
    const auto named = column.names.find(foldedKey(key));
    if (named == column.names.end() || named->second.empty())
        return false;
    text = marlString(named->second);
    return true;
}

marlString marlGrid::lookupText(const marlGridColumn& column, const marlString& key) const {
    marlString text;
    if (knownLookupText(column, key, text))
        return text;
    // An ordinary lookup falls back to the key so that the cell still shows something; a mark
    // stays blank, because a missing row is its normal case.
    return column.lookupMarks ? marlString() : key;
}

// Both ends of the range are included, and a first row beyond the last reads nothing. For each
// lookup column it gathers the unknown keys, then fills in their names with one query.
void marlGrid::loadLookupNames(int64_t first, int64_t last) {
    IDatabase* db = nullptr;
    for (marlGridColumn& column : m_columns) {
        if (column.type != kGridLookup || column.lookupTable.isEmpty() || column.lookupKeyColumn.isEmpty())
            continue;
        // The whole map is dropped, and only before the keys are gathered; dropping it later would
        // lose the entries this page has just made. The limit can be passed by one page's keys
        // until the next call.
        if (column.names.size() > kMaxKeptNames)
            column.names.clear();
        // The keys in view that neither the list nor an earlier read knows.
        std::vector<marlString> wanted;
        for (int64_t r = first; r <= last; ++r) {
            marlString key;
            if (!getValueByColumnName(r, column.name, key) || key.isEmpty())
                continue;
            const std::wstring folded = foldedKey(key);
            // Skips keys met in an earlier call as well as repeats in this range, so ten rows with
            // the same customer ask for that key once.
            if (column.names.count(folded) != 0)
                continue;
            marlString text;
            const bool known = knownLookupText(column, key, text);
            // An unknown key gets an empty entry at once. If the query finds no row for it, the
            // entry stays and the key is not asked for again at every call.
            column.names.emplace(folded, known ? text.str() : std::wstring());
            if (!known)
                wanted.push_back(key);
        }
        if (wanted.empty())
            continue;
        if (db == nullptr)
            db = marlApplication::getInstance().getDatabase();
        uint32_t id = 0;
        if (db == nullptr || !db->RecordsetCreate(id))
            return;
        // One statement for the page, each key compared as every key look-up is.
        const int dialect = db->getSqlDialect();
        // The keys are cell values that become part of the statement's text, so each one is quoted
        // for the database's dialect first.
        std::vector<marlString> keys;
        for (const marlString& key : wanted)
            keys.push_back(sqlQuote(key, dialect));
        // NULL needs its own test, since in SQL a comparison of NULL with 'N' is not true and such
        // rows would drop out. A key whose row is marked 'N' stays unknown.
        db->RecordsetSetWhereGroupByAndOrderByClause(id,
                                                     sqlCaseFreeIn(column.lookupKeyColumn, keys, dialect) +
                                                         L" AND (isactive IS NULL OR isactive<>'N')");
        std::vector<marlString> names;
        column.lookupDisplayColumns.split(names, L"+");
        if (db->RecordsetOpen(id, column.lookupTable, marlString(L"NativeID"), 1)) {
            for (int more = db->RecordsetMoveFirst(id); more; more = db->RecordsetMoveNext(id)) {
                marlString key;
                db->RecordsetGetColumnValue(id, column.lookupKeyColumn, key);
                // Replaces the empty entry made above. The key is folded again because the table
                // may spell it in another letter case than the cell does.
                if (!key.isEmpty())
                    column.names[foldedKey(key)] = displayText(db, id, names).str();
            }
        }
        db->RecordsetClose(id);
    }
}

void marlGrid::addSortableColumn(const marlString& columnName) {
    m_sortableColumns.push_back(columnName);
}

// Takes columns, rows, filters, selection and scrolling back to the start, while the title and the
// appearance settings stay. The count of computed columns must fall to zero together with the
// columns. No selection event is raised.
int marlGrid::reset() {
    m_columns.clear();
    m_computedColumns = 0;
    sourceDeleteAllRows();
    m_filters.clear();
    m_pointerX = -1;
    m_pointerY = -1;
    m_selectedRow = -1;
    m_selectedColumn = -1;
    m_lastShownRow = -1;
    m_lastShownColumn = -1;
    m_firstShownRow = 0;
    m_firstShownColumn = 0;
    m_buttonDown = 0;
    m_modified = 0;
    resetEditor();
    m_wholeTextMark = 0;
    repaint();
    return 1;
}

// Only records the condition: nothing is reloaded or repainted here, and derived grids get at the
// list through getFilters.
void marlGrid::addFilter(const marlString& column, const marlString& op, const marlString& value, int option1,
                         int option2) {
    m_filters.emplace_back(column, op, value, option1, option2);
}

void marlGrid::removeAllFilters() {
    m_filters.clear();
}

void marlGrid::setTitle(const marlString& title) {
    m_title = title;
    repaint();
}

void marlGrid::setRowHeaderShown(int flag) {
    m_rowHeaderShown = flag;
    repaint();
}

void marlGrid::setPagerShown(int flag) {
    m_pagerShown = flag;
    repaint();
}

void marlGrid::setRowHeight(int pixels) {
    m_requestedRowHeight = pixels;
    repaint();
}

void marlGrid::setAddRowButtonShown(int flag) {
    m_addRowButtonShown = flag;
    repaint();
}

void marlGrid::setDeleteRowButtonShown(int flag) {
    m_deleteRowButtonShown = flag;
    repaint();
}

// A disabled grid answers false to the three action checks, so a caller that tests commands with
// them needs no enabled check of its own.
bool marlGrid::isAddRowAction(const marlString& command) const {
    return isEnabled() && command.equalsIgnoreCaseChars(L"ADDROW");
}

bool marlGrid::isEditRowAction(const marlString& command) const {
    return isEnabled() && command.equalsIgnoreCaseChars(L"EDITROW");
}

bool marlGrid::isDeleteRowAction(const marlString& command) const {
    return isEnabled() && command.equalsIgnoreCaseChars(L"DELETEROW");
}

// The value is reset before the column name is used, so the two arguments must not be the same
// string object.
int marlGrid::getValueByColumnName(int64_t row, const marlString& column, marlString& value) {
    value.assign(nullptr);
    // The name is searched for only when the grid has computed columns. A name not found among the
    // columns goes to the source like any other, so source fields without a column can be read
    // too.
    const int index = m_computedColumns > 0 ? findColumn(column) : -1;
    if (index >= 0 && m_columns[index].type == kGridComputed) {
        if (!isRow(row))
            return 0;
        // Without a listener a computed cell still counts as read, and the answer is 1.
        if (m_computedListener)
            value = m_computedListener->computeColumnValue(getId(), row, column);
        return 1;
    }
    // Every data source answers 0 for a row out of range.
    return sourceGetCellValue(row, column, value);
}

int marlGrid::getSelectedValueByColumnName(const marlString& column, marlString& value) {
    return getValueByColumnName(m_selectedRow, column, value);
}

// On failure the caller's number is left as it was, so the return value must be checked first; the
// double and bool forms work the same way.
int marlGrid::getIntValueByColumnName(int64_t row, const marlString& column, int& value) {
    marlString text;
    if (!getValueByColumnName(row, column, text))
        return 0;
    value = static_cast<int>(text.toLong());
    return 1;
}

int marlGrid::getDoubleValueByColumnName(int64_t row, const marlString& column, double& value) {
    marlString text;
    if (!getValueByColumnName(row, column, text))
        return 0;
    value = text.toDouble(-1);
    return 1;
}

int marlGrid::getBoolValueByColumnName(int64_t row, const marlString& column, int& value) {
    marlString text;
    if (!getValueByColumnName(row, column, text))
        return 0;
    // Only Y and TRUE, in either letter case, mean 1; any other text, an empty one included, gives
    // 0.
    value = text.equalsIgnoreCaseChars(L"Y") || text.equalsIgnoreCaseChars(L"TRUE") ? 1 : 0;
    return 1;
}

// For values set by the program: the grid is not marked modified and no change event is raised,
// unlike an edit by the user.
int marlGrid::setValueAt(int64_t row, const marlString& column, const marlString& value) {
    if (!isRow(row) || !sourceSetCellValue(row, column, value))
        return 0;
    repaint();
    return 1;
}

int marlGrid::setSelectedRowValue(const marlString& column, const marlString& value) {
    if (m_selectedRow < 0)
        return 0;
    return setValueAt(m_selectedRow, column, value);
}

int marlGrid::deleteRow(int64_t row) {
    if (!isRow(row) || !sourceDeleteRow(row))
        return 0;
    const int64_t count = sourceGetRowCount();
    // The selection is an index and changes only when it falls past the end: with five rows and
    // row 4 selected, deleting one leaves four and selects row 3. Deleting the only row gives -1.
    // The event is raised in this case alone.
    if (m_selectedRow >= count) {
        m_selectedRow = count - 1;
        repaint();
        fireSelectionChanged();
    } else {
        repaint();
    }
    return 1;
}

int marlGrid::removeAllRows() {
    // An already empty grid answers 0, the same as a source that refuses, so 0 does not always
    // mean that rows are left.
    if (sourceGetRowCount() <= 0 || !sourceDeleteAllRows())
        return 0;
    m_firstShownRow = 0;
    m_modified = 0;
    m_wholeTextMark = 0;
    m_lastShownRow = -1;
    m_selectedRow = -1;
    repaint();
    return 1;
}

int64_t marlGrid::getSelectedRow() {
    // The source can lose its rows without the grid's knowledge, so a remembered selection is not
    // reported when there are none.
    if (sourceGetRowCount() <= 0)
        return -1;
    return m_selectedRow;
}

// Selecting the current row again succeeds without a repaint. A row above the view becomes the
// first one shown; for a row further down the scroll position is left alone here. No selection
// event is raised.
int marlGrid::setSelectedRow(int64_t row) {
    if (!isRow(row))
        return 0;
    if (row == m_selectedRow)
        return 1;
    m_selectedRow = row;
    if (row < m_firstShownRow)
        m_firstShownRow = row;
    refreshWholeTextMark();
    repaint();
    return 1;
}

void marlGrid::showNewestRow(NewestRow where) {
    const int64_t count = sourceGetRowCount();
    if (count <= 0)
        return;
    if (where == NewestRow::First) {
        m_selectedRow = 0;
        m_firstShownRow = 0;
    } else {
        // With 100 rows and a page of 20, row 99 is selected and row 80 comes first; with 5 rows
        // the difference is negative and the view starts at row 0.
        m_selectedRow = count - 1;
        // Before the first paint the page is not known: the paint brings the selection into view.
        m_firstShownRow = m_pageSize > 0 ? std::max<int64_t>(0, count - m_pageSize) : 0;
    }
    resetEditor();
    refreshWholeTextMark();
    repaint();
}

int marlGrid::clearModified() {
    m_modified = 0;
    repaint();
    return 1;
}

// Code and source id both carry the grid's id, and the row may be -1 when nothing is selected, so
// listeners must allow for that.
void marlGrid::fireSelectionChanged() {
    SelectionEvent event;
    event.setCode(getId());
    event.setSourceId(getId());
    event.setRow(m_selectedRow);
    fireSelectionEvent(event);
}

void marlGrid::fireCellChanged(int64_t row, int column, const marlString& before, const marlString& after) {
    ChangeEvent event;
    event.setCode(getId());
    event.setSourceId(getId());
    event.setRow(row);
    event.setColumn(column);
    // The first text is the value before the edit and the second the value after it.
    event.setChangeText1(before);
    event.setChangeText2(after);
    fireDataChangeEvent(event);
}

// Works from the current selection, so it must be called after the selected row or column has
// changed. The range tests come first because the selected column may be -1 or left over from a
// longer column list.
void marlGrid::refreshWholeTextMark() {
    m_wholeTextMark = isEnabled() && m_selectedColumn >= 0 &&
                              m_selectedColumn < static_cast<int>(m_columns.size()) &&
                              m_columns[m_selectedColumn].editable
                          ? 1
                          : 0;
}

// Sets the caret and text scrolling back to the start, so that positions from one cell's text are
// not applied to another's.
void marlGrid::resetEditor() {
    m_caret = 0;
    m_firstShownChar = 0;
    m_lastShownChar = -1;
    m_scrollToCaret = 0;
}

// Columns, filters and the modified flag stay, unlike in reset. It neither repaints nor raises an
// event, so the caller has to do what is needed.
void marlGrid::resetSelectionAndScrolling() {
    m_selectedRow = -1;
    m_selectedColumn = -1;
    m_firstShownRow = 0;
    m_firstShownColumn = 0;
}
