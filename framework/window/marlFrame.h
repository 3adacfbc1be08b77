// The top-level application window: it creates its native window when it is built, has no
// owner, runs the outermost message loop, and ends the program's loop when it is destroyed.
#pragma once

#include "marlWindow.h"
#include "marlWindowSurfaces.h"

class marlFrame : public marlWindow {
public:
    marlFrame();
    ~marlFrame() override;

    marlDrawable* getDrawable(marlComponent* component) override;
    int closeWindow() override;
    marlWindow* getOwnerWindow() override;
    void paint(marlDrawable* drawable, const marlRect& content) override;
    void windowDestroyed() override;
    void closeRequested() override;
    marlWindow* getWindow() override;
    void blitRect(int x, int y, int width, int height) override;
    void actionPerformed(ActionEvent& event) override;

    int createNativeWindow();
    // Runs the application loop until the frame's window is destroyed.
    void run();
    int runLoop(const marlString& title);
    // The first steps of the loop without the loop: linked, created, placed and shown. For
    // tests that drive the frame from outside; 0 without a native window.
    int showFrame();
    // Placed again in the new work area; a maximised frame is fitted by the window manager.
    void displayChanged() override;
    int closeNativeWindow();
    void setIconFile(const marlString& path);
    marlGraphics* getBuffer();
    void copyToScreen(int x, int y, int width, int height);

private:
    marlWindowSurfaces m_surfaces;
    bool m_shown = false;
    // What a full-height frame leaves below it: a taskbar or caption, and a status line.
    static constexpr int kFullHeightReserve = 35 + 30;
    int m_askedWidth = 0;
    int m_askedHeight = 0;
};

// The error box with the hint that a backup must be restored by hand.
void showManualRestoreHint();
