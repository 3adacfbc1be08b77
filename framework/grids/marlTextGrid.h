// A small fixed block of styled text in rows and columns, each cell with its own font,
// alignment and colours. It only paints: no scrolling, selection or input.
#pragma once

#include "marlComponent.h"
#include "marlString.h"
#include "marlValueTypes.h"

#include <vector>

class marlDrawable;

class marlTextGrid : public marlComponent {
public:
    class Cell {
    public:
        Cell();

        marlString text; // with the padding space of its alignment
        marlString fontName;
        int fontSize = 12;
        int alignment = 0;
        int bold = 0;
        int italic = 0;
        int border = 0;
        marlColor background;
        marlColor textColor;
    };
    class Row {
    public:
        int minimumHeight = 0;
        std::vector<Cell> cells;
    };
    class Column {
    public:
        int weight = 0;
        int width = 0; // set by each paint
    };

    marlTextGrid();
    ~marlTextGrid() override;

    int addColumn(int weight);
    int addRow(int minimumHeight);
    void setCell(int row, int column, const marlString& text, int alignment, int bold, int italic,
                 const marlString& fontName, int fontSize, int border, marlColor background,
                 marlColor textColor);
    void clear();
    void paint(marlDrawable* drawable, const marlRect& area) override;

    const std::vector<Row>& getRows() const { return m_rows; }
    const std::vector<Column>& getColumns() const { return m_columns; }

private:
    std::vector<Row> m_rows;
    std::vector<Column> m_columns;
};
