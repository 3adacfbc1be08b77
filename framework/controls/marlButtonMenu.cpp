/*
 * Keeps a list of button and separator entries and shows the part of it that fits between two
 * scroll arrows. Painting works out the geometry: the arrow rectangles, the page size, the last
 * visible entry and the bounds of each visible entry. The mouse handlers test against those stored
 * rectangles, so they depend on the latest paint. A press selects an entry and remembers it, and a
 * release inside the same entry raises the event. Arrow presses and arrow keys move only m_first;
 * the next paint derives m_last from it.
 */
#include "marlButtonMenu.h"

#include "marlDictionary.h"
#include "marlDrawable.h"
#include "marlFont.h"
#include "marlTheme.h"

#include <algorithm>

namespace {

const marlColor kBlack(0, 0, 0);
const marlColor kDarkGrey(92, 92, 92);
const marlColor kGrey(128, 128, 128);

// The right and bottom edges lie outside: x 10 with width 5 covers 10 to 14. A rectangle without
// area is never hit, which is how paint takes entries that are scrolled away out of reach.
bool hits(const marlRect& rect, int x, int y) {
    return rect.getWidth() > 0 && rect.getHeight() > 0 && x >= rect.getX() &&
           x < rect.getX() + rect.getWidth() && y >= rect.getY() && y < rect.getY() + rect.getHeight();
}

// The last pixel row still inside: y 10 with height 20 gives 29.
int lastRow(const marlRect& rect) {
    return rect.getY() + rect.getHeight() - 1;
}

// Returns by value, because the getter is handed a local colour that is gone once this function
// ends.
marlColor themed(marlColor& (*getter)(marlColor&)) {
    marlColor color;
    return getter(color);
}

} // namespace

marlButtonMenu::marlButtonMenu() {
    setClassName(L"marlButtonMenu");
}

marlButtonMenu::~marlButtonMenu() = default;

// The first match wins, ignoring case, so a later entry with the same name cannot be reached by
// name.
int marlButtonMenu::findByName(const marlString& name) const {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].name.equalsIgnoreCase(name))
            return static_cast<int>(i);
    return -1;
}

void marlButtonMenu::addItem(const marlString& caption, const marlString& name, const marlString& extraText,
                             const marlColor& fillColor, const marlColor& textColor) {
    // Without an insertBefore name the entry goes to the end of the list.
    insertItem(caption, name, extraText, marlString(), 0, fillColor, textColor);
}

void marlButtonMenu::insertItem(const marlString& caption, const marlString& name,
                                const marlString& extraText, const marlString& insertBefore, int number,
                                const marlColor& fillColor, const marlColor& textColor) {
    Item item;
    // The kind is settled from the caption as passed in, before translation. A separator made here
    // still carries its name, so it can be found and used as an insertion point.
    item.kind = caption.isEmpty() ? 1 : 0;
    item.name = name;
    item.added = 1;
    item.extraText = extraText;
    item.number = number;
    item.caption = translateLabel(caption);
    // Colours that cannot be told apart mean "no colours of its own".
    if (areColorsSimilar(fillColor, textColor)) {
        // The theme colours are copied into the entry now, so a later theme change does not
        // recolour entries already in the list.
        item.fillColor = themed(getThemeBackgroundColor);
        item.textColor = themed(getThemeForegroundColor);
    } else {
        item.fillColor = fillColor;
        item.textColor = textColor;
    }
    // Both a missing and an unknown insertBefore give -1 and append the entry.
    const int before = insertBefore.isEmpty() ? -1 : findByName(insertBefore);
    if (before >= 0)
        m_items.insert(m_items.begin() + before, item);
    else
        m_items.push_back(item);
    repaint();
}

void marlButtonMenu::addSeparator() {
    Item item;
    item.kind = 1;
    // paint draws separators in a fixed grey and does not use these two colours.
    item.fillColor = themed(getThemeBackgroundColor);
    item.textColor = themed(getThemeForegroundColor);
    m_items.push_back(item);
    repaint();
}

