/*
 * Builds the report screen and carries the user's choices to the report code. windowCreated lays
 * out the controls and gives the buttons their actions, which drive the rest. chooseDate keeps a
 * picked date twice: as stored text in m_startDate or m_endDate for the query, and in display form
 * in its field. displaySelectedReport takes the list selection and the stored dates to
 * runSelectedReport, which passes them to dispatchReport with the viewer that is to show the
 * result.
 */
#include "ReportViewerDialog.h"

#include "ReportCatalog.h"
#include "marlApplication.h"
#include "marlCalendarDialogs.h"
#include "marlDates.h"
#include "marlTablePanel.h"

namespace {

constexpr int F = marlTablePanel::FILL;

marlString imagePath(const wchar_t* file) {
    return marlApplication::getInstance().getImagesFolder() + L"/" + file;
}

} // namespace

ReportViewerDialog::ReportViewerDialog() {
    setTitle(L"Reports");
}

ReportViewerDialog::~ReportViewerDialog() = default;

void ReportViewerDialog::windowCreated(WindowEvent&) {
    setSize(1800, 1000);
    setCentered(1);
    struct ButtonText {
        marlButton& button;
        const wchar_t* text;
        const wchar_t* image;
    };
    for (const ButtonText& b : {ButtonText{m_startButton, L"Start Date", L"calendar.gif"},
                                ButtonText{m_endButton, L"End Date", L"calendar.gif"},
                                ButtonText{m_displayButton, L"Display Report", L"refresh.gif"},
                                ButtonText{m_exportButton, L"Export", L"export.gif"},
                                ButtonText{m_printButton, L"Print", L"print.gif"},
                                ButtonText{m_closeButton, L"Close", L"cancel.gif"}}) {
        b.button.setText(b.text);
        b.button.setImage(imagePath(b.image), 0);
    }
    // The actions capture this; the buttons are members, so they cannot outlive the dialog they
    // call.
    m_startButton.setAction([this] { chooseDate(true); });
    m_endButton.setAction([this] { chooseDate(false); });
    m_displayButton.setAction([this] { displaySelectedReport(); });
    m_printButton.setAction([this] { m_viewer.printReport(); });
    m_closeButton.setAction([this] { cancelAndClose(); });
    // The shown report has no export of its own.
    m_exportButton.setEnabled(0);
    m_startLabel.setText(L"Start Date:");
    m_startLabel.setAlignment(AlignLeft);
    m_endLabel.setText(L"End Date:");
    m_endLabel.setAlignment(AlignLeft);

    // Without a content panel only the placing is skipped; the fields and the list are still set
    // up.
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(20, 20, 20, 20);
        // The right pair is wide enough for the longest report name in the list.
        for (int width : {F, 120, 120, 120, 120, 120, 10, 140, 140})
            panel->addColumn(width, -1);
        for (int height : {30, 30, 30, 30, 10, 30, 10, F, 10, 30})
            panel->addRow(height, -1);
        // The numbers are column, row, columns spanned and rows spanned. The viewer takes columns
        // 0 to 5 and rows 0 to 7, column 6 is a gap of 10, and the dates and the list share
        // columns 7 and 8.
        panel->addComponent(&m_viewer, 0, 0, 6, 8, -1);
        panel->addComponent(&m_startLabel, 7, 0, 2, 1, -1);
        panel->addComponent(&m_startField, 7, 1, 1, 1, -1);
        panel->addComponent(&m_startButton, 8, 1, 1, 1, -1);
        panel->addComponent(&m_endLabel, 7, 2, 2, 1, -1);
        panel->addComponent(&m_endField, 7, 3, 1, 1, -1);
        panel->addComponent(&m_endButton, 8, 3, 1, 1, -1);
        panel->addComponent(&m_displayButton, 7, 5, 2, 1, -1);
        panel->addComponent(&m_reportList, 7, 7, 2, 1, -1);
        panel->addComponent(&m_exportButton, 5, 9, 1, 1, -1);
        panel->addComponent(&m_printButton, 7, 9, 1, 1, -1);
        panel->addComponent(&m_closeButton, 8, 9, 1, 1, -1);
    }
    // Dates cannot be typed in, so what the user sees in a field matches the date stored by
    // chooseDate.
    m_startField.setEnabled(0);
    m_endField.setEnabled(0);
    m_reportList.setHeading(L"Reports");
    // The name serves as both text and value, and the value is what dispatchReport is given to
    // find the report.
    for (const marlString& name : listedReportNames())
        m_reportList.addItem(name, name, 0);
}

// The buttons run their own actions.
void ReportViewerDialog::actionPerformed(ActionEvent&) {}

void ReportViewerDialog::cancelAndClose() {
    result = 0;
    closeWindow();
}

// Cancelling the calendar leaves the earlier date and its field as they were. Until a date is
// picked the stored text is empty, and that is what the report gets.
void ReportViewerDialog::chooseDate(bool start) {
    marlString date;
    int day = 0;
    int month = 0;
    int year = 0;
    if (!marlCalendarDialog::askDate(this, date, day, month, year,
                                     marlString(start ? L"Filter Start Date" : L"Filter End Date")))
        return;
    (start ? m_startDate : m_endDate) = date;
    // The report reads the stored form; the box shows the date as every other screen does.
    (start ? m_startField : m_endField).setText(formatDateForDisplay(makeDateText(year, month, day)));
}

void ReportViewerDialog::displaySelectedReport() {
    marlString text;
    marlString value;
    if (!m_reportList.getSelectedItem(text, value)) {
        showWarningMessage(L"Please select the report you wish to view", marlString());
        return;
    }
    runSelectedReport(value, m_startDate, m_endDate, m_viewer);
}

void ReportViewerDialog::runSelectedReport(const marlString& item, const marlString& start,
                                           const marlString& end, marlReportViewer& viewer) {
    focusComponent(&m_reportList);
    ReportRequest request{*this, viewer, start, end};
    dispatchReport(item, request);
}
