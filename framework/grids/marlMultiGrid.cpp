// The multi-section grid's model: sections, tables, columns, rows and values.
#include "marlMultiGrid.h"

#include <algorithm>

namespace {

// Padding that one value may add in front of itself.
constexpr int kMaxPadding = 5000;

// Searches in column order, ignoring case, and returns -1 when no name matches. The index found is
// also the position of the column's text in Row::values.
int findColumn(const marlMultiGrid::Table& table, const marlString& name) {
    for (size_t k = 0; k < table.columns.size(); ++k)
        if (table.columns[k].name.equalsIgnoreCase(name))
            return static_cast<int>(k);
    return -1;
}

// A cell that was never filled counts as 0, so setValueAt can subtract the old figure without
// first testing whether there was one.
double cellNumber(const marlMultiGrid::Row& row, int column) {
    if (column < 0 || column >= static_cast<int>(row.values.size()))
        return 0.0;
    return row.values[column].toDouble(-1);
}

} // namespace

marlMultiGrid::marlMultiGrid() {
    setClassName(L"marlMultiGrid");
}

marlMultiGrid::~marlMultiGrid() = default;

void marlMultiGrid::setTitle(const marlString& text) {
    m_title = text;
    repaint();
}

int marlMultiGrid::addSection(int widthWeight) {
    Section section;
    section.widthWeight = widthWeight;
    m_sections.push_back(std::move(section));
    repaint();
    // This index is what addTable expects as its section argument.
    return static_cast<int>(m_sections.size()) - 1;
}

// Returns the new table's id, or -1 for a bad section index or a title the section already has,
// ignoring case; another section may use the same title. The table starts with just its title row,
// set off by a gap row when the section already has rows.
int marlMultiGrid::addTable(int sectionIndex, const marlString& title, int addButton, int editButton,
                            int editNeedsSelection, const marlColor& titleBackground,
                            const marlColor& titleText) {
    if (sectionIndex < 0 || sectionIndex >= static_cast<int>(m_sections.size()))
        return -1;
    Section& section = m_sections[sectionIndex];
    for (const Table& table : section.tables)
        if (table.title.equalsIgnoreCase(title))
            return -1;
    Table table;
    // Ids run through the whole grid, not per section, so an id alone is enough to find both the
    // table and its section.
    table.id = m_nextTableId++;
    table.title = title;
    table.titleBackground = titleBackground;
    table.titleText = titleText;
    table.addButton = addButton;
    table.editButton = editButton;
    table.editNeedsSelection = editNeedsSelection;
    section.tables.push_back(std::move(table));
    const int id = section.tables.back().id;
    if (!section.rows.empty() && !section.rows.back().gap) {
        Row gap;
        gap.tableId = id;
        gap.gap = 1;
        section.rows.push_back(gap);
    }
    Row titleRow;
    titleRow.tableId = id;
    titleRow.title = 1;
    section.rows.push_back(titleRow);
    return id;
}

marlMultiGrid::Table* marlMultiGrid::findTableIn(Section& section, int tableId) {
    for (Table& table : section.tables)
        if (table.id == tableId)
            return &table;
    return nullptr;
}

// Writes sectionIndex only when the table is found. The pointer goes into the section's vector, so
// adding a table to that section may invalidate it.
marlMultiGrid::Table* marlMultiGrid::findTable(int tableId, int* sectionIndex) {
    for (size_t s = 0; s < m_sections.size(); ++s)
        if (Table* table = findTableIn(m_sections[s], tableId)) {
            if (sectionIndex)
                *sectionIndex = static_cast<int>(s);
            return table;
        }
    return nullptr;
}

