// The shared record list window over a real database: add, edit and delete of the selected row,
// the no-selection boxes, the delete question, a refused write and a protected row.
#include "RecordListDialog.h"
#include "GenericTypeRecord.h"
#include "IDatabase.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"
#include "ShellTestFixture.h"
#include "marlFrame.h"

#include <gtest/gtest.h>

namespace {

using platform::MessageBoxAnswer;

// A list of notes (GenericType rows of one list); the "form" is the text the test sets beforehand.
class NoteList : public RecordListDialog {
public:
    // The second column is hidden and holds the record key. The texts given here are those the
    // tests expect in the message boxes.
    NoteList()
        : RecordListDialog({.title = L"Notes",
                            .editUnselected = L"Pick the note to edit",
                            .deleteUnselected = L"Pick the note to delete",
                            .deleteQuestion = L"Delete the note?",
                            .failureTitle = L"Not saved",
                            .width = 500,
                            .height = 300},
                           {{.name = L"TypeText", .caption = L"Note"}, {.name = L"itemid", .visible = 0}}) {
        // Called here and not left to the base constructor, because during that one a virtual call
        // would not reach this class's loadRows.
        loadList();
    }
    // Stands in for what a user would type. It has to be set before Add or Edit is pressed, as
    // both read it during the click.
    marlString nextText;

protected:
    // Any lookup result other than Found, whether no rows or an error, leaves the list empty.
    void loadRows() override {
        RecordsetHandle recordset(RecordStore::database());
        if (RecordStore::openMatching(recordset, GenericTypeRecord::tableName(), RecordScope::Location,
                                      {{marlString(L"TypeName"), marlString(L"Note")}}) !=
            RecordLookup::Found)
            return;
        // After Found the recordset already stands on its first row, so the row is read before the
        // move to the next; a plain while loop would skip it.
        do {
            GenericTypeRecord note;
            note.readFrom(recordset.id());
            appendRow({note.TypeText, note.marluid});
        } while (recordset.database()->RecordsetMoveNext(recordset.id()));
    }
    // The row is added to the grid only after the save has succeeded, so a refused insert leaves
    // the list as it was. On failure the save puts its reason in errorText.
    Outcome addEntry(marlString& errorText) override {
        GenericTypeRecord note;
        note.TypeName = L"Note";
        note.TypeText = nextText;
        if (!note.save(errorText))
            return Outcome::Failed;
        appendRow({note.TypeText, note.marluid});
        return Outcome::Saved;
    }
    // Loads the record by its key first, so that the save changes only the text and keeps the
    // other fields. A record that no longer exists counts as Unchanged, not as a failure.
    Outcome editEntry(const marlString& key, int64_t row, marlString& errorText) override {
        GenericTypeRecord note;
        if (!note.loadByUid(key))
            return Outcome::Unchanged;
        note.TypeText = nextText;
        if (!note.save(errorText))
            return Outcome::Failed;
        // Writes the key back along with the text, because the hidden column must go on naming
        // this record for later edits and deletes.
        writeRow(row, {note.TypeText, note.marluid});
        return Outcome::Saved;
    }
    bool deleteEntry(const marlString& key) override { return GenericTypeRecord::remove(key) != 0; }
    // Shows its own warning and answers false for a pinned note. The kind of change is ignored, so
    // editing and deleting are refused alike, the latter before the delete question appears.
    bool mayChange(int64_t row, Change) override {
        marlString text;
        grid().getValueByColumnName(row, L"TypeText", text);
        if (text.compare(L"Pinned") != 0)
            return true;
        showWarningMessage(L"The pinned note stays", L"Pinned");
        return false;
    }
};

class RecordListDialogTest : public ShellDatabaseTest {
protected:
    void SetUp() override {
        ShellDatabaseTest::SetUp();
        ASSERT_EQ(frame.showFrame(), 1);
    }
    // Runs the steps inside the modal loop and closes the window if they have not. Without that,
    // steps that end early would leave showModal waiting.
    void run(marlDialog& dialog, std::function<void()> steps) {
        driver.whenIdle([&] {
            steps();
            if (!dialog.isClosed())
                dialog.closeWindow();
        });
        dialog.showModal(&frame);
    }
    // The click's last box as "title\ntext", answered.
    std::wstring clickExpectingBox(marlButton& button, MessageBoxAnswer answer = MessageBoxAnswer::Ok) {
        driver.answerNextMessageBox(answer);
        // The count shows whether this click brought up a box. Without it, lastPrompt could return
        // one from an earlier click and the test would pass wrongly.
        const size_t before = driver.shownPrompts().size();
        driver.click(&button);
        EXPECT_GT(driver.shownPrompts().size(), before);
        return driver.lastPrompt() ? driver.lastPrompt()->caption + L"\n" + driver.lastPrompt()->text : L"";
    }
    void clickWithoutBox(marlButton& button) {
        const size_t before = driver.shownPrompts().size();
        driver.click(&button);
        EXPECT_EQ(driver.shownPrompts().size(), before);
    }
    // Double-clicks the middle of the first cell found for the row. Only cells now on screen have
    // a place, so a row out of view ends in the failure below.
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
    // Keeps the grid's own order, so the expected lists also check where a row stands.
    static std::vector<std::string> texts(NoteList& list) {
        std::vector<std::string> out;
        for (int64_t row = 0; row < list.grid().sourceGetRowCount(); ++row) {
            marlString text;
            list.grid().getValueByColumnName(row, L"TypeText", text);
            out.push_back(narrow(text));
        }
        return out;
    }
    // The inner query sorts first, so the joined text does not depend on the order of insertion.
    std::string storedTexts() const {
        return queryValue("SELECT group_concat(TypeText, ',') FROM (SELECT TypeText FROM GenericType "
                          "WHERE TypeName='Note' ORDER BY TypeText)");
    }
    marlFrame frame;
};

TEST_F(RecordListDialogTest, AddEditAndDeleteWorkOnTheSelectedRow) {
    NoteList list;
    run(list, [&] {
        EXPECT_NE(driver.findWindow(L"Notes"), nullptr);
        // Nothing is selected in the empty list, so both buttons must show their box and go no
        // further.
        EXPECT_EQ(clickExpectingBox(list.editButton()), L"Nothing selected\nPick the note to edit");
        EXPECT_EQ(clickExpectingBox(list.deleteButton()), L"Nothing selected\nPick the note to delete");
        for (const wchar_t* text : {L"First", L"Second"}) {
            list.nextText = text;
            clickWithoutBox(list.addButton());
        }
        list.nextText = L"Third";
        clickWithoutBox(list.addButton());
        // Only the selected row changes, by its key; a double-click edits as "Edit" does.
        list.grid().setSelectedRow(0);
        list.nextText = L"Renamed";
        clickWithoutBox(list.editButton());
        list.nextText = L"Clicked";
        // Row 0 is still selected from the edit before, yet it is row 1, the one under the mouse,
        // that changes.
        doubleClickRow(list.grid(), 1);
        EXPECT_EQ(texts(list), (std::vector<std::string>{"Renamed", "Clicked", "Third"}));

        list.grid().setSelectedRow(1);
        // Answering No keeps all three rows; the same click answered with Yes then removes only
        // the selected one.
        EXPECT_EQ(clickExpectingBox(list.deleteButton(), MessageBoxAnswer::No),
                  L"Confirm Deletion\nDelete the note?");
        EXPECT_EQ(texts(list).size(), 3u);
        EXPECT_EQ(clickExpectingBox(list.deleteButton(), MessageBoxAnswer::Yes),
                  L"Confirm Deletion\nDelete the note?");
        EXPECT_EQ(texts(list), (std::vector<std::string>{"Renamed", "Third"}));
        // The list closes itself here, so run finds it closed and does not close it again.
        driver.click(&list.closeButton());
        EXPECT_TRUE(list.isClosed());
    });
    // Read from the table after the window has gone, to show that the changes were stored and not
    // only displayed.
    EXPECT_EQ(storedTexts(), "Renamed,Third");
}

TEST_F(RecordListDialogTest, ARefusedWriteOrAProtectedRowLeavesTheListAsItWas) {
    execute("INSERT INTO GenericType (marluid, TypeName, TypeText, isActive, locationid) VALUES "
            "('n1', 'Note', 'Pinned', 'Y', '1'), ('n2', 'Note', 'Loose', 'Y', '1')");
    NoteList list;
    run(list, [&] {
        // A protected row is neither edited nor asked about.
        const std::vector<std::string> shown = texts(list);
        // Looks up where the pinned note stands instead of relying on the load order. With two
        // rows, 1 - pinned is the other one.
        const int64_t pinned = shown.at(0) == "Pinned" ? 0 : 1;
        list.grid().setSelectedRow(pinned);
        EXPECT_EQ(clickExpectingBox(list.editButton()), L"Pinned\nThe pinned note stays");
        EXPECT_EQ(clickExpectingBox(list.deleteButton()), L"Pinned\nThe pinned note stays");

        // The triggers are created only after the list is loaded. They make the database refuse
        // updates and deletes with a known text, which must reach the user in the box.
        execute("CREATE TRIGGER refuse_update BEFORE UPDATE ON GenericType BEGIN SELECT RAISE(ABORT, 'notes "
                "are locked'); END");
        execute("CREATE TRIGGER refuse_delete BEFORE DELETE ON GenericType BEGIN SELECT RAISE(ABORT, 'notes "
                "are locked'); END");
        list.grid().setSelectedRow(1 - pinned);
        list.nextText = L"Changed";
        const std::wstring edit = clickExpectingBox(list.editButton());
        EXPECT_EQ(edit.rfind(L"Not saved\n", 0), 0u) << narrow(marlString(edit));
        EXPECT_NE(edit.find(L"notes are locked"), std::wstring::npos) << narrow(marlString(edit));
        // One click brings up two boxes. This Yes answers the delete question, and the Ok queued
        // by clickExpectingBox answers the failure box, which is the last one and so the one
        // returned.
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        const std::wstring remove = clickExpectingBox(list.deleteButton());
        EXPECT_EQ(remove.rfind(L"Not saved\n", 0), 0u) << narrow(marlString(remove));
        EXPECT_NE(remove.find(L"notes are locked"), std::wstring::npos) << narrow(marlString(remove));
        // Neither the refused edit nor the refused delete may show in the grid, and the table must
        // agree with it once the window has closed.
        EXPECT_EQ(texts(list), shown);
    });
    EXPECT_EQ(storedTexts(), "Loose,Pinned");
}

} // namespace
