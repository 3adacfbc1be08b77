// An entry grid for numbers whose rows form a tree: group rows carry a caption, data rows a
// caption and one cell per column. Every typed change goes to the data-change handler with the
// column key as text 1, the row id as the row and the column index as the column.
#pragma once

#include "marlComponent.h"
#include "marlString.h"
#include "marlValueTypes.h"

#include <vector>

class marlGroupedRowsDataEntry : public marlComponent {
public:
    static constexpr int kNumberType = 6;

    struct Column {
        marlRect rect;
        marlString key;
        std::vector<marlString> captionLines;
        int editable = 0;
        int type = 0;
        int maxWidth = 0;
        int width = 0;
    };

    struct Row {
        int id = 0;
        int level = 0;
        int hasChildren = 0;
        marlColor background;
        marlColor text;
        marlRect rect;
        marlString key;
        marlString caption;
        std::vector<marlString> cells;
        std::vector<marlProperty> properties;
    };

    marlGroupedRowsDataEntry();
    ~marlGroupedRowsDataEntry() override;

    void paint(marlDrawable* drawable, const marlRect& area) override;
    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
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
    int keyTab(KeyEvent& event) override;
    void keyEscape(KeyEvent& event) override;
    int usesWindowKey(int virtualKey) override;

    void setCaption(const marlString& text);
    const marlString& getCaption() const { return m_caption; }
    void addColumn(const marlString& key, const marlString& caption, int editable, int type, int maxWidth);
    int addRow(const marlString& key, const marlString& caption, int parentId, const marlColor& background,
               const marlColor& text);
    void removeAllRows();
    int findRowIdByKey(const marlString& key, int& id) const;
    int getDataRowIds(std::vector<int>& ids) const;
    int setCellValue(int rowId, int column, const marlString& text);
    int setCellValueByKey(int rowId, const marlString& columnKey, const marlString& text);
    int getCellInfo(int rowId, const marlString& columnKey, marlString& key, marlString& caption,
                    marlString& text);
    int addRowProperty(int rowId, const marlString& name, const marlString& value);
    int getRowProperty(int rowId, const marlString& name, marlString& value) const;
    int setSelectedCell(int row, int column);
    // 1 when every editable number cell of the data rows is empty (none) or holds a number that is
    // not negative; else 0 after a box naming the column, with that cell selected.
    int checkNumberCells();

    const std::vector<Row>& getRows() const { return m_rows; }
    const std::vector<Column>& getColumns() const { return m_columns; }
    int getSelectedRow() const { return m_selectedRow; }
    int getSelectedColumn() const { return m_selectedColumn; }
    int getReplaceFlag() const { return m_replace; }
    int getFirstVisibleRow() const { return m_firstVisible; }
    int getLastVisibleRow() const { return m_lastVisible; }
    const marlRect& getHeaderBand() const { return m_headerBand; }

private:
    Row* rowById(int id);
    const Row* rowById(int id) const;
    int columnByKey(const marlString& key) const;
    // Empty texts up to one cell per column; whether every column then has a cell.
    bool padCells(Row& row) const;
    // The selected cell's text, or null when no typing can reach it.
    marlString* selectedText();
    void raiseChange();
    void leaveReplace();
    void moveVertically(int direction);

    int m_nextRowId = 1;
    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    marlString m_caption;
    int m_firstVisible = 0;
    int m_lastVisible = -1;
    int m_visibleCount = 0;
    int m_selectedRow = -1;
    int m_selectedColumn = -1;
    int m_replace = 0;
    int m_editableCount = 0;
    marlRect m_headerBand;
};
