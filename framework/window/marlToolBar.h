// A horizontal strip of self-drawn command buttons (image and caption, optionally with a
// drop-down list), separated by spaces or etched lines, with scroll arrows for what does not
// fit, an optional title at the right end and a small up/down spinner of texts.
#pragma once

#include "marlComponent.h"

#include <vector>

class marlToolBarSpinnerListener {
public:
    virtual ~marlToolBarSpinnerListener() = default;
    virtual void spinnerValueChanged(int toolBarId, const marlString& text) = 0;
};

class marlToolbarPopupMenuItem {
public:
    marlToolbarPopupMenuItem(const marlString& itemText, int id) : text(itemText), commandId(id) {}
    virtual ~marlToolbarPopupMenuItem() = default;
    marlString text;
    int commandId = 0;
    int enabled = 1;
};

class marlToolBar : public marlComponent {
public:
    enum ItemKind { kButton = 1, kPopupButton = 2, kSeparatorLine = 4, kSpace = 5 };

    class marlToolbarButton {
    public:
        virtual ~marlToolbarButton() = default;
        int pressed = 0;
        int enabled = 1;
        marlString caption;
        marlString imagePath;
        int commandId = 0;
        int kind = kButton;
        int spaceWidth = 0;
        int layoutCode = 2;
        int captionShown = 1;
        int framed = 0;
        marlRect buttonRect;
        marlRect imageRect;
        marlRect captionRect;
        std::vector<marlToolbarPopupMenuItem> entries;
    };

    marlToolBar();
    ~marlToolBar() override;

    void paint(marlDrawable* drawable, const marlRect& content) override;
    void mousePressed(MouseEvent& event) override;
    void mouseReleased(MouseEvent& event) override;
    // A press with a click count of 2, which a button ignores.
    void mouseDoubleClicked(MouseEvent& event) override;
    void rightMousePressed(MouseEvent& event) override;
    void mouseMoved(MouseEvent& event) override;

    // An image that resolves to no file (own or theme icon) is dropped; the button then shows its
    // caption only.
    void addButton(const marlString& caption, int commandId, const marlString& imagePath, int captionShown,
                   int layoutCode, int framed);
    void addPopupButton(const marlString& caption, int commandId, const marlString& imagePath,
                        int captionShown, int layoutCode);
    void addPopupMenuItem(int commandId, const marlString& text, int entryId);
    void addSeparatorLine();
    void addSeparator(int width);
    void removeItem(int commandId);
    void setTitle(const marlString& text);
    void setSpinner(marlToolBarSpinnerListener* listener, int value);
    void addSpinnerValue(const marlString& text);

    const std::vector<marlToolbarButton>& getItems() const { return m_items; }
    int getFirstVisibleItem() const { return m_firstVisible; }
    int getLastVisibleItem() const { return m_lastVisible; }
    int getSpinnerIndex() const { return m_spinnerIndex; }
    const marlRect& getLeftScrollRect() const { return m_leftScrollRect; }
    const marlRect& getRightScrollRect() const { return m_rightScrollRect; }
    const marlRect& getSpinnerUpRect() const { return m_spinnerUpRect; }
    const marlRect& getSpinnerDownRect() const { return m_spinnerDownRect; }

private:
    void drawGrip(marlDrawable* drawable, int x, int y1, int y2);
    void appendButton(int kind, const marlString& caption, int commandId, const marlString& imagePath,
                      int captionShown, int layoutCode, int framed);
    // The shown button (not a separator) under the point, or -1.
    int buttonAt(int x, int y) const;
    void runPopup(int index, MouseEvent& event);

    std::vector<marlToolbarButton> m_items;
    marlString m_title;
    marlToolBarSpinnerListener* m_spinnerListener = nullptr;
    int m_spinnerShown = 0;
    int m_spinnerValue = 0;
    std::vector<marlString> m_spinnerTexts;
    int m_spinnerIndex = -1;
    int m_firstVisible = 0;
    int m_lastVisible = -1;
    marlRect m_leftScrollRect;
    marlRect m_rightScrollRect;
    marlRect m_spinnerUpRect;
    marlRect m_spinnerDownRect;
};
