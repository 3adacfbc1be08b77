/*
 * Routes a window's mouse, key and focus events to the components of its content panel and works
 * out where the window stands on the screen. Mouse events find their component by position, keys
 * by the focused id that the application holds. m_pressed ties a release to the component that
 * took the press, and m_hovered lets the component the pointer has left hear of the move. For
 * placement, placementArea gives the area, place fits the bounds into it, and placeAgain applies
 * both to an existing native window.
 */
#include "marlWindow.h"

#include "Windowing.h"
#include "WindowingTypes.h"
#include "marlApplication.h"
#include "marlGlobalServices.h"
#include "marlMenuBar.h"
#include "marlTablePanel.h"

#include <algorithm>

namespace {

// The id belongs to the application and not to one window, so focusHolder can come back with null
// although some component has the focus.
int focusedId() {
    return marlApplication::getInstance().getFocusedComponentId();
}

void setFocusedId(int id) {
    marlApplication::getInstance().setFocusedComponentId(id);
}

bool shown(marlComponent* component) {
    return component && component->isVisible();
}

// Null counts as not shown, so callers can pass the result of focusHolder unchecked.
bool enabledAndShown(marlComponent* component) {
    return shown(component) && component->isEnabled();
}

} // namespace

marlWindow::marlWindow() : m_ownContentPanel(std::make_unique<marlTablePanel>()) {
    setClassName(L"marlWindow");
    setBounds(0, 0, 400, 300);
    m_contentPanel = m_ownContentPanel.get();
    m_contentPanel->setParent(this);
}

marlWindow::~marlWindow() = default;

int marlWindow::isWindow() {
    return 1;
}

// A disabled native window is taken as the sign that a dialog holds this one; without a native
// window the answer is no.
bool marlWindow::isHeldByDialog() const {
    return hasNativeWindow() && !platform::isWindowEnabled(getHandle());
}

void marlWindow::getCursorPos(int& x, int& y) {
    x = 0;
    y = 0;
    if (!m_native.hasNativeWindow())
        return;
    m_native.getCursorPos(x, y);
    marlPoint point(x, y);
    m_native.screenToClient(point);
    x = point.getX();
    y = point.getY();
}

// The hint gets a fixed size of 300 by 300, and one that is already showing is not closed first,
// unlike in showTextHint.
void marlWindow::showTooltip(int x, int y, const marlString& text) {
    if (text.isEmpty())
        return;
    m_tooltipText = text;
    m_tooltip.setText(text);
    Win32Window::showTooltip(m_tooltip, this, x, y, 300, 300, 1);
}

void marlWindow::showTextHint(int x, int y, const marlString& text) {
    if (text.isEmpty())
        return;
    // A marlTooltip that is showing ignores a new place and size, so the old popup has to go
    // before the measured one is shown.
    m_tooltip.closePopup();
    m_tooltipText = text;
    m_tooltip.setText(text);
    int width = 0;
    int height = 0;
    marlTooltip::measureText(text, width, height);
    Win32Window::showTooltip(m_tooltip, this, x, y, width, height, 1);
}

void marlWindow::hideTooltip() {
    m_tooltip.closePopup();
}

void marlWindow::pointerLeft(MouseEvent& event) {
    hideTooltip();
    // During a press the moves still belong to the pressed component, so the hover state stays.
    // Otherwise the hovered component gets a last move, by which it can notice that the pointer
    // has gone.
    if (m_pressed || !m_hovered)
        return;
    marlComponent* hovered = m_hovered;
    m_hovered = nullptr;
    hovered->dispatchMouseMoved(event);
}

void marlWindow::clientToScreen(marlPoint& point) {
    m_native.clientToScreen(point);
}
void marlWindow::screenToClient(marlPoint& point) {
    m_native.screenToClient(point);
}

void marlWindow::visibleComponents(std::vector<marlComponent*>& list) {
    list.clear();
    if (m_contentPanel)
        m_contentPanel->collectVisibleComponents(list);
}

