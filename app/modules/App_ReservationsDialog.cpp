#include "App_ReservationsDialog.h"

#include "App_Software.h"
#include "IDatabase.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"
#include "ReservationDialog.h"
#include "ReservationRecord.h"
#include "ShellImages.h"
#include "marlApplication.h"
#include "marlDates.h"
#include "marlGridColumn.h"
#include "marlMessageBox.h"

namespace {
constexpr int F = marlTablePanel::FILL;

void addListColumn(marlGrid& grid, const wchar_t* name, const wchar_t* caption, int width, int type,
                   int visible) {
    grid.addColumn({.name = name,
                    .caption = caption,
                    .width = width,
                    .alignment = AlignCentre,
                    .type = type,
                    .visible = visible});
}

marlString selectedValue(marlGrid& grid, int64_t row, const wchar_t* column) {
    marlString value;
    grid.getValueByColumnName(row, column, value);
    return value;
}
} // namespace

App_ReservationsPanel::App_ReservationsPanel() {
    buildLayout();
}

App_ReservationsPanel::~App_ReservationsPanel() = default;

void App_ReservationsPanel::buildLayout() {
    setMargins(0, 0, 0, 0);
    for (int width : {F, 10, 140})
        addColumn(width, -1);
    for (int height : {120, 10, F})
        addRow(height, -1);
    addComponent(&calendar, 0, 0, 3, 1, -1);
    addComponent(&list, 0, 2, 1, 1, -1);
    addComponent(&commands, 2, 2, 1, 1, -1);

    list.setTitle(L"Reservations");
    const bool restaurant = App_Software::getInstance().isRestaurantEdition();
    addListColumn(list, L"ReservationDate", L"Date", 1, kGridDate, 1);
    addListColumn(list, L"ReservationTime", L"Time", 1, kGridTime, 1);
    addListColumn(list, L"ReservationName", L"Name", 2, kGridText, 1);
    addListColumn(list, L"ReservationCount", restaurant ? L"#Guests" : L"Guests", 1, kGridText, 1);
    addListColumn(list, L"ReservedObject", L"Table", 1, kGridText, 1);
    addListColumn(list, L"ReservationStatus", L"Status", 1, kGridText, 1);
    addListColumn(list, L"reservationid", L"Hidden", 1, kGridText, 0);
    addListColumn(list, L"reservationTelephone", L"Hidden", 1, kGridText, 0);

    const marlColor teal(158, 226, 226);
    commands.addItem(L"Add Reservation", L"AddReservation", marlString(), teal, marlColor(0, 0, 0));
    commands.addItem(L"Edit Reservation", L"EditReservation", marlString(), teal, marlColor(0, 0, 0));
    commands.addItem(L"Delete Reservation", L"DeleteReservation", marlString(), marlColor(158, 0, 0),
                     marlColor(255, 255, 255));
    commands.setAction([this](ActionEvent& event) { runCommand(event.getText1()); });
    calendar.setSelectionHandler(this);
    reloadReservations();
}

void App_ReservationsPanel::writeRow(int64_t row, const ReservationRecord& reservation) {
    list.setValueAt(row, L"reservationid", reservation.marluid);
    list.setValueAt(row, L"ReservationDate", reservation.ReservationDate);
    list.setValueAt(row, L"ReservationTime", reservation.ReservationTime);
    list.setValueAt(row, L"ReservationName", reservation.ReservationName);
    list.setValueAt(row, L"reservationTelephone", reservation.ReservationTelephone);
    list.setValueAt(row, L"ReservationCount", marlString::fromLong(reservation.ReservationCount));
    list.setValueAt(row, L"ReservedObject", reservation.ReservedObject);
    list.setValueAt(row, L"ReservationStatus", reservation.ReservationStatus);
}

void App_ReservationsPanel::reloadReservations() {
    list.setPaintEnabled(0);
    list.removeAllRows();
    RecordsetHandle recordset(RecordStore::database());
    if (recordset.isValid()) {
        IDatabase* db = recordset.database();
        db->RecordsetAddFilterColumn(recordset.id(), marlString(L"ReservationDate"), marlString(L"="),
                                     calendar.getSelectedDate(), 0, 0);
        if (db->RecordsetOpen(recordset.id(), ReservationRecord::tableName(), marlString(), 1))
            for (int more = db->RecordsetMoveFirst(recordset.id()); more;
                 more = db->RecordsetMoveNext(recordset.id())) {
                ReservationRecord reservation;
                reservation.readFrom(recordset.id());
                writeRow(list.sourceAppendRow(0), reservation);
            }
    }
    list.setPaintEnabled(1);
}

