/*
 * Runs a popup menu to completion and returns the chosen command. trackPopupMenu measures the
 * items, places the window on the screen, attaches a MenuState from its stack and enters
 * runPromptLoop. Meanwhile the window holds the capture and the menu window role, so menuProcedure
 * also sees presses outside the menu and can end it. finish stores the result and sets done;
 * afterwards the previous menu window is restored and the window destroyed.
 */
#include "PopupMenu.h"

#include "ChromeLook.h"
#include "DrawingContext.h"
#include "Surface.h"
#include "WideText.h"
#include "WindowSystem.h"
#include "Windowing.h"

#include <algorithm>

namespace platform {

namespace {

const wchar_t* const kMenuClass = L"ToviPopupMenu";
constexpr int kItemHeight = 22;
constexpr int kSeparatorHeight = 9;
constexpr int kTextLeft = 28;
constexpr int kBorder = 2;

// items, labels and rects run in parallel: one index names the same entry in each, separators
// included. The state must outlive the window's use of it and the prompt callbacks.
struct MenuState {
    WindowHandle window = 0;
    std::vector<PopupMenuItem> items;
    std::vector<std::string> labels;
    std::vector<PixelRect> rects;
    int width = 0;
    int height = 0;
    // Index of the highlighted item, or -1. Mouse and arrow keys set it only to items that can be
    // chosen.
    int hot = -1;
    bool moved = false;
    bool pressedInside = false;
    // Where the pointer was when the menu opened, relative to the menu's top left corner; moves
    // are compared with it.
    PixelPoint openPoint;
    bool done = false;
    int result = 0;
};

// A result of 0 means dismissed, so an item needs a nonzero commandId for its choice to be told
// apart.
void finish(MenuState& state, int result) {
    state.done = true;
    state.result = result;
}

bool inside(const MenuState& state, int x, int y) {
    return x >= 0 && y >= 0 && x < state.width && y < state.height;
}

int itemAt(const MenuState& state, int x, int y) {
    for (size_t i = 0; i < state.rects.size(); ++i) {
        const PixelRect& r = state.rects[i];
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return static_cast<int>(i);
    }
    return -1;
}

// Accepts any index, including the -1 of itemAt and of hot, so callers needn't check the range
// first.
bool choosable(const MenuState& state, int index) {
    return index >= 0 && index < static_cast<int>(state.items.size()) &&
           !state.items[static_cast<size_t>(index)].separator &&
           state.items[static_cast<size_t>(index)].enabled;
}

void paintMenu(MenuState& state) {
    std::unique_ptr<Surface> surface = Surface::createImage(state.width, state.height);
    if (!surface)
        return;
    DrawingContext context(*surface);
    context.fillRect({0, 0, state.width, state.height}, chrome::kMenu);
    chrome::outline(context, {0, 0, state.width, state.height}, chrome::kMenuBorder);
    context.selectFont(chrome::font());
    context.setTransparentBackground(true);
    for (size_t i = 0; i < state.items.size(); ++i) {
        const PixelRect& r = state.rects[i];
        const PopupMenuItem& item = state.items[i];
        if (item.separator) {
            const int y = (r.top + r.bottom) / 2;
            context.fillRect({r.left + kTextLeft - 4, y, r.right - 4, y + 1}, chrome::kMenuBorder);
            continue;
        }
        // The highlight is filled before the text, which would otherwise be covered.
        if (state.hot == static_cast<int>(i))
            context.fillRect(r, chrome::kMenuHot);
        context.setTextColor(item.enabled ? chrome::kText : chrome::kGrayText);
        context.drawTextLine(state.labels[i], {r.left + kTextLeft, r.top, r.right - 8, r.bottom},
                             {HorizontalPlace::Left, VerticalPlace::Centre, true});
    }
    copyToWindow(state.window, *surface, {0, 0, state.width, state.height});
}

// Steps from the highlighted item to the next one that can be chosen, wrapping at both ends. With
// a separator at 1 of three entries, Down from 0 skips to 2. With no highlight, Down starts at the
// first entry and Up at the last. At most count tries are made, so a menu with nothing to choose
// leaves the highlight as it was.
void moveHot(MenuState& state, int step) {
    const int count = static_cast<int>(state.items.size());
    int index = state.hot;
    for (int tried = 0; tried < count; ++tried) {
        index = index < 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
        if (choosable(state, index)) {
            state.hot = index;
            paintMenu(state);
            return;
        }
    }
}

std::intptr_t menuProcedure(WindowHandle window, const Message& message) {
    auto* state = static_cast<MenuState*>(getWindowData(window));
    if (!state)
        return message.kind == MessageKind::Close ? 0 : defaultWindowProcedure(window, message);
    switch (message.kind) {
    case MessageKind::Paint:
        paintMenu(*state);
        return 0;
    case MessageKind::MouseMove: {
        // A move message at the opening position doesn't count as movement, so it can't arm the
        // release.
        if (message.x != state->openPoint.x || message.y != state->openPoint.y)
            state->moved = true;
        const int index = inside(*state, message.x, message.y) ? itemAt(*state, message.x, message.y) : -1;
        const int hot = choosable(*state, index) ? index : -1;
        // Repaints only when the highlight changes, not on each pointer move.
        if (hot != state->hot) {
            state->hot = hot;
            paintMenu(*state);
        }
        return 0;
    }
    case MessageKind::LeftDown:
    case MessageKind::LeftDoubleClick:
    case MessageKind::RightDown:
    case MessageKind::RightDoubleClick:
        // A press outside dismisses the menu at once. A left press inside only arms the release,
        // which does the choosing; a right press inside does nothing.
        if (!inside(*state, message.x, message.y))
            finish(*state, 0);
        else if (message.kind == MessageKind::LeftDown || message.kind == MessageKind::LeftDoubleClick)
            state->pressedInside = true;
        return 0;
    case MessageKind::LeftUp: {
        // The release of the press that opened the menu chooses nothing until the pointer moved.
        if (!inside(*state, message.x, message.y) || !(state->pressedInside || state->moved))
            return 0;
        const int index = itemAt(*state, message.x, message.y);
        // Releasing over a separator or a disabled item leaves the menu open.
        if (choosable(*state, index))
            finish(*state, state->items[static_cast<size_t>(index)].commandId);
        return 0;
    }
    case MessageKind::KeyDown:
    case MessageKind::SysKeyDown:
        switch (message.key) {
        case vk::Escape:
        case vk::Menu:
            finish(*state, 0);
            break;
        case vk::Down:
            moveHot(*state, 1);
            break;
        case vk::Up:
            moveHot(*state, -1);
            break;
        case vk::Return:
            if (choosable(*state, state->hot))
                finish(*state, state->items[static_cast<size_t>(state->hot)].commandId);
            break;
        default:
            break;
        }
        return 0;
    case MessageKind::Close:
        finish(*state, 0);
        return 0;
    default:
        return defaultWindowProcedure(window, message);
    }
}

} // namespace

int trackPopupMenu(const std::vector<PopupMenuItem>& items, int screenX, int screenY, WindowHandle owner) {
    if (items.empty() || !ensureWindowing())
        return 0;
    if (!isWindowClassRegistered(kMenuClass)) {
        WindowClass windowClass;
        windowClass.procedure = menuProcedure;
        windowClass.doubleClicks = false;
        if (!registerWindowClass(kMenuClass, windowClass))
            return 0;
    }
    MenuState state;
    state.items = items;
    {
        std::unique_ptr<Surface> scratch = Surface::createImage(1, 1);
        DrawingContext context(*scratch);
        context.selectFont(chrome::font());
        int textWidth = 0;
        for (const PopupMenuItem& item : items) {
            // Separators get a label too, which keeps the indices in step with items, but their
            // text doesn't count towards the width.
            state.labels.push_back(wideToUtf8(item.text));
            if (!item.separator)
                textWidth = std::max(textWidth, context.measureText(state.labels.back()).width);
        }
        // Text 100 pixels wide gives 28 + 100 + 32 = 160; anything up to 60 stays at the minimum
        // of 120.
        state.width = std::max(120, kTextLeft + textWidth + 32);
        int y = kBorder;
        for (const PopupMenuItem& item : items) {
            const int height = item.separator ? kSeparatorHeight : kItemHeight;
            // An item, a separator and an item take 2 to 24, 24 to 33 and 33 to 55, for a total
            // height of 57. The rectangles touch, so there are no dead rows between them.
            state.rects.push_back({kBorder, y, state.width - kBorder, y + height});
            y += height;
        }
        state.height = y + kBorder;
    }
    const int screenWidth = getScreenWidth();
    const int screenHeight = getScreenHeight();
    int x = screenX;
    int y = screenY;
    // Slides left to fit: on a screen 800 wide, a menu of 120 asked for at 750 opens at 680.
    if (x + state.width > screenWidth)
        x = std::max(0, screenWidth - state.width);
    // Flips above the point when there is no room below: height 57 at y = 550 on a screen 600 high
    // opens at 493. If it doesn't fit above either, it is pushed up from the bottom edge, but not
    // past 0.
    if (y + state.height > screenHeight)
        y = y - state.height >= 0 ? y - state.height : std::max(0, screenHeight - state.height);
    state.window = createWindow(kMenuClass, L"", WindowKind::Popup, x, y, state.width, state.height,
                                isWindow(owner) ? owner : 0);
    if (state.window == 0)
        return 0;
    setWindowData(state.window, &state);
    const PixelPoint pointer = getCursorScreenPos();
    // Uses the final x and y, so it must come after the placement above.
    state.openPoint = {pointer.x - x, pointer.y - y};

    ModalPrompt prompt;
    prompt.kind = ModalPrompt::Kind::PopupMenu;
    prompt.window = state.window;
    prompt.items = items;
    // Finds the centre of the first choosable item with this command; disabled items and
    // separators are passed over, and false leaves point alone.
    prompt.itemPoint = [&state](int commandId, PixelPoint& point) {
        for (size_t i = 0; i < state.items.size(); ++i) {
            if (choosable(state, static_cast<int>(i)) && state.items[i].commandId == commandId) {
                const PixelRect& r = state.rects[i];
                point = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
                return true;
            }
        }
        return false;
    };
    prompt.dismiss = [&state] {
        finish(state, 0);
        Message wake; // the loop waits inside getMessage; this lets it see the end
        wake.window = state.window;
        postMessage(wake);
    };

    WindowSystem& system = windowSystem();
    // A menu opened from within another popup must hand the role back to it at the end.
    const WindowHandle previousMenu = system.menuWindow();
    showWindow(state.window, ShowCommand::Show);
    updateWindow(state.window);
    setCapture(state.window);
    system.setMenuWindow(state.window);
    system.pushPrompt(prompt);
    int quitCode = 0;
    const bool quit = runPromptLoop(state.done, quitCode);
    system.popPrompt(prompt);
    // The earlier popup may have gone while the loop ran, in which case the role is cleared.
    system.setMenuWindow(isWindow(previousMenu) ? previousMenu : 0);
    // Releases the capture only if it is still this menu's, so that another window's capture isn't
    // dropped.
    if (getCapture() == state.window)
        releaseCapture();
    setWindowData(state.window, nullptr);
    destroyWindow(state.window);
    // A quit that ended this loop is posted again for the loop outside.
    if (quit)
        postQuitMessage(quitCode);
    return state.result;
}

} // namespace platform
