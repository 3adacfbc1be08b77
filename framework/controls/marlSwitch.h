// A two-way toggle: one rectangle split into two halves, each labelled with an option text.
// Its value is one of the two texts; a mouse choice raises an ActionEvent with code 1.
#pragma once

#include "marlComponent.h"

class marlSwitch : public marlComponent {
public:
    marlSwitch();
    ~marlSwitch() override;

    void setOptions(const marlString& first, const marlString& second);
    marlString getValue() const { return m_value; }
    void setValue(const marlString& text);
    const marlRect& getFirstHalf() const { return m_firstHalf; }
    const marlRect& getSecondHalf() const { return m_secondHalf; }

    void paint(marlDrawable* drawable, const marlRect& rect) override;
    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void keyArrowLeft(KeyEvent& event) override;
    void keyArrowRight(KeyEvent& event) override;
    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;

private:
    void choose(const marlString& option);
    void flip();
    void paintHalf(marlDrawable* drawable, const marlRect& half, const marlString& option);

    marlRect m_firstHalf;
    marlRect m_secondHalf;
    marlString m_value;
    marlString m_first{L"ON"};
    marlString m_second{L"OFF"};
};