void App_ReservationsPanel::selectionChanged(SelectionEvent&) {
    reloadReservations();
}

void App_ReservationsPanel::addReservation() {
    ReservationDialog form;
    form.showModal(this);
    if (form.result != 1)
        return;
    ReservationRecord reservation;
    reservation.ReservationCount = form.count.toInt();
    reservation.ReservationName = form.name;
    reservation.ReservationTelephone = form.telephone;
    reservation.ReservationTime = form.time;
    reservation.ReservedObject = form.table;
    reservation.ReservationStatus = form.status;
    // The reservation is for the day shown; it was taken today.
    reservation.ReservationDate = calendar.getSelectedDate();
    getTodayDate(reservation.ReservedOn);
    reservation.ReservedBy = marlApplication::getInstance().getLoggedInUserId();
    marlString error;
    if (!reservation.save(error)) {
        showErrorMessage(error, marlString());
        return;
    }
    writeRow(list.sourceAppendRow(0), reservation);
}

void App_ReservationsPanel::editReservation() {
    const int64_t row = list.getSelectedRow();
    if (row < 0) {
        showErrorMessage(L"Please select the reservation you wish to edit.",
                         L"Reservation selection missing");
        return;
    }
    ReservationRecord reservation;
    if (!reservation.loadByUid(selectedValue(list, row, L"reservationid"))) {
        showErrorMessage(L"Error retrieving the reservation record", marlString());
        return;
    }
    ReservationDialog form;
    form.time = selectedValue(list, row, L"ReservationTime");
    form.name = selectedValue(list, row, L"ReservationName");
    form.telephone = selectedValue(list, row, L"reservationTelephone");
    form.count = selectedValue(list, row, L"ReservationCount");
    form.table = selectedValue(list, row, L"ReservedObject");
    form.status = selectedValue(list, row, L"ReservationStatus");
    form.showModal(this);
    if (form.result != 1)
        return;
    reservation.ReservationCount = form.count.toInt();
    reservation.ReservationName = form.name;
    reservation.ReservationTelephone = form.telephone;
    reservation.ReservationStatus = form.status;
    reservation.ReservationTime = form.time;
    reservation.ReservedObject = form.table;
    marlString error;
    if (!reservation.save(error)) {
        showErrorMessage(error, marlString());
        return;
    }
    writeRow(row, reservation);
}

void App_ReservationsPanel::deleteReservation() {
    const int64_t row = list.getSelectedRow();
    if (row < 0) {
        showErrorMessage(L"Please select the reservation you wish to delete.",
                         L"Reservation selection missing");
        return;
    }
    if (askQuestion(L"Are you sure you want to delete the selected reservation?", L"Confirm Deletion",
                    QuestionYesNo) != AnswerYes)
        return;
    // The row stays when the database refused the delete.
    if (!RecordStore::deactivateRow(ReservationRecord::tableName(),
                                    selectedValue(list, row, L"reservationid"))) {
        marlString error;
        RecordStore::failWithDatabaseError(error);
        showErrorMessage(error, marlString());
        return;
    }
    list.deleteRow(row);
}

void App_ReservationsPanel::runCommand(const marlString& command) {
    if (command.equalsIgnoreCase(marlString(L"AddReservation")))
        addReservation();
    else if (command.equalsIgnoreCase(marlString(L"EditReservation")))
        editReservation();
    else if (command.equalsIgnoreCase(marlString(L"DeleteReservation")))
        deleteReservation();
}

App_ReservationsDialog::App_ReservationsDialog() = default;

App_ReservationsDialog::~App_ReservationsDialog() = default;

void App_ReservationsDialog::windowCreated(WindowEvent&) {
    setTitle(L"Reservations");
    setSize(1200, 700);
    setCentered(1);
    result = 0;
    closeButton.setText(L"Close");
    closeButton.setImage(shellImagePath(L"close.gif"), 1);
    closeButton.setAction([this] {
        result = 1;
        closeWindow();
    });
    if (marlTablePanel* content = getContentPanel()) {
        content->setMargins(20, 20, 20, 20);
        for (int width : {F, 10, 140})
            content->addColumn(width, -1);
        for (int height : {F, 10, 30})
            content->addRow(height, -1);
        content->addComponent(&panel, 0, 0, 3, 1, -1);
        content->addComponent(&closeButton, 2, 2, 1, 1, -1);
    }
}
