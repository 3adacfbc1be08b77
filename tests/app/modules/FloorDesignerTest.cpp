// The floor designer's gestures, each written at once: the stored row after every one, and a
// seating made at a counter while the form is open surviving the save.
#include "App_RestaurantLayoutDialog.h"
#include "LayoutItemDialog.h"
#include "SalonTestFixture.h"

#include <gtest/gtest.h>

namespace {

using platform::MessageBoxAnswer;

// Calls the designer's grid handlers directly, with the arguments a gesture would bring, and
// compares the table's stored row after each call. The handlers for editing and adding open a
// form, so inForm queues the filling in and the OK click before the handler is called. The rows
// change from step to step: table 5 becomes Five, table 7 becomes Seven and is then moved, and
// Patio is added and deleted, so the order of the steps matters. Rows are found by their marluid
// where a rename would lose them.
class FloorDesignerTest : public SalonTest {
protected:
    std::string row(const std::string& where) const {
        const auto rows =
            query("SELECT Name, ActionName, StartRow, StartColumn, ColumnSpan, RowSpan, "
                  "COALESCE(Status, ''), COALESCE(GuestName, ''), isactive FROM FloorLayoutItem WHERE " +
                  where);
        // A missing row reads as "none", which no real row can produce because every column ends
        // in a bar. COALESCE turns a null status or guest into empty text, as in "Available||Y|".
        if (rows.empty())
            return "none";
        std::string out;
        for (const std::string& value : rows[0])
            out += value + "|";
        return out;
    }
    std::string uidOf(const char* name) const {
        return queryValue(std::string("SELECT marluid FROM FloorLayoutItem WHERE Name = '") + name + "'");
    }
    // Fills the form the gesture opens; empty texts leave a field as it was.
    void inForm(const wchar_t* name, const wchar_t* action, const wchar_t* span, const char* message,
                const std::function<void()>& meanwhile = {}) {
        // Everything is captured by value because the lambda runs after inForm has returned. The
        // texts are copied as pointers, so they must outlive the form; the tests pass literals.
        driver.whenIdle([=, this] {
            auto* form = dynamic_cast<LayoutItemDialog*>(driver.activeWindow());
            ASSERT_NE(form, nullptr);
            // Runs while the form is already open and before OK is pressed, which is the moment
            // when another counter could change the row.
            if (meanwhile)
                meanwhile();
            if (*name)
                form->nameField.setText(name);
            if (*action)
                form->actionNameField.setText(action);
            if (*span)
                form->columnSpanSpinner.setValue(span);
            // Set up ahead of the click, because the click is what brings the message box.
            if (*message)
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&form->okButton);
        });
    }
};

