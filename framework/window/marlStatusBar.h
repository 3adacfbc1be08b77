// The strip at the bottom of the frame: one text at its left, one at its right.
#pragma once

#include "marlComponent.h"

class marlStatusBar : public marlComponent {
public:
    marlStatusBar();
    ~marlStatusBar() override;

    void paint(marlDrawable* drawable, const marlRect& content) override;

    // Neither repaints; the next paint shows them.
    void setText(const marlString& text) { m_text = text; }
    void setSecondText(const marlString& text) { m_secondText = text; }
    const marlString& getText() const { return m_text; }
    const marlString& getSecondText() const { return m_secondText; }

private:
    marlString m_text;
    marlString m_secondText;
};
