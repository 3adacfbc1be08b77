// The clock-time entry: hour, minute and AM/PM side by side, each framed with its own up and
// down button; copy and paste of the time as a four-digit 24-hour text. The value outside is an
// "HHMM" text that always lies in 0000 .. 2359.
#pragma once

#include "marlComponent.h"

class marlTimeField : public marlComponent {
public:
    enum Part { HourPart = 1, MinutePart = 2, AmPmPart = 3 };

    marlTimeField();
    ~marlTimeField() override;

    void paint(marlDrawable* drawable, const marlRect& content) override;
    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void rightMousePressed(MouseEvent& event) override;
    void mouseWheel(MouseEvent& event) override;
    void keyTyped(KeyEvent& event) override;
    void keyArrowUp(KeyEvent& event) override;
    void keyArrowDown(KeyEvent& event) override;
    void keyArrowLeft(KeyEvent& event) override;
    void keyArrowRight(KeyEvent& event) override;
    void keyInsert(KeyEvent& event) override;
    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;

    // Takes only four digits making a time 00:00 .. 23:59; anything else is ignored.
    void setTimeText(const marlString& text);
    void getTimeText(marlString& out) const;
    void toggleAmPm();
    void copyTime();
    void pasteTime();

    // The text a part shows: " 09", " 05", " PM".
    marlString getPartText(int part) const;
    int getSelectedPart() const { return m_selectedPart; }
    // Part 1 .. 3.
    const marlRect& getPartRect(int part) const { return m_parts[part - 1]; }
    const marlRect& getUpButton(int part) const { return m_upButtons[part - 1]; }
    const marlRect& getDownButton(int part) const { return m_downButtons[part - 1]; }

private:
    void layout(const marlRect& content);
    int partAt(int x, int y) const;
    bool stepUp(int part);
    bool stepDown(int part);

    int m_hour = 12;
    int m_minute = 0;
    marlString m_amPm = L"AM";
    int m_selectedPart = HourPart;
    marlRect m_parts[3];
    marlRect m_upButtons[3];
    marlRect m_downButtons[3];
};

// True when the text is four digits making a time 00:00 .. 23:59; hour and minute then hold it.
bool readClockTime(const marlString& text, int& hour, int& minute);
