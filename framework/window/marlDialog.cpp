#include "marlDialog.h"

#include "MessageBox.h"
#include "Windowing.h"
#include "marlDictionary.h"
#include "marlTablePanel.h"
#include "marlWindowLayer.h"
#include "marlWindowProcedure.h"

#include <initializer_list>
#include <vector>

namespace {

const wchar_t* const kDialogClass = L"MARLDialog";

bool registerDialogClass() {
    if (platform::isWindowClassRegistered(kDialogClass))
        return true;
    platform::WindowClass windowClass;
    windowClass.procedure = windowProcedure;
    windowClass.doubleClicks = true;
    return platform::registerWindowClass(kDialogClass, windowClass);
}

WindowEvent windowEventFor(const marlComponent& window) {
    WindowEvent event;
    event.setCode(window.getId());
    event.setSourceId(window.getId());
    return event;
}

// Wakes the nested loop, which then sees the closed flag without waiting for input.
void wakeLoop(int32_t handle) {
    platform::Message wake;
    wake.window = handle;
    wake.kind = platform::MessageKind::None;
    platform::postMessage(wake);
}

} // namespace

marlDialog::marlDialog() {
    setClassName(L"marlDialog");
    getContentPanel()->setParent(this);
    installWindowLayer();
}

marlDialog::~marlDialog() {
    // A dialog that goes while its window is still up takes the window with it.
    const int32_t handle = getHandle();
    if (handle != 0 && platform::isWindow(handle)) {
        detachFromNative();
        platform::destroyWindow(handle);
    }
}

marlDrawable* marlDialog::getDrawable(marlComponent*) {
    return getBuffer();
}

bool marlDialog::fillsMaximised(bool managed, const marlRect& area) const {
    // A window manager fits a maximised frame inside its work area; a screen-sized window would
    // reach under its panels and past the edge by the frame's width.
    return isFillScreen() && (managed || area.getWidth() <= 1024);
}

void marlDialog::displayChanged() {
    if (m_closed || !platform::isWindow(getHandle()))
        return;
    marlRect area;
    const bool managed = placementArea(area);
    placeAgain(getHandle(), m_askedWidth, m_askedHeight, kFullHeightReserve, fillsMaximised(managed, area));
}

int marlDialog::closeWindow() {
    return closeNativeWindow();
}

marlWindow* marlDialog::getOwnerWindow() {
    return this;
}

marlWindow* marlDialog::getWindow() {
    return this;
}

void marlDialog::closeRequested() {
    closeWindow();
}

void marlDialog::actionPerformed(ActionEvent&) {}

namespace {

bool isLive(const marlComponent* component) {
    return component && component->isVisible() && component->isEnabled();
}

bool isButton(const marlComponent* component) {
    return component->getClassName().equalsIgnoreCaseChars(L"marlButton");
}

void press(marlComponent* component) {
    ActionEvent pressed;
    pressed.setCode(component->getId());
    pressed.setSourceId(component->getId());
    component->fireActionEvent(pressed);
}

// The first live button of the shown components whose caption is the first of the captions
// that one has.
marlComponent* buttonCaptioned(const std::vector<marlComponent*>& shown,
                               std::initializer_list<const wchar_t*> captions) {
    for (const wchar_t* caption : captions) {
        const marlString wanted = translateLabel(caption);
        for (marlComponent* component : shown)
            if (isLive(component) && isButton(component) && component->getCaption().equalsIgnoreCase(wanted))
                return component;
    }
    return nullptr;
}

} // namespace

void marlDialog::onUnusedEscape() {
    // Escape gives up a dialog as its Cancel button does, else its Close button.
    std::vector<marlComponent*> shown;
    visibleComponents(shown);
    if (marlComponent* button = buttonCaptioned(shown, {L"Cancel", L"Close"}))
        press(button);
}

marlComponent* marlDialog::defaultButton() {
    if (isLive(m_defaultButton))
        return m_defaultButton;
    std::vector<marlComponent*> shown;
    visibleComponents(shown);
    return buttonCaptioned(shown, {L"OK", L"Save", L"Select", L"Done", L"Login", L"Clock In", L"Clock Out",
                                   L"Yes", L"Apply", L"Open", L"Calculate", L"Display Report", L"Preview",
                                   L"Edit", L"Filter", L"Close"});
}

marlComponent* marlDialog::returnTarget() {
    marlComponent* holder = focusHolder();
    if (!isLive(holder))
        return defaultButton();
    if (isButton(holder) || handlesEnterKey() || holder->usesWindowKey(platform::vk::Return))
        return holder;
    const marlString kind = holder->getClassName();
    // Return writes a line in a text area and chooses in an edited cell's list.
    if (kind.equalsIgnoreCaseChars(L"marlTextArea") ||
        kind.equalsIgnoreCaseChars(L"marlScrollableEditableComponent"))
        return holder;
    // A field's Return is its own where the dialog hears the field; a box, a spinner, a date, a
    // grid that edits no cell have no use for it.
    const bool field =
        kind.equalsIgnoreCaseChars(L"marlTextField") || kind.equalsIgnoreCaseChars(L"marlMaskedField");
    if (field && holder->hasActionListener())
        return holder;
    marlComponent* button = defaultButton();
    return button ? button : holder;
}

void marlDialog::keyEnter(KeyEvent& event) {
    marlComponent* holder = focusHolder();
    marlComponent* target = returnTarget();
    if (handlesEnterKey() || !target || (target == holder && !isButton(holder)))
        marlWindow::keyEnter(event);
    else
        press(target);
}