marlComponent* marlWindow::focusHolder() {
    return m_contentPanel ? m_contentPanel->findComponentById(focusedId()) : nullptr;
}

// m_pressed and m_hovered are plain pointers that own nothing. A component that goes away must be
// forgotten here first, or the next release or move would be sent to it.
void marlWindow::forgetComponent(const marlComponent* component) {
    if (m_pressed == component)
        m_pressed = nullptr;
    if (m_hovered == component)
        m_hovered = nullptr;
}

// The first pass looks only at components that are not containers, the second only at containers,
// so a button wins over the panel around it. Each pass runs from the end of the list, so the later
// of two overlapping components is found. Being shown is enough: a disabled component still takes
// the press instead of letting it fall through to its container.
void marlWindow::mousePressed(MouseEvent& event) {
    std::vector<marlComponent*> list;
    visibleComponents(list);
    marlComponent* found = nullptr;
    for (int pass = 0; pass < 2 && !found; ++pass) {
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            marlComponent* c = *it;
            if ((c->isContainer() != 0) == (pass == 1) && shown(c) &&
                c->containsPoint(event.getX(), event.getY())) {
                found = c;
                break;
            }
        }
    }
    if (!found)
        return;
    // Set before the dispatch, so that a handler which removes the component can still have it
    // cleared through forgetComponent.
    m_pressed = found;
    found->dispatchMousePressed(event);
}

void marlWindow::mouseReleased(MouseEvent& event) {
    if (m_pressed) {
        // The release goes to the component that took the press, wherever the pointer is now. The
        // member is cleared before the dispatch, so the handler already sees the press as ended.
        marlComponent* pressed = m_pressed;
        m_pressed = nullptr;
        pressed->dispatchMouseReleased(event);
        return;
    }
    std::vector<marlComponent*> list;
    visibleComponents(list);
    // With no press recorded, the first enabled component at the point in list order gets the
    // release; containers get none.
    for (marlComponent* c : list) {
        if (!c->isContainer() && enabledAndShown(c) && c->containsPoint(event.getX(), event.getY())) {
            c->dispatchMouseReleased(event);
            return;
        }
    }
}

// Searches in the order of mousePressed, but passes over disabled components, so a double click on
// one can reach the container behind it. It does not set m_pressed.
void marlWindow::mouseDoubleClicked(MouseEvent& event) {
    std::vector<marlComponent*> list;
    visibleComponents(list);
    for (int pass = 0; pass < 2; ++pass) {
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            marlComponent* c = *it;
            if ((c->isContainer() != 0) == (pass == 1) && enabledAndShown(c) &&
                c->containsPoint(event.getX(), event.getY())) {
                c->dispatchMouseDoubleClicked(event);
                return;
            }
        }
    }
}

void marlWindow::rightMousePressed(MouseEvent& event) {
    std::vector<marlComponent*> list;
    visibleComponents(list);
    for (int pass = 0; pass < 2; ++pass) {
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            marlComponent* c = *it;
            const bool container = c->isContainer() != 0;
            if (container != (pass == 1))
                continue;
            // A container has to be enabled to take a right press, while any other component only
            // has to be shown.
            const bool eligible = container ? enabledAndShown(c) : shown(c);
            if (eligible && c->containsPoint(event.getX(), event.getY())) {
                c->dispatchRightMousePressed(event);
                return;
            }
        }
    }
}

void marlWindow::mouseMoved(MouseEvent& event) {
    // While a press lasts, its component gets the moves even when the pointer is outside it, which
    // is what dragging needs.
    marlComponent* found = m_pressed;
    if (!found && m_contentPanel)
        found = m_contentPanel->findComponentAt(event.getX(), event.getY());
    if (found)
        found->dispatchMouseMoved(event);
    // The component hovered before gets the move too, so that it can see that the pointer is no
    // longer over it.
    if (m_hovered)
        m_hovered->dispatchMouseMoved(event);
    m_hovered = found;
}

// The wheel follows the pointer and not the focus.
void marlWindow::mouseWheel(MouseEvent& event) {
    if (!m_contentPanel)
        return;
    if (marlComponent* found = m_contentPanel->findComponentAt(event.getX(), event.getY()))
        found->dispatchMouseWheel(event);
}

