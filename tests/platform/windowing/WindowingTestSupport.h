// A headless window system for one test, and windows that write down every message they get.
#pragma once

#include "HeadlessWindowing.h"
#include "Windowing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class RecordedMessages {
public:
    // The class "Recorder" writes every message of its windows here.
    static std::vector<platform::Message>& all();
    // Input and focus messages only, as short texts ("LeftDown 10,10", "Char 65", ...).
    static std::vector<std::string> texts(platform::WindowHandle window);
};

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A visible recorder window; shown windows take the focus.
    platform::WindowHandle makeWindow(int x, int y, int width, int height, platform::WindowHandle owner = 0,
                                      platform::WindowKind kind = platform::WindowKind::Frame);
    std::vector<std::string> m_failures;
};
