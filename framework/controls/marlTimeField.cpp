#include "marlTimeField.h"

#include "marlDrawable.h"
#include "marlFont.h"
#include "marlGlobalServices.h"
#include "marlPopupMenu.h"
#include "marlSelectorParts.h"
#include "marlSharedOverrides.h"
#include "marlTheme.h"
#include "marlWindow.h"

bool readClockTime(const marlString& text, int& hour, int& minute) {
    if (text.length() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        const wchar_t c = text.getCharAt(i);
        if (c < L'0' || c > L'9')
            return false;
    }
    const int h = (text.getCharAt(0) - L'0') * 10 + (text.getCharAt(1) - L'0');
    const int m = (text.getCharAt(2) - L'0') * 10 + (text.getCharAt(3) - L'0');
    if (h > 23 || m > 59)
        return false;
    hour = h;
    minute = m;
    return true;
}

marlTimeField::marlTimeField() {
    setClassName(L"marlTimeField");
}

marlTimeField::~marlTimeField() = default;

void marlTimeField::setTimeText(const marlString& text) {
    int hour = 0;
    int minute = 0;
    if (!readClockTime(text, hour, minute))
        return;
    if (hour == 0) {
        m_hour = 12;
        m_amPm = L"AM";
    } else if (hour < 12) {
        m_hour = hour;
        m_amPm = L"AM";
    } else if (hour == 12) {
        m_hour = 12;
        m_amPm = L"PM";
    } else {
        m_hour = hour - 12;
        m_amPm = L"PM";
    }
    m_minute = minute;
    repaint();
}

void marlTimeField::getTimeText(marlString& out) const {
    int hour = m_hour;
    if (m_amPm.equalsIgnoreCaseChars(L"PM")) {
        if (hour < 12)
            hour += 12;
    } else if (hour == 12) {
        hour = 0;
    }
    out.format(L"%02d%02d", hour, m_minute);
}

marlString marlTimeField::getPartText(int part) const {
    marlString text;
    if (part == HourPart)
        text.format(L" %02d", m_hour);
    else if (part == MinutePart)
        text.format(L" %02d", m_minute);
    else if (part == AmPmPart)
        text = marlString(L" ") + m_amPm;
    return text;
}

void marlTimeField::toggleAmPm() {
    m_amPm = m_amPm.equalsIgnoreCaseChars(L"PM") ? L"AM" : L"PM";
    repaint();
}

void marlTimeField::copyTime() {
    if (!getOwnerWindow())
        return;
    marlString text;
    getTimeText(text);
    copyToClipboard(text);
}

void marlTimeField::pasteTime() {
    if (!isEnabled() || !getOwnerWindow())
        return;
    marlString text;
    if (!pasteFromClipboard(text) || text.length() != 4)
        return;
    setTimeText(text);
    repaint();
}

void marlTimeField::layout(const marlRect& content) {
    const int third = content.getWidth() / 3;
    marlRect& hour = m_parts[0];
    marlRect& minute = m_parts[1];
    hour.setBounds(content.getX(), content.getY(), third, content.getHeight());
    minute.setBounds(hour.getRight() + 1, content.getY(), third, content.getHeight());
    m_parts[2].setBounds(minute.getRight() + 1, content.getY(), content.getRight() - minute.getRight(),
                         content.getHeight());
    for (int i = 0; i < 3; ++i)
        placePartButtons(m_parts[i], m_upButtons[i], m_downButtons[i]);
}

int marlTimeField::partAt(int x, int y) const {
    return threePartAt(m_parts, x, y) + 1;
}

void marlTimeField::paint(marlDrawable* drawable, const marlRect& content) {
    if (!drawable || !isPaintEnabled())
        return;
    drawable->fillFaceRect(content);
    if (!isVisible() || content.getWidth() == 0 || content.getHeight() == 0)
        return;
    if (isEnabled())
        drawable->drawWrappedText(content, marlString(), 1, 0, 0, 1, marlString(), 0, marlColor(0, 0, 0),
                                  marlColor(0, 0, 0), 0);
    else
        drawable->fillFaceRect(content);
    drawable->setFont(getDefaultFontName(), getDefaultFontSize(), 0, 0, 0);
    layout(content);
    marlColor accent;
    marlColor accentText;
    marlColor foreground;
    getThemeAccentColor(accent);
    getThemeAccentTextColor(accentText);
    getThemeForegroundColor(foreground);
    for (int i = 0; i < 3; ++i) {
        const bool selected = hasFocus() && m_selectedPart == i + 1;
        if (selected) {
            drawable->fillGradientRect(m_parts[i], accent, accent);
            drawable->setForegroundColor(accentText);
        } else {
            drawable->setForegroundColor(foreground);
        }
        drawable->drawText(getPartText(i + 1), m_parts[i], AlignLeft, 1, 1);
        drawable->drawBorder(m_parts[i]);
    }
    for (int i = 0; i < 3; ++i) {
        drawable->drawUpButton(m_upButtons[i], 1, 0);
        drawable->drawDownButton(m_downButtons[i], 1, 0);
    }
    drawable->drawBorder(content);
}

