/*
 * Scripted mouse and keyboard input goes into the headless window system, the queue is dispatched,
 * and the texts recorded for a window are compared with the expected ones. Input waits in the
 * queue, so a test that skipped the dispatch would see nothing. Making a window already records
 * focus messages, which is why the log is cleared between the setup and the input, or the texts
 * are filtered. Time is a virtual clock that the tests move themselves, so the double-click limits
 * are exact.
 */
#include "WindowSystem.h"
#include "WindowingTestSupport.h"

using namespace platform;

namespace {

using Texts = std::vector<std::string>;

class InputTest : public HeadlessTest {};

// Each step presses and releases at a point after a pause.
struct ClickStep {
    // Virtual time that passes before the press. The release follows at the same clock time, so
    // this is also the time from the previous press to this one.
    int pauseMs;
    int x;
    int y;
};

struct DoubleClickCase {
    const char* name;
    std::vector<ClickStep> steps;
    Texts expected;
};

TEST_F(InputTest, SecondPressWithinTimeAndDistanceIsADoubleClick) {
    // The cases sit on both sides of each limit: 500 ms with 2 px on both axes still pairs, while
    // 501 ms at the same place, or 3 px on x alone after 50 ms, gives a plain LeftDown. The last
    // case shows that a double click uses up its presses, so the third one cannot pair with the
    // second.
    const std::vector<DoubleClickCase> cases = {
        {"quick, same place",
         {{0, 10, 10}, {100, 10, 10}},
         {"LeftDown 10,10", "LeftUp 10,10", "LeftDoubleClick 10,10", "LeftUp 10,10"}},
        {"at 500 ms, 2 px off",
         {{0, 10, 10}, {500, 12, 8}},
         {"LeftDown 10,10", "LeftUp 10,10", "LeftDoubleClick 12,8", "LeftUp 12,8"}},
        {"too slow",
         {{0, 10, 10}, {501, 10, 10}},
         {"LeftDown 10,10", "LeftUp 10,10", "LeftDown 10,10", "LeftUp 10,10"}},
        {"too far",
         {{0, 10, 10}, {50, 13, 10}},
         {"LeftDown 10,10", "LeftUp 10,10", "LeftDown 13,10", "LeftUp 13,10"}},
        {"third press starts again",
         {{0, 10, 10}, {50, 10, 10}, {50, 10, 10}},
         {"LeftDown 10,10", "LeftUp 10,10", "LeftDoubleClick 10,10", "LeftUp 10,10", "LeftDown 10,10",
          "LeftUp 10,10"}},
    };
    for (const DoubleClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedMessages::all().clear();
        const WindowHandle window = makeWindow(100, 100, 200, 200);
        // Without this, a first press could pair with the last one of the previous case: "too
        // slow" ends with a plain press at 10,10 and "too far" begins there 0 ms later.
        windowSystem().forgetLastClick();
        for (const ClickStep& step : c.steps) {
            headless::advanceClock(static_cast<std::uint64_t>(step.pauseMs));
            headless::pressButton(window, MouseButton::Left, step.x, step.y);
            headless::releaseButton(window, MouseButton::Left, step.x, step.y);
        }
        dispatchPendingMessages();
        Texts clicks;
        // The prefix keeps presses, releases and double clicks, and drops the pointer moves and
        // focus changes that come with them.
        for (const std::string& text : RecordedMessages::texts(window))
            if (text.rfind("Left", 0) == 0)
                clicks.push_back(text);
        EXPECT_EQ(clicks, c.expected);
        destroyWindow(window);
    }
}

TEST_F(InputTest, CtrlLettersGiveControlCharactersAsWindowsDoes) {
    struct Case {
        int key;
        wchar_t typed;
        bool ctrl;
        bool alt;
        wchar_t expected;
    };
    // For letters, [ and _ the result equals the low five bits of the typed character: 'a' is 97
    // and gives 1, '[' is 91 and gives 27, '_' is 95 and gives 31. Return, Back, digits and Space
    // follow rules of their own. Ctrl together with Alt leaves the typed character as it is, so
    // '@' survives.
    const Case cases[] = {
        {vk::KeyA, L'a', true, false, 1},      {vk::KeyA + 25, L'Z', true, false, 26},
        {vk::Return, 13, true, false, 10},     {vk::Back, 8, true, false, 127},
        {vk::Oem4, L'[', true, false, 27},     {vk::Key0 + 1, L'1', true, false, 0},
        {vk::KeyA, L'a', false, false, L'a'},  {vk::Key0 + 2, L'@', true, true, L'@'},
        {vk::OemMinus, L'_', true, false, 31}, {vk::Space, L' ', true, false, L' '},
    };
    for (const Case& c : cases)
        EXPECT_EQ(windowsCharacter(c.key, c.typed, c.ctrl, c.alt), c.expected) << "key " << c.key;
}

TEST_F(InputTest, KeysGoToTheFocusWindowWithCharactersAndAltMakesSystemKeys) {
    const WindowHandle first = makeWindow(0, 0, 100, 100);
    const WindowHandle second = makeWindow(200, 0, 100, 100);
    // The later window took the focus when it was shown. Keys name no target window, so the rest
    // of the test depends on this.
    ASSERT_EQ(getFocus(), second);
    RecordedMessages::all().clear();
    // The capital is typed with Shift (16) pressed and released around it, so it records five
    // messages where the small letter records three.
    headless::typeText(L"aB");
    headless::pressKey(vk::KeyA, true);
    headless::pressKey(vk::F4, false, false, true);
    dispatchPendingMessages();
    EXPECT_TRUE(RecordedMessages::texts(first).empty());
    const Texts expected = {"KeyDown 65", "Char 97",  "KeyUp 65", "KeyDown 16",    "KeyDown 66",
                            "Char 66",    "KeyUp 66", "KeyUp 16", "KeyDown 17",    "KeyDown 65",
                            "Char 1",     "KeyUp 65", "KeyUp 17", "SysKeyDown 18", "SysKeyDown 115"};
    Texts got = RecordedMessages::texts(second);
    // Closing the window records more messages after the Alt+F4 press, so only the first 15 are
    // compared. Taking the smaller size means a list that is too short is not padded and still
    // fails.
    got.resize(std::min(got.size(), expected.size()));
    EXPECT_EQ(got, expected);
    // Alt+F4 asked the window to close, and the default procedure destroyed it.
    EXPECT_FALSE(isWindow(second));
}

TEST_F(InputTest, DisabledWindowsGetNoInputAndCaptureTakesItAll) {
    const WindowHandle owner = makeWindow(0, 0, 300, 300);
    const WindowHandle box = makeWindow(50, 50, 100, 100, owner, WindowKind::Dialog);
    enableWindow(owner, false);
    RecordedMessages::all().clear();
    headless::click(owner, 10, 10);
    headless::typeText(L"x");
    dispatchPendingMessages();
    EXPECT_TRUE(RecordedMessages::texts(owner).empty());
    // The press on the disabled owner brought its box forward; the box has the keys.
    EXPECT_EQ(getFocus(), box);
    EXPECT_EQ(RecordedMessages::texts(box), (Texts{"KeyDown 88", "Char 120", "KeyUp 88"}));

    // With the owner enabled again, the capture alone accounts for its press going to the box.
    enableWindow(owner, true);
    RecordedMessages::all().clear();
    setCapture(box);
    // The pointer was last at 10,10 of the owner, so the press is preceded by a move to the new
    // point.
    headless::pressButton(owner, MouseButton::Left, 20, 30);
    dispatchPendingMessages();
    // Owner point (20, 30) is (-30, -20) in the box.
    EXPECT_EQ(RecordedMessages::texts(box), (Texts{"MouseMove -30,-20", "LeftDown -30,-20"}));
    releaseCapture();
}

TEST_F(InputTest, WheelNotchesAre120AndKeyStateFollowsTheMessageBeingHandled) {
    const WindowHandle window = makeWindow(10, 20, 200, 200);
    RecordedMessages::all().clear();
    headless::keyDown(vk::Control);
    headless::turnWheel(window, 5, 6, -2);
    headless::keyUp(vk::Control);
    Message message;
    bool sawWheel = false;
    // The loop is written out because the key state has to be read between taking a message and
    // the next one. Control is already released in the script by then, but its release is still
    // queued behind the wheel.
    while (peekMessage(message)) {
        if (message.kind == MessageKind::MouseWheel) {
            sawWheel = true;
            // Two notches backwards are -2 * 120 = -240. The point is the window's corner plus the
            // offset: 10 + 5 = 15 and 20 + 6 = 26.
            EXPECT_EQ(message.wheelDelta, -240);
            EXPECT_EQ(message.x, 15); // the wheel's point is on the screen
            EXPECT_EQ(message.y, 26);
            EXPECT_TRUE(isKeyDown(vk::Control));
        }
        dispatchMessage(message);
    }
    EXPECT_TRUE(sawWheel);
    EXPECT_FALSE(isKeyDown(vk::Control));
}

TEST_F(InputTest, AMoveToWherePointerIsMakesNoMotion) {
    const WindowHandle window = makeWindow(0, 0, 100, 100);
    RecordedMessages::all().clear();
    headless::moveMouse(window, 5, 5);
    // The pointer is already at 5,5, so this call adds no second MouseMove to the log.
    headless::moveMouse(window, 5, 5);
    dispatchPendingMessages();
    EXPECT_EQ(RecordedMessages::texts(window), (Texts{"MouseMove 5,5"}));
}

} // namespace
