/*
 * Shows a modal message box that it paints itself and blocks until it is answered. showMessageBox
 * keeps a BoxState on its stack, has layoutBox set the sizes and button rectangles, creates the
 * window and gives it a pointer to that state. boxProcedure then turns messages into state changes
 * and repaints, while runPromptLoop runs until finish sets done or a quit arrives. Teardown keeps
 * a fixed order: the prompt is popped, the owner enabled again, the state detached, the window
 * destroyed and the focus given back.
 */
#include "MessageBox.h"

#include "ChromeLook.h"
#include "DrawingContext.h"
#include "Surface.h"
#include "WideText.h"
#include "WindowSystem.h"
#include "Windowing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

const wchar_t* const kBoxClass = L"ToviMessageBox";
constexpr int kMargin = 20;
constexpr int kIconSize = 32;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 10;
// 26 + 22 = 48 pixels, which leaves 11 above and 11 below a button centred in the band.
constexpr int kBandHeight = kButtonHeight + 22;

struct BoxButton {
    MessageBoxAnswer answer = MessageBoxAnswer::Ok;
    std::string label;
    PixelRect rect;
};

// Lives on the stack of showMessageBox; the window and the prompt callbacks refer to it, so both
// must let go of it before that function returns. The buttons must not be empty: the key handling
// indexes them with focused and divides by their count.
struct BoxState {
    WindowHandle window = 0;
    std::vector<std::string> lines;
    MessageBoxIcon icon = MessageBoxIcon::None;
    std::vector<BoxButton> buttons;
    int focused = 0;
    // Index of the button the mouse went down on, -1 while there is none.
    int pressed = -1;
    // A Yes/No box has no close button: it needs a choice, of which Escape is No.
    bool closable = true;
    // The answer for Escape, and for a close request when closable is true.
    MessageBoxAnswer escapeAnswer = MessageBoxAnswer::Ok;
    PixelPoint textOrigin;
    int lineHeight = 15;
    int width = 0;
    int height = 0;
    bool done = false;
    // Stays Closed when the loop ends without a call to finish, as on a quit.
    MessageBoxAnswer answer = MessageBoxAnswer::Closed;
};

// Records the outcome and nothing more. The window stays up until the loop has ended and
// showMessageBox tears it down.
void finish(BoxState& state, MessageBoxAnswer answer) {
    state.done = true;
    state.answer = answer;
}

// Right and bottom edges are exclusive: a button from 20 to 108 is hit at x = 107 but not at 108.
// The gaps between buttons give -1.
int buttonAt(const BoxState& state, int x, int y) {
    for (size_t i = 0; i < state.buttons.size(); ++i) {
        const PixelRect& r = state.buttons[i].rect;
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return static_cast<int>(i);
    }
    return -1;
}

// Approximates the circle by 40 corners, 9 degrees apart, each rounded to the nearest pixel.
std::vector<PixelPoint> circle(int cx, int cy, int radius) {
    std::vector<PixelPoint> points;
    for (int i = 0; i < 40; ++i) {
        const double angle = i * 2.0 * std::numbers::pi / 40.0;
        points.push_back({cx + static_cast<int>(std::lround(radius * std::cos(angle))),
                          cy + static_cast<int>(std::lround(radius * std::sin(angle)))});
    }
    return points;
}

void paintIcon(DrawingContext& context, MessageBoxIcon icon, int left, int top) {
    const int cx = left + kIconSize / 2;
    const int cy = top + kIconSize / 2;
    Rgb fill{0, 102, 204};
    Rgb mark{255, 255, 255};
    const char* symbol = "i";
    switch (icon) {
    case MessageBoxIcon::Warning:
        context.fillPolygon(
            {{cx, top + 1}, {left + kIconSize - 1, top + kIconSize - 2}, {left, top + kIconSize - 2}},
            {255, 196, 0}, {200, 150, 0});
        fill = {255, 196, 0};
        mark = {0, 0, 0};
        symbol = "!";
        break;
    case MessageBoxIcon::Error:
        fill = {212, 35, 35};
        symbol = "X";
        // A radius of 32 / 2 - 1 = 15 keeps the disc within the icon square: with left = 20 the
        // centre is 36 and the disc spans 21 to 51.
        context.fillPolygon(circle(cx, cy, kIconSize / 2 - 1), fill, fill);
        break;
    case MessageBoxIcon::Question:
        symbol = "?";
        context.fillPolygon(circle(cx, cy, kIconSize / 2 - 1), fill, fill);
        break;
    case MessageBoxIcon::Information:
        context.fillPolygon(circle(cx, cy, kIconSize / 2 - 1), fill, fill);
        break;
    case MessageBoxIcon::None:
        return;
    }
    // Reached with a shape already drawn, so the symbol lands on top of it. The font, colour and
    // background mode set here stay in the context, which is why paintBox selects its own again
    // afterwards.
    FontChoice big = chrome::font(true);
    big.pixelHeight = 20;
    context.selectFont(big);
    context.setTextColor(mark);
    context.setTransparentBackground(true);
    context.drawTextLine(symbol, {left, top + 4, left + kIconSize, top + kIconSize},
                         {HorizontalPlace::Centre, VerticalPlace::Centre, false});
}

