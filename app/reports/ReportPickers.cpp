/*
 * Holds the single shared set of pickers, created on first use with only the month picker set.
 */
#include "ReportPickers.h"

#include "marlCalendarDialogs.h"

ReportPickers& reportPickers() {
    static ReportPickers pickers = [] {
        ReportPickers p;
        p.month = [](marlComponent& owner, int& year, int& month) {
            marlString yearMonth;
            // The call takes month before year, the reverse of the picker's own order.
            return marlMonthlyCalendarDialog::askYearMonth(&owner, yearMonth, month, year, marlString()) != 0;
        };
        return p;
    }();
    return pickers;
}
