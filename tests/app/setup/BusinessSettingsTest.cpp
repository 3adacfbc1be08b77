/*
 * Opens the business settings dialog through the fixture's run(), edits its controls inside the
 * callback, and then compares the dialog's result, the message boxes shown and the stored row with
 * what is expected. Each test first empties the BusinessSettings table, because opening the dialog
 * on an empty table creates a row of defaults, and the expectations count on those defaults. An
 * answer to a message box is queued before the click that raises the box. Box texts are compared
 * as the title, a line break and the text, so a box without a title starts with the line break.
 */
#include "BusinessSettingsDialog.h"
#include "SetupFixture.h"

namespace {

using platform::MessageBoxAnswer;

class BusinessSettingsTest : public SetupTest {
protected:
    // Joins the values of the one active row, each followed by a bar, as in "9|0|17|". With no row
    // or several it returns the count, such as "<0 rows>", so a comparison also proves that
    // exactly one active row exists. The columns are put into the SELECT as they are, which lets a
    // caller pass an expression such as length(InvoiceNote).
    std::string stored(const std::string& columns) const {
        const auto rows = query("SELECT " + columns + " FROM BusinessSettings WHERE isactive<>'N'");
        if (rows.size() != 1)
            return "<" + std::to_string(rows.size()) + " rows>";
        std::string line;
        for (const std::string& value : rows[0])
            line += value + "|";
        return line;
    }
    // Rows run from 0 for Sunday to 6 for Saturday, as the day names in the expected messages
    // show. The texts go into the cells unconverted, so bad times reach the dialog's own checks.
    static void setHours(BusinessSettingsDialog& dialog, int row, const wchar_t* start, const wchar_t* end) {
        dialog.hours.setValueAt(row, L"StartTime", start);
        dialog.hours.setValueAt(row, L"EndTime", end);
    }
};

TEST_F(BusinessSettingsTest, TheChecksRefuseInTheirOrderWithTheirTexts) {
    using Dialog = BusinessSettingsDialog;
    struct Case {
        const char* what;
        // Runs on the open dialog just before Save and Close; whatever it leaves alone keeps its
        // default.
        std::function<void(Dialog&)> change;
        const wchar_t* box; // "title\ntext"; null when the save goes through
    };
    // Several cases pin down how a check works. "9:00" to "18:00" passes only if times are
    // compared as numbers, since as text "9:00" sorts after "18:00". "24:00" to "23:00" breaks two
    // rules, and the range message shows that the range is checked before the order of start and
    // end. In the masks of 20 and 21 digits the leading "+" does not count as a digit place.
    const Case cases[] = {
        {"9:00 to 18:00 without a leading zero", [](Dialog& d) { setHours(d, 1, L"9:00", L"18:00"); },
         nullptr},
        {"equal start and end", [](Dialog& d) { setHours(d, 1, L"12:30", L"12:30"); }, nullptr},
        {"an end before the start", [](Dialog& d) { setHours(d, 2, L"18:30", L"18:00"); },
         L"Invalid End time\nEnd Time cannot be earlier than the Start Time"},
        {"a start hour of 24", [](Dialog& d) { setHours(d, 3, L"24:00", L"23:00"); },
         L"Invalid Start time\nInvalid start time for Wednesday - hour must be between 0 and 23"},
        {"a start minute of 60", [](Dialog& d) { setHours(d, 0, L"10:60", L"18:00"); },
         L"Invalid Start time\nInvalid start time for Sunday - minutes must be between 0 and 59"},
        {"an end hour of 25", [](Dialog& d) { setHours(d, 6, L"10:00", L"25:00"); },
         L"Invalid End time\nInvalid end time for Saturday - hour must be between 0 and 23"},
        {"an end minute of 75", [](Dialog& d) { setHours(d, 5, L"10:00", L"18:75"); },
         L"Invalid End time\nInvalid end time for Friday - minutes must be between 0 and 59"},
        {"empty cells read as 00:00", [](Dialog& d) { setHours(d, 4, L"", L""); }, nullptr},
        {"a mask without #", [](Dialog& d) { d.telephoneMask.setText(L"999-9999"); },
         L"Invalid telephone mask\nThe telephone mask you have entered does not contain any '#' characters, "
         L"which "
         L"results in disabling entry into all telephone fields throughout the program. Please modify the "
         L"mask so "
         L"it will contain # in every position where you would expect the user to enter a telephone digit. "
         L"For "
         L"example, the telephone mask for US phone numbers is (###) ###-####."},
        // A telephone number keeps 20 digits: a mask with a place for more would fill the fields past
        // what the customer's, supplier's and employee's rows hold.
        {"a mask of 21 digits",
         [](Dialog& d) { d.telephoneMask.setText(L"+" + marlString(std::wstring(21, L'#'))); },
         L"Invalid telephone mask\nThe telephone mask you have entered contains more '#' characters than the "
         L"20 "
         L"digits a telephone number keeps. Please modify the mask so it will contain no more than 20 '#' "
         L"characters."},
        {"a mask of 20 digits",
         [](Dialog& d) { d.telephoneMask.setText(L"+" + marlString(std::wstring(20, L'#'))); }, nullptr},
        {"date parts DAY MONTH DAY",
         [](Dialog& d) {
             d.dateParts[0].selectItemByKey(L"DAY");
             d.dateParts[1].selectItemByKey(L"MONTH");
             d.dateParts[2].selectItemByKey(L"DAY");
         },
         L"\nThe date format you have selected is invalid, each component of the date must be unique"},
        {"date parts DAY MONTH YEAR",
         [](Dialog& d) {
             // The third part is left at its default, YEAR, so setting two parts is enough for a
             // valid format.
             d.dateParts[0].selectItemByKey(L"DAY");
             d.dateParts[1].selectItemByKey(L"MONTH");
         },
         nullptr},
        {"a bad hour comes before a bad mask",
         [](Dialog& d) {
             // This mask has no '#' and would be refused by itself, and the end hour of 26 is out
             // of range too. Just the start hour may be reported, which fixes the order of the
             // checks.
             d.telephoneMask.setText(L"999");
             setHours(d, 0, L"25:00", L"26:00");
         },
         L"Invalid Start time\nInvalid start time for Sunday - hour must be between 0 and 23"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases that save would otherwise pass their hours, masks or date parts on to the next
        // one; without a row the dialog starts from the defaults again.
        execute("DELETE FROM BusinessSettings");
        // Keeps boxes of earlier cases out of the comparison with boxTexts() below.
        platform::headless::clearShownPrompts();
        Dialog dialog;
        run(dialog, [&] {
            c.change(dialog);
            if (c.box)
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&dialog.saveAndCloseButton);
            // A refused save leaves the dialog open, so Cancel has to close it; result is then
            // expected to be 0.
            if (!dialog.isClosed())
                driver.click(&dialog.cancelButton);
        });
        EXPECT_EQ(dialog.result, c.box ? 0 : 1);
        if (c.box) {
            // Comparing with a list of one also proves that the checks stop at the first failure
            // and show no second box.
            EXPECT_EQ(boxTexts(), std::vector<std::wstring>{c.box});
        } else {
            EXPECT_TRUE(boxTexts().empty());
        }
    }
}

TEST_F(BusinessSettingsTest, SavesKeepOneRowWithHoursWithoutLeadingZerosAndCarryTheSwitches) {
    execute("DELETE FROM BusinessSettings");
    {
        BusinessSettingsDialog dialog;
        std::vector<std::wstring> shown;
        run(dialog, [&] {
            for (int64_t row = 0; row < 7; ++row) {
                marlString start;
                marlString end;
                dialog.hours.getValueByColumnName(row, L"StartTime", start);
                dialog.hours.getValueByColumnName(row, L"EndTime", end);
                shown.push_back(start.str() + L"-" + end.str());
            }
            EXPECT_EQ(dialog.dateParts[0].getSelectedKey().str(), L"MONTH");
            EXPECT_EQ(dialog.weightUnit.getText().str(), L"LB");
            // The dialog is cancelled here, yet the row count below is 1: opening it is enough to
            // create the row.
            driver.click(&dialog.cancelButton);
        });
        EXPECT_EQ(shown, std::vector<std::wstring>(7, L"10:00-18:00"));
    }
    EXPECT_EQ(countRows("BusinessSettings"), 1); // opening made the row with the defaults
    // Both switches are set directly in the table, before the second dialog opens. The saves below
    // must leave them at Y and N.
    execute("UPDATE BusinessSettings SET IsReservationSystemEnabled='Y', IsWaitingListEnabled='N'");

    // Longer than the 1024 characters that the last check expects to be stored, so the note must
    // be cut on saving.
    const std::wstring longNote(1500, L'n');
    {
        BusinessSettingsDialog dialog;
        run(dialog, [&] {
            setHours(dialog, 1, L"09:00", L"17:05");
            // Equal start and end times are accepted, and "0:0" counts as a time just as "0:00"
            // does.
            setHours(dialog, 2, L"0:0", L"0:00");
            // The two blanks end differently: the weight unit is stored as LB again, while the
            // currency symbol is stored empty.
            dialog.weightUnit.setText(L"");
            dialog.currencySymbol.setText(L"");
            dialog.invoiceNote.setText(marlString(longNote));
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&dialog.saveButton); // stays open
            EXPECT_FALSE(dialog.isClosed());
            // Changed between the two saves, so finding Euro in the row proves that the second
            // save wrote as well.
            dialog.currencyName.setText(L"Euro");
            driver.click(&dialog.saveAndCloseButton);
        });
        EXPECT_EQ(dialog.result, 1);
        // Two saves but one box: Save confirms and stays open, while Save and Close closes without
        // a message.
        EXPECT_EQ(boxTexts(), std::vector<std::wstring>{L"\nSaved Successfully!"});
    }
    // Monday's "09:00" and "17:05" are stored as the numbers 9, 0, 17 and 5. Sunday was not edited
    // and keeps its default start hour of 10.
    EXPECT_EQ(stored("MondayStartHour, MondayStartMinute, MondayEndHour, MondayEndMinute, TuesdayStartHour, "
                     "TuesdayEndMinute, SundayStartHour"),
              "9|0|17|5|0|0|10|");
    EXPECT_EQ(
        stored("WeightUnit, CurrencySymbol, CurrencyName, IsReservationSystemEnabled, IsWaitingListEnabled, "
               "length(InvoiceNote)"),
        "LB||Euro|Y|N|1024|");
}

