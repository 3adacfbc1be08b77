// The painting of one component with its built-in scroll bar, and the mouse dispatch that
// passes through the scroll bar before the component sees an event.
#include "marlComponent.h"

#include "marlDrawable.h"
#include "marlFont.h"
#include "marlTheme.h"
#include "marlWindow.h"

#include <algorithm>

void marlComponent::paintComponent(marlDrawable* drawable) {
    if (!drawable || !isVisible() || !m_paintEnabled || m_width == 0 || m_height == 0)
        return;
    const marlRect bounds(m_x, m_y, m_width, m_height);
    marlColor fill;
    getFillColor(fill);
    drawable->fillRectWithColor(bounds, fill);
    for (marlRect& rect : m_scrollRects)
        rect.setBounds(m_x + m_width - 1, m_y, 0, 0);
    drawable->setFont(getDefaultFontName(), getDefaultFontSize(), 0, 0, 0);

    marlRect content = bounds;
    marlRect bar;
    bool reserved = false;
    const bool scrollable = isScrollable() != 0;
    if (scrollable) {
        int page = getVisibleLineCount();
        const int64_t total = getLineCount();
        if (page <= 0) {
            // The component learns its page size from its first paint.
            paint(drawable, content);
            page = getVisibleLineCount();
        }
        reserved = page <= 0 || total > page;
        if (reserved) {
            bar.setBounds(m_x + m_width - 21, m_y, 21, m_height);
            if (bar.getX() < m_x)
                bar = bounds;
            content.setWidth(bar.getX() - m_x);
        }
    }
    paint(drawable, content);
    marlColor text;
    getTextColor(text);
    drawable->setForegroundColor(text);
    if (scrollable && reserved)
        layoutScrollBar(drawable, bar);
    if (m_border)
        drawable->drawBorder(bounds);
    if (marlWindow* owner = getOwnerWindow())
        owner->blitRect(m_x, m_y, m_width, m_height);
}

void marlComponent::layoutScrollBar(marlDrawable* drawable, const marlRect& bar) {
    const int64_t total = getLineCount();
    const int64_t first = getFirstVisibleLine();
    const int page = getVisibleLineCount();
    const int64_t last = first + page - 1;
    const int b = std::min(bar.getHeight() / 6, bar.getWidth());
    const int x = bar.getX();
    const int w = bar.getWidth();
    marlRect& top = m_scrollRects[ScrollTop];
    marlRect& pageUp = m_scrollRects[ScrollPageUp];
    marlRect& lineUp = m_scrollRects[ScrollLineUp];
    marlRect& bottom = m_scrollRects[ScrollBottom];
    marlRect& pageDownRect = m_scrollRects[ScrollPageDown];
    marlRect& lineDown = m_scrollRects[ScrollLineDown];
    marlRect& track = m_scrollRects[ScrollTrack];
    marlRect& thumb = m_scrollRects[ScrollThumb];
    top.setBounds(x, bar.getY(), w, b);
    pageUp.setBounds(x, bar.getY() + b, w, b);
    lineUp.setBounds(x, bar.getY() + 2 * b, w, b);
    bottom.setBounds(x, bar.getY() + bar.getHeight() - b, w, b);
    pageDownRect.setBounds(x, bottom.getY() - b, w, b);
    lineDown.setBounds(x, pageDownRect.getY() - b, w, b);
    const int lineUpBottom = lineUp.getY() + b - 1;
    const int trackHeight = lineDown.getY() - lineUpBottom - 1;
    if (trackHeight < 31 || total < 1 || total <= page) {
        track.setBounds(0, 0, 0, 0);
        thumb.setBounds(0, 0, 0, 0);
    } else {
        track.setBounds(x, lineUpBottom + 1, w, trackHeight);
        int thumbY = track.getY() + static_cast<int>(first * trackHeight / (total - page));
        if (thumbY + 19 > lineDown.getY() - 1)
            thumbY = lineDown.getY() - 20;
        thumb.setBounds(x, thumbY, w, 20);
    }
    marlColor face;
    drawable->fillRectWithColor(bar, getThemeFaceColor(face));
    const int upEnabled = first > 0 ? 1 : 0;
    const int downEnabled = last < total - 1 ? 1 : 0;
    drawable->drawUpButton(lineUp, upEnabled, m_pressedScrollButton == kLineUpButton);
    drawable->drawPageUpButton(pageUp, upEnabled, m_pressedScrollButton == kPageUpButton);
    drawable->drawTopButton(top, upEnabled, m_pressedScrollButton == kTopButton);
    drawable->drawDownButton(lineDown, downEnabled, m_pressedScrollButton == kLineDownButton);
    drawable->drawPageDownButton(pageDownRect, downEnabled, m_pressedScrollButton == kPageDownButton);
    drawable->drawBottomButton(bottom, downEnabled, m_pressedScrollButton == kBottomButton);
    if (thumb.getHeight() < 1) {
        const marlRect space(x, lineUpBottom + 1, w, lineDown.getY() - lineUpBottom);
        drawable->fillPaleGradient(space);
        drawable->drawBorder(space);
    } else {
        drawable->fillPaleGradient(thumb);
        drawable->drawBorder(thumb);
    }
    drawable->drawBorder(bar);
}

void marlComponent::pageDown() {
    const int64_t total = getLineCount();
    const int64_t first = getFirstVisibleLine();
    const int page = getVisibleLineCount();
    const int64_t last = first + page - 1;
    if (last >= total - 1)
        return;
    const int64_t newLast = std::min<int64_t>(last + page, total - 1);
    scrollToLine(std::max<int64_t>(0, newLast - page + 1));
    repaint();
}

