// A line of an input dialog that takes a number: a text that is not one is refused over the
// dialog, which stays open with that text selected for typing again.
#include "DialogTestSupport.h"
#include "marlMultipleInputDialog.h"

namespace {

namespace vk = platform::vk;

TEST_F(DialogTest, ARefusedNumberLeavesTheInputDialogOpenWithItsTextSelected) {
    marlMultipleInputDialog dialog(400);
    dialog.addInputLine(L"Guest Name:", L"Ann", 0, 6);
    dialog.addInputLine(L"Number of Guests:", L"", 0, 1);
    NumberField guests;
    guests.name = L"Number of Guests";
    guests.whole = true;
    dialog.setNumberLine(1, guests);
    std::wstring refusal;
    bool openAfterBox = false;
    run(dialog, [&] {
        marlTextField& count = dialog.getLine(1).field;
        driver.click(&count);
        driver.typeText(L"four");
        driver.answerNextMessageBox(platform::MessageBoxAnswer::Ok);
        const size_t before = driver.shownPrompts().size();
        driver.pressKey(vk::Return);
        if (driver.shownPrompts().size() > before) {
            refusal = driver.shownPrompts().back().text;
            // The box belongs to the input dialog, not to the window beneath.
            EXPECT_EQ(driver.shownPrompts().back().owner, dialog.getHandle());
        }
        openAfterBox = !dialog.isClosed();
        EXPECT_TRUE(count.hasFocus());
        EXPECT_EQ(count.getSelectedText().str(), L"four");
        // Typing replaces the selected text.
        driver.typeText(L"4");
        driver.pressKey(vk::Return);
    });
    EXPECT_EQ(refusal, L"Number of Guests must be a number");
    EXPECT_TRUE(openAfterBox);
    EXPECT_EQ(dialog.result, 1);
    marlString value;
    EXPECT_EQ(dialog.getValue(1, value).str(), L"4");
}

} // namespace