// Draws the whole box into an off-screen image and copies it to the window in one step, so no
// half-drawn state shows. Called directly after a state change as well as for Paint. If the image
// can't be created, the window keeps what it had.
void paintBox(BoxState& state) {
    std::unique_ptr<Surface> surface = Surface::createImage(state.width, state.height);
    if (!surface)
        return;
    DrawingContext context(*surface);
    context.fillRect({0, 0, state.width, state.height}, chrome::kWindow);
    context.fillRect({0, state.height - kBandHeight, state.width, state.height}, chrome::kFace);
    context.fillRect({0, state.height - kBandHeight, state.width, state.height - kBandHeight + 1},
                     chrome::kFaceLine);
    // Drawn after the two fills, which reach the edges and would cover the border.
    chrome::outline(context, {0, 0, state.width, state.height}, chrome::kButtonBorder);
    paintIcon(context, state.icon, kMargin, kMargin);
    context.selectFont(chrome::font());
    context.setTextColor(chrome::kText);
    context.setTransparentBackground(true);
    int y = state.textOrigin.y;
    for (const std::string& line : state.lines) {
        context.drawTextLine(line, {state.textOrigin.x, y, state.width - kMargin + 4, y + state.lineHeight},
                             {HorizontalPlace::Left, VerticalPlace::Top, false});
        y += state.lineHeight;
    }
    for (size_t i = 0; i < state.buttons.size(); ++i) {
        const BoxButton& button = state.buttons[i];
        const bool pressed = state.pressed == static_cast<int>(i);
        context.fillRect(button.rect, pressed ? chrome::kButtonPressed : chrome::kButton);
        chrome::outline(context, button.rect,
                        state.focused == static_cast<int>(i) ? chrome::kAccent : chrome::kButtonBorder);
        context.drawTextLine(button.label, button.rect,
                             {HorizontalPlace::Centre, VerticalPlace::Centre, true});
    }
    copyToWindow(state.window, *surface, {0, 0, state.width, state.height});
}

std::intptr_t boxProcedure(WindowHandle window, const Message& message) {
    auto* state = static_cast<BoxState*>(getWindowData(window));
    // The state is attached only after createWindow returns and detached before destroyWindow, so
    // messages in between those bounds find it and others do not. Without a state a close request
    // is swallowed rather than passed to the default handling.
    if (!state)
        return message.kind == MessageKind::Close ? 0 : defaultWindowProcedure(window, message);
    switch (message.kind) {
    case MessageKind::Paint:
        paintBox(*state);
        return 0;
    case MessageKind::LeftDown:
    case MessageKind::LeftDoubleClick:
        state->pressed = buttonAt(*state, message.x, message.y);
        if (state->pressed >= 0) {
            state->focused = state->pressed;
            // With the capture, the release arrives here even when the pointer has left the
            // window, so a press can't stay stuck.
            setCapture(window);
            paintBox(*state);
        }
        return 0;
    case MessageKind::LeftUp: {
        releaseCapture();
        const int released = buttonAt(*state, message.x, message.y);
        // Saved before the reset, because paintBox reads state.pressed and must draw the button as
        // raised again.
        const int pressed = state->pressed;
        state->pressed = -1;
        // A click counts only if press and release hit the same button; dragging off it cancels.
        // The test for pressed >= 0 matters because a press and a release both on empty space
        // would compare equal as -1.
        if (pressed >= 0 && released == pressed)
            finish(*state, state->buttons[static_cast<size_t>(pressed)].answer);
        else
            paintBox(*state);
        return 0;
    }
    case MessageKind::KeyDown: {
        const int count = static_cast<int>(state->buttons.size());
        switch (message.key) {
        case vk::Return:
        case vk::Space:
            // Takes the focused button, which is the first one until Tab, an arrow key or a mouse
            // press moves the focus.
            finish(*state, state->buttons[static_cast<size_t>(state->focused)].answer);
            return 0;
        case vk::Escape:
            finish(*state, state->escapeAnswer);
            return 0;
        case vk::Tab:
        case vk::Right:
        case vk::Left: {
            const bool back = message.key == vk::Left || (message.key == vk::Tab && message.shift);
            // Going back adds count - 1 instead of subtracting 1, so the left operand of % never
            // turns negative. With three buttons, back from 0 gives (0 + 2) % 3 = 2, the last one.
            state->focused = (state->focused + (back ? count - 1 : 1)) % count;
            paintBox(*state);
            return 0;
        }
        default:
            for (const BoxButton& button : state->buttons) {
                // Y and N are matched against the answers of the buttons present, not their
                // labels, so on a box without Yes or No they do nothing.
                if ((message.key == vk::KeyA + ('Y' - 'A') && button.answer == MessageBoxAnswer::Yes) ||
                    (message.key == vk::KeyA + ('N' - 'A') && button.answer == MessageBoxAnswer::No)) {
                    finish(*state, button.answer);
                    return 0;
                }
            }
            return 0;
        }
    }
    case MessageKind::Close:
        // When closable is false the request is consumed without effect and the box stays open.
        if (state->closable)
            finish(*state, state->escapeAnswer);
        return 0;
    default:
        return defaultWindowProcedure(window, message);
    }
}

