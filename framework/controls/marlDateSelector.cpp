#include "marlDateSelector.h"

#include "marlCalendarDays.h"
#include "marlDates.h"

#include <algorithm>

marlDateSelector::marlDateSelector() {
    setClassName(L"marlDateSelector");
    getLocalDate(m_year, m_month, m_day);
    clampOntoCalendar(m_year, m_month, m_day);
}

marlDateSelector::~marlDateSelector() = default;

void marlDateSelector::setDate(const marlString& date) {
    if (date.length() == 8) {
        m_year = date.left(4).stripLeadingZeros().toInt();
        m_month = date.mid(4, 2).stripLeadingZeros().toInt();
        m_day = date.mid(6, 2).stripLeadingZeros().toInt();
    } else {
        getLocalDate(m_year, m_month, m_day);
    }
    clampOntoCalendar(m_year, m_month, m_day);
    repaint();
}

marlString marlDateSelector::getDate() const {
    marlString out;
    return formatDate(out);
}

marlString& marlDateSelector::formatDate(marlString& out) const {
    out = formatCalendarDate(m_year, m_month, m_day);
    return out;
}

marlString marlDateSelector::getPartText(int part) const {
    marlString number;
    if (part == MonthPart)
        return m_month >= 1 && m_month <= 12 ? marlString(L" ") + upperMonthName(m_month) : marlString();
    if (part == DayPart)
        return marlString(L" ") + number.setIntPadded(m_day, 2, L'0');
    if (part == YearPart)
        return marlString(L" ") + number.setIntPadded(m_year, 2, L'0');
    return marlString();
}

void marlDateSelector::clampDay() {
    m_day = clampDayToMonth(m_year, m_month, m_day);
}

void marlDateSelector::mousePressed(MouseEvent& event) {
    const UserChange change(*this);
    focusComponent(this);
    const int part = partAt(event.getX(), event.getY());
    if (part == NoPart)
        return;
    m_selectedPart = part;
    if (isEnabled()) {
        const bool up = m_upButtons[part].contains(event.getX(), event.getY());
        const bool down = !up && m_downButtons[part].contains(event.getX(), event.getY());
        if (part == MonthPart) {
            if (up && m_month < 12)
                ++m_month;
            else if (down && m_month > 1)
                --m_month;
            clampDay();
        } else if (part == DayPart) {
            if (up && m_day < getDaysInMonth(m_year, m_month))
                ++m_day;
            else if (down && m_day > 1)
                --m_day;
        } else {
            if (up && m_year < kLastCalendarYear)
                ++m_year;
            else if (down && m_year > 1900)
                --m_year;
            clampDay();
        }
    }
    repaint();
}

void marlDateSelector::stepUp(int part) {
    if (part == MonthPart) {
        m_month = m_month >= 12 ? 1 : m_month + 1;
        clampDay();
    } else if (part == DayPart) {
        m_day = m_day >= getDaysInMonth(m_year, m_month) ? 1 : m_day + 1;
    } else if (part == YearPart) {
        m_year = std::min(m_year + 1, kLastCalendarYear);
        clampDay();
    }
}

void marlDateSelector::stepDown(int part) {
    if (part == MonthPart) {
        m_month = m_month < 2 ? 12 : m_month - 1;
        clampDay();
    } else if (part == DayPart) {
        m_day = m_day < 2 ? getDaysInMonth(m_year, m_month) : m_day - 1;
    } else if (part == YearPart) {
        m_year = std::max(m_year - 1, kFirstCalendarYear);
        clampDay();
    }
}

void marlDateSelector::mouseWheel(MouseEvent& event) {
    const UserChange change(*this);
    int x = 0;
    int y = 0;
    getCursorPos(x, y);
    const int part = partAt(x, y);
    if (part == NoPart || event.getWheelDelta() == 0)
        return;
    if (event.getWheelDelta() < 0)
        stepUp(part);
    else
        stepDown(part);
    repaint();
}

void marlDateSelector::keyArrowUp(KeyEvent&) {
    const UserChange change(*this);
    if (m_selectedPart == NoPart)
        return;
    stepUp(m_selectedPart);
    repaint();
}

void marlDateSelector::keyArrowDown(KeyEvent&) {
    const UserChange change(*this);
    if (m_selectedPart == NoPart)
        return;
    stepDown(m_selectedPart);
    repaint();
}

void marlDateSelector::keyPageUp(KeyEvent&) {
    const UserChange change(*this);
    if (m_selectedPart == MonthPart)
        m_month = std::clamp(m_month + 6, 1, 12);
    else if (m_selectedPart == DayPart)
        m_day = std::clamp(m_day + 10, 1, std::max(1, getDaysInMonth(m_year, m_month)));
    else if (m_selectedPart == YearPart)
        m_year = std::min(m_year + 10, kLastCalendarYear);
    else
        return;
    clampDay();
    repaint();
}

void marlDateSelector::keyPageDown(KeyEvent&) {
    const UserChange change(*this);
    if (m_selectedPart == MonthPart)
        m_month = std::clamp(m_month - 6, 1, 12);
    else if (m_selectedPart == DayPart)
        m_day = std::clamp(m_day - 10, 1, std::max(1, getDaysInMonth(m_year, m_month)));
    else if (m_selectedPart == YearPart)
        m_year = std::max(m_year - 10, kFirstCalendarYear);
    else
        return;
    clampDay();
    repaint();
}
