// The single-line text entry of every form: own caret, horizontal scrolling, mouse and keyboard
// selection, clipboard, hint text, password mode, maximum length and the on-screen keyboard
// button of touch screens. A ChangeEvent follows every edit; Enter raises an ActionEvent. A field
// that cannot be typed into cuts a long text short with "…" and shows it whole under the pointer.
#pragma once

#include "marlComponent.h"
#include "marlCutTextHint.h"
#include "marlTimer.h"

#include <functional>

class marlTextField : public marlComponent, public marlTimerHandler {
public:
    static constexpr int64_t kLeftScrollTimer = 1001;
    static constexpr int64_t kRightScrollTimer = 1002;

    marlTextField();
    // Copies every field; of the timers only their ids, never a running timer.
    marlTextField(const marlTextField& other);
    marlTextField& operator=(const marlTextField&) = delete;
    ~marlTextField() override;

    int validate() override;
    void paint(marlDrawable* drawable, const marlRect& rect) override;
    void mousePressed(MouseEvent& event) override;
    void mouseReleased(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void rightMousePressed(MouseEvent& event) override;
    void mouseMoved(MouseEvent& event) override;
    void keyTyped(KeyEvent& event) override;
    void keyArrowLeft(KeyEvent& event) override;
    void keyArrowRight(KeyEvent& event) override;
    void keyHome(KeyEvent& event) override;
    void keyEnd(KeyEvent& event) override;
    void keyInsert(KeyEvent& event) override;
    void keyDelete(KeyEvent& event) override;
    void keyBackspace(KeyEvent& event) override;
    void keyEnter(KeyEvent& event) override;
    int usesWindowKey(int virtualKey) override;
    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;
    void timerFired(int64_t timerId) override;

    void setText(const marlString& text);
    marlString getText() const { return m_text; }
    const marlString& getCommittedText() const { return m_committedText; }
    void setHintText(const marlString& text);
    void setPasswordMode();
    int isPasswordMode() const { return m_password; }
    void setMaxLength(int count) { m_maxLength = count; }
    int getMaxLength() const { return m_maxLength; }
    void setKeyboardEnabled(int flag);
    // A field that a scanner types into: the scanner ends every code with Return, so the field's
    // Return runs this action and never the window's default button or action.
    void setReturnAction(std::function<void()> action);
    bool takesReturn() const { return m_takesReturn != 0; }
    marlString getSelectedText() const;
    // The whole text selected, so that what is typed next replaces it.
    void selectAllText();
    // A field that takes only a number: a click that gives it the focus selects its figure, as a
    // Tab does, so that what is typed replaces it.
    void setHoldsNumber(int flag) { m_holdsNumber = flag; }
    int holdsNumber() const { return m_holdsNumber; }
    void copySelection();
    void paste();

    int getCaret() const { return m_caret; }
    int getFirstVisible() const { return m_firstVisible; }
    int getLastVisible() const { return m_lastVisible; }
    int getSelectionStart() const { return m_selectionStart; }
    int getSelectionEnd() const { return m_selectionEnd; }
    bool isSelecting() const { return m_selecting != 0; }
    const marlRect& getTextRect() const { return m_textRect; }
    const marlRect& getKeyboardRect() const { return m_keyboardRect; }
    // The text the last paint cut short, if it did.
    const marlCutTexts& cutTexts() const { return m_cutTexts; }
    int64_t getLeftTimerId() const { return m_leftTimer.getTimerId(); }
    int64_t getRightTimerId() const { return m_rightTimer.getTimerId(); }
    bool isScrollTimerRunning() const { return m_leftTimer.isRunning() || m_rightTimer.isRunning(); }

protected:
    void notifyTextChanged();
    int deleteSelection();

private:
    // What the field shows: the text, or one '*' a character in password mode.
    marlString shownText() const;
    bool touchKeyboardShown() const;
    void selectBetweenAnchorAndCaret();
    void endSelection() { m_selecting = 0; }
    void clampCaret();
    void stopTimers();
    void openKeyboard();
    void dragTo(int x, int y);

    int m_maxLength = -1;
    marlString m_text;
    marlString m_committedText;
    marlString m_hintText;
    int m_password = 0;
    int m_keyboardEnabled = 1;
    int m_takesReturn = 0;
    int m_holdsNumber = 0;
    marlTimer m_rightTimer;
    marlTimer m_leftTimer;
    int m_firstVisible = 0;
    int m_lastVisible = -1;
    int m_caret = 0;
    int m_rescroll = 0;
    int m_clickPending = 0;
    marlPoint m_clickPoint;
    int m_selecting = 0;
    int m_anchor = 0;
    int m_selectionStart = 0;
    int m_selectionEnd = 0;
    marlRect m_textRect;
    marlRect m_keyboardRect{0, 0, 1, 1};
    marlCutTexts m_cutTexts;
};