void marlWindow::keyTyped(KeyEvent& event) {
    marlComponent* holder = focusHolder();
    if (enabledAndShown(holder) && isAllowedTypedChar(event.getKeyCode()))
        holder->keyTyped(event);
}

// For keys that reach the focused component even when it is disabled, as long as it is shown: the
// arrows, paging, Home and End.
#define MARL_FORWARD_SHOWN(name)                                                                             \
    void marlWindow::name(KeyEvent& event) {                                                                 \
        marlComponent* holder = focusHolder();                                                               \
        if (shown(holder))                                                                                   \
            holder->name(event);                                                                             \
    }
// For keys that a disabled component must not receive: Insert, Delete, Backspace and the function
// keys.
#define MARL_FORWARD_ENABLED(name)                                                                           \
    void marlWindow::name(KeyEvent& event) {                                                                 \
        marlComponent* holder = focusHolder();                                                               \
        if (enabledAndShown(holder))                                                                         \
            holder->name(event);                                                                             \
    }

MARL_FORWARD_SHOWN(keyArrowUp)
MARL_FORWARD_SHOWN(keyArrowDown)
MARL_FORWARD_SHOWN(keyPageUp)
MARL_FORWARD_SHOWN(keyPageDown)
MARL_FORWARD_SHOWN(keyArrowLeft)
MARL_FORWARD_SHOWN(keyArrowRight)
MARL_FORWARD_SHOWN(keyHome)
MARL_FORWARD_SHOWN(keyEnd)
MARL_FORWARD_ENABLED(keyInsert)
MARL_FORWARD_ENABLED(keyDelete)
MARL_FORWARD_ENABLED(keyBackspace)
MARL_FORWARD_ENABLED(keyF1)
MARL_FORWARD_ENABLED(keyF2)
MARL_FORWARD_ENABLED(keyF3)
MARL_FORWARD_ENABLED(keyF4)
MARL_FORWARD_ENABLED(keyF5)
MARL_FORWARD_ENABLED(keyF6)
MARL_FORWARD_ENABLED(keyF7)
MARL_FORWARD_ENABLED(keyF8)
MARL_FORWARD_ENABLED(keyF9)
MARL_FORWARD_ENABLED(keyF10)
MARL_FORWARD_ENABLED(keyF11)
MARL_FORWARD_ENABLED(keyF12)

#undef MARL_FORWARD_SHOWN
#undef MARL_FORWARD_ENABLED

void marlWindow::keyEnter(KeyEvent& event) {
    marlComponent* holder = focusHolder();
    // The default action runs unless an enabled, shown holder claims Enter through usesWindowKey.
    // With no holder at all the window therefore takes the key.
    if (m_handlesEnter && !(enabledAndShown(holder) && holder->usesWindowKey(platform::vk::Return))) {
        onDefaultAction();
        return;
    }
    if (enabledAndShown(holder))
        holder->keyEnter(event);
}

void marlWindow::keyEscape(KeyEvent& event) {
    // While a hint shows, Escape closes only the hint.
    if (m_tooltip.isShowing()) {
        hideTooltip();
        return;
    }
    marlComponent* holder = focusHolder();
    if (m_handlesEscape && !(enabledAndShown(holder) && holder->usesWindowKey(platform::vk::Escape))) {
        onCancel();
        return;
    }
    // Reached when the window does not handle Escape or the holder claims it. The claim is read
    // before keyEscape runs, because the handler may change the state it depends on. A holder
    // without a claim still gets the key, and onUnusedEscape follows.
    const bool holderUsesIt = enabledAndShown(holder) && holder->usesWindowKey(platform::vk::Escape);
    if (enabledAndShown(holder))
        holder->keyEscape(event);
    if (!holderUsesIt)
        onUnusedEscape();
}

