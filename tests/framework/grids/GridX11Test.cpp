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
#include <gtest/gtest.h>
#include <string>
#include <thread>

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

// Pumps until the frame's grid is laid out and the frame holds the keyboard where X has placed
// it: a window manager frames, moves and focuses a new window in its own time, and a click or a
// key before that goes astray.
bool waitUntilShown(marlFrame& frame, marlGrid& grid) {
    const std::string title = "Grid";
    for (int i = 0; i < 600; ++i) {
        pumpWindowMessages(50, [] { return false; });
        platform::PixelPoint origin{0, 0};
        platform::clientToScreen(frame.getHandle(), origin);
        int x = 0, y = 0, width = 0, height = 0;
        if (!grid.getCellHits().empty() && testsupport::focusTitle() == title &&
            testsupport::clientArea(title, x, y, width, height) && x == origin.x && y == origin.y)
            return true;
    }
    return false;
}

TEST(GridX11Test, TypingAndAPasteFromAnotherProgramReachTheCell) {
    TempHome home;
    XvfbServer server;
    std::string error;
    ASSERT_TRUE(server.start(home.root(), error)) << error;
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
        std::thread xdotool([point] {
            runXdotool({"mousemove", std::to_string(point.x), std::to_string(point.y), "click", "1", "sleep",
                        "0.3"});
            runXdotool({"type", "--delay", "30", "abc"});
        });
        pumpWindowMessages(30000, [&] { return value() == "abc"; });
        xdotool.join();
        EXPECT_EQ(value(), "abc");
        std::thread paste([] { runXdotool({"key", "ctrl+v"}); });
        pumpWindowMessages(30000, [&] { return value() != "abc"; });
        paste.join();
        EXPECT_EQ(value(), "O'Neil & Caf\u00e9");
        EXPECT_GE(owner.answered.load(), 1);
        EXPECT_EQ(grid.isModified(), 1);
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
        // Each step's keys, then the value the cell holds after them.
        const std::pair<std::vector<std::string>, std::string> steps[] = {
            {{"mousemove", std::to_string(point.x), std::to_string(point.y), "click", "--repeat", "2", "1",
              "sleep", "0.3", "type", "--delay", "40", "10"},
             "10"},
            {{"key", "Return", "sleep", "0.3", "type", "--delay", "40", "12"}, "12"},
            {{"key", "Return", "sleep", "0.3", "key", "F2", "sleep", "0.3", "type", "--delay", "40", "5"},
             "125"},
        };
        for (const auto& [keys, expected] : steps) {
            std::thread xdotool([keys = keys] { runXdotool(keys); });
            pumpWindowMessages(30000, [&] { return quantity() == expected; });
            xdotool.join();
            pumpWindowMessages(300, [] { return false; });
            EXPECT_EQ(quantity(), expected);
        }
    }
    platform::stopWindowing();
    server.stop();
}

INSTANTIATE_TEST_SUITE_P(BareAndUnderAWindowManager, GridSpreadsheetX11Test, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Openbox") : std::string("Bare");
                         });

} // namespace
