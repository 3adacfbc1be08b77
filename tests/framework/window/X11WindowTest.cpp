// The window layer on a real X server (a private Xvfb), driven from outside by xdotool.
#include "DesktopUnderX.h"
#include "DrawingScreen.h"
#include "PumpUntilQuiet.h"
#include "TestProcess.h"
#include "WindowFixtures.h"
#include "Windowing.h"
#include "XvfbServer.h"
#include "marlDrawable.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

using Clock = std::chrono::steady_clock;

// Runs what the server sends until it has been quiet for a while.

// A field that shows what it was typed, so that the screenshot shows it too.
class TypedField : public RecordingComponent {
public:
    using RecordingComponent::RecordingComponent;
    // Ctrl combinations are logged but not added to the text: Ctrl+A leaves a "keyTyped 65 ctrl"
    // line while the field still shows only what was typed.
    void keyTyped(KeyEvent& event) override {
        RecordingComponent::keyTyped(event);
        if (!event.isCtrlDown())
            text += static_cast<wchar_t>(event.getKeyCode());
        repaint();
    }
    void paint(marlDrawable* drawable, const marlRect& content) override {
        RecordingComponent::paint(drawable, content);
        drawable->setForegroundColor(marlColor(0, 0, 0));
        drawable->drawText(text, content, 0, 1, 1);
    }
    marlString text;
};

class ScreenshotDialog : public ScriptedDialog {
public:
    using ScriptedDialog::ScriptedDialog;
    void onCancel() override {
        // The picture is taken before the base class closes the dialog, while it is still on the
        // screen.
        shotSaved = platform::saveScreenPng(shotPath);
        ScriptedDialog::onCancel();
    }
    std::string shotPath;
    bool shotSaved = false;
};

// The timer callback is a plain function with no argument for user data, so it finds the dialog
// here. The test sets it before showModal and clears it afterwards; null means that there is
// nothing to close.
ScriptedDialog* g_runaway = nullptr;

// Ends a dialog whose input never came, so that a broken run fails instead of hanging.
void closeRunaway(platform::WindowHandle, std::uint64_t, std::uint32_t) {
    if (g_runaway)
        g_runaway->closeWindow();
}

struct X11WindowTest : ::testing::Test {
    ScratchFolder folder;
    XvfbServer server;
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(server.start(folder.path(), error)) << error;
        ASSERT_TRUE(platform::startWindowing(platform::BackendKind::X11, server.displayName(), error))
            << error;
    }
    void TearDown() override {
        // The windowing layer is a client of the server, so it disconnects before the server goes
        // away.
        platform::stopWindowing();
        server.stop();
    }
};

