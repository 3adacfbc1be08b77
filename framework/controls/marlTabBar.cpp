#include "marlTabBar.h"

#include "marlChangeTextMenu.h"
#include "marlDrawable.h"
#include "marlPopupMenu.h"
#include "marlSharedOverrides.h"
#include "marlStringInputHook.h"
#include "marlTheme.h"

#include <algorithm>

namespace {

bool hits(const marlRect& rect, int x, int y) {
    return rect.getWidth() > 0 && rect.getHeight() > 0 && x >= rect.getX() &&
           x < rect.getX() + rect.getWidth() && y >= rect.getY() && y < rect.getY() + rect.getHeight();
}

} // namespace

marlTabBar::marlTabBar() {
    setClassName(L"marlTabBar");
}

marlTabBar::~marlTabBar() = default;

int marlTabBar::addTab(const marlString& name, int code, int, const marlString& imageText) {
    Tab tab;
    tab.name = name;
    tab.caption = name;
    tab.code = code;
    tab.imageText = imageText;
    m_tabs.push_back(tab);
    return static_cast<int>(m_tabs.size()) - 1;
}

marlString marlTabBar::getSelectedTabName() const {
    return getTabName(m_selected);
}

marlString marlTabBar::getTabName(int index) const {
    if (index < 0 || index >= static_cast<int>(m_tabs.size()))
        return marlString();
    return m_tabs[static_cast<size_t>(index)].name;
}

void marlTabBar::selectTabByName(const marlString& name) {
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        if (!m_tabs[i].name.equalsIgnoreCase(name))
            continue;
        const int index = static_cast<int>(i);
        m_selected = index;
        if (index > m_lastVisible) {
            m_lastVisible = index;
            m_scrollRequest = 1;
        } else if (index < m_firstVisible) {
            m_firstVisible = index;
        }
        repaint();
        fireTabSelected();
        return;
    }
}

void marlTabBar::fireTabSelected() {
    if (m_selected < 0 || m_selected >= static_cast<int>(m_tabs.size()))
        return;
    const Tab& tab = m_tabs[static_cast<size_t>(m_selected)];
    SelectionEvent event;
    event.setCode(tab.code);
    event.setSourceId(getId());
    event.setSelectionText2(tab.name);
    fireSelectionEvent(event);
}

bool marlTabBar::tabsHidden() const {
    return m_firstVisible > 0 || m_lastVisible < static_cast<int>(m_tabs.size()) - 1;
}

int marlTabBar::layoutTabs(marlDrawable* measure, marlDrawable* target, int first, int x, int y,
                           int areaWidth, int height) {
    const int areaRight = x + areaWidth - 1;
    int last = first - 1;
    int cx = x;
    for (int i = std::max(0, first); i < static_cast<int>(m_tabs.size()); ++i) {
        Tab& tab = m_tabs[static_cast<size_t>(i)];
        const bool selected = i == m_selected;
        int width = 10;
        if (!tab.caption.isEmpty()) {
            measure->setFont(L"Arial", 10, selected ? 1 : 0, 0, 0);
            width = measure->getTextWidth(tab.caption) + 38;
        }
        width = std::min(width, areaWidth);
        if (cx + width - 1 > areaRight)
            break;
        if (target) {
            tab.rect.setBounds(cx, y, width, height);
            drawTab(target, tab, selected);
        }
        last = i;
        cx = cx + width - 1 + 2;
    }
    return last;
}

void marlTabBar::paint(marlDrawable* drawable, const marlRect& content) {
    if (!drawable)
        return;
    drawable->fillFaceRect(content);
    if (!isVisible())
        return;
    drawable->setFont(L"Arial", 10, 0, 0, 0);
    if (m_tabs.empty())
        return;
    const int x = content.getX();
    const int y = content.getY();
    const int w = content.getWidth();
    const int h = content.getHeight();
    const int bottom = y + h - 1;
    const int right = x + w - 1;
    drawable->fillGradientRect(marlRect(x, bottom - 5, w, 6), marlColor(114, 116, 118),
                               marlColor(80, 82, 84));
    m_overflowRect.setBounds(right - 29, y, 30, bottom - 5 - y);
    // The last 31 pixels always stay for the ">>" button.
    const int areaWidth = m_overflowRect.getX() - x - 1;
    const int tabHeight = h - 6;
    if (m_scrollRequest) {
        m_scrollRequest = 0;
        int first = 0;
        bool found = false;
        for (int trial = 0; trial < static_cast<int>(m_tabs.size()); ++trial) {
            if (layoutTabs(drawable, nullptr, trial, x, y, areaWidth, tabHeight) >= m_selected &&
                trial <= m_selected) {
                first = trial;
                found = true;
                break;
            }
        }
        m_firstVisible = found ? first : 0;
    }
    for (Tab& tab : m_tabs)
        tab.rect.setBounds(0, 0, 0, 0);
    m_lastVisible = layoutTabs(drawable, drawable, m_firstVisible, x, y, areaWidth, tabHeight);
    if (tabsHidden()) {
        drawable->setFont(L"Arial", 10, 0, 0, 0);
        drawable->drawWrappedText(m_overflowRect, L">>", 1, 0, 0, 1, marlString(), 0, marlColor(0, 0, 0),
                                  marlColor(0, 0, 0), 0);
    }
}

