// One yes/no box with a caption. A user toggle raises an ActionEvent and marks the owner window
// modified; setChecked marks it modified too, without an event.
#pragma once

#include "marlComponent.h"

class marlCheckBox : public marlComponent {
public:
    marlCheckBox();
    ~marlCheckBox() override;

    void setText(const marlString& caption);
    const marlString& getText() const { return m_caption; }
    void setChecked(int checked);
    int isChecked() const { return m_checked; }
    // The user's toggle: flips the state and raises the event.
    void toggle();

    void paint(marlDrawable* drawable, const marlRect& rect) override;
    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void rightMousePressed(MouseEvent& event) override;
    void keyTyped(KeyEvent& event) override;
    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;

private:
    void markOwnerModified();

    marlString m_caption;
    int m_checked = 0;
    int64_t m_eventCode = 0;
};
