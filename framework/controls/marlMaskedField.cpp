#include "marlMaskedField.h"

#include "marlApplication.h"
#include "marlDrawable.h"
#include "marlFont.h"
#include "marlKeyboardHook.h"
#include "marlTheme.h"
#include "marlWindow.h"

marlMaskedField::marlMaskedField() {
    setClassName(L"marlMaskedField");
    setFrameShown(1);
}

marlMaskedField::~marlMaskedField() = default;

void marlMaskedField::setMask(const marlString& mask) {
    m_editor.setPatternMask(mask);
    repaint();
}

void marlMaskedField::setPhoneMode() {
    m_editor.setPhoneMask();
    repaint();
}

void marlMaskedField::setDecimalPlaces(int places) {
    m_editor.setDecimalKind(places);
    repaint();
}

void marlMaskedField::setEmailMode() {
    m_editor.setEmailKind();
    repaint();
}

void marlMaskedField::setKeyboardEnabled(int flag) {
    m_keyboardEnabled = flag;
    repaint();
}

void marlMaskedField::setText(const marlString& text) {
    m_text = text;
    m_committedText = text;
    setValidated(0);
    repaint();
}

marlString marlMaskedField::getValue() {
    // Read from a copy: a handler that asks for the value between two keys must not leave the
    // next key working on the bare digits instead of the shown pattern.
    marlString copy = m_text;
    if (m_editor.isPatternKind() && !m_editor.getMask().isEmpty())
        return m_editor.extractInput(copy);
    return copy;
}

void marlMaskedField::raiseChange(const marlString& oldText, const marlString& newText) {
    ChangeEvent event;
    event.setCode(getId());
    event.setSourceId(getId());
    event.setChangeText1(oldText);
    event.setChangeText2(newText);
    fireDataChangeEvent(event);
}

template <typename Operation> void marlMaskedField::edit(Operation operation, bool marksModified) {
    const marlString old = m_text;
    if (!operation())
        return;
    if (marksModified)
        if (marlWindow* owner = getOwnerWindow())
            owner->setModified(1);
    repaint();
    raiseChange(old, m_text);
}

void marlMaskedField::keyTyped(KeyEvent& event) {
    const int character = event.getKeyCode();
    edit([&] { return m_editor.keyTyped(m_text, character, this); }, true);
}

void marlMaskedField::keyBackspace(KeyEvent&) {
    edit([&] { return m_editor.keyBackspace(m_text, this); }, true);
}

void marlMaskedField::keyDelete(KeyEvent&) {
    edit([&] { return m_editor.keyDelete(m_text, this); }, true);
}

void marlMaskedField::keyInsert(KeyEvent&) {
    edit([&] { return m_editor.keyInsert(m_text, this); }, false);
}

void marlMaskedField::rightMousePressed(MouseEvent& event) {
    const marlPoint point(event.getScreenX(), event.getScreenY());
    edit([&] { return m_editor.showPopupMenu(point, m_text, this); }, true);
}

void marlMaskedField::keyArrowLeft(KeyEvent&) {
    if (m_editor.keyArrowLeft(m_text, this))
        repaint();
}

void marlMaskedField::keyArrowRight(KeyEvent&) {
    if (m_editor.keyArrowRight(m_text, this))
        repaint();
}

void marlMaskedField::keyHome(KeyEvent&) {
    if (m_editor.keyHome(m_text, this))
        repaint();
}

void marlMaskedField::keyEnd(KeyEvent&) {
    if (m_editor.keyEnd(m_text, this))
        repaint();
}

void marlMaskedField::openKeyboard() {
    IKeyboardDialogHook* hook = getKeyboardDialogHook();
    if (!hook)
        return;
    int kind = 1;
    marlString mask;
    int maximum = 9;
    int places = 2;
    if (m_editor.isEmailKind()) {
        kind = 14;
    } else if (m_editor.isPhoneKind()) {
        kind = 16;
    } else if (m_editor.isPatternKind()) {
        kind = 3;
        mask = m_editor.getMask();
    } else if (m_editor.isDecimalKind()) {
        kind = 6;
        maximum = m_editor.getMaxNumber();
        places = m_editor.getDecimalPlaces();
    }
    marlString text = m_text;
    if (!hook->showKeyboard(this, kind, mask, maximum, places, getCaption(), text))
        return;
    const marlString old = m_text;
    m_text = text;
    repaint();
    raiseChange(old, m_text);
}

