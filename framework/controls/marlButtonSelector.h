// A one-row segmented control: equally wide buttons side by side, exactly one selected and drawn
// pressed. A user choice raises an ActionEvent whose code is the item's key as a number.
#pragma once

#include "marlComponent.h"

#include <vector>

class marlButtonSelector : public marlComponent {
public:
    struct Item {
        marlString text;
        marlString key;
        marlRect hitRect;
    };

    marlButtonSelector();
    ~marlButtonSelector() override;

    void addItem(const marlString& text, const marlString& key);
    int getSelectedItem(marlString& text, marlString& key) const;
    int getSelectedIndex() const { return m_selected; }
    const std::vector<Item>& getItems() const { return m_items; }

    void paint(marlDrawable* drawable, const marlRect& rect) override;
    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;

private:
    std::vector<Item> m_items;
    int m_selected = -1;
};
