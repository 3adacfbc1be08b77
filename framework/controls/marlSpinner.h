// The numeric spin control: a whole number between a decrease and an increase button, stepped
// within a range by the buttons (repeating while held), the Up and Down keys and the wheel, or
// typed at a caret. Steps raise a ChangeEvent; typing only marks the window modified. The number
// is selected when the control takes the focus and on Ctrl+A, so that what is typed replaces it.
#pragma once

#include "marlComponent.h"
#include "marlTimer.h"

class marlSpinner : public marlComponent, public marlTimerHandler {
public:
    static constexpr int64_t kIncreaseTimerId = 2034;
    static constexpr int64_t kDecreaseTimerId = 2035;
    static constexpr int kRepeatMs = 200;

    marlSpinner();
    ~marlSpinner() override;

    void paint(marlDrawable* drawable, const marlRect& content) override;
    void mousePressed(MouseEvent& event) override;
    void mouseReleased(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void mouseMoved(MouseEvent& event) override;
    void mouseWheel(MouseEvent& event) override;
    void keyTyped(KeyEvent& event) override;
    void keyArrowUp(KeyEvent& event) override;
    void keyArrowDown(KeyEvent& event) override;
    void keyArrowLeft(KeyEvent& event) override;
    void keyArrowRight(KeyEvent& event) override;
    void keyDelete(KeyEvent& event) override;
    void keyBackspace(KeyEvent& event) override;
    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;
    void timerFired(int64_t timerId) override;

    // The current number is not brought into the new range.
    void setNumericRange(int minimum, int maximum, int step);
    marlString getValue() const { return m_text; }
    // No range check: callers clamp first.
    void setValue(const marlString& text);
    void setNumberAndNotify(int number);
    void stepUp();
    void stepDown();

    int getCaretPosition() const { return m_caret; }
    const marlRect& getIncreaseButton() const { return m_increaseButton; }
    const marlRect& getDecreaseButton() const { return m_decreaseButton; }
    bool isRepeating() const { return m_increaseTimer.isRunning() || m_decreaseTimer.isRunning(); }

private:
    void stopRepeating();
    void clampCaret();
    void markOwnerModified();
    void selectText();
    // Takes the selected number out before an edit; true when there was one.
    bool dropSelectedText();

    int m_step = 1;
    int m_minimum = 0;
    int m_maximum = 99999;
    marlString m_text;
    int m_caret = 0;
    int m_selected = 0; // the whole text
    marlRect m_increaseButton;
    marlRect m_decreaseButton;
    int m_increasePressed = 0;
    int m_decreasePressed = 0;
    marlTimer m_increaseTimer;
    marlTimer m_decreaseTimer;
    int m_wheelRemainder = 0;
};
