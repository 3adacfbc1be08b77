// The compact date entry: month, day and year side by side, each with its own up and down
// button, stepped with the buttons, the wheel or the keys. Its value is a "YYYYMMDD" text that is
// always a real day of the years 0001 to 9999.
#pragma once

#include "marlThreePartSelector.h"

class marlDateSelector : public marlThreePartSelector {
public:
    enum Part { NoPart = -1, MonthPart = 0, DayPart = 1, YearPart = 2 };

    marlDateSelector();
    ~marlDateSelector() override;

    void mousePressed(MouseEvent& event) override;
    void mouseWheel(MouseEvent& event) override;
    void keyArrowUp(KeyEvent& event) override;
    void keyArrowDown(KeyEvent& event) override;
    void keyPageUp(KeyEvent& event) override;
    void keyPageDown(KeyEvent& event) override;

    // Eight characters are brought onto the calendar (month into 1 .. 12, day into the month);
    // any other text selects today.
    void setDate(const marlString& date);
    marlString getDate() const;
    marlString& formatDate(marlString& out) const;

    // The text a part shows: " JAN", " 05", " 2024".
    marlString getPartText(int part) const override;

private:
    marlString valueText() const override { return getDate(); }
    // The wrapping one-step moves of the arrow keys and the wheel.
    void stepUp(int part);
    void stepDown(int part);
    void clampDay();

    int m_month = 1;
    int m_day = 1;
    int m_year = 2000;
};
