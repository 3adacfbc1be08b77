// Plain values passed across the windowing interface: handles, messages, key numbers.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// 0 is no window. Handles are never reused within a run, so a stale one is simply invalid.
using WindowHandle = std::int32_t;

enum class MessageKind {
    None,
    Create,
    Destroy,
    Close,
    Paint,
    Size,
    SetFocus,
    KillFocus,
    KeyDown,
    KeyUp,
    Char,
    SysKeyDown,
    SysKeyUp,
    SysChar,
    MouseMove,
    LeftDown,
    LeftUp,
    LeftDoubleClick,
    RightDown,
    RightUp,
    RightDoubleClick,
    MiddleDown,
    MiddleUp,
    MouseWheel,
    Timer,
    Command,
    // The screen changed its size or the window manager its work area; sent to every top-level
    // window, which places itself again.
    DisplayChange,
    // The pointer left the window's client area (never while the window holds the capture).
    MouseLeave,
    Quit,
};

using TimerCallback = void (*)(WindowHandle window, std::uint64_t timerId, std::uint32_t time);

struct Message {
    WindowHandle window = 0;
    MessageKind kind = MessageKind::None;
    // Mouse: client coordinates, except the wheel, whose point is on the screen. Size: the new
    // client width and height.
    int x = 0;
    int y = 0;
    // Key messages: the virtual-key number. Character messages: the character. Command: its id.
    // Quit: the exit code.
    int key = 0;
    int wheelDelta = 0; // 120 per notch away from the user
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool leftButton = false;
    bool rightButton = false;
    bool repeat = false;
    std::uint64_t timerId = 0;
    TimerCallback timerCallback = nullptr;
    std::uint32_t time = 0; // milliseconds on the backend's input clock
};

// What a window is to the window manager.
enum class WindowKind {
    Frame,      // top-level, decorated, no owner
    Dialog,     // decorated, owned (transient for its owner)
    MessageBox, // like a dialog, fixed size
    Popup,      // undecorated, not managed (menus), never takes the focus
    // The hint over a part of its owner: undecorated, not managed, never named, takes neither the
    // focus nor the pointer. It goes when the pointer leaves its owner, when its owner loses the
    // focus and when another window opens.
    Hint,
};

enum class ShowCommand { Hide, Show, Maximize };

enum class CursorKind { Arrow, Move, Hand, Wait, SizeNwse, SizeNs, SizeNesw, SizeWe };

enum class MouseButton { Left, Middle, Right };

// The Windows virtual-key numbers, which the window procedure and the controls compare with.
namespace vk {
constexpr int LeftButton = 1;
constexpr int RightButton = 2;
constexpr int MiddleButton = 4;
constexpr int Back = 8;
constexpr int Tab = 9;
constexpr int Clear = 12;
constexpr int Return = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Menu = 18; // Alt
constexpr int Pause = 19;
constexpr int Capital = 20;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Prior = 33; // Page Up
constexpr int Next = 34;  // Page Down
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Snapshot = 44;
constexpr int Insert = 45;
constexpr int Delete = 46;
constexpr int Key0 = 48; // '0' .. '9' are 48 .. 57
constexpr int KeyA = 65; // 'A' .. 'Z' are 65 .. 90
constexpr int Numpad0 = 96;
constexpr int Multiply = 106;
constexpr int Add = 107;
constexpr int Separator = 108;
constexpr int Subtract = 109;
constexpr int Decimal = 110;
constexpr int Divide = 111;
constexpr int F1 = 112; // F1 .. F24 are 112 .. 135
constexpr int F4 = 115;
constexpr int F12 = 123;
constexpr int NumLock = 144;
constexpr int Scroll = 145;
constexpr int Oem1 = 0xBA;      // ; :
constexpr int OemPlus = 0xBB;   // = +
constexpr int OemComma = 0xBC;  // , <
constexpr int OemMinus = 0xBD;  // - _
constexpr int OemPeriod = 0xBE; // . >
constexpr int Oem2 = 0xBF;      // / ?
constexpr int Oem3 = 0xC0;      // ` ~
constexpr int Oem4 = 0xDB;      // [ {
constexpr int Oem5 = 0xDC;      // \ |
constexpr int Oem6 = 0xDD;      // ] }
constexpr int Oem7 = 0xDE;      // ' "
} // namespace vk

enum class MessageBoxIcon { None, Information, Warning, Error, Question };
enum class MessageBoxButtons { Ok, OkCancel, YesNo, YesNoCancel };
// Closed: the box went away without a button (it could not be shown, or the loop was told to quit).
enum class MessageBoxAnswer { Closed, Ok, Cancel, Yes, No };

struct PopupMenuItem {
    std::wstring text; // "&x" underlines x
    int commandId = 0;
    bool enabled = true;
    bool separator = false;
};

} // namespace platform
