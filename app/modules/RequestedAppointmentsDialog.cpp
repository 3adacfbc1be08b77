#include "RequestedAppointmentsDialog.h"

#include "AppointmentRequestDialog.h"
#include "AppointmentRequestRecord.h"
#include "AvailableTimeSlots.h"
#include "ShellImages.h"
#include "marlGridColumn.h"
#include "marlTablePanel.h"

namespace {
constexpr int F = marlTablePanel::FILL;

void addGridColumn(marlGrid& grid, const wchar_t* name, const wchar_t* caption, int width, int alignment,
                   int type, int visible) {
    grid.addColumn(name, caption, width, alignment, 0, type, marlString(), 0, 0, marlColor(0, 0, 0),
                   marlColor(255, 255, 255), visible, 0, 0, 0, 0, marlString(), marlString(), 0);
}
} // namespace

RequestedAppointmentsDialog::RequestedAppointmentsDialog() = default;

RequestedAppointmentsDialog::~RequestedAppointmentsDialog() = default;

void RequestedAppointmentsDialog::windowCreated(WindowEvent&) {
    setTitle(L"Requested Appointments");
    setSize(1200, 500);
    setCentered(1);
    slotsButton.setText(L"Show Available Time Slots");
    slotsButton.setImage(shellImagePath(L"view.gif"), 1);
    editButton.setText(L"Edit");
    editButton.setImage(shellImagePath(L"edit.gif"), 1);
    deleteButton.setText(L"Delete");
    deleteButton.setImage(shellImagePath(L"delete.gif"), 1);
    closeButton.setText(L"Close");
    closeButton.setImage(shellImagePath(L"close.gif"), 1);
    for (marlButton* button : {&slotsButton, &editButton, &deleteButton, &closeButton})
        button->setActionHandler(this);
    grid.setTitle(L"Requested Appointments");
    grid.setRowHeaderShown(0);
    grid.setMouseHandler(this);
    addGridColumn(grid, L"CustomerName", L"Customer", 2, 0, kGridText, 1);
    addGridColumn(grid, L"Telephone", L"Telephone", 1, 1, kGridText, 1);
    addGridColumn(grid, L"StylistName", L"Requested<br>Stylist", 2, 0, kGridText, 1);
    addGridColumn(grid, L"FromDate", L"From Date", 1, 1, kGridDate, 1);
    addGridColumn(grid, L"ToDate", L"To Date", 1, 1, kGridDate, 1);
    addGridColumn(grid, L"FromTime", L"From Time", 1, 1, kGridTime, 1);
    addGridColumn(grid, L"ToTime", L"To Time", 1, 1, kGridTime, 1);
    addGridColumn(grid, L"AppointmentLengthInMinutes", L"Appointment<br>Length", 1, 1, kGridText, 1);
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(10, 20, 10, 10);
        panel->addRow(F, -1);
        panel->addRow(10, -1);
        panel->addRow(30, -1);
        for (int width : {220, 100, 100, F, 80, 5, 80})
            panel->addColumn(width, -1);
        panel->addComponent(&grid, 0, 0, 7, 1, -1);
        panel->addComponent(&slotsButton, 0, 2, 1, 1, -1);
        panel->addComponent(&editButton, 1, 2, 1, 1, -1);
        panel->addComponent(&deleteButton, 2, 2, 1, 1, -1);
        panel->addComponent(&closeButton, 6, 2, 1, 1, -1);
    }
    loadRequests();
}

// Oldest first; the recordset breaks ties of CreatedDate by NativeID.
void RequestedAppointmentsDialog::loadRequests() {
    grid.openRecordset(AppointmentRequestRecord::tableName(), L"CreatedDate", 1);
}

marlString RequestedAppointmentsDialog::selectedValue(int64_t row, const wchar_t* column) {
    marlString value;
    grid.getValueByColumnName(row, column, value);
    return value;
}

