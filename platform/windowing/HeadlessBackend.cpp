/*
 * Plays the devices, the clock and the user of a windowing test in memory. The functions in the
 * headless namespace find the running backend through active() and forward to it; the backend
 * updates its pointer, button and modifier state and passes the event to WindowSystem. When a
 * message loop has nothing to do, waitForInput answers the top prompt from the queued answers,
 * runs one idle step, or reports a failure and ends the wait. An answer must therefore be queued
 * before its prompt is first waited on.
 */
#include "HeadlessBackend.h"

#include "Surface.h"
#include "WindowSystem.h"

#include <cairo.h>
#include <cstdio>

namespace platform {

namespace {

// Gives null when the system is not started or runs another backend; callers then do nothing or
// return an empty result. The kind check is what makes the static_cast valid.
HeadlessBackend* active() {
    WindowSystem& system = windowSystem();
    if (!system.isStarted() || system.backend()->kind() != BackendKind::Headless)
        return nullptr;
    return static_cast<HeadlessBackend*>(system.backend());
}

struct KeyStroke {
    int virtualKey = 0;
    bool shift = false;
};

// The keys of a US layout, which is what the tests type on.
bool keyForCharacter(wchar_t c, KeyStroke& stroke) {
    // The index of a sign is its digit key: ')' is at 0 and '$' at 4, so '$' becomes Key0 + 4 with
    // Shift. characterForKey keeps the same string for the way back, so the two must agree.
    static const wchar_t* const shiftedDigits = L")!@#$%^&*(";
    struct Punctuation {
        wchar_t plain;
        wchar_t shifted;
        int virtualKey;
    };
    static const Punctuation punctuation[] = {
        {L'`', L'~', vk::Oem3},      {L'-', L'_', vk::OemMinus}, {L'=', L'+', vk::OemPlus},
        {L'[', L'{', vk::Oem4},      {L']', L'}', vk::Oem6},     {L'\\', L'|', vk::Oem5},
        {L';', L':', vk::Oem1},      {L'\'', L'"', vk::Oem7},    {L',', L'<', vk::OemComma},
        {L'.', L'>', vk::OemPeriod}, {L'/', L'?', vk::Oem2},
    };
    if (c >= L'a' && c <= L'z') {
        stroke = {vk::KeyA + (c - L'a'), false};
        return true;
    }
    if (c >= L'A' && c <= L'Z') {
        stroke = {vk::KeyA + (c - L'A'), true};
        return true;
    }
    if (c >= L'0' && c <= L'9') {
        stroke = {vk::Key0 + (c - L'0'), false};
        return true;
    }
    // Stopping at 10 keeps the string's closing zero out of the comparison, so a zero character
    // finds no key here.
    for (int digit = 0; digit < 10; ++digit) {
        if (shiftedDigits[digit] == c) {
            stroke = {vk::Key0 + digit, true};
            return true;
        }
    }
    for (const Punctuation& entry : punctuation) {
        if (entry.plain == c || entry.shifted == c) {
            // Which of the two columns matched decides Shift: '+' and '=' both give OemPlus, '+'
            // with Shift and '=' without.
            stroke = {entry.virtualKey, entry.shifted == c};
            return true;
        }
    }
    switch (c) {
    case L' ':
        stroke = {vk::Space, false};
        return true;
    case L'\r':
    // Carriage return and line feed are both the Return key, so typing "\r\n" presses it twice.
    case L'\n':
        stroke = {vk::Return, false};
        return true;
    case L'\t':
        stroke = {vk::Tab, false};
        return true;
    case L'\b':
        stroke = {vk::Back, false};
        return true;
    default:
        return false;
    }
}

// What the key types on a US layout, before Ctrl is applied.
wchar_t characterForKey(int virtualKey, bool shift) {
    if (virtualKey >= vk::KeyA && virtualKey <= vk::KeyA + 25)
        return static_cast<wchar_t>((shift ? L'A' : L'a') + (virtualKey - vk::KeyA));
    if (virtualKey >= vk::Key0 && virtualKey <= vk::Key0 + 9)
        return shift ? L")!@#$%^&*("[virtualKey - vk::Key0]
                     : static_cast<wchar_t>(L'0' + (virtualKey - vk::Key0));
    if (virtualKey >= vk::Numpad0 && virtualKey <= vk::Numpad0 + 9)
        return static_cast<wchar_t>(L'0' + (virtualKey - vk::Numpad0));
    // Punctuation is found by running keyForCharacter over printable ASCII until key and Shift
    // both match, so its table is written just once. OemMinus with Shift comes back as '_'.
    for (wchar_t c = 0x20; c < 0x7f; ++c) {
        KeyStroke stroke;
        if (keyForCharacter(c, stroke) && stroke.virtualKey == virtualKey && stroke.shift == shift &&
            !(c >= L'a' && c <= L'z') && !(c >= L'A' && c <= L'Z') && !(c >= L'0' && c <= L'9'))
            return c;
    }
    // Keys whose character is a control code, or which sit on the number pad, are not reached by
    // the search above; Shift makes no difference to them. A key that types nothing gives 0.
    switch (virtualKey) {
    case vk::Return:
        return 13;
    case vk::Tab:
        return 9;
    case vk::Back:
        return 8;
    case vk::Escape:
        return 27;
    case vk::Multiply:
        return L'*';
    case vk::Add:
        return L'+';
    case vk::Subtract:
        return L'-';
    case vk::Decimal:
        return L'.';
    case vk::Divide:
        return L'/';
    default:
        return 0;
    }
}

// Makes failure texts plain ASCII on one line: each wchar_t outside the printable range, a line
// break included, becomes one '?'.
std::string narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text)
        out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    return out;
}

} // namespace

