// Static text of a form: one line in a rectangle, optionally framed or underlined, whose text
// the user can copy through a right-click menu. Never takes the focus, raises no events. A text
// wider than the rectangle is cut short with "…" and shows whole under the pointer.
#pragma once

#include "marlComponent.h"
#include "marlCutTextHint.h"

class marlLabel : public marlComponent {
public:
    static constexpr int kCopyCommand = 2024;

    marlLabel();
    marlLabel(const marlLabel& other) = default;
    marlLabel& operator=(const marlLabel& other) = default;
    ~marlLabel() override;

    void paint(marlDrawable* drawable, const marlRect& content) override;
    void rightMousePressed(MouseEvent& event) override;
    void mouseMoved(MouseEvent& event) override;

    // The text is the component's caption, shown as stored (not translated).
    void setText(const marlString& text);
    marlString getText() const { return getCaption(); }
    // Takes effect at the next repaint.
    void setUnderline(int flag) { m_underline = flag; }
    int isUnderline() const { return m_underline; }
    // The text the last paint cut short, if it did.
    const marlCutTexts& cutTexts() const { return m_cutTexts; }

private:
    int m_underline = 0;
    marlCutTexts m_cutTexts;
};
