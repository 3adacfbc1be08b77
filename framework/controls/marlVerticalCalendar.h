// The ordinary month calendar: Skip, the year between its arrows and Today; the months in two
// rows of six; a grid of weekday names and six rows of days, Sunday first. Each change by the
// mouse raises a SelectionEvent with the date before and after ("YYYYMMDD").
#pragma once

#include "marlCalendarDays.h"
#include "marlComponent.h"

class marlVerticalCalendar : public marlComponent {
public:
    marlVerticalCalendar();
    ~marlVerticalCalendar() override;

    void paint(marlDrawable* drawable, const marlRect& content) override;
    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void rightMousePressed(MouseEvent& event) override;
    void keyTyped(KeyEvent& event) override;
    void keyDelete(KeyEvent& event) override;
    void keyBackspace(KeyEvent& event) override;

    marlString getSelectedDate() const;
    void formatSelectedDate(marlString& out) const;
    void getSelectedYearMonthDay(int& year, int& month, int& day) const;
    // Only a real day of the years from 1900 is taken; no event.
    void setDate(int year, int month, int day);
    void setSelectedDate(const marlString& date);

    // Day 1 .. 31, month 1 .. 12.
    const marlRect& getDayCell(int day) const { return m_dayCells[day - 1]; }
    const marlRect& getMonthCell(int month) const { return m_monthCells[month - 1]; }
    const marlRect& getSkipButton() const { return m_skipButton; }
    const marlRect& getTodayButton() const { return m_todayButton; }
    const marlRect& getYearDownButton() const { return m_yearDownButton; }
    const marlRect& getYearUpButton() const { return m_yearUpButton; }
    int getShownYear() const { return m_typedYear.shown(m_year); }

private:
    void skip();

    int m_year = 2000;
    int m_month = 0; // from 0
    int m_day = 0;   // from 0
    marlRect m_dayCells[31];
    marlRect m_monthCells[12];
    marlRect m_skipButton;
    marlRect m_todayButton;
    marlRect m_yearDownButton;
    marlRect m_yearUpButton;
    int m_rows = 7;
    int m_columns = 7;
    marlTypedYear m_typedYear;
};
