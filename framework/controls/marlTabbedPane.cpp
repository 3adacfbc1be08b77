#include "marlTabbedPane.h"

marlTabbedPane::marlTabbedPane() {
    setClassName(L"marlTabbedPane");
    addColumn(FILL, -1);
    addRow(35, -1);
    addRow(2, -1);
    addRow(FILL, -1);
    addComponent(&m_tabBar, 0, 0, 1, 1, -1);
    addComponent(&m_cards, 0, 2, 1, 1, -1);
    m_tabBar.setSelectionHandler(this);
}

marlTabbedPane::~marlTabbedPane() {
    m_tabBar.setSelectionHandler(nullptr);
}

int marlTabbedPane::canLeavePanel() {
    return m_cards.canLeaveCards();
}

int marlTabbedPane::isTabbedPane() {
    return 1;
}

int marlTabbedPane::tabSelected() {
    return -1;
}

int marlTabbedPane::addTab(const marlString& name, int code, marlComponent* component, int option,
                           const marlString& text) {
    if (!component)
        return -1;
    const int index = m_tabBar.addTab(name, code, option, text);
    m_cards.addCard(name, component);
    repaint();
    return index;
}

void marlTabbedPane::showTab(const marlString& name) {
    m_tabBar.selectTabByName(name);
    m_cards.showCard(m_tabBar.getSelectedTabName(), 1);
    repaint();
}

void marlTabbedPane::selectionChanged(SelectionEvent& event) {
    m_cards.showCard(m_tabBar.getSelectedTabName(), 1);
    fireSelectionEvent(event);
}