void marlDialog::focusFirstField() {
    if (isLive(focusHolder()))
        return;
    if (marlComponent* first = firstField())
        setFocusTo(first);
}

marlGraphics* marlDialog::getBuffer() {
    return m_surfaces.getBufferOf(*this);
}

void marlDialog::copyToScreen(int x, int y, int width, int height) {
    m_surfaces.copyToScreenOf(*this, x, y, width, height);
}

void marlDialog::blitRect(int x, int y, int width, int height) {
    copyToScreen(x, y, width, height);
}

void marlDialog::paint(marlDrawable*, const marlRect&) {
    m_surfaces.paintContentPanelOf(*this);
}

int marlDialog::showModal(marlComponent* parent) {
    marlString title;
    getTitle(title);
    m_shownTitle = translateLabel(title);
    return run(parent);
}

int marlDialog::run(marlComponent* parent) {
    if (!parent)
        return 0;
    marlWindow* owner = nullptr;
    const marlString parentClass = parent->getClassName();
    if (parentClass.equalsIgnoreCaseChars(L"marlDialog") || parentClass.equalsIgnoreCaseChars(L"marlFrame"))
        owner = dynamic_cast<marlWindow*>(parent);
    if (!owner)
        owner = parent->getOwnerWindow();
    if (!owner)
        return 0;
    m_closed = 0;
    if (!registerDialogClass())
        return 0;
    int32_t ownerHandle = owner->getHandle();
    // A window that a dialog already holds takes no input: the new dialog goes over that dialog,
    // so that closing it gives the input back there and not to the window beneath.
    if (platform::isWindow(ownerHandle) && !platform::isWindowEnabled(ownerHandle)) {
        if (const int32_t active = platform::getEnabledPopup(ownerHandle); active != 0)
            ownerHandle = active;
    }
    const int32_t handle =
        platform::createWindow(kDialogClass, m_shownTitle.str(), platform::WindowKind::Dialog, 100, 100, 100,
                               100, platform::isWindow(ownerHandle) ? ownerHandle : 0);
    if (handle == 0) {
        platform::showMessageBox(0, L"The window of the dialog could not be created.",
                                 L"marlDialog CreateWindow Error", platform::MessageBoxIcon::None,
                                 platform::MessageBoxButtons::Ok);
        return 0;
    }
    setHandle(handle);
    m_surfaces.attachWindowSurface();
    m_surfaces.createBuffer(1200, 1000);
    platform::setWindowData(handle, static_cast<marlWindow*>(this));

    WindowEvent created = windowEventFor(*this);
    windowCreated(created);
    if (m_closed)
        return 0;

    m_askedWidth = getWidth();
    m_askedHeight = getHeight();
    marlRect area;
    const bool managed = placementArea(area);
    place(area, area.getHeight() - kFullHeightReserve);
    platform::moveWindow(handle, getX(), getY(), getWidth(), getHeight());
    // A dialog may name itself while it is being created.
    marlString title;
    getTitle(title);
    m_shownTitle = translateLabel(title);
    platform::setWindowTitle(handle, m_shownTitle.str());
    getContentPanel()->setSize(getClientWidth(), getClientHeight());
    getContentPanel()->setLocation(0, 0);
    const bool ownerWasWindow = platform::isWindow(ownerHandle);
    if (ownerWasWindow)
        platform::enableWindow(ownerHandle, false);
    platform::showWindow(handle, fillsMaximised(managed, area) ? platform::ShowCommand::Maximize
                                                               : platform::ShowCommand::Show);
    platform::updateWindow(handle);
    marlRect client;
    getClientRect(client);
    setBounds(client.getX(), client.getY(), client.getWidth(), client.getHeight());
    focusFirstField();
    m_closed = 0;
    // A shown window always has a first message, after which it counts as opened.
    wakeLoop(handle);

    bool opened = false;
    platform::Message message;
    while (platform::getMessage(message)) {
        if (m_closed)
            break;
        platform::dispatchMessage(message);
        if (!opened) {
            opened = true;
            WindowEvent event = windowEventFor(*this);
            windowOpened(event);
        }
    }
    // A quit ends the loop with the window still up; it goes now, while the dialog exists.
    if (platform::isWindow(handle)) {
        platform::destroyWindow(handle);
        setHandle(0);
    }
    m_surfaces.releaseWindowSurface();
    WindowEvent closed = windowEventFor(*this);
    windowClosed(closed);
    if (platform::isWindow(ownerHandle)) {
        platform::enableWindow(ownerHandle, true);
        platform::raiseWindow(ownerHandle);
        platform::setFocus(ownerHandle);
    }
    return 1;
}

int marlDialog::closeNativeWindow() {
    WindowEvent asking = windowEventFor(*this);
    if (!canClose(asking))
        return 0;
    const int32_t handle = getHandle();
    const bool native = platform::isWindow(handle);
    if (native) {
        const int32_t owner = platform::getOwner(handle);
        if (platform::isWindow(owner)) {
            platform::enableWindow(owner, true);
            platform::raiseWindow(owner);
            platform::setFocus(owner);
        }
    }
    WindowEvent closing = windowEventFor(*this);
    windowClosed(closing);
    if (native) {
        m_surfaces.releaseWindowSurface();
        platform::destroyWindow(handle);
        setHandle(0);
        wakeLoop(0);
    }
    m_closed = 1;
    return 1;
}