TEST_F(FloorDesignerTest, EachGestureIsStoredAtOnce) {
    // Gives the table a seating and an order that the form has no part in, so an edit that
    // overwrote them would show up in the stored row or in the last check.
    execute(
        "UPDATE FloorLayoutItem SET Status = 'Occupied', GuestName = 'Kim', OrderID = 'o1' WHERE Name = '5'");
    const std::string five = uidOf("5");
    App_RestaurantLayoutDialog designer;
    driver.whenIdle([&] {
        EXPECT_EQ(designer.grid.getTiles().size(), 100u);
        // The cases build on one another: the first renames the table, and the later ones expect
        // "Five". A refused action name answers 0 and changes nothing; a span of 0 is accepted but
        // stored as 1, while 3 is stored as 3.
        const struct {
            const char* gesture;
            const wchar_t* name;
            const wchar_t* action;
            const wchar_t* span;
            const char* message; // the store's refusal, shown with an empty title
            int answer;
            const char* stored;
        } cases[] = {
            {"rename, keep the action name", L"Five", L"", L"", "", 1, "Five|5|0|4|1|1|Occupied|Kim|Y|"},
            {"another table's action name", L"Five", L"6", L"",
             "This action name is already assigned to another record", 0, "Five|5|0|4|1|1|Occupied|Kim|Y|"},
            {"a span of 0", L"", L"", L"0", "", 1, "Five|5|0|4|1|1|Occupied|Kim|Y|"},
            {"a span of 3", L"", L"", L"3", "", 1, "Five|5|0|4|3|1|Occupied|Kim|Y|"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.gesture);
            // The handler may write to these arguments, so every case gets fresh ones and no
            // result leaks into the next.
            marlString key = marlString::fromUtf8(five);
            marlString name = L"5";
            marlString caption = L"5";
            marlString image;
            marlColor face(255, 255, 255);
            marlColor text(0, 0, 0);
            int columnSpan = 1;
            int rowSpan = 1;
            // A case that leaves the name alone must hand in the name the table has by then, which
            // is Five since the first case.
            if (*c.name == 0)
                name = L"Five";
            inForm(c.name, c.action, c.span, c.message);
            EXPECT_EQ(
                designer.editItemRequested(0, 4, key, name, caption, image, face, text, columnSpan, rowSpan),
                c.answer);
            if (*c.message) {
                EXPECT_EQ(lastText(), c.message);
            }
            EXPECT_EQ(row("marluid = '" + five + "'"), c.stored);
        }

        // A counter seats table 7 while its form is open: the layout save keeps the seating.
        const std::string seven = uidOf("7");
        // These variables outlive the edit: the key serves the move below, and the image, colours
        // and spans are passed on to the new table.
        marlString key = marlString::fromUtf8(seven);
        marlString name = L"7";
        marlString caption = L"7";
        marlString image;
        marlColor face(255, 255, 255);
        marlColor text(0, 0, 0);
        int columnSpan = 1;
        int rowSpan = 1;
        inForm(L"Seven", L"", L"", "", [this] {
            execute("UPDATE FloorLayoutItem SET Status = 'Occupied', GuestName = 'Lu' WHERE Name = '7'");
        });
        EXPECT_EQ(
            designer.editItemRequested(0, 6, key, name, caption, image, face, text, columnSpan, rowSpan), 1);
        EXPECT_EQ(row("marluid = '" + seven + "'"), "Seven|7|0|6|1|1|Occupied|Lu|Y|");

        // Moving writes the place only.
        EXPECT_EQ(designer.itemMoved(8, 2, key, 2, 2), 1);
        EXPECT_EQ(row("marluid = '" + seven + "'"), "Seven|7|8|2|2|2|Occupied|Lu|Y|");
        // A key that matches no row is answered with 0.
        EXPECT_EQ(designer.itemMoved(1, 1, L"gone", 1, 1), 0);

        // A new table at an empty cell is available.
        marlString newKey;
        marlString newName;
        marlString newCaption;
        // The blanks around both texts are dropped before storing: " Patio " becomes "Patio" and "
        // P1 " becomes "P1".
        inForm(L" Patio ", L" P1 ", L"", "");
        EXPECT_EQ(designer.newItemRequested(9, 9, newKey, newName, newCaption, image, face, text, columnSpan,
                                            rowSpan),
                  1);
        EXPECT_EQ(narrow(newName), "Patio");
        EXPECT_EQ(row("marluid = '" + narrow(newKey) + "'"), "Patio|P1|9|9|1|1|Available||Y|");

        // Deleting asks first.
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        EXPECT_EQ(designer.canDeleteItem(9, 9, newKey, newName, newCaption), 0);
        EXPECT_EQ(narrow(marlString(driver.lastPrompt()->text.c_str())),
                  "Are you sure you want to delete table Patio?");
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        // Besides answering 1, the call itself retires the table: the row stays in the database
        // with isactive turned from Y to N.
        EXPECT_EQ(designer.canDeleteItem(9, 9, newKey, newName, newCaption), 1);
        EXPECT_EQ(row("marluid = '" + narrow(newKey) + "'"), "Patio|P1|9|9|1|1|Available||N|");
        // Cancelling loses nothing, because the gestures above have already been written.
        driver.click(&designer.cancelButton);
    });
    designer.showModal(&frame);
    EXPECT_EQ(queryValue("SELECT OrderID FROM FloorLayoutItem WHERE Name = 'Five'"), "o1");
}

TEST_F(FloorDesignerTest, TheFormWantsANameAndAnActionName) {
    // Each case leaves one field blank and fills the other, so its message can come from that
    // field alone. Blanks count as no text.
    const struct {
        const wchar_t* name;
        const wchar_t* action;
        const char* message;
    } cases[] = {{L"  ", L"A", "Please enter a name"}, {L"T", L" ", "Please enter the action name"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        LayoutItemDialog form;
        driver.whenIdle([&] {
            form.nameField.setText(c.name);
            form.actionNameField.setText(c.action);
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&form.okButton);
            EXPECT_EQ(lastText(), c.message);
            // The refused OK leaves the form open, so Cancel is what ends showModal, with a result
            // of 0.
            driver.click(&form.cancelButton);
        });
        form.showModal(&frame);
        EXPECT_EQ(form.result, 0);
    }
}

} // namespace
