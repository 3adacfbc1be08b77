// The touch keypad: a page of large buttons in rows and columns, each with a caption, an optional
// picture and its own colours, under an optional title, with a navigation strip when there are
// more buttons than cells. A tap raises an ActionEvent whose code is the button's key as a number.
// A title wider than the grid is cut short with "…" and shows whole under the pointer.
#pragma once

#include "marlComponent.h"
#include "marlCutTextHint.h"

#include <functional>
#include <vector>

class marlButtonGrid : public marlComponent {
public:
    struct Button {
        std::vector<marlString> captionLines;
        marlString key;
        marlString imageFile;
        marlColor face;
        marlColor text;
        int enabled = 1;
        // A committing key acts once per deliberate press: the second click of a double tap
        // only shows the press.
        int singlePress = 0;
        std::vector<marlProperty> properties;
        marlRect hitRect;
        // Run on a tap of this key, before the grid's own action and the window's handler.
        std::function<void()> action;
    };
    // The six navigation buttons, in the order of their rectangles.
    enum NavigationButton { RowBack, PageBack, FirstPage, RowOn, PageOn, LastPage, NavigationCount };

    marlButtonGrid();
    ~marlButtonGrid() override;

    void addButton(const marlString& caption, const marlString& key, const marlString& imageFile,
                   const marlColor& face, const marlColor& text);
    void addButtonBefore(const marlString& caption, const marlString& key, const marlString& imageFile,
                         const marlString& beforeKey, const marlColor& face, const marlColor& text);
    void updateButton(const marlString& key, const marlString& caption, const marlString& imageFile,
                      const marlColor& face, const marlColor& text);
    void removeButton(const marlString& key);
    void removeAllButtons();
    int getButtonCount() const { return static_cast<int>(m_buttons.size()); }
    int getButtonInfo(const marlString& key, marlString& caption, marlString& imageFile, marlColor& face,
                      marlColor& text) const;
    void setButtonProperty(const marlString& key, const marlString& name, const marlString& value);
    marlString getButtonProperty(const marlString& key, const marlString& name) const;
    void setAllButtonsFlag(int enabled);
    void setButtonFlagByKey(const marlString& key, int enabled);
    void setButtonSinglePress(const marlString& key, int flag);
    // The key's own action; false when no button has the key.
    bool setKeyAction(const marlString& key, std::function<void()> action);
    void setRowCount(int rows);
    void setColumnCount(int columns);
    void setHorizontalGap(int gap);
    void setVerticalGap(int gap);
    void setLayoutMode(int mode);
    void setButtonFont(int size, int bold);
    void setImageSizeHintShown(int shown);
    void setRaiseOnPress(int flag) { m_raiseOnPress = flag; }
    // Set when the captions are the program's own and carry "&" markers; record texts never do.
    void setCaptionMarkers(int flag) { m_captionMarkers = flag; }
    void setTitle(const marlString& title);
    // The title and the captions that the last paint cut short.
    const marlCutTexts& cutTexts() const { return m_cutTexts; }

    // The first button shown.
    int getFirstVisible() const;
    int getLastVisible() const { return m_lastVisible; }
    int getHorizontalGap() const { return m_horizontalGap; }
    int getVerticalGap() const { return m_verticalGap; }
    const Button* getButton(int index) const;
    const marlRect& getNavigationRect(NavigationButton button) const { return m_navigation[button]; }
    // The picture side of the latest paint.
    int getPictureSize() const { return m_pictureSize; }

    // Paging moves (keys, navigation buttons, wheel).
    void rowBack();
    void rowOn();
    void pageBack();
    void pageOn();
    void firstPage();
    void lastPage();
    void navigate(NavigationButton button);

    void paint(marlDrawable* drawable, const marlRect& rect) override;
    void mousePressed(MouseEvent& event) override;
    void mouseReleased(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void rightMousePressed(MouseEvent& event) override;
    void mouseMoved(MouseEvent& event) override;
    void mouseWheel(MouseEvent& event) override;
    void keyArrowUp(KeyEvent& event) override;
    void keyArrowDown(KeyEvent& event) override;
    void keyPageUp(KeyEvent& event) override;
    void keyPageDown(KeyEvent& event) override;
    void keyHome(KeyEvent& event) override;
    void keyEnd(KeyEvent& event) override;

private:
    int findButton(const marlString& key) const;
    int visibleButtonAt(int x, int y) const;
    void raiseTap(int index);
    void keepFirstVisibleInRange();
    void paintButton(marlDrawable* drawable, int index, const marlRect& cell, int lineHeight);
    void paintNavigation(marlDrawable* drawable, const marlRect& strip);

    std::vector<Button> m_buttons;
    marlString m_title;
    marlCutTexts m_cutTexts;
    int m_fontSize = 10;
    int m_bold = 0;
    int m_rows = 4;
    int m_columns = 4;
    int m_horizontalGap = 10;
    int m_verticalGap = 5;
    int m_layoutMode = 0;
    int m_imageSizeHintShown = 1;
    int m_firstVisible = 0;
    int m_lastVisible = -1;
    int m_pressed = -1;
    // Set while the press shown comes from a double tap on a single-press key.
    int m_pressOnlyShown = 0;
    int m_raiseOnPress = 0;
    int m_captionMarkers = 0;
    int m_wheelRemainder = 0;
    int m_pictureSize = 0;
    marlRect m_navigation[NavigationCount];
};
