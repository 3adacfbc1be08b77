/*
 * Exercises the setup dialog for twelve currency denominations: the defaults it offers, what it
 * accepts on saving, and how it behaves on Cancel or when the database refuses the update. Tests
 * put texts into the dialog's value fields, click a button, and compare the single active row and
 * any message box afterwards. Fields and stored columns are indexed from 0, while captions and
 * messages count from 1.
 */
#include "CurrencyDenominationsSetupDialog.h"
#include "SetupFixture.h"

namespace {

using platform::MessageBoxAnswer;

class CurrencyDenominationsTest : public SetupTest {
protected:
    // The columns are listed in order, so index 9 holds Denomination10. Unless there is exactly
    // one active row, the result is a single text with the count, such as "<0 rows>", which shows
    // up in a failed comparison.
    std::vector<std::string> storedRow() const {
        const auto rows =
            query("SELECT Denomination1, Denomination2, Denomination3, Denomination4, Denomination5, "
                  "Denomination6, Denomination7, Denomination8, Denomination9, Denomination10, "
                  "Denomination11, Denomination12 FROM CurrencyDenominations WHERE isactive<>'N'");
        return rows.size() == 1 ? rows[0]
                                : std::vector<std::string>{"<" + std::to_string(rows.size()) + " rows>"};
    }
};

TEST_F(CurrencyDenominationsTest, TheDefaultsAreShownInsertedOnceAndUpdatedLater) {
    {
        CurrencyDenominationsSetupDialog dialog;
        std::vector<std::wstring> shown;
        run(dialog, [&] {
            // Read before Save is clicked, so these are the values the dialog offers while nothing
            // is stored yet.
            for (marlMaskedField& field : dialog.values)
                shown.push_back(field.getValue().str());
            driver.click(&dialog.saveButton);
        });
        EXPECT_EQ(dialog.result, 1);
        EXPECT_EQ(shown,
                  (std::vector<std::wstring>{L"0.01", L"0.05", L"0.10", L"0.25", L"0.50", L"1.00", L"2.00",
                                             L"5.00", L"10.00", L"20.0", L"50.00", L"100.00"}));
        // The first and last captions have wording of their own; those between carry their number,
        // so index 4 reads (5).
        EXPECT_EQ(dialog.captions[0].getText().str(), L"Smallest Denomination :");
        EXPECT_EQ(dialog.captions[4].getText().str(), L"Denomination (5) :");
        EXPECT_EQ(dialog.captions[11].getText().str(), L"Largest Denomination :");
    }
    // The tenth default has one decimal and is stored just so: values are kept as text and not
    // reformatted to "20.00".
    EXPECT_EQ(storedRow()[9], "20.0");
    EXPECT_EQ(countRows("CurrencyDenominations"), 1);
    {
        // Out of order and an empty field are stored as entered.
        CurrencyDenominationsSetupDialog dialog;
        run(dialog, [&] {
            // Swaps the defaults 1.00 and 5.00, which breaks the rising order without making
            // either value invalid.
            dialog.values[5].setText(L"5.00");
            dialog.values[7].setText(L"1.00");
            dialog.values[11].setText(L"");
            driver.click(&dialog.saveButton);
        });
        EXPECT_EQ(dialog.result, 1);
    }
    // Still one row after the second save, so that save updated the row and did not add another.
    EXPECT_EQ(countRows("CurrencyDenominations"), 1);
    const auto row = storedRow();
    EXPECT_EQ(row[5], "5.00");
    EXPECT_EQ(row[7], "1.00");
    EXPECT_EQ(row[11], "");
    EXPECT_EQ(row[0], "0.01");
}

TEST_F(CurrencyDenominationsTest, AValueBelowOneCentStopsTheSaveAtTheFirstSuchField) {
    struct Case {
        int field;
        const wchar_t* value;
        const wchar_t* message; // empty when the save goes through
    };
    // One cent is the lowest value accepted. Zero gets the same "must be numeric" text as "5abc",
    // which is refused although it starts with a digit. An empty field passes. The message counts
    // from 1, so field 3 is reported as Denomination 4.
    const Case cases[] = {
        {0, L"0.01", L""},
        {3, L"0", L"Denomination 4 must be numeric"},
        {11, L"0.00", L"Denomination 12 must be numeric"},
        {6, L"", L""},
        {5, L"5abc", L"Denomination 6 must be numeric"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        platform::headless::clearShownPrompts();
        CurrencyDenominationsSetupDialog dialog;
        bool stayedOpen = false;
        run(dialog, [&] {
            dialog.values[c.field].setText(c.value);
            // Tests the first character, so an empty message means that no box is expected and no
            // answer is queued.
            if (*c.message)
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&dialog.saveButton);
            stayedOpen = !dialog.isClosed();
            if (stayedOpen) {
                // A refused value stays in the field as entered, so the user can correct it.
                EXPECT_EQ(dialog.values[c.field].getValue().str(), c.value);
                driver.click(&dialog.cancelButton);
            }
        });
        EXPECT_EQ(stayedOpen, *c.message != 0);
        EXPECT_EQ(dialog.result, *c.message ? 0 : 1);
        if (*c.message) {
            EXPECT_EQ(boxTexts(), std::vector<std::wstring>{std::wstring(L"\n") + c.message});
        }
    }
}

TEST_F(CurrencyDenominationsTest, CancelLeavesTheStoredValuesAndAFailedSaveShowsTheDatabaseText) {
    {
        CurrencyDenominationsSetupDialog dialog;
        // Saves the defaults, giving the cancelled and the failing save below a stored row to
        // leave unchanged.
        run(dialog, [&] { driver.click(&dialog.saveButton); });
    }
    const auto before = storedRow();
    {
        CurrencyDenominationsSetupDialog dialog;
        run(dialog, [&] {
            dialog.values[0].setText(L"0.02");
            driver.click(&dialog.cancelButton);
        });
        EXPECT_EQ(dialog.result, 0);
    }
    EXPECT_EQ(storedRow(), before);

    // Makes each UPDATE of the table fail with this text. It is created after the first save and
    // does not affect inserts, so the row already exists and the next save has to fail as an
    // update.
    execute("CREATE TRIGGER refuse BEFORE UPDATE ON CurrencyDenominations BEGIN SELECT RAISE(ABORT, "
            "'denominations are locked'); END");
    CurrencyDenominationsSetupDialog dialog;
    run(dialog, [&] {
        dialog.values[0].setText(L"0.02");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.saveButton);
        EXPECT_FALSE(dialog.isClosed());
        // The failed save left the dialog open, so it is closed here without another attempt to
        // save.
        dialog.closeWindow();
    });
    const auto boxes = boxTexts();
    ASSERT_EQ(boxes.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the box begins with this title.
    EXPECT_EQ(boxes[0].rfind(L"Error saving the settings\n", 0), 0u);
    EXPECT_NE(boxes[0].find(L"denominations are locked"), std::wstring::npos);
    // The refused update must leave the whole row as it was, with 0.01 and not 0.02 in the first
    // column.
    EXPECT_EQ(storedRow(), before);
}

} // namespace