// The native calls have nothing to do here: saveScreenPng takes pixels, places and stacking order
// from WindowSystem, which holds them for every backend.
bool HeadlessBackend::createNative(WindowHandle, const NativeWindowRequest&) {
    return true;
}
void HeadlessBackend::destroyNative(WindowHandle) {}
void HeadlessBackend::showNative(WindowHandle, bool) {}
void HeadlessBackend::moveNative(WindowHandle, int, int, int, int) {}
void HeadlessBackend::raiseNative(WindowHandle) {}
void HeadlessBackend::focusNative(WindowHandle) {}
void HeadlessBackend::setTitleNative(WindowHandle, const std::wstring&) {}
void HeadlessBackend::setIconNative(WindowHandle, int, const std::vector<std::uint32_t>&) {}
void HeadlessBackend::presentNative(WindowHandle, const Surface&, const PixelRect&) {}
void HeadlessBackend::setCursorNative(WindowHandle, CursorKind) {}
void HeadlessBackend::captureNative(WindowHandle, bool) {}

// Each call does one piece of work and returns, so that the loop can look at its messages again.
// The deadline is ignored because waiting does not move the virtual clock; timers come due through
// advanceClock.
void HeadlessBackend::waitForInput(bool, std::uint64_t) {
    WindowSystem& system = windowSystem();
    ModalPrompt* prompt = system.topPrompt();
    if (prompt) {
        // A serial not seen before means a prompt that still needs its answer. The same serial
        // again means the prompt outlived its answer, which is a failure unless it was left to the
        // idle steps.
        if (prompt->serial != m_answeredSerial) {
            m_answeredSerial = prompt->serial;
            // Has to be reset before answerPrompt, which turns it on for an answer given by hand.
            // In that case control falls through and the first idle step runs in this same call.
            m_answeredByHand = false;
            answerPrompt(*prompt);
            if (!m_answeredByHand)
                return;
        } else if (!m_answeredByHand) {
            fail("\"" + narrow(prompt->caption) + "\" is still open after its scripted answer");
            prompt->dismiss();
            return;
        }
    }
    if (!m_idleSteps.empty()) {
        // The step is taken out of the queue before it runs, because it may open a prompt whose
        // loop comes back here, add steps or clear the script. The queue can then change without
        // touching the running step.
        std::function<void()> step = std::move(m_idleSteps.front());
        m_idleSteps.pop_front();
        step();
        return;
    }
    // With nothing left to run the wait could not end by itself, so the prompt is dismissed or,
    // without one, the loop is told to quit.
    fail("a message loop waits for input, and the test gives none");
    if (prompt)
        prompt->dismiss();
    else
        system.postQuit(0);
}

