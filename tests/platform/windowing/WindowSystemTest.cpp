/*
 * These tests cover the window system below the input level: focus, ownership, timers, painting,
 * pixels, the clipboard and the message loop. Some effects reach a window's procedure during the
 * call itself, such as focus and size changes, and are checked without dispatching; posted
 * messages and paints have to be taken from the queue. Timers run on the virtual clock and write
 * to one shared list, which a test empties before it counts.
 */
#include "Surface.h"
#include "WindowingTestSupport.h"

#include <cairo.h>
#include <cstdio>
#include <unistd.h>

using namespace platform;

namespace {

using Texts = std::vector<std::string>;

class WindowSystemTest : public HeadlessTest {};

// The list is static because the timer callback receives no test object to write to. It outlives a
// test, so old ticks stay in it until the next clear.
std::vector<std::pair<std::uint64_t, std::uint32_t>>& ticks() {
    static std::vector<std::pair<std::uint64_t, std::uint32_t>> list;
    return list;
}

void recordTick(WindowHandle, std::uint64_t id, std::uint32_t time) {
    ticks().emplace_back(id, time);
}

TEST_F(WindowSystemTest, FocusMovesWithKillFocusFirstAndLeavesADisabledWindow) {
    const WindowHandle a = makeWindow(0, 0, 50, 50);
    const WindowHandle b = makeWindow(100, 0, 50, 50);
    RecordedMessages::all().clear();
    // The window made last has the focus, so this takes it from b. Nothing is dispatched before
    // the checks: both messages arrive within the call.
    setFocus(a);
    EXPECT_EQ(RecordedMessages::texts(b), (Texts{"KillFocus"}));
    EXPECT_EQ(RecordedMessages::texts(a), (Texts{"SetFocus"}));
    enableWindow(a, false);
    EXPECT_EQ(getFocus(), 0);
    EXPECT_EQ(setFocus(a), 0); // a disabled window cannot take it
    EXPECT_EQ(getFocus(), 0);
}

TEST_F(WindowSystemTest, DestroyingAWindowDestroysWhatItOwnsAndItsTimers) {
    const WindowHandle owner = makeWindow(0, 0, 50, 50);
    const WindowHandle owned = makeWindow(10, 10, 20, 20, owner, WindowKind::Dialog);
    ASSERT_TRUE(setTimer(owner, 7, 100, recordTick));
    ticks().clear();
    destroyWindow(owner);
    EXPECT_FALSE(isWindow(owned));
    EXPECT_FALSE(isWindow(owner));
    // Ten intervals of the 100 ms timer pass here, so a timer that had survived its window would
    // leave ticks.
    headless::advanceClock(1000);
    EXPECT_TRUE(ticks().empty());
}

TEST_F(WindowSystemTest, TimersFireEachIntervalOnTheVirtualClockUntilKilled) {
    const WindowHandle window = makeWindow(0, 0, 50, 50);
    ticks().clear();
    setTimer(window, 1, 100, recordTick);
    setTimer(window, 2, 250, recordTick);
    headless::advanceClock(500);
    // Ticks come in order of time across both timers, and at 500 ms, where both are due, timer 1
    // comes first. The times count from 0, the clock's value when the test starts.
    const std::vector<std::pair<std::uint64_t, std::uint32_t>> expected = {
        {1, 100}, {1, 200}, {2, 250}, {1, 300}, {1, 400}, {1, 500}, {2, 500}};
    EXPECT_EQ(ticks(), expected);
    ticks().clear();
    // Setting it again restarts it with the new interval.
    setTimer(window, 1, 40, recordTick);
    EXPECT_TRUE(killTimer(window, 2));
    EXPECT_FALSE(killTimer(window, 2));
    headless::advanceClock(100);
    // Timer 1 was set again at 500, so it fires at 540 and 580; the next would be at 620, past the
    // end at 600.
    EXPECT_EQ(ticks(), (std::vector<std::pair<std::uint64_t, std::uint32_t>>{{1, 540}, {1, 580}}));
}

TEST_F(WindowSystemTest, PaintComesWhenTheQueueIsEmptyAndSizeIsSentAtOnce) {
    // makeWindow is not used here because it shows the window and dispatches the queue, which
    // would use up the first paint that this test waits for.
    const WindowHandle window = createWindow(L"Recorder", L"t", WindowKind::Frame, 0, 0, 50, 50, 0);
    RecordedMessages::all().clear();
    moveWindow(window, 0, 0, 80, 60);
    ASSERT_FALSE(RecordedMessages::all().empty());
    EXPECT_EQ(RecordedMessages::all().back().kind, MessageKind::Size);
    // A Size message carries the new width in x.
    EXPECT_EQ(RecordedMessages::all().back().x, 80);
    PixelRect client;
    getClientRect(window, client);
    EXPECT_EQ(client.right, 80);
    EXPECT_EQ(client.bottom, 60);
    showWindow(window, ShowCommand::Show);
    // Despite the variable's name this is a Command message, which stands for ordinary queued
    // work. It is posted after the window is shown, yet it must be taken before the paint.
    Message close;
    close.window = window;
    close.kind = MessageKind::Command;
    postMessage(close);
    Message first;
    ASSERT_TRUE(peekMessage(first));
    EXPECT_EQ(first.kind, MessageKind::Command);
    Message second;
    ASSERT_TRUE(peekMessage(second));
    EXPECT_EQ(second.kind, MessageKind::Paint);
}

TEST_F(WindowSystemTest, PixelsCopiedToAWindowAreWhatItsPictureShows) {
    const WindowHandle window = makeWindow(30, 40, 20, 10);
    std::unique_ptr<Surface> source = Surface::createImage(20, 10);
    cairo_t* cr = cairo_create(source->cairoSurface());
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // The rectangle is left, top, right, bottom, with the right and bottom edges left out. So x
    // runs from 5 to 7: pixel 7,3 is red and 8,3 keeps the white background. Read as a width of 8,
    // it would have made that pixel red too.
    ASSERT_TRUE(copyToWindow(window, *source, {5, 2, 8, 4}));
    const Surface* pixels = getWindowPixels(window);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->pixelAt(5, 2), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixels->pixelAt(7, 3), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixels->pixelAt(8, 3), (Rgb{255, 255, 255}));
    // mkdtemp replaces the six X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/windowingXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string window_png = std::string(folder) + "/window.png";
    const std::string screen_png = std::string(folder) + "/screen.png";
    EXPECT_TRUE(saveWindowPng(window, window_png));
    EXPECT_TRUE(saveScreenPng(screen_png));
    cairo_surface_t* screen = cairo_image_surface_create_from_png(screen_png.c_str());
    ASSERT_EQ(cairo_surface_status(screen), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(screen), 1280);
    // The window stands at 30,40, so its pixel 5,2 is at 35,42 on the screen. Rows are found by
    // the stride, which may be larger than the width in bytes.
    const unsigned char* row =
        cairo_image_surface_get_data(screen) + 42 * cairo_image_surface_get_stride(screen);
    const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[35];
    // Cairo keeps such a pixel as one 32-bit number with red above green above blue. The mask
    // drops the top byte, which holds alpha or nothing of use.
    EXPECT_EQ(pixel & 0xffffff, 0xff0000u);
    cairo_surface_destroy(screen);
    // rmdir removes only an empty folder, so the pictures go first.
    std::remove(window_png.c_str());
    std::remove(screen_png.c_str());
    rmdir(folder);
}

TEST_F(WindowSystemTest, ClipboardKeepsUnicodeText) {
    std::wstring text;
    EXPECT_FALSE(getClipboardText(text));
    ASSERT_TRUE(setClipboardText(L"Caf\u00e9 \u20ac5"));
    ASSERT_TRUE(getClipboardText(text));
    EXPECT_EQ(text, L"Caf\u00e9 \u20ac5");
}

TEST_F(WindowSystemTest, ALoopLeftWaitingFailsAndIsToldToQuit) {
    makeWindow(0, 0, 50, 50);
    Message message;
    int turns = 0;
    // No input is scripted, so the loop would wait for ever. getMessage returns false on Quit but
    // still fills in the message, which is checked below. The limit of ten turns ends the test if
    // Quit does not come.
    while (getMessage(message) && turns < 10)
        ++turns;
    EXPECT_EQ(message.kind, MessageKind::Quit);
    ASSERT_EQ(m_failures.size(), 1u);
    EXPECT_NE(m_failures[0].find("waits for input"), std::string::npos);
}

} // namespace
