// The time picker: hour, minute and AM/PM side by side, each with its own up and down button,
// stepped like the date selector; the minute buttons step by a minute step and wrap within the
// hour. Its value is an "HHMM" text in 0000 .. 2359.
#pragma once

#include "marlThreePartSelector.h"

class marlTimeSelector : public marlThreePartSelector {
public:
    enum Part { NoPart = -1, HourPart = 0, MinutePart = 1, AmPmPart = 2 };

    marlTimeSelector();
    ~marlTimeSelector() override;

    void mousePressed(MouseEvent& event) override;
    void mouseWheel(MouseEvent& event) override;
    void keyArrowUp(KeyEvent& event) override;
    void keyArrowDown(KeyEvent& event) override;
    void keyPageUp(KeyEvent& event) override;
    void keyPageDown(KeyEvent& event) override;

    // Four characters only; the hour and the minute are clamped onto the clock.
    void setTime(const marlString& text);
    // A 24-hour hour and a minute, each clamped (0 .. 23, 0 .. 59).
    void setTimeValues(int hour, int minute);
    marlString getTime() const;
    // 2 .. 59 are kept; anything else is 1.
    void setMinuteStep(int step);
    int getMinuteStep() const { return m_minuteStep; }

    // The text a part shows: " 09", " 05", " PM".
    marlString getPartText(int part) const override;

private:
    marlString valueText() const override { return getTime(); }
    bool isPm() const;

    int m_hour = 12;
    int m_minute = 0;
    marlString m_amPm = L"AM";
    int m_minuteStep = 1;
};
