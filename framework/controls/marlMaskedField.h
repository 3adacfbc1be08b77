// The single-line entry for values with a shape: a pattern such as a date "##/##/####", a
// telephone number, a decimal amount or an e-mail address. The editing core holds the caret,
// selection and input rules; the field adds the look, the value forms read and its events.
#pragma once

#include "marlComponent.h"
#include "marlTextFieldHelper.h"

class marlMaskedField : public marlComponent {
public:
    marlMaskedField();
    ~marlMaskedField() override;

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
    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;

    void setMask(const marlString& mask);
    void setPhoneMode();
    void setDecimalPlaces(int places);
    void setEmailMode();
    void setKeyboardEnabled(int flag);
    // A field that takes only a number (a decimal one always): a click that gives it the focus
    // selects its figure, as a Tab does, so that what is typed replaces it.
    void setHoldsNumber(int flag) { m_holdsNumber = flag; }
    int holdsNumber() const { return m_holdsNumber || m_editor.isDecimalKind() ? 1 : 0; }
    // The most characters a typed or pasted value takes (not a pattern's); 0 for no limit.
    void setMaxLength(int count) { m_editor.setMaxLength(count); }
    void setText(const marlString& text);
    // The input characters of a pattern (the 8 digits of a date, the 10 of a telephone number),
    // painted or not; the text unchanged in the other kinds.
    marlString getValue();
    // The text as shown (fitted into the mask by the last paint).
    const marlString& getText() const { return m_text; }
    const marlTextFieldHelper& getEditor() const { return m_editor; }

private:
    // Runs one editing operation of the core and reports what it changed.
    template <typename Operation> void edit(Operation operation, bool marksModified);
    void raiseChange(const marlString& oldText, const marlString& newText);
    void openKeyboard();

    marlTextFieldHelper m_editor;
    marlString m_text;
    marlString m_committedText;
    marlRect m_keyboardRect{0, 0, 1, 1};
    int m_keyboardEnabled = 1;
    int m_holdsNumber = 0;
};
