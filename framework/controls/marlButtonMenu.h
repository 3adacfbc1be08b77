// A vertical, touch-friendly list of large buttons with an optional title bar and two arrows
// that scroll it one entry at a time. Pressing and releasing on an entry raises an
// ActionEvent whose code is the entry's name read as a number.
#pragma once

#include "marlComponent.h"

#include <vector>

class marlButtonMenu : public marlComponent {
public:
    struct Item {
        int kind = 0; // 0 a button, 1 a separator
        int enabled = 1;
        marlString caption;
        marlString name;
        int added = 0;
        marlString extraText;
        int number = 0;
        marlRect bounds;
        marlColor fillColor;
        marlColor textColor;
    };

    marlButtonMenu();
    ~marlButtonMenu() override;

    void paint(marlDrawable* drawable, const marlRect& content) override;
    void mousePressed(MouseEvent& event) override;
    void mouseReleased(MouseEvent& event) override;
    // The second click of a double click does nothing.
    void mouseDoubleClicked(MouseEvent& event) override;
    void mouseMoved(MouseEvent& event) override;
    void keyArrowUp(KeyEvent& event) override;
    void keyArrowDown(KeyEvent& event) override;
    int64_t getLineCount() override;
    int64_t getFirstVisibleLine() override;
    int getVisibleLineCount() override;
    void scrollToLine(int64_t line) override;

    void addItem(const marlString& caption, const marlString& name, const marlString& extraText,
                 const marlColor& fillColor, const marlColor& textColor);
    // An empty caption makes a separator. Goes before the entry named insertBefore when there is one.
    void insertItem(const marlString& caption, const marlString& name, const marlString& extraText,
                    const marlString& insertBefore, int number, const marlColor& fillColor,
                    const marlColor& textColor);
    void addSeparator();
    // The selected index stays as it was.
    void removeAllItems();
    void setTitle(const marlString& text);
    // At least 25.
    void setItemHeight(int pixels);
    void setSelectable(int flag) { m_selectable = flag; }
    void setItemCaption(const marlString& name, const marlString& caption);
    void setItemFlagByKey(const marlString& name, int flag);
    // Only in a selectable menu.
    void selectItemByKey(const marlString& name);
    int getSelectedItem(marlString& name, marlString& caption, marlColor& fillColor,
                        marlColor& textColor) const;

    const std::vector<Item>& getItems() const { return m_items; }
    int getSelectedIndex() const { return m_selected; }
    int getItemHeight() const { return m_itemHeight; }
    int getFirstVisible() const { return m_first; }
    int getLastVisible() const { return m_last; }
    const marlRect& getUpArrowRect() const { return m_upRect; }
    const marlRect& getDownArrowRect() const { return m_downRect; }

private:
    int findByName(const marlString& name) const;
    void clampVisible();
    void fire(const Item& item);

    std::vector<Item> m_items;
    marlString m_title;
    marlRect m_upRect;
    marlRect m_downRect;
    int m_itemHeight = -1;
    int m_look = 3;
    int m_selectable = 0;
    int m_first = 0;
    int m_last = -1;
    int m_page = 0;
    int m_pressed = 0;
    int m_pressedEntry = -1;
    int m_selected = -1;
};