// Sets the lines, the box size, the text origin and the button rectangles, all in pixels from the
// window's top left corner. It needs the icon and buttons filled in beforehand. The same font must
// be selected here as in paintBox, or the measured widths won't fit the painted text.
void layoutBox(BoxState& state, const std::wstring& text, const std::wstring& caption, int widest) {
    // One pixel is enough, as this surface serves only to measure text.
    std::unique_ptr<Surface> scratch = Surface::createImage(1, 1);
    DrawingContext context(*scratch);
    context.selectFont(chrome::font());
    state.lines = chrome::wrapLines(context, text, 440);
    state.lineHeight = std::max(1, context.measureText("Ag").height);
    int textWidth = 0;
    for (const std::string& line : state.lines)
        textWidth = std::max(textWidth, context.measureText(line).width);
    // Text starts at 20 without an icon and at 20 + 32 + 14 = 66 with one.
    const int textLeft = kMargin + (state.icon == MessageBoxIcon::None ? 0 : kIconSize + 14);
    const int textHeight = static_cast<int>(state.lines.size()) * state.lineHeight;
    const int contentHeight = std::max(textHeight, state.icon == MessageBoxIcon::None ? 0 : kIconSize);
    int buttonsWidth = 0;
    std::vector<int> widths;
    for (const BoxButton& button : state.buttons) {
        const int width = std::max(88, context.measureText(button.label).width + 24);
        widths.push_back(width);
        // The gap is added only from the second button on: two buttons of 88 give 88 + 10 + 88 =
        // 186.
        buttonsWidth += width + (buttonsWidth > 0 ? kButtonGap : 0);
    }
    // Wide enough for its own title in a window manager's title bar, within the screen.
    const int titleWidth = chrome::titleBarWidth(caption);
    state.width =
        std::max({textLeft + textWidth + kMargin, buttonsWidth + 28, 220, std::min(titleWidth, widest)});
    state.height = kMargin + contentHeight + kMargin + kBandHeight;
    // Centres the text block beside a taller icon. One 15-pixel line next to the 32-pixel icon
    // starts at 20 + (32 - 15) / 2 = 28.
    state.textOrigin = {textLeft, kMargin + (contentHeight - textHeight) / 2};
    // The row is aligned right, 14 pixels from the edge: in a box 220 wide with 186 of buttons it
    // starts at 20, giving 20 to 108 and 118 to 206.
    int x = state.width - 14 - buttonsWidth;
    const int y = state.height - kBandHeight + (kBandHeight - kButtonHeight) / 2;
    for (size_t i = 0; i < state.buttons.size(); ++i) {
        state.buttons[i].rect = {x, y, x + widths[i], y + kButtonHeight};
        x += widths[i] + kButtonGap;
    }
}

} // namespace

