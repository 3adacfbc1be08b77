/*
 * Edits the three tax rates in a small modal form. windowCreated checks the user's right, builds
 * the form and loads the current rates; Save and the default action both end in saveRates, Cancel
 * and onCancel in cancel. The accepted field tells the outcome: it is 1 only after a successful
 * save.
 */
#include "TaxRateDialog.h"

#include "SetupImages.h"
#include "SetupRights.h"
#include "marlTablePanel.h"

TaxRateDialog::TaxRateDialog() = default;

TaxRateDialog::~TaxRateDialog() = default;

void TaxRateDialog::windowCreated(WindowEvent&) {
    accepted = 0;
    // Without the right the dialog closes before any control is placed or any rate is read.
    if (!holdsSetupRight(*this, &EmployeePermissionsRecord::EditTaxRates)) {
        closeWindow();
        return;
    }
    setSize(450, 200);
    setCentered(1);
    setTitle(L"Tax Rate Setup");
    labels[0].setText(L"Tax-1 Rate:");
    labels[1].setText(L"Tax-2 Rate:");
    labels[2].setText(L"Tax-3 Rate:");
    saveButton.setText(L"Save");
    saveButton.setImage(setupImagePath(L"ok.gif"), 0);
    saveButton.setAction([this] { saveRates(); });
    cancelButton.setText(L"Cancel");
    cancelButton.setImage(setupImagePath(L"cancel.gif"), 0);
    cancelButton.setAction([this] { cancel(); });

    marlTablePanel* panel = getContentPanel();
    if (!panel)
        return;
    panel->setMargins(20, 20, 20, 20);
    // Labels stand in column 0, fields in 1 and buttons in 3, with column 2 as a gap. The widths
    // add up to 360, or 400 with the side margins, within the window's 450.
    for (int width : {180, 80, 10, 90})
        panel->addColumn(width, -1);
    for (int row = 0; row < 3; ++row) {
        panel->addRow(30, -1);
        panel->addComponent(&labels[row], 0, row, 1, 1, -1);
        panel->addComponent(&fields[row], 1, row, 1, 1, -1);
        fields[row].setHoldsNumber(1);
    }
    panel->addComponent(&saveButton, 3, 0, 1, 1, -1);
    panel->addComponent(&cancelButton, 3, 1, 1, 1, -1);
    // When no current rates can be loaded the fields are left unfilled, and the form can still be
    // saved.
    if (rates.loadCurrent())
        showRates();
}

void TaxRateDialog::showRates() {
    fields[0].setText(rates.Tax1Rate);
    fields[1].setText(rates.Tax2Rate);
    fields[2].setText(rates.Tax3Rate);
}

void TaxRateDialog::saveRates() {
    rates.Tax1Rate = fields[0].getValue();
    rates.Tax2Rate = fields[1].getValue();
    rates.Tax3Rate = fields[2].getValue();
    // The record writes the new period and ends the old one in one transaction.
    marlString errorText;
    if (!rates.save(errorText)) {
        // The dialog stays open with the typed values, so the user can try again; the next attempt
        // reads all three fields anew.
        showErrorMessage(errorText, L"Error saving the tax rate");
        return;
    }
    accepted = 1;
    closeWindow();
}

void TaxRateDialog::cancel() {
    accepted = 0;
    closeWindow();
}

// Each button carries its own action.
void TaxRateDialog::actionPerformed(ActionEvent&) {}

void TaxRateDialog::onDefaultAction() {
    saveRates();
}

void TaxRateDialog::onCancel() {
    cancel();
}
