// Control of the headless backend for tests: in-memory windows, input injected through the
// real dispatch, a virtual clock, and scripted answers for our message boxes and popup menus.
#pragma once

#include "SurfaceTypes.h"
#include "WindowingTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::headless {

bool isActive();
void setScreenSize(int width, int height);

// Moves the virtual clock on, firing each timer as it comes due and running what it causes.
void advanceClock(std::uint64_t milliseconds);

// Input is queued as the devices would deliver it; dispatchPendingMessages (or a running loop)
// hands it to the windows. Points are client coordinates of the window.
void moveMouse(WindowHandle window, int x, int y);
// The pointer goes off the program's windows: the window it was in hears that it left. Input in
// another window than the last one tells the last one the same.
void movePointerAway();
void pressButton(WindowHandle window, MouseButton button, int x, int y);
void releaseButton(WindowHandle window, MouseButton button, int x, int y);
// A fresh click, not the second half of a double click.
void click(WindowHandle window, int x, int y);
void doubleClick(WindowHandle window, int x, int y);
void rightClick(WindowHandle window, int x, int y);
void turnWheel(WindowHandle window, int x, int y, int notches);
// Pressing a key that is already down gives an auto-repeated press.
void keyDown(int virtualKey);
void keyUp(int virtualKey);
// The modifiers go down first and come up last, as a hand would press them.
void pressKey(int virtualKey, bool ctrl = false, bool shift = false, bool alt = false);
// Each character through the key that types it on a US layout; others arrive as characters alone.
void typeText(const std::wstring& text);
// The title bar's close button.
void closeWindow(WindowHandle window);

struct ShownPrompt {
    bool isMenu = false;
    WindowHandle window = 0;
    WindowHandle owner = 0;
    std::wstring text;
    std::wstring caption;
    MessageBoxIcon icon = MessageBoxIcon::None;
    MessageBoxButtons buttons = MessageBoxButtons::Ok;
    std::vector<PopupMenuItem> items;
    // Where it stood on the screen.
    PixelRect rect;
};

// Answers, taken in the order the boxes and menus open. A box or menu without its answer
// fails the test and is closed without a choice.
void answerNextMessageBox(MessageBoxAnswer answer);
void chooseNextPopupItem(int commandId);
// The item of this text, for a menu whose commands depend on what else is listed.
void chooseNextPopupItemNamed(const std::wstring& text);
void dismissNextPopup();
// The next box or menu is left to the idle steps, which answer it by hand (keys, clicks).
void leaveNextPromptToSteps();
// Runs when a loop waits and no box or menu is due an answer; a loop that waits with nothing
// left to run fails the test and is told to quit.
void whenIdle(std::function<void()> step);
std::size_t pendingScriptSteps();
void clearScript();
const std::vector<ShownPrompt>& shownPrompts();
void clearShownPrompts();
// Where failures go; without one they are written to the error output.
void setFailureHandler(std::function<void(const std::string&)> handler);

} // namespace platform::headless
