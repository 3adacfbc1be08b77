// The state behind the windowing calls: windows, classes, the message queue, timers, focus,
// capture and the input rules both backends share (double clicks, key state, Ctrl characters).
#pragma once

#include "Surface.h"
#include "WindowBackend.h"
#include "Windowing.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

// A box or menu of ours that waits in its own loop; headless tests answer it by script.
struct ModalPrompt {
    enum class Kind { MessageBox, PopupMenu };
    Kind kind = Kind::MessageBox;
    WindowHandle window = 0;
    std::wstring text;
    std::wstring caption;
    MessageBoxIcon icon = MessageBoxIcon::None;
    MessageBoxButtons buttons = MessageBoxButtons::Ok;
    std::vector<PopupMenuItem> items;
    // Client point of the button that gives the answer, or of the item with the command.
    std::function<bool(MessageBoxAnswer answer, PixelPoint& point)> buttonPoint;
    std::function<bool(int commandId, PixelPoint& point)> itemPoint;
    // Ends the loop without a choice.
    std::function<void()> dismiss;
    int serial = 0;
};

struct InputModifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool leftButton = false;
    bool rightButton = false;
};

class WindowSystem {
public:
    bool start(std::unique_ptr<WindowBackend> backend);
    void stop();
    bool isStarted() const { return m_backend != nullptr; }
    WindowBackend* backend() const { return m_backend.get(); }

    bool registerClass(const std::wstring& name, const WindowClass& windowClass);
    bool isClassRegistered(const std::wstring& name) const;

    WindowHandle create(const std::wstring& className, const std::wstring& title, WindowKind kind, int x,
                        int y, int width, int height, WindowHandle owner);
    bool destroy(WindowHandle window);
    bool exists(WindowHandle window) const;
    std::vector<WindowHandle> windows() const;
    WindowHandle ownerOf(WindowHandle window) const;
    WindowKind kindOf(WindowHandle window) const;
    void show(WindowHandle window, ShowCommand command);
    bool isVisible(WindowHandle window) const;
    bool move(WindowHandle window, int x, int y, int width, int height);
    // Raises the window and then every shown window it owns, so that owned windows stay above.
    void raise(WindowHandle window);
    // The uppermost shown, enabled window that this one owns, directly or through others (the
    // modal window that holds its input); the window itself when it is enabled and owns none.
    WindowHandle enabledPopupOf(WindowHandle window) const;
    // A window without a title of its own shows untitledTitle() (but a popup, which is never named).
    void setTitle(WindowHandle window, const std::wstring& title);
    std::wstring title(WindowHandle window) const;
    static std::wstring& untitledTitle();
    bool clientRect(WindowHandle window, PixelRect& rect) const;
    bool windowRect(WindowHandle window, PixelRect& rect) const;
    void setData(WindowHandle window, void* data);
    void* data(WindowHandle window) const;
    bool enable(WindowHandle window, bool enable);
    bool isEnabled(WindowHandle window) const;
    WindowHandle setFocus(WindowHandle window);
    WindowHandle focus() const { return m_focus; }
    void setCapture(WindowHandle window);
    void releaseCapture();
    WindowHandle capture() const { return m_capture; }
    void setCursor(CursorKind kind);
    CursorKind cursor() const { return m_cursor; }
    bool isKeyDown(int virtualKey) const;

    bool getMessage(Message& message);
    bool peekMessage(Message& message);
    std::intptr_t dispatch(const Message& message);
    std::intptr_t send(const Message& message);
    void post(const Message& message);
    void postQuit(int exitCode);
    void invalidate(WindowHandle window);
    void update(WindowHandle window);

    bool setTimer(WindowHandle window, std::uint64_t timerId, std::uint32_t intervalMs,
                  TimerCallback callback);
    bool killTimer(WindowHandle window, std::uint64_t timerId);
    std::uint64_t now() const;
    // The earliest time a timer is due, when any runs.
    std::optional<std::uint64_t> nextTimerDue() const;

    bool copyToWindow(WindowHandle window, const Surface& source, const PixelRect& rect);
    const Surface* pixels(WindowHandle window) const;
    // Visible windows, bottom first, for drawing the screen.
    std::vector<WindowHandle> visibleWindowsInStackingOrder() const;

    // Popup menus route the keyboard to themselves while they run.
    void setMenuWindow(WindowHandle window) { m_menuWindow = window; }
    WindowHandle menuWindow() const { return m_menuWindow; }

    void pushPrompt(ModalPrompt& prompt);
    void popPrompt(const ModalPrompt& prompt);
    ModalPrompt* topPrompt() const { return m_prompts.empty() ? nullptr : m_prompts.back(); }

