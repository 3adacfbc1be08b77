#include "marlCalendarDialogs.h"

#include "marlTablePanel.h"
#include "marlTextDialogs.h"
#include "marlTheme.h"
#include "marlWindow.h"

#include <algorithm>

namespace {
constexpr int kFill = marlTablePanel::FILL;
} // namespace

// ---- calendar

marlCalendarDialog::marlCalendarDialog() {
    setHandlesEnterKey(1);
    setHandlesEscapeKey(1);
    setTitle(L"Calendar");
}

marlCalendarDialog::~marlCalendarDialog() = default;

void marlCalendarDialog::windowCreated(WindowEvent&) {
    beginContents(360, 405);
    layoutPanel({20, 20, 20, 20}, {kFill, kFill, 100, 100}, {kFill, 10, 30});
    place(&calendar, 0, 0, 4);
    place(&m_okButton, 2, 2);
    place(&m_cancelButton, 3, 2);
}

void marlCalendarDialog::accept() {
    calendar.getSelectedYearMonthDay(year, month, day);
    date.format(L"%04d%02d%02d", year, month, day);
    closeWith(1);
}

int marlCalendarDialog::pickDate(marlComponent* component, marlString& outDate, int& outDay, int& outMonth,
                                 int& outYear) {
    date = outDate;
    day = outDay;
    month = outMonth;
    year = outYear;
    if (!component)
        return 0;
    showModal(component->getOwnerWindow());
    if (result != 1)
        return 0;
    outDate = date;
    outDay = day;
    outMonth = month;
    outYear = year;
    return 1;
}

int marlCalendarDialog::askDate(marlComponent* parent, marlString& date, int& day, int& month, int& year,
                                const marlString& title) {
    marlCalendarDialog dialog;
    dialog.setTitle(title);
    return dialog.pickDate(dialogOwnerOrMainWindow(parent), date, day, month, year);
}

// ---- year and month

marlMonthlyCalendarDialog::marlMonthlyCalendarDialog() {
    setHandlesEnterKey(1);
    setHandlesEscapeKey(1);
}

marlMonthlyCalendarDialog::~marlMonthlyCalendarDialog() = default;

void marlMonthlyCalendarDialog::windowCreated(WindowEvent&) {
    beginContents(330, 280);
    layoutPanel({20, 20, 20, 20}, {kFill, kFill, 80, 80}, {kFill, 30});
    place(&picker, 0, 0, 4);
    place(&m_okButton, 2, 1);
    place(&m_cancelButton, 3, 1);
}

void marlMonthlyCalendarDialog::accept() {
    picker.formatYearMonth(yearMonth, year, month);
    closeWith(1);
}

int marlMonthlyCalendarDialog::pickYearMonth(marlComponent* component, marlString& outYearMonth,
                                             int& outMonth, int& outYear) {
    yearMonth = outYearMonth;
    month = outMonth;
    year = outYear;
    if (!component)
        return 0;
    showModal(component->getOwnerWindow());
    if (result != 1)
        return 0;
    outYearMonth = yearMonth;
    outMonth = month;
    outYear = year;
    return 1;
}

int marlMonthlyCalendarDialog::askYearMonth(marlComponent* parent, marlString& yearMonth, int& month,
                                            int& year, const marlString& title) {
    marlMonthlyCalendarDialog dialog;
    dialog.setTitle(title);
    return dialog.pickYearMonth(dialogOwnerOrMainWindow(parent), yearMonth, month, year);
}

// ---- date range

marlGetDateRangeDialog::marlGetDateRangeDialog() {
    setHandlesEnterKey(1);
    setHandlesEscapeKey(1);
    startCalendar.formatSelectedDate(startDate);
    endCalendar.formatSelectedDate(endDate);
}

marlGetDateRangeDialog::~marlGetDateRangeDialog() = default;

void marlGetDateRangeDialog::windowCreated(WindowEvent&) {
    beginContents(700, 400);
    setTitle(L"Please select the start and end dates");
    startLabel.setText(L"Start Date");
    startLabel.setAlignment(AlignCentre);
    endLabel.setText(L"End Date");
    endLabel.setAlignment(AlignCentre);
    layoutPanel({10, 10, 10, 10}, {kFill, 20, kFill, 5, 100}, {30, 30, kFill});
    place(&startLabel, 0, 0);
    place(&startCalendar, 0, 1, 1, 2);
    place(&endLabel, 2, 0);
    place(&endCalendar, 2, 1, 1, 2);
    place(&m_okButton, 4, 0);
    place(&m_cancelButton, 4, 1);
}

