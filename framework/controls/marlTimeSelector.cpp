/*
 * Keeps a time of day as a 12-hour hour, a minute and an AM/PM text, and converts to and from
 * 24-hour form only at the edges: setTimeValues splits an hour and getTime joins it again. The
 * input handlers step the stored parts directly and then repaint. A mouse press also selects the
 * part that the arrow and page keys act on afterwards, while the wheel works on the part under the
 * cursor.
 */
#include "marlTimeSelector.h"

#include <algorithm>

marlTimeSelector::marlTimeSelector() {
    setClassName(L"marlTimeSelector");
}

marlTimeSelector::~marlTimeSelector() = default;

bool marlTimeSelector::isPm() const {
    return m_amPm.equalsIgnoreCaseChars(L"PM");
}

void marlTimeSelector::setTime(const marlString& text) {
    if (text.length() != 4)
        return;
    // Any text of four characters gets this far. "2575" arrives as 25 and 75, is clamped to 23 and
    // 59, and shows as 11:59 PM.
    setTimeValues(text.left(2).toInt(), text.right(2).toInt());
}

void marlTimeSelector::setTimeValues(int hour, int minute) {
    m_minute = std::clamp(minute, 0, 59);
    hour = std::clamp(hour, 0, 23);
    // Hour 15 becomes 3 PM, 12 stays 12 PM, 0 becomes 12 AM and 9 stays 9 AM.
    if (hour > 12) {
        m_hour = hour - 12;
        m_amPm = L"PM";
    } else if (hour == 12) {
        m_hour = 12;
        m_amPm = L"PM";
    } else if (hour == 0) {
        m_hour = 12;
        m_amPm = L"AM";
    } else {
        m_hour = hour;
        m_amPm = L"AM";
    }
    repaint();
}

marlString marlTimeSelector::getTime() const {
    int hour = m_hour;
    if (isPm()) {
        // The step handlers can bring m_hour down to 0, so 0 and 12 both occur and read alike:
        // with PM both give 12, with AM both give 00.
        if (hour < 12)
            hour += 12;
    } else if (hour == 12) {
        hour = 0;
    }
    marlString out;
    out.format(L"%02d%02d", hour, m_minute);
    return out;
}

marlString marlTimeSelector::getPartText(int part) const {
    marlString text;
    if (part == HourPart)
        text.format(L" %02d", m_hour);
    else if (part == MinutePart)
        text.format(L" %02d", m_minute);
    else if (part == AmPmPart)
        text = marlString(L" ") + m_amPm;
    return text;
}

void marlTimeSelector::setMinuteStep(int step) {
    // A step of at most 59 moves the minute by less than an hour, so the single correction by 60
    // in mousePressed is enough to bring it back into 0 .. 59.
    m_minuteStep = step >= 2 && step <= 59 ? step : 1;
}

void marlTimeSelector::mousePressed(MouseEvent& event) {
    const UserChange change(*this);
    focusComponent(this);
    const int part = partAt(event.getX(), event.getY());
    if (part == NoPart)
        return;
    m_selectedPart = part;
    if (isEnabled()) {
        // The button arrays are indexed by part, so NoPart (-1) must have returned before this.
        const bool up = m_upButtons[part].contains(event.getX(), event.getY());
        const bool down = !up && m_downButtons[part].contains(event.getX(), event.getY());
        if (part == HourPart) {
            if (up && m_hour < 12)
                ++m_hour;
            else if (down && m_hour > 0)
                --m_hour;
        } else if (part == MinutePart) {
            if (up) {
                m_minute += m_minuteStep;
                // Only the minute wraps and the hour is left alone: with a step of 15, 50 goes up
                // to 5, and 5 goes down to 50.
                if (m_minute > 59)
                    m_minute -= 60;
            } else if (down) {
                m_minute -= m_minuteStep;
                if (m_minute < 0)
                    m_minute += 60;
            }
        } else {
            if (up && !isPm())
                m_amPm = L"PM";
            else if (down && isPm())
                m_amPm = L"AM";
        }
    }
    repaint();
}

void marlTimeSelector::mouseWheel(MouseEvent& event) {
    const UserChange change(*this);
    int x = 0;
    int y = 0;
    getCursorPos(x, y);
    const int delta = event.getWheelDelta();
    if (delta == 0)
        return;
    if (m_parts[MinutePart].contains(x, y)) {
        // Turning the wheel ignores m_minuteStep and stops at 0 and 59 instead of wrapping. A
        // negative delta raises the value.
        if (delta < 0 && m_minute < 59)
            ++m_minute;
        else if (delta > 0 && m_minute >= 1)
            --m_minute;
    } else if (m_parts[AmPmPart].contains(x, y)) {
        if (delta < 0 && !isPm())
            m_amPm = L"PM";
        else if (delta > 0 && isPm())
            m_amPm = L"AM";
    } else if (m_parts[HourPart].contains(x, y)) {
        if (delta < 0 && m_hour < 12)
            ++m_hour;
        else if (delta > 0 && m_hour >= 1)
            --m_hour;
    } else {
        return;
    }
    repaint();
}

void marlTimeSelector::keyArrowUp(KeyEvent&) {
    const UserChange change(*this);
    if (m_selectedPart == HourPart && m_hour < 12)
        ++m_hour;
    else if (m_selectedPart == MinutePart && m_minute < 59)
        ++m_minute;
    else if (m_selectedPart == AmPmPart)
        m_amPm = L"PM";
    if (m_selectedPart != NoPart)
        repaint();
}

void marlTimeSelector::keyArrowDown(KeyEvent&) {
    const UserChange change(*this);
    if (m_selectedPart == HourPart && m_hour > 0)
        --m_hour;
    else if (m_selectedPart == MinutePart && m_minute > 0)
        --m_minute;
    else if (m_selectedPart == AmPmPart)
        m_amPm = L"AM";
    if (m_selectedPart != NoPart)
        repaint();
}

void marlTimeSelector::keyPageUp(KeyEvent&) {
    const UserChange change(*this);
    // Page steps are 3 hours or 10 minutes and stop at the end of the range: hour 11 goes to 12,
    // minute 55 to 59.
    if (m_selectedPart == HourPart)
        m_hour = std::min(m_hour + 3, 12);
    else if (m_selectedPart == MinutePart)
        m_minute = std::min(m_minute + 10, 59);
    else if (m_selectedPart == AmPmPart)
        m_amPm = L"PM";
    if (m_selectedPart != NoPart)
        repaint();
}

void marlTimeSelector::keyPageDown(KeyEvent&) {
    const UserChange change(*this);
    if (m_selectedPart == HourPart)
        m_hour = std::max(m_hour - 3, 0);
    else if (m_selectedPart == MinutePart)
        m_minute = std::max(m_minute - 10, 0);
    else if (m_selectedPart == AmPmPart)
        m_amPm = L"AM";
    if (m_selectedPart != NoPart)
        repaint();
}
