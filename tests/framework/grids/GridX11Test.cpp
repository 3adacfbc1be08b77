// A cell typed into with xdotool and filled from another program's X CLIPBOARD, and a number
// cell edited as in a spreadsheet, bare and under a window manager, on a private Xvfb.
#include "DesktopUnderX.h"
#include "GridScreen.h"
#include "TempHome.h"
#include "Windowing.h"
#include "XvfbServer.h"
#include "marlFrame.h"
#include "marlGridMemory.h"
#include "marlTablePanel.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

class OneGridFrame : public marlFrame {
public:
    explicit OneGridFrame(marlComponent* grid) : m_grid(grid) { setTitle(L"Grid"); }
    void windowCreated(WindowEvent&) override {
        getContentPanel()->addColumn(marlTablePanel::FILL, -1);
        getContentPanel()->addRow(marlTablePanel::FILL, -1);
        getContentPanel()->addComponent(m_grid, 0, 0, 1, 1, -1);
    }

private:
    marlComponent* m_grid;
};

// Another program that owns the CLIPBOARD and answers requests for UTF-8 text.
class ClipboardOwner {
public:
    ClipboardOwner(const std::string& display, const std::string& text) : m_text(text) {
        m_display = XOpenDisplay(display.c_str());
        if (!m_display)
            return;
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
        const Atom clipboard = XInternAtom(m_display, "CLIPBOARD", False);
        const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
        XSetSelectionOwner(m_display, clipboard, m_window, CurrentTime);
        XSync(m_display, False);
        m_thread = std::thread([this, utf8] {
            while (!m_stop) {
                XEvent event;
                if (!XCheckTypedWindowEvent(m_display, m_window, SelectionRequest, &event)) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    continue;
                }
                const XSelectionRequestEvent& request = event.xselectionrequest;
                XSelectionEvent reply{};
                reply.type = SelectionNotify;
                reply.requestor = request.requestor;
                reply.selection = request.selection;
                reply.target = request.target;
                reply.time = request.time;
                reply.property = None;
                if (request.target == utf8) {
                    XChangeProperty(m_display, request.requestor, request.property, utf8, 8, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(m_text.data()),
                                    static_cast<int>(m_text.size()));
                    reply.property = request.property;
                    ++answered;
                }
                XSendEvent(m_display, request.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
                XFlush(m_display);
            }
        });
    }
    ~ClipboardOwner() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_display)
            XCloseDisplay(m_display);
    }
    bool isOpen() const { return m_display != nullptr; }
    std::atomic<int> answered{0};

private:
    Display* m_display = nullptr;
    Window m_window = 0;
    std::string m_text;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Pumps the program's messages until `done`, looking every 20 ms, within the bound; a failure
// names what it waited for.
::testing::AssertionResult pumpUntil(const std::function<bool()>& done, const std::string& what,
                                     int seconds = 30) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until)
            return ::testing::AssertionFailure() << "waited " << seconds << " s for " << what;
        pumpWindowMessages(20, [] { return false; });
    }
    return ::testing::AssertionSuccess();
}

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

// Sends the input with xdotool while the program runs its messages, then waits for the state
// the next step needs.
::testing::AssertionResult sendUntil(const std::vector<std::string>& input, const std::function<bool()>& done,
                                     const std::string& what) {
    std::atomic<bool> finished{false};
    bool sent = false;
    std::thread xdotool([&] {
        sent = runXdotool(input);
        finished = true;
    });
    const ::testing::AssertionResult waited =
        pumpUntil([&] { return finished && done(); }, what + " after xdotool " + joined(input));
    xdotool.join();
    if (!sent)
        return ::testing::AssertionFailure() << "xdotool " << joined(input) << " failed";
    return waited;
}

// The private server repeats no key: a key whose release a busy machine sends late is still
// one key.
bool keysDoNotRepeat(const std::string& displayName) {
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display)
        return false;
    XKeyboardControl control{};
    control.auto_repeat_mode = AutoRepeatModeOff;
    XChangeKeyboardControl(display, KBAutoRepeatMode, &control);
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