// Returns the column's index, or -1 for an unknown table. A name already present gives back the
// existing index and leaves that column's settings as they were.
int marlMultiGrid::addColumn(int tableId, const marlString& name, int alignment, int widthWeight, int kind,
                             int totalled) {
    int s = 0;
    Table* table = findTable(tableId, &s);
    if (!table)
        return -1;
    const int existing = findColumn(*table, name);
    if (existing >= 0)
        return existing;
    Column column;
    column.alignment = alignment;
    column.widthWeight = widthWeight;
    column.kind = kind;
    column.name = name;
    column.totalled = totalled;
    table->columns.push_back(column);
    std::vector<Row>& rows = m_sections[s].rows;
    // The first column also brings the header row, placed directly under the table's title row.
    if (table->columns.size() == 1) {
        for (size_t i = rows.size(); i-- > 0;)
            if (rows[i].tableId == tableId && rows[i].title) {
                Row header;
                header.tableId = tableId;
                header.columnHeader = 1;
                rows.insert(rows.begin() + static_cast<long>(i) + 1, header);
                break;
            }
        repaint();
    }
    if (totalled) {
        // The search from the bottom meets the table's last row first. If that is already a totals
        // row, a further totalled column shares it; otherwise one is added below. With a title at
        // 0 and a header at 1, totals go in at 2.
        for (size_t i = rows.size(); i-- > 0;)
            if (rows[i].tableId == tableId) {
                if (!rows[i].totals) {
                    Row totals;
                    totals.tableId = tableId;
                    totals.totals = 1;
                    rows.insert(rows.begin() + static_cast<long>(i) + 1, totals);
                    repaint();
                }
                break;
            }
    }
    return static_cast<int>(table->columns.size()) - 1;
}

// Inserts below the table's last row that is not a totals row, so totals stay at the bottom: with
// title 0, header 1 and totals 2, the new row becomes 2 and totals move to 3. The result is an
// index into the section's rows, not a count within the table, and a later insertion above shifts
// it.
int marlMultiGrid::addRow(int tableId, int shaded, int showActions) {
    int s = 0;
    if (!findTable(tableId, &s))
        return -1;
    std::vector<Row>& rows = m_sections[s].rows;
    int position = -1;
    for (size_t i = rows.size(); i-- > 0;)
        if (rows[i].tableId == tableId && !rows[i].totals) {
            position = static_cast<int>(i) + 1;
            break;
        }
    if (position < 0)
        return -1;
    Row row;
    row.tableId = tableId;
    row.shaded = shaded;
    row.showActions = showActions;
    rows.insert(rows.begin() + position, row);
    // A selection at or below the insertion point moves down with its row: inserting at 4 turns a
    // selected 5 into 6.
    if (m_selectedSection == s && position <= m_selectedRow)
        ++m_selectedRow;
    repaint();
    return position;
}

// The row index counts through the whole section, so a title, header, gap or totals row, or a row
// of another table, yields null. The pointer holds only until the section's rows change.
marlMultiGrid::Row* marlMultiGrid::dataRow(int tableId, int row, Table** tableOut) {
    int s = 0;
    Table* table = findTable(tableId, &s);
    if (!table)
        return nullptr;
    std::vector<Row>& rows = m_sections[s].rows;
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return nullptr;
    Row& found = rows[row];
    if (found.tableId != tableId || !found.isData())
        return nullptr;
    if (tableOut)
        *tableOut = table;
    return &found;
}

void marlMultiGrid::setValueAt(int tableId, int row, const marlString& name, const marlString& value) {
    Table* table = nullptr;
    Row* target = dataRow(tableId, row, &table);
    if (!target)
        return;
    const int k = findColumn(*table, name);
    // A name that is no column is kept with the row as an extra value, which getValueAt and
    // findRow can read but the painting does not show.
    if (k < 0) {
        for (marlProperty& extra : target->extraValues)
            if (extra.getName().equalsIgnoreCase(name)) {
                extra.setValue(value);
                return;
            }
        target->extraValues.emplace_back(name, value);
        return;
    }
    int padding = 0;
    // A row's values grow only as far as they are written. Setting column 3 of a fresh row first
    // adds three blanks for columns 0 to 2, then appends the value.
    while (static_cast<int>(target->values.size()) < k && padding < kMaxPadding) {
        target->values.emplace_back();
        ++padding;
    }
    if (static_cast<int>(target->values.size()) < k)
        return;
    // The old figure must be read before it is overwritten, because the total moves by the
    // difference: replacing 10 with 25 adds 15.
    const double old = cellNumber(*target, k);
    if (static_cast<int>(target->values.size()) == k)
        target->values.push_back(value);
    else
        target->values[k] = value;
    Column& column = table->columns[k];
    if (column.totalled)
        column.total += value.toDouble(-1) - old;
    repaint();
}