void marlButtonMenu::removeAllItems() {
    m_items.clear();
    repaint();
}

void marlButtonMenu::setTitle(const marlString& text) {
    m_title = text;
    repaint();
}

void marlButtonMenu::setItemHeight(int pixels) {
    // A request for 10 is stored as 25. Until this is called the field holds -1, and paint goes by
    // the font alone.
    m_itemHeight = std::max(pixels, 25);
    repaint();
}

void marlButtonMenu::setItemCaption(const marlString& name, const marlString& caption) {
    const int index = findByName(name);
    if (index < 0)
        return;
    // Only the caption changes. The kind stays, so a button given an empty caption remains a
    // button.
    m_items[static_cast<size_t>(index)].caption = translateLabel(caption);
    repaint();
}

// Zero greys the entry out and makes it ignore presses. It does not move the selection off the
// entry.
void marlButtonMenu::setItemFlagByKey(const marlString& name, int flag) {
    const int index = findByName(name);
    if (index >= 0)
        m_items[static_cast<size_t>(index)].enabled = flag;
    repaint();
}

// An unknown name keeps the current selection, and no event is raised.
void marlButtonMenu::selectItemByKey(const marlString& name) {
    if (!m_selectable)
        return;
    const int index = findByName(name);
    if (index >= 0)
        m_selected = index;
    repaint();
}

int marlButtonMenu::getSelectedItem(marlString& name, marlString& caption, marlColor& fillColor,
                                    marlColor& textColor) const {
    // The upper bound matters because the selected index can outlive the entries it pointed into.
    // On a 0 result the output arguments are left untouched.
    if (!m_selectable || m_selected < 0 || m_selected >= static_cast<int>(m_items.size()))
        return 0;
    const Item& item = m_items[static_cast<size_t>(m_selected)];
    name = item.name;
    caption = item.caption;
    fillColor = item.fillColor;
    textColor = item.textColor;
    return 1;
}

int64_t marlButtonMenu::getLineCount() {
    return static_cast<int64_t>(m_items.size());
}

int64_t marlButtonMenu::getFirstVisibleLine() {
    return m_first;
}

int marlButtonMenu::getVisibleLineCount() {
    // The page size of the latest paint; 0 until the first one.
    return m_page;
}

void marlButtonMenu::scrollToLine(int64_t line) {
    const int64_t count = static_cast<int64_t>(m_items.size());
    if (line < 0 || line >= count)
        return;
    m_first = static_cast<int>(line);
    m_last = m_first + m_page - 1;
    if (m_last > count - 1) {
        m_last = static_cast<int>(count - 1);
        m_first = std::max(0, static_cast<int>(count) - m_page);
    }
    repaint();
}

