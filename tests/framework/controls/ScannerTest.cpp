// A keyboard-wedge scanner and a card reader type a burst and Enter into the focused SKU field:
// headless through the real dispatch, and on a real X server typed by xdotool.
#include "ControlFixtures.h"
#include "TempHome.h"
#include "Windowing.h"
#include "XvfbServer.h"
#include "marlTextField.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// US-keymap characters only: xdotool remaps others and can lose them.
const std::vector<std::wstring> kScans = {L"4006381333931", L"ABC-123/x",
                                          L"%B4111111111111111^DOE/JOHN^2512101?"};

// A dialog with the SKU field and a second field; each scan is read and the field cleared.
struct ScanForm : marlActionHandler {
    FormDialog dialog{420, 200};
    marlTextField sku;
    marlTextField second;
    std::vector<std::wstring> scanned;

    ScanForm() {
        sku.setActionHandler(this);
        second.setActionHandler(this);
        dialog.onCreated = [this](FormDialog& d) {
            stackControls(d.getContentPanel(), {&sku, &second});
            d.setFocusTo(&sku);
        };
    }
    void actionPerformed(ActionEvent& event) override {
        if (event.getSourceId() != sku.getId())
            return;
        scanned.push_back(sku.getText().str());
        sku.setText(L"");
    }
};

TEST(ScannerTest, EveryScanArrivesWholeAndInOrderBeforeItsEnter) {
    WindowTestDriver driver;
    FormFrame frame;
    ASSERT_EQ(frame.showFrame(), 1);
    ScanForm form;
    for (const std::wstring& scan : kScans)
        driver.whenIdle([&driver, scan] {
            driver.typeText(scan);
            driver.pressKey(platform::vk::Return);
        });
    driver.whenIdle([&] { form.dialog.closeWindow(); });
    form.dialog.showModal(&frame);
    EXPECT_EQ(form.scanned, kScans);
    EXPECT_EQ(form.second.getText().str(), L"");
    EXPECT_EQ(form.sku.getText().str(), L"");
}

TEST(ScannerTest, AWindowThatHandlesEnterTakesItFromTheField) {
    WindowTestDriver driver;
    FormFrame frame;
    ASSERT_EQ(frame.showFrame(), 1);
    ScanForm form;
    form.dialog.setHandlesEnterKey(1);
    driver.whenIdle([&] {
        driver.typeText(kScans[0]);
        driver.pressKey(platform::vk::Return);
    });
    driver.whenIdle([&] { form.dialog.closeWindow(); });
    form.dialog.showModal(&frame);
    EXPECT_TRUE(form.scanned.empty());
    EXPECT_EQ(form.dialog.defaultActions, 1);
    EXPECT_EQ(form.sku.getText().str(), kScans[0]);
}

TEST(ScannerTest, AKeyPressedAgainBeforeItsReleaseStillTypesItsCharacter) {
    // The X11 backend turns a release and press of one moment into a repeat: "333" from a
    // scanner arrives as one press and two repeats.
    WindowTestDriver driver;
    FormFrame frame;
    marlTextField field;
    frame.onCreated = [&](FormFrame& f) { stackControls(f.getContentPanel(), {&field}); };
    ASSERT_EQ(frame.showFrame(), 1);
    frame.setFocusTo(&field);
    driver.pump();
    for (int i = 0; i < 3; ++i)
        platform::headless::keyDown(platform::vk::Key0 + 3);
    platform::headless::keyUp(platform::vk::Key0 + 3);
    driver.pump();
    EXPECT_EQ(field.getText().str(), L"333");
}

std::atomic<bool> g_scriptDone{false};
int g_quietTicks = 0;
FormDialog* g_dialog = nullptr;

// Closes the dialog once the script has ended and its input has had time to arrive, or after
// a long wait when the script never ends.
void watchScript(platform::WindowHandle, std::uint64_t, std::uint32_t) {
    static int ticks = 0;
    ++ticks;
    if (g_scriptDone)
        ++g_quietTicks;
    if ((g_quietTicks > 10 || ticks > 600) && g_dialog) {
        g_dialog->closeWindow();
        g_dialog = nullptr;
    }
}

TEST(ScannerTest, ScansTypedIntoTheXServerReachTheFieldInOrder) {
    TempHome home;
    XvfbServer server;
    std::string error;
    ASSERT_TRUE(server.start(home.root(), error)) << error;
    ASSERT_TRUE(platform::startWindowing(platform::BackendKind::X11, server.displayName(), error)) << error;
    {
        FormFrame frame;
        ASSERT_EQ(frame.showFrame(), 1);
        ScanForm form;
        std::thread xdotool;
        g_scriptDone = false;
        g_quietTicks = 0;
        g_dialog = &form.dialog;
        static std::function<void()> startScript;
        startScript = [&] {
            platform::PixelRect rect;
            platform::getWindowRect(form.dialog.getHandle(), rect);
            int x = 0;
            int y = 0;
            WindowTestDriver::centreOf(&form.sku, x, y);
            const std::string pointX = std::to_string(rect.left + x);
            const std::string pointY = std::to_string(rect.top + y);
            xdotool = std::thread([pointX, pointY] {
                runXdotool({"mousemove", pointX, pointY, "sleep", "0.3"});
                std::vector<std::string> script;
                for (const std::wstring& scan : kScans) {
                    script.insert(script.end(), {"type", "--delay", "1", "--args", "1", wstringToUtf8(scan),
                                                 "key", "Return"});
                }
                runXdotool(script);
                g_scriptDone = true;
            });
        };
        platform::setTimer(frame.getHandle(), 98, 300,
                           [](platform::WindowHandle window, std::uint64_t id, std::uint32_t) {
                               platform::killTimer(window, id);
                               if (startScript)
                                   startScript();
                           });
        platform::setTimer(frame.getHandle(), 99, 50, watchScript);
        form.dialog.showModal(&frame);
        platform::killTimer(frame.getHandle(), 99);
        if (xdotool.joinable())
            xdotool.join();
        startScript = nullptr;
        EXPECT_TRUE(g_scriptDone);
        EXPECT_EQ(form.scanned, kScans);
        EXPECT_EQ(form.second.getText().str(), L"");
    }
    platform::stopWindowing();
    server.stop();
}

} // namespace