    // Input from the backends. Points are client coordinates of the window the event came to.
    void inputButton(WindowHandle window, MouseButton button, bool pressed, int x, int y, std::uint32_t time,
                     const InputModifiers& modifiers);
    void inputMotion(WindowHandle window, int x, int y, std::uint32_t time, const InputModifiers& modifiers);
    void inputWheel(WindowHandle window, int x, int y, int notches, std::uint32_t time,
                    const InputModifiers& modifiers);
    // character: what the key types without Ctrl (0 for none); the Ctrl rules are applied here.
    void inputKey(bool pressed, int virtualKey, wchar_t character, bool repeat, std::uint32_t time,
                  const InputModifiers& modifiers);
    // A character that no key of the layout gives.
    void inputCharacter(wchar_t character, std::uint32_t time, const InputModifiers& modifiers);
    // The pointer left the window (to another window or off the program's windows).
    void inputLeave(WindowHandle window, std::uint32_t time, const InputModifiers& modifiers);
    void inputClose(WindowHandle window);
    // The window manager moved or sized a window.
    void nativeConfigured(WindowHandle window, int x, int y, int width, int height);
    // The screen's size or work area changed: every top-level window hears of it.
    void displayChanged();
    void nativeFocusIn(WindowHandle window);
    // The server took the keyboard from the window (to another program, say).
    void nativeFocusOut(WindowHandle window);
    // The one rule for hints: those of the owner (of every window for 0) go.
    void closeHints(WindowHandle owner);
    // The next press starts afresh, as after a pause longer than the double-click time.
    void forgetLastClick() { m_lastPress.reset(); }

private:
    static std::wstring shownTitle(WindowKind kind, const std::wstring& title);
    struct Record {
        std::wstring className;
        WindowClass windowClass;
        WindowKind kind = WindowKind::Frame;
        WindowHandle owner = 0;
        std::wstring title;
        int x = 0;
        int y = 0;
        int width = 1;
        int height = 1;
        bool visible = false;
        bool enabled = true;
        bool needsPaint = false;
        void* data = nullptr;
        std::unique_ptr<Surface> pixels;
        std::uint64_t stackOrder = 0;
    };
    struct Timer {
        WindowHandle window = 0;
        std::uint64_t id = 0;
        std::uint32_t interval = 0;
        std::uint64_t due = 0;
        TimerCallback callback = nullptr;
    };
    struct Press {
        WindowHandle window = 0;
        MouseButton button = MouseButton::Left;
        std::uint32_t time = 0;
        int screenX = 0;
        int screenY = 0;
    };

    Record* find(WindowHandle window);
    const Record* find(WindowHandle window) const;
    bool resizePixels(Record& record, int width, int height);
    void enqueueInput(Message message, const InputModifiers& modifiers);
    bool takeReady(Message& message);
    // Mouse input goes to the capture window; a disabled window gets none.
    WindowHandle routeMouse(WindowHandle window, int& x, int& y);
    void bringUpEnabledOwned(WindowHandle window);
    bool isOwnedBy(WindowHandle window, WindowHandle owner) const;

    std::unique_ptr<WindowBackend> m_backend;
    std::map<std::wstring, WindowClass> m_classes;
    std::map<WindowHandle, Record> m_windows;
    WindowHandle m_nextHandle = 1;
    std::uint64_t m_nextStackOrder = 1;
    std::deque<Message> m_queue;
    bool m_quitPending = false;
    int m_quitCode = 0;
    std::vector<Timer> m_timers;
    WindowHandle m_focus = 0;
    WindowHandle m_capture = 0;
    WindowHandle m_menuWindow = 0;
    CursorKind m_cursor = CursorKind::Arrow;
    InputModifiers m_keyState;
    std::set<int> m_keysDown;
    std::optional<Press> m_lastPress;
    std::vector<ModalPrompt*> m_prompts;
    int m_nextPromptSerial = 1;
};

WindowSystem& windowSystem();

// The character Windows makes of a key: Ctrl+letter gives the control character, Ctrl+Enter a
// line feed, Ctrl+Backspace 127; other keys held with Ctrl give none. 0 means no character.
wchar_t windowsCharacter(int virtualKey, wchar_t character, bool ctrl, bool alt);

// The loop of a self-drawn box or menu: dispatches messages until `done` turns true. A quit met
// on the way ends the loop and is handed back (true, with its code), so that the caller can post
// it again for the loop outside once its own window is gone.
bool runPromptLoop(const bool& done, int& quitCode);

} // namespace platform
