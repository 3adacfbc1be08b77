// The frame's own title strip: the caption on a blue gradient and, at the right end, close,
// maximise and minimise buttons that act on the press.
#pragma once

#include "marlComponent.h"

class marlCaptionBarListener {
public:
    virtual ~marlCaptionBarListener() = default;
    virtual void minimizeButtonPressed() = 0;
    virtual void maximizeButtonPressed() = 0;
    virtual void closeButtonPressed() = 0;
};

class marlCaptionBar : public marlComponent {
public:
    marlCaptionBar();
    ~marlCaptionBar() override;

    void paint(marlDrawable* drawable, const marlRect& content) override;
    void mousePressed(MouseEvent& event) override;
    // A double click is two presses (a second close, maximise or minimise).
    void mouseDoubleClicked(MouseEvent& event) override;

    // Stores the translation; the next paint shows it.
    void setText(const marlString& text);
    const marlString& getText() const { return m_caption; }
    void setListener(marlCaptionBarListener* listener) { m_listener = listener; }
    void setMinimizeShown(int flag) { m_minimizeShown = flag; }
    void setMaximizeShown(int flag) { m_maximizeShown = flag; }
    void setCloseShown(int flag) { m_closeShown = flag; }

    // Where the last paint put the buttons; empty for a button not shown.
    const marlRect& getMinimizeRect() const { return m_minimizeRect; }
    const marlRect& getMaximizeRect() const { return m_maximizeRect; }
    const marlRect& getCloseRect() const { return m_closeRect; }

private:
    marlCaptionBarListener* m_listener = nullptr;
    marlString m_caption;
    int m_minimizeShown = 0;
    int m_maximizeShown = 0;
    int m_closeShown = 0;
    marlRect m_minimizeRect;
    marlRect m_maximizeRect;
    marlRect m_closeRect;
};