// Until the frame holds the input focus (asked for as a task bar asks when a window manager has
// not given it), its grid is laid out and X has placed it where the frame thinks it is: a window
// manager frames, moves and focuses a new window in its own time, and a click or a key before
// that goes astray.
::testing::AssertionResult waitUntilShown(marlFrame& frame, marlGrid& grid) {
    const std::string title = "Grid";
    if (!testsupport::waitForFocus(title, 30, [] { pumpWindowMessages(50, [] { return false; }); }))
        return ::testing::AssertionFailure()
               << "waited 30 s for the window \"" << title << "\" to hold the input focus; it is on \""
               << testsupport::focusTitle() << "\"";
    return pumpUntil(
        [&] {
            platform::PixelPoint origin{0, 0};
            platform::clientToScreen(frame.getHandle(), origin);
            int x = 0, y = 0, width = 0, height = 0;
            return !grid.getCellHits().empty() && testsupport::focusTitle() == title &&
                   testsupport::clientArea(title, x, y, width, height) && x == origin.x && y == origin.y;
        },
        "the grid laid out in the focused window \"" + title + "\" where X placed it");
}

TEST(GridX11Test, TypingAndAPasteFromAnotherProgramReachTheCell) {
    TempHome home;
    XvfbServer server;
    std::string error;
    ASSERT_TRUE(server.start(home.root(), error)) << error;
    ASSERT_TRUE(keysDoNotRepeat(server.displayName()));
    ASSERT_TRUE(platform::startWindowing(platform::BackendKind::X11, server.displayName(), error)) << error;
    {
        marlGridMemory grid;
        addGridColumn(grid, L"Name", 2, kGridText);
        addGridColumn(grid, L"Amount", 1, kGridAmount, 1, 2);
        for (int r = 0; r < 3; ++r)
            grid.sourceAppendRow(1);
        OneGridFrame frame(&grid);
        frame.setSize(600, 300);
        ASSERT_EQ(frame.showFrame(), 1);
        ASSERT_TRUE(waitUntilShown(frame, grid));
        marlRect cell;
        for (const marlGrid::CellHit& hit : grid.getCellHits())
            if (hit.row == 1 && hit.column == 0)
                cell = hit.rect;
        ASSERT_GT(cell.getWidth(), 0);
        platform::PixelRect rect;
        platform::getWindowRect(frame.getHandle(), rect);
        platform::PixelPoint point{cell.getX() + cell.getWidth() / 2, cell.getY() + cell.getHeight() / 2};
        platform::clientToScreen(frame.getHandle(), point);
        ClipboardOwner owner(server.displayName(), "O'Neil & Caf\u00e9");
        ASSERT_TRUE(owner.isOpen());
        auto value = [&] {
            marlString v;
            grid.getValueByColumnName(1, L"Name", v);
            return v.toUtf8();
        };
        // A step that fails ends the input there; the windowing and the server still stop.
        [&] {
            ASSERT_TRUE(sendUntil(
                {"mousemove", std::to_string(point.x), std::to_string(point.y), "click", "1"},
                [&] { return grid.getSelectedRow() == 1 && grid.getSelectedColumn() == 0; },
                "the clicked cell selected"));
            ASSERT_TRUE(sendUntil(
                {"type", "--delay", "30", "abc"}, [&] { return value() == "abc"; },
                "the cell to hold \"abc\""));
            ASSERT_TRUE(sendUntil(
                {"key", "ctrl+v"}, [&] { return value() != "abc"; }, "the pasted text in the cell"));
            EXPECT_EQ(value(), "O'Neil & Caf\u00e9");
            EXPECT_GE(owner.answered.load(), 1);
            EXPECT_EQ(grid.isModified(), 1);
        }();
    }
    platform::stopWindowing();
    server.stop();
}

