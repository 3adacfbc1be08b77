/*
 * Keeps a Win32-like window system on top of a replaceable backend: a table of window records,
 * each with its own pixel buffer, plus one message queue, timers, focus and mouse capture. Backend
 * events enter through the input and native methods, mostly become queued messages, and leave
 * through takeReady, which also makes up quit, paint and timer messages when the queue is empty.
 * dispatch and send then call the procedure of the window's class. Those procedures may call back
 * in and destroy windows, so several methods look a record up again after sending a message. A
 * backend must be started before windows can be created, and stop ends the whole session at once.
 */
#include "WindowSystem.h"

#include "Windowing.h"

#include <algorithm>
#include <cairo.h>
#include <cstdlib>

namespace platform {

namespace {

// Longest gap between two presses that still counts as a double click; a gap of exactly this
// length counts too.
constexpr std::uint32_t kDoubleClickTime = 500;
constexpr int kDoubleClickSize = 4; // the rectangle around the first press, in pixels
// setTimer raises shorter intervals to this value, so an interval of 0 cannot make a timer that is
// due on each check.
constexpr std::uint32_t kMinimumTimerInterval = 10;

// Picks the kinds that takeReady withholds from disabled windows and whose modifier flags it
// copies into m_keyState. A new input kind has to be listed here, or it would reach disabled
// windows and leave the key state stale.
bool isInputMessage(MessageKind kind) {
    switch (kind) {
    case MessageKind::KeyDown:
    case MessageKind::KeyUp:
    case MessageKind::Char:
    case MessageKind::SysKeyDown:
    case MessageKind::SysKeyUp:
    case MessageKind::SysChar:
    case MessageKind::MouseMove:
    case MessageKind::LeftDown:
    case MessageKind::LeftUp:
    case MessageKind::LeftDoubleClick:
    case MessageKind::RightDown:
    case MessageKind::RightUp:
    case MessageKind::RightDoubleClick:
    case MessageKind::MiddleDown:
    case MessageKind::MiddleUp:
    case MessageKind::MouseWheel:
    case MessageKind::MouseLeave:
        return true;
    default:
        return false;
    }
}

// The keyboard subset of the input kinds. takeReady chooses a window for these when they carry
// none; mouse messages got their window when they were queued.
bool isKeyboardMessage(MessageKind kind) {
    switch (kind) {
    case MessageKind::KeyDown:
    case MessageKind::KeyUp:
    case MessageKind::Char:
    case MessageKind::SysKeyDown:
    case MessageKind::SysKeyUp:
    case MessageKind::SysChar:
        return true;
    default:
        return false;
    }
}

void fillWhite(Surface& surface) {
    cairo_t* cr = cairo_create(surface.cairoSurface());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
}

// Copies rect to the same coordinates in the target, with no offset between the two surfaces.
// Callers pass a rectangle already limited to both sizes.
void copyPixels(const Surface& from, Surface& to, const PixelRect& rect) {
    cairo_t* cr = cairo_create(to.cairoSurface());
    cairo_rectangle(cr, rect.left, rect.top, rect.width(), rect.height());
    cairo_clip(cr);
    cairo_set_source_surface(cr, from.cairoSurface(), 0, 0);
    // The source operator replaces the target's pixels, alpha included, where the default operator
    // would blend over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Flushing completes pending drawing, so code that reads the image memory directly sees the
    // new pixels.
    cairo_surface_flush(to.cairoSurface());
}

} // namespace

// The single instance is built on the first call and lives until the program exits.
WindowSystem& windowSystem() {
    static WindowSystem system;
    return system;
}

// Turns a key press into the character a Char message should carry, or 0 when the press types
// nothing. Without Ctrl the layout's character passes through unchanged; with Ctrl alone the
// control codes below apply.
wchar_t windowsCharacter(int virtualKey, wchar_t character, bool ctrl, bool alt) {
    if (!ctrl || alt)
        return character; // Ctrl+Alt is AltGr: the layout's own character
    // Ctrl with a letter gives its place in the alphabet: Ctrl+A is 1, Ctrl+C is 3 and Ctrl+Z is
    // 26. Shift makes no difference, since the key is tested and not the character.
    if (virtualKey >= vk::KeyA && virtualKey <= vk::KeyA + 25)
        return static_cast<wchar_t>(virtualKey - vk::KeyA + 1);
    switch (virtualKey) {
    case vk::Return:
        return 10;
    case vk::Back:
        return 127;
    case vk::Space:
        return L' ';
    case vk::Oem4:
        return 27;
    case vk::Oem5:
        return 28;
    case vk::Oem6:
        return 29;
    default:
        break;
    }
    // These two are recognised by character and not by key, so they work wherever the layout puts
    // them.
    if (character == L'^')
        return 30;
    if (character == L'_')
        return 31;
    return 0;
}

// Ends any running session first, so windows, classes and timers never carry over to the new
// backend. Passing null therefore still stops the old session, and returns false.
bool WindowSystem::start(std::unique_ptr<WindowBackend> backend) {
    stop();
    m_backend = std::move(backend);
    return m_backend != nullptr;
}

// Returns to the state before start, but leaves the counters for handles, stacking and prompt
// serials running. A handle kept from an earlier session thus does not match a window of the next
// one.
void WindowSystem::stop() {
    // Windows go without messages: the objects behind them may be gone already.
    if (m_backend) {
        for (auto& [handle, record] : m_windows)
            m_backend->destroyNative(handle);
    }
    m_windows.clear();
    m_classes.clear();
    m_queue.clear();
    m_timers.clear();
    // The list holds plain pointers to prompts owned by their callers, so clearing it frees none
    // of them.
    m_prompts.clear();
    m_quitPending = false;
    m_quitCode = 0;
    m_focus = 0;
    m_capture = 0;
    m_menuWindow = 0;
    m_cursor = CursorKind::Arrow;
    m_keyState = {};
    m_keysDown.clear();
    m_lastPress.reset();
    // The backend goes last because the loop above still needs it to destroy the native windows.
    m_backend.reset();
}

// Refuses an empty name, a class without a procedure and a name already in use. The null check
// matters because dispatch and send call the procedure without testing it.
bool WindowSystem::registerClass(const std::wstring& name, const WindowClass& windowClass) {
    if (name.empty() || windowClass.procedure == nullptr || m_classes.count(name) != 0)
        return false;
    m_classes[name] = windowClass;
    return true;
}

bool WindowSystem::isClassRegistered(const std::wstring& name) const {
    return m_classes.count(name) != 0;
}

// Gives null for an unknown handle, which callers treat as a window that is gone. The pointer must
// not be used after the window is destroyed, so it has to be fetched again after any call that can
// run a window procedure.
WindowSystem::Record* WindowSystem::find(WindowHandle window) {
    auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : &it->second;
}

const WindowSystem::Record* WindowSystem::find(WindowHandle window) const {
    auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : &it->second;
}

// Swaps in a new buffer and keeps the old contents at the top left. Going from 100x80 to 120x60
// keeps 100x60 pixels and leaves the 20 new columns white. On failure the old buffer stays; on
// success the caller still has to store the new width and height.
bool WindowSystem::resizePixels(Record& record, int width, int height) {
    std::unique_ptr<Surface> pixels = Surface::createImage(width, height);
    if (!pixels)
        return false;
    fillWhite(*pixels);
    if (record.pixels)
        copyPixels(
            *record.pixels, *pixels,
            {0, 0, std::min(width, record.pixels->width()), std::min(height, record.pixels->height())});
    record.pixels = std::move(pixels);
    return true;
}

// Builds the record and its buffer, then the native window, then sends Create before returning.
// Returns 0 without a backend, for an unknown class, for an owner that does not exist, or when
// either allocation step fails.
WindowHandle WindowSystem::create(const std::wstring& className, const std::wstring& title, WindowKind kind,
                                  int x, int y, int width, int height, WindowHandle owner) {
    auto cls = m_classes.find(className);
    if (!m_backend || cls == m_classes.end())
        return 0;
    if (owner != 0 && !exists(owner))
        return 0;
    const WindowHandle handle = m_nextHandle++;
    Record record;
    record.className = className;
    // The class is copied into the record, so sending a message needs no lookup by class name.
    record.windowClass = cls->second;
    record.kind = kind;
    record.owner = owner;
    record.title = shownTitle(kind, title);
    record.x = x;
    record.y = y;
    // Sizes are raised to at least 1x1 so that there is always an image to allocate.
    record.width = std::max(1, width);
    record.height = std::max(1, height);
    if (!resizePixels(record, record.width, record.height))
        return 0;
    // Filled in before the record is moved into the table, because the move can leave record.title
    // empty.
    NativeWindowRequest wanted{kind, owner, x, y, record.width, record.height, record.title};
    // The record is entered before the native window is made, so lookups by handle already work
    // while createNative runs. A failure takes it out again.
    m_windows.emplace(handle, std::move(record));
    if (!m_backend->createNative(handle, wanted)) {
        m_windows.erase(handle);
        return 0;
    }
    Message created;
    created.window = handle;
    created.kind = MessageKind::Create;
    send(created);
    // The Create handler may have destroyed its own window; the caller then gets 0 and not a dead
    // handle.
    return exists(handle) ? handle : 0;
}

// Takes down a window after all the windows it owns. The window hears KillFocus, if it had the
// focus, and then Destroy while its record is still in the table, so its procedure can still read
// its title, data and pixels. Returns false only for a window that did not exist at the start.
bool WindowSystem::destroy(WindowHandle window) {
    if (!exists(window))
        return false;
    // The handles are collected first because destroying a window erases from the table, which
    // must not happen while looping over it.
    std::vector<WindowHandle> owned;
    for (const auto& [handle, record] : m_windows)
        if (record.owner == window)
            owned.push_back(handle);
    for (WindowHandle handle : owned)
        destroy(handle);
    // A procedure run for an owned window may already have destroyed this one.
    if (!exists(window))
        return true;
    if (m_capture == window)
        releaseCapture();
    if (m_menuWindow == window)
        m_menuWindow = 0;
    if (m_lastPress && m_lastPress->window == window)
        m_lastPress.reset();
    // Timers go before the last messages are sent, so those already set cannot fire for a dead
    // handle.
    std::erase_if(m_timers, [window](const Timer& timer) { return timer.window == window; });
    if (m_focus == window) {
        // Cleared before the message goes out, so the handler no longer sees its window as
        // focused.
        m_focus = 0;
        Message lost;
        lost.window = window;
        lost.kind = MessageKind::KillFocus;
        send(lost);
    }
    Message destroyed;
    destroyed.window = window;
    destroyed.kind = MessageKind::Destroy;
    send(destroyed);
    // Checked again because the KillFocus or Destroy handler can have removed the window or
    // stopped the system.
    if (exists(window)) {
        if (m_backend)
            m_backend->destroyNative(window);
        m_windows.erase(window);
    }
    return true;
}

// Handle 0 means "no window" throughout and never counts as existing.
bool WindowSystem::exists(WindowHandle window) const {
    return window != 0 && m_windows.count(window) != 0;
}

std::vector<WindowHandle> WindowSystem::windows() const {
    std::vector<WindowHandle> handles;
    for (const auto& [handle, record] : m_windows)
        handles.push_back(handle);
    return handles;
}

WindowHandle WindowSystem::ownerOf(WindowHandle window) const {
    const Record* record = find(window);
    return record ? record->owner : 0;
}

// An unknown handle reports Frame, so a caller for whom the difference matters must test for
// existence as well.
WindowKind WindowSystem::kindOf(WindowHandle window) const {
    const Record* record = find(window);
    return record ? record->kind : WindowKind::Frame;
}

// Shows, hides or maximizes a window and moves the focus to match. Maximizing resizes the window
// first and then continues into the ordinary showing code.
void WindowSystem::show(WindowHandle window, ShowCommand command) {
    Record* record = find(window);
    if (!record)
        return;
    if (command == ShowCommand::Hide) {
        if (!record->visible)
            return;
        record->visible = false;
        m_backend->showNative(window, false);
        if (m_focus == window) {
            const WindowHandle owner = record->owner;
            // Focus falls back to the owner if that can take it, otherwise to nothing. An owner of
            // 0 fails both tests and gives the same result.
            setFocus(isEnabled(owner) && isVisible(owner) ? owner : 0);
        }
        return;
    }
    if (command == ShowCommand::Maximize) {
        // Under a window manager the work area leaves room for its panels, and the manager fits
        // its frame around the window; without one the window takes the whole screen.
        const PixelRect area = m_backend->workArea();
        move(window, area.left, area.top, area.width(), area.height());
        m_backend->maximizeNative(window);
        // move sends Size at once, and its handler may have destroyed the window.
        record = find(window);
        if (!record)
            return;
    }
    // Both values are kept in locals because the record may be looked up anew below, while the
    // decision must rest on the state before showing.
    const bool wasVisible = record->visible;
    const WindowKind kind = record->kind;
    if (!wasVisible && kind != WindowKind::Hint) {
        // A window that opens covers what the hints were about.
        closeHints(0);
        // Destroying hints runs their procedures, which could remove this window too.
        record = find(window);
        if (!record)
            return;
    }
    record->visible = true;
    // Only a change from hidden to shown repaints and goes to the top; showing a visible window
    // again leaves its stacking order alone.
    if (!wasVisible) {
        record->needsPaint = true;
        record->stackOrder = m_nextStackOrder++;
    }
    m_backend->showNative(window, true);
    // Menus and hints open without taking the focus, so the window beneath keeps receiving its
    // focus state unchanged.
    if (!wasVisible && kind != WindowKind::Popup && kind != WindowKind::Hint && record->enabled)
        setFocus(window);
}

// Destroys the hints of one owner, or all hints when owner is 0. Handles are gathered first since
// destroy changes the table.
void WindowSystem::closeHints(WindowHandle owner) {
    std::vector<WindowHandle> hints;
    for (const auto& [handle, record] : m_windows)
        if (record.kind == WindowKind::Hint && (owner == 0 || record.owner == owner))
            hints.push_back(handle);
    for (WindowHandle hint : hints)
        destroy(hint);
}

bool WindowSystem::isVisible(WindowHandle window) const {
    const Record* record = find(window);
    return record && record->visible;
}

// Moves and, if needed, resizes a window. Size is sent straight to the procedure before this
// returns, and only when the size really changed; a plain move sends nothing. Sizes below 1 are
// raised to 1.
bool WindowSystem::move(WindowHandle window, int x, int y, int width, int height) {
    Record* record = find(window);
    if (!record)
        return false;
    width = std::max(1, width);
    height = std::max(1, height);
    const bool sized = width != record->width || height != record->height;
    record->x = x;
    record->y = y;
    if (sized) {
        if (!resizePixels(*record, width, height))
            return false;
        record->width = width;
        record->height = height;
        record->needsPaint = true;
    }
    m_backend->moveNative(window, x, y, width, height);
    if (sized) {
        Message size;
        size.window = window;
        size.kind = MessageKind::Size;
        size.x = width;
        size.y = height;
        send(size);
    }
    return true;
}

// Puts a window on top and then its visible owned windows above it, keeping their order among
// themselves. With owned windows at orders 5 and 9 and the next order at 12, the window gets 12
// and the others 13 and 14.
void WindowSystem::raise(WindowHandle window) {
    Record* record = find(window);
    if (!record)
        return;
    std::vector<std::pair<std::uint64_t, WindowHandle>> owned;
    for (const auto& [handle, other] : m_windows)
        if (other.visible && isOwnedBy(handle, window))
            owned.emplace_back(other.stackOrder, handle);
    // Sorted from lowest to highest, so the one that was on top is raised last and ends on top
    // again.
    std::sort(owned.begin(), owned.end());
    record->stackOrder = m_nextStackOrder++;
    m_backend->raiseNative(window);
    // Without a window manager nothing else keeps a dialog above the window it belongs to.
    for (const auto& entry : owned) {
        find(entry.second)->stackOrder = m_nextStackOrder++;
        m_backend->raiseNative(entry.second);
    }
}

// Follows the chain of owners upward; a window does not count as its own. The walk ends because
// create accepts only an owner that already exists, so each step leads to an older window.
bool WindowSystem::isOwnedBy(WindowHandle window, WindowHandle owner) const {
    for (WindowHandle above = ownerOf(window); above != 0; above = ownerOf(above))
        if (above == owner)
            return true;
    return false;
}

// Finds the topmost window, directly or indirectly owned, that is visible and can take input;
// menus and hints do not count. With no such window the answer is the window itself if it is
// enabled, and otherwise 0.
WindowHandle WindowSystem::enabledPopupOf(WindowHandle window) const {
    WindowHandle best = 0;
    std::uint64_t bestOrder = 0;
    for (const auto& [handle, record] : m_windows) {
        if (!record.visible || !record.enabled || record.kind == WindowKind::Popup ||
            record.kind == WindowKind::Hint || !isOwnedBy(handle, window))
            continue;
        if (best == 0 || record.stackOrder >= bestOrder) {
            best = handle;
            bestOrder = record.stackOrder;
        }
    }
    if (best == 0 && isEnabled(window))
        return window;
    return best;
}

void WindowSystem::setTitle(WindowHandle window, const std::wstring& title) {
    Record* record = find(window);
    if (!record)
        return;
    record->title = shownTitle(record->kind, title);
    m_backend->setTitleNative(window, record->title);
}

// Hands out a reference to one shared text that replaces empty titles. Changing it affects titles
// set afterwards; windows already titled keep the text stored in their record.
std::wstring& WindowSystem::untitledTitle() {
    static std::wstring title;
    return title;
}

std::wstring WindowSystem::shownTitle(WindowKind kind, const std::wstring& title) {
    // Menus are never named by a window manager, and a hint has no name at all.
    if (kind == WindowKind::Hint)
        return std::wstring();
    return title.empty() && kind != WindowKind::Popup ? untitledTitle() : title;
}

// Returns the text as shown, so a window given an empty title reports the substitute from
// shownTitle.
std::wstring WindowSystem::title(WindowHandle window) const {
    const Record* record = find(window);
    return record ? record->title : std::wstring();
}

// The client area is the whole recorded size, starting at 0,0; windowRect gives the same size at
// the window's position. The rectangle is left untouched when the window is unknown.
bool WindowSystem::clientRect(WindowHandle window, PixelRect& rect) const {
    const Record* record = find(window);
    if (!record)
        return false;
    rect = {0, 0, record->width, record->height};
    return true;
}

bool WindowSystem::windowRect(WindowHandle window, PixelRect& rect) const {
    const Record* record = find(window);
    if (!record)
        return false;
    // Right and bottom are one past the last pixel: x 50 with width 200 gives right 250.
    rect = {record->x, record->y, record->x + record->width, record->y + record->height};
    return true;
}

void WindowSystem::setData(WindowHandle window, void* data) {
    if (Record* record = find(window))
        record->data = data;
}

void* WindowSystem::data(WindowHandle window) const {
    const Record* record = find(window);
    return record ? record->data : nullptr;
}

// Disabling also takes away capture and focus, since either would keep input flowing to the
// window. Input already queued is dropped later by takeReady. Returns whether the window exists,
// not its earlier state.
bool WindowSystem::enable(WindowHandle window, bool enable) {
    Record* record = find(window);
    if (!record)
        return false;
    record->enabled = enable;
    if (!enable) {
        if (m_capture == window)
            releaseCapture();
        if (m_focus == window)
            setFocus(0);
    }
    return true;
}

bool WindowSystem::isEnabled(WindowHandle window) const {
    const Record* record = find(window);
    return record && record->enabled;
}

// Moves the focus and returns the previous holder. A result of 0 can mean that nothing had the
// focus or that the window was refused, being disabled, unknown, a menu or a hint.
WindowHandle WindowSystem::setFocus(WindowHandle window) {
    if (window != 0 &&
        (!isEnabled(window) || kindOf(window) == WindowKind::Popup || kindOf(window) == WindowKind::Hint))
        return 0;
    const WindowHandle old = m_focus;
    if (window == old)
        return old;
    // Stored before KillFocus is sent, so the handler already sees the new holder.
    m_focus = window;
    if (exists(old)) {
        closeHints(old);
        Message lost;
        lost.window = old;
        lost.kind = MessageKind::KillFocus;
        send(lost);
    }
    // The KillFocus handler may have moved the focus elsewhere or destroyed the window; SetFocus
    // then must not follow.
    if (window != 0 && m_focus == window && exists(window)) {
        m_backend->focusNative(window);
        Message gained;
        gained.window = window;
        gained.kind = MessageKind::SetFocus;
        send(gained);
    }
    return old;
}

// Only one window holds the mouse at a time, so an earlier holder is released natively first.
void WindowSystem::setCapture(WindowHandle window) {
    if (!exists(window) || m_capture == window)
        return;
    if (m_capture != 0)
        releaseCapture();
    m_capture = window;
    m_backend->captureNative(window, true);
}

void WindowSystem::releaseCapture() {
    if (m_capture == 0)
        return;
    const WindowHandle window = m_capture;
    // Cleared before the backend is called, so anything that runs during the call already finds no
    // capture.
    m_capture = 0;
    if (m_backend && exists(window))
        m_backend->captureNative(window, false);
}

void WindowSystem::setCursor(CursorKind kind) {
    if (kind == m_cursor)
        return;
    m_cursor = kind;
    for (const auto& [handle, record] : m_windows)
        if (record.visible)
            m_backend->setCursorNative(handle, kind);
}

// Modifiers and mouse buttons come from the last input message taken, so they match what the
// program is handling. Other keys come from m_keysDown, which inputKey updates as soon as the key
// event arrives.
bool WindowSystem::isKeyDown(int virtualKey) const {
    switch (virtualKey) {
    case vk::Control:
        return m_keyState.ctrl;
    case vk::Shift:
        return m_keyState.shift;
    case vk::Menu:
        return m_keyState.alt;
    case vk::LeftButton:
        return m_keyState.leftButton;
    case vk::RightButton:
        return m_keyState.rightButton;
    default:
        return m_keysDown.count(virtualKey) != 0;
    }
}

// Picks the next message in a fixed order: queued messages, then quit, then paint, then timers.
// Returns false when nothing is ready and never waits.
bool WindowSystem::takeReady(Message& message) {
    while (!m_queue.empty()) {
        message = m_queue.front();
        m_queue.pop_front();
        if (isKeyboardMessage(message.kind) && message.window == 0) {
            // Typed-ahead keys go to whatever has the focus when they are taken, as on Windows.
            message.window = exists(m_menuWindow) ? m_menuWindow : m_focus;
            // With no menu and no focused window there is nobody to type to, so the key is
            // discarded.
            if (!exists(message.window))
                continue;
        }
        if (isInputMessage(message.kind)) {
            // A window disabled since the input came gets none of it.
            if (!isEnabled(message.window) && message.window != m_capture)
                continue;
            m_keyState = {message.ctrl, message.shift, message.alt, message.leftButton, message.rightButton};
        }
        return true;
    }
    // Quit waits until the queue is empty, so messages posted before it are still delivered. The
    // flag is cleared, which hands the request out once.
    if (m_quitPending) {
        m_quitPending = false;
        message = {};
        message.kind = MessageKind::Quit;
        message.key = m_quitCode;
        return true;
    }
    for (auto& [handle, record] : m_windows) {
        if (record.visible && record.needsPaint) {
            // Cleared before the handler runs, so an invalidate made while painting leads to
            // another Paint. Several invalidates before this point give just one.
            record.needsPaint = false;
            message = {};
            message.window = handle;
            message.kind = MessageKind::Paint;
            return true;
        }
    }
    if (m_backend && !m_timers.empty()) {
        const std::uint64_t now = m_backend->now();
        auto due = std::min_element(m_timers.begin(), m_timers.end(),
                                    [](const Timer& a, const Timer& b) { return a.due < b.due; });
        if (due->due <= now) {
            // The next time counts from now and not from the missed time, so late ticks merge. A
            // timer with interval 100 that was due at 1000 and is taken at 1350 fires once and is
            // next due at 1450.
            due->due = now + due->interval;
            message = {};
            message.window = due->window;
            message.kind = MessageKind::Timer;
            message.timerId = due->id;
            message.timerCallback = due->callback;
            message.time = static_cast<std::uint32_t>(now);
            return true;
        }
    }
    return false;
}

// Returns false for Quit, with the exit code in message.key, and true otherwise. It waits at most
// once, until input comes or the earliest timer is due, and may then return true with a blank
// message.
bool WindowSystem::getMessage(Message& message) {
    if (!m_backend) {
        message = {};
        message.kind = MessageKind::Quit;
        return false;
    }
    m_backend->pollInput();
    if (takeReady(message))
        return message.kind != MessageKind::Quit;
    const std::optional<std::uint64_t> due = nextTimerDue();
    m_backend->waitForInput(due.has_value(), due.value_or(0));
    // The system may have been stopped during the wait, which resets the backend; polling it then
    // would use a null pointer.
    if (!m_backend) {
        message = {};
        message.kind = MessageKind::Quit;
        return false;
    }
    m_backend->pollInput();
    if (takeReady(message))
        return message.kind != MessageKind::Quit;
    // Woken without a message: what ran meanwhile may have ended the caller's loop.
    message = {};
    return true;
}

// Never waits. Unlike getMessage it returns true for Quit as well, so the caller has to look at
// the message kind.
bool WindowSystem::peekMessage(Message& message) {
    if (!m_backend)
        return false;
    m_backend->pollInput();
    return takeReady(message);
}

// Delivers a message taken from the queue. A timer callback runs in place of the window procedure
// and needs no window; anything else for an unknown window is dropped with result 0.
std::intptr_t WindowSystem::dispatch(const Message& message) {
    if (message.kind == MessageKind::Timer && message.timerCallback != nullptr) {
        message.timerCallback(message.window, message.timerId, message.time);
        return 0;
    }
    if (message.kind == MessageKind::Quit)
        return 0;
    const Record* record = find(message.window);
    if (!record)
        return 0;
    if (message.kind == MessageKind::MouseMove)
        setCursor(record->windowClass.cursor);
    if (message.kind == MessageKind::MouseLeave) {
        // While a button holds the pointer it has not left; once the button comes up it has.
        if (message.window == m_capture)
            return 0;
        closeHints(message.window);
        // Closing the hints can have destroyed this window through their procedures.
        record = find(message.window);
        if (!record)
            return 0;
    }
    return record->windowClass.procedure(message.window, message);
}

// Calls the procedure directly, past the queue and without the cursor and hint handling of
// dispatch. The handler has finished by the time this returns, so the window may be gone.
std::intptr_t WindowSystem::send(const Message& message) {
    const Record* record = find(message.window);
    if (!record)
        return 0;
    return record->windowClass.procedure(message.window, message);
}

void WindowSystem::post(const Message& message) {
    m_queue.push_back(message);
}

// Records a request and queues nothing; takeReady turns it into a Quit message. A second call
// before then replaces the exit code.
void WindowSystem::postQuit(int exitCode) {
    m_quitPending = true;
    m_quitCode = exitCode;
}

void WindowSystem::invalidate(WindowHandle window) {
    if (Record* record = find(window))
        record->needsPaint = true;
}

// Paints at once, without waiting for the queue to empty. A hidden window keeps its mark and is
// painted after it is shown.
void WindowSystem::update(WindowHandle window) {
    Record* record = find(window);
    if (!record || !record->visible || !record->needsPaint)
        return;
    record->needsPaint = false;
    Message paint;
    paint.window = window;
    paint.kind = MessageKind::Paint;
    send(paint);
}

// Starts a timer, or restarts the one with the same window and id, so there are never two with the
// same pair. Window 0 is allowed for a timer that belongs to no window; it needs a callback, since
// dispatch has no procedure to call for it.
bool WindowSystem::setTimer(WindowHandle window, std::uint64_t timerId, std::uint32_t intervalMs,
                            TimerCallback callback) {
    if (!m_backend || (window != 0 && !exists(window)))
        return false;
    const std::uint32_t interval = std::max(intervalMs, kMinimumTimerInterval);
    const std::uint64_t due = m_backend->now() + interval;
    for (Timer& timer : m_timers) {
        if (timer.window == window && timer.id == timerId) {
            timer.interval = interval;
            timer.due = due;
            timer.callback = callback;
            return true;
        }
    }
    m_timers.push_back({window, timerId, interval, due, callback});
    return true;
}

// Timer messages are made only when due and are not kept in the queue, so a removed timer leaves
// none waiting behind.
bool WindowSystem::killTimer(WindowHandle window, std::uint64_t timerId) {
    const auto removed = std::erase_if(
        m_timers, [&](const Timer& timer) { return timer.window == window && timer.id == timerId; });
    return removed != 0;
}

std::uint64_t WindowSystem::now() const {
    return m_backend ? m_backend->now() : 0;
}

// Tells getMessage how long it may wait; no value means there is no timer to wake up for.
std::optional<std::uint64_t> WindowSystem::nextTimerDue() const {
    std::optional<std::uint64_t> due;
    for (const Timer& timer : m_timers)
        if (!due || timer.due < *due)
            due = timer.due;
    return due;
}

// Copies part of a drawing into the window's buffer and shows it if the window is visible. For a
// hidden window only the buffer changes.
bool WindowSystem::copyToWindow(WindowHandle window, const Surface& source, const PixelRect& rect) {
    Record* record = find(window);
    if (!record || !record->pixels)
        return false;
    // Limits the area to both the window and the source. A span from -5 to 50 in a window 40 wide
    // becomes 0 to 40; if nothing is left, the call succeeds without copying.
    PixelRect clipped{std::max(0, rect.left), std::max(0, rect.top),
                      std::min({rect.right, record->width, source.width()}),
                      std::min({rect.bottom, record->height, source.height()})};
    if (clipped.isEmpty())
        return true;
    copyPixels(source, *record->pixels, clipped);
    if (record->visible)
        m_backend->presentNative(window, *record->pixels, clipped);
    return true;
}

const Surface* WindowSystem::pixels(WindowHandle window) const {
    const Record* record = find(window);
    return record ? record->pixels.get() : nullptr;
}

// Lists the bottom window first and the topmost last, by the order numbers that show and raise
// hand out.
std::vector<WindowHandle> WindowSystem::visibleWindowsInStackingOrder() const {
    std::vector<std::pair<std::uint64_t, WindowHandle>> order;
    for (const auto& [handle, record] : m_windows)
        if (record.visible)
            order.emplace_back(record.stackOrder, handle);
    std::sort(order.begin(), order.end());
    std::vector<WindowHandle> handles;
    for (const auto& entry : order)
        handles.push_back(entry.second);
    return handles;
}

// Stores the address only, so the prompt must stay alive and in place until popPrompt. Serials
// rise with each push and tell prompts apart even if one reuses another's address.
void WindowSystem::pushPrompt(ModalPrompt& prompt) {
    prompt.serial = m_nextPromptSerial++;
    m_prompts.push_back(&prompt);
}

void WindowSystem::popPrompt(const ModalPrompt& prompt) {
    std::erase(m_prompts, const_cast<ModalPrompt*>(&prompt));
}

// Stores the modifier state with the message, so that takeReady can restore the state as it was
// when the input happened, however late the message is taken.
void WindowSystem::enqueueInput(Message message, const InputModifiers& modifiers) {
    message.ctrl = modifiers.ctrl;
    message.shift = modifiers.shift;
    message.alt = modifiers.alt;
    message.leftButton = modifiers.leftButton;
    message.rightButton = modifiers.rightButton;
    m_queue.push_back(message);
}

// Decides which window gets a mouse event and converts x and y to match. Returns 0 when the window
// is unknown or disabled and nothing holds the capture.
WindowHandle WindowSystem::routeMouse(WindowHandle window, int& x, int& y) {
    if (m_capture != 0 && exists(m_capture)) {
        if (window != m_capture) {
            const Record* from = find(window);
            const Record* to = find(m_capture);
            if (from) {
                // Goes by way of screen coordinates: x 10 in a window at 300 becomes 210 for a
                // capture window at 100. Results may be negative or beyond the window's size.
                x += from->x - to->x;
                y += from->y - to->y;
            }
        }
        return m_capture;
    }
    if (!exists(window) || !isEnabled(window))
        return 0;
    return window;
}

void WindowSystem::bringUpEnabledOwned(WindowHandle window) {
    // A press on a window that a modal box disabled brings the box forward instead.
    const WindowHandle best = enabledPopupOf(window);
    if (best != 0 && best != window) {
        raise(best);
        setFocus(best);
    }
}

void WindowSystem::inputButton(WindowHandle window, MouseButton button, bool pressed, int x, int y,
                               std::uint32_t time, const InputModifiers& modifiers) {
    const Record* source = find(window);
    if (!source)
        return;
    // Screen positions are taken before routing changes the coordinates, so the double-click test
    // compares like with like even if the window moves between presses.
    const int screenX = source->x + x;
    const int screenY = source->y + y;
    InputModifiers state = modifiers;
    if (button == MouseButton::Left)
        state.leftButton = pressed;
    if (button == MouseButton::Right)
        state.rightButton = pressed;
    int clientX = x;
    int clientY = y;
    const WindowHandle target = routeMouse(window, clientX, clientY);
    if (target == 0) {
        if (pressed)
            bringUpEnabledOwned(window);
        return;
    }
    Message message;
    message.window = target;
    message.x = clientX;
    message.y = clientY;
    message.time = time;
    switch (button) {
    case MouseButton::Left:
        message.kind = pressed ? MessageKind::LeftDown : MessageKind::LeftUp;
        break;
    case MouseButton::Right:
        message.kind = pressed ? MessageKind::RightDown : MessageKind::RightUp;
        break;
    case MouseButton::Middle:
        message.kind = pressed ? MessageKind::MiddleDown : MessageKind::MiddleUp;
        break;
    }
    if (pressed && button != MouseButton::Middle) {
        const Record* record = find(target);
        // Both presses must hit the same window with the same button, close in time and place, in
        // a class that asks for double clicks. The distance is doubled because the size spans both
        // sides of the first press: 2 pixels off gives 4 and passes, 3 gives 6 and fails.
        const bool doubled = record && record->windowClass.doubleClicks && m_lastPress &&
                             m_lastPress->window == target && m_lastPress->button == button &&
                             time - m_lastPress->time <= kDoubleClickTime &&
                             std::abs(screenX - m_lastPress->screenX) * 2 <= kDoubleClickSize &&
                             std::abs(screenY - m_lastPress->screenY) * 2 <= kDoubleClickSize;
        if (doubled) {
            message.kind =
                button == MouseButton::Left ? MessageKind::LeftDoubleClick : MessageKind::RightDoubleClick;
            // Forgetting the press makes a third quick click an ordinary one, which may start a
            // new pair.
            m_lastPress.reset();
        } else {
            m_lastPress = Press{target, button, time, screenX, screenY};
        }
    }
    enqueueInput(message, state);
}

void WindowSystem::inputMotion(WindowHandle window, int x, int y, std::uint32_t time,
                               const InputModifiers& modifiers) {
    int clientX = x;
    int clientY = y;
    const WindowHandle target = routeMouse(window, clientX, clientY);
    if (target == 0)
        return;
    Message message;
    message.window = target;
    message.kind = MessageKind::MouseMove;
    message.x = clientX;
    message.y = clientY;
    message.time = time;
    enqueueInput(message, modifiers);
}

void WindowSystem::inputWheel(WindowHandle window, int x, int y, int notches, std::uint32_t time,
                              const InputModifiers& modifiers) {
    const Record* source = find(window);
    if (!source || notches == 0)
        return;
    const int screenX = source->x + x;
    const int screenY = source->y + y;
    int clientX = x;
    int clientY = y;
    const WindowHandle target = routeMouse(window, clientX, clientY);
    if (target == 0)
        return;
    Message message;
    message.window = target;
    message.kind = MessageKind::MouseWheel;
    // Wheel messages carry screen coordinates, unlike the other mouse messages; routeMouse is used
    // here only to find the target. In a window at x 200, a pointer at 15 is sent as 215.
    message.x = screenX;
    message.y = screenY;
    // Windows counts 120 units for one wheel notch, so 2 notches become 240 and -1 becomes -120.
    message.wheelDelta = notches * 120;
    message.time = time;
    enqueueInput(message, modifiers);
}

// Queues a key message and, for a press that types something, a character message right after it.
// No window is set here; takeReady picks it when the message is taken.
void WindowSystem::inputKey(bool pressed, int virtualKey, wchar_t character, bool repeat, std::uint32_t time,
                            const InputModifiers& modifiers) {
    InputModifiers state = modifiers;
    // A modifier key's own event is written into the state, so pressing Control already counts as
    // Ctrl being down.
    if (virtualKey == vk::Control)
        state.ctrl = pressed;
    if (virtualKey == vk::Shift)
        state.shift = pressed;
    if (virtualKey == vk::Menu)
        state.alt = pressed;
    if (pressed)
        m_keysDown.insert(virtualKey);
    else
        m_keysDown.erase(virtualKey);
    // Alt alone makes a system key. Ctrl+Alt does not, because that is how AltGr arrives and it
    // types ordinary characters.
    const bool system = state.alt && !state.ctrl;
    Message message;
    message.key = virtualKey;
    message.repeat = repeat;
    message.time = time;
    if (pressed)
        message.kind = system ? MessageKind::SysKeyDown : MessageKind::KeyDown;
    else
        message.kind = system ? MessageKind::SysKeyUp : MessageKind::KeyUp;
    enqueueInput(message, state);
    if (!pressed)
        return;
    const wchar_t typed = windowsCharacter(virtualKey, character, state.ctrl, state.alt);
    if (typed == 0)
        return;
    message.kind = system ? MessageKind::SysChar : MessageKind::Char;
    // From here on the reused message carries the character in key, in place of the virtual key.
    message.key = static_cast<int>(typed);
    enqueueInput(message, state);
}

// Takes text that arrives without a key press; it yields a Char message alone, with no KeyDown or
// KeyUp around it.
void WindowSystem::inputCharacter(wchar_t character, std::uint32_t time, const InputModifiers& modifiers) {
    if (character == 0)
        return;
    Message message;
    message.kind = MessageKind::Char;
    message.key = static_cast<int>(character);
    message.time = time;
    enqueueInput(message, modifiers);
}

// Goes to the window that was left, without routing to the capture holder; dispatch ignores it
// while that same window holds the capture. The position -1,-1 lies outside any client area.
void WindowSystem::inputLeave(WindowHandle window, std::uint32_t time, const InputModifiers& modifiers) {
    if (!exists(window))
        return;
    Message message;
    message.window = window;
    message.kind = MessageKind::MouseLeave;
    message.x = -1;
    message.y = -1;
    message.time = time;
    enqueueInput(message, modifiers);
}

// Only closes the window's hints; m_focus stays as it is and no KillFocus is sent.
void WindowSystem::nativeFocusOut(WindowHandle window) {
    closeHints(window);
}

void WindowSystem::inputClose(WindowHandle window) {
    if (!exists(window) || !isEnabled(window))
        return;
    Message message;
    message.window = window;
    message.kind = MessageKind::Close;
    m_queue.push_back(message);
}

// Takes over a position and size reported by the backend. Unlike move it makes no native call and
// queues Size, so no window procedure runs inside the backend's callback.
void WindowSystem::nativeConfigured(WindowHandle window, int x, int y, int width, int height) {
    Record* record = find(window);
    if (!record)
        return;
    record->x = x;
    record->y = y;
    width = std::max(1, width);
    height = std::max(1, height);
    // move has already recorded the size it asked for, so a report of that same size ends here and
    // causes no second Size message.
    if (width == record->width && height == record->height)
        return;
    if (!resizePixels(*record, width, height))
        return;
    record->width = width;
    record->height = height;
    record->needsPaint = true;
    Message size;
    size.window = window;
    size.kind = MessageKind::Size;
    size.x = width;
    size.y = height;
    m_queue.push_back(size);
}

// Posts to frames and dialogs only. Queuing also matters for the loop: a handler called directly
// could create or destroy windows while the table is being walked.
void WindowSystem::displayChanged() {
    for (const auto& [handle, record] : m_windows) {
        if (record.kind != WindowKind::Frame && record.kind != WindowKind::Dialog)
            continue;
        Message change;
        change.window = handle;
        change.kind = MessageKind::DisplayChange;
        m_queue.push_back(change);
    }
}

// Runs messages until a handler sets done, which is a reference and is read again before each
// message. Returns false then, leaving quitCode untouched; returns true when Quit came first, with
// its code in quitCode, so the caller can pass the quit on.
bool runPromptLoop(const bool& done, int& quitCode) {
    while (!done) {
        Message message;
        if (!getMessage(message)) {
            quitCode = message.key;
            return true;
        }
        dispatchMessage(message);
    }
    return false;
}

} // namespace platform
