/*
 * Creates, shows and closes the native window behind the application's main frame. The constructor
 * creates the window without showing it; run() then enters runLoop(), where showFrame() places and
 * shows it once, guarded by m_shown. Messages are dispatched until windowDestroyed() posts the
 * quit message. Closing goes through closeNativeWindow(), which canClose() may refuse. Drawing
 * goes to the buffer held by m_surfaces, and copyToScreen() brings it to the window.
 */
#include "marlFrame.h"

#include "ThemeIcons.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlTablePanel.h"
#include "marlWindowLayer.h"
#include "marlWindowProcedure.h"

namespace {

const wchar_t* const kFrameClass = L"MARLFrame";

WindowEvent windowEventFor(const marlComponent& window) {
    WindowEvent event;
    event.setCode(window.getId());
    event.setSourceId(window.getId());
    return event;
}

} // namespace

marlFrame::marlFrame() {
    setClassName(L"marlFrame");
    installWindowLayer();
    marlApplication::getInstance().setMainFrame(this);
    setInstance(1);
    getContentPanel()->setParent(this);
    setMaximized();
    createNativeWindow();
}

marlFrame::~marlFrame() {
    const int32_t handle = getHandle();
    // The handle is 0 after closeNativeWindow(), and may name a window that was destroyed some
    // other way, so both are checked.
    if (handle != 0 && platform::isWindow(handle)) {
        detachFromNative();
        platform::destroyWindow(handle);
    }
    // A frame that is gone is no one's main window any more.
    marlApplication& application = marlApplication::getInstance();
    // A frame built later may have taken over as main frame, and that entry must stay.
    if (application.getMainFrame() == this)
        application.setMainFrame(nullptr);
}

// Gives 1 when the window exists already, so a repeated call changes nothing, and 0 when
// registering the class or creating the window fails.
int marlFrame::createNativeWindow() {
    if (hasNativeWindow())
        return 1;
    // The window class is registered once and shared by later frames.
    if (!platform::isWindowClassRegistered(kFrameClass)) {
        platform::WindowClass windowClass;
        windowClass.procedure = windowProcedure;
        windowClass.doubleClicks = true;
        if (!platform::registerWindowClass(kFrameClass, windowClass))
            return 0;
    }
    marlString title;
    getTitle(title);
    // Position and size are provisional here; showFrame() moves the window to its computed place
    // before showing it.
    const int32_t handle =
        platform::createWindow(kFrameClass, title.str(), platform::WindowKind::Frame, 100, 100, 100, 100, 0);
    if (handle == 0)
        return 0;
    setHandle(handle);
    m_surfaces.attachWindowSurface();
    m_surfaces.createBuffer(1200, 1000);
    m_shown = false;
    const marlString classIcon = getClassIconFile();
    if (!classIcon.isEmpty())
        platform::setWindowIcon(handle, resolveImagePath(classIcon).toUtf8());
    return 1;
}

marlDrawable* marlFrame::getDrawable(marlComponent*) {
    return getBuffer();
}

int marlFrame::closeWindow() {
    closeNativeWindow();
    return 1;
}

marlWindow* marlFrame::getOwnerWindow() {
    return this;
}
marlWindow* marlFrame::getWindow() {
    return this;
}
void marlFrame::closeRequested() {
    closeNativeWindow();
}
void marlFrame::actionPerformed(ActionEvent&) {}
// The quit message ends the getMessage() loop in runLoop().
void marlFrame::windowDestroyed() {
    platform::postQuitMessage(0);
}

marlGraphics* marlFrame::getBuffer() {
    return m_surfaces.getBufferOf(*this);
}

void marlFrame::copyToScreen(int x, int y, int width, int height) {
    m_surfaces.copyToScreenOf(*this, x, y, width, height);
}

void marlFrame::blitRect(int x, int y, int width, int height) {
    copyToScreen(x, y, width, height);
}

void marlFrame::paint(marlDrawable*, const marlRect&) {
    m_surfaces.paintContentPanelOf(*this);
}

