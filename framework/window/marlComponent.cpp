#include "marlComponent.h"

#include "marlApplication.h"
#include "marlContainer.h"
#include "marlDrawable.h"
#include "marlFont.h"
#include "marlMessageBox.h"
#include "marlTheme.h"
#include "marlWindow.h"

marlComponent::marlComponent()
    : m_fontFace(getDefaultFontName()), m_fontSize(getDefaultFontSize()), m_className(L"marlComponent"),
      m_id(marlApplication::getInstance().nextComponentId()) {
    getDefaultForegroundColor(m_textColor);
    getDefaultBackgroundColor(m_fillColor);
}

marlComponent::marlComponent(const marlComponent& other) = default;
marlComponent& marlComponent::operator=(const marlComponent& other) = default;
marlComponent::~marlComponent() = default;

int marlComponent::isContainer() {
    return 0;
}

marlDrawable* marlComponent::getDrawable(marlComponent* component) {
    return m_parent ? m_parent->getDrawable(component) : nullptr;
}

int marlComponent::closeWindow() {
    return m_parent ? m_parent->closeWindow() : 0;
}

marlWindow* marlComponent::getOwnerWindow() {
    if (m_ownerWindow)
        return m_ownerWindow;
    if (!m_parent)
        return nullptr;
    marlWindow* owner = m_parent->getOwnerWindow();
    if (owner)
        m_ownerWindow = owner;
    return owner;
}

int marlComponent::isWindow() {
    return 0;
}

void marlComponent::getCursorPos(int& x, int& y) {
    x = 0;
    y = 0;
    if (marlWindow* owner = getOwnerWindow())
        owner->getCursorPos(x, y);
}

void marlComponent::showTooltip(int x, int y, const marlString& text) {
    if (m_parent)
        m_parent->showTooltip(x, y, text);
}

void marlComponent::hideTooltip() {
    if (m_parent)
        m_parent->hideTooltip();
}

int marlComponent::validate() {
    return 1;
}

void marlComponent::clientToScreen(marlPoint& point) {
    if (marlWindow* owner = getOwnerWindow())
        owner->clientToScreen(point);
}

void marlComponent::screenToClient(marlPoint& point) {
    if (marlWindow* owner = getOwnerWindow())
        owner->screenToClient(point);
}

bool marlComponent::containsPoint(int x, int y) {
    return x >= m_x && x <= m_x + m_width && y >= m_y && y <= m_y + m_height;
}

void marlComponent::paint(marlDrawable*, const marlRect&) {}
void marlComponent::mousePressed(MouseEvent&) {}
void marlComponent::mouseReleased(MouseEvent&) {}
void marlComponent::mouseDoubleClicked(MouseEvent&) {}
void marlComponent::rightMousePressed(MouseEvent&) {}
void marlComponent::mouseMoved(MouseEvent&) {}
void marlComponent::mouseWheel(MouseEvent&) {}
void marlComponent::keyTyped(KeyEvent&) {}
void marlComponent::keyArrowUp(KeyEvent&) {}
void marlComponent::keyArrowDown(KeyEvent&) {}
void marlComponent::keyPageUp(KeyEvent&) {}
void marlComponent::keyPageDown(KeyEvent&) {}
void marlComponent::keyArrowLeft(KeyEvent&) {}
void marlComponent::keyArrowRight(KeyEvent&) {}
void marlComponent::keyHome(KeyEvent&) {}
void marlComponent::keyEnd(KeyEvent&) {}
void marlComponent::keyInsert(KeyEvent&) {}
void marlComponent::keyDelete(KeyEvent&) {}
void marlComponent::keyBackspace(KeyEvent&) {}
void marlComponent::keyEnter(KeyEvent&) {}
int marlComponent::keyTab(KeyEvent&) {
    return 0;
}
void marlComponent::keyEscape(KeyEvent&) {}
int marlComponent::usesWindowKey(int) {
    return 0;
}
void marlComponent::keyF1(KeyEvent&) {}
void marlComponent::keyF2(KeyEvent&) {}
void marlComponent::keyF3(KeyEvent&) {}
void marlComponent::keyF4(KeyEvent&) {}
void marlComponent::keyF5(KeyEvent&) {}
void marlComponent::keyF6(KeyEvent&) {}
void marlComponent::keyF7(KeyEvent&) {}
void marlComponent::keyF8(KeyEvent&) {}
void marlComponent::keyF9(KeyEvent&) {}
void marlComponent::keyF10(KeyEvent&) {}
void marlComponent::keyF11(KeyEvent&) {}
void marlComponent::keyF12(KeyEvent&) {}
void marlComponent::focusGained(FocusEvent&) {}
void marlComponent::focusLost(FocusEvent&) {}
void marlComponent::windowCreated(WindowEvent&) {}
void marlComponent::windowOpened(WindowEvent&) {}
int marlComponent::canClose(WindowEvent&) {
    return 1;
}
void marlComponent::windowClosed(WindowEvent&) {}
void marlComponent::windowResized() {}
void marlComponent::windowDestroyed() {}
void marlComponent::closeRequested() {}
int marlComponent::isScrollable() {
    return 0;
}
int64_t marlComponent::getLineCount() {
    return 0;
}
int64_t marlComponent::getFirstVisibleLine() {
    return 0;
}
int marlComponent::getVisibleLineCount() {
    return 0;
}
void marlComponent::scrollToLine(int64_t) {}

