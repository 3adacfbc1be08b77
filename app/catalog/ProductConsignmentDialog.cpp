/*
 * Asks for the consignment terms of a product or one of its units and writes them with the
 * matching flag. editConsignment drives it: it loads the terms, copies them into the dialog's
 * public members, shows the dialog modally and reads the same members back when result is 1. The
 * dialog itself loads and saves no record; acceptConsignment checks the input and copies it to
 * those members. A ticked box saves a terms row, a cleared one removes it, and the flag follows in
 * the same transaction.
 */
#include "ProductConsignmentDialog.h"

#include "CatalogDialogParts.h"
#include "CatalogQueries.h"
#include "ConsignmentRecord.h"
#include "ProductPartRecord.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "marlMessageBox.h"
#include "marlNumberEntry.h"
#include "marlTablePanel.h"

namespace {
constexpr int F = marlTablePanel::FILL;
}

ProductConsignmentDialog::ProductConsignmentDialog() {
    setHandlesEnterKey(1);
    setHandlesEscapeKey(1);
    // The limits come from the columns, so a name or identification that can be typed also fits
    // where it is stored.
    ownerNameField.setMaxLength(ConsignmentRecord::columnWidth(L"OwnerName"));
    ownerIdField.setMaxLength(ConsignmentRecord::columnWidth(L"OwnerIdentification"));
    minPriceField.setHoldsNumber(1);
}

ProductConsignmentDialog::~ProductConsignmentDialog() = default;

void ProductConsignmentDialog::windowCreated(WindowEvent&) {
    setSize(500, 240);
    setCentered(1);
    result = 0;
    prepareCatalogButton(okButton, L"OK", L"ok.gif", [this] { acceptConsignment(); });
    prepareCatalogButton(cancelButton, L"Cancel", L"cancel.gif", [this] { cancelConsignment(); });
    prepareFormLabel(ownerNameLabel, L"Owner Name:", false);
    prepareFormLabel(ownerIdLabel, L"Owner Identification:", false);
    prepareFormLabel(minPriceLabel, L"Minimum Selling Price:", false);
    consignmentCheckBox.setText(L"Consignment");
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(20, 10, 20, 10);
        for (int width : {200, F, 80, 80})
            panel->addColumn(width, -1);
        for (int height : {25, 25, 25, 25, 15, 25})
            panel->addRow(height, -1);
        panel->addComponent(&consignmentCheckBox, 1, 0, 3, 1, -1);
        panel->addComponent(&ownerNameLabel, 0, 1, 1, 1, -1);
        panel->addComponent(&ownerNameField, 1, 1, 3, 1, -1);
        panel->addComponent(&ownerIdLabel, 0, 2, 1, 1, -1);
        panel->addComponent(&ownerIdField, 1, 2, 3, 1, -1);
        panel->addComponent(&minPriceLabel, 0, 3, 1, 1, -1);
        panel->addComponent(&minPriceField, 1, 3, 1, 1, -1);
        panel->addComponent(&okButton, 2, 5, 1, 1, -1);
        panel->addComponent(&cancelButton, 3, 5, 1, 1, -1);
    }
    // These are the values the caller set before showModal; acceptConsignment writes the same
    // members back.
    consignmentCheckBox.setChecked(isConsignment);
    ownerNameField.setText(ownerName);
    ownerIdField.setText(ownerIdentification);
    minPriceField.setText(marlString::fromDouble(minimumSellingPrice, 2));
}

// The price is read into a local first, so a refused number leaves the members untouched. An owner
// name is needed only while the box is ticked. When it is missing the members are already
// overwritten, but result is still 0 and the caller does not read them then.
void ProductConsignmentDialog::acceptConsignment() {
    double minimum = 0.0;
    if (!readNumberEntry(this, {L"Minimum Selling Price", false, true}, minPriceField.getText(), minimum))
        return;
    isConsignment = consignmentCheckBox.isChecked() ? 1 : 0;
    ownerName = ownerNameField.getText();
    ownerIdentification = ownerIdField.getText();
    minimumSellingPrice = minimum;
    if (isConsignment && ownerName.isEmpty()) {
        ::showErrorMessage(this, L"Please enter the owner name", marlString());
        return;
    }
    result = 1;
    closeWindow();
}

void ProductConsignmentDialog::cancelConsignment() {
    result = 0;
    closeWindow();
}

void ProductConsignmentDialog::onDefaultAction() {
    acceptConsignment();
}

void ProductConsignmentDialog::onCancel() {
    cancelConsignment();
}

// The controls run their own actions.
void ProductConsignmentDialog::actionPerformed(ActionEvent&) {}

int editConsignment(marlComponent* parent, const marlString& productUid, const marlString& partUid,
                    int& isConsignment) {
    const bool forPart = !partUid.isEmpty();
    ProductPartRecord part;
    if (forPart && !part.loadByUid(partUid)) {
        ::showErrorMessage(parent, L"Error retrieving the selected part record from the database",
                           marlString());
        return 0;
    }
    // A product's own terms are its row without a serial number; its units' rows are theirs.
    ConsignmentRecord terms;
    // Having no stored row is the normal first case; the cleared terms have no marluid, which
    // makes found false below.
    if (!terms.loadByProductAndSerial(productUid, forPart ? part.SerialNumber : marlString()))
        terms.clear();
    const bool found = !terms.marluid.isEmpty();
    ProductConsignmentDialog dialog;
    dialog.setTitle(forPart ? L"Part Consignment Detail" : L"Product Consignment Detail");
    dialog.isConsignment = found ? 1 : 0;
    dialog.ownerName = terms.OwnerName;
    dialog.ownerIdentification = terms.OwnerIdentification;
    dialog.minimumSellingPrice = terms.MinimumSellingPrice;
    dialog.showModal(parent);
    if (dialog.result == 0)
        return 0;
    // The box is clear and no row exists, so there is nothing to save or remove and 0 reports no
    // change.
    if (!dialog.isConsignment && !found)
        return 0;

    RecordTransaction transaction(RecordStore::database());
    marlString error;
    // done carries success from step to step: each one runs only while it is true, so the first
    // failure skips the rest and the commit.
    bool done = transaction.isActive();
    if (done && dialog.isConsignment) {
        // terms keeps the marluid it was loaded with, so existing terms are saved under the same
        // id.
        terms.ProductID = productUid;
        terms.SerialNumber = forPart ? part.SerialNumber : marlString();
        terms.OwnerName = dialog.ownerName;
        terms.OwnerIdentification = dialog.ownerIdentification;
        terms.MinimumSellingPrice = dialog.minimumSellingPrice;
        done = terms.save(error) != 0;
    } else if (done) {
        done = ConsignmentRecord::remove(terms.marluid) != 0;
    }
    // A unit's flag is kept on its part record and a product's on the product; only the one asked
    // for is changed.
    if (done && forPart) {
        part.IsConsignment = dialog.isConsignment;
        done = part.save(error) != 0;
    } else if (done) {
        done = setProductConsignmentFlag(productUid, dialog.isConsignment != 0);
    }
    if (done)
        done = transaction.commit() != 0;
    if (!done) {
        // Just the two save calls fill error; after another failed step the text comes from the
        // database.
        if (error.isEmpty())
            error = catalogDatabaseError();
        if (!error.isEmpty())
            ::showErrorMessage(parent, error, marlString());
        return 0;
    }
    isConsignment = dialog.isConsignment;
    return 1;
}
