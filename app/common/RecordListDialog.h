// The set-up screens' list window: the records of one table in a memory grid whose hidden key
// column keeps each row's marluid, with "Add", "Edit", "Delete" and "Close" under it. Edit and
// Delete work on the selected row and say so when none is; Delete asks first and drops the row
// once the record is gone; a double-click edits. A subclass names its texts and columns, fills the
// grid, and adds, edits and deletes one record by key.
#pragma once

#include <vector>

#include "marlButton.h"
#include "marlDialog.h"
#include "marlGridMemory.h"

class marlTablePanel;

class RecordListDialog : public marlDialog {
public:
    struct Texts {
        marlString title{}; // empty: the title set before the window opens stays
        marlString gridTitle{};
        // Edit or Delete without a selected row, titled "Nothing selected".
        marlString editUnselected{};
        marlString deleteUnselected{};
        marlString deleteQuestion{};
        marlString deleteQuestionTitle = L"Confirm Deletion";
        // The title of a failed write's box.
        marlString failureTitle{};
        // A selected row whose key cannot be read; empty: nothing is said.
        marlString editKeyMissing{};
        marlString deleteKeyMissing{};
        marlString keyColumn = L"itemid";
        int width = 0; // 0: the size set before the window opens stays
        int height = 0;
        bool doubleClickEdits = true;
    };
    struct Captions {
        const wchar_t* add = L"Add";
        const wchar_t* edit = L"Edit";
        const wchar_t* remove = L"Delete";
        const wchar_t* close = L"Close";
    };
    // What an add or edit came to: Failed shows its error text (else the database's) in a box.
    enum class Outcome { Saved, Failed, Unchanged };
    enum class Change { Edit, Delete };

    RecordListDialog(Texts texts, std::vector<marlColumnSetup> columns);
    RecordListDialog(Texts texts, std::vector<marlColumnSetup> columns, const Captions& captions);
    ~RecordListDialog() override;

    void windowCreated(WindowEvent& event) override;
    // The buttons carry their own actions; kept for the callers that name it.
    void actionPerformed(ActionEvent& event) override;
    // What "Close" runs: closes the window.
    void onCancel() override;

    void addNew();
    void editSelected();
    void deleteSelected();

    marlGridMemory& grid() { return m_grid; }
    marlButton& addButton() { return m_add; }
    marlButton& editButton() { return m_edit; }
    marlButton& deleteButton() { return m_delete; }
    marlButton& closeButton() { return m_close; }

protected:
    // Fills the grid; subclasses call it at the end of their constructor.
    void loadList();
    virtual void loadRows() = 0;
    // The cells of one record, in the columns' order, the key included.
    void appendRow(const std::vector<marlString>& cells);
    void writeRow(int64_t row, const std::vector<marlString>& cells);

    // Both run the form over the list and save; Saved with the row appended or rewritten.
    virtual Outcome addEntry(marlString& errorText) = 0;
    virtual Outcome editEntry(const marlString& key, int64_t row, marlString& errorText) = 0;
    // Deletes or deactivates the record; false on failure.
    virtual bool deleteEntry(const marlString& key) = 0;
    // The text of a failed delete's box: the database's last error unless a screen says otherwise.
    virtual marlString deleteFailureText(const marlString& databaseText) { return databaseText; }
    // False closes the window as it opens (a missing right, already reported).
    virtual bool mayOpen() { return true; }
    // False stops an edit or delete of the row (a protected record, already reported).
    virtual bool mayChange(int64_t, Change) { return true; }
    // The grid over the buttons: a screen with more controls lays them out itself.
    virtual void layOut(marlTablePanel& panel);
    // Runs once the window is laid out (a screen that fills its list as it opens).
    virtual void opened() {}
    // A duplicate's box; Unchanged, for the entries' return.
    Outcome refuseDuplicate(const wchar_t* text, const wchar_t* title);

private:
    bool selectedKey(const marlString& unselected, const marlString& keyMissing, Change change, int64_t& row,
                     marlString& key);
    void reportFailure(const marlString& errorText);

    Texts m_texts;
    std::vector<marlColumnSetup> m_columns;
    marlGridMemory m_grid;
    marlButton m_add;
    marlButton m_edit;
    marlButton m_delete;
    marlButton m_close;
};
