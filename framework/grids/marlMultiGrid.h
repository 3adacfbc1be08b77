// A summary sheet: titled tables in vertical sections side by side, each with optional "Add" and
// "Edit" buttons and a totals line, scrolled by rows and printed on the report printer.
#pragma once

#include "marlComponent.h"
#include "marlString.h"
#include "marlValueTypes.h"

#include <vector>

class marlMultiGridListener {
public:
    virtual ~marlMultiGridListener() = default;
    // "Add" or "Edit"; the row is the selected row when "Edit" needs a selection, else -1.
    virtual int rowActionRequested(int gridId, const marlString& action, const marlString& tableTitle,
                                   int tableId, int row) = 0;
    virtual int cellClicked(int gridId, const marlString& columnName, const marlString& tableTitle,
                            int tableId, int row) = 0;
};

class marlMultiGrid : public marlComponent {
public:
    static constexpr int kActionColumn = 17;

    struct Column {
        int alignment = 0;
        int widthWeight = 0;
        int kind = 0;
        marlRect bounds;
        marlString name;
        int totalled = 0;
        double total = 0.0;
    };

    struct Table {
        int id = 0;
        marlString title;
        marlColor titleBackground;
        marlColor titleText;
        int addButton = 0;
        int editButton = 0;
        int editNeedsSelection = 0;
        marlRect addBounds;
        marlRect editBounds;
        std::vector<Column> columns;
    };

    struct Row {
        int tableId = 0;
        int title = 0;
        int columnHeader = 0;
        int gap = 0;
        int shaded = 0;
        int totals = 0;
        int showActions = 0;
        marlRect bounds;
        std::vector<marlString> values;
        std::vector<marlProperty> extraValues;

        bool isData() const { return !title && !columnHeader && !gap && !totals; }
    };

    struct Section {
        int widthWeight = 0;
        marlRect bounds;
        std::vector<Table> tables;
        std::vector<Row> rows;
    };

    marlMultiGrid();
    ~marlMultiGrid() override;

    void setTitle(const marlString& text);
    void setListener(marlMultiGridListener* listener) { m_listener = listener; }
    int addSection(int widthWeight);
    int addTable(int section, const marlString& title, int addButton, int editButton, int editNeedsSelection,
                 const marlColor& titleBackground, const marlColor& titleText);
    int addColumn(int tableId, const marlString& name, int alignment, int widthWeight, int kind,
                  int totalled);

    int addRow(int tableId, int shaded, int showActions);
    void setValueAt(int tableId, int row, const marlString& name, const marlString& value);
    void getValueAt(int tableId, int row, const marlString& name, marlString& value);
    int findRow(int tableId, const marlString& name, const marlString& value, int& row);
    int getRowRange(int tableId, int& first, int& last);
    void removeAllRows(int tableId);

    void paint(marlDrawable* drawable, const marlRect& area) override;
    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void mouseWheel(MouseEvent& event) override;
    // Over a text cut short with "…", its whole text shows under the cell.
    void mouseMoved(MouseEvent& event) override;
    void keyArrowUp(KeyEvent& event) override;
    void keyArrowDown(KeyEvent& event) override;
    void keyPageUp(KeyEvent& event) override;
    void keyPageDown(KeyEvent& event) override;
    void keyHome(KeyEvent& event) override;
    void keyEnd(KeyEvent& event) override;
    void print();

    int getMaxRowCount() const;
    const std::vector<Section>& getSections() const { return m_sections; }
    const marlString& getTitle() const { return m_title; }
    int getFirstVisibleRow() const { return m_firstVisibleRow; }
    int getLastVisibleRow() const { return m_lastVisibleRow; }
    int getPageRows() const { return m_pageRows; }
    int getSelectedRow() const { return m_selectedRow; }
    int getSelectedSection() const { return m_selectedSection; }
    const marlRect& getPrintButton() const { return m_printButton; }
    // 0 "First Page", 1 "Prev Page", 2 "Next Page", 3 "Last Page".
    const marlRect& getPagerButton(int index) const { return m_pagerButtons[index]; }
    const marlRect& getDownArrow() const { return m_downArrow; }
    const marlRect& getUpArrow() const { return m_upArrow; }
    // The cells whose text the last paint cut short, each with its whole text.
    struct ElidedCell {
        marlRect rect;
        marlString text;
    };
    const std::vector<ElidedCell>& getElidedCells() const { return m_elidedCells; }

private:
    // The table of that id and the index of its section, or null.
    Table* findTable(int tableId, int* sectionIndex = nullptr);
    static Table* findTableIn(Section& section, int tableId);
    // The data row of that table at that index, or null.
    Row* dataRow(int tableId, int row, Table** table = nullptr);
    void layoutColumns(marlDrawable* d, Table& table, const std::vector<Row>& rows, int left, int width);
    // A title as it fits its box, cut short with "…" (and noted) when it is wider.
    marlString fitted(marlDrawable* d, const marlString& text, const marlRect& box, int alignment);
    void paintRow(marlDrawable* d, Section& section, int sectionIndex, int r, Row& row);
    void paintPager(marlDrawable* d, const marlRect& footer, int rowCount);
    void drawButton(marlDrawable* d, const marlRect& rect, const marlString& label);
    void pressTitleRow(Section& section, int sectionIndex, Row& row, int x, int y);

    int m_nextTableId = 1;
    std::vector<Section> m_sections;
    std::vector<ElidedCell> m_elidedCells;
    int m_hintedCell = -1;
    marlString m_title;
    marlMultiGridListener* m_listener = nullptr;
    int m_printButtonShown = 1;
    marlRect m_printButton;
    marlRect m_pagerButtons[4];
    marlRect m_downArrow;
    marlRect m_upArrow;
    int m_firstVisibleRow = 0;
    int m_lastVisibleRow = -1;
    int m_pageRows = 0;
    int m_selectedRow = -1;
    int m_selectedSection = -1;
};