void marlComponent::performScrollButton(int code) {
    const int64_t total = getLineCount();
    const int64_t first = getFirstVisibleLine();
    const int page = getVisibleLineCount();
    const int64_t last = first + page - 1;
    switch (code) {
    case kLineUpButton:
        if (first > 0) {
            scrollToLine(first - 1);
            repaint();
        }
        break;
    case kLineDownButton:
        if (last < total - 1) {
            scrollToLine(first + 1);
            repaint();
        }
        break;
    case kPageUpButton:
        if (first > 0) {
            scrollToLine(std::max<int64_t>(0, first - page));
            repaint();
        }
        break;
    case kPageDownButton:
        pageDown();
        break;
    case kTopButton:
        if (first > 0) {
            scrollToLine(0);
            repaint();
        }
        break;
    case kBottomButton:
        if (last < total - 1) {
            scrollToLine(std::max<int64_t>(0, total - page));
            repaint();
        }
        break;
    default:
        break;
    }
}

namespace {

struct ButtonCode {
    marlComponent::ScrollPart part;
    int code;
};

// The order in which presses test the buttons.
constexpr ButtonCode kButtons[] = {
    {marlComponent::ScrollLineUp, marlComponent::kLineUpButton},
    {marlComponent::ScrollLineDown, marlComponent::kLineDownButton},
    {marlComponent::ScrollPageUp, marlComponent::kPageUpButton},
    {marlComponent::ScrollPageDown, marlComponent::kPageDownButton},
    {marlComponent::ScrollTop, marlComponent::kTopButton},
    {marlComponent::ScrollBottom, marlComponent::kBottomButton},
};

} // namespace

void marlComponent::dispatchMousePressed(MouseEvent& event) {
    m_thumbDragAnchor = -1;
    if (isScrollable()) {
        const int x = event.getX();
        const int y = event.getY();
        bool onButton = false;
        for (const ButtonCode& button : kButtons) {
            if (m_scrollRects[button.part].contains(x, y)) {
                m_pressedScrollButton = button.code;
                onButton = true;
                repaint();
                break;
            }
        }
        const marlRect& track = m_scrollRects[ScrollTrack];
        const marlRect& thumb = m_scrollRects[ScrollThumb];
        if (!onButton && track.contains(x, y)) {
            const int lineUpBottom = m_scrollRects[ScrollLineUp].getBottom();
            const int thumbBottom = thumb.getY() + thumb.getHeight() - 1;
            if (y > lineUpBottom && y < thumb.getY()) {
                const int64_t first = getFirstVisibleLine();
                if (first > 0) {
                    scrollToLine(std::max<int64_t>(0, first - getVisibleLineCount()));
                    repaint();
                }
            } else if (y < m_scrollRects[ScrollLineDown].getY() && y > thumbBottom) {
                pageDown();
            } else if (thumb.getY() >= track.getY() && thumb.getY() <= track.getBottom() &&
                       thumb.getHeight() > 1) {
                m_thumbDragAnchor = y;
            }
        }
    }
    mousePressed(event);
}

void marlComponent::dispatchMouseReleased(MouseEvent& event) {
    const int code = m_pressedScrollButton;
    m_pressedScrollButton = -1;
    m_thumbDragAnchor = -1;
    repaint();
    if (isScrollable() && code >= kLineUpButton && code <= kBottomButton) {
        for (const ButtonCode& button : kButtons) {
            if (button.code != code)
                continue;
            // A release outside the pressed button is no click at all.
            if (!m_scrollRects[button.part].contains(event.getX(), event.getY()))
                return;
            performScrollButton(code);
            break;
        }
    }
    mouseReleased(event);
}

void marlComponent::dispatchMouseMoved(MouseEvent& event) {
    if (m_thumbDragAnchor > 0 && isScrollable()) {
        int cursorX = 0;
        int cursorY = 0;
        getCursorPos(cursorX, cursorY);
        if (cursorY == m_thumbDragAnchor)
            return;
        marlRect& track = m_scrollRects[ScrollTrack];
        marlRect& thumb = m_scrollRects[ScrollThumb];
        const int room = track.getHeight() - thumb.getHeight();
        const int64_t total = getLineCount();
        const int page = getVisibleLineCount();
        if (room > 0 && total > 0 && page < total) {
            const int trackBottom = track.getY() + track.getHeight() - 1;
            int thumbY = cursorY - thumb.getHeight() / 2 + 1;
            thumbY = std::max(track.getY(), std::min(thumbY, trackBottom + 1 - thumb.getHeight()));
            m_thumbDragAnchor = cursorY;
            thumb.setY(thumbY);
            int64_t first = 0;
            if (thumbY <= track.getY())
                first = 0;
            else if (thumbY + thumb.getHeight() - 1 >= trackBottom)
                first = total - page;
            else
                first = static_cast<int64_t>(thumbY - track.getY() + 1) * (total - page) / room;
            scrollToLine(first);
            repaint();
        }
        return;
    }
    mouseMoved(event);
}

void marlComponent::dispatchMouseDoubleClicked(MouseEvent& event) {
    m_thumbDragAnchor = -1;
    // The second press on the scroll-bar column belongs to the bar.
    if (isScrollable() && event.getX() >= m_scrollRects[ScrollLineUp].getX())
        return;
    mouseDoubleClicked(event);
}

void marlComponent::dispatchRightMousePressed(MouseEvent& event) {
    rightMousePressed(event);
}

void marlComponent::dispatchMouseWheel(MouseEvent& event) {
    mouseWheel(event);
}
