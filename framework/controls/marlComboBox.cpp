#include "marlComboBox.h"

#include "marlDrawable.h"
#include "marlGlobalServices.h"
#include "marlRepaintOnEvent.h"
#include "marlSharedOverrides.h"
#include "marlTheme.h"
#include "marlWindow.h"

#include <algorithm>

namespace {

constexpr int kMaxPopupHeight = 150;
// Below this much room under the field the list opens above it.
constexpr int kLeastRoomBelow = 40;

} // namespace

marlComboBox::marlComboBox() {
    setClassName(L"marlComboBox");
    m_list.setListener(this);
}

marlComboBox::~marlComboBox() = default;

int marlComboBox::addItem(const marlString& text, const marlString& key, int sorted) {
    const int index = m_list.addItem(text, key, sorted);
    // An item put in before the selected one moves it down a place, still selected: nothing to
    // report.
    if (m_selectedIndex >= 0 && m_selectedIndex >= index)
        ++m_selectedIndex;
    refreshSelection();
    repaint();
    return index;
}

void marlComboBox::removeAllItems() {
    setValidated(0);
    m_list.removeAllItems();
    m_list.clearCurrent();
    refreshSelection();
    repaint();
}

void marlComboBox::getItemAt(int index, marlString& text, marlString& key) const {
    text = marlString();
    key = marlString();
    m_list.getItemAt(index, text, key);
}

int marlComboBox::selectItemByKey(const marlString& key) {
    if (key.isEmpty()) {
        m_list.clearCurrent();
    } else {
        const int index = m_list.findKey(key);
        if (index < 0)
            return 0;
        m_list.setCurrent(index);
    }
    setValidated(0);
    refreshSelection();
    repaint();
    return 1;
}

int marlComboBox::selectItemByText(const marlString& text) {
    if (text.isEmpty()) {
        m_list.clearCurrent();
    } else {
        const int index = m_list.findText(text);
        if (index < 0)
            return 0;
        m_list.setCurrent(index);
    }
    setValidated(0);
    refreshSelection();
    repaint();
    return 1;
}

int marlComboBox::setSelectedIndex(int index) {
    const int inside = index >= 0 && index < m_list.getItemCount();
    if (inside)
        m_list.setCurrent(index);
    else
        m_list.clearCurrent();
    setValidated(0);
    refreshSelection();
    repaint();
    return inside;
}

int marlComboBox::indexOfText(const marlString& text) {
    if (text.isEmpty())
        return -1;
    const int index = m_list.findText(text);
    if (index >= 0)
        refreshSelection();
    return index;
}

void marlComboBox::setItemText(const marlString& newText, const marlString& oldText, const marlString& key) {
    m_list.setItemText(newText, oldText, key);
}

void marlComboBox::refreshSelection() {
    const int index = m_list.getCurrent();
    // Looked at in place: a list being filled asks this after every item.
    const marlDropdownList::Item* current = m_list.getItem(index);
    if (index == m_selectedIndex &&
        (current ? current->text.equalsIgnoreCase(m_selectedText) : m_selectedText.isEmpty()))
        return;
    marlString text;
    marlString key;
    m_list.getItemAt(index, text, key);
    const marlString previous = m_selectedText;
    m_selectedText = text;
    m_selectedKey = key;
    m_selectedIndex = index;
    SelectionEvent event;
    event.setSourceId(getId());
    event.setText1(m_selectedText);
    event.setText2(m_selectedKey);
    event.setSelectionText1(previous);
    event.setSelectionText2(m_selectedText);
    fireSelectionEvent(event);
    if (marlWindow* owner = getOwnerWindow())
        owner->setModified(1);
}

int marlComboBox::validate() {
    setValidated(1);
    // The first item is the placeholder ("Select ..."), so a required field needs a later one.
    if (!isRequired() || m_selectedIndex > 0)
        return 1;
    repaint();
    return 0;
}

void marlComboBox::computePopupPlace(int& left, int& top, int& width, int& height) {
    marlWindow* window = getOwnerWindow();
    const int clientWidth = window ? window->getClientWidth() : 0;
    const int clientHeight = window ? window->getClientHeight() : 0;
    left = getX();
    top = getY() + getHeight();
    width = getWidth();
    const int roomRight = clientWidth - getX() - 10;
    if (width < 200 && width < roomRight)
        width = roomRight > 300 ? 300 : roomRight;
    const int roomBelow = clientHeight - (getY() + getHeight() - 1) - 10;
    height = std::min(roomBelow, kMaxPopupHeight);
    // Close to the window's bottom the list would get no height: it opens above the field.
    const int roomAbove = getY() - 10;
    if (roomBelow < kLeastRoomBelow && roomAbove > roomBelow) {
        height = std::min(roomAbove, kMaxPopupHeight);
        top = getY() - height;
    }
}