int marlWindow::keyTab(KeyEvent& event) {
    std::vector<marlComponent*> list;
    visibleComponents(list);
    const int count = static_cast<int>(list.size());
    const int holderId = focusedId();
    int index = -1;
    for (int i = 0; i < count; ++i) {
        if (holderId > 0 && list[static_cast<size_t>(i)]->getId() == holderId) {
            // The holder is asked first; a nonzero answer means it used Tab itself, and the focus
            // stays.
            if (list[static_cast<size_t>(i)]->keyTab(event))
                return 1;
            index = i;
            break;
        }
    }
    if (count < 2)
        return 1;
    const bool backward = event.isShiftDown();
    // Wraps at both ends: of three components, forward from 2 goes to 0 and backward from 0 goes
    // to 2. If the holder is not in the list, index is -1, and the walk starts at the first
    // component forward or the last one backward.
    int position = backward ? (index - 1 < 0 ? count - 1 : index - 1) : (index + 1 >= count ? 0 : index + 1);
    for (int step = 0; step < count; ++step) {
        marlComponent* c = list[static_cast<size_t>(position)];
        // Arriving back at the holder ends the walk, and setFocusTo then changes nothing. With
        // index -1 the step count ends it instead.
        if (position == index || (c->isFocusable() && enabledAndShown(c))) {
            setFocusTo(c);
            return 1;
        }
        position = backward ? (position - 1 < 0 ? count - 1 : position - 1)
                            : (position + 1 >= count ? 0 : position + 1);
    }
    return 1;
}

void marlWindow::focusGained(FocusEvent& event) {
    marlComponent* holder = focusHolder();
    if (enabledAndShown(holder)) {
        holder->focusGained(event);
        return;
    }
    if (marlComponent* c = firstField()) {
        // The id is stored before the call, so that the component already counts as the holder
        // while it handles the gain.
        setFocusedId(c->getId());
        c->focusGained(event);
    }
}

// Returns the first focusable, enabled component that is no marlButton, otherwise the first
// button, otherwise null. For a button, a field and a button in that order, the field is returned.
marlComponent* marlWindow::firstField() {
    std::vector<marlComponent*> list;
    visibleComponents(list);
    marlComponent* first = nullptr;
    for (marlComponent* c : list) {
        if (!c->isFocusable() || !c->isEnabled())
            continue;
        // The keys typed first go into a field, not to a button placed before it.
        if (!c->getClassName().equalsIgnoreCaseChars(L"marlButton"))
            return c;
        if (!first)
            first = c;
    }
    return first;
}

// The focused id is left as it is, so focusGained can give the focus back to the same component.
void marlWindow::focusLost(FocusEvent& event) {
    hideTooltip();
    marlComponent* holder = focusHolder();
    if (enabledAndShown(holder))
        holder->focusLost(event);
}

void marlWindow::windowResized() {
    hideTooltip();
    std::vector<marlComponent*> list;
    visibleComponents(list);
    for (marlComponent* c : list)
        if (enabledAndShown(c))
            c->windowResized();
}

// Does nothing by itself; keyEnter calls it when the window takes the key.
void marlWindow::onDefaultAction() {}
void marlWindow::onCancel() {}
void marlWindow::blitRect(int, int, int, int) {}
void marlWindow::onShortcutKey(int, int, int) {}
void marlWindow::onUnusedEscape() {}

void marlWindow::setMenuBar(marlMenuBar* bar) {
    if (!getWindow())
        return;
    // The platform has no native menu bars; an empty bar takes no room.
    m_menuBar = bar;
    m_hasMenu = 1;
}

// Only sets flags; the bounds change when place runs. Filling the screen covers both directions,
// so the separate width and height flags are cleared.
void marlWindow::setMaximized() {
    m_fillScreen = 1;
    m_fullWidth = 0;
    m_fullHeight = 0;
}

