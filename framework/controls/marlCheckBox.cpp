#include "marlCheckBox.h"

#include "WindowingTypes.h"
#include "marlChangeTextMenu.h"
#include "marlDrawable.h"
#include "marlRepaintOnEvent.h"
#include "marlSharedOverrides.h"
#include "marlWindow.h"

marlCheckBox::marlCheckBox() : m_eventCode(getId()) {
    setClassName(L"marlCheckBox");
    setAlignment(AlignLeft);
}

marlCheckBox::~marlCheckBox() = default;

void marlCheckBox::setText(const marlString& caption) {
    m_caption = caption;
    repaint();
}

void marlCheckBox::markOwnerModified() {
    if (marlWindow* owner = getOwnerWindow())
        owner->setModified(1);
}

void marlCheckBox::setChecked(int checked) {
    m_checked = checked;
    markOwnerModified();
    repaint();
}

void marlCheckBox::toggle() {
    if (!isEnabled() || !isVisible())
        return;
    m_checked = m_checked == 0 ? 1 : 0;
    repaint();
    ActionEvent event;
    event.setCode(m_eventCode);
    event.setSourceId(getId());
    event.setText1(m_caption);
    markOwnerModified();
    fireActionEvent(event);
}

void marlCheckBox::mousePressed(MouseEvent&) {
    if (!isEnabled() || !isVisible())
        return;
    focusComponent(this);
    toggle();
}

void marlCheckBox::mouseDoubleClicked(MouseEvent& event) {
    pressAgainOnDoubleClick(*this, event);
}

void marlCheckBox::rightMousePressed(MouseEvent& event) {
    if (showChangeTextMenu(this, marlPoint(event.getScreenX(), event.getScreenY()), m_caption, 1) != 0)
        repaint();
}

void marlCheckBox::keyTyped(KeyEvent& event) {
    if (isEnabled() && isVisible() && hasFocus() && event.getKeyCode() == platform::vk::Space)
        toggle();
}

void marlCheckBox::focusGained(FocusEvent& event) {
    repaintOnEvent(*this, event);
}

void marlCheckBox::focusLost(FocusEvent& event) {
    repaintOnEvent(*this, event);
}

void marlCheckBox::paint(marlDrawable* drawable, const marlRect& rect) {
    drawable->fillFaceRect(rect);
    if (!isVisible())
        return;
    drawable->setFont(getDefaultFontName(), 10, 0, 0, 0);
    drawable->drawCheckBoxWithText(rect, m_caption, m_checked, isEnabled(), 0, hasFocus(), 0, getAlignment(),
                                   0);
}