TEST_F(BusinessSettingsTest, AnUnknownStoredDatePartIsReportedUntilOneIsPicked) {
    execute("DELETE FROM BusinessSettings");
    {
        BusinessSettingsDialog dialog;
        // Opened and cancelled just to create the default row that the UPDATE below changes.
        run(dialog, [&] { driver.click(&dialog.cancelButton); });
    }
    execute("UPDATE BusinessSettings SET DateFormatPartTwo='WEEK'");
    BusinessSettingsDialog dialog;
    run(dialog, [&] {
        // WEEK matches none of the list's keys, so nothing is selected, which a negative index
        // stands for.
        EXPECT_LT(dialog.dateParts[1].getSelectedIndex(), 0);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.saveAndCloseButton);
        EXPECT_FALSE(dialog.isClosed());
        // Picking a part in the same dialog is enough for the next save to pass; MONTH and YEAR
        // still hold their defaults.
        dialog.dateParts[1].selectItemByKey(L"DAY");
        driver.click(&dialog.saveAndCloseButton);
    });
    // One box for two save clicks: the second raised none. The title counts parts from 1, so
    // dateParts[1] is "Part 2".
    EXPECT_EQ(boxTexts(), std::vector<std::wstring>{L"Part 2\nInvalid Date Format"});
    EXPECT_EQ(stored("DateFormatPartOne, DateFormatPartTwo, DateFormatPartThree"), "MONTH|DAY|YEAR|");
}

} // namespace
