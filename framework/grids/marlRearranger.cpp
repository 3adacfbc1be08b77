#include "marlRearranger.h"

#include "marlDrawable.h"
#include "marlFont.h"
#include "marlTablePanel.h"
#include "marlTheme.h"

namespace {
constexpr int kFill = marlTablePanel::FILL;
} // namespace

marlRearranger::marlRearranger() {
    setClassName(L"marlRearranger");
}

marlRearranger::~marlRearranger() = default;

void marlRearranger::addItem(const marlString& text, const marlString& key) {
    Item item;
    item.key = key;
    item.text = text;
    m_items.push_back(item);
    repaint();
}

void marlRearranger::setHeading(const marlString& heading) {
    m_heading = heading;
    repaint();
}

void marlRearranger::getItems(std::vector<marlProperty>& out) const {
    out.clear();
    for (const Item& item : m_items)
        out.emplace_back(item.key, item.text);
}

void marlRearranger::paint(marlDrawable* drawable, const marlRect& content) {
    if (!drawable)
        return;
    drawable->fillFaceRect(content);
    if (!isVisible())
        return;
    drawable->setFont(getDefaultFontName(), getDefaultFontSize(), 0, 0, 0);
    const int x = content.getX();
    const int y = content.getY();
    const int width = content.getWidth();
    const int bottom = content.getY() + content.getHeight() - 1;
    const int listBottom = y + (content.getHeight() - 31) - 1;
    const int lineHeight = drawable->getTextHeight(L"Ag");
    marlRect row(x + 4, y + 2, width - 8, lineHeight);
    m_lastVisible = m_firstVisible - 1;
    marlColor fill;
    marlColor text;
    getEffectiveColors(fill, text);
    marlColor accent;
    marlColor accentText;
    getThemeAccentColor(accent);
    getThemeAccentTextColor(accentText);
    const int count = static_cast<int>(m_items.size());
    for (int index = m_firstVisible; index >= 0 && index < count; ++index) {
        if (row.getBottom() > listBottom)
            break;
        Item& item = m_items[static_cast<size_t>(index)];
        item.rect = row;
        ++m_lastVisible;
        if (index == m_selected) {
            drawable->fillRectWithColor(row, accent);
            drawable->setForegroundColor(accentText);
        } else {
            drawable->setForegroundColor(text);
        }
        drawable->drawText(item.text, row, AlignLeft, 1, 1);
        // Neighbouring rows share a pixel row: the pitch is one less than the line height.
        row.setY(row.getBottom());
    }
    m_upButton = marlRect(x, bottom - 29, width / 2, 28);
    m_downButton = marlRect(x + width - width / 2, bottom - 29, width / 2, 28);
    drawable->drawUpButton(m_upButton, 1, 0);
    drawable->drawDownButton(m_downButton, 1, 0);
    drawable->drawLineWithColor(x, bottom - 30, x + width - 1, bottom - 30, marlColor(128, 128, 128));
    drawable->drawBorder(content);
}

void marlRearranger::mousePressed(MouseEvent& event) {
    if (!isEnabled() || !isVisible())
        return;
    focusComponent(this);
    const int count = static_cast<int>(m_items.size());
    const int px = event.getX();
    const int py = event.getY();
    if (m_upButton.contains(px, py)) {
        if (m_selected > count - 1)
            m_selected = count - 1;
        if (m_selected >= 1) {
            const Item moved = m_items[static_cast<size_t>(m_selected)];
            m_items.erase(m_items.begin() + m_selected);
            --m_selected;
            m_items.insert(m_items.begin() + m_selected, moved);
            if (m_firstVisible > m_selected)
                m_firstVisible = m_selected;
            repaint();
        }
    } else if (m_downButton.contains(px, py)) {
        if (m_selected < 0)
            m_selected = 0;
        if (m_selected < count - 1) {
            const Item moved = m_items[static_cast<size_t>(m_selected)];
            m_items.erase(m_items.begin() + m_selected);
            ++m_selected;
            m_items.insert(m_items.begin() + m_selected, moved);
            if (m_lastVisible < m_selected)
                ++m_firstVisible;
            repaint();
        }
    }
    if (m_firstVisible < 0 || m_firstVisible >= count)
        m_firstVisible = 0;
    if (m_lastVisible < m_firstVisible || m_lastVisible >= count)
        m_lastVisible = count - 1;
    for (int index = m_firstVisible; index <= m_lastVisible && index < count; ++index) {
        if (m_items[static_cast<size_t>(index)].rect.contains(px, py)) {
            m_selected = index;
            repaint();
            break;
        }
    }
}

void marlRearranger::mouseDoubleClicked(MouseEvent& event) {
    mousePressed(event);
}

void marlRearranger::keyArrowUp(KeyEvent&) {
    if (!isEnabled() || !isVisible())
        return;
    if (m_firstVisible > 0) {
        --m_firstVisible;
        --m_lastVisible;
        repaint();
    }
}

void marlRearranger::keyArrowDown(KeyEvent&) {
    if (!isEnabled() || !isVisible())
        return;
    if (m_lastVisible < static_cast<int>(m_items.size()) - 1) {
        ++m_firstVisible;
        ++m_lastVisible;
        repaint();
    }
}

void marlRearranger::focusGained(FocusEvent&) {
    repaint();
}

void marlRearranger::focusLost(FocusEvent&) {
    repaint();
}

marlRearrangerDialog::marlRearrangerDialog() {
    setHandlesEnterKey(1);
    setHandlesEscapeKey(1);
}

marlRearrangerDialog::~marlRearrangerDialog() = default;

void marlRearrangerDialog::setHeading(const marlString& heading) {
    rearranger.setHeading(heading);
    setTitle(heading);
}

void marlRearrangerDialog::addItem(const marlString& text, const marlString& key) {
    rearranger.addItem(text, key);
}

void marlRearrangerDialog::getItems(std::vector<marlProperty>& out) const {
    rearranger.getItems(out);
}

void marlRearrangerDialog::windowCreated(WindowEvent&) {
    beginContents(400, 500);
    // Not centred: the window layer's own placement.
    setCentered(0);
    layoutPanel({10, 10, 10, 10}, {kFill, 80, 80}, {kFill, 10, 30});
    place(&rearranger, 0, 0, 3);
    place(&m_okButton, 1, 2);
    place(&m_cancelButton, 2, 2);
}
