// The list half of the gas-station daily entries: one day's rows of one table in a memory grid
// whose hidden "itemid" column keeps each row's marluid, with "Edit", "Delete" and "Close".
// A subclass fills the grid and edits or removes one entry by key.
#pragma once

#include "marlButton.h"
#include "marlDialog.h"
#include "marlGridMemory.h"

class GasDailyListDialog : public marlDialog {
public:
    GasDailyListDialog(const marlString& entryDate, const marlString& keyFilter);
    ~GasDailyListDialog() override;

    void windowCreated(WindowEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;

    void editSelected();
    void deleteSelected();

    marlGridMemory& grid() { return m_grid; }
    marlButton& editButton() { return m_edit; }
    marlButton& deleteButton() { return m_delete; }
    marlButton& closeButton() { return m_close; }

    const marlString entryDate;
    const marlString keyFilter;
    int acceptedFlag = 0;

protected:
    // Sets the window title, the grid's title and columns, then fills it.
    void buildList(const wchar_t* title, const marlString& gridTitle, int width);
    virtual void loadEntries() = 0;
    // Loads the entry, runs its form over the list and saves it. 1 when saved, with the grid row's
    // cells rewritten; 0 with errorText set when the save failed; -1 when nothing was to be saved
    // (the entry is gone, or the form was cancelled).
    virtual int editEntry(const marlString& uid, int64_t row, marlString& errorText) = 0;
    // Deletes the entry for good; 0 on failure.
    virtual int removeEntry(const marlString& uid) = 0;

private:
    marlGridMemory m_grid;
    marlButton m_edit;
    marlButton m_delete;
    marlButton m_save; // built, never placed
    marlButton m_close;
    int m_width = 900;
};
