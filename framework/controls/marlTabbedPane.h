// Several panels under one strip of tabs: the tab bar across the top, a card panel below that
// shows the panel of the selected tab. Itself a table panel, placed like any other.
#pragma once

#include "marlCardPanel.h"
#include "marlHandlers.h"
#include "marlTabBar.h"
#include "marlTablePanel.h"

class marlTabbedPaneListener {
public:
    virtual ~marlTabbedPaneListener() = default;
    virtual int tabSelected() = 0;
};

class marlTabbedPane : public marlTablePanel, public marlSelectionHandler, public marlTabbedPaneListener {
public:
    marlTabbedPane();
    ~marlTabbedPane() override;
    marlTabbedPane(const marlTabbedPane&) = delete;
    marlTabbedPane& operator=(const marlTabbedPane&) = delete;

    int canLeavePanel() override;
    int isTabbedPane() override;
    // From the tab bar: shows the selected tab's card, then tells the pane's own selection
    // handler with the tab bar's event (source the bar's id, code the tab's code).
    void selectionChanged(SelectionEvent& event) override;
    int tabSelected() override;

    // -1 for a null component; the first tab added is selected and shown.
    int addTab(const marlString& name, int code, marlComponent* component, int option,
               const marlString& text);
    marlString getTabName(int index) const { return m_tabBar.getTabName(index); }
    // Letter case is ignored; an unknown name leaves the tab and card as they were.
    void showTab(const marlString& name);

    marlTabBar& getTabBar() { return m_tabBar; }
    marlCardPanel& getCards() { return m_cards; }

private:
    marlTabBar m_tabBar;
    marlCardPanel m_cards;
};
