// The in-memory backend: windows are their pixel surfaces, the clock moves only when a test
// moves it, and a loop with nothing to do takes the test's next scripted step.
#pragma once

#include "HeadlessWindowing.h"
#include "WindowBackend.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A return type and a reference parameter are all this header needs of these two, so declarations
// are enough; the function bodies need the full types.
struct InputModifiers;
struct ModalPrompt;

// Holds the state of the simulated devices, the queued script and the record of shown prompts.
// WindowSystem calls the overrides, while tests reach the other public methods through the
// headless functions.
class HeadlessBackend : public WindowBackend {
public:
    BackendKind kind() const override { return BackendKind::Headless; }
    bool createNative(WindowHandle window, const NativeWindowRequest& wanted) override;
    void destroyNative(WindowHandle window) override;
    void showNative(WindowHandle window, bool show) override;
    void moveNative(WindowHandle window, int x, int y, int width, int height) override;
    void raiseNative(WindowHandle window) override;
    void focusNative(WindowHandle window) override;
    void setTitleNative(WindowHandle window, const std::wstring& title) override;
    void setIconNative(WindowHandle window, int size, const std::vector<std::uint32_t>& argb) override;
    void presentNative(WindowHandle window, const Surface& pixels, const PixelRect& rect) override;
    void setCursorNative(WindowHandle window, CursorKind kind) override;
    void captureNative(WindowHandle window, bool capture) override;
    // In screen coordinates; (-1, -1) after movePointerAway.
    PixelPoint pointerPosition() override { return m_pointer; }
    int screenWidth() const override { return m_screenWidth; }
    int screenHeight() const override { return m_screenHeight; }
    std::uint64_t now() override { return m_now; }
    // Nothing to collect: injected input goes straight to WindowSystem when it is made.
    void pollInput() override {}
    void waitForInput(bool hasDeadline, std::uint64_t deadline) override;
    bool setClipboard(const std::wstring& text) override;
    bool getClipboard(std::wstring& text) override;
    bool saveScreenPng(const std::string& path) override;

    void setScreenSize(int width, int height);
    void advanceClock(std::uint64_t milliseconds);
    void moveMouse(WindowHandle window, int x, int y);
    void movePointerAway();
    void button(WindowHandle window, MouseButton button, bool pressed, int x, int y);
    void wheel(WindowHandle window, int x, int y, int notches);
    void key(int virtualKey, bool pressed, wchar_t character);
    void character(wchar_t character);
    bool shiftDown() const { return m_shift; }

    void answerNextMessageBox(MessageBoxAnswer answer);
    void chooseNextPopupItem(int commandId, bool dismiss);
    void chooseNextPopupItemNamed(const std::wstring& text);
    void leaveNextPromptToSteps();
    void whenIdle(std::function<void()> step);
    // Counts prompt answers not yet taken and idle steps not yet started, so a test can check that
    // its script was used up.
    std::size_t pendingScriptSteps() const { return m_answers.size() + m_idleSteps.size(); }
    void clearScript();
    // Refers to the live list, so a later prompt or clearShownPrompts can invalidate references to
    // its elements.
    const std::vector<headless::ShownPrompt>& shownPrompts() const { return m_shown; }
    void clearShownPrompts() { m_shown.clear(); }
    // An empty function brings back the writing to the error output.
    void setFailureHandler(std::function<void(const std::string&)> handler) {
        m_failure = std::move(handler);
    }
    void fail(const std::string& text);

private:
    // One scripted answer. byHand overrides everything else; a message box uses answer, and a menu
    // looks at dismiss first, then itemText, then commandId.
    struct Answer {
        bool forMenu = false;
        MessageBoxAnswer answer = MessageBoxAnswer::Closed;
        int commandId = 0;
        // When set, the item of this text, whatever its command.
        std::wstring itemText;
        bool dismiss = false;
        bool byHand = false;
    };

    InputModifiers modifiers() const;
    void answerPrompt(ModalPrompt& prompt);
    void clickAt(WindowHandle window, const PixelPoint& point);
    // The pointer comes into the window (0: off the program's windows); the one it was in hears
    // that it left.
    void pointInto(WindowHandle window);

    int m_screenWidth = 1280;
    int m_screenHeight = 1024;
    // Milliseconds since the backend was made, moved by advanceClock alone.
    std::uint64_t m_now = 0;
    PixelPoint m_pointer;
    // The window that hears the next leave; 0 when the pointer is in none.
    WindowHandle m_pointerWindow = 0;
    bool m_ctrl = false;
    bool m_shift = false;
    bool m_alt = false;
    bool m_left = false;
    bool m_right = false;
    // Without a value until the first setClipboard, which differs from holding an empty text.
    std::optional<std::wstring> m_clipboard;
    // One queue for boxes and menus, so the answers must be queued in the order the prompts open.
    std::deque<Answer> m_answers;
    std::deque<std::function<void()>> m_idleSteps;
    std::vector<headless::ShownPrompt> m_shown;
    // The prompt waitForInput handled last; tells a new prompt from one still open after its
    // answer.
    int m_answeredSerial = 0;
    // Belongs to the prompt of m_answeredSerial and is reset for each new one.
    bool m_answeredByHand = false;
    std::function<void(const std::string&)> m_failure;
};

} // namespace platform