void marlButtonMenu::paint(marlDrawable* drawable, const marlRect& content) {
    if (!drawable)
        return;
    drawable->fillFaceRect(content);
    // The font is set first because the line height, and with it the whole layout, is measured
    // from it.
    drawable->setFont(getDefaultFontName(), getDefaultFontSize(), 0, 0, 0);
    const int lineHeight = drawable->getTextHeight(L"AAA") + 2;
    // The distance from one entry to the next. A line height of 18 with no item height set gives
    // 25, then 30 with the extra 5; an item height of 40 gives 45.
    int height = std::max(lineHeight, 25);
    if (m_itemHeight > lineHeight)
        height = m_itemHeight;
    if (m_look == 3)
        height += 5;
    const int x = content.getX();
    const int y = content.getY();
    const int w = content.getWidth();
    const marlRect title(x, y, w, m_title.isEmpty() ? 1 : lineHeight);
    m_upRect.setBounds(x + 6, lastRow(title) + 6, w - 12, lineHeight);
    m_downRect.setBounds(m_upRect.getX(), lastRow(content) - 6 - height, m_upRect.getWidth(), lineHeight);
    const int top = lastRow(m_upRect) + 5;
    const int count = static_cast<int>(m_items.size());
    // Only whole entries count. With top at 40, the down arrow at 300 and a height of 30, (300 -
    // 40 - 4) / 30 gives 8. An empty list makes m_last -1, so the drawing loop does not run.
    m_page = std::max(0, (m_downRect.getY() - top - 4) / height);
    m_last = std::min(m_first + m_page - 1, count - 1);

    const bool flat = isFlatTheme();
    const marlColor accent = themed(getThemeAccentColor);
    const marlColor accentText = themed(getThemeAccentTextColor);
    const marlColor line = themed(getThemeLineColor);
    int hoverX = 0;
    int hoverY = 0;
    getCursorPos(hoverX, hoverY);
    // All bounds are emptied first, so an entry that has scrolled out of view cannot be hit
    // through its old position.
    for (int i = 0; i < count; ++i)
        m_items[static_cast<size_t>(i)].bounds.setBounds(0, 0, 0, 0);
    for (int i = std::max(0, m_first); i <= m_last; ++i) {
        Item& item = m_items[static_cast<size_t>(i)];
        // The two pixels taken off the height form the gap between neighbouring entries.
        item.bounds.setBounds(m_upRect.getX(), top + (i - m_first) * height, m_upRect.getWidth(), height - 2);
        const marlRect& b = item.bounds;
        if (item.kind == 1) {
            const int middle = b.getY() + b.getHeight() / 2;
            drawable->drawLineWithColor(b.getX(), middle, b.getX() + b.getWidth(), middle, kDarkGrey);
            continue;
        }
        const bool enabled = isEnabled() && item.enabled;
        drawable->setForegroundColor(enabled ? kBlack : marlColor(158, 158, 158));
        auto flatFace = [&](const marlColor& fill, const marlColor& ink) {
            drawable->fillRectWithColor(b, fill);
            drawable->setForegroundColor(ink);
            drawable->drawCentredCaption(item.caption, b);
        };
        // The states are tried in order: selected, pressed, then hover or plain. A disabled entry
        // falls through to the last one.
        if (i == m_selected && enabled) {
            if (flat)
                flatFace(item.fillColor, item.textColor);
            else
                drawable->drawWrappedText(b, item.caption, 1, 1, 0, 1, marlString(), 0, item.fillColor,
                                          item.textColor, 0);
            if (m_selectable)
                drawable->drawButtonFrame(b, 0, marlString(), 0);
            else
                drawable->drawBorder(b);
            continue;
        }
        if (m_pressed && i == m_pressedEntry && enabled) {
            if (flat)
                flatFace(item.fillColor, item.textColor);
            else
                drawable->drawWrappedText(b, item.caption, 1, 1, 0, 1, marlString(), 0, kBlack, kBlack, 0);
            drawable->drawBorder(b);
            continue;
        }
        const bool hover = enabled && hits(b, hoverX, hoverY);
        if (flat) {
            if (hover)
                flatFace(accent, accentText);
            else
                flatFace(item.fillColor, enabled ? item.textColor : line);
        } else {
            drawable->drawWrappedText(b, item.caption, enabled, 0, 1, 1, marlString(), 0,
                                      hover ? accent : item.fillColor, hover ? accentText : item.textColor,
                                      0);
        }
        drawable->drawBorder(b);
    }
    if (!m_title.isEmpty()) {
        drawable->fillHeaderRect(title);
        drawable->setForegroundColor(themed(getThemeHeaderTextColor));
        drawable->drawText(m_title, title, AlignCentre, 1, 1);
        drawable->drawLineWithColor(title.getX(), lastRow(title), title.getX() + title.getWidth(),
                                    lastRow(title), kGrey);
    }
    const marlColor blue(0, 0, 255);
    // An arrow is blue under the same condition that lets a press on it scroll, so the two tests
    // must change together.
    drawable->drawUpArrow(m_upRect, m_first > 0 ? blue : kGrey);
    drawable->drawRectWithColor(m_upRect, kDarkGrey);
    drawable->drawDownArrow(m_downRect, m_last < count - 1 ? blue : kGrey);
    drawable->drawRectWithColor(m_downRect, kDarkGrey);
    drawable->drawBorder(content);
}