MessageBoxAnswer showMessageBox(WindowHandle owner, const std::wstring& text, const std::wstring& caption,
                                MessageBoxIcon icon, MessageBoxButtons buttons) {
    if (!ensureWindowing())
        return MessageBoxAnswer::Closed;
    // The class is registered on first use and stays registered for later boxes.
    if (!isWindowClassRegistered(kBoxClass)) {
        WindowClass windowClass;
        windowClass.procedure = boxProcedure;
        if (!registerWindowClass(kBoxClass, windowClass))
            return MessageBoxAnswer::Closed;
    }
    if (!isWindow(owner))
        owner = 0;
    // A disabled owner is probably blocked by another window already, so its enabled popup becomes
    // the owner if there is one. Otherwise the disabled owner is kept.
    if (owner != 0 && !isWindowEnabled(owner)) {
        if (const WindowHandle active = getEnabledPopup(owner); active != 0)
            owner = active;
    }

    BoxState state;
    state.icon = icon;
    switch (buttons) {
    case MessageBoxButtons::Ok:
        state.buttons = {{MessageBoxAnswer::Ok, "OK", {}}};
        state.escapeAnswer = MessageBoxAnswer::Ok;
        break;
    case MessageBoxButtons::OkCancel:
        state.buttons = {{MessageBoxAnswer::Ok, "OK", {}}, {MessageBoxAnswer::Cancel, "Cancel", {}}};
        state.escapeAnswer = MessageBoxAnswer::Cancel;
        break;
    case MessageBoxButtons::YesNo:
        state.buttons = {{MessageBoxAnswer::Yes, "&Yes", {}}, {MessageBoxAnswer::No, "&No", {}}};
        state.escapeAnswer = MessageBoxAnswer::No;
        state.closable = false;
        break;
    case MessageBoxButtons::YesNoCancel:
        state.buttons = {{MessageBoxAnswer::Yes, "&Yes", {}},
                         {MessageBoxAnswer::No, "&No", {}},
                         {MessageBoxAnswer::Cancel, "Cancel", {}}};
        state.escapeAnswer = MessageBoxAnswer::Cancel;
        break;
    }
    PixelRect work;
    getWorkArea(work);
    layoutBox(state, text, caption, work.width());

    // Without a visible owner the box is centred in the work area instead.
    PixelRect area = work;
    if (owner != 0 && isWindowVisible(owner))
        getWindowRect(owner, area);
    int x = area.left + (area.width() - state.width) / 2;
    int y = area.top + (area.height() - state.height) / 2;
    // The outer max is applied last, so a box larger than the work area keeps its left and top
    // edges in view. With a work area from 0 to 1000 and a width of 300, x = 800 becomes 700.
    x = std::max(work.left, std::min(x, work.right - state.width));
    y = std::max(work.top, std::min(y, work.bottom - state.height));
    // Read before the new window exists, since showing it may move the focus.
    const WindowHandle previousFocus = getFocus();
    state.window =
        createWindow(kBoxClass, caption, WindowKind::MessageBox, x, y, state.width, state.height, owner);
    if (state.window == 0)
        return MessageBoxAnswer::Closed;
    setWindowData(state.window, &state);

    ModalPrompt prompt;
    prompt.kind = ModalPrompt::Kind::MessageBox;
    prompt.window = state.window;
    prompt.text = text;
    prompt.caption = caption;
    prompt.icon = icon;
    prompt.buttons = buttons;
    // Gives the centre of the button with this answer in the box's own coordinates: 20 to 108
    // gives x = 64. Without such a button it returns false and leaves point alone.
    prompt.buttonPoint = [&state](MessageBoxAnswer answer, PixelPoint& point) {
        for (const BoxButton& button : state.buttons) {
            if (button.answer == answer) {
                point = {(button.rect.left + button.rect.right) / 2,
                         (button.rect.top + button.rect.bottom) / 2};
                return true;
            }
        }
        return false;
    };
    prompt.dismiss = [&state] {
        finish(state, MessageBoxAnswer::Closed);
        Message wake; // the loop waits inside getMessage; this lets it see the end
        wake.window = state.window;
        postMessage(wake);
    };

    // Remembers whether this call did the disabling. An owner that was disabled before stays so
    // afterwards.
    const bool disabledOwner = owner != 0 && isWindowEnabled(owner);
    if (disabledOwner)
        enableWindow(owner, false);
    showWindow(state.window, ShowCommand::Show);
    updateWindow(state.window);
    windowSystem().pushPrompt(prompt);
    int quitCode = 0;
    const bool quit = runPromptLoop(state.done, quitCode);
    windowSystem().popPrompt(prompt);
    // Enabled again before the focus goes back to it below. The owner may have been destroyed
    // while the loop ran, hence the isWindow check.
    if (disabledOwner && isWindow(owner))
        enableWindow(owner, true);
    // Detached first, so that messages sent during destruction don't reach the state.
    setWindowData(state.window, nullptr);
    destroyWindow(state.window);
    if (owner != 0 && isWindow(owner)) {
        raiseWindow(owner);
        setFocus(owner);
    } else if (isWindow(previousFocus)) {
        raiseWindow(previousFocus);
        setFocus(previousFocus);
    }
    // The quit belongs to the loop outside the box.
    if (quit)
        postQuitMessage(quitCode);
    return state.answer;
}

} // namespace platform
