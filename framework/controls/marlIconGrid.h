// Tiles on a fixed grid of equal cells; each tile covers a block of cells and shows a name with
// optional lines under it. Run mode reports taps; design mode lets the user create, move, resize,
// edit and delete tiles, each change first offered to the design listener.
#pragma once

#include "marlComponent.h"

#include <vector>

class marlIconGridDesignListener;

class marlIconGrid : public marlComponent {
public:
    struct Cell {
        int row = 0;
        int column = 0;
        marlRect rect;
    };
    struct Tile {
        marlString key;
        marlString name;
        marlString caption;
        marlString imageFile;
        marlColor face;
        marlColor text;
        int column = 0;
        int row = 0;
        int columnSpan = 1;
        int rowSpan = 1;
        std::vector<marlString> textLines;
        marlRect hitRect;
    };

    marlIconGrid();
    ~marlIconGrid() override;

    void setDesignMode(int designMode, marlIconGridDesignListener* listener);
    void setCellOutlinesShown(int shown);
    void setClickHighlightShown(int shown) { m_clickHighlight = shown; }
    void setDesignTilesShown(int shown) { m_designTiles = shown; }
    // The tile pressed last is drawn in the accent colours (on by default); with design tiles or
    // filled tiles. The same flag as the click highlight.
    void setPressedTileHighlighted(int highlighted) { m_clickHighlight = highlighted; }
    // Each tile a box filled with its own face colour, its texts in its own text colour, instead of
    // an outline (off by default). Design tiles, when also set, take precedence.
    void setTilesFilled(int filled) { m_filledTiles = filled; }
    void setRowCount(int rows);
    void setColumnCount(int columns);
    void setVerticalGap(int gap);
    void setHorizontalGap(int gap);

    void addTile(const marlString& key, const marlString& name, const marlString& caption, int column,
                 int row, int columnSpan, int rowSpan, const marlString& imageFile, const marlColor& face,
                 const marlColor& text);
    void removeAllTiles();
    void addTileText(const marlString& key, const marlString& text);
    void clearTileTexts(const marlString& key);

    const std::vector<Tile>& getTiles() const { return m_tiles; }
    const std::vector<Cell>& getCells() const { return m_cells; }
    int getSelected() const { return m_selected; }
    int getLastTapped() const { return m_lastTapped; }

    void paint(marlDrawable* drawable, const marlRect& rect) override;
    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void rightMousePressed(MouseEvent& event) override;
    void keyArrowUp(KeyEvent& event) override;
    void keyArrowDown(KeyEvent& event) override;
    void keyArrowLeft(KeyEvent& event) override;
    void keyArrowRight(KeyEvent& event) override;
    void keyDelete(KeyEvent& event) override;
    void keyEnter(KeyEvent& event) override;
    void keyEscape(KeyEvent& event) override;
    int usesWindowKey(int virtualKey) override;

private:
    int tileAt(int x, int y) const;
    const Cell* cellAt(int x, int y) const;
    void selectAndReport(MouseEvent& event);
    void createTile(int row, int column);
    void editTile(int index);
    // Offers the new place and size to the listener; applies them when it agrees.
    void offerMove(int row, int column, int columnSpan, int rowSpan);
    // For the keys: design mode, a listener and a valid selected tile.
    Tile* selectedDesignTile();
    void deleteTile(int index);
    void paintTile(marlDrawable* drawable, int index, int gx, int gy, int cw, int ch, int lineHeight);

    std::vector<Cell> m_cells;
    std::vector<Tile> m_tiles;
    int m_designMode = 0;
    marlIconGridDesignListener* m_listener = nullptr;
    int m_bold = 0;
    int m_cellOutlines = 0;
    int m_clickHighlight = 1;
    int m_designTiles = 0;
    int m_filledTiles = 0;
    int m_rows = 4;
    int m_columns = 3;
    int m_verticalGap = 0;
    int m_horizontalGap = 0;
    int m_selected = -1;
    int m_lastTapped = -1;
};
