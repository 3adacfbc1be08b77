#include "marlSeparator.h"

#include "marlChangeTextMenu.h"
#include "marlDrawable.h"
#include "marlFont.h"

const wchar_t* const marlSeparator::className = L"marlSeparator";

marlSeparator::marlSeparator() {
    setClassName(className);
    setAlignment(AlignLeft);
    setFocusable(0);
}

marlSeparator::~marlSeparator() = default;

void marlSeparator::setText(const marlString& heading) {
    m_heading = heading;
    repaint();
}

void marlSeparator::paint(marlDrawable* drawable, const marlRect& content) {
    if (!drawable)
        return;
    drawable->fillFaceRect(content);
    if (!isVisible())
        return;
    marlColor background;
    marlColor foreground;
    getEffectiveColors(background, foreground);
    drawable->fillRectWithColor(content, background);
    const int x = content.getX();
    const int y = content.getY();
    const int w = content.getWidth();
    const int h = content.getHeight();
    if (!m_horizontal) {
        drawable->drawVerticalSeparator(x + w / 2, y, h);
        return;
    }
    drawable->drawHorizontalSeparator(x, y + h / 2, w);
    if (m_heading.isEmpty())
        return;
    drawable->setFont(getDefaultFontName(), getDefaultFontSize(), 1, 0, 0);
    const marlString shown = marlString(L" ") + m_heading + L" ";
    const int textWidth = drawable->getTextWidth(shown);
    if (textWidth > w)
        return;
    int textX = x + (w - textWidth) / 2;
    if (getAlignment() == AlignLeft && textX - x > 30)
        textX = x + 30;
    else if (getAlignment() == AlignRight && (x + w - 1) - textX - textWidth > 30)
        textX = (x + w - 1) - 30 - textWidth;
    const marlRect area(textX, y, textWidth, h);
    drawable->fillRectWithColor(area, background);
    const marlColor saved = drawable->getForegroundColor();
    drawable->setForegroundColor(foreground);
    drawable->drawText(shown, area, AlignLeft, 1, 1);
    drawable->setForegroundColor(saved);
}

void marlSeparator::rightMousePressed(MouseEvent& event) {
    if (m_heading.isEmpty())
        return;
    if (showChangeTextMenu(this, marlPoint(event.getScreenX(), event.getScreenY()), m_heading, 1))
        repaint();
}
