/*
 * Lays out child components in a grid and draws them, with an optional title bar that reacts to a
 * right click. Columns, rows and cells are recorded first; paint then calls layoutChildren, which
 * sizes the tracks through sizeTracks and gives the children their bounds, and after that
 * paintChildren, which draws them there. Track positions and sizes stay in m_columns and m_rows
 * until the next layout. m_headerRect is set while the title is painted, and rightMousePressed
 * tests clicks against it.
 */
#include "marlTablePanel.h"

#include "marlChangeTextMenu.h"
#include "marlDrawable.h"
#include "marlFont.h"
#include "marlTheme.h"

#include <algorithm>

namespace {

// Shares the room among the tracks (columns or rows) and places them from start on.
template <typename Track> void sizeTracks(std::vector<Track>& tracks, int room, int gap, int start) {
    const int count = static_cast<int>(tracks.size());
    int total = 0;
    int fills = 0;
    int capped = 0;
    for (Track& track : tracks) {
        // A fill track adds nothing to the fixed total, and keeps size 0 when the fixed tracks use
        // up the room.
        if (track.requestedSize == marlTablePanel::FILL) {
            track.size = 0;
            ++fills;
            if (track.maximum > 0)
                ++capped;
        } else {
            track.size = track.requestedSize;
            total += track.size;
        }
    }
    if (total > room && total >= 1) {
        // Fixed tracks too wide: cut each by the same share, in whole pixels, until they fit.
        const int percent = (total - room) * 100 / total;
        // Tracks of 100, 100 and 100 in a room of 250 give 16 percent. The first pass cuts 16 from
        // each, leaving 252; the second takes the last 2 from the first track, so the sizes end at
        // 82, 84 and 84. A pass that cuts nothing ends the loop.
        bool reduced = true;
        while (reduced && total > room) {
            reduced = false;
            for (Track& track : tracks) {
                if (track.requestedSize == marlTablePanel::FILL)
                    continue;
                int cut = track.requestedSize * percent / 100;
                // Limited to the excess still left and to the track's own size, so no size falls
                // below 0.
                cut = std::min({cut, total - room, track.size});
                if (cut > 0) {
                    track.size -= cut;
                    total -= cut;
                    reduced = true;
                    if (total <= room)
                        break;
                }
            }
        }
    } else if (total < room && fills > 0) {
        // A room of 100 with one fixed track of 30 and three fill tracks gives 70 / 3 = 23 each,
        // with one pixel left over.
        int share = (room - total) / fills;
        if (share > 0) {
            int uncapped = fills;
            // This branch is for a mix of capped and uncapped fill tracks. With two of them in 100
            // pixels, one capped at 20, the first share is 50, the capped track takes 20 and the
            // other gets the remaining 80.
            if (capped >= 1 && capped < fills) {
                for (Track& track : tracks) {
                    if (track.requestedSize == marlTablePanel::FILL && track.maximum > 0) {
                        track.size = std::min(track.maximum, share);
                        total += track.size;
                    }
                }
                uncapped = fills - capped;
                share = uncapped > 0 ? (room - total) / uncapped : 0;
                for (Track& track : tracks) {
                    if (total >= room)
                        break;
                    if (track.requestedSize == marlTablePanel::FILL && track.maximum <= 0) {
                        track.size = share;
                        total += share;
                    }
                }
            } else {
                for (Track& track : tracks) {
                    if (total >= room)
                        break;
                    if (track.requestedSize == marlTablePanel::FILL) {
                        track.size = share;
                        total += share;
                    }
                }
            }
        }
        // Pixels lost in the integer division go out one at a time from the first fill track on:
        // 23, 23, 23 with one left becomes 24, 23, 23.
        while (total < room) {
            for (Track& track : tracks) {
                if (total >= room)
                    break;
                if (track.requestedSize == marlTablePanel::FILL) {
                    ++track.size;
                    ++total;
                }
            }
        }
    }
    // Positions depend on the final sizes, so they come last: sizes 24 and 23 with start 5 and gap
    // 1 begin at 5 and 30.
    int position = start;
    for (int i = 0; i < count; ++i) {
        tracks[static_cast<size_t>(i)].position = position;
        position += tracks[static_cast<size_t>(i)].size + gap;
    }
}

bool isSingleLineControl(const marlString& className) {
    return className.equalsIgnoreCaseChars(L"marlCheckBox") ||
           className.equalsIgnoreCaseChars(L"marlComboBox") ||
           className.equalsIgnoreCaseChars(L"marlTextField") ||
           className.equalsIgnoreCaseChars(L"marlSpinner");
}

} // namespace

