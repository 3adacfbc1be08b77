// A list of named entries that the user puts into a new order: select a row with the mouse,
// then move it one place per press of the up or down button under the list. The dialog around
// it hands the order back after OK.
#pragma once

#include "marlComponent.h"
#include "marlStandardDialog.h"
#include "marlValueTypes.h"

#include <vector>

class marlRearranger : public marlComponent {
public:
    struct Item {
        marlString key;
        marlString text;
        marlRect rect;
    };

    marlRearranger();
    ~marlRearranger() override;

    void paint(marlDrawable* drawable, const marlRect& content) override;
    void mousePressed(MouseEvent& event) override;
    // A double click acts as a second press.
    void mouseDoubleClicked(MouseEvent& event) override;
    void keyArrowUp(KeyEvent& event) override;
    void keyArrowDown(KeyEvent& event) override;
    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;

    void addItem(const marlString& text, const marlString& key);
    void setHeading(const marlString& heading);
    const marlString& getHeading() const { return m_heading; }
    // Key as the first text, text as the second, in display order.
    void getItems(std::vector<marlProperty>& out) const;

    const std::vector<Item>& items() const { return m_items; }
    const marlRect& getUpButton() const { return m_upButton; }
    const marlRect& getDownButton() const { return m_downButton; }
    int getSelectedIndex() const { return m_selected; }
    int getFirstVisible() const { return m_firstVisible; }
    int getLastVisible() const { return m_lastVisible; }

private:
    std::vector<Item> m_items;
    marlString m_heading;
    marlRect m_upButton;
    marlRect m_downButton;
    int m_selected = -1;
    int m_firstVisible = 0;
    int m_lastVisible = -1;
};

class marlRearrangerDialog : public marlStandardDialog {
public:
    marlRearrangerDialog();
    ~marlRearrangerDialog() override;
    void windowCreated(WindowEvent& event) override;

    // Also the dialog's title, so the user sees what is being put in order.
    void setHeading(const marlString& heading);
    void addItem(const marlString& text, const marlString& key);
    void getItems(std::vector<marlProperty>& out) const;

    marlRearranger rearranger;
};