void marlTabBar::drawTab(marlDrawable* drawable, const Tab& tab, bool selected) {
    const marlRect& r = tab.rect;
    const int x = r.getX();
    const int y = r.getY();
    const int w = r.getWidth();
    const int h = r.getHeight();
    if (w < 22)
        return;
    const int right = x + w - 1;
    const int bottom = y + h - 1;
    int shade = selected ? 90 : 229;
    const bool flat = isFlatTheme();
    for (int row = y, inset = 10; row <= bottom; ++row) {
        const int red = std::max(0, shade);
        const int green = std::max(0, selected ? shade + 2 : shade);
        const int blue = std::max(0, selected ? shade + 4 : shade);
        // Lines leave out their end point: one column more reaches the right edge.
        drawable->drawLineWithColor(x + inset, row, right - inset + 1, row, marlColor(red, green, blue));
        if (inset > 0)
            --inset;
        if (!flat)
            shade -= 2;
    }
    const marlColor saved = drawable->getForegroundColor();
    drawable->setFont(L"Arial", 10, selected ? 1 : 0, 0, 0);
    drawable->setForegroundColor(selected ? marlColor(255, 255, 255) : marlColor(0, 0, 0));
    drawable->drawText(tab.caption, marlRect(x + 4, y, w - 4, h), AlignCentre, 1, 1);
    drawable->setForegroundColor(marlColor(148, 148, 148));
    drawable->drawLine(x, bottom, x, y + 10);
    drawable->drawLine(x, y + 10, x + 10, y);
    drawable->drawLine(x + 10, y, right - 10, y);
    drawable->drawLine(right - 10, y, right, y + 10);
    drawable->drawLine(right, y + 10, right, bottom + 1);
    drawable->setForegroundColor(saved);
}

void marlTabBar::mousePressed(MouseEvent& event) {
    focusComponent(this);
    if (hits(m_overflowRect, event.getX(), event.getY())) {
        if (tabsHidden())
            chooseHiddenTab(event);
        return;
    }
    for (int i = std::max(0, m_firstVisible); i <= m_lastVisible && i < static_cast<int>(m_tabs.size());
         ++i) {
        if (!hits(m_tabs[static_cast<size_t>(i)].rect, event.getX(), event.getY()))
            continue;
        if (i != m_selected) {
            m_selected = i;
            repaint();
            fireTabSelected();
        }
        return;
    }
}

void marlTabBar::chooseHiddenTab(MouseEvent& event) {
    marlPopupMenu menu;
    for (int i = m_firstVisible - 1; i >= 0; --i)
        menu.addItem(m_tabs[static_cast<size_t>(i)].caption, i + 1, 1);
    for (int i = m_lastVisible + 1; i < static_cast<int>(m_tabs.size()); ++i)
        menu.addItem(m_tabs[static_cast<size_t>(i)].caption, i + 1, 1);
    const int chosen = menu.show(event.getScreenX(), event.getScreenY(), getOwnerWindow()) - 1;
    if (chosen < 0 || chosen >= static_cast<int>(m_tabs.size()))
        return;
    // The chosen tab moves to the first visible place.
    if (chosen < m_firstVisible)
        --m_firstVisible;
    const Tab moved = m_tabs[static_cast<size_t>(chosen)];
    m_tabs.erase(m_tabs.begin() + chosen);
    m_tabs.insert(m_tabs.begin() + m_firstVisible, moved);
    m_selected = m_firstVisible;
    repaint();
    fireTabSelected();
}

void marlTabBar::mouseDoubleClicked(MouseEvent& event) {
    pressAgainOnDoubleClick(*this, event);
}

void marlTabBar::rightMousePressed(MouseEvent& event) {
    int index = -1;
    for (int i = std::max(0, m_firstVisible); i <= m_lastVisible && i < static_cast<int>(m_tabs.size()); ++i)
        if (hits(m_tabs[static_cast<size_t>(i)].rect, event.getX(), event.getY()))
            index = i;
    if (index < 0)
        return;
    marlPopupMenu menu;
    menu.addItem(L"Rename Tab", kRenameCommand, 1);
    menu.addItem(L"Change Language Text", kLanguageTextCommand, 1);
    const marlPoint point(event.getScreenX(), event.getScreenY());
    const int chosen = menu.show(point.getX(), point.getY(), getOwnerWindow());
    if (chosen == kRenameCommand) {
        marlString text;
        if (askStringThroughHook(this, L"Tab (New) Name:", text, 0, L"Renaming Tab", 6, 300) &&
            !text.isEmpty() && index < static_cast<int>(m_tabs.size())) {
            // Only the caption: the name still finds the tab's card.
            m_tabs[static_cast<size_t>(index)].caption = text;
            repaint();
        }
    } else if (chosen == kLanguageTextCommand) {
        const marlString caption = m_tabs[static_cast<size_t>(index)].caption;
        if (!caption.isEmpty() && showChangeTextMenu(this, point, caption, 1))
            repaint();
    }
}
