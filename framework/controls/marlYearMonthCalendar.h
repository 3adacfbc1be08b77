// Picks a month of a year: the year between two arrows over a grid of four rows of three months.
// Each change by the mouse raises a SelectionEvent with the "YYYYMM" before and after.
#pragma once

#include "marlCalendarDays.h"
#include "marlComponent.h"

class marlYearMonthCalendar : public marlComponent {
public:
    marlYearMonthCalendar();
    ~marlYearMonthCalendar() override;

    void paint(marlDrawable* drawable, const marlRect& content) override;
    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void keyTyped(KeyEvent& event) override;
    void keyDelete(KeyEvent& event) override;
    void keyBackspace(KeyEvent& event) override;

    // The month counted from 1; out holds "YYYYMM".
    void formatYearMonth(marlString& out, int& year, int& month) const;

    const marlRect& getMonthCell(int month) const { return m_monthCells[month - 1]; }
    const marlRect& getYearDownButton() const { return m_yearDownButton; }
    const marlRect& getYearUpButton() const { return m_yearUpButton; }
    int getShownYear() const { return m_typedYear.shown(m_year); }

private:
    marlString yearMonthText() const;

    int m_year = 2000;
    int m_month = 0; // from 0
    marlRect m_monthCells[12];
    marlRect m_yearDownButton;
    marlRect m_yearUpButton;
    marlTypedYear m_typedYear;
};
