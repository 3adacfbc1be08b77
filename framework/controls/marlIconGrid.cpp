#include "marlIconGrid.h"

#include "ThemeIcons.h"
#include "WindowingTypes.h"
#include "marlDrawable.h"
#include "marlIconGridDesignListener.h"
#include "marlPopupMenu.h"
#include "marlSharedOverrides.h"
#include "marlTheme.h"

#include <algorithm>

namespace {

marlString makeIconGridTypeName() {
    return marlString(L"marlIconGrid");
}

constexpr int kEditCommand = 1;
constexpr int kDeleteCommand = 2;
constexpr int kArrowStrip = 20;

} // namespace

marlIconGrid::marlIconGrid() {
    setClassName(makeIconGridTypeName());
}

marlIconGrid::~marlIconGrid() = default;

void marlIconGrid::setDesignMode(int designMode, marlIconGridDesignListener* listener) {
    m_designMode = designMode;
    m_listener = listener;
}

void marlIconGrid::setCellOutlinesShown(int shown) {
    m_cellOutlines = shown;
    repaint();
}

void marlIconGrid::setRowCount(int rows) {
    if (rows > 0)
        m_rows = rows;
}

void marlIconGrid::setColumnCount(int columns) {
    if (columns > 0)
        m_columns = columns;
}

void marlIconGrid::setVerticalGap(int gap) {
    m_verticalGap = gap < 3 ? 3 : gap;
}

void marlIconGrid::setHorizontalGap(int gap) {
    m_horizontalGap = gap < 3 ? 3 : gap;
}

void marlIconGrid::addTile(const marlString& key, const marlString& name, const marlString& caption,
                           int column, int row, int columnSpan, int rowSpan, const marlString& imageFile,
                           const marlColor& face, const marlColor& text) {
    Tile tile;
    tile.key = key;
    tile.name = name;
    tile.caption = caption;
    if (hasImageFile(imageFile))
        tile.imageFile = imageFile;
    if (areColorsSimilar(face, text)) {
        getThemeFaceColor(tile.face);
        getThemeTextColor(tile.text);
    } else {
        tile.face = face;
        tile.text = text;
    }
    tile.column = column;
    tile.row = row;
    tile.columnSpan = columnSpan;
    tile.rowSpan = rowSpan;
    m_tiles.push_back(tile);
    repaint();
}

void marlIconGrid::removeAllTiles() {
    m_tiles.clear();
    repaint();
}

void marlIconGrid::addTileText(const marlString& key, const marlString& text) {
    for (Tile& tile : m_tiles) {
        if (tile.key.equalsIgnoreCase(key)) {
            tile.textLines.push_back(text);
            repaint();
        }
    }
}

void marlIconGrid::clearTileTexts(const marlString& key) {
    for (Tile& tile : m_tiles) {
        if (tile.key.equalsIgnoreCase(key)) {
            tile.textLines.clear();
            repaint();
        }
    }
}

int marlIconGrid::tileAt(int x, int y) const {
    for (size_t i = 0; i < m_tiles.size(); ++i)
        if (m_tiles[i].hitRect.contains(x, y))
            return static_cast<int>(i);
    return -1;
}

const marlIconGrid::Cell* marlIconGrid::cellAt(int x, int y) const {
    for (const Cell& cell : m_cells)
        if (cell.rect.contains(x, y))
            return &cell;
    return nullptr;
}

void marlIconGrid::selectAndReport(MouseEvent& event) {
    const int index = tileAt(event.getX(), event.getY());
    if (index < 0)
        return;
    m_selected = m_lastTapped = index;
    repaint();
    const Tile& tile = m_tiles[static_cast<size_t>(index)];
    marlPoint screen(event.getX(), event.getY());
    clientToScreen(screen);
    if (event.getClickCount() < 2) {
        ActionEvent action;
        action.setSourceId(getId());
        action.setText1(tile.name);
        action.setText2(tile.key);
        action.setActionText1(tile.caption);
        action.setPosition(screen.getX(), screen.getY());
        fireActionEvent(action);
        return;
    }
    MouseEvent mouse;
    mouse.setCode(getId());
    mouse.setSourceId(getId());
    mouse.setClickCount(2);
    mouse.setText1(tile.name);
    mouse.setText2(tile.key);
    mouse.setPosition(screen.getX(), screen.getY());
    fireMouseEvent(mouse);
}

