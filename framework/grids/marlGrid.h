// The data grid behind the list screens: named columns of typed cells over a data source, with
// selection, in-place editing, paging and export. The rows live in the data source; the three
// sources are the database grid, the memory grid and the cache grid.
#pragma once

#include "marlComponent.h"
#include "marlGridColumn.h"
#include "marlString.h"
#include "marlValueTypes.h"

#include <cstdint>
#include <vector>

class marlDrawable;

class marlGrid : public marlComponent {
public:
    marlGrid();
    ~marlGrid() override;
    marlGrid(const marlGrid&) = delete;
    marlGrid& operator=(const marlGrid&) = delete;

    // The component's operations.
    void paint(marlDrawable* drawable, const marlRect& bounds) override;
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
    void keyInsert(KeyEvent& event) override;
    void keyDelete(KeyEvent& event) override;
    void keyBackspace(KeyEvent& event) override;
    void keyEnter(KeyEvent& event) override;
    void keyF2(KeyEvent& event) override;
    int keyTab(KeyEvent& event) override;
    void keyEscape(KeyEvent& event) override;
    int usesWindowKey(int virtualKey) override;
    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;

    // The data source.
    virtual int64_t sourceGetRowCount() = 0;
    // Every row, however many: the pager's page count and the jump to the last row. A source that
    // counts its rows only up to a bound finishes the count here.
    virtual int64_t sourceGetWholeRowCount() { return sourceGetRowCount(); }
    virtual int64_t sourceAppendRow(int rowFlag) = 0;
    virtual int sourceCommitRow() = 0;
    virtual int sourceGetRowFlag(int64_t row) = 0;
    virtual int sourceReload(const marlString& sortColumn, int ascending) = 0;
    virtual int sourceCanEditInPlace() = 0;
    virtual int sourceDeleteRow(int64_t row) = 0;
    virtual int sourceDeleteAllRows() = 0;
    virtual int sourceSetCellValue(int64_t row, const marlString& columnName, const marlString& value) = 0;
    virtual int sourceGetCellValue(int64_t row, const marlString& columnName, marlString& value) = 0;
    // The stored text itself, where a source keeps its cells in memory (else null), so that painting
    // takes what a cell shows of a long text without copying all of it.
    virtual const marlString* sourcePeekCellValue(int64_t /*row*/, const marlString& /*columnName*/) {
        return nullptr;
    }

    // Columns. The long form keeps the old argument list; the numbered arguments are unused.
    int addColumn(const marlColumnSetup& column);
    int addColumn(const marlString& name, const marlString& caption, int width, int alignment, int editable,
                  int type, const marlString& format, int unused1, int unused2, marlColor unusedColor1,
                  marlColor unusedColor2, int visible, int unused3, int unused4, int unused5, int unused6,
                  const marlString& unusedText1, const marlString& unusedText2, int unused7);
    // A cell of the column shows the display columns of the lookup table's row whose keyColumn holds
    // the cell's value, and a value that no row holds shows itself. A marking lookup (marks 1) reads
    // only the keys in view: one that no row holds shows nothing, and no choices are offered.
    void setColumnLookup(const marlString& columnName, const marlString& lookupTable,
                         const marlString& keyColumn, const marlString& displayColumns, int marks = 0);
    // The column holds numbers under these rules (their name is left to the column's caption). An
    // amount or decimal column holds numbers that are not negative unless told otherwise.
    void setColumnNumber(const marlString& columnName, const NumberField& rules);
    // Typing stops and a paste is cut where the column's text reaches that many characters.
    void setColumnMaxLength(const marlString& columnName, int maxLength);
    void addSortableColumn(const marlString& columnName);
    int reset();
    int getColumnCount() const { return static_cast<int>(m_columns.size()); }
    const marlGridColumn& getColumn(int index) const { return m_columns[index]; }
    // The index of the column of that name (letter case ignored), or -1.
    int findColumn(const marlString& name) const;

    // Filters.
    void addFilter(const marlString& column, const marlString& op, const marlString& value, int option1,
                   int option2);
    void removeAllFilters();

