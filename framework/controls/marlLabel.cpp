#include "marlLabel.h"

#include "marlDrawable.h"
#include "marlGlobalServices.h"
#include "marlPopupMenu.h"

marlLabel::marlLabel() {
    setClassName(L"marlLabel");
    setFocusable(0);
    setAlignment(AlignRight);
    setFont(getFontFace(), getFontSize(), 0, 0);
}

marlLabel::~marlLabel() = default;

void marlLabel::setText(const marlString& text) {
    setCaption(text);
    repaint();
}

void marlLabel::paint(marlDrawable* drawable, const marlRect& content) {
    if (!drawable)
        return;
    drawable->fillFaceRect(content);
    if (!isVisible())
        return;
    marlColor background;
    marlColor foreground;
    getEffectiveColors(background, foreground);
    drawable->setFont(getFontFace(), getFontSize(), getFontStyle1(), getFontStyle2(), 0);
    drawable->fillRectWithColor(content, background);
    drawable->setForegroundColor(foreground);
    // The space keeps right-aligned text off the edge and framed text off the left frame line.
    const int alignment = getAlignment();
    const bool spaceAfter = alignment == AlignRight;
    const bool spaceBefore = alignment == AlignLeft && hasBorder();
    const int space = spaceAfter || spaceBefore ? drawable->getTextWidth(L" ") : 0;
    m_cutTexts.clear();
    marlString shown = m_cutTexts.fit(drawable, getCaption(), content.getWidth() - space - 1, content);
    if (spaceAfter)
        shown = shown + L" ";
    else if (spaceBefore)
        shown = marlString(L" ") + shown;
    drawable->drawText(shown, content, alignment, 1, 1);
    if (hasBorder()) {
        drawable->drawBorder(content);
    } else if (m_underline) {
        const int row = content.getY() + content.getHeight() - 2;
        drawable->drawLineWithColor(content.getX(), row, content.getX() + content.getWidth() - 1, row,
                                    foreground);
    }
}

void marlLabel::mouseMoved(MouseEvent& event) {
    m_cutTexts.follow(getOwnerWindow(), event.getX(), event.getY());
}

void marlLabel::rightMousePressed(MouseEvent& event) {
    marlPopupMenu menu;
    menu.addItem(L"Copy", kCopyCommand, 1);
    if (menu.show(event.getScreenX(), event.getScreenY(), getOwnerWindow()) == kCopyCommand)
        copyToClipboard(getCaption());
}
