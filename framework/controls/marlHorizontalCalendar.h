// The wide month calendar: a header with Skip, the year and its arrows, Today and the twelve
// months, over a weekday row and two rows of 21 day cells. Each change by the mouse raises a
// SelectionEvent with the date before and after ("YYYYMMDD"; the first empty after Skip).
#pragma once

#include "marlCalendarDays.h"
#include "marlComponent.h"

class marlHorizontalCalendar : public marlComponent {
public:
    class CStateRect {
    public:
        virtual ~CStateRect() = default;
        marlRect rect;
        int isDay = 0;
    };
    static constexpr int kDayCells = 42;

    marlHorizontalCalendar();
    ~marlHorizontalCalendar() override;

    void paint(marlDrawable* drawable, const marlRect& content) override;
    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void rightMousePressed(MouseEvent& event) override;
    void keyTyped(KeyEvent& event) override;
    void keyDelete(KeyEvent& event) override;
    void keyBackspace(KeyEvent& event) override;

    marlString getSelectedDate() const;
    int formatSelectedDate(marlString& out) const;
    // Takes only eight characters that make a real day (years from 1900); no event.
    void setSelectedDate(const marlString& date);

    const CStateRect& getDayCell(int index) const { return m_dayCells[index]; }
    const marlRect& getMonthCell(int month) const { return m_monthCells[month - 1]; }
    const marlRect& getSkipButton() const { return m_skipButton; }
    const marlRect& getTodayButton() const { return m_todayButton; }
    const marlRect& getYearDownButton() const { return m_yearDownButton; }
    const marlRect& getYearUpButton() const { return m_yearUpButton; }
    // The year the header shows: the one being typed, else the date's.
    int getShownYear() const { return m_typedYear.shown(m_year); }

private:
    void skip();

    int m_year = 2000;
    int m_month = 1;
    int m_day = 1;
    CStateRect m_dayCells[kDayCells];
    marlRect m_monthCells[12];
    marlRect m_skipButton;
    marlRect m_todayButton;
    marlRect m_yearDownButton;
    marlRect m_yearUpButton;
    marlTypedYear m_typedYear;
};