// The modal loop runs on this thread while a helper thread plays xdotool. A short timer starts the
// script once the loop runs, and a long one closes the dialog if Escape never arrives. The results
// are checked only after the loop has ended and the helper has been joined.
TEST_F(X11WindowTest, AClickAndTypedTextThroughTheServerReachTheDialog) {
    CallLog log;
    ScriptedFrame frame(L"ToviPointOfSale");
    ASSERT_EQ(frame.showFrame(), 1);
    pumpUntilQuiet(500);
    ScreenshotDialog dialog(L"Customer", 420, 240);
    dialog.shotPath = std::string(TOVI_BINARY_DIR) + "/x11-dialog.png";
    // Removes the picture of an earlier run, which could otherwise satisfy the size check at the
    // end.
    std::remove(dialog.shotPath.c_str());
    dialog.setHandlesEscapeKey(1);
    TypedField field(&log, "field");
    RecordingComponent button(&log, "button");
    dialog.onCreated = [&](ScriptedDialog& d) {
        // White with a frame, so that the dialog stands out on the screenshot.
        d.getContentPanel()->setFillColor(marlColor(255, 255, 255));
        d.getContentPanel()->setFrameShown(1);
        stackComponents(d.getContentPanel(), {&field, &button});
        // The script clicks the button before it types, yet the text is expected in the field, so
        // the click must not take the focus away.
        d.setFocusTo(&field);
    };
    std::thread xdotool;
    bool started = false;
    // Written by the helper thread and read by this one.
    std::atomic<bool> focused{false};
    // Once the dialog is up, a helper thread plays the script to the server while the dialog's
    // loop takes the events in; the thread only runs xdotool.
    const auto startScript = [&] {
        // Starts the script once at most; assigning to a std::thread that is still joinable would
        // end the program.
        if (started)
            return;
        started = true;
        platform::PixelRect rect;
        // xdotool takes screen coordinates, so the window's corner is added to the button's
        // centre. This is worked out here, on the thread that runs the windows, and the helper
        // gets only copies of the finished strings.
        platform::getWindowRect(dialog.getHandle(), rect);
        int x = 0;
        int y = 0;
        WindowTestDriver::centreOf(&button, x, y);
        const std::string pointX = std::to_string(rect.left + x);
        const std::string pointY = std::to_string(rect.top + y);
        xdotool = std::thread([pointX, pointY, &focused] {
            // Input before the dialog holds the keyboard would reach the frame under it; the
            // dialog's own loop runs the messages meanwhile.
            focused = testsupport::waitForFocus(
                "Customer", 20, [] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); });
            // Without the focus no input is sent. The dialog then stays open until the 60-second
            // timer closes it, and the check after the loop reports the missing focus.
            if (!focused)
                return;
            runXdotool({"mousemove", pointX, pointY, "click", "1", "sleep", "0.3"});
            runXdotool({"type", "--delay", "30", "Hello 5!"});
            runXdotool({"sleep", "0.2", "key", "ctrl+a", "sleep", "0.5", "key", "Escape"});
        });
    };
    g_runaway = &dialog;
    // The bound of the whole script, the wait for the focus included.
    platform::setTimer(frame.getHandle(), 99, 60000, closeRunaway);
    // The first message of the dialog's loop marks it opened; start the script from a timer then.
    static std::function<void()>* s_start = nullptr;
    std::function<void()> start = startScript;
    // A timer callback cannot capture anything, so it reaches the script through this static
    // pointer.
    s_start = &start;
    // Set before showModal, which blocks; the timer fires inside the dialog's loop.
    platform::setTimer(frame.getHandle(), 98, 200,
                       [](platform::WindowHandle window, std::uint64_t id, std::uint32_t) {
                           // Timers repeat, so the first call removes its own.
                           platform::killTimer(window, id);
                           if (s_start)
                               (*s_start)();
                       });
    EXPECT_EQ(dialog.showModal(&frame), 1);
    // Both pointers refer to locals of this test and are cleared before those go away.
    s_start = nullptr;
    g_runaway = nullptr;
    platform::killTimer(frame.getHandle(), 99);
    // Joined before the first ASSERT, which may leave the test: destroying a joinable thread would
    // end the program. It is not joinable if the script never started.
    if (xdotool.joinable())
        xdotool.join();

    ASSERT_TRUE(focused) << "waited 20 s for the dialog \"Customer\" to hold the input focus";
    EXPECT_EQ(dialog.result, 2) << "the dialog was not closed by the Escape key";
    const auto count = [&](const std::string& prefix) {
        // rfind with position 0 matches only at the start of a line, so "button mousePressed"
        // counts whatever coordinates and click count follow.
        return std::count_if(log.begin(), log.end(),
                             [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
    };
    EXPECT_EQ(count("button mousePressed"), 1);
    EXPECT_EQ(count("button mouseReleased"), 1);
    EXPECT_EQ(field.text, L"Hello 5!");
    // 72 is the H of "Hello", typed with Shift; 65 is the A of Ctrl+A.
    EXPECT_EQ(count("field keyTyped 72 shift"), 1);
    EXPECT_EQ(count("field keyTyped 65 ctrl"), 1);
    EXPECT_TRUE(dialog.shotSaved);
    // Opened at its end, so tellg gives the file size; a missing file gives -1 and fails the
    // check.
    std::ifstream shot(dialog.shotPath, std::ios::binary | std::ios::ate);
    EXPECT_GT(static_cast<long>(shot.tellg()), 1000L);
}

// Another program on the same display, which owns or asks for the CLIPBOARD selection.
class OtherClient {
public:
    // Uses a connection of its own, so the server treats it as a separate client. The window is
    // never mapped; it only serves as the owner or the requestor that the selection protocol asks
    // for.
    explicit OtherClient(const std::string& display) : m_display(XOpenDisplay(display.c_str())) {
        if (m_display) {
            m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
            m_clipboard = XInternAtom(m_display, "CLIPBOARD", False);
            m_utf8 = XInternAtom(m_display, "UTF8_STRING", False);
            m_property = XInternAtom(m_display, "OTHER_PASTE", False);
        }
    }
    // Closing the connection also destroys the window. After offer(), finish() must have been
    // called first, because the thread uses this connection and must be joined before its member
    // is destroyed.
    ~OtherClient() {
        if (m_display)
            XCloseDisplay(m_display);
    }
    bool isOpen() const { return m_display != nullptr; }

    // Asks for the clipboard as UTF-8 while the program's loop runs, so that it can answer;
    // a busy machine answers late, within the bound.
    std::string paste() {
        // The owner is asked to put the text into m_property on m_window and then to report with a
        // SelectionNotify event.
        XConvertSelection(m_display, m_clipboard, m_utf8, m_property, m_window, CurrentTime);
        XFlush(m_display);
        const auto giveUp = Clock::now() + std::chrono::seconds(30);
        while (Clock::now() < giveUp) {
            platform::Message message;
            // The clipboard's owner is this same program on this same thread, so its messages must
            // be handled between the checks; a blocking wait would never get an answer.
            while (platform::peekMessage(message))
                platform::dispatchMessage(message);
            XEvent event;
            if (XCheckTypedWindowEvent(m_display, m_window, SelectionNotify, &event)) {
                // A reply without a property is how an owner says that it cannot deliver the
                // requested type.
                if (event.xselection.property == None)
                    return "<refused>";
                Atom type = None;
                int format = 0;
                unsigned long count = 0;
                unsigned long remaining = 0;
                unsigned char* data = nullptr;
                // The length counts 32-bit units, so up to 4 MB is read in one go. True deletes
                // the property once it has been read to the end.
                XGetWindowProperty(m_display, m_window, m_property, 0, 1 << 20, True, AnyPropertyType, &type,
                                   &format, &count, &remaining, &data);
                // The count is in bytes, since UTF8_STRING data has format 8. The text is copied
                // before Xlib's buffer is freed.
                std::string text(reinterpret_cast<const char*>(data), count);
                XFree(data);
                return type == m_utf8 ? text : "<wrong type>";
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return "<no answer>";
    }

    // Owns the clipboard and answers one request for it from a thread of its own.
    void offer(const std::string& utf8) {
        XSetSelectionOwner(m_display, m_clipboard, m_window, CurrentTime);
        // XSync returns only after the server has handled the request, so a paste that follows
        // finds this owner and not the program's earlier text.
        XSync(m_display, False); // taken before the program asks

        // The caller goes on to wait in getClipboardText, so the answer has to come from another
        // thread. From here until finish() that thread alone should use m_display.
        m_server = std::thread([this, utf8] {
            const auto giveUp = Clock::now() + std::chrono::seconds(30);
            while (Clock::now() < giveUp) {
                XEvent event;
                if (XCheckTypedWindowEvent(m_display, m_window, SelectionRequest, &event)) {
                    const XSelectionRequestEvent& request = event.xselectionrequest;
                    XSelectionEvent reply{};
                    reply.type = SelectionNotify;
                    reply.requestor = request.requestor;
                    reply.selection = request.selection;
                    reply.target = request.target;
                    reply.time = request.time;
                    // Starts as a refusal and is changed only when the request is for UTF-8.
                    reply.property = None;
                    if (request.target == m_utf8) {
                        XChangeProperty(m_display, request.requestor, request.property, m_utf8, 8,
                                        PropModeReplace, reinterpret_cast<const unsigned char*>(utf8.data()),
                                        static_cast<int>(utf8.size()));
                        reply.property = request.property;
                    }
                    XSendEvent(m_display, request.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
                    // The thread makes no further Xlib call, so the reply must be pushed out here.
                    XFlush(m_display);
                    // One request ends the thread, even a refused one.
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    // Does nothing if offer() was never called. Otherwise it may wait until a request has been
    // answered or the 30 seconds are over.
    void finish() {
        if (m_server.joinable())
            m_server.join();
    }

private:
    Display* m_display = nullptr;
    ::Window m_window = 0;
    Atom m_clipboard = 0;
    Atom m_utf8 = 0;
    Atom m_property = 0;
    std::thread m_server;
};

TEST_F(X11WindowTest, TheClipboardIsTheClipboardSelectionInUtf8) {
    OtherClient other(server.displayName());
    ASSERT_TRUE(other.isOpen());
    ASSERT_TRUE(platform::setClipboardText(L"Caf\u00e9 \u20ac5"));
    // The literal is split because a hex escape takes in every hex digit after it: "\xac5" would
    // be read as one character.
    EXPECT_EQ(other.paste(), "Caf\xc3\xa9 \xe2\x82\xac"
                             "5");
    std::wstring own;
    ASSERT_TRUE(platform::getClipboardText(own));
    EXPECT_EQ(own, L"Caf\u00e9 \u20ac5");

    // Takes the selection away from the program, so the next read has to fetch the text from
    // another client instead of returning its own.
    other.offer("Na\xc3\xafve");
    std::wstring pasted;
    EXPECT_TRUE(platform::getClipboardText(pasted));
    other.finish();
    EXPECT_EQ(pasted, L"Na\u00efve");
}

// One gesture in two forms: a call on the headless backend and the xdotool arguments that produce
// the same on a real server. Both must describe the same points and keys, since the resulting logs
// are compared line by line.
struct InputStep {
    const char* name;
    std::function<void(platform::WindowHandle)> headless;
    std::vector<std::string> xdotool;
};

// The headless calls take points in the window and xdotool takes points on the screen. The same
// numbers serve for both because the frame fills the screen. X reports the wheel as buttons: 4 is
// a turn up and 5 a turn down.
std::vector<InputStep> inputTable() {
    namespace vk = platform::vk;
    namespace hl = platform::headless;
    return {
        {"click",
         [](platform::WindowHandle w) { hl::click(w, 100, 100); },
         {"mousemove", "100", "100", "click", "1"}},
        {"double click",
         [](platform::WindowHandle w) { hl::doubleClick(w, 300, 120); },
         {"mousemove", "300", "120", "click", "--repeat", "2", "--delay", "60", "1"}},
        {"right click",
         [](platform::WindowHandle w) { hl::rightClick(w, 200, 200); },
         {"mousemove", "200", "200", "click", "3"}},
        {"wheel up",
         [](platform::WindowHandle w) { hl::turnWheel(w, 400, 300, 1); },
         {"mousemove", "400", "300", "click", "4"}},
        {"wheel down twice",
         [](platform::WindowHandle w) {
             // The xdotool form has no mousemove and relies on the pointer still resting at
             // 400,300 from the step before, so these two steps must stay in this order.
             hl::turnWheel(w, 400, 300, -1);
             hl::turnWheel(w, 400, 300, -1);
         },
         {"click", "--repeat", "2", "--delay", "30", "5"}},
        {"typing",
         [](platform::WindowHandle) { hl::typeText(L"aZ1 ;"); },
         {"type", "--delay", "30", "aZ1 ;"}},
        {"ctrl letter", [](platform::WindowHandle) { hl::pressKey(vk::KeyA, true); }, {"key", "ctrl+a"}},
        {"editing and function keys",
         [](platform::WindowHandle) {
             // The keys stand in the same order as in the xdotool list below; F1 + 4 is its F5.
             hl::pressKey(vk::Left);
             hl::pressKey(vk::Home, false, true);
             hl::pressKey(vk::Delete);
             hl::pressKey(vk::Back);
             hl::pressKey(vk::Return);
             hl::pressKey(vk::F1 + 4);
             hl::pressKey(vk::F12, true);
             hl::pressKey(vk::Escape);
         },
         {"key", "--delay", "30", "Left", "shift+Home", "Delete", "BackSpace", "Return", "F5", "ctrl+F12",
          "Escape"}},
        {"about box",
         [](platform::WindowHandle) {
             // Headless, the answer is queued before the key that opens the box. On X11 the box
             // first gets half a second to appear, and then Return presses its button.
             hl::answerNextMessageBox(platform::MessageBoxAnswer::Ok);
             hl::pressKey(vk::KeyA + ('h' - 'a'), true, true);
         },
         {"key", "ctrl+shift+h", "sleep", "0.5", "key", "Return"}},
    };
}

// What one component of a full-screen frame hears from the table's input.
CallLog runTable(bool onX11) {
    CallLog log;
    ScriptedFrame frame;
    RecordingComponent target(&log, "target");
    frame.onCreated = [&](ScriptedFrame& f) {
        // One column and one row that both fill the panel, so the target lies under every point
        // the table uses.
        f.getContentPanel()->addColumn(marlTablePanel::FILL, -1);
        f.getContentPanel()->addRow(marlTablePanel::FILL, -1);
        f.getContentPanel()->addComponent(&target, 0, 0, 1, 1, -1);
    };
    EXPECT_EQ(frame.showFrame(), 1);
    // The window must have settled before the first input. The log is not cleared, so the calls
    // made while showing the frame are compared too.
    if (onX11)
        pumpUntilQuiet(500);
    else
        platform::dispatchPendingMessages();
    for (const InputStep& step : inputTable()) {
        // A marker line per step shows where two logs part, and makes a call that lands in the
        // wrong step count as a difference.
        log.push_back(std::string("-- ") + step.name);
        if (onX11) {
            EXPECT_TRUE(runXdotool(step.xdotool)) << step.name;
            // Waits until the server is quiet, so that late events are still logged under their
            // own step.
            pumpUntilQuiet(500);
        } else {
            step.headless(frame.getHandle());
            platform::dispatchPendingMessages();
        }
    }
    return log;
}

TEST_F(X11WindowTest, TheSameInputGivesTheSameComponentCallsOnBothBackends) {
    const CallLog onX11 = runTable(true);
    // The X11 backend started by SetUp must be stopped before the driver brings up the headless
    // one.
    platform::stopWindowing();
    CallLog headless;
    {
        // The inner block ends the driver before TearDown runs.
        WindowTestDriver driver;
        headless = runTable(false);
    }
    // Equal logs alone would not show a call that both backends lost, so the loop below also looks
    // for certain lines. For example, the Z in "aZ1 ;" must arrive as 90 with shift, and one notch
    // of the wheel down as -120.
    EXPECT_EQ(onX11, headless);
    // The table reaches every kind of call it is meant to.
    for (const char* expected :
         {"target mouseDoubleClicked 300,120 n2", "target mouseWheel -120 at 400,300",
          "target keyTyped 90 shift", "target keyTyped 65 ctrl", "target keyHome shift", "target keyF12 ctrl",
          "target rightMousePressed 200,200"})
        EXPECT_NE(std::find(headless.begin(), headless.end(), expected), headless.end()) << expected;
}

} // namespace
