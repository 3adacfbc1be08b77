/*
 * Windows of the "Recorder" class log each message their procedure receives and then behave as
 * ordinary windows. The log is one list for the whole program; texts() picks out one window's
 * input and focus messages and turns them into short strings for comparison. The fixture starts
 * and stops the headless system around each test and empties the log at both ends.
 */
#include "WindowingTestSupport.h"

#include <string>

using namespace platform;

namespace {

// A null name keeps a kind out of texts(), as with Paint, Size and Command. Naming another kind
// adds entries to the lists that tests compare whole.
const char* kindName(MessageKind kind) {
    switch (kind) {
    case MessageKind::KeyDown:
        return "KeyDown";
    case MessageKind::KeyUp:
        return "KeyUp";
    case MessageKind::Char:
        return "Char";
    case MessageKind::SysKeyDown:
        return "SysKeyDown";
    case MessageKind::SysChar:
        return "SysChar";
    case MessageKind::MouseMove:
        return "MouseMove";
    case MessageKind::LeftDown:
        return "LeftDown";
    case MessageKind::LeftUp:
        return "LeftUp";
    case MessageKind::LeftDoubleClick:
        return "LeftDoubleClick";
    case MessageKind::RightDown:
        return "RightDown";
    case MessageKind::RightUp:
        return "RightUp";
    case MessageKind::RightDoubleClick:
        return "RightDoubleClick";
    case MessageKind::MouseWheel:
        return "MouseWheel";
    case MessageKind::SetFocus:
        return "SetFocus";
    case MessageKind::KillFocus:
        return "KillFocus";
    case MessageKind::Close:
        return "Close";
    default:
        return nullptr;
    }
}

std::intptr_t recorder(WindowHandle window, const Message& message) {
    // Logged before the default handling, which can itself cause further messages, as when Alt+F4
    // closes the window. The log therefore keeps the order of arrival.
    RecordedMessages::all().push_back(message);
    return defaultWindowProcedure(window, message);
}

} // namespace

std::vector<Message>& RecordedMessages::all() {
    static std::vector<Message> messages;
    return messages;
}

std::vector<std::string> RecordedMessages::texts(WindowHandle window) {
    std::vector<std::string> out;
    for (const Message& message : all()) {
        const char* name = kindName(message.kind);
        if (!name || message.window != window)
            continue;
        std::string text = name;
        switch (message.kind) {
        case MessageKind::KeyDown:
        case MessageKind::KeyUp:
        case MessageKind::Char:
        case MessageKind::SysKeyDown:
        case MessageKind::SysChar:
            text += " " + std::to_string(message.key);
            break;
        case MessageKind::MouseWheel:
            text += " " + std::to_string(message.wheelDelta);
            break;
        case MessageKind::SetFocus:
        case MessageKind::KillFocus:
        case MessageKind::Close:
            break;
        // Mouse buttons and moves end here with their point. A newly named kind does too, unless
        // it gets its own case.
        default:
            text += " " + std::to_string(message.x) + "," + std::to_string(message.y);
        }
        out.push_back(text);
    }
    return out;
}

void HeadlessTest::SetUp() {
    std::string error;
    // A failed assertion here makes GoogleTest skip the test body, so no test runs without a
    // window system.
    ASSERT_TRUE(startWindowing(BackendKind::Headless, std::string(), error)) << error;
    // The handler holds this fixture, so it must not be called once the fixture is gone; TearDown
    // stops the system before that.
    headless::setFailureHandler([this](const std::string& text) { m_failures.push_back(text); });
    RecordedMessages::all().clear();
    WindowClass windowClass;
    windowClass.procedure = recorder;
    registerWindowClass(L"Recorder", windowClass);
}

void HeadlessTest::TearDown() {
    // Stopped before the log is cleared, so anything recorded while stopping is removed as well.
    stopWindowing();
    RecordedMessages::all().clear();
}

WindowHandle HeadlessTest::makeWindow(int x, int y, int width, int height, WindowHandle owner,
                                      WindowKind kind) {
    const WindowHandle window = createWindow(L"Recorder", L"recorder", kind, x, y, width, height, owner);
    showWindow(window, ShowCommand::Show);
    // Handles what showing the window has queued, so that it does not mix with the test's own
    // messages. The log keeps those entries.
    dispatchPendingMessages();
    return window;
}