void marlIconGrid::mousePressed(MouseEvent& event) {
    focusComponent(this);
    m_lastTapped = -1;
    if (!m_designMode) {
        selectAndReport(event);
        return;
    }
    if (m_selected >= 0) {
        m_selected = -1;
        repaint();
    }
    if (!m_listener)
        return;
    const int index = tileAt(event.getX(), event.getY());
    if (index >= 0) {
        if (event.getClickCount() < 2) {
            m_selected = index;
            repaint();
        } else {
            editTile(index);
        }
        return;
    }
    if (const Cell* cell = cellAt(event.getX(), event.getY()))
        createTile(cell->row, cell->column);
}

void marlIconGrid::mouseDoubleClicked(MouseEvent& event) {
    pressAgainOnDoubleClick(*this, event);
}

void marlIconGrid::rightMousePressed(MouseEvent& event) {
    if (!m_designMode) {
        selectAndReport(event);
        return;
    }
    if (!m_listener)
        return;
    const int index = tileAt(event.getX(), event.getY());
    if (index < 0)
        return;
    marlPopupMenu menu;
    menu.addItem(marlString(L"Edit..."), kEditCommand, 1);
    menu.addSeparator();
    menu.addItem(marlString(L"Delete..."), kDeleteCommand, 1);
    marlPoint screen(event.getX(), event.getY());
    clientToScreen(screen);
    const int command = menu.show(screen.getX(), screen.getY(), getOwnerWindow());
    if (command == kEditCommand) {
        editTile(index);
    } else if (command == kDeleteCommand) {
        deleteTile(index);
    }
}

void marlIconGrid::deleteTile(int index) {
    const Tile& tile = m_tiles[static_cast<size_t>(index)];
    if (!m_listener->canDeleteItem(tile.row, tile.column, tile.key, tile.name, tile.caption))
        return;
    m_tiles.erase(m_tiles.begin() + index);
    // The tiles after it moved up: a kept index would point at the next tile.
    m_selected = -1;
    repaint();
}

void marlIconGrid::createTile(int row, int column) {
    Tile tile;
    getThemeFaceColor(tile.face);
    getThemeTextColor(tile.text);
    tile.row = row;
    tile.column = column;
    if (m_listener->newItemRequested(row, column, tile.key, tile.name, tile.caption, tile.imageFile,
                                     tile.face, tile.text, tile.columnSpan, tile.rowSpan))
        m_tiles.push_back(tile);
    repaint();
}

void marlIconGrid::editTile(int index) {
    Tile& tile = m_tiles[static_cast<size_t>(index)];
    if (m_listener->editItemRequested(tile.row, tile.column, tile.key, tile.name, tile.caption,
                                      tile.imageFile, tile.face, tile.text, tile.columnSpan, tile.rowSpan))
        repaint();
}

marlIconGrid::Tile* marlIconGrid::selectedDesignTile() {
    if (!m_designMode || !m_listener || m_selected < 0 || m_selected >= static_cast<int>(m_tiles.size()))
        return nullptr;
    return &m_tiles[static_cast<size_t>(m_selected)];
}

void marlIconGrid::offerMove(int row, int column, int columnSpan, int rowSpan) {
    Tile& tile = m_tiles[static_cast<size_t>(m_selected)];
    if (!m_listener->itemMoved(row, column, tile.key, columnSpan, rowSpan))
        return;
    tile.row = row;
    tile.column = column;
    tile.columnSpan = columnSpan;
    tile.rowSpan = rowSpan;
    repaint();
}

