#include "marlSpinner.h"

#include "Windowing.h"
#include "marlDrawable.h"
#include "marlFont.h"
#include "marlTheme.h"
#include "marlWindow.h"

#include <algorithm>

marlSpinner::marlSpinner() {
    setClassName(L"marlSpinner");
    m_increaseTimer.setTimerId(kIncreaseTimerId);
    m_decreaseTimer.setTimerId(kDecreaseTimerId);
}

marlSpinner::~marlSpinner() {
    stopRepeating();
}

void marlSpinner::setNumericRange(int minimum, int maximum, int step) {
    m_minimum = minimum;
    m_maximum = maximum;
    m_step = step;
    repaint();
}

void marlSpinner::setValue(const marlString& text) {
    setNumberAndNotify(static_cast<int>(text.toLong()));
}

void marlSpinner::setNumberAndNotify(int number) {
    if (m_text.toLong() == number)
        return;
    m_text = marlString::fromLong(number);
    repaint();
    ChangeEvent event;
    event.setCode(static_cast<int64_t>(getId()));
    event.setSourceId(static_cast<int64_t>(getId()));
    event.setChangeText2(m_text);
    fireDataChangeEvent(event);
    markOwnerModified();
}

void marlSpinner::markOwnerModified() {
    if (marlWindow* owner = getOwnerWindow())
        owner->setModified(1);
}

void marlSpinner::stepUp() {
    const long n = m_text.toLong();
    if (n >= m_maximum)
        return;
    const long next = n + m_step;
    setNumberAndNotify(static_cast<int>(next > m_maximum ? m_maximum : next));
}

void marlSpinner::stepDown() {
    const long n = m_text.toLong();
    if (n <= m_minimum)
        return;
    const long next = n - m_step;
    setNumberAndNotify(static_cast<int>(next < m_minimum ? m_minimum : next));
}

void marlSpinner::clampCaret() {
    m_caret = std::clamp(m_caret, 0, m_text.length());
}

void marlSpinner::selectText() {
    m_selected = m_text.isEmpty() ? 0 : 1;
    m_caret = m_text.length();
    repaint();
}

bool marlSpinner::dropSelectedText() {
    if (!m_selected)
        return false;
    m_selected = 0;
    m_text = marlString();
    m_caret = 0;
    return true;
}

void marlSpinner::paint(marlDrawable* drawable, const marlRect& content) {
    if (!drawable || !isPaintEnabled())
        return;
    drawable->fillFaceRect(content);
    if (!isVisible() || content.getWidth() == 0 || content.getHeight() == 0)
        return;
    int mouseX = 0;
    int mouseY = 0;
    getCursorPos(mouseX, mouseY);
    m_decreaseButton.setBounds(content.getX(), content.getY(), 18, content.getHeight());
    m_increaseButton.setBounds(content.getRight() + 1 - 18, content.getY(), 18, content.getHeight());
    const marlRect textRect(m_decreaseButton.getRight() + 2, content.getY(),
                            m_increaseButton.getX() - m_decreaseButton.getRight() - 3, content.getHeight());
    drawable->setFont(getDefaultFontName(), getDefaultFontSize(), 0, 0, 0);
    drawable->fillFieldBackground(content, isEnabled());
    marlColor textColor(0, 0, 0);
    if (!isEnabled())
        getThemeFieldBorderColor(textColor, 0);
    drawable->setForegroundColor(textColor);
    int caretBase = textRect.getX() + textRect.getWidth() / 2;
    if (!m_text.isEmpty()) {
        const int textWidth = drawable->getTextWidth(m_text);
        caretBase = textRect.getX() + (textRect.getWidth() - textWidth) / 2;
        if (m_selected && hasFocus() && isEnabled()) {
            marlColor accent;
            drawable->fillRectWithColor(marlRect(caretBase, textRect.getY() + 2,
                                                 std::min(textWidth, textRect.getWidth()),
                                                 textRect.getHeight() - 4),
                                        getThemeAccentColor(accent));
            marlColor accentText;
            drawable->setForegroundColor(getThemeAccentTextColor(accentText));
        }
        drawable->drawText(m_text, textRect, AlignCentre, 1, 1);
        drawable->setForegroundColor(textColor);
    }
    if (isEnabled() && hasFocus()) {
        clampCaret();
        const int caretX =
            std::min(caretBase + drawable->getTextWidth(m_text.left(m_caret)), textRect.getRight());
        drawable->setForegroundColor(textColor);
        drawable->drawLine(caretX, textRect.getY() + 2, caretX, textRect.getY() + content.getHeight() - 2);
    }
    drawable->drawLeftButton(m_decreaseButton, 1);
    drawable->drawRightButton(m_increaseButton, 1);
    if (m_increasePressed && m_increaseButton.contains(mouseX, mouseY))
        drawable->drawButtonFrame(m_increaseButton, 0, marlString(), 4);
    else if (m_decreasePressed && m_decreaseButton.contains(mouseX, mouseY))
        drawable->drawButtonFrame(m_decreaseButton, 0, marlString(), 4);
    drawable->drawBorder(content);
}

