/*
 * Message boxes and popup menus block their caller until they are answered, so each test lays down
 * the answer before it opens the prompt. An answer is either a ready result for the next prompt or
 * a step that runs inside the prompt's own loop when it goes idle and works it with keys and
 * clicks. A prompt with neither is reported through m_failures and closed, so an empty m_failures
 * at the end shows that the prompts were expected.
 */
#include "MessageBox.h"
#include "PopupMenu.h"
#include "Windowing.h"
#include "WindowingTestSupport.h"

using namespace platform;

namespace {

class PromptTest : public HeadlessTest {};

TEST_F(PromptTest, ScriptedAnswerPressesTheButtonWhileTheOwnerIsDisabled) {
    const WindowHandle owner = makeWindow(0, 0, 400, 300);
    bool ownerWasDisabled = false;
    // Tells the next prompt to wait for the steps below instead of being treated as unexpected. It
    // is given again before each prompt that steps are to answer.
    headless::leaveNextPromptToSteps();
    headless::whenIdle([&] {
        // Read while the box is open, since the owner is enabled again by the time showMessageBox
        // returns. The step runs during that call, so capturing locals by reference is sound.
        ownerWasDisabled = !isWindowEnabled(owner);
        headless::pressKey(vk::Tab); // to "No"
        headless::pressKey(vk::Return);
    });
    const MessageBoxAnswer answer = showMessageBox(owner, L"Save the changes?", L"Question",
                                                   MessageBoxIcon::Question, MessageBoxButtons::YesNoCancel);
    EXPECT_EQ(answer, MessageBoxAnswer::No);
    EXPECT_TRUE(ownerWasDisabled);
    EXPECT_TRUE(isWindowEnabled(owner));
    EXPECT_EQ(getFocus(), owner);

    // This answer needs no keys: the box returns it directly, and is still listed among the shown
    // prompts, as entry 1 after the first box.
    headless::answerNextMessageBox(MessageBoxAnswer::Cancel);
    EXPECT_EQ(showMessageBox(owner, L"Leave?", L"Question", MessageBoxIcon::Question,
                             MessageBoxButtons::YesNoCancel),
              MessageBoxAnswer::Cancel);
    ASSERT_EQ(headless::shownPrompts().size(), 2u);
    EXPECT_EQ(headless::shownPrompts()[1].caption, L"Question");
    EXPECT_EQ(headless::shownPrompts()[1].text, L"Leave?");
    EXPECT_TRUE(m_failures.empty());
}

TEST_F(PromptTest, AnUnexpectedBoxFailsAndClosesWithoutAnAnswer) {
    const MessageBoxAnswer answer =
        showMessageBox(0, L"Out of paper", L"Printer", MessageBoxIcon::Warning, MessageBoxButtons::Ok);
    EXPECT_EQ(answer, MessageBoxAnswer::Closed);
    // The count is asserted first because the next line reads entry 0.
    ASSERT_EQ(m_failures.size(), 1u);
    EXPECT_NE(m_failures[0].find("unexpected message box \"Printer\""), std::string::npos);
}

// A window manager shows an untitled window as unnamed: a box without a caption, and any window
// made or retitled without a title, takes the program's name.
TEST_F(PromptTest, AWindowWithoutATitleTakesTheProgramsName) {
    setUntitledWindowTitle(L"ToviSalon");
    std::wstring boxTitle;
    headless::leaveNextPromptToSteps();
    headless::whenIdle([&] {
        // The box has the focus while it waits, which is how the step finds it. The title must be
        // copied now, as the box is gone once the call returns.
        boxTitle = getWindowTitle(getFocus());
        headless::pressKey(vk::Return);
    });
    showMessageBox(0, L"Please enter the discount rate", L"", MessageBoxIcon::None, MessageBoxButtons::Ok);
    EXPECT_EQ(boxTitle, L"ToviSalon");
    const WindowHandle window = makeWindow(0, 0, 200, 100);
    setWindowTitle(window, L"Customers");
    EXPECT_EQ(getWindowTitle(window), L"Customers");
    setWindowTitle(window, L"");
    EXPECT_EQ(getWindowTitle(window), L"ToviSalon");
    setUntitledWindowTitle(L"");
    EXPECT_TRUE(m_failures.empty());
}

TEST_F(PromptTest, KeysAnswerBoxesAsOnWindows) {
    struct Case {
        MessageBoxButtons buttons;
        int key;
        MessageBoxAnswer expected;
    };
    // Escape takes the mildest button a box has: Ok when it is alone, Cancel when there is one, No
    // in a Yes/No box. Return takes the default, here Yes. The letter case is KeyA + 13, the N
    // key, which picks the button by its initial.
    const Case cases[] = {
        {MessageBoxButtons::Ok, vk::Escape, MessageBoxAnswer::Ok},
        {MessageBoxButtons::OkCancel, vk::Escape, MessageBoxAnswer::Cancel},
        {MessageBoxButtons::YesNoCancel, vk::Return, MessageBoxAnswer::Yes},
        {MessageBoxButtons::YesNo, vk::KeyA + ('N' - 'A'), MessageBoxAnswer::No},
        {MessageBoxButtons::YesNo, vk::Escape, MessageBoxAnswer::No},
    };
    for (const Case& c : cases) {
        headless::leaveNextPromptToSteps();
        headless::whenIdle([&] {
            // A Yes/No box ignores the close button; it needs a choice, of which Escape is No.
            if (c.buttons == MessageBoxButtons::YesNo)
                headless::closeWindow(getFocus());
            headless::pressKey(c.key);
        });
        EXPECT_EQ(showMessageBox(0, L"t", L"c", MessageBoxIcon::None, c.buttons), c.expected);
    }
    EXPECT_TRUE(m_failures.empty());
}

TEST_F(PromptTest, PopupReturnsTheChosenCommandOrZeroWhenDismissed) {
    const WindowHandle owner = makeWindow(0, 0, 400, 300);
    // The second value is the command returned, the third tells whether the item is enabled, and
    // the last marks a separator. A dismissed menu returns 0, so a real command needs another
    // number.
    const std::vector<PopupMenuItem> items = {{L"Rename Tab", 1, true, false},
                                              {L"Separator", 0, true, true},
                                              {L"Change Language Text", 2, true, false},
                                              {L"Delete", 3, false, false}};
    headless::chooseNextPopupItem(2);
    EXPECT_EQ(trackPopupMenu(items, 100, 100, owner), 2);
    headless::dismissNextPopup();
    EXPECT_EQ(trackPopupMenu(items, 100, 100, owner), 0);
    EXPECT_EQ(getFocus(), owner); // a menu never takes the focus
    EXPECT_TRUE(m_failures.empty());

    // A press on the disabled item chooses nothing; a press outside the menu dismisses it.
    int steps = 0;
    headless::leaveNextPromptToSteps();
    headless::whenIdle([&] {
        ++steps;
        // The menu has the capture, not the focus, so it is found through getCapture. The height
        // adds up to 66: a 2 px edge, a 22 px item, the 9 px separator, another 22 px item, and 11
        // px to the middle of the disabled one.
        headless::click(getCapture(), 60, 2 + 22 + 9 + 22 + 11);
    });
    // This step gets its turn only if the menu is still open after the first, so a count of two
    // proves that the disabled item did not close it.
    headless::whenIdle([&] {
        ++steps;
        headless::click(getCapture(), -20, -20);
    });
    EXPECT_EQ(trackPopupMenu(items, 100, 100, owner), 0);
    EXPECT_EQ(steps, 2);
    // The keyboard works the menu too: down twice skips the separator, Enter chooses.
    headless::leaveNextPromptToSteps();
    headless::whenIdle([] {
        // The marks go from the first item to the third and, on the last press, past the disabled
        // fourth and round to the first, so Enter returns 1.
        headless::pressKey(vk::Down);
        headless::pressKey(vk::Down);
        headless::pressKey(vk::Down); // the disabled item is skipped, back to the first
        headless::pressKey(vk::Return);
    });
    EXPECT_EQ(trackPopupMenu(items, 100, 100, owner), 1);
    EXPECT_TRUE(m_failures.empty());
}

} // namespace
