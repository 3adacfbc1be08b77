// The compact date entry: month, day and year side by side, each with its own up and down
// button, stepped with the buttons, the wheel or the keys. Its value is a "YYYYMMDD" text that is
// always a real day of the years 0001 to 9999.
#pragma once

#include "marlComponent.h"

class marlDateSelector : public marlComponent {
public:
    enum Part { NoPart = -1, MonthPart = 0, DayPart = 1, YearPart = 2 };

    marlDateSelector();
    ~marlDateSelector() override;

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

    // Eight characters are brought onto the calendar (month into 1 .. 12, day into the month);
    // any other text selects today.
    void setDate(const marlString& date);
    marlString getDate() const;
    marlString& formatDate(marlString& out) const;

    // The text a part shows: " JAN", " 05", " 2024".
    marlString getPartText(int part) const;
    int getSelectedPart() const { return m_selectedPart; }
    const marlRect& getPartRect(int part) const { return m_parts[part]; }
    const marlRect& getUpButton(int part) const { return m_upButtons[part]; }
    const marlRect& getDownButton(int part) const { return m_downButtons[part]; }

private:
    // Repaints; a value the user changed raises an ActionEvent (setDate raises none).
    void reportUserChange(const marlString& before);
    void layout(const marlRect& content);
    int partAt(int x, int y) const;
    // The wrapping one-step moves of the arrow keys and the wheel.
    void stepUp(int part);
    void stepDown(int part);
    void clampDay();

    int m_month = 1;
    int m_day = 1;
    int m_year = 2000;
    int m_selectedPart = NoPart;
    marlRect m_parts[3];
    marlRect m_upButtons[3];
    marlRect m_downButtons[3];
};
