/*
 * Draws a caption strip with up to three buttons and reports presses on them to a listener.
 * Painting also lays out the button rectangles, and mousePressed tests against that last layout,
 * so the two must agree on the geometry.
 */
#include "marlCaptionBar.h"

#include "marlDictionary.h"
#include "marlDrawable.h"
#include "marlFont.h"
#include "marlSharedOverrides.h"

#include <algorithm>

namespace {

const marlColor kWhite(255, 255, 255);

bool hits(const marlRect& rect, int x, int y) {
    // The size test rejects hidden buttons, whose rectangles are empty, and those squeezed to a
    // negative width on a narrow bar.
    return rect.getWidth() > 0 && rect.getHeight() > 0 && x >= rect.getX() &&
           x < rect.getX() + rect.getWidth() && y >= rect.getY() && y < rect.getY() + rect.getHeight();
}

} // namespace

marlCaptionBar::marlCaptionBar() {
    setClassName(L"marlCaptionBar");
    setFocusable(0);
}

marlCaptionBar::~marlCaptionBar() = default;

void marlCaptionBar::setText(const marlString& text) {
    m_caption = translateLabel(text);
}

void marlCaptionBar::paint(marlDrawable* drawable, const marlRect& content) {
    // Cleared before the early returns, so a bar that is not drawn keeps no button areas from an
    // earlier paint.
    m_minimizeRect.setBounds(0, 0, 0, 0);
    m_maximizeRect.setBounds(0, 0, 0, 0);
    m_closeRect.setBounds(0, 0, 0, 0);
    if (!drawable)
        return;
    // Comes before the visibility test, so a hidden bar still covers its area with the plain face
    // fill.
    drawable->fillFaceRect(content);
    if (!isVisible())
        return;
    drawable->fillBlueGradient(content);
    const int x = content.getX();
    const int y = content.getY();
    const int h = content.getHeight();
    const int right = x + content.getWidth() - 1;
    drawable->setFont(getDefaultFontName(), getDefaultFontSize(), 1, 0, 0);
    const marlColor saved = drawable->getForegroundColor();
    drawable->setForegroundColor(kWhite);
    drawable->drawText(marlString(L"   ") + m_caption, content, AlignLeft, 1, 1);

    const int buttonHeight = std::min(h - 4, 18);
    const int top = y + (h - buttonHeight) / 2;
    int edge = right - 10;
    // Places buttons from right to left, moving edge only for shown ones, so a hidden button
    // leaves no gap. With x 0 and width 200, edge starts at 189: the close button spans 169 to 189
    // and the next one ends at 164.
    auto place = [&](int shown, marlRect& rect) {
        if (!shown)
            return false;
        const int left = std::max(edge - 20, x);
        rect.setBounds(left, top, edge - left + 1, buttonHeight);
        edge = left - 5;
        return true;
    };
    if (place(m_closeShown, m_closeRect)) {
        drawable->fillRedGradient(m_closeRect);
        drawable->drawText(L"X", m_closeRect, AlignCentre, 1, 1);
        drawable->drawRectWithColor(m_closeRect, kWhite);
    }
    if (place(m_maximizeShown, m_maximizeRect))
        drawable->drawRectWithColor(m_maximizeRect, kWhite);
    if (place(m_minimizeShown, m_minimizeRect)) {
        drawable->drawText(L"-", m_minimizeRect, AlignCentre, 1, 1);
        drawable->drawRectWithColor(m_minimizeRect, kWhite);
    }
    drawable->setForegroundColor(saved);
    drawable->drawBorder(content);
}

void marlCaptionBar::mousePressed(MouseEvent& event) {
    if (!m_listener)
        return;
    const int x = event.getX();
    const int y = event.getY();
    if (hits(m_closeRect, x, y)) {
        // The flag is tested again because it may have changed since the rectangle was laid out.
        if (m_closeShown)
            m_listener->closeButtonPressed();
    } else if (hits(m_maximizeRect, x, y)) {
        if (m_maximizeShown)
            m_listener->maximizeButtonPressed();
    } else if (hits(m_minimizeRect, x, y)) {
        if (m_minimizeShown)
            m_listener->minimizeButtonPressed();
    }
}

void marlCaptionBar::mouseDoubleClicked(MouseEvent& event) {
    pressAgainOnDoubleClick(*this, event);
}