void marlWindow::setFocusTo(marlComponent* target) {
    if (!target)
        return;
    FocusEvent event;
    event.setCode(target->getId());
    const int current = focusedId();
    // A target that already has the focus gets no event, so calling this twice is harmless to its
    // state.
    if (current == target->getId())
        return;
    if (current > 0) {
        marlComponent* old = focusHolder();
        // The new id is in place before the old component hears of its loss, so its handler
        // already sees the target as focused. An old component outside this window's panel is not
        // found and gets no event.
        setFocusedId(target->getId());
        if (old)
            old->focusLost(event);
    }
    // Also covers the case that nothing had the focus, and sets the id again if the loss handler
    // has changed it.
    setFocusedId(target->getId());
    target->focusGained(event);
}

namespace {
// What a window manager's frame takes beside the window, on the left and right together.
constexpr int kFrameSides = 10;
// Below the usable height: a taskbar's room without a window manager, the caption and border with
// one.
constexpr int kHeightReserve = 35;
} // namespace

// Returns whether a window manager is present. With one, a work area 1920 wide gives 1910, which
// leaves room for the frame. The height is passed on in full, because place takes off its own
// reserve.
bool marlWindow::placementArea(marlRect& area) {
    platform::PixelRect work;
    const bool managed = platform::getWorkArea(work);
    const int sides = managed ? kFrameSides : 0;
    area = marlRect(work.left, work.top, std::max(1, work.width() - sides), std::max(1, work.height()));
    return managed;
}

// The order matters: stretching comes first, then the size is limited, then centring uses the
// limited size, and last the position is pulled inside the area. An area 768 high leaves 733
// usable.
void marlWindow::place(const marlRect& area, int fullHeight) {
    const int left = area.getX();
    const int top = area.getY();
    const int areaWidth = area.getWidth();
    const int usable = std::max(1, area.getHeight() - kHeightReserve);
    int x = getX();
    int y = getY();
    int width = getWidth();
    int height = getHeight();
    if (m_fillScreen) {
        x = left;
        y = top;
        width = areaWidth;
        height = usable;
    } else {
        if (m_fullWidth) {
            x = left;
            width = areaWidth;
        }
        if (m_fullHeight) {
            y = top;
            height = fullHeight;
        }
    }
    width = std::min(width, areaWidth);
    height = std::min(height, usable);
    if (m_centered) {
        x = left + (areaWidth - width) / 2;
        y = (usable - height) / 2;
        // A gap under 31 puts the window at the top instead. With 733 usable, a height of 700
        // gives 16 and so the top, while a height of 600 gives 66 below it.
        y = y < 31 ? top : top + y;
    } else if (m_verticallyCentered) {
        y = (usable - height) / 2;
        y = y < 31 ? top : top + y;
    } else if (m_horizontallyCentered) {
        x = left + (areaWidth - width) / 2;
    }
    // Kept inside the area, so that its buttons show.
    x = std::max(left, std::min(x, left + areaWidth - width));
    // The height is at most usable, so the upper limit is never above top. At top 0 with 733
    // usable, a window 200 high asked for at 700 ends at 533.
    y = std::max(top, std::min(y, top + usable - height));
    setBounds(x, y, width, height);
}

void marlWindow::displayChanged() {}

void marlWindow::placeAgain(int32_t handle, int askedWidth, int askedHeight, int fullHeightReserve,
                            bool maximize) {
    if (!platform::isWindow(handle))
        return;
    marlRect area;
    placementArea(area);
    platform::PixelRect now;
    platform::getWindowRect(handle, now);
    // The present position is the starting point, which a window that is neither centred nor
    // stretched keeps if it fits. The bounds hold screen coordinates from here until the window
    // has been moved.
    setBounds(now.left, now.top, askedWidth, askedHeight);
    // place still limits this height to the usable one, so a reserve below 35 has no further
    // effect.
    place(area, area.getHeight() - fullHeightReserve);
    if (maximize)
        platform::showWindow(handle, platform::ShowCommand::Maximize);
    else
        platform::moveWindow(handle, getX(), getY(), getWidth(), getHeight());
    // With the window in place, the bounds go back to the client rectangle, read only now because
    // the move or maximizing can change it.
    marlRect client;
    getClientRect(client);
    setBounds(client.getX(), client.getY(), client.getWidth(), client.getHeight());
    repaint();
}
