// "Requested Appointments": the salon's waiting list, oldest request first. A request leaves it
// when it is booked (here or from its edit form) or deleted.
#pragma once

#include "marlButton.h"
#include "marlDialog.h"
#include "marlGridDatabase.h"
#include "marlHandlers.h"

struct SlotRequest;

class RequestedAppointmentsDialog : public marlDialog, public marlMouseHandler {
public:
    RequestedAppointmentsDialog();
    ~RequestedAppointmentsDialog() override;

    void windowCreated(WindowEvent& event) override;
    // The controls carry their own actions; the window's handler is kept for its callers.
    void actionPerformed(ActionEvent&) override {}
    void mouseClicked(MouseEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;

    void loadRequests();
    void showTimeSlots();
    void editSelected();
    void deleteSelected();

    marlGridDatabase grid;
    marlButton slotsButton;
    marlButton editButton;
    marlButton deleteButton;
    marlButton closeButton;

private:
    marlString selectedValue(int64_t row, const wchar_t* column);
    SlotRequest requestAt(int64_t row);
};
