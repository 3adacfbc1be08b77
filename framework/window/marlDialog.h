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

    // 1 when the dialog ran; its result lives in its own fields.
    int showModal(marlComponent* parent);
    int run(marlComponent* parent);
    int closeNativeWindow();
    marlGraphics* getBuffer();
    void copyToScreen(int x, int y, int width, int height);
    int isClosed() const { return m_closed; }

private:
    int m_closed = 0;
    marlWindowSurfaces m_surfaces;
    marlString m_shownTitle;
};
