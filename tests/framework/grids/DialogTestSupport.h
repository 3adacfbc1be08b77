// A shown frame to open dialogs over, and the runner that acts inside a dialog's modal loop.
#pragma once

#include "WindowTestDriver.h"
#include "Windowing.h"
#include "marlFrame.h"
#include "marlStandardDialog.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

class DialogOwnerFrame : public marlFrame {
public:
    DialogOwnerFrame() { setTitle(L"Shop"); }
};

struct DialogTest : ::testing::Test {
    WindowTestDriver driver;
    DialogOwnerFrame frame;
    void SetUp() override { ASSERT_EQ(frame.showFrame(), 1); }

    // Shows the dialog over the frame and runs the steps inside its loop; a dialog the steps
    // leave open is closed with its close box.
    void run(marlDialog& dialog, const std::function<void()>& steps) {
        driver.whenIdle([&] {
            steps();
            if (!dialog.isClosed())
                driver.closeWindow(&dialog);
        });
        dialog.showModal(&frame);
    }
    // Runs the steps in the next dialog a helper opens.
    template <typename Dialog> void inNextDialog(const std::function<void(Dialog&)>& steps) {
        driver.whenIdle([this, steps] {
            auto* dialog = dynamic_cast<Dialog*>(driver.activeWindow());
            ASSERT_NE(dialog, nullptr);
            steps(*dialog);
        });
    }
    // Answers the box that the press brings up and returns its text and caption.
    std::wstring pressAnswered(marlComponent* button) {
        driver.answerNextMessageBox(platform::MessageBoxAnswer::Ok);
        const size_t before = driver.shownPrompts().size();
        driver.click(button);
        if (driver.shownPrompts().size() == before)
            return L"<no box>";
        const auto& box = driver.shownPrompts().back();
        return box.text + L" | " + box.caption;
    }
    static std::pair<int, int> sizeOf(marlWindow& window) {
        platform::PixelRect rect;
        platform::getWindowRect(window.getHandle(), rect);
        return {rect.right - rect.left, rect.bottom - rect.top};
    }
    void savePng(marlWindow& window, const std::string& name) {
        driver.saveWindowPng(&window, std::string(TOVI_BINARY_DIR) + "/dialog-" + name + ".png");
    }
};