void marlIconGrid::keyArrowUp(KeyEvent& event) {
    Tile* tile = selectedDesignTile();
    if (!tile)
        return;
    if (!event.isShiftDown() && tile->row > 0)
        offerMove(tile->row - 1, tile->column, tile->columnSpan, tile->rowSpan);
    else if (event.isShiftDown() && tile->rowSpan > 1)
        offerMove(tile->row, tile->column, tile->columnSpan, tile->rowSpan - 1);
}

void marlIconGrid::keyArrowDown(KeyEvent& event) {
    Tile* tile = selectedDesignTile();
    if (!tile || tile->row + tile->rowSpan >= m_rows)
        return;
    if (!event.isShiftDown())
        offerMove(tile->row + 1, tile->column, tile->columnSpan, tile->rowSpan);
    else
        offerMove(tile->row, tile->column, tile->columnSpan, tile->rowSpan + 1);
}

void marlIconGrid::keyArrowLeft(KeyEvent& event) {
    Tile* tile = selectedDesignTile();
    if (!tile)
        return;
    if (!event.isShiftDown() && tile->column > 0)
        offerMove(tile->row, tile->column - 1, tile->columnSpan, tile->rowSpan);
    else if (event.isShiftDown() && tile->columnSpan > 1)
        offerMove(tile->row, tile->column, tile->columnSpan - 1, tile->rowSpan);
}

void marlIconGrid::keyArrowRight(KeyEvent& event) {
    Tile* tile = selectedDesignTile();
    if (!tile || tile->column + tile->columnSpan >= m_columns)
        return;
    if (!event.isShiftDown())
        offerMove(tile->row, tile->column + 1, tile->columnSpan, tile->rowSpan);
    else
        offerMove(tile->row, tile->column, tile->columnSpan + 1, tile->rowSpan);
}

void marlIconGrid::keyDelete(KeyEvent&) {
    if (selectedDesignTile())
        deleteTile(m_selected);
}

void marlIconGrid::keyEnter(KeyEvent&) {
    if (selectedDesignTile())
        editTile(m_selected);
}

int marlIconGrid::usesWindowKey(int virtualKey) {
    // Escape drops the selection and still closes the designer as its Close or Cancel does.
    return virtualKey == platform::vk::Return && selectedDesignTile() ? 1 : 0;
}

void marlIconGrid::keyEscape(KeyEvent&) {
    if (!m_designMode || m_selected < 0)
        return;
    m_selected = -1;
    repaint();
}

