// The filter controls at the left of a search dialog: a column, an operator and a value make one
// filter; Find Matches adds it and searches again, Show All goes back to the dialog's own filters.
#pragma once

#include "marlButton.h"
#include "marlComboBox.h"
#include "marlHandlers.h"
#include "marlLabel.h"
#include "marlTablePanel.h"
#include "marlTextField.h"

class SearchPanelListener {
public:
    virtual ~SearchPanelListener() = default;
    virtual void clearFilters() = 0;
    virtual void addFilter(const marlString& column, const marlString& op, const marlString& value) = 0;
    virtual void runSearch() = 0;
};

class SearchPanel : public marlTablePanel {
public:
    SearchPanel();
    ~SearchPanel() override;

    void setListener(SearchPanelListener* listener) { m_listener = listener; }
    void findMatches();
    void showAll();

    // Filled by each dialog with (caption, column) entries.
    marlComboBox& filterByBox() { return m_filterBy; }
    marlComboBox& operatorBox() { return m_operator; }
    marlTextField& valueField() { return m_value; }
    marlButton& findMatchesButton() { return m_findMatches; }
    marlButton& showAllButton() { return m_showAll; }

private:
    void buildLayout();

    SearchPanelListener* m_listener = nullptr;
    marlLabel m_filterByLabel;
    marlComboBox m_filterBy;
    marlLabel m_operatorLabel;
    marlComboBox m_operator;
    marlLabel m_valueLabel;
    marlTextField m_value;
    marlButton m_findMatches;
    marlButton m_showAll;
};
