// Components, dialogs and frames for the window tests: each writes down the calls it gets.
#pragma once

#include "WindowTestDriver.h"

#include "marlComponent.h"
#include "marlDialog.h"
#include "marlFrame.h"
#include "marlTablePanel.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using CallLog = std::vector<std::string>;

// Writes "name call details" for every mouse, key and focus call into the log.
class RecordingComponent : public marlComponent {
public:
    RecordingComponent(CallLog* log, std::string name);

    void paint(marlDrawable* drawable, const marlRect& content) override;
    void mousePressed(MouseEvent& event) override;
    void mouseReleased(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void rightMousePressed(MouseEvent& event) override;
    void mouseMoved(MouseEvent& event) override;
    void mouseWheel(MouseEvent& event) override;
    void keyTyped(KeyEvent& event) override;
    void keyArrowUp(KeyEvent& event) override;
    void keyArrowDown(KeyEvent& event) override;
    void keyArrowLeft(KeyEvent& event) override;
    void keyHome(KeyEvent& event) override;
    void keyDelete(KeyEvent& event) override;
    void keyBackspace(KeyEvent& event) override;
    void keyEnter(KeyEvent& event) override;
    void keyEscape(KeyEvent& event) override;
    void keyF5(KeyEvent& event) override;
    void keyF12(KeyEvent& event) override;
    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;

    // A scrollable list of lines when set; pageSize 0 is learnt at the first paint.
    void makeScrollable(int64_t lines, int pageSize, int learntPageSize);
    int isScrollable() override { return m_scrollable; }
    int64_t getLineCount() override { return m_lines; }
    int64_t getFirstVisibleLine() override { return m_first; }
    int getVisibleLineCount() override { return m_page; }
    void scrollToLine(int64_t line) override { m_first = line; }

    std::function<void()> onRelease; // runs after the release is written down
    bool logMoves = false;
    int paints = 0;
    marlRect lastContent;

private:
    void write(const std::string& text);
    CallLog* m_log;
    std::string m_name;
    int m_scrollable = 0;
    int64_t m_lines = 0;
    int64_t m_first = 0;
    int m_page = 0;
    int m_learntPage = 0;
};

// Lays the components out one below the other in 40-pixel rows.
void stackComponents(marlTablePanel* panel, const std::vector<marlComponent*>& components);

class ScriptedDialog : public marlDialog {
public:
    explicit ScriptedDialog(const marlString& title = L"Dialog", int width = 400, int height = 300);
    void windowCreated(WindowEvent& event) override;
    void windowOpened(WindowEvent& event) override;
    int canClose(WindowEvent& event) override;
    void windowClosed(WindowEvent& event) override;
    void onCancel() override;
    void onDefaultAction() override;

    std::function<void(ScriptedDialog&)> onCreated;
    std::function<void()> onDefault;
    int created = 0;
    int opened = 0;
    int closed = 0;
    int mayClose = 1;
    int result = 0; // set by the dialog's own handlers, read by its opener
};

class ScriptedFrame : public marlFrame {
public:
    explicit ScriptedFrame(const marlString& title = L"Frame");
    void windowCreated(WindowEvent& event) override;
    void windowOpened(WindowEvent& event) override;
    int canClose(WindowEvent& event) override;
    void windowClosed(WindowEvent& event) override;

    std::function<void(ScriptedFrame&)> onCreated;
    int created = 0;
    int opened = 0;
    int closed = 0;
    int mayClose = 1;
};
