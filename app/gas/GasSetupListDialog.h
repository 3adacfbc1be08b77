// The list half of the fuel set-up screens: the active rows of one table in a memory grid whose
// hidden "itemid" column keeps each row's marluid, with "Add", "Edit", "Delete" and "Close"; a
// double-click edits. A subclass names its table's texts, fills the grid, and adds, edits and
// deactivates one row by key.
#pragma once

#include <vector>

#include "marlButton.h"
#include "marlDialog.h"
#include "marlGridMemory.h"

class GasSetupListDialog : public marlDialog, public marlMouseHandler {
public:
    struct Column {
        const wchar_t* name;
        const wchar_t* caption;
        int width;
        int shown;
    };
    struct Texts {
        const wchar_t* title;     // the window's
        const wchar_t* gridTitle; // the list's
        const wchar_t* noun;      // "fuel type": the no-selection texts and the delete question
        int height;
    };

    GasSetupListDialog(const Texts& texts, const std::vector<Column>& columns);
    ~GasSetupListDialog() override;

    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void mouseClicked(MouseEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;

    void addNew();
    void editSelected();
    void deleteSelected();

    marlGridMemory& grid() { return m_grid; }
    marlButton& addButton() { return m_add; }
    marlButton& editButton() { return m_edit; }
    marlButton& deleteButton() { return m_delete; }
    marlButton& closeButton() { return m_close; }

    int acceptedFlag = 0;

protected:
    // Fills the grid once; subclasses call it at the end of their constructor.
    void loadList();
    virtual void loadRows() = 0;
    // The cells of one record, in the columns' order, "itemid" included.
    void appendRow(const std::vector<marlString>& cells);
    void writeRow(int64_t row, const std::vector<marlString>& cells);
    // Both run the form over the list and save. 1 when saved (with the row appended or rewritten);
    // 0 with errorText set when the write failed; -1 when nothing was to be saved (cancelled, a
    // duplicate already reported, the record gone).
    virtual int addEntry(marlString& errorText) = 0;
    virtual int editEntry(const marlString& uid, int64_t row, marlString& errorText) = 0;
    // Marks the record inactive; 0 on failure.
    virtual int deactivateEntry(const marlString& uid) = 0;
    // A duplicate's box; always -1, for the entries' return.
    int refuseDuplicate(const wchar_t* text, const wchar_t* title);

private:
    void setCells(int64_t row, const std::vector<marlString>& cells);
    void reportFailure(const marlString& errorText);

    Texts m_texts;
    std::vector<Column> m_columns;
    marlGridMemory m_grid;
    marlButton m_add;
    marlButton m_edit;
    marlButton m_delete;
    marlButton m_close;
};