marlTablePanel::marlTablePanel() {
    setClassName(L"marlTablePanel");
    setFocusable(0);
    setFrameShown(0);
}

marlTablePanel::~marlTablePanel() = default;

int marlTablePanel::closeWindow() {
    return getParent() ? getParent()->closeWindow() : 0;
}

// Empty hook for subclasses: setDisplayed calls it when the panel is turned on, before the
// children get the flag.
void marlTablePanel::onDisplayed() {}

void marlTablePanel::setDisplayed(int flag) {
    setDisplayedFlag(flag);
    if (flag)
        onDisplayed();
    for (marlComponent* child : getChildren()) {
        if (!child)
            continue;
        // These container kinds are recognised by class name and get their own setDisplayed, so a
        // nested table panel passes the flag on to its children.
        const marlString name = child->getClassName();
        if (name.equalsIgnoreCaseChars(L"marlTablePanel") || name.equalsIgnoreCaseChars(L"marlTabbedPane") ||
            name.equalsIgnoreCaseChars(L"marlCardPanel")) {
            if (auto* container = dynamic_cast<marlContainer*>(child)) {
                container->setDisplayed(flag);
                continue;
            }
        }
        child->setDisplayedFlag(flag);
    }
}

int marlTablePanel::canLeavePanel() {
    return 1;
}
int marlTablePanel::isTabbedPane() {
    return 0;
}

void marlTablePanel::setMargins(int left, int top, int right, int bottom) {
    m_leftMargin = left;
    m_topMargin = top;
    m_rightMargin = right;
    m_bottomMargin = bottom;
}

void marlTablePanel::addColumn(int width, int maximum) {
    marlTablePanelColumn column;
    // Negative widths are stored as FILL, so the layout has one value to test; 0 stays a fixed
    // column without width.
    column.requestedSize = width >= 0 && width != FILL ? width : FILL;
    column.maximum = maximum;
    m_columns.push_back(column);
}

int marlTablePanel::addRow(int height, int maximum) {
    marlTablePanelRow row;
    row.requestedSize = height >= 0 && height != FILL ? height : FILL;
    row.maximum = maximum;
    m_rows.push_back(row);
    return static_cast<int>(m_rows.size()) - 1;
}

// The cell is stored as given, even outside the grid, so columns and rows can still be added
// afterwards; layoutChildren brings it into range.
void marlTablePanel::addComponent(marlComponent* component, int column, int row, int columnSpan, int rowSpan,
                                  int) {
    if (!component || containsChild(component))
        return;
    component->setCell(column, row, columnSpan, rowSpan);
    component->setBounds(0, 0, 0, 0);
    add(component);
    component->setParent(this);
}

void marlTablePanel::setTitledBorder(const marlString& title) {
    setFrameShown(1);
    m_title = title;
    repaint();
}