void marlGetDateRangeDialog::acceptRange() {
    marlString start;
    marlString end;
    startCalendar.formatSelectedDate(start);
    endCalendar.formatSelectedDate(end);
    if (start.isEmpty()) {
        showWarningMessage(L"Please select a start date", L"Missing selection");
        return;
    }
    if (end.isEmpty()) {
        showWarningMessage(L"Please select an end date", L"Missing selection");
        return;
    }
    if (start.compareIgnoreCase(end) > 0) {
        showWarningMessage(L"Start date cannot be after the end date", L"Invalid date range");
        return;
    }
    startDate = start;
    endDate = end;
    closeWith(1);
}

int marlGetDateRangeDialog::askDateRange(marlComponent* parent, marlString& startDate, marlString& endDate,
                                         const marlString& title) {
    marlGetDateRangeDialog dialog;
    dialog.setTitle(title);
    if (!dialog.runOver(parent))
        return 0;
    startDate = dialog.startDate;
    endDate = dialog.endDate;
    return 1;
}

// ---- pick a number

marlPickNumberDialog::marlPickNumberDialog(int low, int high, const marlString& nounText,
                                           const marlString& captionPrefix)
    : lowest(low), highest(high), noun(nounText), prefix(captionPrefix) {
    setHandlesEnterKey(1);
    setHandlesEscapeKey(1);
    if (noun.isEmpty())
        noun = L"number";
    highest = std::min(highest, 100);
    if (lowest < 0 || lowest > highest)
        lowest = 0;
    buildButtons();
}

marlPickNumberDialog::~marlPickNumberDialog() = default;

void marlPickNumberDialog::buildButtons() {
    picked = -1;
    grid.removeAllButtons();
    marlColor face;
    marlColor text;
    getThemeBackgroundColor(face);
    getThemeForegroundColor(text);
    if (lowest >= highest) {
        grid.setColumnCount(1);
        grid.setRowCount(1);
        const marlString number = marlString::fromInt(lowest);
        grid.addButton(number, number, marlString(), face, text);
        return;
    }
    const int count = highest - lowest + 1;
    int columns = 10;
    int rows = 10;
    if (count < 100) {
        while (true) {
            int nextColumns = columns;
            int nextRows = rows;
            if (columns <= rows)
                --nextRows;
            else
                --nextColumns;
            if (nextColumns < 1 || nextRows < 1 || nextColumns * nextRows < count)
                break;
            columns = nextColumns;
            rows = nextRows;
            if (columns * rows == count)
                break;
        }
    }
    grid.setColumnCount(columns);
    grid.setRowCount(rows);
    for (int number = lowest; number <= highest; ++number) {
        const marlString key = marlString::fromInt(number);
        grid.addButton(prefix.isEmpty() ? key : prefix + L" " + key, key, marlString(), face, text);
    }
}

void marlPickNumberDialog::windowCreated(WindowEvent&) {
    beginContents(900, 605);
    marlString title;
    getTitle(title);
    grid.setTitle(title);
    grid.setRaiseOnPress(1);
    grid.setAction(
        [this](ActionEvent& event) { picked = static_cast<int>(event.getActionText1().toLong()); });
    layoutPanel({20, 20, 20, 20}, {kFill, 100, 100}, {kFill, 10, 30});
    place(&grid, 0, 0, 3);
    place(&m_okButton, 1, 2);
    place(&m_cancelButton, 2, 2);
}

void marlPickNumberDialog::acceptSelection() {
    if (picked >= lowest && picked <= highest) {
        closeWith(1);
        return;
    }
    showErrorMessage(L"Please select a " + noun, L"Nothing selected");
}

int marlPickNumberDialog::pickNumber(marlComponent* parent, int minimum, int maximum, int& number,
                                     const marlString& title, const marlString& prefix) {
    marlPickNumberDialog dialog(minimum, maximum, title, prefix);
    dialog.setTitle(title);
    dialog.showModal(dialogOwnerOrMainWindow(parent));
    if (dialog.result != 1 || dialog.picked < minimum || dialog.picked > maximum)
        return 0;
    number = dialog.picked;
    return 1;
}
