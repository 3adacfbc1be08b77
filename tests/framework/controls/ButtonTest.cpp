#include "ControlTestSupport.h"
#include "DrawingScreen.h"
#include "HeadlessWindowing.h"
#include "marlButton.h"
#include "marlTheme.h"

namespace {

namespace vk = platform::vk;

struct ButtonTest : ::testing::Test {
    WindowTestDriver driver;
    EventRecorder heard;
    marlButton button;
    marlButton other;
    CellFrame cells;

    void SetUp() override {
        button.setText(L"Pay");
        button.setActionHandler(&heard);
        other.setText(L"Other");
        other.setActionHandler(&heard);
        ASSERT_TRUE(cells.show({{&button, 200, 40}, {&other, 200, 40}}));
    }
    marlWindow* window() { return &cells.frame; }
};

TEST_F(ButtonTest, AClickRaisesOneActionWithTheButtonsIdAsCodeAndSource) {
    EXPECT_EQ(driver.findByCaption(L"pay"), &button);
    driver.click(&button);
    ASSERT_EQ(heard.actions.size(), 1u);
    EXPECT_EQ(heard.actions[0].code, button.getId());
    EXPECT_EQ(heard.actions[0].source, button.getId());
    EXPECT_TRUE(heard.actions[0].text1.isEmpty());
    int x = 0, y = 0;
    WindowTestDriver::centreOf(&button, x, y);
    EXPECT_EQ(heard.actions[0].x, x);
    EXPECT_EQ(heard.actions[0].y, y);
    EXPECT_TRUE(button.hasFocus());
    EXPECT_EQ(button.isPressed(), 0);
}

TEST_F(ButtonTest, OnlyAReleaseThatEndsAPressOnTheButtonActs) {
    int x = 0, y = 0;
    WindowTestDriver::centreOf(&button, x, y);
    // Pressed, dragged out, released outside: the look comes back, nothing is raised.
    driver.pressAt(window(), x, y);
    EXPECT_EQ(button.isPressed(), 1);
    driver.releaseAt(window(), x, other.getY() + 60);
    EXPECT_EQ(button.isPressed(), 0);
    // A release with no press before it (the press closed a popup elsewhere) raises nothing.
    driver.releaseAt(window(), x, y);
    EXPECT_TRUE(heard.actions.empty());
}

TEST_F(ButtonTest, SpaceActivatesTheFocusedButtonAndLeavesItPressedUntilTheFocusMoves) {
    cells.frame.setFocusTo(&button);
    driver.pressKey(vk::Space);
    ASSERT_EQ(heard.actions.size(), 1u);
    EXPECT_EQ(heard.actions[0].code, button.getId());
    EXPECT_EQ(button.isPressed(), 1);
    driver.pressKey(vk::Return); // Enter is the window's, not the button's
    EXPECT_EQ(heard.actions.size(), 1u);
    cells.frame.setFocusTo(&other);
    EXPECT_EQ(button.isPressed(), 0);
}

TEST_F(ButtonTest, AnAutoRepeatedSpaceActsAgainOnlyOnAPlainButton) {
    for (int single = 0; single < 2; ++single) {
        heard.actions.clear();
        button.setSinglePress(single);
        cells.frame.setFocusTo(&button);
        platform::headless::keyDown(vk::Space);
        platform::headless::keyDown(vk::Space); // held: the keyboard repeats it
        platform::headless::keyDown(vk::Space);
        platform::headless::keyUp(vk::Space);
        driver.pump();
        EXPECT_EQ(heard.actions.size(), single ? 1u : 3u) << "single press " << single;
        cells.frame.setFocusTo(&other);
    }
}

TEST_F(ButtonTest, ADisabledOrHiddenButtonIgnoresPressesAndSpace) {
    button.setEnabled(0);
    driver.click(&button);
    cells.frame.setFocusTo(&button);
    driver.pressKey(vk::Space);
    button.activate();
    EXPECT_TRUE(heard.actions.empty());
    button.setEnabled(1);
    button.setVisible(0);
    button.activate();
    EXPECT_TRUE(heard.actions.empty());
}

TEST(ButtonPaintTest, AnImageLeftOfTheCaptionSitsInASquareBoxAndTheCaptionStartsAfterIt) {
    ScratchFolder folder;
    const std::string image = folder.path() + "/icon.png";
    ASSERT_TRUE(writeTestPng(image, 16, 16));
    setThemeNumber(7); // flat: one solid face colour around the image
    marlButton button;
    button.setText(L"Save");
    button.setImage(marlString::fromUtf8(image), 0);
    button.setFillColor(marlColor(255, 255, 255));
    button.setTextColor(marlColor(0, 0, 0));
    DrawingScreen screen(400, 60);
    const int x = 40, y = 10;
    button.paint(&screen.drawable(), marlRect(x, y, 300, 30));
    setThemeNumber(1);

    // The box is 24 x 24 at (x + 3, y + 3); the 16 x 16 picture is unscaled in its middle (the
    // drawable centres in the box less its last column and row): columns and rows 6 ... 21.
    const marlColor red(255, 0, 0);
    const marlColor blue(0, 0, 255);
    EXPECT_TRUE(screen.isColor(x + 6, y + 6, red));
    EXPECT_TRUE(screen.isColor(x + 21, y + 21, blue));
    EXPECT_FALSE(screen.isColor(x + 5, y + 6, red));
    EXPECT_FALSE(screen.isColor(x + 6, y + 5, red));
    EXPECT_FALSE(screen.isColor(x + 22, y + 21, blue));
    EXPECT_FALSE(screen.isColor(x + 21, y + 22, blue));
    // The caption is the only dark ink right of the picture, its box 9 columns after it (x + 28),
    // so that a long caption keeps the box's room that the smaller picture leaves.
    int left = -1;
    for (int column = x + 22; column < x + 290 && left < 0; ++column)
        for (int row = y + 2; row < y + 28; ++row)
            if (screen.pixel(column, row).getRed() < 128) {
                left = column;
                break;
            }
    EXPECT_GE(left, x + 28);
    EXPECT_LE(left, x + 30);
}

} // namespace
