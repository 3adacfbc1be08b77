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
    marlString shown = getCaption();
    const int alignment = getAlignment();
    if (alignment == AlignRight)
        shown = shown + L" ";
    else if (alignment == AlignLeft && hasBorder())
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

void marlLabel::rightMousePressed(MouseEvent& event) {
    marlPopupMenu menu;
    menu.addItem(L"Copy", kCopyCommand, 1);
    if (menu.show(event.getScreenX(), event.getScreenY(), getOwnerWindow()) == kCopyCommand)
        copyToClipboard(getCaption());
}