int marlComponent::hasFocus() const {
    return marlApplication::getInstance().getFocusedComponentId() == m_id ? 1 : 0;
}

bool marlComponent::canRepaint() const {
    return m_paintEnabled && m_width != 0 && m_height != 0 && isVisible();
}

void marlComponent::setSize(int width, int height) {
    m_width = width;
    m_height = height;
}

void marlComponent::setLocation(int x, int y) {
    m_x = x;
    m_y = y;
}

void marlComponent::setBounds(int x, int y, int width, int height) {
    setLocation(x, y);
    setSize(width, height);
}

void marlComponent::repaint() {
    if (!canRepaint())
        return;
    if (marlDrawable* drawable = getDrawable(this))
        paintComponent(drawable);
}

void marlComponent::setEnabled(int flag) {
    m_enabled = flag;
    repaint();
}

void marlComponent::setPaintEnabled(int flag) {
    m_paintEnabled = flag;
    repaint();
}

void marlComponent::setTextColor(const marlColor& color) {
    m_textColor = color;
    m_ownTextColor = 1;
    repaint();
}

void marlComponent::setFillColor(const marlColor& color) {
    m_fillColor = color;
    m_ownFillColor = 1;
    m_fillFollowsTheme = 0;
    repaint();
}

void marlComponent::setAlignment(int code) {
    m_alignment = code;
    repaint();
}

void marlComponent::setFont(const marlString& face, int size, int style1, int style2) {
    m_fontFace = face;
    m_fontSize = size;
    m_fontStyle1 = style1;
    m_fontStyle2 = style2;
    repaint();
}

void marlComponent::setVisible(int flag) {
    if (flag == m_visible)
        return;
    m_visible = flag;
    // Panels pass the state on to the whole subtree below them.
    if (m_className.equalsIgnoreCaseChars(L"marlTablePanel") ||
        m_className.equalsIgnoreCaseChars(L"marlTabbedPane") ||
        m_className.equalsIgnoreCaseChars(L"marlCardPanel")) {
        if (auto* container = dynamic_cast<marlContainer*>(this))
            container->setDisplayed(flag);
    }
    if (m_parent)
        m_parent->repaint();
    else
        repaint();
}

void marlComponent::getTextColor(marlColor& color) const {
    if (m_ownTextColor)
        color = m_textColor;
    else
        getDefaultForegroundColor(color);
}

void marlComponent::getFillColor(marlColor& color) const {
    if (m_ownFillColor)
        color = m_fillColor;
    else
        getDefaultBackgroundColor(color);
}

int marlComponent::getEffectiveColors(marlColor& fill, marlColor& text) const {
    if (m_ownFillColor)
        fill = m_fillColor;
    else
        getThemeFaceColor(fill);
    if (m_ownTextColor)
        text = m_textColor;
    else
        getThemeTextColor(text);
    return 1;
}

void marlComponent::setAction(std::function<void()> action) {
    if (action)
        m_action = [run = std::move(action)](ActionEvent&) { run(); };
    else
        m_action = nullptr;
}

void marlComponent::setAction(std::function<void(ActionEvent&)> action) {
    m_action = std::move(action);
}

namespace {

// Runs a copy, so an action that replaces itself runs to its end.
template <typename Event> void runOwnAction(const std::function<void(Event&)>& action, Event& event) {
    if (action) {
        const auto copy = action;
        copy(event);
    }
}

} // namespace

void marlComponent::fireActionEvent(ActionEvent& event) {
    runOwnAction(m_action, event);
    if (m_actionHandler)
        m_actionHandler->actionPerformed(event);
}

void marlComponent::fireDataChangeEvent(ChangeEvent& event) {
    runOwnAction(m_changeAction, event);
    if (m_dataChangeHandler)
        m_dataChangeHandler->dataChanged(event);
}

void marlComponent::fireSelectionEvent(SelectionEvent& event) {
    runOwnAction(m_selectionAction, event);
    if (m_selectionHandler)
        m_selectionHandler->selectionChanged(event);
}

void marlComponent::fireMouseEvent(MouseEvent& event) {
    runOwnAction(m_mouseAction, event);
    if (m_mouseHandler)
        m_mouseHandler->mouseClicked(event);
}

void marlComponent::showInfoMessage(const marlString& text, const marlString& title) {
    showInformationMessage(this, text, title);
}

void marlComponent::showWarningMessage(const marlString& text, const marlString& title) {
    ::showWarningMessage(this, text, title);
}

int marlComponent::showErrorMessage(const marlString& text, const marlString& title, int) {
    ::showErrorMessage(this, text, title);
    return 1; // what the box answers for its OK button
}

int marlComponent::askQuestion(const marlString& text, const marlString& title, int kind) {
    return ::askQuestion(this, text, title, kind);
}

void marlComponent::focusComponent(marlComponent* target) {
    if (marlWindow* owner = getOwnerWindow())
        owner->setFocusTo(target);
}

void marlComponent::setCursor(int kind) {
    if (marlWindow* owner = getOwnerWindow())
        owner->setCursor(kind);
}

void marlComponent::setCell(int column, int row, int columnSpan, int rowSpan) {
    m_cellColumn = column;
    m_cellRow = row;
    m_cellColumnSpan = columnSpan;
    m_cellRowSpan = rowSpan;
}
