// A line of an input dialog that takes a number: a text that is not one is refused over the
// dialog, which stays open with that text selected for typing again.
#include "DialogTestSupport.h"
#include "marlMultipleInputDialog.h"
#include "marlTextDialogs.h"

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

// The one-line dialog that asks for a number (a return's price) refuses over itself the same way.
TEST_F(DialogTest, ARefusedNumberLeavesTheOneLineDialogOpenWithItsTextSelected) {
    marlGetStringDialog dialog(300);
    dialog.prompt = L"Enter the item price from the receipt:";
    dialog.number = NumberField{L"Price"};
    std::wstring refusal;
    bool openAfterBox = false;
    run(dialog, [&] {
        driver.click(&dialog.field);
        driver.typeText(L"1,5");
        driver.answerNextMessageBox(platform::MessageBoxAnswer::Ok);
        const size_t before = driver.shownPrompts().size();
        driver.pressKey(vk::Return);
        if (driver.shownPrompts().size() > before) {
            refusal = driver.shownPrompts().back().text;
            EXPECT_EQ(driver.shownPrompts().back().owner, dialog.getHandle());
        }
        openAfterBox = !dialog.isClosed();
        EXPECT_TRUE(dialog.field.hasFocus());
        EXPECT_EQ(dialog.field.getSelectedText().str(), L"1,5");
        driver.typeText(L"1.5");
        driver.pressKey(vk::Return);
    });
    EXPECT_EQ(refusal, L"Price must be a number (use a point for decimals)");
    EXPECT_TRUE(openAfterBox);
    EXPECT_EQ(dialog.result, 1);
    EXPECT_DOUBLE_EQ(dialog.acceptedNumber, 1.5);
    EXPECT_EQ(dialog.field.getText().str(), L"1.5");
}

} // namespace
