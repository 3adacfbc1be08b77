/*
 * Drives the dialog that edits one named list of entries, through its buttons, its text prompts
 * and the GenericType table behind it. A test queues the answer to a prompt or box first and then
 * clicks the button that opens it; the other order would leave the prompt waiting. Results are
 * checked twice, in the grid and by SQL, so that a grid which differs from the database is
 * noticed. The second test uses triggers to make the database refuse writes and expects both to
 * stay as they were.
 */
#include "GenericTypesDialog.h"
#include "SetupFixture.h"
#include "marlTextDialogs.h"

namespace {

using platform::MessageBoxAnswer;

class GenericTypesTest : public SetupTest {
protected:
    // Answers the next text prompt: checks its title and shown text, then types over it and OKs,
    // or cancels when the answer is null.
    void answerPrompt(const wchar_t* title, const wchar_t* shown, const wchar_t* answer) {
        // The callback runs after this method has returned, once the prompt is up, so it captures
        // by value. Only the pointers are copied, not the text, so callers must pass strings that
        // live on, such as literals. A failed ASSERT leaves the callback alone, not the test.
        driver.whenIdle([=, this] {
            auto* prompt = dynamic_cast<marlGetStringDialog*>(driver.findWindow(title));
            ASSERT_NE(prompt, nullptr) << narrow(title);
            EXPECT_EQ(prompt->field.getText().str(), shown);
            if (!answer) {
                driver.click(&prompt->getCancelButton());
                return;
            }
            prompt->field.setText(answer);
            driver.click(&prompt->getOkButton());
        });
    }
    // Clicks the centre of the row's first cell hit, so the row must be among the cells the grid
    // currently shows. Any other row is reported as a failure instead of being skipped silently.
    void doubleClickRow(marlGrid& grid, int64_t row) {
        for (const marlGrid::CellHit& hit : grid.getCellHits()) {
            if (hit.row != row)
                continue;
            platform::headless::doubleClick(WindowTestDriver::handleOf(&grid),
                                            hit.rect.getX() + hit.rect.getWidth() / 2,
                                            hit.rect.getY() + hit.rect.getHeight() / 2);
            driver.pump();
            return;
        }
        ADD_FAILURE() << "row " << row << " is not shown";
    }
    std::vector<std::wstring> gridTexts(GenericTypesDialog& dialog) {
        std::vector<std::wstring> texts;
        for (int64_t row = 0; row < dialog.grid().sourceGetRowCount(); ++row) {
            marlString text;
            dialog.grid().getValueByColumnName(row, L"TypeText", text);
            texts.push_back(text.str());
        }
        return texts;
    }
    // The inner query sorts by NativeID before the texts are joined, which gives for example
    // "Cashier,Head Cashier". The list name goes into the SQL as it is and must not hold a quote.
    std::string storedTexts(const std::string& list) const {
        return queryValue("SELECT group_concat(TypeText, ',') FROM (SELECT TypeText FROM GenericType WHERE "
                          "TypeName='" +
                          list + "' ORDER BY NativeID)");
    }
};

TEST_F(GenericTypesTest, EntriesAreAddedRenamedByKeyAndDeletedForGood) {
    GenericTypesDialog other(L"CustomerConsentTermType", L"Customer Terms", L"Term");
    {
        GenericTypesDialog dialog(L"JobTitleType", L"Job Titles", L"Title");
        run(dialog, [&] {
            EXPECT_TRUE(gridTexts(dialog).empty());
            // With no row selected, Edit and Delete each raise a box instead of acting; their
            // texts are compared after the run.
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&dialog.editButton());
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&dialog.deleteButton());
            // Equal and empty texts are accepted as entries of their own, which sets up the rename
            // and the deletion below.
            for (const wchar_t* text : {L"Cashier", L"Cashier", L""}) {
                answerPrompt(L"Add Title", L"", text);
                driver.click(&dialog.addButton());
            }
            answerPrompt(L"Add Title", L"", nullptr); // cancelled: nothing added
            driver.click(&dialog.addButton());
            EXPECT_EQ(gridTexts(dialog), (std::vector<std::wstring>{L"Cashier", L"Cashier", L""}));

            // The second of two equal entries is renamed by a double-click; the first stays.
            answerPrompt(L"Edit Title", L"Cashier", L"Head Cashier");
            doubleClickRow(dialog.grid(), 1);
            // Row 2 is the entry with the empty text, so deletion must find it by its key and not
            // by what it shows.
            dialog.grid().setSelectedRow(2);
            driver.answerNextMessageBox(MessageBoxAnswer::Yes);
            driver.click(&dialog.deleteButton());
            EXPECT_EQ(gridTexts(dialog), (std::vector<std::wstring>{L"Cashier", L"Head Cashier"}));
            driver.click(&dialog.closeButton());
        });
    }
    // The first two boxes came from Edit and Delete without a selection. The deletion's
    // confirmation came later and does not shift these indexes.
    EXPECT_EQ(boxTexts()[0], L"Nothing selected\nPlease select the item you wish to edit");
    EXPECT_EQ(boxTexts()[1], L"Nothing selected\nPlease select the item you wish to delete");
    EXPECT_EQ(storedTexts("JobTitleType"), "Cashier,Head Cashier");
    EXPECT_EQ(countRows("GenericType"), 2); // deleted, not marked inactive

    GenericTypesDialog reopened(L"JobTitleType", L"Job Titles", L"Title");
    EXPECT_EQ(gridTexts(reopened), (std::vector<std::wstring>{L"Cashier", L"Head Cashier"}));
    EXPECT_TRUE(gridTexts(other).empty());
}

