#include "marlHorizontalCalendar.h"

#include "marlChangeTextMenu.h"
#include "marlDates.h"
#include "marlDictionary.h"
#include "marlDrawable.h"
#include "marlFont.h"
#include "marlLanguageSettings.h"
#include "marlSharedOverrides.h"
#include "marlTheme.h"

namespace {

const wchar_t* const kWeekdayNames[7] = {L"Sun", L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"};

} // namespace

marlHorizontalCalendar::marlHorizontalCalendar() {
    setClassName(L"marlHorizontalCalendar");
    getLocalDate(m_year, m_month, m_day);
    clampOntoCalendar(m_year, m_month, m_day);
}

marlHorizontalCalendar::~marlHorizontalCalendar() = default;

marlString marlHorizontalCalendar::getSelectedDate() const {
    return formatCalendarDate(m_year, m_month, m_day);
}

int marlHorizontalCalendar::formatSelectedDate(marlString& out) const {
    out = getSelectedDate();
    return 1;
}

void marlHorizontalCalendar::setSelectedDate(const marlString& date) {
    if (date.length() != 8)
        return;
    const int year = static_cast<int>(date.left(4).toLong());
    const int month = static_cast<int>(date.mid(4, 2).toLong());
    const int day = static_cast<int>(date.mid(6, 2).toLong());
    if (!isValidDate(year, month, day))
        return;
    m_year = year;
    m_month = month;
    m_day = day;
    m_typedYear.reset();
    repaint();
}

void marlHorizontalCalendar::paint(marlDrawable* drawable, const marlRect& r) {
    if (!drawable || !isPaintEnabled())
        return;
    drawable->fillFaceRect(r);
    if (!isVisible() || r.getWidth() == 0 || r.getHeight() == 0)
        return;
    const bool rtl = isRightToLeftLanguage();
    drawable->setFont(getDefaultFontName(), 8, 0, 0, 0);
    marlColor fill;
    marlColor text;
    getFillColor(fill);
    getTextColor(text);
    drawable->fillRectWithColor(r, fill);
    drawable->setForegroundColor(text);
    int todayYear = 0;
    int todayMonth = 0;
    int todayDay = 0;
    getLocalDate(todayYear, todayMonth, todayDay);

    const marlRect inner(r.getX() + 10, r.getY() + 10, r.getWidth() - 20, r.getHeight() - 20);
    const int wSkip = drawable->getTextWidth(L"  Skip  ");
    const int wLabel = drawable->getTextWidth(L" Year: ") + 6;
    const int wYear = drawable->getTextWidth(L" 9999 ") + 6;
    const int wToday = drawable->getTextWidth(L"Today") + 20;
    const int monthWidth = (inner.getWidth() - wToday - wYear - wLabel - wSkip - 47) / 12;
    const int lineHeight = drawable->getTextHeight(L"M") + 6;
    const marlRect header(inner.getX() + 5, inner.getY() + 5, inner.getWidth() - 10, lineHeight);
    const int rowWidth = header.getRight() + 1 - inner.getX();
    const marlRect weekRow(inner.getX(), header.getBottom() + 2, rowWidth, lineHeight + 3);
    const marlRect rowA(inner.getX(), weekRow.getBottom() + 2, rowWidth, lineHeight);
    const marlRect rowB(inner.getX(), rowA.getBottom() + 2, rowWidth, lineHeight);
    const int dayWidth = header.getWidth() / 21;
    const int spare = (header.getWidth() - 21 * dayWidth) / 2;
    const int stripStart = rtl ? inner.getRight() - spare - dayWidth : inner.getX() + spare;

    // Skip.
    m_skipButton.setBounds(inner.getX(), header.getY(), wSkip, lineHeight);
    const marlColor black(0, 0, 0);
    drawable->drawWrappedText(m_skipButton, L"Skip", 1, 0, 0, 1, marlString(), 0, black, black, 0);

    // The year group and Today.
    const int labelX = inner.getX() + wSkip + 5;
    drawable->drawText(L" Year:", marlRect(labelX, header.getY(), wLabel, lineHeight), AlignLeft, 1, 1);
    m_yearDownButton.setBounds(labelX + wLabel + 1, header.getY(), 20, lineHeight);
    m_yearUpButton.setBounds(m_yearDownButton.getRight() + 1, header.getY(), 20, lineHeight);
    const marlRect yearBox(m_yearUpButton.getRight(), header.getY(), wYear, lineHeight);
    marlString yearText;
    yearText.setIntPadded(getShownYear(), 4, L'0');
    drawable->setForegroundColor(text);
    drawable->drawText(yearText, yearBox, AlignCentre, 1, 1);
    drawable->drawLine(yearBox.getRight(), header.getY(), yearBox.getRight(), yearBox.getBottom() + 1);
    m_todayButton.setBounds(yearBox.getRight() + 3, header.getY(), wToday, lineHeight);

    // Months.
    marlColor themeBackground;
    marlColor themeForeground;
    getThemeBackgroundColor(themeBackground);
    getThemeForegroundColor(themeForeground);
    const bool flat = isFlatTheme();
    for (int month = 1; month <= 12; ++month) {
        const int k = month - 1;
        const int x = rtl ? header.getRight() - monthWidth - k * monthWidth
                          : header.getRight() - 12 * monthWidth + k * monthWidth;
        marlRect& cell = m_monthCells[k];
        cell.setBounds(x, header.getY(), monthWidth + 1, lineHeight);
        const bool selected = month == m_month;
        if (flat) {
            marlColor cellFill;
            marlColor cellText;
            if (selected) {
                getThemeAccentColor(cellFill);
                getThemeAccentTextColor(cellText);
            } else {
                getThemeHeaderColor(cellFill);
                getThemeHeaderTextColor(cellText);
            }
            drawable->fillRectWithColor(cell, cellFill);
            drawable->setForegroundColor(cellText);
            drawable->drawText(translateLabel(shortMonthName(month)), cell, AlignCentre, 1, 1);
            drawable->drawBorder(cell);
        } else {
            drawable->drawWrappedText(cell, shortMonthName(month), 1, selected ? 1 : 0, 0, 1, marlString(), 0,
                                      themeBackground, themeForeground, 0);
        }
    }

    // Days.
    const int firstWeekday = getFirstWeekdayOfMonth(m_year, m_month, 1);
    const int dayCount = getDaysInMonth(m_year, m_month);
    marlColor accentText;
    getThemeAccentTextColor(accentText);
    int running = 1;
    for (int i = 0; i < kDayCells; ++i) {
        const marlRect& row = i < 21 ? rowA : rowB;
        const int k = i % 21;
        int x = rtl ? stripStart - k * dayWidth : stripStart + k * dayWidth;
        int width = dayWidth + 1;
        if (!rtl && k == 0) {
            width += x - inner.getX();
            x = inner.getX();
        }
        if (!rtl && k == 20)
            width = weekRow.getRight() - x + 1;
        CStateRect& cell = m_dayCells[i];
        cell.rect.setBounds(x, row.getY(), width, row.getHeight());
        drawable->setForegroundColor(text);
        const bool selected = i - firstWeekday == m_day - 1;
        if (selected) {
            drawable->fillAccentRect(cell.rect);
            drawable->setForegroundColor(accentText);
        }
        if (i >= firstWeekday && running <= dayCount) {
            marlString number;
            drawable->drawText(number.setIntPadded(running, 2, L'0'), cell.rect, AlignCentre, 1, 1);
            cell.isDay = 1;
            ++running;
        } else {
            cell.isDay = 0;
        }
        if (selected) {
            drawable->setForegroundColor(text);
            drawable->drawButtonFrame(cell.rect, 0, marlString(), 4);
        }
        if (i - firstWeekday == todayDay - 1 && m_month == todayMonth && m_year == todayYear)
            drawable->drawRectWithColor(cell.rect, marlColor(255, 0, 0));
    }

    // Weekday names.
    drawable->drawHeaderCell(weekRow);
    marlColor gridText;
    drawable->setForegroundColor(getGridTextColor(gridText));
    for (int c = 0; c < 21; ++c) {
        const marlRect& cell = m_dayCells[c].rect;
        const marlRect name(cell.getX(), weekRow.getY(), cell.getWidth(), weekRow.getHeight());
        drawable->drawText(kWeekdayNames[c % 7], name, AlignCentre, 1, 1);
        drawable->drawBorder(name);
    }
    drawable->drawBorder(weekRow);

    drawable->setForegroundColor(black);
    drawable->drawLeftButton(m_yearDownButton, 1);
    drawable->drawRightButton(m_yearUpButton, 1);
    drawable->drawWrappedText(m_todayButton, marlString(), 1, 0, 0, 1, marlString(), 0, themeBackground,
                              themeForeground, 0);
    drawable->setForegroundColor(marlColor(0, 85, 0));
    drawable->drawText(L"Today", m_todayButton, AlignCentre, 1, 1);
    drawable->setForegroundColor(text);
    drawable->drawBorder(r);
}

void marlHorizontalCalendar::skip() {
    long long days = 0;
    if (!askSkipDays(this, days) || days == 0)
        return;
    // Only forward moves are taken, and none that would leave year 9999 behind.
    if (days > 0) {
        int year = m_year;
        int month = m_month;
        int day = m_day;
        if (addDaysWithinCalendar(year, month, day, days))
            setSelectedDate(formatCalendarDate(year, month, day));
    }
    repaint();
    fireCalendarSelection(*this, marlString(), getSelectedDate());
}

void marlHorizontalCalendar::mousePressed(MouseEvent& event) {
    focusComponent(this);
    const int x = event.getX();
    const int y = event.getY();
    if (m_skipButton.contains(x, y)) {
        m_typedYear.reset();
        skip();
        return;
    }
    const marlString before = getSelectedDate();
    bool acted = false;
    if (m_todayButton.contains(x, y)) {
        getLocalDate(m_year, m_month, m_day);
        clampOntoCalendar(m_year, m_month, m_day);
        acted = true;
    } else if (m_yearDownButton.contains(x, y)) {
        if (m_year <= kFirstCalendarYear)
            return;
        --m_year;
        acted = true;
    } else if (m_yearUpButton.contains(x, y)) {
        if (m_year >= kLastCalendarYear)
            return;
        ++m_year;
        acted = true;
    } else {
        for (int month = 1; month <= 12 && !acted; ++month) {
            if (m_monthCells[month - 1].contains(x, y)) {
                m_month = month;
                acted = true;
            }
        }
        int first = -1;
        for (int i = 0; i < kDayCells && !acted; ++i) {
            if (!m_dayCells[i].isDay)
                continue;
            if (first < 0)
                first = i;
            if (m_dayCells[i].rect.contains(x, y)) {
                m_day = i - first + 1;
                acted = true;
            }
        }
    }
    if (!acted)
        return;
    m_typedYear.reset();
    m_day = clampDayToMonth(m_year, m_month, m_day);
    repaint();
    fireCalendarSelection(*this, before, getSelectedDate());
}

void marlHorizontalCalendar::mouseDoubleClicked(MouseEvent& event) {
    pressAgainOnDoubleClick(*this, event);
}

void marlHorizontalCalendar::rightMousePressed(MouseEvent& event) {
    for (int month = 1; month <= 12; ++month) {
        if (!m_monthCells[month - 1].contains(event.getX(), event.getY()))
            continue;
        const marlPoint at(event.getScreenX(), event.getScreenY());
        if (showChangeTextMenu(this, at, shortMonthName(month), 1) != 0)
            repaint();
        return;
    }
}

void marlHorizontalCalendar::keyTyped(KeyEvent& event) {
    const int c = event.getKeyCode();
    if (c < L'0' || c > L'9')
        return;
    if (m_typedYear.typeDigit(c - L'0', m_year)) {
        m_day = clampDayToMonth(m_year, m_month, m_day);
        repaint();
    }
}

void marlHorizontalCalendar::keyDelete(KeyEvent&) {
    m_typedYear.clear();
    repaint();
}

void marlHorizontalCalendar::keyBackspace(KeyEvent&) {
    if (m_typedYear.removeDigit(m_year))
        repaint();
}
