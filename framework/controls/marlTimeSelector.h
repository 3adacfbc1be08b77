// The time picker: hour, minute and AM/PM side by side, each with its own up and down button,
// stepped like the date selector; the minute buttons step by a minute step and wrap within the
// hour. Its value is an "HHMM" text in 0000 .. 2359.
#pragma once

#include "marlComponent.h"

class marlTimeSelector : public marlComponent {
public:
    enum Part { NoPart = -1, HourPart = 0, MinutePart = 1, AmPmPart = 2 };

    marlTimeSelector();
    ~marlTimeSelector() override;

    void paint(marlDrawable* drawable, const marlRect& content) override;
    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void mouseWheel(MouseEvent& event) override;
    void keyArrowUp(KeyEvent& event) override;
    void keyArrowDown(KeyEvent& event) override;
    void keyPageUp(KeyEvent& event) override;
    void keyPageDown(KeyEvent& event) override;
    void keyArrowLeft(KeyEvent& event) override;
    void keyArrowRight(KeyEvent& event) override;
    int keyTab(KeyEvent& event) override;
    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;

    // Four characters only; the hour and the minute are clamped onto the clock.
    void setTime(const marlString& text);
    // A 24-hour hour and a minute, each clamped (0 .. 23, 0 .. 59).
    void setTimeValues(int hour, int minute);
    marlString getTime() const;
    // 2 .. 59 are kept; anything else is 1.
    void setMinuteStep(int step);
    int getMinuteStep() const { return m_minuteStep; }

    // The text a part shows: " 09", " 05", " PM".
    marlString getPartText(int part) const;
    int getSelectedPart() const { return m_selectedPart; }
    const marlRect& getPartRect(int part) const { return m_parts[part]; }
    const marlRect& getUpButton(int part) const { return m_upButtons[part]; }
    const marlRect& getDownButton(int part) const { return m_downButtons[part]; }

private:
    // A value the user changed raises an ActionEvent when the handler ends (setTime raises none).
    class UserChange {
    public:
        explicit UserChange(marlTimeSelector& owner);
        ~UserChange();

    private:
        marlTimeSelector& m_owner;
        marlString m_before;
    };

    void layout(const marlRect& content);
    bool isPm() const;

    int m_hour = 12;
    int m_minute = 0;
    marlString m_amPm = L"AM";
    int m_selectedPart = NoPart;
    int m_minuteStep = 1;
    marlRect m_parts[3];
    marlRect m_upButtons[3];
    marlRect m_downButtons[3];
};
