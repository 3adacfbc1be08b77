// Drives windows of the framework on the headless backend, as a user would: find a component,
// click it, type, press keys, answer the next message box or menu, let time pass. Every call
// that gives input runs the messages it causes before it returns.
#pragma once

#include "HeadlessWindowing.h"
#include "WindowingTypes.h"
#include "marlString.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class marlComponent;
class marlWindow;

class WindowTestDriver {
public:
    // Starts the headless backend afresh (no windows, no classes) on a 1280 x 1024 screen; its
    // failures (an unexpected box, a loop left waiting) fail the running test.
    WindowTestDriver();
    // Scripted answers that no box or menu took fail the test.
    ~WindowTestDriver();
    WindowTestDriver(const WindowTestDriver&) = delete;
    WindowTestDriver& operator=(const WindowTestDriver&) = delete;

    // Windows of the framework that are up, in the order they were made.
    std::vector<marlWindow*> windows() const;
    // The window with the keyboard focus, else the last one shown.
    marlWindow* activeWindow() const;
    marlWindow* findWindow(const marlString& title) const;
    // Searches every window's components.
    marlComponent* find(int id) const;
    // The first visible component whose text is the caption (letter case ignored). Each reader
    // tells a component's text; the component's own caption is always read.
    marlComponent* findByCaption(const marlString& caption) const;
    using CaptionReader = std::function<bool(marlComponent*, marlString&)>;
    static void addCaptionReader(CaptionReader reader);

    void click(marlComponent* component);
    void click(int id);
    void clickAt(marlWindow* window, int x, int y);
    void doubleClick(marlComponent* component);
    void rightClick(marlComponent* component);
    void moveTo(marlComponent* component);
    void moveTo(marlWindow* window, int x, int y);
    // Off every window of the program; the window it was in hears that it left.
    void movePointerAway();
    void pressAt(marlWindow* window, int x, int y);
    void releaseAt(marlWindow* window, int x, int y);
    void turnWheel(marlComponent* component, int notches);
    void typeText(const std::wstring& text);
    void pressKey(int virtualKey, bool ctrl = false, bool shift = false, bool alt = false);
    // The title bar's close button.
    void closeWindow(marlWindow* window);

    void answerNextMessageBox(platform::MessageBoxAnswer answer);
    void chooseNextPopupItem(int commandId);
    void chooseNextPopupItemNamed(const std::wstring& text);
    void dismissNextPopup();
    // Runs inside the next loop that waits (a dialog's, a box's), in the order given.
    void whenIdle(std::function<void()> step);
    const std::vector<platform::headless::ShownPrompt>& shownPrompts() const;
    // The last box or menu shown, or null.
    const platform::headless::ShownPrompt* lastPrompt() const;

    void advanceClock(std::uint64_t milliseconds);
    // Runs the messages that are there; false when the quit message came (it stays queued).
    bool pump();
    // Takes a waiting quit message; true when there was one.
    bool takeQuit();

    bool saveWindowPng(marlWindow* window, const std::string& path) const;
    // Every line of text that a repaint of the window draws, in the order drawn.
    std::vector<std::string> drawnTexts(marlWindow* window);
    bool saveScreenPng(const std::string& path) const;

    // The centre of a component in its window's client area.
    static void centreOf(marlComponent* component, int& x, int& y);
    static platform::WindowHandle handleOf(marlComponent* component);
};