void marlSpinner::mousePressed(MouseEvent& event) {
    const bool focusing = !hasFocus();
    focusComponent(this);
    if (focusing)
        selectText();
    else if (m_selected) {
        // A second click ends the selection.
        m_selected = 0;
        repaint();
    }
    m_increasePressed = 0;
    m_decreasePressed = 0;
    if (m_increaseButton.contains(event.getX(), event.getY())) {
        if (!isEnabled())
            return;
        m_increasePressed = 1;
        stepUp();
        m_increaseTimer.start(this, kRepeatMs);
    } else if (m_decreaseButton.contains(event.getX(), event.getY())) {
        if (!isEnabled())
            return;
        m_decreasePressed = 1;
        stepDown();
        m_decreaseTimer.start(this, kRepeatMs);
    }
}

void marlSpinner::stopRepeating() {
    m_increaseTimer.stop();
    m_decreaseTimer.stop();
}

void marlSpinner::mouseReleased(MouseEvent&) {
    m_increasePressed = 0;
    m_decreasePressed = 0;
    stopRepeating();
    repaint();
}

void marlSpinner::mouseDoubleClicked(MouseEvent& event) {
    mousePressed(event);
    mouseReleased(event);
}

void marlSpinner::mouseMoved(MouseEvent&) {
    repaint();
}

void marlSpinner::timerFired(int64_t timerId) {
    // The release may never reach us (a box opened by a change handler takes it), so the
    // repeat ends by itself once the button is up or the focus has gone elsewhere.
    if (!platform::isKeyDown(platform::vk::LeftButton) || !hasFocus()) {
        m_increasePressed = 0;
        m_decreasePressed = 0;
        stopRepeating();
        repaint();
        return;
    }
    if (!isEnabled())
        return;
    if (timerId == m_increaseTimer.getTimerId())
        stepUp();
    else if (timerId == m_decreaseTimer.getTimerId())
        stepDown();
}

void marlSpinner::mouseWheel(MouseEvent& event) {
    const int sum = m_wheelRemainder + event.getWheelDelta();
    const int steps = sum / 120;
    m_wheelRemainder = sum % 120;
    setPaintEnabled(0);
    for (int i = 0; i < steps; ++i)
        stepUp();
    for (int i = 0; i > steps; --i)
        stepDown();
    setPaintEnabled(1);
}

void marlSpinner::keyArrowUp(KeyEvent&) {
    stepUp();
}

void marlSpinner::keyArrowDown(KeyEvent&) {
    stepDown();
}

void marlSpinner::keyTyped(KeyEvent& event) {
    if (!isEnabled() || !hasFocus())
        return;
    clampCaret();
    const int c = event.getKeyCode();
    if (event.isCtrlDown()) {
        // Ctrl+A selects; no Ctrl letter is typed.
        if (c == L'A' || c == L'a')
            selectText();
        return;
    }
    // Every printable key is kept, none dropped past the maximum: the form reads the text
    // through the one number rule at save and refuses what is not a count of its range.
    if (!isPrintableChar(static_cast<wchar_t>(c)))
        return;
    dropSelectedText();
    if (m_caret < m_text.length())
        m_text.setCharAt(m_caret, static_cast<wchar_t>(c));
    else
        m_text += static_cast<wchar_t>(c);
    ++m_caret;
    clampCaret();
    repaint();
    // A typed number is an edit like any other: the form must ask before it closes.
    markOwnerModified();
}

void marlSpinner::keyBackspace(KeyEvent&) {
    if (!isEnabled() || !hasFocus())
        return;
    if (dropSelectedText()) {
        repaint();
        markOwnerModified();
        return;
    }
    clampCaret();
    if (m_caret == 0)
        return;
    m_text.deleteCharAt(m_caret - 1);
    --m_caret;
    repaint();
    markOwnerModified();
}

void marlSpinner::keyDelete(KeyEvent&) {
    if (!isEnabled() || !hasFocus())
        return;
    if (dropSelectedText()) {
        repaint();
        markOwnerModified();
        return;
    }
    clampCaret();
    if (m_caret >= m_text.length())
        return;
    m_text.deleteCharAt(m_caret);
    repaint();
    markOwnerModified();
}

void marlSpinner::keyArrowLeft(KeyEvent&) {
    if (!isEnabled() || !hasFocus())
        return;
    clampCaret();
    if (m_selected) {
        // The selection ends at its start.
        m_selected = 0;
        m_caret = 0;
        repaint();
        return;
    }
    if (m_caret > 0) {
        --m_caret;
        repaint();
    }
}

void marlSpinner::keyArrowRight(KeyEvent&) {
    if (!isEnabled() || !hasFocus())
        return;
    clampCaret();
    if (m_selected) {
        m_selected = 0;
        m_caret = m_text.length();
        repaint();
        return;
    }
    if (m_caret < m_text.length()) {
        ++m_caret;
        repaint();
    }
}

void marlSpinner::focusGained(FocusEvent&) {
    selectText();
}

void marlSpinner::focusLost(FocusEvent&) {
    m_selected = 0;
    repaint();
}
