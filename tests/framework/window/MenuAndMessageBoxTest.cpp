/*
 * Drives popup menus and message boxes through a scripted window driver and checks the codes they
 * answer and what was put on the screen. A test queues the user's next move on the driver, makes
 * the call that would block on a real user, then reads the record of shown prompts. The queueing
 * has to come first, because the call returns only once the prompt is answered.
 */
#include "WindowFixtures.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlMessageBox.h"
#include "marlPopupMenu.h"

namespace {

using platform::MessageBoxAnswer;

// Members go in reverse order of declaration, so field ends before the log it writes to and the
// frame, and the frame ends before the driver.
struct PromptsTest : ::testing::Test {
    WindowTestDriver driver;
    ScriptedFrame frame;
    CallLog log;
    RecordingComponent field{&log, "field"};
    void SetUp() override {
        // Set before showFrame, so that field already sits in a window when a test asks it for a
        // box; the owner check further down rests on that.
        frame.onCreated = [this](ScriptedFrame& f) { stackComponents(f.getContentPanel(), {&field}); };
        ASSERT_EQ(frame.showFrame(), 1);
    }
};

TEST_F(PromptsTest, APopupMenuAnswersTheChosenCommandOnceAndZeroWhenDismissed) {
    marlPopupMenu menu;
    menu.addItem(L"Rename Tab", 1, 1);
    menu.addSeparator();
    menu.addItem(L"Change Language Text", 2, 1);
    driver.chooseNextPopupItem(2);
    EXPECT_EQ(menu.show(300, 200, &frame), 2);
    EXPECT_EQ(menu.show(300, 200, &frame), 2); // shown once; the second call answers the same
    // Two show calls but one recorded prompt: the second answer comes from the menu object, not
    // from a second popup.
    ASSERT_EQ(driver.shownPrompts().size(), 1u);
    const auto& items = driver.shownPrompts()[0].items;
    // The separator takes a place in the list, so the command numbered 2 is found at index 2, not
    // 1.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[1].separator);
    EXPECT_EQ(items[2].text, L"Change Language Text");

    marlPopupMenu other;
    other.addItem(L"Copy", 1, 1);
    other.addItem(L"Paste", 2, 0);
    driver.dismissNextPopup();
    EXPECT_EQ(other.show(300, 200, nullptr), 0); // the main window owns it
}

// A disabled item (last argument 0) answers 0, the same as a dismissed menu. The scripted choice
// of it is also reported as one failure, which the handler collects here for checking.
TEST_F(PromptsTest, ADisabledItemCannotBeChosen) {
    marlPopupMenu menu;
    menu.addItem(L"Copy", 1, 1);
    menu.addItem(L"Paste", 2, 0);
    std::vector<std::string> failures;
    platform::headless::setFailureHandler([&](const std::string& text) { failures.push_back(text); });
    driver.chooseNextPopupItem(2);
    EXPECT_EQ(menu.show(300, 200, &frame), 0);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("no enabled item 2"), std::string::npos);
}

TEST_F(PromptsTest, WithoutAnyWindowAPopupMenuAnswersMinusOne) {
    WindowTestDriver fresh; // a new window system: no frame is up
    marlApplication::getInstance().setMainFrame(nullptr);
    marlPopupMenu menu;
    menu.addItem(L"Copy", 1, 1);
    // Minus one tells "could not be shown" apart from 0, "shown but nothing chosen".
    EXPECT_EQ(menu.show(10, 10, nullptr), -1);
    marlApplication::getInstance().setMainFrame(&frame);
}

// The answer depends on the button pressed: Yes 1, No 2, Ok 3, Cancel 4. The kind picks the button
// set: 6 gives three buttons, 7 gives Ok and Cancel, and 0, 5 and 9 give Yes and No.
TEST_F(PromptsTest, QuestionsAnswerWithTheFixedCodes) {
    struct Case {
        int kind;
        MessageBoxAnswer pressed;
        platform::MessageBoxButtons buttons;
        int expected;
    };
    const Case cases[] = {
        {5, MessageBoxAnswer::Yes, platform::MessageBoxButtons::YesNo, 1},
        {0, MessageBoxAnswer::No, platform::MessageBoxButtons::YesNo, 2},
        {9, MessageBoxAnswer::Yes, platform::MessageBoxButtons::YesNo, 1},
        {6, MessageBoxAnswer::Cancel, platform::MessageBoxButtons::YesNoCancel, 4},
        {7, MessageBoxAnswer::Ok, platform::MessageBoxButtons::OkCancel, 3},
        {7, MessageBoxAnswer::Cancel, platform::MessageBoxButtons::OkCancel, 4},
    };
    for (const Case& c : cases) {
        driver.answerNextMessageBox(c.pressed);
        EXPECT_EQ(field.askQuestion(L"Delete the record?", L"Delete", c.kind), c.expected) << c.kind;
        const platform::headless::ShownPrompt* box = driver.lastPrompt();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->buttons, c.buttons) << c.kind;
        EXPECT_EQ(box->icon, platform::MessageBoxIcon::Question);
        // Owned by the component's window, which is disabled while the box runs.
        EXPECT_EQ(box->owner, frame.getHandle());
    }
    // A box that left its owner disabled would leave the user with a dead window.
    EXPECT_TRUE(platform::isWindowEnabled(frame.getHandle()));
}

TEST_F(PromptsTest, InformationWarningAndErrorBoxesCarryTheirIcons) {
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    field.showInfoMessage(L"Saved.", L"Customer");
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    field.showWarningMessage(L"Name is required", L"Customer");
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    // Ok on an error box answers 1, whereas Ok on a question of kind 7 answers 3; callers can't
    // share one test for both.
    EXPECT_EQ(field.showErrorMessage(L"The save failed.", L"Customer"), 1);
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    showInformationMessage(nullptr, L"No owner", L"Note");
    const auto& shown = driver.shownPrompts();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].icon, platform::MessageBoxIcon::Information);
    EXPECT_EQ(shown[1].icon, platform::MessageBoxIcon::Warning);
    EXPECT_EQ(shown[1].text, L"Name is required");
    EXPECT_EQ(shown[2].icon, platform::MessageBoxIcon::Error);
    EXPECT_EQ(shown[3].caption, L"Note");
    // Without an owner the box stands alone with handle 0; it does not fall back on the main
    // window as a popup menu does.
    EXPECT_EQ(shown[3].owner, 0);
}

} // namespace
