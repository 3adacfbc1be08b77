// The hint popup of a window, the one kind of hint every part shows: a hint window over the
// owner's client area, painted from an off-screen surface. It never takes the keyboard focus, so
// keys typed while it shows (a scan) still reach the focused field, nor the pointer. It goes when
// its owner closes it, and by the window system's rule for hints: when the pointer leaves the
// owner, when the owner loses the focus and when another window opens.
#pragma once

#include "marlString.h"
#include "marlTimer.h"

#include <cstdint>
#include <memory>

namespace platform {
class DrawingContext;
class Surface;
} // namespace platform

class marlGraphics;

class marlTooltip : public marlTimerHandler {
public:
    marlTooltip();
    ~marlTooltip() override;
    marlTooltip(const marlTooltip&) = delete;
    marlTooltip& operator=(const marlTooltip&) = delete;

    // The tooltip starts no timer.
    void timerFired(int64_t timerId) override;

    // The size of a hint that shows the text whole, in the hint's face with a small margin.
    static void measureText(const marlString& text, int& width, int& height);
    void setText(const marlString& text) { m_text = text; }
    const marlString& getText() const { return m_text; }
    // At the screen rectangle, over the owning native window. A popup that shows already keeps
    // its place; a hidden one is moved and shown again.
    void showPopup(int32_t owner, int x, int y, int width, int height);
    void closePopup();
    bool isShowing() const;
    int32_t getPopup() const { return m_popup; }

    // The popup's window procedure hands its messages here.
    void paintPopup();
    void popupDestroyed() { m_popup = 0; }

private:
    int32_t m_popup = 0;
    marlString m_text;
    std::unique_ptr<platform::Surface> m_surface;
    std::unique_ptr<platform::DrawingContext> m_context;
    std::unique_ptr<marlGraphics> m_graphics;
};