    // Appearance.
    void setTitle(const marlString& title);
    const marlString& getTitle() const { return m_title; }
    void setRowHeaderShown(int flag);
    void setPagerShown(int flag);
    void setRowHeight(int pixels);
    void setAddRowButtonShown(int flag);
    void setDeleteRowButtonShown(int flag);
    void setComputedColumnListener(marlGridComputedColumnListener* listener) {
        m_computedListener = listener;
    }

    bool isAddRowAction(const marlString& command) const;
    bool isEditRowAction(const marlString& command) const;
    bool isDeleteRowAction(const marlString& command) const;

    // Rows and cells.
    int getValueByColumnName(int64_t row, const marlString& column, marlString& value);
    int getSelectedValueByColumnName(const marlString& column, marlString& value);
    int getIntValueByColumnName(int64_t row, const marlString& column, int& value);
    int getDoubleValueByColumnName(int64_t row, const marlString& column, double& value);
    int getBoolValueByColumnName(int64_t row, const marlString& column, int& value);
    int setValueAt(int64_t row, const marlString& column, const marlString& value);
    int setSelectedRowValue(const marlString& column, const marlString& value);
    int deleteRow(int64_t row);
    int removeAllRows();
    int64_t getSelectedRow();
    int setSelectedRow(int64_t row);
    // Where a list of past records holds its newest row.
    enum class NewestRow { First, Last };
    // A history opens on its newest lines: once its rows are in, the newest row is selected and
    // the page that holds it shown (rows appended one by one leave the last of them in view).
    void showNewestRow(NewestRow where);
    int getSelectedColumn() const { return m_selectedColumn; }
    // 1 when every editable cell of the columns that hold numbers holds one they take; else 0
    // after a box naming the column, with the first such cell selected.
    int checkNumberCells();
    int isModified() const { return m_modified; }
    int clearModified();

    // Export of every row to the folder the user chooses.
    void exportToExcel();
    void exportToPipeDelimitedText();
    // The cell as the export writes it: a lookup column's shown name rather than the key it holds
    // (the names read a page of rows at a time), a concealed value as one star per character, an
    // amount with two decimals, a quantity as quantities show and a date in display form.
    marlString exportedCellText(int64_t row, int column);

