/*
 * Shows a year over twelve month cells and keeps the chosen year with a month counted from 0. As
 * it paints, it stores the rectangles of the arrows and the months, and mousePressed tests against
 * these. A press that moves the month or the year raises an event with the text before and after.
 * Typed digits go through m_typedYear, and the key handlers only repaint.
 */
#include "marlYearMonthCalendar.h"

#include "marlDates.h"
#include "marlDrawable.h"
#include "marlFont.h"
#include "marlLanguageSettings.h"
#include "marlSharedOverrides.h"
#include "marlTheme.h"

#include <algorithm>

marlYearMonthCalendar::marlYearMonthCalendar() {
    setClassName(L"marlYearMonthCalendar");
    int year = 0;
    int month = 0;
    int day = 0;
    getLocalDate(year, month, day);
    // The clamp expects the month counted from 1, so it comes before the month is lowered to count
    // from 0.
    clampOntoCalendar(year, month, day);
    m_year = year;
    m_month = month - 1;
}

marlYearMonthCalendar::~marlYearMonthCalendar() = default;

void marlYearMonthCalendar::formatYearMonth(marlString& out, int& year, int& month) const {
    year = m_year;
    month = m_month + 1;
    out = yearMonthText();
}

marlString marlYearMonthCalendar::yearMonthText() const {
    marlString year;
    marlString month;
    // Both parts are padded to a fixed width: year 2024 with m_month 0 gives "202401".
    year.setLongPadded(m_year, 4, L'0');
    month.setLongPadded(m_month + 1, 2, L'0');
    return year + month;
}

void marlYearMonthCalendar::paint(marlDrawable* drawable, const marlRect& r) {
    if (!drawable || !isPaintEnabled())
        return;
    drawable->fillFaceRect(r);
    if (!isVisible() || r.getWidth() == 0 || r.getHeight() == 0)
        return;
    const bool rtl = isRightToLeftLanguage();
    drawable->setFont(getDefaultFontName(), getDefaultFontSize(), 0, 0, 0);
    marlColor fill;
    marlColor text;
    getFillColor(fill);
    getTextColor(text);
    drawable->fillRectWithColor(r, fill);
    drawable->setForegroundColor(text);
    // The margin is 10 on the left and top, and 21 off the width and height leaves 11 on the other
    // sides.
    const marlRect inner(r.getX() + 10, r.getY() + 10, r.getWidth() - 21, r.getHeight() - 21);
    const marlRect header(inner.getX() + 3, inner.getY() + 3, inner.getWidth() - 6, 27);
    m_yearDownButton.setBounds(header.getX(), header.getY(), 25, 25);
    m_yearUpButton.setBounds(header.getRight() + 1 - 25, header.getY(), 25, 25);
    marlString yearText;
    yearText.setIntPadded(getShownYear(), 4, L'0');
    drawable->drawHeaderText(header, yearText, 4);
    drawable->setForegroundColor(marlColor(0, 0, 0));
    drawable->drawLeftButton(m_yearDownButton, 1);
    drawable->drawRightButton(m_yearUpButton, 1);
    drawable->setForegroundColor(text);

    const marlRect grid(header.getX(), header.getBottom() + 2, header.getWidth(),
                        inner.getBottom() - (header.getBottom() + 2));
    const int columnWidth = grid.getWidth() / 3;
    const int rowHeight = grid.getHeight() / 4;
    drawable->setFont(getDefaultFontName(), getDefaultFontSize(), 1, 0, 0);
    marlColor accentText;
    getThemeAccentTextColor(accentText);
    const marlColor black(0, 0, 0);
    for (int k = 0; k < 12; ++k) {
        // Cells run along the rows, three to a row: k = 7, August, is in row 2, column 1, both
        // counted from 0.
        const int row = k / 3;
        const int column = k % 3;
        const int top = grid.getY() + row * (rowHeight - 1);
        int left = 0;
        int right = 0;
        if (rtl) {
            left = grid.getRight() - columnWidth - column * columnWidth;
            // The right edge belongs to the cell, which is why the width below is right - left +
            // 1.
            right = left + columnWidth - 1;
            if (column == 2)
                left = grid.getX();
            left = std::max(left, grid.getX());
        } else {
            // Neighbouring columns share one pixel for their borders. In a grid 200 wide each
            // column is 66: they start at offsets 0, 65 and 130, and the last is stretched to the
            // grid's right edge to take up the rest.
            left = grid.getX() + column * (columnWidth - 1);
            right = left + columnWidth - 1;
            if (column == 2)
                right = grid.getRight();
            right = std::min(right, grid.getRight());
        }
        marlRect& cell = m_monthCells[k];
        // Writes into the member array that mousePressed tests, so the drawn cell and the cell
        // that reacts are the same.
        cell.setBounds(left, top, right - left + 1, rowHeight);
        drawable->setForegroundColor(text);
        if (k == m_month) {
            drawable->fillAccentRect(cell);
            drawable->setForegroundColor(accentText);
            drawable->drawText(shortMonthName(k + 1), cell, AlignCentre, 1, 1);
        } else {
            // Cells other than the selected one get a border; the selected one is marked by its
            // accent fill alone.
            drawable->drawWrappedText(cell, shortMonthName(k + 1), 1, 0, 0, 1, marlString(), 0, black, black,
                                      0);
            drawable->drawBorder(cell);
        }
    }
    drawable->setForegroundColor(text);
    drawable->drawBorder(r);
}

void marlYearMonthCalendar::mousePressed(MouseEvent& event) {
    focusComponent(this);
    const int x = event.getX();
    const int y = event.getY();
    // Has to be read before pressMonthOrYear, which works on the month and the year.
    const marlString before = yearMonthText();
    // A press outside the arrows and months leaves here, so the half-typed year stays and no event
    // is raised.
    if (pressMonthOrYear(m_monthCells, m_yearDownButton, m_yearUpButton, x, y, m_month, m_year) !=
        MonthYearPress::Moved)
        return;
    // Drops digits typed earlier, so that the header follows the year just chosen.
    m_typedYear.reset();
    repaint();
    fireCalendarSelection(*this, before, yearMonthText());
}

void marlYearMonthCalendar::mouseDoubleClicked(MouseEvent& event) {
    pressAgainOnDoubleClick(*this, event);
}

void marlYearMonthCalendar::keyTyped(KeyEvent& event) {
    const int c = event.getKeyCode();
    if (c < L'0' || c > L'9')
        return;
    if (m_typedYear.typeDigit(c - L'0', m_year))
        repaint();
}

void marlYearMonthCalendar::keyDelete(KeyEvent&) {
    // Always repaints, because the year in the header comes from m_typedYear.
    m_typedYear.clear();
    repaint();
}

void marlYearMonthCalendar::keyBackspace(KeyEvent&) {
    if (m_typedYear.removeDigit(m_year))
        repaint();
}
