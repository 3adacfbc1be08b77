// A passive divider of a form: an etched horizontal line with an optional heading centred on
// it (or set 30 pixels from one end), or an etched vertical line.
#pragma once

#include "marlComponent.h"

class marlSeparator : public marlComponent {
public:
    static const wchar_t* const className;

    marlSeparator();
    ~marlSeparator() override;

    void paint(marlDrawable* drawable, const marlRect& content) override;
    void rightMousePressed(MouseEvent& event) override;

    // Takes effect at the next repaint.
    void setHorizontal(int flag) { m_horizontal = flag; }
    int isHorizontal() const { return m_horizontal; }
    void setText(const marlString& heading);
    const marlString& getText() const { return m_heading; }

private:
    marlString m_heading;
    int m_horizontal = 1;
};