    // What the last paint laid out.
    struct CellHit {
        marlRect rect;
        int64_t row = 0;
        int column = 0;
    };
    const std::vector<CellHit>& getCellHits() const { return m_cellHits; }
    // The cells whose text the last paint cut short with "…", and with row -1 the header cells and
    // action cells whose caption it cut; the pointer over one shows it whole.
    const std::vector<CellHit>& getElidedCells() const { return m_elidedCells; }
    int64_t getFirstShownRow() const { return m_firstShownRow; }
    int64_t getLastShownRow() const { return m_lastShownRow; }
    int getPageSize() const { return m_pageSize; }
    int getRowHeightInPixels() const { return m_rowHeight; }
    const marlRect& getHeaderBand() const { return m_headerBand; }
    const marlRect& getPagerBand() const { return m_pagerBand; }
    const marlRect& getAddRowButton() const { return m_addButton; }
    const marlRect& getDeleteRowButton() const { return m_deleteButton; }
    // 0 "|<", 1 "<", 2 ">", 3 ">|".
    const marlRect& getPagingButton(int index) const { return m_pagingButtons[index]; }
    const marlString& getSortColumn() const { return m_sortColumn; }
    int isSortAscending() const { return m_sortAscending; }
    int hasWholeTextMark() const { return m_wholeTextMark; }
    int getCaret() const { return m_caret; }

protected:
    void fireSelectionChanged();
    // Raised for the user's edits only.
    void fireCellChanged(int64_t row, int column, const marlString& before, const marlString& after);
    void refreshWholeTextMark();
    void resetEditor();
    // Forgets the selection and the scrolling, as a reopened source starts.
    void resetSelectionAndScrolling();
    const std::vector<marlGridFilter>& getFilters() const { return m_filters; }
    bool isRow(int64_t row);
    bool isVisibleColumn(int column) const;

private:
    // Painting.
    void paintCell(marlDrawable* drawable, int64_t row, int column, const marlRect& rect, bool hasRows,
                   int64_t rowCount);
    void paintHeaderCell(marlDrawable* drawable, const marlGridColumn& column, const marlRect& rect,
                         const std::vector<marlString>& lines, int lineHeight);
    void paintPager(marlDrawable* drawable, int64_t rowCount);
    // The fewest pixels the column needs to show its formatted values whole (a date, the amounts of
    // the rows from `first` on); 0 for a column of text, which is cut short with "…" instead.
    int neededWidth(marlDrawable* drawable, const marlGridColumn& column, int64_t first);
    // The text of the cell as shown whole (a lookup gives its name).
    marlString wholeCellText(int64_t row, int column);
    // Reads, in one query a column, the lookup names of the rows first..last that are not known yet.
    void loadLookupNames(int64_t first, int64_t last);
    marlString lookupText(const marlGridColumn& column, const marlString& key) const;
    // The display text of the key as the choices or an earlier read know it; false when neither does.
    bool knownLookupText(const marlGridColumn& column, const marlString& key, marlString& text) const;
    void drawCellEditor(marlDrawable* drawable, const marlRect& rect, const marlString& text, int caret,
                        int focus, int concealed);
    // Mouse and keys.
    int findHit(int x, int y, bool strictlyInside);
    void selectCell(int64_t row, int column, int64_t oldRow, int oldColumn);
    bool editingAllowed();
    bool acceptsTyped(const marlGridColumn& column, const marlString& value, wchar_t c) const;
    bool acceptsPaste(const marlGridColumn& column, const marlString& text) const;
    // The column's rules, named after its caption.
    NumberField numberField(const marlGridColumn& column) const;
    // False after a box naming the column when the user's text can no longer become a number
    // the column takes.
    bool acceptsNumberEdit(const marlGridColumn& column, const marlString& text);
    // Stores a value the user gave; the cell change is raised and the grid marked modified only
    // when the data source took it.
    bool storeUserValue(int64_t row, int column, const marlString& before, const marlString& after);
    void copySelectedCell();
    void pasteIntoSelectedCell(bool needsEnabled);
    void scrollUp(int64_t n);
    void scrollDown(int64_t n);
    int countVisibleColumns() const;
    marlString selectedCellValue();

    std::vector<marlGridColumn> m_columns;
    // How many of the columns are computed: a cell of a grid without any goes to its source with
    // no search of the columns.
    int m_computedColumns = 0;
    std::vector<marlGridFilter> m_filters;
    std::vector<marlString> m_sortableColumns;
    marlString m_sortColumn;
    int m_sortAscending = 1;
    marlString m_title;
    int m_rowHeaderShown = 1;
    int m_pagerShown = 1;
    int m_addRowButtonShown = 0;
    int m_editRowButtonShown = 0;
    int m_deleteRowButtonShown = 0;
    int m_modified = 0;
    int m_requestedRowHeight = -1;
    marlGridComputedColumnListener* m_computedListener = nullptr;
    int64_t m_selectedRow = -1;
    int m_selectedColumn = -1;
    int64_t m_firstShownRow = 0;
    int64_t m_lastShownRow = -1;
    int m_firstShownColumn = 0;
    int m_lastShownColumn = -1;
    int m_caret = 0;
    int m_firstShownChar = 0;
    int m_lastShownChar = -1;
    int m_scrollToCaret = 0;
    int m_wholeTextMark = 0;
    // A cell is being edited in place (opened by a double click or changed by a key); Return ends
    // the edit there instead of reaching the window's default action.
    int m_cellEditing = 0;
    int m_pointerX = -1;
    int m_pointerY = -1;
    int m_buttonDown = 0;
    std::vector<CellHit> m_cellHits;
    std::vector<CellHit> m_elidedCells;
    // The elided cell whose whole text the hint shows, or -1.
    int m_hintedCell = -1;
    marlRect m_headerBand;
    marlRect m_pagerBand;
    marlRect m_addButton;
    marlRect m_editButton;
    marlRect m_deleteButton;
    marlRect m_pagingButtons[4];
    int m_pageSize = 0;
    int m_rowHeight = 20;
};