void marlComboBox::mousePressed(MouseEvent& event) {
    if (!isEnabled())
        return;
    if (m_sideButtonShown && m_sideButton.contains(event.getX(), event.getY())) {
        focusComponent(this);
        marlListHandler* handler = getListHandler();
        if (!handler)
            return;
        repaint();
        handler->sideButtonPressed(this);
        focusComponent(this);
        repaint();
        return;
    }
    if (m_list.isOpen()) {
        focusComponent(this);
        return;
    }
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    computePopupPlace(left, top, width, height);
    m_list.setCurrent(m_selectedIndex);
    m_dropped = 1;
    repaint();
    m_list.show(this, left, top, width, height, 1);
    m_dropped = 0;
    repaint();
}

void marlComboBox::itemChosen(int, const marlString&, const marlString&) {
    refreshSelection();
    repaint();
}

void marlComboBox::dropdownCancelled() {}

void marlComboBox::applyMove(int changed) {
    if (!changed)
        return;
    refreshSelection();
    repaint();
}

void marlComboBox::mouseWheel(MouseEvent& event) {
    m_wheelRemainder += event.getWheelDelta();
    const int steps = m_wheelRemainder / 120;
    m_wheelRemainder %= 120;
    setPaintEnabled(0);
    KeyEvent key;
    for (int i = 0; i < -steps; ++i)
        keyArrowDown(key);
    for (int i = 0; i < steps; ++i)
        keyArrowUp(key);
    setPaintEnabled(1);
}

void marlComboBox::keyTyped(KeyEvent& event) {
    // A Ctrl letter (Ctrl+A) is no letter typed ahead.
    if (isEnabled() && isVisible() && !event.isCtrlDown() && isAllowedTypedChar(event.getKeyCode()))
        applyMove(m_list.typeAhead(static_cast<wchar_t>(event.getKeyCode())));
}

void marlComboBox::keyArrowUp(KeyEvent&) {
    if (isEnabled())
        applyMove(m_list.selectPrevious());
}

void marlComboBox::keyArrowDown(KeyEvent&) {
    if (isEnabled())
        applyMove(m_list.selectNext());
}

void marlComboBox::keyPageUp(KeyEvent&) {
    if (isEnabled() && isVisible())
        applyMove(m_list.pageUp());
}

void marlComboBox::keyPageDown(KeyEvent&) {
    if (isEnabled() && isVisible())
        applyMove(m_list.pageDown());
}

void marlComboBox::keyHome(KeyEvent&) {
    if (isEnabled())
        applyMove(m_list.selectFirst());
}

void marlComboBox::keyEnd(KeyEvent&) {
    if (isEnabled())
        applyMove(m_list.selectLast());
}

void marlComboBox::mouseMoved(MouseEvent& event) {
    m_cutTexts.follow(getOwnerWindow(), event.getX(), event.getY());
}

void marlComboBox::focusGained(FocusEvent& event) {
    repaintOnEvent(*this, event);
}

void marlComboBox::focusLost(FocusEvent& event) {
    repaintOnEvent(*this, event);
}

void marlComboBox::paint(marlDrawable* drawable, const marlRect& rect) {
    // A text longer than the field ends in "…" before the buttons, and shows whole under the
    // pointer.
    constexpr int kArrowWidth = marlDrawable::kDropDownArrowWidth;
    const int buttons = kArrowWidth + (m_sideButtonShown ? kArrowWidth + 2 : 0);
    const marlRect textBox(rect.getX(), rect.getY(), std::max(0, rect.getWidth() - buttons),
                           rect.getHeight());
    m_cutTexts.clear();
    const marlString shown = m_cutTexts.fit(drawable, m_selectedText,
                                            textBox.getWidth() - drawable->getTextWidth(L"  ") - 1, textBox);
    drawable->drawDropDownField(rect, shown, m_arrowButton, isEnabled(), hasFocus());
    if (m_dropped) {
        marlColor accent;
        marlColor accentText;
        drawable->fillRectWithColor(m_arrowButton, getThemeAccentColor(accent));
        drawable->drawDownArrow(m_arrowButton, getThemeAccentTextColor(accentText));
    }
    if (m_sideButtonShown) {
        const int width = m_arrowButton.getWidth() + 2;
        m_sideButton =
            marlRect(m_arrowButton.getX() - width, m_arrowButton.getY(), width, m_arrowButton.getHeight());
        const marlColor black;
        drawable->drawWrappedText(m_sideButton, marlString(L"+"), 1, 0, 0, 1, marlString(), 0, black, black,
                                  0);
    } else {
        m_sideButton = marlRect(m_arrowButton.getX(), m_arrowButton.getY(), 0, 0);
    }
    drawable->drawBorder(rect);
}