void marlFrame::run() {
    marlString title;
    getTitle(title);
    runLoop(title);
}

int marlFrame::showFrame() {
    if (!hasNativeWindow())
        return 0;
    if (m_shown)
        return 1;
    // Set before windowCreated() runs, so that a call of showFrame() from that callback returns at
    // once instead of starting over.
    m_shown = true;
    const int32_t handle = getHandle();
    platform::setWindowData(handle, static_cast<marlWindow*>(this));
    WindowEvent created = windowEventFor(*this);
    windowCreated(created);
    // windowCreated() may have closed the window; the result 0 then keeps runLoop() from waiting
    // for messages.
    if (!platform::isWindow(handle))
        return 0;
    // The size asked for is kept before place() runs, so that displayChanged() can start from it
    // again and not from an already fitted size.
    m_askedWidth = getWidth();
    m_askedHeight = getHeight();
    marlRect area;
    placementArea(area);
    // The reserve is 35 + 30 = 65 pixels, so a work area 1040 high leaves 975 for the frame.
    place(area, area.getHeight() - kFullHeightReserve);
    platform::moveWindow(handle, getX(), getY(), getWidth(), getHeight());
    marlString title;
    getTitle(title);
    platform::setWindowTitle(handle, title.str());
    getContentPanel()->setSize(getClientWidth(), getClientHeight());
    getContentPanel()->setLocation(0, 0);
    platform::showWindow(handle,
                         isFillScreen() ? platform::ShowCommand::Maximize : platform::ShowCommand::Show);
    platform::updateWindow(handle);
    marlRect client;
    getClientRect(client);
    // The bounds are read back after showing, since maximising can change the client area from
    // what was computed above.
    setBounds(client.getX(), client.getY(), client.getWidth(), client.getHeight());
    return 1;
}

void marlFrame::displayChanged() {
    // Before the first showing nothing has been placed and the asked sizes are still 0.
    if (m_shown)
        placeAgain(getHandle(), m_askedWidth, m_askedHeight, kFullHeightReserve, isFillScreen() != 0);
}

int marlFrame::runLoop(const marlString& title) {
    if (!hasNativeWindow())
        return 0;
    setTitle(title);
    if (!showFrame())
        return 0;
    // A shown window always has a first message, after which it counts as opened.
    platform::Message first;
    first.window = getHandle();
    platform::postMessage(first);
    bool opened = false;
    platform::Message message;
    while (platform::getMessage(message)) {
        platform::dispatchMessage(message);
        if (!opened) {
            opened = true;
            WindowEvent event = windowEventFor(*this);
            windowOpened(event);
        }
    }
    // Covers a window that was destroyed without closeNativeWindow(), which releases the surface
    // itself.
    m_surfaces.releaseWindowSurface();
    WindowEvent closed = windowEventFor(*this);
    windowClosed(closed);
    return 1;
}

// Gives 0 and leaves everything as it is when there is no live window or canClose() refuses.
int marlFrame::closeNativeWindow() {
    const int32_t handle = getHandle();
    if (handle == 0 || !platform::isWindow(handle))
        return 0;
    WindowEvent asking = windowEventFor(*this);
    if (!canClose(asking))
        return 0;
    // The surface belongs to the window, so it is released while the window still exists.
    m_surfaces.releaseWindowSurface();
    platform::destroyWindow(handle);
    // With the handle at 0, a second close returns early and the destructor skips its own
    // destroying.
    setHandle(0);
    return 1;
}

void marlFrame::setIconFile(const marlString& path) {
    if (!hasNativeWindow() || path.isEmpty())
        return;
    platform::setWindowIcon(getHandle(), resolveImagePath(path).toUtf8());
}

void showManualRestoreHint() {
    showErrorMessageNoOwner(
        L"Please copy the backup file manually over the current file. Make sure your application "
        L"is shut down before you do that.",
        L"Manual Restore.");
}
