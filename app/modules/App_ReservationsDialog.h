// "Reservations": the restaurant's reservations of the day chosen in the calendar, added, edited
// and deleted here. The list is information only: it seats or frees no table.
#pragma once

#include "marlButton.h"
#include "marlButtonMenu.h"
#include "marlDialog.h"
#include "marlGridMemory.h"
#include "marlHandlers.h"
#include "marlHorizontalCalendar.h"
#include "marlTablePanel.h"

class ReservationRecord;

class App_ReservationsPanel : public marlTablePanel, public marlActionHandler, public marlSelectionHandler {
public:
    App_ReservationsPanel();
    ~App_ReservationsPanel() override;

    void reloadReservations();
    void selectionChanged(SelectionEvent& event) override;
    // The command menu carries its own action; the handler is kept for its callers.
    void actionPerformed(ActionEvent&) override {}
    // A menu entry by its name: AddReservation, EditReservation or DeleteReservation.
    void runCommand(const marlString& command);

    marlHorizontalCalendar calendar;
    marlButtonMenu commands;
    marlGridMemory list;

private:
    void buildLayout();
    void addReservation();
    void editReservation();
    void deleteReservation();
    void writeRow(int64_t row, const ReservationRecord& reservation);
};

class App_ReservationsDialog : public marlDialog {
public:
    App_ReservationsDialog();
    ~App_ReservationsDialog() override;

    void windowCreated(WindowEvent& event) override;

    App_ReservationsPanel panel;
    marlButton closeButton;
    int result = 0;
};
