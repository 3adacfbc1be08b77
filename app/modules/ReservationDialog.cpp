/*
 * Runs a modal form whose values travel as texts: opening copies them into the controls, and OK
 * checks the name, the table and the count in that order before copying them back. The first
 * refusal ends the attempt with the form still open and the opener's values unchanged. The edition
 * decides only the wording, not the fields or the checks.
 */
#include "ReservationDialog.h"

#include "App_Software.h"
#include "ReservationRecord.h"
#include "ShellImages.h"
#include "marlNumberEntry.h"
#include "marlTablePanel.h"

namespace {
constexpr int F = marlTablePanel::FILL;
// Each text serves as both key and caption of its item, so changing one also changes the status
// handed back, and a status with the old text no longer matches an item.
constexpr const wchar_t* kStatuses[] = {L"Active", L"Waiting", L"Seated", L"Completed", L"Cancelled"};
} // namespace

ReservationDialog::ReservationDialog() {
    nameField.setMaxLength(ReservationRecord::columnWidth(L"ReservationName"));
    telephoneField.setMaxLength(ReservationRecord::columnWidth(L"ReservationTelephone"));
    tableField.setMaxLength(ReservationRecord::columnWidth(L"ReservedObject"));
}

ReservationDialog::~ReservationDialog() = default;

void ReservationDialog::windowCreated(WindowEvent&) {
    setSize(450, 320);
    setCentered(1);
    const bool restaurant = App_Software::getInstance().isRestaurantEdition();
    // Captions, fields and spans run in parallel, one entry for each of the six rows. The checks
    // on OK take their wording from labels 2 and 3, so moving a row means changing those indexes
    // too.
    const wchar_t* captions[] = {L"Reservation Name:",
                                 L"Reservation Telephone:",
                                 restaurant ? L"Table" : L"Object",
                                 restaurant ? L"Guest Count" : L"Count",
                                 L"Reservation Time:",
                                 L"Appointment Status:"};
    marlComponent* fields[] = {&nameField,    &telephoneField, &tableField,
                               &countSpinner, &timeField,      &statusBox};
    const int spans[] = {2, 2, 2, 1, 2, 1};
    okButton.setText(L"OK");
    okButton.setImage(shellImagePath(L"ok.gif"), 1);
    cancelButton.setText(L"Cancel");
    cancelButton.setImage(shellImagePath(L"cancel.gif"), 1);
    okButton.setAction([this] { accept(); });
    cancelButton.setAction([this] {
        result = 0;
        closeWindow();
    });
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(10, 10, 10, 10);
        for (int height : {25, 25, 25, 25, 25, 25, 10, 25, F})
            panel->addRow(height, -1);
        for (int width : {140, 130, 100})
            panel->addColumn(width, -1);
        for (int row = 0; row < 6; ++row) {
            labels[row].setText(captions[row]);
            panel->addComponent(&labels[row], 0, row, 1, 1, -1);
            panel->addComponent(fields[row], 1, row, spans[row], 1, -1);
        }
        panel->addComponent(&okButton, 1, 7, 1, 1, -1);
        panel->addComponent(&cancelButton, 2, 7, 1, 1, -1);
    }
    countSpinner.setNumericRange(1, 50, 1);
    // The list must be filled before the status is selected by key further down, or there would be
    // nothing to match.
    statusBox.removeAllItems();
    for (const wchar_t* item : kStatuses)
        statusBox.addItem(item, item, 0);
    nameField.setText(name);
    telephoneField.setText(telephone);
    timeField.setTimeText(time);
    tableField.setText(table);
    countSpinner.setValue(count);
    statusBox.selectItemByKey(status);
    result = 0;
}

void ReservationDialog::accept() {
    marlString typedName = nameField.getText();
    typedName.trim();
    if (typedName.isEmpty()) {
        showErrorMessage(L"Please enter the reservation name", marlString());
        return;
    }
    marlString typedTable = tableField.getText();
    typedTable.trim();
    if (typedTable.isEmpty()) {
        // The message follows the caption on screen: "Please enter the Table" in the restaurant
        // edition, "Please enter the Object" elsewhere.
        showErrorMessage(marlString(L"Please enter the ") + labels[2].getText(), marlString());
        return;
    }
    // A party of one to fifty, read by the one rule: a typed or pasted word is not a count.
    NumberField guests{labels[3].getText(), false, false, true, 50.0, 1.0};
    double typedCount = 0.0;
    if (!readNumberEntry(this, guests, countSpinner.getValue(), typedCount))
        return;
    name = typedName;
    telephone = telephoneField.getText();
    // Writes straight into the opener's value, so it has to stay below the last check.
    timeField.getTimeText(time);
    table = typedTable;
    // The checked number is turned back into plain text, so a count read as 4.0 is returned as
    // "4".
    count = marlString::fromInt(static_cast<int>(typedCount));
    status = statusBox.getSelectedKey();
    result = 1;
    closeWindow();
}
