#include "marlSwitch.h"

#include "marlDrawable.h"
#include "marlRepaintOnEvent.h"
#include "marlSharedOverrides.h"
#include "marlTheme.h"

marlSwitch::marlSwitch() {
    setClassName(L"marlSwitch");
}

marlSwitch::~marlSwitch() = default;

void marlSwitch::setOptions(const marlString& first, const marlString& second) {
    if (first.isEmpty() && second.isEmpty())
        return;
    m_first = first;
    m_second = second;
    repaint();
}

void marlSwitch::setValue(const marlString& text) {
    if (!text.equalsIgnoreCase(m_first) && !text.equalsIgnoreCase(m_second))
        return;
    m_value = text;
    repaint();
}

void marlSwitch::choose(const marlString& option) {
    if (m_value.equalsIgnoreCase(option))
        return;
    m_value = option;
    repaint();
    ActionEvent event;
    event.setCode(1);
    event.setSourceId(getId());
    event.setText1(option);
    event.setText2(option);
    event.setActionText1(option);
    fireActionEvent(event);
}

void marlSwitch::mousePressed(MouseEvent& event) {
    focusComponent(this);
    if (m_firstHalf.contains(event.getX(), event.getY()))
        choose(m_first);
    else if (m_secondHalf.contains(event.getX(), event.getY()))
        choose(m_second);
}

void marlSwitch::mouseDoubleClicked(MouseEvent& event) {
    pressAgainOnDoubleClick(*this, event);
}

void marlSwitch::flip() {
    m_value = m_value.equalsIgnoreCase(m_first) ? m_second : m_first;
    repaint();
}

void marlSwitch::keyArrowLeft(KeyEvent&) {
    flip();
}

void marlSwitch::keyArrowRight(KeyEvent&) {
    flip();
}

void marlSwitch::focusGained(FocusEvent& event) {
    repaintOnEvent(*this, event);
}

void marlSwitch::focusLost(FocusEvent& event) {
    repaintOnEvent(*this, event);
}

void marlSwitch::paintHalf(marlDrawable* drawable, const marlRect& half, const marlString& option) {
    if (!m_value.equalsIgnoreCase(option)) {
        const marlColor black;
        drawable->drawWrappedText(half, option, 1, 0, 0, 1, marlString(), 0, black, black, 0);
        return;
    }
    marlColor accent;
    marlColor accentText;
    drawable->fillRectWithColor(half, getThemeAccentColor(accent));
    const marlColor previous = drawable->getForegroundColor();
    drawable->setForegroundColor(getThemeAccentTextColor(accentText));
    // The text is centred beside the tick box, not under it.
    const int side = half.getHeight();
    drawable->drawText(option, marlRect(half.getX(), half.getY(), half.getWidth() - side, half.getHeight()),
                       AlignCentre, 1, 1);
    drawable->setForegroundColor(previous);
    drawable->drawTickBox(marlRect(half.getRight() - side, half.getY(), side, side), 1, 1, 0, 4, 1);
}

void marlSwitch::paint(marlDrawable* drawable, const marlRect& rect) {
    drawable->setFont(getDefaultFontName(), 10, 0, 0, 0);
    drawable->fillFaceRect(rect);
    m_firstHalf = marlRect(rect.getX(), rect.getY(), rect.getWidth() / 2, rect.getHeight());
    const int secondLeft = m_firstHalf.getX() + m_firstHalf.getWidth();
    m_secondHalf =
        marlRect(secondLeft, rect.getY(), rect.getX() + rect.getWidth() - secondLeft, rect.getHeight());
    paintHalf(drawable, m_firstHalf, m_first);
    paintHalf(drawable, m_secondHalf, m_second);
    drawable->drawBorder(rect);
}
