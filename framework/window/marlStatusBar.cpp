/*
 * Paints a strip with two texts that share one area, one aligned left and one right, below two
 * lines along the top edge.
 */
#include "marlStatusBar.h"

#include "marlDrawable.h"
#include "marlFont.h"
#include "marlTheme.h"

marlStatusBar::marlStatusBar() {
    setClassName(L"marlStatusBar");
    setFocusable(0);
}

marlStatusBar::~marlStatusBar() = default;

void marlStatusBar::paint(marlDrawable* drawable, const marlRect& content) {
    if (!drawable)
        return;
    drawable->fillFaceRect(content);
    // A hidden bar still gets its face fill, so nothing of an earlier paint stays in its place.
    if (!isVisible())
        return;
    drawable->setFont(getDefaultFontName(), getDefaultFontSize(), 0, 0, 0);
    drawable->fillFaceRect(content);
    const int x = content.getX();
    const int y = content.getY();
    const int right = x + content.getWidth() - 1;
    // Ten pixels stay free at each side: a width of 300 leaves 280 for the texts.
    const marlRect area(x + 10, y, content.getWidth() - 20, content.getHeight());
    const marlColor saved = drawable->getForegroundColor();
    marlColor text;
    drawable->setForegroundColor(getThemeTextColor(text));
    if (!m_text.isEmpty())
        drawable->drawText(m_text, area, AlignLeft, 1, 1);
    if (!m_secondText.isEmpty())
        drawable->drawText(m_secondText, area, AlignRight, 1, 1);
    drawable->setForegroundColor(saved);
    drawable->drawLineWithColor(x, y, right, y, marlColor(255, 255, 255));
    drawable->drawLineWithColor(x, y + 1, right, y + 1, marlColor(172, 168, 153));
}