// Turns the next queued answer into input on the prompt. Each path closes it, injects a click or
// Escape meant to close it, or leaves it to the idle steps; waitForInput checks on its next call
// whether it is still open.
void HeadlessBackend::answerPrompt(ModalPrompt& prompt) {
    const bool isMenu = prompt.kind == ModalPrompt::Kind::PopupMenu;
    PixelRect rect;
    windowSystem().windowRect(prompt.window, rect);
    // Recorded before any answer is looked up, so shownPrompts also lists prompts that were
    // unexpected or could not be answered.
    m_shown.push_back({isMenu, prompt.window, windowSystem().ownerOf(prompt.window), prompt.text,
                       prompt.caption, prompt.icon, prompt.buttons, prompt.items, rect});
    // Only the front answer is considered, and one for the other kind stays queued. If a message
    // box opens while a menu choice is first in line, the box fails and is dismissed, and the
    // choice waits for the next menu.
    if (m_answers.empty() || (m_answers.front().forMenu != isMenu && !m_answers.front().byHand)) {
        if (isMenu) {
            std::string items;
            for (const PopupMenuItem& item : prompt.items)
                if (!item.separator)
                    items += (items.empty() ? "" : ", ") + narrow(item.text);
            fail("unexpected popup menu: " + items);
        } else {
            fail("unexpected message box \"" + narrow(prompt.caption) + "\": " + narrow(prompt.text));
        }
        prompt.dismiss();
        return;
    }
    // Copied because pop_front destroys the queue's entry.
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    if (answer.byHand) {
        m_answeredByHand = true;
        return;
    }
    PixelPoint point;
    if (!isMenu) {
        // The answer becomes a real click on the button, so it takes the same input path as a
        // click made by the test.
        if (!prompt.buttonPoint(answer.answer, point)) {
            fail("the message box \"" + narrow(prompt.caption) + "\" has no button for the scripted answer");
            prompt.dismiss();
            return;
        }
        clickAt(prompt.window, point);
        return;
    }
    if (answer.dismiss) {
        key(vk::Escape, true, 27);
        key(vk::Escape, false, 0);
        return;
    }
    int commandId = answer.commandId;
    // A text takes precedence over a command number. Zero stands for "not found", so an item whose
    // command is 0 cannot be chosen by text; if several enabled items share the text, the last one
    // is taken.
    if (!answer.itemText.empty()) {
        commandId = 0;
        for (const PopupMenuItem& item : prompt.items)
            if (item.enabled && !item.separator && item.text == answer.itemText)
                commandId = item.commandId;
        if (commandId == 0) {
            fail("the popup menu has no enabled item \"" + narrow(answer.itemText) + "\"");
            prompt.dismiss();
            return;
        }
    }
    if (!prompt.itemPoint(commandId, point)) {
        fail("the popup menu has no enabled item " + std::to_string(commandId));
        prompt.dismiss();
        return;
    }
    clickAt(prompt.window, point);
}

void HeadlessBackend::clickAt(WindowHandle window, const PixelPoint& point) {
    // Without this, two prompts answered at the same place could have their clicks joined into a
    // double click, as the virtual clock stands still between them.
    windowSystem().forgetLastClick();
    moveMouse(window, point.x, point.y);
    button(window, MouseButton::Left, true, point.x, point.y);
    button(window, MouseButton::Left, false, point.x, point.y);
}

// Only reports; it does not throw or stop anything itself, so callers must still dismiss the
// prompt or end the loop.
void HeadlessBackend::fail(const std::string& text) {
    if (m_failure)
        m_failure(text);
    else
        std::fprintf(stderr, "headless windowing: %s\n", text.c_str());
}

bool HeadlessBackend::setClipboard(const std::wstring& text) {
    m_clipboard = text;
    return true;
}

bool HeadlessBackend::getClipboard(std::wstring& text) {
    // Until the first setClipboard there is no content: the call returns false and leaves the
    // caller's text as it was. An empty string that was set counts as content.
    if (!m_clipboard)
        return false;
    text = *m_clipboard;
    return true;
}

