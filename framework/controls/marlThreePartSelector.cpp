#include "marlThreePartSelector.h"

#include "marlDrawable.h"
#include "marlSelectorParts.h"
#include "marlSharedOverrides.h"
#include "marlTheme.h"

marlThreePartSelector::UserChange::~UserChange() {
    if (m_owner.valueText() == m_before)
        return;
    ActionEvent event;
    event.setSourceId(m_owner.getId());
    m_owner.fireActionEvent(event);
}

void marlThreePartSelector::mouseDoubleClicked(MouseEvent& event) {
    pressAgainOnDoubleClick(*this, event);
}

void marlThreePartSelector::layout(const marlRect& content) {
    layoutThreeParts(content, m_parts, m_upButtons, m_downButtons);
}

int marlThreePartSelector::partAt(int x, int y) const {
    return threePartAt(m_parts, x, y);
}

void marlThreePartSelector::paint(marlDrawable* drawable, const marlRect& content) {
    if (!drawable || !isPaintEnabled())
        return;
    drawable->fillFaceRect(content);
    if (!isVisible() || content.getWidth() == 0 || content.getHeight() == 0)
        return;
    marlColor fill;
    marlColor text;
    getFillColor(fill);
    getTextColor(text);
    drawable->fillRectWithColor(content, fill);
    drawable->setForegroundColor(text);
    layout(content);
    marlColor accent;
    marlColor accentText;
    getThemeAccentColor(accent);
    getThemeAccentTextColor(accentText);
    for (int part = 0; part < 3; ++part) {
        const marlRect& rect = m_parts[part];
        const bool selected = hasFocus() && m_selectedPart == part;
        drawable->fillGradientRect(rect, selected ? accent : fill, selected ? accent : fill);
        drawable->setForegroundColor(selected ? accentText : text);
        drawable->drawText(getPartText(part), rect, AlignLeft, 1, 1);
        if (part != 2)
            drawable->drawLine(rect.getRight(), rect.getY(), rect.getRight(), rect.getBottom() + 1);
    }
    for (int part = 0; part < 3; ++part) {
        drawable->drawUpButton(m_upButtons[part], 1, 0);
        drawable->drawDownButton(m_downButtons[part], 1, 0);
    }
    drawable->drawBorder(content);
}

void marlThreePartSelector::keyArrowLeft(KeyEvent&) {
    m_selectedPart = previousPartWrapping(m_selectedPart);
    repaint();
}

void marlThreePartSelector::keyArrowRight(KeyEvent&) {
    m_selectedPart = nextPartWrapping(m_selectedPart);
    repaint();
}

int marlThreePartSelector::keyTab(KeyEvent& event) {
    if (!tabBetweenParts(m_selectedPart, event.isShiftDown()))
        return 0;
    repaint();
    return 1;
}

void marlThreePartSelector::focusGained(FocusEvent&) {
    m_selectedPart = 0;
    repaint();
}

void marlThreePartSelector::focusLost(FocusEvent&) {
    repaint();
}
