/*
 * Draws a push button and turns clicks and the space bar into action events. A mouse press sets
 * m_pressed, and the release that ends it over the button calls activate(), as does a typed space;
 * activate() fires the event. The position of the last press is shared by all buttons, so an event
 * can carry a point that was pressed on another one. State changes call repaint(), and paint()
 * picks the colours from the pressed state and the pointer.
 */
#include "marlButton.h"

#include "marlDictionary.h"
#include "marlDrawable.h"
#include "marlFont.h"
#include "marlTheme.h"

namespace {

// The most recent left press on any button; every action carries it, a Space one included.
struct LastPress {
    int x = 0;
    int y = 0;
    int screenX = 0;
    int screenY = 0;
};

LastPress& lastPress() {
    static LastPress press;
    return press;
}

// The right and bottom edges are outside: x = 10 with width 20 covers 10 to 29, so neighbouring
// buttons never both match.
bool insideRect(const marlRect& rect, int x, int y) {
    return x >= rect.getX() && x < rect.getX() + rect.getWidth() && y >= rect.getY() &&
           y < rect.getY() + rect.getHeight();
}

} // namespace

marlButton::marlButton() {
    setClassName(L"marlButton");
}

marlButton::~marlButton() = default;

void marlButton::setText(const marlString& text) {
    setCaption(translateLabel(text));
    repaint();
}

void marlButton::setImage(const marlString& fileName, int imageFlag) {
    m_imageFile = fileName;
    m_imageFlag = imageFlag;
    repaint();
}

void marlButton::setImagePosition(int position) {
    m_imagePosition = position;
    repaint();
}

bool marlButton::isImageAlone() const {
    return m_imagePosition == marlImageAbove && getCaption().isEmpty() && !m_imageFile.isEmpty();
}

void marlButton::activate() {
    // Checked again here because the button may have been hidden or disabled between press and
    // release.
    if (!isVisible() || !isEnabled())
        return;
    ActionEvent event;
    event.setCode(getId());
    event.setSourceId(getId());
    const LastPress& press = lastPress();
    event.setPosition(press.x, press.y);
    event.setScreenPosition(press.screenX, press.screenY);
    repaint();
    // Keep this last: neither this method nor its callers here touch a member afterwards, whatever
    // the handler does to the button.
    fireActionEvent(event);
}

void marlButton::mousePressed(MouseEvent& event) {
    if (!isEnabled() || !isVisible())
        return;
    focusComponent(this);
    LastPress& press = lastPress();
    press.x = event.getX();
    press.y = event.getY();
    press.screenX = event.getScreenX();
    press.screenY = event.getScreenY();
    m_pressed = 1;
    m_pressOnlyShown = 0;
    repaint();
}

void marlButton::mouseReleased(MouseEvent& event) {
    // Only the release that ends a press on this button acts: the closing release of a double
    // click, or one that follows a press elsewhere (a popup closed by it), does not.
    if (!m_pressed)
        return;
    // Read before the flags are cleared, which happens even when the pointer was dragged off and
    // no action follows.
    const bool acts = !m_pressOnlyShown;
    m_pressed = 0;
    m_pressOnlyShown = 0;
    repaint();
    if (acts && containsPoint(event.getX(), event.getY()))
        activate();
}

void marlButton::mouseDoubleClicked(MouseEvent& event) {
    if (m_singlePress) {
        if (!isEnabled() || !isVisible())
            return;
        // With m_singlePress the second click just looks pressed: m_pressOnlyShown makes its
        // release do nothing, so a double click gives one action.
        m_pressed = 1;
        m_pressOnlyShown = 1;
        repaint();
        return;
    }
    // The second click of a double click is a click of its own.
    mousePressed(event);
    // Clears m_pressed at once, so the closing release that follows is ignored and a double click
    // gives two actions in all.
    mouseReleased(event);
}

void marlButton::mouseMoved(MouseEvent& event) {
    m_cutTexts.follow(getOwnerWindow(), event.getX(), event.getY());
    repaint();
}

void marlButton::keyTyped(KeyEvent& event) {
    if (!isEnabled() || !isVisible() || !hasFocus() || event.getKeyCode() != 32)
        return;
    m_pressed = 1;
    repaint();
    // While Space is held down, its repeats fire nothing more with m_singlePress; without it each
    // repeat is an action.
    if (m_singlePress && (event.getKeyData() & kRepeatedKeyBit) != 0)
        return;
    activate();
}

void marlButton::focusGained(FocusEvent&) {
    if (isVisible() && isEnabled())
        repaint();
}

void marlButton::focusLost(FocusEvent&) {
    if (!isVisible() || !isEnabled())
        return;
    // A press that loses the focus is dropped, so a later release here does not act.
    m_pressed = 0;
    m_pressOnlyShown = 0;
    repaint();
}

void marlButton::paint(marlDrawable* drawable, const marlRect& content) {
    if (!drawable)
        return;
    // Filled before the visibility check, so a hidden button leaves plain background instead of
    // its old picture.
    drawable->fillFaceRect(content);
    if (!isVisible())
        return;
    drawable->setFont(getDefaultFontName(), getDefaultFontSize(), 0, 0, 0);
    marlColor fill;
    marlColor text;
    getFillColor(fill);
    getTextColor(text);
    if (isEnabled() && !m_pressed) {
        int x = 0;
        int y = 0;
        getCursorPos(x, y);
        if (insideRect(content, x, y)) {
            getThemeAccentColor(fill);
            getThemeAccentTextColor(text);
        }
    }
    const bool alone = isImageAlone();
    // Rebuilt at each paint, or a caption that fits by now would still be listed as cut.
    m_cutTexts.clear();
    // A caption that neither fits nor wraps ends in "…" and shows whole under the pointer.
    if (drawable->drawWrappedText(content, alone ? marlString() : getCaption(), isEnabled(), m_pressed, 0, 1,
                                  m_imageFile, m_imagePosition == marlImageAbove ? 1 : 0, fill, text, 0))
        m_cutTexts.add(content, getCaption());
    if (alone) {
        marlRect placed;
        drawable->drawImage(
            m_imageFile,
            marlRect(content.getX() + 2, content.getY() + 2, content.getWidth() - 4, content.getHeight() - 4),
            0, placed, 4);
    }
    drawable->drawBorder(content);
}
