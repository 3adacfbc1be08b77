// The base of every dialog: built on the opener's stack, filled in windowCreated, run modally
// over its owner by showModal in a nested message loop with the owner disabled.
#pragma once

#include "marlWindow.h"
#include "marlWindowSurfaces.h"

class marlDialog : public marlWindow {
public:
    marlDialog();
    ~marlDialog() override;

    marlDrawable* getDrawable(marlComponent* component) override;
    int closeWindow() override;
    marlWindow* getOwnerWindow() override;
    void paint(marlDrawable* drawable, const marlRect& content) override;
    void closeRequested() override;
    marlWindow* getWindow() override;
    void blitRect(int x, int y, int width, int height) override;
    void actionPerformed(ActionEvent& event) override;
    void onUnusedEscape() override;
    // Return in a field that nobody hears, or with nothing focused, presses the default button; a
    // focused button takes Return itself.
    void keyEnter(KeyEvent& event) override;

    // The button that Return presses: the one set, else the first shown and enabled button that
    // accepts the dialog ("OK", "Save", "Select", ...), a list's "Edit" or "Filter", else "Close";
    // null when there is none.
    void setDefaultButton(marlComponent* button) { m_defaultButton = button; }
    marlComponent* defaultButton();
    // What Return reaches: the focused part where it takes Return (a button, a grid, a field that
    // is heard), else the default button; null for nothing.
    marlComponent* returnTarget();
    // The component that holds the keyboard, or null.
    marlComponent* focusedComponent() { return focusHolder(); }

    // 1 when the dialog ran; its result lives in its own fields.
    int showModal(marlComponent* parent);
    int run(marlComponent* parent);
    int closeNativeWindow();
    marlGraphics* getBuffer();
    void copyToScreen(int x, int y, int width, int height);
    int isClosed() const { return m_closed; }
    // Placed again in the new work area, at the size it asked for.
    void displayChanged() override;

private:
    // What a full-height dialog leaves below it.
    static constexpr int kFullHeightReserve = 35;
    bool fillsMaximised(bool managed, const marlRect& area) const;
    // A dialog opens with its first field holding the keyboard, unless it chose one itself.
    void focusFirstField();

    int m_closed = 0;
    marlComponent* m_defaultButton = nullptr;
    marlWindowSurfaces m_surfaces;
    marlString m_shownTitle;
    int m_askedWidth = 0;
    int m_askedHeight = 0;
};
