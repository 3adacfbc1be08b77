// The file dialog in real X windows on a private Xvfb, bare and under openbox, driven by keys from
// xdotool: the name field holds the keyboard as the dialog opens, Return in it is OK and a typed
// folder opens; Return in the folder list opens the chosen folder; the export's folder choice
// takes a typed path the same way.
#include "DesktopUnderX.h"
#include "ProgramUnderX.h"
#include "TempHome.h"
#include "Windowing.h"
#include "XvfbServer.h"
#include "marlFileBrowser.h"
#include "marlFileDialog.h"
#include "marlFrame.h"
#include "marlStandardDialogHooks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace testsupport;

void pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

class X11FileDialogTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        root = home.root() + "/files";
        std::filesystem::create_directories(root + "/sub");
        std::string error;
        ASSERT_TRUE(server.start(home.root(), error)) << error;
        if (GetParam() && !manager.start(home.root() + "/openbox.log", error))
            GTEST_SKIP() << error;
        ASSERT_TRUE(platform::startWindowing(platform::BackendKind::X11, server.displayName(), error))
            << error;
        frame = std::make_unique<marlFrame>();
        frame->setTitle(L"Shop");
        frame->setSize(400, 300);
        ASSERT_EQ(frame->showFrame(), 1);
    }
    void TearDown() override {
        if (frame)
            frame->closeWindow();
        frame.reset();
        marlFileBrowser::setRememberedDirectory(marlString());
        platform::stopWindowing();
        server.stop();
    }
    // Runs the dialog here while the keys go in from another thread; what stays open at the end
    // is given up with Escape, so that a wrong key fails the test instead of hanging it.
    void drive(const char* title, const std::function<void()>& open, const std::function<void()>& keys) {
        std::atomic<bool> ended{false};
        std::thread user([&] {
            // Keys before the dialog holds the keyboard would go to another window; a window
            // manager focuses a new window in its own time.
            if (waitUntilActive(title, 60))
                keys();
            for (int i = 0; i < 40 && !ended; ++i) {
                pause(300);
                if (!ended)
                    xdotool({"key", "Escape"});
            }
        });
        open();
        ended = true;
        user.join();
    }
    void type(const std::string& text) {
        xdotool({"type", "--delay", "20", text});
        pause(200);
    }
    void press(const char* key) {
        xdotool({"key", key});
        pause(500);
    }

    TempHome home;
    std::string root;
    XvfbServer server;
    WindowManagerUnderX manager;
    std::unique_ptr<marlFrame> frame;
};

TEST_P(X11FileDialogTest, TheNameFieldTakesTheKeysAndItsReturnIsOk) {
    // Print to File: a typed folder opens, then a typed name is the file written there.
    marlFileDialog printTo;
    printTo.setDialogTitle(L"Print to File");
    printTo.browser.setDirectory(marlString::fromUtf8(root));
    printTo.setSaveMode(L"", L"pdf");
    drive(
        "Print to File", [&] { printTo.showModal(frame.get()); },
        [&] {
            type("sub");
            press("Return");
            type("receipt");
            press("Return");
        });
    std::vector<marlString> files;
    printTo.getSelectedFiles(files);
    EXPECT_EQ(printTo.result, 1);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].toUtf8(), root + "/sub/receipt.pdf");

    // Return in the folder list opens the folder chosen there.
    marlFileDialog listed;
    listed.setDialogTitle(L"Print to File");
    listed.browser.setDirectory(marlString::fromUtf8(root));
    listed.setSaveMode(L"", L"pdf");
    drive(
        "Print to File", [&] { listed.showModal(frame.get()); },
        [&] {
            marlRect sub;
            for (const marlFileBrowser::Entry& entry : listed.browser.getEntries())
                if (entry.name.toUtf8() == "sub")
                    sub = entry.rect;
            // In the dialog window's own coordinates: where a window manager has just moved it is
            // for X to say.
            clickIn("Print to File", sub.getX() + 6, sub.getY() + sub.getHeight() / 2);
            pause(400);
            press("Return");
            // On to the name with Tab from the list, as the keyboard goes.
            press("Tab");
            type("r2");
            press("Return");
        });
    listed.getSelectedFiles(files);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].toUtf8(), root + "/sub/r2.pdf");

    // The export's Browse: a typed folder opens, and Return with nothing typed takes the folder.
    marlFileBrowser::setRememberedDirectory(marlString::fromUtf8(root));
    marlString folder;
    bool chosen = false;
    drive(
        "Browse", [&] { chosen = chooseFolderWithFileDialog(frame.get(), folder); },
        [&] {
            type(root + "/sub");
            press("Return");
            press("Return");
        });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(folder.toUtf8(), root + "/sub");
}

INSTANTIATE_TEST_SUITE_P(BareAndUnderAWindowManager, X11FileDialogTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Openbox" : "Bare");
                         });

} // namespace