// Brings the range of the latest paint back inside a list that has changed since. A range of 6 to
// 9 over 3 remaining entries becomes 0 to 2.
void marlButtonMenu::clampVisible() {
    const int count = static_cast<int>(m_items.size());
    if (m_first < 0 || m_first >= count)
        m_first = 0;
    if (m_last < 0 || m_last >= count)
        m_last = count - 1;
}

void marlButtonMenu::mousePressed(MouseEvent& event) {
    if (!isEnabled() || !isVisible())
        return;
    // Focus is taken even when the menu has no entries.
    focusComponent(this);
    if (m_items.empty())
        return;
    const int x = event.getX();
    const int y = event.getY();
    const int count = static_cast<int>(m_items.size());
    // A press on an arrow ends here even when there is nothing left to scroll, so it cannot reach
    // an entry.
    if (hits(m_upRect, x, y)) {
        if (m_first > 0) {
            --m_first;
            repaint();
        }
        return;
    }
    if (hits(m_downRect, x, y)) {
        if (m_last < count - 1) {
            ++m_first;
            repaint();
        }
        return;
    }
    // Must come before the loop, which indexes m_items with this range.
    clampVisible();
    for (int i = m_first; i <= m_last; ++i) {
        const Item& item = m_items[static_cast<size_t>(i)];
        if (item.kind != 0 || !hits(item.bounds, x, y))
            continue;
        if (item.enabled) {
            // The selection moves on the press, not on the release, and stays moved when the
            // release happens elsewhere.
            m_pressed = 1;
            m_pressedEntry = i;
            m_selected = i;
            repaint();
        }
        return;
    }
}

void marlButtonMenu::mouseReleased(MouseEvent& event) {
    if (!isEnabled() || !isVisible())
        return;
    const int entry = m_pressedEntry;
    // The list may have scrolled or shrunk since the press, so the remembered index is checked
    // again.
    if (entry < 0 || entry < m_first || entry > m_last || entry >= static_cast<int>(m_items.size()))
        return;
    // Cleared before the position is tested, so releasing outside the entry cancels the press
    // without an event.
    m_pressedEntry = -1;
    m_pressed = 0;
    repaint();
    // A copy, so that no reference into m_items is held while event handlers run.
    const Item item = m_items[static_cast<size_t>(entry)];
    if (!hits(item.bounds, event.getX(), event.getY()))
        return;
    repaint();
    fire(item);
}

void marlButtonMenu::fire(const Item& item) {
    ActionEvent event;
    // The name travels both as a number and as text: "42" gives code 42 and text "42".
    event.setCode(item.name.toLong());
    event.setSourceId(getId());
    event.setActionText1(item.caption);
    event.setText1(item.name);
    fireActionEvent(event);
}

void marlButtonMenu::mouseDoubleClicked(MouseEvent&) {}

void marlButtonMenu::mouseMoved(MouseEvent&) {
    // paint reads the cursor position itself, so a repaint is enough to move the hover highlight.
    repaint();
}

// The arrow keys scroll the view by one entry; they neither change the selection nor raise an
// event.
void marlButtonMenu::keyArrowUp(KeyEvent&) {
    if (!isEnabled() || !isVisible())
        return;
    if (m_first > 0)
        --m_first;
    repaint();
}

void marlButtonMenu::keyArrowDown(KeyEvent&) {
    if (!isEnabled() || !isVisible())
        return;
    if (m_last < static_cast<int>(m_items.size()) - 1)
        ++m_first;
    repaint();
}
