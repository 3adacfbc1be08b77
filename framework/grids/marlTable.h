// A self-drawn, read-only table over one database table: columns defined by the owner, filter
// terms, rows read through a recordset of the application's database and ordered by the
// database, one selected cell, click editors that report the user's choice without storing it,
// column resizing, sorting by a header double click, menus, export and print.
#pragma once

#include "marlComponent.h"
#include "marlSortable.h"
#include "marlString.h"
#include "marlValueTypes.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class marlTableListener;

// Rows are not kept in memory: the table holds a recordset id and fetches each value by row number
// and column name. The columns must be added before lookups can be attached to them, and filter
// terms before the openTable they are meant for. Sorting is passed to the database, and the chosen
// order is remembered for the next open.
class marlTable : public marlComponent, public marlSortable {
public:
    // Column kinds.
    static constexpr int kText = 1;
    // The cell stores a code; getLookupText turns it into the text shown.
    static constexpr int kLookup = 2;
    // Shown through the column's mask, as a telephone number is; for the latter addColumn asks
    // getDefaultPhoneMask for the mask.
    static constexpr int kMasked = 3;
    static constexpr int kCheckBox = 4;
    static constexpr int kNumber = 6;
    // addColumn makes date, time, stamp and action columns not editable, whatever option it was
    // given.
    static constexpr int kDate = 7;
    static constexpr int kTelephone = 16;
    // Has no stored value: each cell reads as the column's caption, and sortBy refuses the column.
    static constexpr int kAction = 17;
    static constexpr int kTime = 19;
    static constexpr int kStamp = 20;

    // Used both for entries read from the lookup table and for remembered misses, where code and
    // text are the same. Loading fills the code and text and leaves the rectangle at its default.
    struct LookupEntry {
        marlRect rect;
        marlString code;
        marlString text;
    };

    // One column with its layout, format and lookup cache. Its place in m_columns is the column
    // index used by the selection and the change events.
    class ListBaseColumn {
    public:
        virtual ~ListBaseColumn() = default;
        marlString name;
        marlString caption;
        int kind = kText;
        // Starts as the option given to addColumn, which then clears it for the kinds that are not
        // typed into.
        int editable = 0;
        int hasDateButton = 0;
        int visible = 1;
        marlColor colorA;
        marlColor colorB;
        int alignment = 0;
        int maxLength = 0;
        int width = 0;
        // Takes the width argument of addColumn, or 0 for a hidden column; addColumn leaves the
        // width field above at 0.
        int weight = 0;
        int showTotal = 0;
        double total = 0.0;
        // Kept in reading order with duplicates. A reload empties it together with lookupIndex,
        // since the positions stored there would otherwise point at the wrong entries.
        std::vector<LookupEntry> lookupEntries;
        // Grows by one for each unknown code asked for while the table is open.
        std::vector<LookupEntry> lookupMisses;
        marlString lookupTable;
        marlString lookupCodeColumn;
        marlString lookupDisplayColumns;
        int lookupOption = 0;
        marlString onValue = marlString(L"Y");
        marlString offValue = marlString(L"N");
        marlString mask;
        marlRect headerRect;
        marlRect sortMarkRect;
        // Folded code -> index into lookupEntries, and the folded codes already missed.
        std::unordered_map<std::wstring, size_t> lookupIndex;
        // Folded code to position in lookupMisses. It is consulted after lookupIndex, so a loaded
        // entry takes precedence over a miss.
        std::unordered_map<std::wstring, size_t> missIndex;
        // The entries were read again since the last open or sort.
        int lookupReloaded = 0;
    };

    // One search term, passed unchanged to the recordset when the table is opened.
    struct Filter {
        marlString filterColumn;
        marlString filterOperator;
        marlString filterValue;
        int filterOptionA = 0;
        int filterOptionB = 0;
    };

    marlTable();
    ~marlTable() override;
    // The destructor closes the recordset by its id, so two copies would both try to close the
    // same one.
    marlTable(const marlTable&) = delete;
    marlTable& operator=(const marlTable&) = delete;

