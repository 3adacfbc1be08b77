// The report screen: the edition's report list, a start and an end date chosen on the calendar,
// and the viewer in which the chosen report is shown, paged and printed.
#pragma once

#include "marlButton.h"
#include "marlDialog.h"
#include "marlLabel.h"
#include "marlListBox.h"
#include "marlReportViewer.h"
#include "marlTextField.h"

class ReportViewerDialog : public marlDialog {
public:
    ReportViewerDialog();
    ~ReportViewerDialog() override;

    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void cancelAndClose();
    // Runs the report of that list name over the dates into the viewer.
    void runSelectedReport(const marlString& item, const marlString& start, const marlString& end,
                           marlReportViewer& viewer);

    marlListBox& reportList() { return m_reportList; }
    marlReportViewer& viewer() { return m_viewer; }
    marlTextField& startDateField() { return m_startField; }
    marlTextField& endDateField() { return m_endField; }
    marlButton& startDateButton() { return m_startButton; }
    marlButton& endDateButton() { return m_endButton; }
    marlButton& displayButton() { return m_displayButton; }
    marlButton& exportButton() { return m_exportButton; }
    marlButton& printButton() { return m_printButton; }
    marlButton& closeButton() { return m_closeButton; }
    const marlString& startDate() const { return m_startDate; }
    const marlString& endDate() const { return m_endDate; }
    int result = 0;

private:
    void chooseDate(bool start);
    void displaySelectedReport();

    marlListBox m_reportList;
    marlReportViewer m_viewer;
    marlLabel m_startLabel;
    marlLabel m_endLabel;
    marlTextField m_startField;
    marlTextField m_endField;
    marlButton m_startButton;
    marlButton m_endButton;
    marlButton m_displayButton;
    marlButton m_exportButton;
    marlButton m_printButton;
    marlButton m_closeButton;
    marlString m_startDate;
    marlString m_endDate;
};
