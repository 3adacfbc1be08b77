/*
 * Shows four label and value pairs in text fields and copies them back to the CustomField members
 * on OK. The caller fills those members before showing the dialog and reads them again when result
 * is 1; after Cancel they are as they were. The labels and values pointer arrays let the loops
 * reach the eight separately named members by index.
 */
#include "ProductCustomDataDialog.h"

#include "CatalogDialogParts.h"
#include "ProductRecord.h"
#include "marlTablePanel.h"

namespace {
constexpr int F = marlTablePanel::FILL;
}

ProductCustomDataDialog::ProductCustomDataDialog() {
    setHandlesEnterKey(1);
    setHandlesEscapeKey(1);
    // A label or value stops taking keys where its column ends.
    const wchar_t* const labels[] = {L"CustomField1Label", L"CustomField2Label", L"CustomField3Label",
                                     L"CustomField4Label"};
    const wchar_t* const values[] = {L"CustomField1Value", L"CustomField2Value", L"CustomField3Value",
                                     L"CustomField4Value"};
    // Inside this constructor labels and values are the local column names; they hide the members
    // of the same names, which point to the texts.
    for (int i = 0; i < 4; ++i) {
        m_labelFields[i].setMaxLength(ProductRecord::columnWidth(labels[i]));
        m_valueFields[i].setMaxLength(ProductRecord::columnWidth(values[i]));
    }
}

ProductCustomDataDialog::~ProductCustomDataDialog() = default;

void ProductCustomDataDialog::windowCreated(WindowEvent&) {
    setSize(700, 250);
    setCentered(1);
    setTitle(L"Product Custom Fields");
    result = 0;
    prepareCatalogButton(m_ok, L"OK", L"ok.gif", [this] { acceptFields(); });
    prepareCatalogButton(m_cancel, L"Cancel", L"cancel.gif", [this] { closeWithoutSaving(); });
    prepareFormLabel(m_labelHeading, L"LABEL", false);
    prepareFormLabel(m_valueHeading, L"VALUE", false);
    marlTablePanel* panel = getContentPanel();
    if (!panel)
        return;
    panel->setMargins(10, 10, 10, 10);
    for (int width : {150, F, 100, 100})
        panel->addColumn(width, -1);
    for (int height : {20, 25, 25, 25, 25, 10, 30})
        panel->addRow(height, -1);
    panel->addComponent(&m_labelHeading, 0, 0, 1, 1, -1);
    panel->addComponent(&m_valueHeading, 1, 0, 3, 1, -1);
    for (int i = 0; i < 4; ++i) {
        // Row 0 holds the headings, so pair i stands on row i + 1 and the four pairs fill rows 1
        // to 4.
        panel->addComponent(&m_labelFields[i], 0, i + 1, 1, 1, -1);
        panel->addComponent(&m_valueFields[i], 1, i + 1, 3, 1, -1);
        m_labelFields[i].setText(*labels[i]);
        m_valueFields[i].setText(*values[i]);
    }
    panel->addComponent(&m_ok, 2, 6, 1, 1, -1);
    panel->addComponent(&m_cancel, 3, 6, 1, 1, -1);
    focusComponent(&m_labelFields[0]);
}

// The texts are taken without a check, so an empty label or value is accepted and clears the old
// one.
void ProductCustomDataDialog::acceptFields() {
    for (int i = 0; i < 4; ++i) {
        *labels[i] = m_labelFields[i].getText();
        *values[i] = m_valueFields[i].getText();
    }
    result = 1;
    closeWindow();
}

void ProductCustomDataDialog::closeWithoutSaving() {
    result = 0;
    closeWindow();
}

void ProductCustomDataDialog::onDefaultAction() {
    acceptFields();
}

void ProductCustomDataDialog::onCancel() {
    closeWithoutSaving();
}

// The buttons run their own actions.
void ProductCustomDataDialog::actionPerformed(ActionEvent&) {}
