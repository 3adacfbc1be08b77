#include "X11Keys.h"

#include "WindowingTypes.h"

#include <cstdint>

#define XK_MISCELLANY
#define XK_LATIN1
#define XK_XKB_KEYS
#include <X11/keysymdef.h>
#include <xkbcommon/xkbcommon.h>

namespace platform {

int virtualKeyFromKeysym(unsigned long keysym) {
    if (keysym >= XK_a && keysym <= XK_z)
        return vk::KeyA + static_cast<int>(keysym - XK_a);
    if (keysym >= XK_A && keysym <= XK_Z)
        return vk::KeyA + static_cast<int>(keysym - XK_A);
    if (keysym >= XK_0 && keysym <= XK_9)
        return vk::Key0 + static_cast<int>(keysym - XK_0);
    if (keysym >= XK_F1 && keysym <= XK_F24)
        return vk::F1 + static_cast<int>(keysym - XK_F1);
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
        return vk::Numpad0 + static_cast<int>(keysym - XK_KP_0);
    switch (keysym) {
    case XK_BackSpace:
        return vk::Back;
    case XK_Tab:
    case XK_ISO_Left_Tab:
        return vk::Tab;
    case XK_Return:
    case XK_KP_Enter:
    case XK_Linefeed: // what some scanners and xdotool send for a line end
        return vk::Return;
    case XK_Shift_L:
    case XK_Shift_R:
        return vk::Shift;
    case XK_Control_L:
    case XK_Control_R:
        return vk::Control;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R:
        return vk::Menu;
    case XK_Pause:
        return vk::Pause;
    case XK_Caps_Lock:
        return vk::Capital;
    case XK_Escape:
        return vk::Escape;
    case XK_space:
    case XK_KP_Space:
        return vk::Space;
    case XK_Prior:
    case XK_KP_Prior:
        return vk::Prior;
    case XK_Next:
    case XK_KP_Next:
        return vk::Next;
    case XK_End:
    case XK_KP_End:
        return vk::End;
    case XK_Home:
    case XK_KP_Home:
        return vk::Home;
    case XK_Left:
    case XK_KP_Left:
        return vk::Left;
    case XK_Up:
    case XK_KP_Up:
        return vk::Up;
    case XK_Right:
    case XK_KP_Right:
        return vk::Right;
    case XK_Down:
    case XK_KP_Down:
        return vk::Down;
    case XK_KP_Begin:
        return vk::Clear;
    case XK_Print:
        return vk::Snapshot;
    case XK_Insert:
    case XK_KP_Insert:
        return vk::Insert;
    case XK_Delete:
    case XK_KP_Delete:
        return vk::Delete;
    case XK_KP_Multiply:
        return vk::Multiply;
    case XK_KP_Add:
        return vk::Add;
    case XK_KP_Separator:
        return vk::Separator;
    case XK_KP_Subtract:
        return vk::Subtract;
    case XK_KP_Decimal:
        return vk::Decimal;
    case XK_KP_Divide:
        return vk::Divide;
    case XK_Num_Lock:
        return vk::NumLock;
    case XK_Scroll_Lock:
        return vk::Scroll;
    case XK_semicolon:
        return vk::Oem1;
    case XK_equal:
        return vk::OemPlus;
    case XK_comma:
        return vk::OemComma;
    case XK_minus:
        return vk::OemMinus;
    case XK_period:
        return vk::OemPeriod;
    case XK_slash:
        return vk::Oem2;
    case XK_grave:
        return vk::Oem3;
    case XK_bracketleft:
        return vk::Oem4;
    case XK_backslash:
        return vk::Oem5;
    case XK_bracketright:
        return vk::Oem6;
    case XK_apostrophe:
        return vk::Oem7;
    default:
        return 0;
    }
}

wchar_t characterFromKeysym(unsigned long keysym) {
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
        return static_cast<wchar_t>(L'0' + (keysym - XK_KP_0));
    switch (keysym) {
    case XK_Return:
    case XK_KP_Enter:
    case XK_Linefeed:
        return 13;
    case XK_Tab:
    case XK_ISO_Left_Tab:
        return 9;
    case XK_BackSpace:
        return 8;
    case XK_Escape:
        return 27;
    case XK_KP_Space:
        return L' ';
    case XK_KP_Multiply:
        return L'*';
    case XK_KP_Add:
        return L'+';
    case XK_KP_Subtract:
        return L'-';
    case XK_KP_Decimal:
        return L'.';
    case XK_KP_Divide:
        return L'/';
    case XK_KP_Equal:
        return L'=';
    default:
        break;
    }
    // Every other keysym that stands for a character: Latin-1, the legacy Latin-2 to 9, Greek,
    // Cyrillic, Kana and the like, and the Unicode keysyms; dead keys and functions give none.
    const std::uint32_t character = xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(keysym));
    if (character < 0x20 || character == 0x7f)
        return 0;
    return static_cast<wchar_t>(character);
}

} // namespace platform
