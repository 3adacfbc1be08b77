/*
 * Drives the program's windows inside the test process through the headless platform backend.
 * Input methods turn a component into a window handle and a point, hand the event to the backend
 * and then pump, so its effects have been dispatched when they return. Answers to message boxes
 * and popups work the other way round: they are queued before the action that needs them, and the
 * destructor fails the test for those left over. Lookups ask the platform for its window list
 * afresh each time, so they follow windows that open and close.
 */
#include "WindowTestDriver.h"

#include "DrawingContext.h"
#include "Windowing.h"
#include "marlContainer.h"
#include "marlTablePanel.h"
#include "marlWindow.h"

#include <gtest/gtest.h>

namespace {

// One list for the whole process, shared by all drivers: a reader added in one test stays for
// later ones. Being a local static, it is built on first use, so readers may also be registered
// during static initialisation.
std::vector<WindowTestDriver::CaptionReader>& captionReaders() {
    static std::vector<WindowTestDriver::CaptionReader> readers;
    return readers;
}

// The component's own caption is tried first; a reader's text counts only when the reader returns
// true for this component.
bool hasCaption(marlComponent* component, const marlString& caption) {
    if (component->getCaption().equalsIgnoreCase(caption))
        return true;
    for (const WindowTestDriver::CaptionReader& reader : captionReaders()) {
        marlString text;
        if (reader(component, text) && text.equalsIgnoreCase(caption))
            return true;
    }
    return false;
}

} // namespace

WindowTestDriver::WindowTestDriver() {
    std::string error;
    platform::startWindowing(platform::BackendKind::Headless, std::string(), error);
    platform::headless::setScreenSize(1280, 1024);
    // Turns what the backend reports as a failure into a failure of the running test.
    platform::headless::setFailureHandler([](const std::string& text) { ADD_FAILURE() << text; });
}

WindowTestDriver::~WindowTestDriver() {
    // Without the headless backend there is no script to check.
    if (!platform::headless::isActive())
        return;
    const std::size_t left = platform::headless::pendingScriptSteps();
    if (left != 0)
        ADD_FAILURE() << left << " scripted answers or steps were never used";
    // Unused steps must not answer the prompts of the next test.
    platform::headless::clearScript();
}

// Keeps the platform's order, which activeWindow and findByCaption rely on when they start from
// the back. Handles without window data are skipped, as are hidden windows, popups and message
// boxes.
std::vector<marlWindow*> WindowTestDriver::windows() const {
    std::vector<marlWindow*> list;
    for (platform::WindowHandle handle : platform::listWindows())
        if (auto* window = static_cast<marlWindow*>(platform::getWindowData(handle)))
            if (platform::isWindowVisible(handle) &&
                platform::getWindowKind(handle) != platform::WindowKind::Popup &&
                platform::getWindowKind(handle) != platform::WindowKind::MessageBox)
                list.push_back(window);
    return list;
}

// When the focus is on none of the listed windows, the last one in the list stands in; null only
// when the list is empty.
marlWindow* WindowTestDriver::activeWindow() const {
    const platform::WindowHandle focus = platform::getFocus();
    for (marlWindow* window : windows())
        if (window->getHandle() == focus)
            return window;
    const std::vector<marlWindow*> list = windows();
    return list.empty() ? nullptr : list.back();
}

marlWindow* WindowTestDriver::findWindow(const marlString& title) const {
    for (marlWindow* window : windows()) {
        marlString text;
        window->getTitle(text);
        if (text.equalsIgnoreCase(title))
            return window;
    }
    return nullptr;
}

// Goes through the windows from the front of the list, each window's own id before those of its
// content. With the same id in two windows the earlier window wins, unlike findByCaption, which
// begins with the last.
marlComponent* WindowTestDriver::find(int id) const {
    for (marlWindow* window : windows()) {
        if (window->getId() == id)
            return window;
        if (marlComponent* found = window->getContentPanel()->findComponentById(id))
            return found;
    }
    return nullptr;
}

marlComponent* WindowTestDriver::findByCaption(const marlString& caption) const {
    std::vector<marlWindow*> list = windows();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        // Only visible components are collected, so a caption on a hidden page is not found.
        std::vector<marlComponent*> components;
        (*it)->getContentPanel()->collectVisibleComponents(components);
        for (marlComponent* component : components)
            if (hasCaption(component, caption))
                return component;
    }
    return nullptr;
}

void WindowTestDriver::addCaptionReader(CaptionReader reader) {
    captionReaders().push_back(std::move(reader));
}

// Gives 0 for a null component and for one that belongs to no window.
platform::WindowHandle WindowTestDriver::handleOf(marlComponent* component) {
    if (!component)
        return 0;
    marlWindow* window = component->getOwnerWindow();
    return window ? window->getHandle() : 0;
}

// The component must not be null; `click` checks that before it calls here, the other callers
// leave it to the test. Halves are rounded down: x 10 with width 25 gives 22.
void WindowTestDriver::centreOf(marlComponent* component, int& x, int& y) {
    x = component->getX() + component->getWidth() / 2;
    y = component->getY() + component->getHeight() / 2;
}

void WindowTestDriver::click(marlComponent* component) {
    if (!component) {
        ADD_FAILURE() << "click on a component that is not there";
        return;
    }
    int x = 0;
    int y = 0;
    centreOf(component, x, y);
    platform::headless::click(handleOf(component), x, y);
    pump();
}