// A double click on a number cell and typing replace its value; Return ends the edit, so the
// next key replaces the value again; F2 opens the cell with the caret after the value.
class GridSpreadsheetX11Test : public ::testing::TestWithParam<bool> {};

TEST_P(GridSpreadsheetX11Test, ADoubleClickedNumberCellTakesTheTypedValueAndReturnEndsTheEdit) {
    TempHome home;
    XvfbServer server;
    std::string error;
    ASSERT_TRUE(server.start(home.root(), error)) << error;
    ASSERT_TRUE(keysDoNotRepeat(server.displayName()));
    testsupport::WindowManagerUnderX manager;
    if (GetParam()) {
        ASSERT_TRUE(manager.start(home.root() + "/openbox.log", error)) << error;
    }
    ASSERT_TRUE(platform::startWindowing(platform::BackendKind::X11, server.displayName(), error)) << error;
    {
        marlGridMemory grid;
        addGridColumn(grid, L"Name", 2, kGridText);
        addGridColumn(grid, L"Qty", 1, kGridAmount, 1, 2);
        grid.sourceAppendRow(1);
        grid.setValueAt(0, L"Qty", L"0");
        OneGridFrame frame(&grid);
        frame.setSize(600, 300);
        ASSERT_EQ(frame.showFrame(), 1);
        ASSERT_TRUE(waitUntilShown(frame, grid));
        marlRect cell;
        for (const marlGrid::CellHit& hit : grid.getCellHits())
            if (hit.row == 0 && hit.column == 1)
                cell = hit.rect;
        ASSERT_GT(cell.getWidth(), 0);
        platform::PixelPoint point{cell.getX() + cell.getWidth() / 2, cell.getY() + cell.getHeight() / 2};
        platform::clientToScreen(frame.getHandle(), point);
        auto quantity = [&] {
            marlString v;
            grid.getValueByColumnName(0, L"Qty", v);
            return v.toUtf8();
        };
        auto editing = [&] { return grid.usesWindowKey(platform::vk::Return) == 1; };
        // Each step's input, then what the grid shows for it before the next step is sent.
        const struct {
            std::vector<std::string> input;
            std::function<bool()> done;
            std::string what;
        } steps[] = {
            {{"mousemove", std::to_string(point.x), std::to_string(point.y), "click", "--repeat", "2", "1"},
             [&] {
                 return grid.getSelectedRow() == 0 && grid.getSelectedColumn() == 1 &&
                        grid.hasWholeTextMark();
             },
             "the double-clicked cell selected with its value marked"},
            {{"type", "--delay", "40", "10"}, [&] { return quantity() == "10"; }, "the cell to hold \"10\""},
            {{"key", "Return"},
             [&] { return !editing() && grid.hasWholeTextMark(); },
             "the edit ended with the value marked"},
            {{"type", "--delay", "40", "12"}, [&] { return quantity() == "12"; }, "the cell to hold \"12\""},
            {{"key", "Return"},
             [&] { return !editing() && grid.hasWholeTextMark(); },
             "the edit ended with the value marked"},
            {{"key", "F2"},
             [&] { return editing() && !grid.hasWholeTextMark() && grid.getCaret() == 2; },
             "the cell open with the caret after its value"},
            {{"type", "--delay", "40", "5"}, [&] { return quantity() == "125"; }, "the cell to hold \"125\""},
        };
        [&] {
            for (const auto& step : steps)
                ASSERT_TRUE(sendUntil(step.input, step.done, step.what))
                    << "the cell holds \"" << quantity() << "\"";
            // Nothing more arrives once the keys have gone.
            pumpWindowMessages(300, [] { return false; });
            EXPECT_EQ(quantity(), "125");
        }();
    }
    platform::stopWindowing();
    server.stop();
}

INSTANTIATE_TEST_SUITE_P(BareAndUnderAWindowManager, GridSpreadsheetX11Test, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Openbox") : std::string("Bare");
                         });

} // namespace