void marlMaskedField::mousePressed(MouseEvent& event) {
    const bool focusing = !hasFocus();
    focusComponent(this);
    if (m_keyboardEnabled && marlApplication::getInstance().getFieldButtonFlag() && isEnabled() &&
        m_keyboardRect.contains(event.getX(), event.getY())) {
        openKeyboard();
        return;
    }
    // The focus selected the figure; the click leaves it so, or the first key would go beside it.
    if (focusing && holdsNumber() && !event.isShiftDown()) {
        m_editor.focusGained(this);
        repaint();
        return;
    }
    if (m_editor.mousePressed(marlPoint(event.getX(), event.getY()), m_text, this))
        repaint();
}

void marlMaskedField::mouseReleased(MouseEvent& event) {
    m_editor.mouseReleased(marlPoint(event.getX(), event.getY()), m_text, this);
    repaint();
}

void marlMaskedField::mouseMoved(MouseEvent&) {
    if (!hasFocus())
        return;
    int x = 0;
    int y = 0;
    getCursorPos(x, y);
    if (m_editor.mouseDragged(marlPoint(x, y), m_text, this))
        repaint();
}

void marlMaskedField::mouseDoubleClicked(MouseEvent&) {
    // The caption serves as the field's help text.
    showTooltip(getX(), getY() + getHeight(), getCaption());
}

void marlMaskedField::keyEnter(KeyEvent&) {
    if (m_text.isEmpty())
        return;
    ActionEvent event;
    event.setCode(getId());
    event.setSourceId(getId());
    event.setText1(m_text);
    repaint();
    fireActionEvent(event);
}

void marlMaskedField::focusGained(FocusEvent&) {
    m_editor.focusGained(this);
    repaint();
}

void marlMaskedField::focusLost(FocusEvent&) {
    if (marlWindow* owner = getOwnerWindow())
        owner->hideCaret();
    m_editor.focusLost(this);
    repaint();
    if (!m_text.equalsIgnoreCase(m_committedText)) {
        const marlString old = m_committedText;
        m_committedText = m_text;
        raiseChange(old, m_text);
    }
}

int marlMaskedField::validate() {
    setValidated(1);
    if (!isRequired())
        return 1;
    marlString value = getValue();
    if (!value.trim().isEmpty())
        return 1;
    repaint();
    return 0;
}

void marlMaskedField::paint(marlDrawable* drawable, const marlRect& rect) {
    if (!drawable)
        return;
    drawable->fillFaceRect(rect);
    if (!isVisible())
        return;
    marlString value = getValue();
    const bool highlight = isRequired() && isValidated() && value.trim().isEmpty();
    drawable->setFont(L"Courier New", getDefaultFontSize(), 0, 0, 0);
    marlColor textColor;
    if (highlight) {
        drawable->fillRequiredFieldBackground(rect);
        getInputTextColor(textColor);
    } else {
        drawable->fillFieldBackground(rect, isEnabled());
        getThemeFieldBorderColor(textColor, isEnabled());
    }
    drawable->setForegroundColor(textColor);
    m_keyboardRect.setBounds(rect.getX() + rect.getWidth() - 1, rect.getY(), 1, 1);
    const marlRect textRect(rect.getX() + 4, rect.getY() + 2, rect.getWidth() - 4, rect.getHeight() - 4);
    m_editor.paint(drawable, textRect, m_text, hasFocus(), this);
    if (hasBorder()) {
        if (isEnabled())
            drawable->drawBorder(rect);
        else
            drawable->drawRectWithColor(rect, marlColor(204, 204, 204));
    }
}