// Reports a missing id itself, so that the failure names the id rather than just a missing
// component.
void WindowTestDriver::click(int id) {
    marlComponent* component = find(id);
    if (!component) {
        ADD_FAILURE() << "no component with id " << id;
        return;
    }
    click(component);
}

void WindowTestDriver::clickAt(marlWindow* window, int x, int y) {
    platform::headless::click(window ? window->getHandle() : 0, x, y);
    pump();
}

void WindowTestDriver::doubleClick(marlComponent* component) {
    int x = 0;
    int y = 0;
    centreOf(component, x, y);
    platform::headless::doubleClick(handleOf(component), x, y);
    pump();
}

void WindowTestDriver::rightClick(marlComponent* component) {
    int x = 0;
    int y = 0;
    centreOf(component, x, y);
    platform::headless::rightClick(handleOf(component), x, y);
    pump();
}

void WindowTestDriver::moveTo(marlComponent* component) {
    int x = 0;
    int y = 0;
    centreOf(component, x, y);
    platform::headless::moveMouse(handleOf(component), x, y);
    pump();
}

void WindowTestDriver::moveTo(marlWindow* window, int x, int y) {
    platform::headless::moveMouse(window ? window->getHandle() : 0, x, y);
    pump();
}

void WindowTestDriver::movePointerAway() {
    platform::headless::movePointerAway();
    pump();
}

// One half of a click, pumped on its own, so that a test can look at the pressed state or move the
// pointer before releaseAt.
void WindowTestDriver::pressAt(marlWindow* window, int x, int y) {
    platform::headless::pressButton(window ? window->getHandle() : 0, platform::MouseButton::Left, x, y);
    pump();
}

void WindowTestDriver::releaseAt(marlWindow* window, int x, int y) {
    platform::headless::releaseButton(window ? window->getHandle() : 0, platform::MouseButton::Left, x, y);
    pump();
}

void WindowTestDriver::turnWheel(marlComponent* component, int notches) {
    int x = 0;
    int y = 0;
    centreOf(component, x, y);
    platform::headless::turnWheel(handleOf(component), x, y, notches);
    pump();
}

void WindowTestDriver::typeText(const std::wstring& text) {
    platform::headless::typeText(text);
    pump();
}

void WindowTestDriver::pressKey(int virtualKey, bool ctrl, bool shift, bool alt) {
    platform::headless::pressKey(virtualKey, ctrl, shift, alt);
    pump();
}

void WindowTestDriver::closeWindow(marlWindow* window) {
    platform::headless::closeWindow(window ? window->getHandle() : 0);
    pump();
}

// Must be called before the action that opens the box, since that action may not return until it
// is answered. The popup methods below follow the same rule. Nothing is pumped here.
void WindowTestDriver::answerNextMessageBox(platform::MessageBoxAnswer answer) {
    platform::headless::answerNextMessageBox(answer);
}

void WindowTestDriver::chooseNextPopupItem(int commandId) {
    platform::headless::chooseNextPopupItem(commandId);
}
void WindowTestDriver::chooseNextPopupItemNamed(const std::wstring& text) {
    platform::headless::chooseNextPopupItemNamed(text);
}
void WindowTestDriver::dismissNextPopup() {
    platform::headless::dismissNextPopup();
}
void WindowTestDriver::whenIdle(std::function<void()> step) {
    platform::headless::whenIdle(std::move(step));
}

const std::vector<platform::headless::ShownPrompt>& WindowTestDriver::shownPrompts() const {
    return platform::headless::shownPrompts();
}

// Points into the backend's own list, so read it before another prompt is shown.
const platform::headless::ShownPrompt* WindowTestDriver::lastPrompt() const {
    const auto& prompts = platform::headless::shownPrompts();
    return prompts.empty() ? nullptr : &prompts.back();
}

// Does not pump, unlike the input methods; a test that expects messages to be dispatched after the
// step calls pump itself.
void WindowTestDriver::advanceClock(std::uint64_t milliseconds) {
    platform::headless::advanceClock(milliseconds);
}

bool WindowTestDriver::pump() {
    return platform::dispatchPendingMessages();
}

// Dispatches what comes before the quit message and stops there, leaving later messages in the
// queue. The quit itself is taken and not dispatched; false means the queue ran empty without one.
bool WindowTestDriver::takeQuit() {
    platform::Message message;
    while (platform::peekMessage(message)) {
        if (message.kind == platform::MessageKind::Quit)
            return true;
        platform::dispatchMessage(message);
    }
    return false;
}

bool WindowTestDriver::saveWindowPng(marlWindow* window, const std::string& path) const {
    return window && platform::saveWindowPng(window->getHandle(), path);
}

std::vector<std::string> WindowTestDriver::drawnTexts(marlWindow* window) {
    std::vector<std::string> texts;
    if (!window)
        return texts;
    // Has to be in place before the repaint and stay through the pump, in which painting may
    // happen. It refers to the local `texts`, so it is removed before returning. Texts come in
    // drawing order, repeats included.
    platform::DrawingContext::setDrawnLineListener(
        [&texts](const platform::DrawingContext::DrawnLine& line) { texts.push_back(line.text); });
    window->repaint();
    pump();
    platform::DrawingContext::setDrawnLineListener(nullptr);
    return texts;
}

bool WindowTestDriver::saveScreenPng(const std::string& path) const {
    return platform::saveScreenPng(path);
}
