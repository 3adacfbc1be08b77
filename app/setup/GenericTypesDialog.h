// One named pick list of the GenericType table (job titles, customer terms): its entries in a
// grid, added, renamed and deleted one at a time, each change written when it is made.
#pragma once

#include "RecordListDialog.h"

class GenericTypeRecord;

class GenericTypesDialog : public RecordListDialog {
public:
    GenericTypesDialog(const marlString& listName, const marlString& title, const marlString& entryWord);
    ~GenericTypesDialog() override;

    void loadItems();
    void onDefaultAction() override;

    void addItem() { addNew(); }
    void editSelectedItem() { editSelected(); }
    void deleteSelectedItem() { deleteSelected(); }

protected:
    void loadRows() override;
    Outcome addEntry(marlString& errorText) override;
    Outcome editEntry(const marlString& uid, int64_t row, marlString& errorText) override;
    bool deleteEntry(const marlString& uid) override;

private:
    static std::vector<marlString> cells(const GenericTypeRecord& record);

    marlString m_listName;
    marlString m_title;
    marlString m_entryWord;
};