// The result is cleared first, so an unknown row or name and a cell never filled all give an empty
// string.
void marlMultiGrid::getValueAt(int tableId, int row, const marlString& name, marlString& value) {
    value = marlString();
    Table* table = nullptr;
    Row* source = dataRow(tableId, row, &table);
    if (!source)
        return;
    const int k = findColumn(*table, name);
    if (k >= 0) {
        if (k < static_cast<int>(source->values.size()))
            value = source->values[k];
        return;
    }
    for (const marlProperty& extra : source->extraValues)
        if (extra.getName().equalsIgnoreCase(name)) {
            value = extra.getValue();
            return;
        }
}

// Returns 1 and the first matching row, comparing without regard to case. On 0 the caller's row is
// left untouched. A cell never filled matches nothing, not even an empty value.
int marlMultiGrid::findRow(int tableId, const marlString& name, const marlString& value, int& row) {
    int s = 0;
    Table* table = findTable(tableId, &s);
    int first = -1;
    int last = -1;
    if (!table || !getRowRange(tableId, first, last))
        return 0;
    const int k = findColumn(*table, name);
    const std::vector<Row>& rows = m_sections[s].rows;
    for (int r = first; r <= last; ++r) {
        const Row& candidate = rows[r];
        if (candidate.tableId != tableId || !candidate.isData())
            continue;
        bool match = k >= 0 && k < static_cast<int>(candidate.values.size()) &&
                     candidate.values[k].equalsIgnoreCase(value);
        // Extra values are tried even when the name is a column, since a value set before that
        // column was added is stored there.
        for (const marlProperty& extra : candidate.extraValues)
            match =
                match || (extra.getName().equalsIgnoreCase(name) && extra.getValue().equalsIgnoreCase(value));
        if (match) {
            row = r;
            return 1;
        }
    }
    return 0;
}

// Gives the first and last data rows as indexes into the section's rows, or 0 with both at -1 when
// there are none. A table's rows lie together, so the scan stops at the first row of another table
// once data has been seen.
int marlMultiGrid::getRowRange(int tableId, int& first, int& last) {
    for (const Section& section : m_sections) {
        first = -1;
        last = -1;
        for (size_t i = 0; i < section.rows.size(); ++i) {
            const Row& row = section.rows[i];
            if (row.tableId == tableId && row.isData()) {
                if (first < 0)
                    first = static_cast<int>(i);
                last = static_cast<int>(i);
            } else if (row.tableId != tableId && first >= 0) {
                break;
            }
        }
        if (first >= 0)
            return 1;
    }
    first = -1;
    last = -1;
    return 0;
}

// The title, header and totals rows stay, with the totals back at zero. Scroll position and
// selection belong to the whole grid, so they are reset for the other tables too.
void marlMultiGrid::removeAllRows(int tableId) {
    int s = 0;
    Table* table = findTable(tableId, &s);
    if (!table)
        return;
    std::vector<Row>& rows = m_sections[s].rows;
    // Going backwards keeps the indexes still to be visited right after each erase.
    for (size_t i = rows.size(); i-- > 0;)
        if (rows[i].tableId == tableId && rows[i].isData())
            rows.erase(rows.begin() + static_cast<long>(i));
    for (Column& column : table->columns)
        column.total = 0.0;
    m_firstVisibleRow = 0;
    m_lastVisibleRow = -1;
    m_pageRows = 0;
    m_selectedRow = -1;
    m_selectedSection = -1;
    repaint();
}

// The sections scroll together, so the longest one sets the scroll range; without sections it is
// 0.
int marlMultiGrid::getMaxRowCount() const {
    size_t most = 0;
    for (const Section& section : m_sections)
        most = std::max(most, section.rows.size());
    return static_cast<int>(most);
}
