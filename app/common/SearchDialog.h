// The base of the pickers that list one table in a grid narrowed by column filters: the chosen
// row's key and text columns are handed back. Subclasses name the table, the columns, the filter
// choices and their fixed filters.
#pragma once

#include "SearchPanel.h"
#include "marlButton.h"
#include "marlDialog.h"
#include "marlGridDatabase.h"
#include "marlHandlers.h"

#include <vector>

class SearchDialog : public marlDialog, public SearchPanelListener {
public:
    SearchDialog();
    ~SearchDialog() override;

    void windowCreated(WindowEvent& event) override;
    void onCancel() override;

    // Back to the active-row filter and the dialog's fixed filters.
    void clearFilters() override;
    void addFilter(const marlString& column, const marlString& op, const marlString& value) override;
    void runSearch() override;

    void AddColumn(const marlString& column, const marlString& caption, int width, int kind);
    void acceptSelection();

    int isAccepted() const { return m_accepted; }
    const marlString& chosenKey() const { return m_chosenKey; }
    const marlString& chosenText() const { return m_chosenText; }

    marlGridDatabase& list() { return m_list; }
    SearchPanel& panel() { return m_panel; }
    marlButton& selectButton() { return m_select; }
    marlButton& cancelButton() { return m_cancel; }

protected:
    // A filter that stays through Show All; the fragment a product dialog starts from does not.
    void addFixedFilter(const marlString& column, const marlString& op, const marlString& value);

    marlString m_tableName;
    marlString m_keyColumn;
    marlString m_textColumn;
    marlString m_orderColumn;
    int m_ascending = 1;

private:
    struct Filter {
        marlString column;
        marlString op;
        marlString value;
    };

    marlGridDatabase m_list;
    int m_width = 1000;
    SearchPanel m_panel;
    marlButton m_select;
    marlButton m_cancel;
    std::vector<Filter> m_fixedFilters;
    marlString m_chosenKey;
    marlString m_chosenText;
    int m_accepted = 0;
};
