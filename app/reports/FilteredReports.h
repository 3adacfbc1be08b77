// "Filtered Reports": the rows of one business table, chosen as a report type, in a grid narrowed
// by at most one filter (column, operator, value), exported to a workbook or a pipe file. A voided
// sale's lines, payments and refunds are left out.
#pragma once

#include "marlButton.h"
#include "marlComboBox.h"
#include "marlDialog.h"
#include "marlGridDatabase.h"
#include "marlHandlers.h"
#include "marlLabel.h"
#include "marlTextField.h"

class FilteredReports : public marlDialog, public marlSelectionHandler {
public:
    FilteredReports();
    ~FilteredReports() override;

    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void selectionChanged(SelectionEvent& event) override;
    void showReport();
    void cancelAndClose();

    marlGridDatabase& getGrid() { return m_grid; }
    marlComboBox& getReportTypeList() { return m_reportTypeList; }
    marlComboBox& getFilterByList() { return m_filterByList; }
    marlComboBox& getOperatorList() { return m_operatorList; }
    marlTextField& getFilterValueField() { return m_filterValueField; }
    marlButton& getShowReportButton() { return m_showReportButton; }
    marlButton& getExportButton() { return m_exportButton; }
    marlButton& getPrintButton() { return m_printButton; }
    marlButton& getCloseButton() { return m_closeButton; }
    const marlString& getTableName() const { return m_tableName; }
    int result = 0;

private:
    // The chosen type's right; the "Unauthorized" box when the user lacks it.
    bool mayListChosenType();
    void exportList(ActionEvent& event);

    marlGridDatabase m_grid;
    marlLabel m_reportTypeLabel;
    marlLabel m_filterByLabel;
    marlLabel m_operatorLabel;
    marlLabel m_filterValueLabel;
    marlComboBox m_reportTypeList;
    marlComboBox m_filterByList;
    marlComboBox m_operatorList;
    marlTextField m_filterValueField;
    marlButton m_showReportButton;
    marlButton m_exportButton;
    marlButton m_printButton;
    marlButton m_closeButton;
    marlString m_tableName;
    marlString m_typeName;
    marlString m_orderByColumn;
    int m_ascending = 1;
};
