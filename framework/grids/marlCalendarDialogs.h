// The dialogs that ask for a day, a month, a range of days or a number picked from buttons,
// each with its ask-and-return helper.
#pragma once

#include "marlButtonGrid.h"
#include "marlLabel.h"
#include "marlStandardDialog.h"
#include "marlVerticalCalendar.h"
#include "marlYearMonthCalendar.h"

class marlCalendarDialog : public marlStandardDialog {
public:
    marlCalendarDialog();
    ~marlCalendarDialog() override;
    void windowCreated(WindowEvent& event) override;

    // Runs the built dialog over the component's window; the values are written after OK only.
    int pickDate(marlComponent* component, marlString& date, int& day, int& month, int& year);
    // The calendar opens on today whatever the variables hold.
    static int askDate(marlComponent* parent, marlString& date, int& day, int& month, int& year,
                       const marlString& title);

    marlString date;
    int year = 0;
    int month = 0;
    int day = 0;
    marlVerticalCalendar calendar;

protected:
    void accept() override;
};

class marlMonthlyCalendarDialog : public marlStandardDialog {
public:
    marlMonthlyCalendarDialog();
    ~marlMonthlyCalendarDialog() override;
    void windowCreated(WindowEvent& event) override;

    int pickYearMonth(marlComponent* component, marlString& yearMonth, int& month, int& year);
    static int askYearMonth(marlComponent* parent, marlString& yearMonth, int& month, int& year,
                            const marlString& title);

    marlString yearMonth;
    int month = 0;
    int year = 0;
    marlYearMonthCalendar picker;

protected:
    void accept() override;
};

class marlGetDateRangeDialog : public marlStandardDialog {
public:
    marlGetDateRangeDialog();
    ~marlGetDateRangeDialog() override;
    void windowCreated(WindowEvent& event) override;
    void acceptRange();

    static int askDateRange(marlComponent* parent, marlString& startDate, marlString& endDate,
                            const marlString& title);

    marlString startDate;
    marlString endDate;
    marlLabel startLabel;
    marlLabel endLabel;
    marlVerticalCalendar startCalendar;
    marlVerticalCalendar endCalendar;

protected:
    void accept() override { acceptRange(); }
};

class marlPickNumberDialog : public marlStandardDialog {
public:
    marlPickNumberDialog(int lowest, int highest, const marlString& noun, const marlString& prefix);
    ~marlPickNumberDialog() override;
    void windowCreated(WindowEvent& event) override;
    void acceptSelection();
    void buildButtons();

    // Only a pick within minimum..maximum (both given here) answers 1.
    static int pickNumber(marlComponent* parent, int minimum, int maximum, int& number,
                          const marlString& title, const marlString& prefix);

    int lowest = 0;
    int highest = 0;
    marlString noun;
    marlString prefix;
    int picked = -1;
    marlButtonGrid grid;

protected:
    void accept() override { acceptSelection(); }
};