void marlTablePanel::layoutChildren(int x, int y, int width, int height) {
    const std::vector<marlComponent*>& children = getChildren();
    // All children are collapsed first, so the early return below leaves none with the bounds of
    // an earlier layout.
    for (marlComponent* child : children)
        if (child)
            child->setBounds(x, y, 0, 0);
    if (!isVisible() || m_columns.empty() || m_rows.empty())
        return;
    if (m_columns.size() == 1 && m_rows.size() == 1 && m_columns[0].requestedSize == FILL &&
        m_rows[0].requestedSize == FILL) {
        m_columns[0].position = x + m_leftMargin;
        m_columns[0].size = width - m_rightMargin - m_leftMargin;
        m_rows[0].position = y + m_topMargin;
        m_rows[0].size = height - m_bottomMargin - m_topMargin;
        // A lone child takes the whole cell, without the height limit applied further down.
        // Several children go on to the general placement.
        if (children.size() == 1) {
            if (children[0])
                children[0]->setBounds(m_columns[0].position, m_rows[0].position, m_columns[0].size,
                                       m_rows[0].size);
            return;
        }
    } else {
        const int columns = static_cast<int>(m_columns.size());
        const int rows = static_cast<int>(m_rows.size());
        // Gaps lie between tracks, so three columns lose two: width 200 with gap 1 and side
        // margins of 5 leaves 188 to share.
        sizeTracks(m_columns, width - (columns - 1) * m_horizontalGap - m_rightMargin - m_leftMargin,
                   m_horizontalGap, x + m_leftMargin);
        sizeTracks(m_rows, height - (rows - 1) * m_verticalGap - m_bottomMargin - m_topMargin, m_verticalGap,
                   y + m_topMargin);
    }
    const int columns = static_cast<int>(m_columns.size());
    const int rows = static_cast<int>(m_rows.size());
    for (marlComponent* child : children) {
        if (!child)
            continue;
        // A hidden child gets empty bounds, but its column and row keep their sizes, which do not
        // depend on the children.
        if (!child->isVisible()) {
            child->setBounds(0, 0, 0, 0);
            continue;
        }
        const int column = std::max(0, std::min(child->getCellColumn(), columns - 1));
        const int row = std::max(0, std::min(child->getCellRow(), rows - 1));
        int columnSpan = std::max(1, child->getCellColumnSpan());
        int rowSpan = std::max(1, child->getCellRowSpan());
        // A span past the edge is shortened: column 2 of 3 with span 4 ends at span 1. It cannot
        // fall below 1, since the column itself was moved into the grid.
        while (column + columnSpan - 1 >= columns)
            --columnSpan;
        while (row + rowSpan - 1 >= rows)
            --rowSpan;
        // The corrected cell is written back, so a span cut here stays short even if columns or
        // rows are added later.
        child->setCell(column, row, columnSpan, rowSpan);
        const marlTablePanelColumn& firstColumn = m_columns[static_cast<size_t>(column)];
        const marlTablePanelColumn& lastColumn = m_columns[static_cast<size_t>(column + columnSpan - 1)];
        const marlTablePanelRow& firstRow = m_rows[static_cast<size_t>(row)];
        const marlTablePanelRow& lastRow = m_rows[static_cast<size_t>(row + rowSpan - 1)];
        int childX = firstColumn.position;
        int childY = firstRow.position;
        // Measured to the end of the last column, so gaps inside a span belong to the child: two
        // columns of 50 with gap 1 give 101.
        const int childWidth = lastColumn.position + lastColumn.size - childX;
        int childHeight = lastRow.position + lastRow.size - childY;
        if (childHeight > 30 && isSingleLineControl(child->getClassName()))
            childHeight = 30;
        // Clamped after the size is known, so a negative start shifts the child without narrowing
        // it.
        childX = std::max(0, childX);
        childY = std::max(0, childY);
        child->setBounds(childX, childY, childWidth, childHeight);
    }
}

void marlTablePanel::paintChildren(marlDrawable* drawable) {
    marlColor background;
    getFillColor(background);
    for (marlComponent* child : getChildren()) {
        if (!child || !child->isVisible())
            continue;
        drawable->fillRectWithColor(child->getBounds(), background);
        child->paintComponent(drawable);
    }
}

void marlTablePanel::paint(marlDrawable* drawable, const marlRect& content) {
    if (!isVisible() || !drawable)
        return;
    marlColor background;
    marlColor foreground;
    getEffectiveColors(background, foreground);
    drawable->fillRectWithColor(content, background);
    const int x = content.getX();
    const int y = content.getY();
    const int width = content.getWidth();
    const int height = content.getHeight();
    if (!hasBorder()) {
        layoutChildren(x + 1, y + 1, width - 2, height - 2);
    } else {
        // A title height of 16 in a panel 100 high leaves 74 for the children, with 5 pixels free
        // above and below them.
        const int titleHeight = m_title.isEmpty() ? 0 : drawable->getTextHeight(marlString(L"Ag"));
        layoutChildren(x + 10, y + titleHeight + 5, width - 20, height - titleHeight - 10);
        if (m_title.isEmpty()) {
            drawable->drawBorder(content);
        } else {
            drawable->drawRect(content);
            drawable->setFont(getDefaultFontName(), getDefaultFontSize(), 1, 0, 0);
            m_headerRect.setBounds(x, y, width, titleHeight);
            marlColor header;
            drawable->fillRectWithColor(m_headerRect, getThemeHeaderColor(header));
            marlColor saved = drawable->getForegroundColor();
            marlColor headerText;
            drawable->setForegroundColor(getThemeHeaderTextColor(headerText));
            drawable->drawText(marlString(L" ") + m_title + L" ", m_headerRect, AlignCentre, 1, 1);
            // The children are painted next with the same drawable, so the header text colour must
            // not stay set.
            drawable->setForegroundColor(saved);
            drawable->drawBorder(m_headerRect);
        }
    }
    paintChildren(drawable);
}

void marlTablePanel::rightMousePressed(MouseEvent& event) {
    if (m_title.isEmpty())
        return;
    const int x = event.getX();
    const int y = event.getY();
    if (x < m_headerRect.getX() || x >= m_headerRect.getX() + m_headerRect.getWidth() ||
        y < m_headerRect.getY() || y >= m_headerRect.getY() + m_headerRect.getHeight())
        return;
    if (showChangeTextMenu(this, marlPoint(event.getScreenX(), event.getScreenY()), m_title, 1))
        repaint();
}
