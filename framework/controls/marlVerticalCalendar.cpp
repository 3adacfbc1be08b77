/*
 * Draws a month calendar and turns presses on it into a selected date, held as a year with the
 * month and the day counted from 0. Painting is also the layout step: it stores the rectangles of
 * the buttons, months and days that the mouse handlers test later, so a press is judged by the
 * last paint. Presses that change the date end in a selection event, while setDate and the key
 * handlers raise none themselves. Digits typed for the year gather in m_typedYear, which supplies
 * the year shown in the header, and the other ways of changing the date reset it.
 */
#include "marlVerticalCalendar.h"

#include "marlChangeTextMenu.h"
#include "marlDates.h"
#include "marlDrawable.h"
#include "marlFont.h"
#include "marlLanguageSettings.h"
#include "marlSharedOverrides.h"
#include "marlTheme.h"

#include <cstdint>

namespace {

const wchar_t* const kWeekdayNames[7] = {L"Sun", L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"};

} // namespace

marlVerticalCalendar::marlVerticalCalendar() {
    setClassName(L"marlVerticalCalendar");
    int year = 0;
    int month = 0;
    int day = 0;
    getLocalDate(year, month, day);
    // The clamp works on a month and day counted from 1, so it has to come before both are lowered
    // to count from 0.
    clampOntoCalendar(year, month, day);
    m_year = year;
    m_month = month - 1;
    m_day = day - 1;
}

marlVerticalCalendar::~marlVerticalCalendar() = default;

marlString marlVerticalCalendar::getSelectedDate() const {
    return formatCalendarDate(m_year, m_month + 1, m_day + 1);
}

void marlVerticalCalendar::formatSelectedDate(marlString& out) const {
    out = getSelectedDate();
}

void marlVerticalCalendar::getSelectedYearMonthDay(int& year, int& month, int& day) const {
    year = m_year;
    month = m_month + 1;
    day = m_day + 1;
}

void marlVerticalCalendar::setDate(int year, int month, int day) {
    // A refused date changes nothing: the selection and any half-typed year stay as they are.
    if (!isValidDate(year, month, day) || year > kLastCalendarYear)
        return;
    m_year = year;
    m_month = month - 1;
    m_day = day - 1;
    m_typedYear.reset();
    repaint();
}

void marlVerticalCalendar::setSelectedDate(const marlString& date) {
    if (date.length() != 8)
        return;
    // "20240131" is cut into 2024, 01 and 31; whether such a day exists is left to setDate.
    setDate(static_cast<int>(date.left(4).toLong()), static_cast<int>(date.mid(4, 2).toLong()),
            static_cast<int>(date.mid(6, 2).toLong()));
}

void marlVerticalCalendar::paint(marlDrawable* drawable, const marlRect& r) {
    if (!drawable || !isPaintEnabled())
        return;
    // The face is filled even while the control is hidden or empty. The return below then skips
    // the layout, so the stored rectangles keep their earlier values.
    drawable->fillFaceRect(r);
    if (!isVisible() || r.getWidth() == 0 || r.getHeight() == 0)
        return;
    const bool rtl = isRightToLeftLanguage();
    const bool flat = isFlatTheme();
    drawable->setFont(getDefaultFontName(), getDefaultFontSize(), 0, 0, 0);
    marlColor fill;
    marlColor text;
    getFillColor(fill);
    getTextColor(text);
    drawable->fillRectWithColor(r, fill);
    drawable->setForegroundColor(text);
    const int firstWeekday = getFirstWeekdayOfMonth(m_year, m_month + 1, 1);
    const int dayCount = getDaysInMonth(m_year, m_month + 1);
    int todayYear = 0;
    int todayMonth = 0;
    int todayDay = 0;
    getLocalDate(todayYear, todayMonth, todayDay);

    const marlRect inner(r.getX() + 6, r.getY() + 6, r.getWidth() - 12, r.getHeight() - 12);
    const marlRect header(inner.getX() + 3, inner.getY() + 3, inner.getWidth() - 6, 27);
    // The button is 21 wider than its text: a text 40 wide gives a button of 61. Skip takes the
    // same width, so the two ends of the header match.
    const int todayX = header.getRight() - 20 - drawable->getTextWidth(L"Today");
    const int buttonWidth = header.getRight() + 1 - todayX;
    m_todayButton.setBounds(todayX, header.getY(), buttonWidth, 27);
    m_skipButton.setBounds(header.getX(), header.getY(), buttonWidth, 27);
    m_yearDownButton.setBounds(m_skipButton.getRight() + 5, header.getY(), 25, 25);
    m_yearUpButton.setBounds(todayX - 28, header.getY(), 25, 25);
    const marlRect yearBox(m_yearDownButton.getRight(), header.getY(),
                           m_yearUpButton.getX() - m_yearDownButton.getRight() + 1, 25);
    marlString yearText;
    yearText.setIntPadded(getShownYear(), 4, L'0');
    drawable->drawText(marlString(L"Year ") + yearText, yearBox, AlignCentre, 1, 1);

    marlColor themeBackground;
    marlColor themeForeground;
    getThemeBackgroundColor(themeBackground);
    getThemeForegroundColor(themeForeground);
    const marlColor black(0, 0, 0);
    drawable->drawWrappedText(m_skipButton, L"Skip", 1, 0, 0, 1, marlString(), 0, black, black, 0);
    drawable->drawLeftButton(m_yearDownButton, 1);
    drawable->drawRightButton(m_yearUpButton, 1);
    // The button is drawn without text because its word follows separately in its own green.
    drawable->drawWrappedText(m_todayButton, marlString(), 1, 0, 0, 1, marlString(), 0, themeBackground,
                              themeForeground, 0);
    drawable->setForegroundColor(marlColor(0, 85, 0));
    drawable->drawText(L"Today", m_todayButton, AlignCentre, 1, 1);

    // Months.
    const int lineHeight = drawable->getTextHeight(L"MMM") + 6;
    drawable->setForegroundColor(text);
    const marlRect block(header.getX(), header.getBottom() + 2, header.getWidth(), 2 * lineHeight);
    const int monthWidth = block.getWidth() / 6;
    marlColor accent;
    marlColor accentText;
    getThemeAccentColor(accent);
    getThemeAccentTextColor(accentText);
    for (int k = 0; k < 12; ++k) {
        const int column = k % 6;
        // Rows are set one pixel less than their height apart, so the lower border of one row and
        // the upper border of the next fall on the same line.
        const int top = block.getY() + (k / 6) * (lineHeight - 1);
        int x =
            rtl ? block.getRight() - monthWidth - column * monthWidth : block.getX() + column * monthWidth;
        int width = monthWidth + 1;
        // The last column takes what the division by 6 left over. A block 200 wide has columns of
        // 33, which cover 198, and the last one reaches to the block's edge. From right to left
        // the last column is the leftmost, so it grows towards the left.
        if (column == 5) {
            if (rtl) {
                width += x - block.getX();
                x = block.getX();
            } else {
                width = block.getRight() - x + 1;
            }
        }
        // A reference into the member array, so setting the bounds here is what makes the month
        // react to presses.
        marlRect& cell = m_monthCells[k];
        cell.setBounds(x, top, width, lineHeight);
        const bool selected = k == m_month;
        const wchar_t* name = shortMonthName(k + 1);
        if (flat) {
            marlColor cellFill;
            marlColor cellText;
            if (selected) {
                cellFill = accent;
                cellText = accentText;
            } else {
                getThemeHeaderColor(cellFill);
                getThemeHeaderTextColor(cellText);
            }
            drawable->fillRectWithColor(cell, cellFill);
            drawable->setForegroundColor(cellText);
            drawable->drawText(name, cell, AlignCentre, 1, 1);
            drawable->drawBorder(cell);
        } else {
            drawable->drawCalendarTile(cell, name, 1, selected ? 1 : 0, 0, 1, marlString(), 0, black, black,
                                       0);
        }
        drawable->setForegroundColor(text);
    }

    // The day grid.
    const int rowHeight = static_cast<int16_t>((inner.getBottom() - block.getBottom() + 1) / m_rows);
    const int columnWidth = static_cast<int16_t>(block.getWidth() / m_columns);
    const int gridTop = block.getBottom() + 1;
    // Gives the rectangle of a grid cell, with row 0 for the weekday names. It mirrors the columns
    // for right-to-left languages and lets the last column take the remaining width, as the months
    // do.
    auto cellRect = [&](int row, int column) {
        int x =
            rtl ? block.getRight() - columnWidth - column * columnWidth : block.getX() + column * columnWidth;
        int width = columnWidth + 1;
        if (column == m_columns - 1) {
            if (rtl) {
                width += x - block.getX();
                x = block.getX();
            } else {
                width = block.getRight() - x + 1;
            }
        }
        return marlRect(x, gridTop + row * rowHeight, width, rowHeight);
    };
    const marlRect weekRow(block.getX(), gridTop, block.getWidth(), rowHeight);
    drawable->fillRectWithColor(weekRow, marlColor(128, 128, 128));
    marlColor gridText;
    getGridTextColor(gridText);
    for (int c = 0; c < 7; ++c) {
        const marlRect cell = cellRect(0, c);
        if (flat) {
            drawable->drawHeaderCell(cell);
            drawable->setForegroundColor(gridText);
            drawable->drawText(kWeekdayNames[c], cell, AlignCentre, 1, 1);
            drawable->drawBorder(cell);
        } else {
            drawable->setForegroundColor(marlColor(255, 255, 255));
            drawable->drawText(kWeekdayNames[c], cell, AlignCentre, 1, 1);
        }
    }
    // The position counts cells from the first Sunday column, and a negative weekday is taken as 0
    // to keep the row and column in range. For a month starting on Wednesday, day 1 is at position
    // 3 and day 5 at position 7, the first cell of the second day row.
    int position = firstWeekday < 0 ? 0 : firstWeekday;
    for (int day = 1; day <= dayCount; ++day, ++position) {
        const marlRect cell = cellRect(1 + position / 7, position % 7);
        marlString number;
        number.setIntPadded(day, 2, L'0');
        drawable->setForegroundColor(text);
        if (day - 1 == m_day) {
            drawable->fillAccentRect(cell);
            drawable->setForegroundColor(accentText);
            drawable->drawText(number, cell, AlignCentre, 1, 1);
            drawable->drawButtonFrame(cell, 0, marlString(), 4);
        } else {
            drawable->drawText(number, cell, AlignCentre, 1, 1);
        }
        // Drawn after the cell's fill and text, so the red frame of today also shows on the
        // selected day.
        if (day == todayDay && m_month + 1 == todayMonth && m_year == todayYear)
            drawable->drawRectWithColor(cell, marlColor(255, 0, 0));
        // Only the days of the shown month are stored. After a change from 31 to 30 days the last
        // cell keeps its old bounds, so a hit test must stop at the month's own day count, as
        // mousePressed does.
        m_dayCells[day - 1] = cell;
    }
    drawable->setForegroundColor(marlColor(158, 158, 158));
    drawable->drawRect(weekRow);
    drawable->setForegroundColor(text);
    drawable->drawBorder(r);
}

void marlVerticalCalendar::skip() {
    long long days = 0;
    // A cancelled question and a skip of 0 days end here without a repaint or an event.
    if (!askSkipDays(this, days) || days == 0)
        return;
    if (days > 0) {
        int year = m_year;
        int month = m_month + 1;
        int day = m_day + 1;
        if (addDaysWithinCalendar(year, month, day, days))
            setDate(year, month, day);
    }
    repaint();
    fireCalendarSelection(*this, marlString(), getSelectedDate());
}

void marlVerticalCalendar::mousePressed(MouseEvent& event) {
    focusComponent(this);
    const int x = event.getX();
    const int y = event.getY();
    // Handled apart from the other presses and left at once, because skip raises its own event.
    if (m_skipButton.contains(x, y)) {
        m_typedYear.reset();
        skip();
        return;
    }
    // Taken before anything below changes the fields, as the event needs the old date.
    const marlString before = getSelectedDate();
    bool acted = false;
    if (m_todayButton.contains(x, y)) {
        int year = 0;
        int month = 0;
        int day = 0;
        getLocalDate(year, month, day);
        setDate(year, month, day);
        acted = true;
    }
    const int dayCount = getDaysInMonth(m_year, m_month + 1);
    for (int day = 1; day <= dayCount && !acted; ++day) {
        if (m_dayCells[day - 1].contains(x, y)) {
            m_day = day - 1;
            acted = true;
        }
    }
    if (!acted) {
        const MonthYearPress press =
            pressMonthOrYear(m_monthCells, m_yearDownButton, m_yearUpButton, x, y, m_month, m_year);
        // A press that moved neither month nor year ends here, so it keeps the half-typed year and
        // raises no event.
        if (press != MonthYearPress::Moved)
            return;
    }
    m_typedYear.reset();
    // A new month or year may be shorter than the old day needs: 31 January moved to February 2023
    // becomes day 28, stored as 27. This has to happen before the date is formatted for the event.
    m_day = clampDayToMonth(m_year, m_month + 1, m_day + 1) - 1;
    repaint();
    // Also raised when the date is the same as before, for instance when the selected day is
    // pressed again.
    fireCalendarSelection(*this, before, getSelectedDate());
}

void marlVerticalCalendar::mouseDoubleClicked(MouseEvent& event) {
    pressAgainOnDoubleClick(*this, event);
}

void marlVerticalCalendar::rightMousePressed(MouseEvent& event) {
    for (int k = 0; k < 12; ++k) {
        if (!m_monthCells[k].contains(event.getX(), event.getY()))
            continue;
        // The cells are tested in the control's own coordinates, but the menu is placed in screen
        // coordinates.
        const marlPoint at(event.getScreenX(), event.getScreenY());
        if (showChangeTextMenu(this, at, shortMonthName(k + 1), 1) != 0)
            repaint();
        return;
    }
}

void marlVerticalCalendar::keyTyped(KeyEvent& event) {
    const int c = event.getKeyCode();
    if (c < L'0' || c > L'9')
        return;
    if (m_typedYear.typeDigit(c - L'0', m_year)) {
        // A typed year can turn a leap year into a common one, where 29 February does not exist,
        // so the day is clamped here too.
        m_day = clampDayToMonth(m_year, m_month + 1, m_day + 1) - 1;
        repaint();
    }
}

void marlVerticalCalendar::keyDelete(KeyEvent&) {
    m_typedYear.clear();
    repaint();
}

void marlVerticalCalendar::keyBackspace(KeyEvent&) {
    if (m_typedYear.removeDigit(m_year))
        repaint();
}