bool marlTimeField::stepUp(int part) {
    if (part == HourPart && m_hour < 12) {
        ++m_hour;
        return true;
    }
    if (part == MinutePart && m_minute < 59) {
        ++m_minute;
        return true;
    }
    if (part == AmPmPart && m_amPm.equalsIgnoreCaseChars(L"AM")) {
        m_amPm = L"PM";
        return true;
    }
    return false;
}

bool marlTimeField::stepDown(int part) {
    if (part == HourPart && m_hour > 0) {
        --m_hour;
        return true;
    }
    if (part == MinutePart && m_minute > 0) {
        --m_minute;
        return true;
    }
    if (part == AmPmPart && m_amPm.equalsIgnoreCaseChars(L"PM")) {
        m_amPm = L"AM";
        return true;
    }
    return false;
}

void marlTimeField::mousePressed(MouseEvent& event) {
    focusComponent(this);
    const int part = partAt(event.getX(), event.getY());
    if (part != 0) {
        m_selectedPart = part;
        if (isEnabled()) {
            if (m_upButtons[part - 1].contains(event.getX(), event.getY()))
                stepUp(part);
            else if (m_downButtons[part - 1].contains(event.getX(), event.getY()))
                stepDown(part);
        }
    }
    repaint();
}

void marlTimeField::mouseDoubleClicked(MouseEvent& event) {
    pressAgainOnDoubleClick(*this, event);
}

void marlTimeField::rightMousePressed(MouseEvent& event) {
    marlPopupMenu menu;
    menu.addItem(L"Copy", 1, 1);
    if (isEnabled())
        menu.addItem(L"Paste", 2, 1);
    const int chosen = menu.show(event.getScreenX(), event.getScreenY(), getOwnerWindow());
    if (chosen == 1)
        copyTime();
    else if (chosen == 2)
        pasteTime();
}

void marlTimeField::mouseWheel(MouseEvent& event) {
    const int part = partAt(event.getX(), event.getY());
    if (part == 0 || event.getWheelDelta() == 0)
        return;
    const bool changed = event.getWheelDelta() > 0 ? stepUp(part) : stepDown(part);
    if (changed)
        repaint();
}

void marlTimeField::keyTyped(KeyEvent& event) {
    if (!isEnabled() || !event.isCtrlDown())
        return;
    const int c = event.getKeyCode();
    if (c == L'C' || c == L'c')
        copyTime();
    else if (c == L'V' || c == L'v')
        pasteTime();
}

void marlTimeField::keyArrowUp(KeyEvent&) {
    if (stepUp(m_selectedPart))
        repaint();
}

void marlTimeField::keyArrowDown(KeyEvent&) {
    if (stepDown(m_selectedPart))
        repaint();
}

void marlTimeField::keyArrowLeft(KeyEvent&) {
    if (m_selectedPart == MinutePart)
        m_selectedPart = HourPart;
    else if (m_selectedPart == AmPmPart)
        m_selectedPart = MinutePart;
    repaint();
}

void marlTimeField::keyArrowRight(KeyEvent&) {
    if (m_selectedPart == HourPart)
        m_selectedPart = MinutePart;
    else if (m_selectedPart == MinutePart)
        m_selectedPart = AmPmPart;
    repaint();
}

void marlTimeField::keyInsert(KeyEvent& event) {
    if (!isEnabled())
        return;
    if (event.isCtrlDown())
        copyTime();
    else if (event.isShiftDown())
        pasteTime();
}

void marlTimeField::focusGained(FocusEvent&) {
    repaint();
}

void marlTimeField::focusLost(FocusEvent&) {
    repaint();
}
