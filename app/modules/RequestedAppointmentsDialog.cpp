/*
 * Shows the stored appointment requests in a grid and lets the user book, edit or delete the
 * selected one. Each action takes the selected row number, reads what it needs from the grid by
 * column name, and reloads the list when rows may have gone. Booking is left to the time slot
 * window or the edit form; ordinary edits are written back through the grid itself. A row number
 * is good only until the next reload, so it is not kept between actions.
 */
#include "RequestedAppointmentsDialog.h"

#include "AppointmentRequestDialog.h"
#include "AppointmentRequestRecord.h"
#include "AvailableTimeSlots.h"
#include "ShellImages.h"
#include "marlGridColumn.h"
#include "marlTablePanel.h"

namespace {
constexpr int F = marlTablePanel::FILL;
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
    slotsButton.setAction([this] { showTimeSlots(); });
    editButton.setAction([this] { editSelected(); });
    deleteButton.setAction([this] { deleteSelected(); });
    closeButton.setAction([this] { closeWindow(); });
    grid.setTitle(L"Requested Appointments");
    grid.setRowHeaderShown(0);
    // A mouse action on the grid takes the same path as the Edit button, including the warning
    // when no row is selected.
    grid.setMouseAction([this](MouseEvent&) { editSelected(); });
    grid.addColumn({.name = L"CustomerName", .caption = L"Customer", .width = 2});
    grid.addColumn({.name = L"Telephone", .caption = L"Telephone", .alignment = AlignCentreTop});
    grid.addColumn({.name = L"StylistName", .caption = L"Requested<br>Stylist", .width = 2});
    grid.addColumn(
        {.name = L"FromDate", .caption = L"From Date", .alignment = AlignCentreTop, .type = kGridDate});
    grid.addColumn(
        {.name = L"ToDate", .caption = L"To Date", .alignment = AlignCentreTop, .type = kGridDate});
    grid.addColumn(
        {.name = L"FromTime", .caption = L"From Time", .alignment = AlignCentreTop, .type = kGridTime});
    grid.addColumn(
        {.name = L"ToTime", .caption = L"To Time", .alignment = AlignCentreTop, .type = kGridTime});
    grid.addColumn({.name = L"AppointmentLengthInMinutes",
                    .caption = L"Appointment<br>Length",
                    .alignment = AlignCentreTop});
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(10, 20, 10, 10);
        panel->addRow(F, -1);
        panel->addRow(10, -1);
        panel->addRow(30, -1);
        // The fourth column takes the spare width and so pushes Close to the right edge, away from
        // the buttons that work on a row. The grid spans all seven columns.
        for (int width : {220, 100, 100, F, 80, 5, 80})
            panel->addColumn(width, -1);
        panel->addComponent(&grid, 0, 0, 7, 1, -1);
        panel->addComponent(&slotsButton, 0, 2, 1, 1, -1);
        panel->addComponent(&editButton, 1, 2, 1, 1, -1);
        panel->addComponent(&deleteButton, 2, 2, 1, 1, -1);
        panel->addComponent(&closeButton, 6, 2, 1, 1, -1);
    }
    // Comes last, when the columns that show the rows have been added.
    loadRequests();
}

// Oldest first; the recordset breaks ties of CreatedDate by NativeID.
void RequestedAppointmentsDialog::loadRequests() {
    grid.openRecordset(AppointmentRequestRecord::tableName(), L"CreatedDate", 1);
}

// Wraps the grid's output parameter so that a cell can be used in an expression; the grid's own
// return value is not looked at.
marlString RequestedAppointmentsDialog::selectedValue(int64_t row, const wchar_t* column) {
    marlString value;
    grid.getValueByColumnName(row, column, value);
    return value;
}

// Collects one row as the request that both the time slot window and the edit form start from. It
// also reads columns the grid does not display, such as the ids, the service and the note.
SlotRequest RequestedAppointmentsDialog::requestAt(int64_t row) {
    SlotRequest request;
    request.stylistId = selectedValue(row, L"StylistID");
    request.fromDate = selectedValue(row, L"FromDate");
    request.toDate = selectedValue(row, L"ToDate");
    request.fromTime = selectedValue(row, L"FromTime");
    request.toTime = selectedValue(row, L"ToTime");
    request.length = selectedValue(row, L"AppointmentLengthInMinutes").toInt();
    request.customerId = selectedValue(row, L"CustomerID");
    request.customerName = selectedValue(row, L"CustomerName");
    request.telephone = selectedValue(row, L"Telephone");
    request.service = selectedValue(row, L"RequestedService");
    request.note = selectedValue(row, L"Note");
    // The row's own key goes along, so that a booking can tell which stored request it fulfils.
    request.requestUid = selectedValue(row, L"marluid");
    return request;
}

void RequestedAppointmentsDialog::showTimeSlots() {
    const int64_t row = grid.getSelectedRow();
    // Row 0 is the first request; only a negative number means that nothing is selected.
    if (row < 0) {
        showWarningMessage(L"Please select an appointment request first", marlString());
        return;
    }
    // The booking removes the request in its own transaction; the list then drops the row.
    if (showAvailableTimeSlots(this, requestAt(row))) {
        // Reloaded before the message, so the booked request is already gone from the list behind
        // it.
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
    form.takeRequest(requestAt(row));
    // Set separately, because requestAt() fills in the stylist's id but not the name.
    form.stylistName = selectedValue(row, L"StylistName");
    form.showModal(this);
    // Tested before the accepted flag: a booked request has left the list, so writing the form's
    // values to this row number must not follow.
    if (form.booked) {
        loadRequests();
        return;
    }
    if (form.acceptedFlag != 1)
        return;
    // These are the same twelve values that a new request is filled with in ModulesStartup.cpp; a
    // field added to the form belongs in both places.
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
    // The call stands left of the &&, so every column is set even after a refusal, and one refusal
    // keeps the flag at 0. If the third of the twelve fails, the other nine are still set, but the
    // row is not committed.
    int written = 1;
    for (const auto& [column, value] : values)
        written = grid.setValueAt(row, column, value) && written;
    if (!written || !grid.sourceCommitRow()) {
        showErrorMessage(L"Error updating the selected appointment request", marlString());
        // The grid shows the stored row again, not the refused values.
        loadRequests();
        // The edit does not touch CreatedDate, so the request normally keeps its place and the
        // same number selects it again.
        grid.setSelectedRow(row);
    }
}

void RequestedAppointmentsDialog::deleteSelected() {
    const int64_t row = grid.getSelectedRow();
    if (row < 0) {
        showWarningMessage(L"Please select an appointment request your wish to delete", marlString());
        return;
    }
    if (askQuestion(L"Are you sure you want to delete the selected request?", L"Confirm Deletion",
                    QuestionYesNo) != AnswerYes)
        return;
    // Deleted for good; the list is read again so that it counts the rows left.
    if (grid.deleteRow(row))
        loadRequests();
}

// The grid edits its own requests.
void RequestedAppointmentsDialog::mouseClicked(MouseEvent&) {}

// Closing loses nothing, since an edit has been either committed or dropped by the time its form
// is done.
void RequestedAppointmentsDialog::onDefaultAction() {
    closeWindow();
}

void RequestedAppointmentsDialog::onCancel() {
    closeWindow();
}
