// The push button: a caption, an optional image, and an ActionEvent (code and source = the
// button's id) on a click or on Space while it holds the focus.
#pragma once

#include "marlComponent.h"
#include "marlCutTextHint.h"

constexpr int marlImageAbove = 2;
constexpr int marlImageLeft = 3;

class marlButton : public marlComponent {
public:
    marlButton();
    ~marlButton() override;

    void paint(marlDrawable* drawable, const marlRect& content) override;
    void mousePressed(MouseEvent& event) override;
    void mouseReleased(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void mouseMoved(MouseEvent& event) override;
    void keyTyped(KeyEvent& event) override;
    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;

    // Stores the translation of the text as the component's caption.
    void setText(const marlString& text);
    marlString getText() const { return getCaption(); }
    void setImage(const marlString& fileName, int imageFlag);
    const marlString& getImage() const { return m_imageFile; }
    void setImagePosition(int position);
    int getImagePosition() const { return m_imagePosition; }
    int isPressed() const { return m_pressed; }
    // The caption, when the last paint cut it short.
    const marlCutTexts& cutTexts() const { return m_cutTexts; }

    // A committing button (pay, save, settle) acts once per deliberate press: the second click
    // of a double click and an auto-repeated Space only show the press. Off by default, since
    // keypads count a double tap as two presses.
    void setSinglePress(int flag) { m_singlePress = flag; }
    int isSinglePress() const { return m_singlePress; }

    // Raises the action when the button is shown and enabled.
    void activate();

    // Bit 30 of a key event's data marks a key held down and repeated, as on Windows.
    static constexpr int32_t kRepeatedKeyBit = 1 << 30;

private:
    bool isImageAlone() const;

    marlString m_imageFile;
    int m_imageFlag = 0;
    int m_imagePosition = marlImageLeft;
    int m_pressed = 0;
    // Set while the press shown comes from a double click that must not act.
    int m_pressOnlyShown = 0;
    int m_singlePress = 0;
    marlCutTexts m_cutTexts;
};