void marlIconGrid::paintTile(marlDrawable* drawable, int index, int gx, int gy, int cw, int ch,
                             int lineHeight) {
    Tile& tile = m_tiles[static_cast<size_t>(index)];
    if (tile.column < 0 || tile.column >= m_columns || tile.row < 0 || tile.row >= m_rows)
        return;
    if (tile.column + tile.columnSpan > m_columns)
        tile.columnSpan = m_columns - tile.column;
    if (tile.row + tile.rowSpan > m_rows)
        tile.rowSpan = m_rows - tile.row;
    const marlRect bounds(gx + tile.column * (cw + m_horizontalGap), gy + tile.row * (ch + m_verticalGap),
                          tile.columnSpan * cw + (tile.columnSpan - 1) * m_horizontalGap,
                          tile.rowSpan * ch + (tile.rowSpan - 1) * m_verticalGap);
    tile.hitRect = bounds;
    marlRect area = bounds;
    const bool highlighted = index == m_lastTapped && m_clickHighlight;
    marlColor ink;
    getThemeTextColor(ink);
    if (m_designTiles) {
        drawable->fillFaceRect(bounds);
        drawable->setForegroundColor(ink);
        drawable->drawDesignTile(bounds, marlString(), 0, highlighted, area);
        if (highlighted)
            getThemeAccentTextColor(ink);
    } else if (m_filledTiles) {
        marlColor fill = tile.face;
        ink = tile.text;
        if (highlighted) {
            getThemeAccentColor(fill);
            getThemeAccentTextColor(ink);
        }
        drawable->fillRectWithColor(bounds, fill);
        drawable->drawBorder(bounds);
    } else {
        drawable->drawBorder(bounds);
    }
    drawable->setForegroundColor(ink);

    const int n = static_cast<int>(tile.textLines.size());
    if (n == 0) {
        drawable->drawText(tile.name, area, AlignCentre, 1, 1);
    } else {
        const int blockHeight = (n + 1) * lineHeight;
        const int top =
            blockHeight < area.getHeight() ? area.getY() + (area.getHeight() - blockHeight) / 2 : area.getY();
        drawable->drawText(tile.name, marlRect(area.getX(), top, area.getWidth(), lineHeight), AlignCentre, 1,
                           1);
        for (int j = 0; j < n; ++j) {
            const marlRect line(area.getX(), top + (j + 1) * lineHeight, area.getWidth(), lineHeight);
            if (line.getBottom() - lineHeight / 2 > area.getBottom())
                break;
            if (!tile.textLines[static_cast<size_t>(j)].isEmpty())
                drawable->drawText(tile.textLines[static_cast<size_t>(j)], line, AlignCentre, 1, 1);
        }
    }

    if (m_designMode && index == m_selected) {
        marlColor arrow;
        getThemeTextColor(arrow);
        if (tile.column > 0)
            drawable->drawLeftArrow(marlRect(area.getX(), area.getY(), kArrowStrip, area.getHeight()), arrow,
                                    1);
        if (tile.row > 0)
            drawable->drawUpArrow(marlRect(area.getX(), area.getY(), area.getWidth(), kArrowStrip), arrow);
        if (tile.column + tile.columnSpan < m_columns)
            drawable->drawRightArrow(
                marlRect(area.getRight() - kArrowStrip, area.getY(), kArrowStrip, area.getHeight()), arrow,
                1);
        if (tile.row + tile.rowSpan < m_rows)
            drawable->drawDownArrow(
                marlRect(area.getX(), area.getBottom() - kArrowStrip, area.getWidth(), kArrowStrip), arrow);
    }
}

void marlIconGrid::paint(marlDrawable* drawable, const marlRect& rect) {
    drawable->fillFaceRect(rect);
    if (!isVisible() || rect.getWidth() == 0 || rect.getHeight() == 0)
        return;
    drawable->setFont(getDefaultFontName(), 8, m_bold, 0, 0);
    const int lineHeight = drawable->getTextHeight(marlString(L"AAA"));
    const int rows = std::max(1, m_rows);
    const int columns = std::max(1, m_columns);
    m_rows = rows;
    m_columns = columns;
    if (static_cast<int>(m_cells.size()) != rows * columns) {
        m_cells.assign(static_cast<size_t>(rows * columns), Cell());
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                m_cells[static_cast<size_t>(r * columns + c)].row = r;
                m_cells[static_cast<size_t>(r * columns + c)].column = c;
            }
    }
    int gx = rect.getX() + 5;
    int gy = rect.getY() + 5;
    const int gw = rect.getWidth() - 10;
    const int gh = rect.getHeight() - 10;
    const int cw = (gw - (columns - 1) * m_horizontalGap) / columns;
    const int ch = (gh - (rows - 1) * m_verticalGap) / rows;
    gx += (gw - (columns - 1) * m_horizontalGap - columns * cw) / 2;
    gy += (gh - (rows - 1) * m_verticalGap - rows * ch) / 2;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            Cell& cell = m_cells[static_cast<size_t>(r * columns + c)];
            cell.row = r;
            cell.column = c;
            cell.rect = marlRect(gx + c * (cw + m_horizontalGap), gy + r * (ch + m_verticalGap), cw, ch);
            if (m_cellOutlines)
                drawable->drawRectWithColor(cell.rect, marlColor(128, 128, 128));
        }
    for (size_t i = 0; i < m_tiles.size(); ++i)
        paintTile(drawable, static_cast<int>(i), gx, gy, cw, ch, lineHeight);
    drawable->drawBorder(rect);
}
