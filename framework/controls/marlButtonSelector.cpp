/*
 * Lays keyed items out as a row of equal segments and tracks which one is selected. paint stores
 * each segment's rectangle in its item, and mousePressed looks the pointer up in those rectangles,
 * so presses depend on the latest paint. Pressing another segment moves the selection and then
 * raises the event.
 */
#include "marlButtonSelector.h"

#include "marlDrawable.h"
#include "marlRepaintOnEvent.h"
#include "marlSharedOverrides.h"
#include "marlTheme.h"

#include <algorithm>

marlButtonSelector::marlButtonSelector() {
    setClassName(L"marlButtonSelector");
}

marlButtonSelector::~marlButtonSelector() = default;

// An item without a key is ignored. The first item accepted becomes the selection, without an
// event.
void marlButtonSelector::addItem(const marlString& text, const marlString& key) {
    if (key.isEmpty())
        return;
    Item item;
    item.text = text;
    item.key = key;
    m_items.push_back(item);
    if (m_items.size() == 1)
        m_selected = 0;
    repaint();
}

int marlButtonSelector::getSelectedItem(marlString& text, marlString& key) const {
    // Both outputs are cleared first, so a result of 0 comes with no leftover values.
    text = marlString();
    key = marlString();
    if (m_selected < 0 || m_selected >= static_cast<int>(m_items.size()))
        return 0;
    text = m_items[static_cast<size_t>(m_selected)].text;
    key = m_items[static_cast<size_t>(m_selected)].key;
    return 1;
}

void marlButtonSelector::mousePressed(MouseEvent& event) {
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (!m_items[i].hitRect.contains(event.getX(), event.getY()))
            continue;
        // Pressing the selected segment again ends here, so handlers hear of changes only.
        if (static_cast<int>(i) == m_selected)
            return;
        // The selection moves before the event goes out, so a handler that asks for the selected
        // item gets the new one.
        m_selected = static_cast<int>(i);
        repaint();
        ActionEvent action;
        action.setCode(static_cast<int64_t>(m_items[i].key.toLong()));
        action.setActionText1(m_items[i].key);
        action.setText1(m_items[i].text);
        action.setPosition(event.getX(), event.getY());
        action.setScreenPosition(event.getScreenX(), event.getScreenY());
        action.setSourceId(getId());
        fireActionEvent(action);
        return;
    }
}

void marlButtonSelector::mouseDoubleClicked(MouseEvent& event) {
    pressAgainOnDoubleClick(*this, event);
}

void marlButtonSelector::focusGained(FocusEvent& event) {
    repaintOnEvent(*this, event);
}

void marlButtonSelector::focusLost(FocusEvent& event) {
    repaintOnEvent(*this, event);
}

void marlButtonSelector::paint(marlDrawable* drawable, const marlRect& rect) {
    drawable->setFont(getDefaultFontName(), 10, 0, 0, 0);
    marlColor face;
    drawable->fillRectWithColor(rect, getThemeFaceColor(face));
    const int count = static_cast<int>(m_items.size());
    // No items: only the face and the border.
    if (count > 0) {
        // Whole pixels only: a width of 100 with 3 items gives 33 each, and the last pixel column
        // shows just the face.
        const int w = rect.getWidth() / count;
        const marlColor black;
        for (int i = 0; i < count; ++i) {
            const int left = rect.getX() + i * w;
            const int width = std::min(w, rect.getX() + rect.getWidth() - left);
            Item& item = m_items[static_cast<size_t>(i)];
            item.hitRect = marlRect(left, rect.getY(), std::max(0, width), rect.getHeight());
            drawable->drawWrappedText(item.hitRect, item.text, 1, i == m_selected, 0, 1, marlString(), 0,
                                      black, black, 0);
            // A divider follows each segment except the last, where the outer border closes the
            // row.
            if (i < count - 1)
                drawable->drawLineWithColor(item.hitRect.getRight(), item.hitRect.getY(),
                                            item.hitRect.getRight(), item.hitRect.getBottom() + 1,
                                            marlColor(128, 128, 128));
        }
    }
    drawable->drawBorder(rect);
}
