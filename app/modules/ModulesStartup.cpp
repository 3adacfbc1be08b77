/*
 * Connects the library's screens to the shell through hooks, so that the shell can open them
 * without knowing their classes. Installing only queues a start-up step; the hooks are set when
 * that step runs. Most hooks build their dialog on the stack, run it modally and let it go, so
 * nothing typed in one opening is carried to the next. Forms that produce something hand back a
 * flag or fill the caller's object.
 */
#include "ModulesStartup.h"

#include "App_AirtimePaymentDialog.h"
#include "App_KitchenMonitor.h"
#include "App_ModifierSelectionDialog.h"
#include "App_ModifierSetupDialog.h"
#include "App_OrderFullfilmentDialog.h"
#include "App_RepairOrderDialog.h"
#include "App_ReservationsDialog.h"
#include "App_RestaurantLayoutDialog.h"
#include "App_TableSelectorPanel.h"
#include "AppointmentRequestDialog.h"
#include "AppointmentRequestRecord.h"
#include "RecordColumn.h"
#include "RequestedAppointmentsDialog.h"
#include "SaleScreenHooks.h"
#include "ShellSlots.h"
#include "ShellStartupSteps.h"

namespace {

// Returns 1 with the record filled from the form, or 0 with the record as it was. Nothing is saved
// here; that is left to the caller.
int runRequestForm(marlComponent* parent, AppointmentRequestRecord& request) {
    AppointmentRequestDialog form;
    form.showModal(parent);
    if (form.acceptedFlag != 1)
        return 0;
    // Cleared only after acceptance, so a cancelled form costs the caller nothing, and a value
    // from earlier use cannot survive beside the new ones.
    request.clear();
    request.CustomerID = form.customerId;
    // The names are copies kept beside the ids, so they are cut to this table's own column widths.
    request.CustomerName =
        cutToColumnWidth(form.customerName, AppointmentRequestRecord::columnWidth(L"CustomerName"));
    request.StylistID = form.stylistId;
    request.StylistName =
        cutToColumnWidth(form.stylistName, AppointmentRequestRecord::columnWidth(L"StylistName"));
    request.Telephone = form.telephone;
    request.RequestedService = form.service;
    request.Note = form.note;
    request.FromDate = form.fromDate;
    request.FromTime = form.fromTime;
    request.ToDate = form.toDate;
    request.ToTime = form.toTime;
    request.AppointmentLengthInMinutes = form.length;
    return 1;
}

// Returns 1 with the list replaced by the chosen name and value pairs. Accepting with nothing
// chosen gives an empty list and still 1, which differs from a cancel: that returns 0 and keeps
// the old list.
int runModifierSelection(marlComponent* parent, std::vector<std::pair<marlString, marlString>>& modifiers) {
    App_ModifierSelectionDialog dialog;
    dialog.showModal(parent);
    if (dialog.accepted != 1)
        return 0;
    modifiers.clear();
    for (const marlProperty& chosen : dialog.chosenModifiers)
        modifiers.emplace_back(chosen.getName(), chosen.getValue());
    return 1;
}

} // namespace

void setModulesHooks() {
    shellSlots().appointmentRequestForm.set(runRequestForm);
    shellSlots().requestedAppointments.set([](marlComponent* parent) {
        RequestedAppointmentsDialog list;
        list.showModal(parent);
    });
    shellSlots().airtimePaymentForm.set([](marlComponent* parent, const marlString& id) {
        App_AirtimePaymentDialog form(id);
        form.showModal(parent);
        // Read after the modal run and before the form goes out of scope; it tells the caller
        // whether a record was saved.
        return form.savedFlag;
    });
    // The admin panel offers it only while the fulfilment option is on, to holders of ShipOrders.
    registerAdminScreen(L"App_OrderFullfilmentDialog", [](marlComponent& parent) {
        App_OrderFullfilmentDialog dialog;
        dialog.showModal(&parent);
    });
    // The admin panel offers it to the restaurant edition, to holders of EditProducts.
    registerAdminScreen(L"App_ModifierSetupDialog", [](marlComponent& parent) {
        App_ModifierSetupDialog dialog;
        dialog.showModal(&parent);
    });
    setModifierSelectionHook(runModifierSelection);
    registerAdminScreen(L"App_RestaurantLayoutDialog", [](marlComponent& parent) {
        App_RestaurantLayoutDialog dialog;
        dialog.showModal(&parent);
    });
    shellSlots().kitchenMonitor.set([](marlComponent& parent) {
        App_KitchenMonitorDialog dialog;
        dialog.showModal(&parent);
    });
    // This one is a panel and not a modal dialog, so it must outlive the call: the caller receives
    // it and owns it.
    shellSlots().tableSelector.set([] { return std::make_unique<App_TableSelectorPanel>(); });
    shellSlots().reservationsDialog.set([](marlComponent& parent) {
        App_ReservationsDialog dialog;
        dialog.showModal(&parent);
    });
    shellSlots().repairOrderForm.set([](marlComponent* parent, const marlString& id) {
        App_RepairOrderDialog form(id);
        form.showModal(parent);
        return form.savedFlag;
    });
}

void installModulesLibrary() {
    static bool installed = false;
    if (installed)
        return;
    // Without this flag a second call would queue the step again and register every screen twice.
    installed = true;
    addStartupStep(setModulesHooks);
}