TEST_F(GenericTypesTest, AFailedWriteShowsTheDatabaseTextAndLeavesTheGrid) {
    {
        // The entry has to be stored before the triggers exist, because they would refuse it as
        // well.
        GenericTypesDialog dialog(L"JobTitleType", L"Job Titles", L"Title");
        run(dialog, [&] {
            answerPrompt(L"Add Title", L"", L"Stocker");
            driver.click(&dialog.addButton());
            dialog.closeWindow();
        });
    }
    // RAISE(ABORT) undoes the statement and hands its message to the caller, so "list is locked"
    // is the text the dialog must show.
    execute("CREATE TRIGGER refuse_insert BEFORE INSERT ON GenericType BEGIN SELECT RAISE(ABORT, 'list is "
            "locked'); "
            "END");
    execute("CREATE TRIGGER refuse_update BEFORE UPDATE ON GenericType BEGIN SELECT RAISE(ABORT, 'list is "
            "locked'); "
            "END");
    execute("CREATE TRIGGER refuse_delete BEFORE DELETE ON GenericType BEGIN SELECT RAISE(ABORT, 'list is "
            "locked'); "
            "END");
    platform::headless::clearShownPrompts();
    GenericTypesDialog dialog(L"JobTitleType", L"Job Titles", L"Title");
    run(dialog, [&] {
        answerPrompt(L"Add Title", L"", L"Driver");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.addButton());
        dialog.grid().setSelectedRow(0);
        answerPrompt(L"Edit Title", L"Stocker", L"Senior Stocker");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.editButton());
        // Delete raises two boxes in a row: the confirmation takes Yes, the error that follows
        // takes OK.
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.deleteButton());
        EXPECT_EQ(gridTexts(dialog), std::vector<std::wstring>{L"Stocker"});
        dialog.closeWindow();
    });
    // The confirmation is filtered out, which leaves one failure each for add, edit and delete.
    std::vector<std::wstring> failures;
    for (const std::wstring& box : boxTexts())
        if (box.rfind(L"Confirm Deletion\n", 0) != 0)
            failures.push_back(box);
    ASSERT_EQ(failures.size(), 3u);
    // A box reads as caption, line break, text. A leading line break thus means an empty caption,
    // and rfind from position 0 tests for a prefix.
    for (const std::wstring& box : failures)
        EXPECT_EQ(box.rfind(L"\nlist is locked", 0), 0u) << narrow(marlString(box));
    EXPECT_EQ(storedTexts("JobTitleType"), "Stocker");
}

} // namespace