    // The component's operations.
    int validate() override { return 1; }
    void paint(marlDrawable* drawable, const marlRect& rect) override;
    void mousePressed(MouseEvent& event) override;
    void mouseReleased(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void rightMousePressed(MouseEvent& event) override;
    void mouseMoved(MouseEvent& event) override;
    void mouseWheel(MouseEvent& event) override;
    void keyTyped(KeyEvent& event) override;
    void keyArrowUp(KeyEvent& event) override;
    void keyArrowDown(KeyEvent& event) override;
    void keyPageUp(KeyEvent& event) override;
    void keyPageDown(KeyEvent& event) override;
    void keyArrowLeft(KeyEvent& event) override;
    void keyArrowRight(KeyEvent& event) override;
    void keyHome(KeyEvent& event) override;
    void keyEnd(KeyEvent& event) override;
    void keyDelete(KeyEvent& event) override;
    void keyBackspace(KeyEvent& event) override;
    void keyEnter(KeyEvent& event) override;
    int keyTab(KeyEvent& event) override;
    void keyEscape(KeyEvent& event) override;
    int usesWindowKey(int virtualKey) override;
    void keyF4(KeyEvent& event) override;
    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;
    int isScrollable() override { return 1; }
    int64_t getLineCount() override;
    int64_t getFirstVisibleLine() override { return m_firstVisibleRow; }
    int getVisibleLineCount() override { return m_visibleRowCount; }
    void scrollToLine(int64_t line) override;

    // The rows' order comes from the database.
    int compareItems(const marlObject*, const marlObject*) override { return 0; }

    void setTitle(const marlString& title);
    const marlString& getTitle() const { return m_title; }
    // The listener is only pointed to; the table's destructor does not delete it.
    void setTableListener(marlTableListener* listener) { m_tableListener = listener; }
    int addColumn(const marlString& name, const marlString& caption, int width, int alignment, int option,
                  int kind, const marlString& mask, int ignored1, int ignored2, marlColor colorA,
                  marlColor colorB, int visible, int ignored3, int ignored4, int ignored5, int showTotal,
                  const marlString& ignoredText1, const marlString& ignoredText2, int maxLength);
    int addFilter(const marlString& column, const marlString& op, const marlString& value, int optionA,
                  int optionB);
    // Returns 1 when the table is open afterwards and 0 when it is not. The flag only decides
    // whether a repaint is requested, which happens after a failure too.
    int openTable(const marlString& tableName, int repaintFlag);
    void closeTable();
    int getValueAt(int64_t row, const marlString& column, marlString& value);
    int setValueAt(int64_t row, const marlString& column, const marlString& value);
    int findColumnIndex(const marlString& name) const;
    int getColumnName(int index, marlString& name) const;
    int getVisibleColumnCount() const;
    // A position outside the rows or columns is ignored without notice. An accepted one closes the
    // drop-down and ends editing, even if the cell is the same.
    void setSelection(int64_t row, int column);
    int getSelectedRow(int64_t& row);
    int sortBy(const marlString& column, int ascending);
    int setColumnLookup(const marlString& column, const marlString& lookupTable, const marlString& codeColumn,
                        const marlString& displayColumns, int option);
    // On an open table, 1 means that text was filled, possibly with the bare code; 0 means that
    // the column is unknown. On a closed table a code that is not loaded also gives 0.
    int getLookupText(const marlString& column, const marlString& code, marlString& text);
    // Only tells the listeners about the old and new text. Nothing is written to the database, so
    // storing the change is up to whoever receives the event.
    void raiseCellChanged(int64_t row, int column, const marlString& oldValue, const marlString& newValue);

    // Menus, export and print.
    void showCellMenu(int x, int y);
    void exportToExcel();
    void exportToPipeDelimitedText();
    void printTable();

    void paintTitle(marlDrawable* drawable, const marlRect& inner, marlRect& area);
    void drawCalendarGlyph(marlDrawable* drawable, const marlRect& rect);

    // State, as the last operation or paint left it.
    const std::vector<ListBaseColumn>& getColumns() const { return m_columns; }
    const std::vector<Filter>& getFilters() const { return m_filters; }
    int isOpen() const { return m_isOpen; }
    // Not const, because it queries the database and refreshes m_rowCount.
    int64_t getRowCount();
    // The stored index without a check, so it can name a row that does not exist, such as 0 in an
    // empty table. Use getSelectedRow when a real row is needed.
    int64_t getSelectedRowIndex() const { return m_selectedRow; }
    int getSelectedColumn() const { return m_selectedColumn; }
    int64_t getFirstVisibleRow() const { return m_firstVisibleRow; }
    int64_t getLastVisibleRow() const { return m_lastVisibleRow; }
    int getVisibleRowCount() const { return m_visibleRowCount; }
    int getLastVisibleColumn() const { return m_lastVisibleColumn; }
    const std::vector<marlRect>& getRowRects() const { return m_rowRects; }
    const marlString& getSortColumn() const { return m_sortColumn; }
    wchar_t getSortDirection() const { return m_sortDirection; }
    int isModified() const { return m_modified; }
    int isEditActive() const { return m_editActive; }
    int getCaretPos() const { return m_caretPos; }
    int isDropDownOpen() const { return m_dropDownOpen; }
    int getDropDownIndex() const { return m_dropDownIndex; }
    int getDropDownFirst() const { return m_dropDownFirst; }
    int getDropDownLast() const { return m_dropDownLast; }
    int isResizing() const { return m_resizing; }
    const marlRect& getHeaderRect() const { return m_headerArea; }
    const marlRect& getGutterRect() const { return m_gutter; }
    const marlRect& getRowsRect() const { return m_rowsArea; }
    const marlRect& getFooterRect() const { return m_footer; }
    const marlRect& getTitleRect() const { return m_titleBand; }
    const marlRect& getExportButton() const { return m_exportButton; }
    const marlRect& getDropDownRect() const { return m_dropDownRect; }
    const marlRect& getDropDownUpButton() const { return m_dropDownUp; }
    const marlRect& getDropDownDownButton() const { return m_dropDownDown; }
    // How often lookup entries were read from the database, for every column together.
    int getLookupLoadCount() const { return m_lookupLoads; }

private:
    // Model.
    ListBaseColumn* findColumn(const marlString& name);
    // Replaces the column's entries. It returns 0 when the table is closed, the column has no
    // lookup table, or no recordset can be created.
    int loadLookup(ListBaseColumn& column);
    // Gives each column one more reload at its next miss; the loaded entries stay in use.
    void forgetLookupReloads();
    bool hasRows();
    // Masked columns count as text here, but telephone columns do not, although both are shown
    // through a mask.
    bool isTextLike(int kind) const { return kind == kText || kind == kNumber || kind == kMasked; }
    // Turns a stored value into display text according to the column's kind. Not const, because a
    // lookup cell may load entries or record a miss.
    marlString shownText(const ListBaseColumn& column, const marlString& value);

    // Keys and click editors.
    ListBaseColumn* selectedLookupColumn();
    int dropDownEntryCount();
    // Both ends are included: entries 3 to 7 make a page of 5, and the starting values 0 and -1
    // make 0.
    int dropDownPageSize() const { return m_dropDownLast - m_dropDownFirst + 1; }
    void openDropDown();
    void chooseEntry(int index, bool closeList);
    void moveRowTo(int64_t row);
    void runClickEditors(int x, bool wasSelected);
    void askCellDate();
    marlString selectedValue();

    // Painting.
    void paintRows(marlDrawable* d, int rowHeight);
    void paintEditOverlay(marlDrawable* d, int rowHeight);
    void paintDropDown(marlDrawable* d, int rowHeight);
    void placeDropDown(const marlRect& cell, int rowHeight);

    // Mouse.
    int rowSlotAt(int y) const;
    int visibleColumnAt(int x) const;
    void showExportMenu(int screenX, int screenY);

    std::vector<ListBaseColumn> m_columns;
    std::vector<Filter> m_filters;
    // Refers to a live recordset only while m_isOpen is 1.
    uint32_t m_recordsetId = 0;
    int m_isOpen = 0;
    int64_t m_rowCount = 0;
    // Counted from 0, like the column below. It may lie beyond the last row after the data
    // shrinks, which is why getSelectedRow checks it again.
    int64_t m_selectedRow = 0;
    int m_selectedColumn = 0;
    int64_t m_firstVisibleRow = 0;
    // Inclusive; -1 together with a first row of 0 stands for an empty range, and sortBy sets it
    // back to that.
    int64_t m_lastVisibleRow = -1;
    int m_visibleRowCount = 0;
    int m_firstVisibleColumn = 0;
    int m_lastVisibleColumn = -1;
    std::vector<marlRect> m_rowRects;
    // Survives closeTable, so that a reopened table can ask for the same order. Empty until a sort
    // has succeeded.
    marlString m_sortColumn;
    // Either 'A' or 'D', and only meaningful once m_sortColumn is set.
    wchar_t m_sortDirection = L'D';
    marlString m_title;
    marlTableListener* m_tableListener = nullptr;
    int m_modified = 0;
    int m_editActive = 0;
    // Goes back to 0 when another cell is selected, together with the scroll range below, so a
    // position in one cell's text is not carried over to the next.
    int m_caretPos = 0;
    int m_scrollStart = 0;
    int m_scrollEnd = -1;
    int m_dropDownOpen = 0;
    int m_dropDownIndex = 0;
    int m_dropDownFirst = 0;
    int m_dropDownLast = -1;
    marlRect m_inner;
    marlRect m_titleBand;
    marlRect m_tableArea;
    marlRect m_gutter;
    marlRect m_headerArea;
    marlRect m_rowsArea;
    marlRect m_footer;
    marlRect m_exportButton;
    marlRect m_dropDownRect;
    marlRect m_dropDownUp;
    marlRect m_dropDownDown;
    int m_dropDownUpEnabled = 0;
    int m_dropDownDownEnabled = 0;
    marlRect m_bounds;
    int m_resizing = 0;
    int m_resizeColumn = 0;
    int m_resizeX = 0;
    int m_wheelRemainder = 0;
    // Goes up once per load that obtained a recordset, even if the lookup table then fails to
    // open.
    int m_lookupLoads = 0;
};
