// The strip of tabs at the top of a tabbed pane: chamfered tabs over a dark band, a ">>" menu
// for the tabs that do not fit, and a right-click menu to rename a tab or change the
// translation of its caption. Each change of the selected tab goes to the selection handler.
#pragma once

#include "marlComponent.h"

#include <vector>

class marlTabBar : public marlComponent {
public:
    static constexpr int kRenameCommand = 1;
    static constexpr int kLanguageTextCommand = 2;

    struct Tab {
        marlString name; // never changes: the tabbed pane's card name
        marlString caption;
        int code = 0;
        marlString imageText;
        marlRect rect;
    };

    marlTabBar();
    ~marlTabBar() override;

    void paint(marlDrawable* drawable, const marlRect& content) override;
    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void rightMousePressed(MouseEvent& event) override;

    // No repaint; the tabbed pane repaints.
    int addTab(const marlString& name, int code, int option, const marlString& imageText);
    marlString getSelectedTabName() const;
    marlString getTabName(int index) const;
    // Reports the selection even when the tab was selected already.
    void selectTabByName(const marlString& name);
    void fireTabSelected();

    const std::vector<Tab>& getTabs() const { return m_tabs; }
    int getSelectedIndex() const { return m_selected; }
    int getFirstVisible() const { return m_firstVisible; }
    int getLastVisible() const { return m_lastVisible; }
    const marlRect& getOverflowRect() const { return m_overflowRect; }

private:
    // Places the tabs from first on in the tab area; answers the last index that fits. Stores
    // the rectangles and draws only when a drawable is given for it.
    int layoutTabs(marlDrawable* measure, marlDrawable* target, int first, int x, int y, int areaWidth,
                   int height);
    void drawTab(marlDrawable* drawable, const Tab& tab, bool selected);
    bool tabsHidden() const;
    void chooseHiddenTab(MouseEvent& event);

    std::vector<Tab> m_tabs;
    int m_firstVisible = 0;
    int m_lastVisible = -1;
    int m_selected = 0;
    int m_scrollRequest = 0;
    marlRect m_overflowRect;
};