void RequestedAppointmentsDialog::showTimeSlots() {
    const int64_t row = grid.getSelectedRow();
    if (row < 0) {
        showWarningMessage(L"Please select an appointment request first", marlString());
        return;
    }
    // The booking removes the request in its own transaction; the list then drops the row.
    if (showAvailableTimeSlots(
            this, selectedValue(row, L"StylistID"), selectedValue(row, L"FromDate"),
            selectedValue(row, L"ToDate"), selectedValue(row, L"FromTime"), selectedValue(row, L"ToTime"),
            selectedValue(row, L"AppointmentLengthInMinutes"), selectedValue(row, L"CustomerID"),
            selectedValue(row, L"CustomerName"), selectedValue(row, L"Telephone"),
            selectedValue(row, L"Note"), selectedValue(row, L"marluid"))) {
        loadRequests();
        showInfoMessage(L"Appointment booked successfully", marlString());
    }
}

void RequestedAppointmentsDialog::editSelected() {
    const int64_t row = grid.getSelectedRow();
    if (row < 0) {
        showWarningMessage(L"Please select an appointment request your wish to edit", marlString());
        return;
    }
    AppointmentRequestDialog form;
    form.customerId = selectedValue(row, L"CustomerID");
    form.customerName = selectedValue(row, L"CustomerName");
    form.stylistId = selectedValue(row, L"StylistID");
    form.stylistName = selectedValue(row, L"StylistName");
    form.telephone = selectedValue(row, L"Telephone");
    form.service = selectedValue(row, L"RequestedService");
    form.note = selectedValue(row, L"Note");
    form.fromDate = selectedValue(row, L"FromDate");
    form.toDate = selectedValue(row, L"ToDate");
    form.fromTime = selectedValue(row, L"FromTime");
    form.toTime = selectedValue(row, L"ToTime");
    form.length = selectedValue(row, L"AppointmentLengthInMinutes").toInt();
    form.requestUid = selectedValue(row, L"marluid");
    form.showModal(this);
    if (form.booked) {
        loadRequests();
        return;
    }
    if (form.acceptedFlag != 1)
        return;
    const std::pair<const wchar_t*, marlString> values[] = {
        {L"CustomerID", form.customerId},
        {L"CustomerName", form.customerName},
        {L"StylistID", form.stylistId},
        {L"StylistName", form.stylistName},
        {L"Telephone", form.telephone},
        {L"RequestedService", form.service},
        {L"Note", form.note},
        {L"FromDate", form.fromDate},
        {L"ToDate", form.toDate},
        {L"FromTime", form.fromTime},
        {L"ToTime", form.toTime},
        {L"AppointmentLengthInMinutes", marlString::fromLong(form.length)},
    };
    int written = 1;
    for (const auto& [column, value] : values)
        written = grid.setValueAt(row, column, value) && written;
    if (!written || !grid.sourceCommitRow()) {
        showErrorMessage(L"Error updating the selected appointment request", marlString());
        // The grid shows the stored row again, not the refused values.
        loadRequests();
        grid.setSelectedRow(row);
    }
}

void RequestedAppointmentsDialog::deleteSelected() {
    const int64_t row = grid.getSelectedRow();
    if (row < 0) {
        showWarningMessage(L"Please select an appointment request your wish to delete", marlString());
        return;
    }
    if (askQuestion(L"Are you sure you want to delete the selected request?", L"Confirm Deletion", 5) != 1)
        return;
    // Deleted for good; the list is read again so that it counts the rows left.
    if (grid.deleteRow(row))
        loadRequests();
}

void RequestedAppointmentsDialog::actionPerformed(ActionEvent& event) {
    if (event.getSourceId() == slotsButton.getId()) {
        showTimeSlots();
    } else if (event.getSourceId() == editButton.getId()) {
        MouseEvent click;
        click.setSourceId(grid.getId());
        click.setClickCount(2);
        mouseClicked(click);
    } else if (event.getSourceId() == deleteButton.getId()) {
        deleteSelected();
    } else if (event.getSourceId() == closeButton.getId()) {
        closeWindow();
    }
}

void RequestedAppointmentsDialog::mouseClicked(MouseEvent& event) {
    if (event.getSourceId() != grid.getId())
        return;
    editSelected();
}

void RequestedAppointmentsDialog::onDefaultAction() {
    closeWindow();
}

void RequestedAppointmentsDialog::onCancel() {
    closeWindow();
}