bool HeadlessBackend::saveScreenPng(const std::string& path) {
    std::unique_ptr<Surface> screen = Surface::createImage(m_screenWidth, m_screenHeight);
    if (!screen)
        return false;
    WindowSystem& system = windowSystem();
    cairo_t* cr = cairo_create(screen->cairoSurface());
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_paint(cr);
    // Painted in stacking order over a dark grey ground, so a later window covers an earlier one.
    // Cairo clips what lies off the screen.
    for (WindowHandle window : system.visibleWindowsInStackingOrder()) {
        PixelRect rect;
        const Surface* pixels = system.pixels(window);
        if (!pixels || !system.windowRect(window, rect))
            continue;
        cairo_set_source_surface(cr, pixels->cairoSurface(), rect.left, rect.top);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    return screen->writePng(path);
}

void HeadlessBackend::setScreenSize(int width, int height) {
    m_screenWidth = width > 0 ? width : 1;
    m_screenHeight = height > 0 ? height : 1;
}

// Goes from one due time to the next instead of jumping, so a handler sees the time its timer was
// due. From 100, advancing 50 with timers due at 120 and 140 stops at 120 and 140 and ends at 150.
// The next due time is asked anew each round because handlers may set or remove timers.
void HeadlessBackend::advanceClock(std::uint64_t milliseconds) {
    WindowSystem& system = windowSystem();
    const std::uint64_t target = m_now + milliseconds;
    for (;;) {
        const std::optional<std::uint64_t> due = system.nextTimerDue();
        if (!due || *due > target)
            break;
        // An overdue timer is handled at the present time; the clock never goes back.
        if (*due > m_now)
            m_now = *due;
        // When dispatching returns false, the clock stays at this point and does not go on to the
        // target.
        if (!dispatchPendingMessages())
            return;
    }
    m_now = target;
    dispatchPendingMessages();
}

InputModifiers HeadlessBackend::modifiers() const {
    // Filled by position, so the order must match the fields of InputModifiers.
    return {m_ctrl, m_shift, m_alt, m_left, m_right};
}

void HeadlessBackend::pointInto(WindowHandle window) {
    if (window == m_pointerWindow)
        return;
    // The earlier window may have been destroyed since the pointer was in it; then there is nobody
    // to tell.
    if (windowSystem().exists(m_pointerWindow))
        windowSystem().inputLeave(m_pointerWindow, static_cast<std::uint32_t>(m_now), modifiers());
    m_pointerWindow = window;
}

void HeadlessBackend::moveMouse(WindowHandle window, int x, int y) {
    PixelRect rect;
    if (!windowSystem().windowRect(window, rect))
        return;
    // The pointer is kept in screen coordinates: in a window at (100, 50), the point (5, 8) is
    // stored as (105, 58). Entering another window at the same screen point therefore sends the
    // leave but no motion.
    const PixelPoint point{rect.left + x, rect.top + y};
    pointInto(window);
    if (point.x == m_pointer.x && point.y == m_pointer.y)
        return; // the pointer did not move, so no motion arrives
    m_pointer = point;
    windowSystem().inputMotion(window, x, y, static_cast<std::uint32_t>(m_now), modifiers());
}

void HeadlessBackend::movePointerAway() {
    pointInto(0);
    // A place off the screen, so coming back to the point the pointer left from counts as a move.
    m_pointer = {-1, -1};
}

void HeadlessBackend::button(WindowHandle window, MouseButton which, bool pressed, int x, int y) {
    PixelRect rect;
    if (!windowSystem().windowRect(window, rect))
        return;
    pointInto(window);
    m_pointer = {rect.left + x, rect.top + y};
    // The event carries the state from before the change: a left press with nothing held reports
    // the left button as up. The members are updated before the call, so modifiers() already gives
    // the new state while the event is handled.
    const InputModifiers before = modifiers();
    if (which == MouseButton::Left)
        m_left = pressed;
    if (which == MouseButton::Right)
        m_right = pressed;
    windowSystem().inputButton(window, which, pressed, x, y, static_cast<std::uint32_t>(m_now), before);
}

void HeadlessBackend::wheel(WindowHandle window, int x, int y, int notches) {
    // Does not move the pointer; turnWheel calls moveMouse first for that.
    windowSystem().inputWheel(window, x, y, notches, static_cast<std::uint32_t>(m_now), modifiers());
}

void HeadlessBackend::key(int virtualKey, bool pressed, wchar_t character) {
    // As with buttons, the event carries the modifiers from before this key: pressing Shift
    // reports Shift as still up, releasing it as down.
    const InputModifiers before = modifiers();
    if (virtualKey == vk::Control)
        m_ctrl = pressed;
    if (virtualKey == vk::Shift)
        m_shift = pressed;
    if (virtualKey == vk::Menu)
        m_alt = pressed;
    // A key pressed again while it is down is the keyboard's auto-repeat.
    const bool repeat = pressed && windowSystem().isKeyDown(virtualKey);
    windowSystem().inputKey(pressed, virtualKey, character, repeat, static_cast<std::uint32_t>(m_now),
                            before);
}

void HeadlessBackend::character(wchar_t c) {
    windowSystem().inputCharacter(c, static_cast<std::uint32_t>(m_now), modifiers());
}

void HeadlessBackend::answerNextMessageBox(MessageBoxAnswer answer) {
    Answer entry;
    entry.answer = answer;
    m_answers.push_back(entry);
}

void HeadlessBackend::chooseNextPopupItem(int commandId, bool dismiss) {
    Answer entry;
    entry.forMenu = true;
    entry.commandId = commandId;
    entry.dismiss = dismiss;
    m_answers.push_back(entry);
}

void HeadlessBackend::chooseNextPopupItemNamed(const std::wstring& text) {
    Answer entry;
    entry.forMenu = true;
    entry.itemText = text;
    m_answers.push_back(entry);
}

void HeadlessBackend::leaveNextPromptToSteps() {
    Answer entry;
    // Needs no kind, since answerPrompt skips the kind check for such an entry: it fits a box and
    // a menu alike.
    entry.byHand = true;
    m_answers.push_back(entry);
}

void HeadlessBackend::whenIdle(std::function<void()> step) {
    m_idleSteps.push_back(std::move(step));
}

// Drops what is still to come, but keeps the record of shown prompts and the failure handler.
void HeadlessBackend::clearScript() {
    m_answers.clear();
    m_idleSteps.clear();
}

namespace headless {

bool isActive() {
    return active() != nullptr;
}

void setScreenSize(int width, int height) {
    if (HeadlessBackend* backend = active())
        backend->setScreenSize(width, height);
}

void advanceClock(std::uint64_t milliseconds) {
    if (HeadlessBackend* backend = active())
        backend->advanceClock(milliseconds);
}

void moveMouse(WindowHandle window, int x, int y) {
    if (HeadlessBackend* backend = active())
        backend->moveMouse(window, x, y);
}

void pressButton(WindowHandle window, MouseButton button, int x, int y) {
    if (HeadlessBackend* backend = active()) {
        // The move comes first so that the window hears the motion before the press; button() sets
        // the pointer without sending one.
        backend->moveMouse(window, x, y);
        backend->button(window, button, true, x, y);
    }
}

void releaseButton(WindowHandle window, MouseButton button, int x, int y) {
    if (HeadlessBackend* backend = active()) {
        backend->moveMouse(window, x, y);
        backend->button(window, button, false, x, y);
    }
}

void click(WindowHandle window, int x, int y) {
    windowSystem().forgetLastClick();
    pressButton(window, MouseButton::Left, x, y);
    releaseButton(window, MouseButton::Left, x, y);
}

void doubleClick(WindowHandle window, int x, int y) {
    // Forgotten once, before the pair: the first press must not join an earlier click, while the
    // second has to join the first.
    windowSystem().forgetLastClick();
    for (int i = 0; i < 2; ++i) {
        pressButton(window, MouseButton::Left, x, y);
        releaseButton(window, MouseButton::Left, x, y);
    }
}

void rightClick(WindowHandle window, int x, int y) {
    windowSystem().forgetLastClick();
    pressButton(window, MouseButton::Right, x, y);
    releaseButton(window, MouseButton::Right, x, y);
}

void movePointerAway() {
    if (HeadlessBackend* backend = active())
        backend->movePointerAway();
}

void turnWheel(WindowHandle window, int x, int y, int notches) {
    if (HeadlessBackend* backend = active()) {
        backend->moveMouse(window, x, y);
        backend->wheel(window, x, y, notches);
    }
}

void keyDown(int virtualKey) {
    // The character follows the Shift state left by earlier calls: after keyDown(vk::Shift), the A
    // key gives 'A'.
    if (HeadlessBackend* backend = active())
        backend->key(virtualKey, true, characterForKey(virtualKey, backend->shiftDown()));
}

void keyUp(int virtualKey) {
    if (HeadlessBackend* backend = active())
        backend->key(virtualKey, false, 0);
}

void pressKey(int virtualKey, bool ctrl, bool shift, bool alt) {
    HeadlessBackend* backend = active();
    if (!backend)
        return;
    if (ctrl)
        backend->key(vk::Control, true, 0);
    if (shift)
        backend->key(vk::Shift, true, 0);
    if (alt)
        backend->key(vk::Menu, true, 0);
    // The character follows the shift argument. Ctrl does not change it here: Ctrl with the C key
    // still passes 'c'.
    backend->key(virtualKey, true, characterForKey(virtualKey, shift));
    backend->key(virtualKey, false, 0);
    if (alt)
        backend->key(vk::Menu, false, 0);
    if (shift)
        backend->key(vk::Shift, false, 0);
    if (ctrl)
        backend->key(vk::Control, false, 0);
}

void typeText(const std::wstring& text) {
    HeadlessBackend* backend = active();
    if (!backend)
        return;
    // Shift is pressed and released around each character that needs it: "aB" gives A down and up,
    // then Shift down, B down and up, Shift up.
    for (wchar_t c : text) {
        KeyStroke stroke;
        if (!keyForCharacter(c, stroke)) {
            backend->character(c);
            continue;
        }
        if (stroke.shift)
            backend->key(vk::Shift, true, 0);
        backend->key(stroke.virtualKey, true, characterForKey(stroke.virtualKey, stroke.shift));
        backend->key(stroke.virtualKey, false, 0);
        if (stroke.shift)
            backend->key(vk::Shift, false, 0);
    }
}

void closeWindow(WindowHandle window) {
    windowSystem().inputClose(window);
}

void answerNextMessageBox(MessageBoxAnswer answer) {
    if (HeadlessBackend* backend = active())
        backend->answerNextMessageBox(answer);
}

void chooseNextPopupItem(int commandId) {
    if (HeadlessBackend* backend = active())
        backend->chooseNextPopupItem(commandId, false);
}

void chooseNextPopupItemNamed(const std::wstring& text) {
    if (HeadlessBackend* backend = active())
        backend->chooseNextPopupItemNamed(text);
}

void dismissNextPopup() {
    // The command 0 is never looked up, because answerPrompt checks dismiss first.
    if (HeadlessBackend* backend = active())
        backend->chooseNextPopupItem(0, true);
}

void leaveNextPromptToSteps() {
    if (HeadlessBackend* backend = active())
        backend->leaveNextPromptToSteps();
}

void whenIdle(std::function<void()> step) {
    if (HeadlessBackend* backend = active())
        backend->whenIdle(std::move(step));
}

std::size_t pendingScriptSteps() {
    HeadlessBackend* backend = active();
    return backend ? backend->pendingScriptSteps() : 0;
}

void clearScript() {
    if (HeadlessBackend* backend = active())
        backend->clearScript();
}

const std::vector<ShownPrompt>& shownPrompts() {
    // Gives the returned reference something to refer to when no headless backend runs.
    static const std::vector<ShownPrompt> none;
    HeadlessBackend* backend = active();
    return backend ? backend->shownPrompts() : none;
}

void clearShownPrompts() {
    if (HeadlessBackend* backend = active())
        backend->clearShownPrompts();
}

// The handler is stored in the backend, so it must be set while the headless backend is running;
// otherwise it is dropped.
void setFailureHandler(std::function<void(const std::string&)> handler) {
    if (HeadlessBackend* backend = active())
        backend->setFailureHandler(std::move(handler));
}

} // namespace headless

} // namespace platform
