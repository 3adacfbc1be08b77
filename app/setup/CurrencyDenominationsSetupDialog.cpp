/*
 * Lets a user with the right to edit business settings change twelve denomination values held in
 * one record. windowCreated builds the form, loads the active record and shows it; saving copies
 * the fields back, checks them and stores the record, and the window closes only if both steps
 * succeed. Fields, captions and record members are matched by an index from 0, while captions,
 * messages and column names count from 1.
 */
#include "CurrencyDenominationsSetupDialog.h"

#include "SetupImages.h"
#include "SetupRights.h"
#include "marlNumberText.h"
#include "marlTablePanel.h"

namespace {

// Gives the separately named record members an index, so loops can treat them as an array. The
// index must lie between 0 and kCount - 1, as it is not checked here, and the list needs one
// member for each of the kCount places.
marlString* denominationField(CurrencyDenominationsRecord& record, int index) {
    marlString* fields[CurrencyDenominationsSetupDialog::kCount] = {
        &record.denomination1, &record.denomination2,  &record.denomination3,  &record.denomination4,
        &record.denomination5, &record.denomination6,  &record.denomination7,  &record.denomination8,
        &record.denomination9, &record.denomination10, &record.denomination11, &record.denomination12};
    return fields[index];
}

} // namespace

CurrencyDenominationsSetupDialog::CurrencyDenominationsSetupDialog() = default;

CurrencyDenominationsSetupDialog::~CurrencyDenominationsSetupDialog() = default;

void CurrencyDenominationsSetupDialog::windowCreated(WindowEvent&) {
    result = 0;
    if (!holdsSetupRight(*this, &EmployeePermissionsRecord::EditBusinessSettings)) {
        closeWindow();
        return;
    }
    setTitle(L"Currency Denominations");
    setCentered(1);
    setSize(420, 500);
    saveButton.setText(L"Save");
    saveButton.setImage(setupImagePath(L"save.gif"), 0);
    saveButton.setAction([this] { saveDenominations(); });
    cancelButton.setText(L"Cancel");
    cancelButton.setImage(setupImagePath(L"cancel.gif"), 0);
    cancelButton.setAction([this] { cancel(); });
    heading.setText(L"Smallest to Largest");
    captions[0].setText(L"Smallest Denomination :");
    // n is the number shown, so n = 2 fills captions[1] and n = 11 fills captions[10]; the first
    // and last captions have their own wording.
    for (int n = 2; n < kCount; ++n)
        captions[n - 1].setText(L"Denomination (" + marlString::fromInt(n) + L") :");
    captions[kCount - 1].setText(L"Largest Denomination :");

    marlTablePanel* panel = getContentPanel();
    if (!panel)
        return;
    panel->setMargins(20, 20, 20, 20);
    for (int width : {marlTablePanel::FILL, 10, 90, 90})
        panel->addColumn(width, -1);
    panel->addRow(30, -1);
    for (int n = 0; n < kCount; ++n)
        panel->addRow(25, -1);
    panel->addRow(10, -1);
    panel->addRow(30, -1);
    panel->addComponent(&heading, 2, 0, 2, 1, -1);
    for (int n = 0; n < kCount; ++n) {
        panel->addComponent(&captions[n], 0, n + 1, 1, 1, -1);
        panel->addComponent(&values[n], 2, n + 1, 2, 1, -1);
        const marlString column = L"Denomination" + marlString::fromInt(n + 1);
        values[n].setMaxLength(CurrencyDenominationsRecord::columnWidth(column.c_str()));
    }
    // Row 0 is the heading, rows 1 to 12 the values and row 13 a spacer, which puts the buttons in
    // row 14.
    panel->addComponent(&saveButton, 2, kCount + 2, 1, 1, -1);
    panel->addComponent(&cancelButton, 3, kCount + 2, 1, 1, -1);

    // Without an active row the record keeps its defaults and an empty key.
    denominations.loadActive();
    showDenominations();
}

void CurrencyDenominationsSetupDialog::showDenominations() {
    for (int n = 0; n < kCount; ++n)
        values[n].setText(marlString());
    for (int n = 0; n < kCount; ++n)
        values[n].setText(*denominationField(denominations, n));
}

// Copies all fields into the record before checking, so after a refusal the record holds the
// rejected texts until the next read replaces them. Returns 0 at the first bad value.
int CurrencyDenominationsSetupDialog::readDenominations() {
    for (int n = 0; n < kCount; ++n)
        *denominationField(denominations, n) = values[n].getValue();
    for (int n = 0; n < kCount; ++n) {
        const marlString& value = *denominationField(denominations, n);
        double number = 0.0;
        // An empty field is accepted as an unused denomination. Otherwise 0.05 passes, while 0,
        // 0.001, a negative number and text that does not parse are refused with the same message.
        if (value.length() > 0 && (!parseNumberText(value, number) || number < 0.01)) {
            showErrorMessage(L"Denomination " + marlString::fromInt(n + 1) + L" must be numeric",
                             marlString());
            return 0;
        }
    }
    return 1;
}

void CurrencyDenominationsSetupDialog::saveDenominations() {
    if (!readDenominations())
        return;
    marlString errorText;
    if (!denominations.save(errorText)) {
        showErrorMessage(errorText, L"Error saving the settings");
        return;
    }
    // Set only after the record is stored; a failed check or save leaves it at 0 and the window
    // open for correction.
    result = 1;
    closeWindow();
}

void CurrencyDenominationsSetupDialog::cancel() {
    result = 0;
    closeWindow();
}

// Each button carries its own action.
void CurrencyDenominationsSetupDialog::actionPerformed(ActionEvent&) {}

void CurrencyDenominationsSetupDialog::onDefaultAction() {
    saveDenominations();
}

void CurrencyDenominationsSetupDialog::onCancel() {
    cancel();
}
