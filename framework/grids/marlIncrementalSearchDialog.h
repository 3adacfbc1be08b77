// Finds one record of a table by typing: every change of the search text lists the matching
// rows in a grid; Select or a double click hands back two column values of the chosen row, and
// action buttons let the caller offer something else (a new record, say).
#pragma once

#include "marlButton.h"
#include "marlCheckBox.h"
#include "marlComboBox.h"
#include "marlDialog.h"
#include "marlGridDatabase.h"
#include "marlHandlers.h"
#include "marlLabel.h"
#include "marlSwitch.h"
#include "marlTextField.h"

#include <memory>
#include <vector>

class marlIncrementalSearchDialog : public marlDialog, public marlMouseHandler, public marlDataChangeHandler {
public:
    struct ActionButton {
        marlString key;
        marlString caption;
        marlButton button;
    };

    marlIncrementalSearchDialog();
    ~marlIncrementalSearchDialog() override;

    void windowCreated(WindowEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;
    void actionPerformed(ActionEvent& event) override;
    void mouseClicked(MouseEvent& event) override;
    void dataChanged(ChangeEvent& event) override;

    // Ignored unless both are given.
    void addActionButton(const marlString& caption, const marlString& key);
    void addSearchField(const marlString& column, const marlString& caption);
    // The table, its sort column and direction (1 ascending) come from code, never from the user.
    void setSource(const marlString& table, const marlString& sortColumn, int ascending);
    // A condition that always applies; from code only.
    void setFilter(const marlString& condition);
    void setResultColumns(const marlString& first, const marlString& second);
    void addColumn(const marlString& column, const marlString& caption, int width, int alignment, int type);
    int getResult(marlString& first, marlString& second) const;
    int getChosenAction(marlString& key) const;

    void runSearch();
    void showAllRecords();
    void acceptSelection();
    // The where clause the typed text gives, or "" when nothing is to be searched.
    marlString buildCondition() const;

    marlGridDatabase grid;
    marlLabel searchLabel;
    marlTextField searchField;
    marlLabel fieldChoiceLabel;
    marlComboBox fieldList;
    marlCheckBox pauseBox;
    marlCheckBox allFieldsBox;
    marlSwitch matchMode;
    std::vector<std::unique_ptr<ActionButton>> actionButtons;
    std::vector<marlString> searchColumns;
    int width = 800;
    marlButton selectButton;
    marlButton cancelButton;
    marlButton showAllButton;
    marlString sourceTable;
    marlString firstResultColumn;
    marlString secondResultColumn;
    marlString sortColumn;
    int ascending = 1;
    marlString baseFilter;
    marlString firstResult;
    marlString secondResult;
    marlString chosenAction;
    int result = 0;

private:
    void reopen(const marlString& clause);
};
