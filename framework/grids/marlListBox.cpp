#include "marlListBox.h"

#include "marlDictionary.h"
#include "marlDrawable.h"
#include "marlTheme.h"
#include "marlWindow.h"

#include <algorithm>

namespace {

const wchar_t* const kFont = L"Arial";
constexpr int kFontSize = 10;

template <typename Getter> marlColor themed(Getter getter) {
    marlColor color;
    getter(color);
    return color;
}

} // namespace

marlListBox::marlListBox() {
    setClassName(L"marlListBox");
    setFrameShown(1);
}

marlListBox::~marlListBox() = default;

void marlListBox::setHeading(const marlString& label) {
    m_heading = translateLabel(label);
}

int marlListBox::addItem(const marlString& text, const marlString& value, int sorted) {
    auto item = std::make_unique<marlListBoxItem>();
    item->text = text;
    item->value = value.isEmpty() ? text : value;
    size_t at = m_items.size();
    if (sorted)
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i]->text.compareIgnoreCase(text) > 0) {
                at = i;
                break;
            }
    m_items.insert(m_items.begin() + static_cast<long>(at), std::move(item));
    repaint();
    return static_cast<int>(at);
}

int marlListBox::getSelectedItem(marlString& text, marlString& value) {
    const int index = getSelectedIndex();
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return 0;
    text = m_items[index]->text;
    value = m_items[index]->value;
    return 1;
}

int marlListBox::compareItems(const marlObject* a, const marlObject* b) {
    const auto* first = dynamic_cast<const marlListBoxItem*>(a);
    const auto* second = dynamic_cast<const marlListBoxItem*>(b);
    if (!first || !second)
        return 0;
    return second->text.compareIgnoreCase(first->text);
}

int marlListBox::validate() {
    setValidated(1);
    if (!isRequired() || getSelectedIndex() > 0)
        return 1;
    repaint();
    return 0;
}

bool marlListBox::requiredAndEmpty() const {
    // Entry 0 stands for no choice in a required list.
    return isRequired() && isValidated() && getSelectedIndex() <= 0;
}

int marlListBox::getItemCount() {
    return static_cast<int>(m_items.size());
}

int marlListBox::getVisibleRowCount() {
    return m_visibleRows;
}

int marlListBox::getColumnCount() {
    return 1;
}

int marlListBox::itemAtPoint(int x, int y) {
    for (size_t k = 0; k < m_rowRects.size(); ++k)
        if (m_rowRects[k].contains(x, y))
            return getFirstVisibleIndex() + static_cast<int>(k);
    return -1;
}

int marlListBox::hitTestEditor(int x, int y) {
    return itemAtPoint(x, y) < 0 ? -1 : 0;
}

int marlListBox::getEditorInfo(int, int, int& editable, int& kind, marlString& info) {
    editable = 0;
    kind = 1;
    info = marlString();
    return 1;
}

int marlListBox::getChoices(int, int, std::vector<marlProperty>& choices) {
    choices.clear();
    return 0;
}

int marlListBox::getCheckValues(int, int, marlString&, marlString&) {
    return 0;
}

int marlListBox::getCellRect(int row, int, marlRect& rect) {
    const int k = row - getFirstVisibleIndex();
    if (row < getFirstVisibleIndex() || row > getLastVisibleIndex() ||
        k >= static_cast<int>(m_rowRects.size()))
        return 0;
    rect = m_rowRects[k];
    return 1;
}

int marlListBox::setCellValue(int, int, const marlString&) {
    return 0;
}

int marlListBox::getCellValue(int row, int, marlString& value) {
    if (row < 0 || row >= static_cast<int>(m_items.size()))
        return 0;
    value = m_items[row]->text;
    return 1;
}

void marlListBox::paintRows(marlDrawable* d, const marlRect& area) {
    if (!isVisible() || !d)
        return;
    const bool empty = requiredAndEmpty();
    marlColor fill;
    marlColor text;
    getFillColor(fill);
    getTextColor(text);
    d->setFont(kFont, kFontSize, 0, 0, 0);
    d->fillRectWithColor(area, fill);

    d->setFont(kFont, kFontSize, 1, 0, 0);
    const int headingHeight = std::max(d->getTextHeight(L"M"), 25);
    m_headingRect = marlRect(area.getX(), area.getY(), area.getWidth(), headingHeight);
    d->drawHeaderText(m_headingRect, m_heading, 4);

    const marlRect list(area.getX(), area.getY() + headingHeight, area.getWidth(),
                        area.getHeight() - headingHeight);
    const marlColor listFill = empty ? themed(getRequiredFieldColor) : fill;
    const marlColor listText = empty ? themed(getInputTextColor) : text;
    d->fillRectWithColor(list, listFill);

    d->setFont(kFont, kFontSize, 0, 0, 0);
    const int rowHeight = std::max(d->getTextHeight(L"M"), 1);
    m_visibleRows = std::max(list.getHeight(), 0) / rowHeight;
    if (static_cast<int>(m_rowRects.size()) != m_visibleRows)
        m_rowRects.assign(m_visibleRows, marlRect());
    for (int k = 0; k < m_visibleRows; ++k) {
        const int index = getFirstVisibleIndex() + k;
        if (index >= static_cast<int>(m_items.size()))
            break;
        m_rowRects[k] =
            marlRect(list.getX() + 1, list.getY() + k * rowHeight, list.getWidth() - 2, rowHeight);
        marlColor rowFill = listFill;
        marlColor rowText = listText;
        if (isSelectedIndex(index) && hasFocus()) {
            rowFill = themed(getThemeAccentColor);
            rowText = themed(getThemeAccentTextColor);
        } else if (isSelectedIndex(index)) {
            rowFill = marlColor(158, 158, 158);
            rowText = marlColor(0, 0, 0);
        }
        d->fillRectWithColor(m_rowRects[k], rowFill);
        d->setForegroundColor(rowText);
        d->drawText(marlString(L" ") + m_items[index]->text, m_rowRects[k], AlignLeft, 1, 1);
    }
    d->drawBorder(area);
}

void marlListBox::selectionMoved(int oldRow, int) {
    marlString previous;
    if (oldRow >= 0 && oldRow < static_cast<int>(m_items.size()))
        previous = m_items[oldRow]->text;
    const int index = getSelectedIndex();
    if (index >= 0 && index < static_cast<int>(m_items.size())) {
        m_selectedText = m_items[index]->text;
        m_selectedValue = m_items[index]->value;
    }
    if (m_selectedText.equalsIgnoreCase(previous))
        return;
    SelectionEvent event;
    event.setCode(getId());
    event.setSourceId(getId());
    event.setText1(m_selectedText);
    event.setText2(m_selectedValue);
    event.setSelectionText1(previous);
    event.setSelectionText2(m_selectedText);
    fireSelectionEvent(event);
    if (marlWindow* owner = getOwnerWindow())
        owner->setModified(1);
}

void marlListBox::itemDoubleClicked(MouseEvent& event, int) {
    if (m_headingRect.contains(event.getX(), event.getY()))
        return;
    MouseEvent raised;
    raised.setCode(getId());
    raised.setSourceId(getId());
    raised.setPosition(event.getX(), event.getY());
    raised.setClickCount(2);
    fireMouseEvent(raised);
}
