/*
 * Edits a pump's number, description and location in three fields that share one index order
 * across labels, columns and spans. The caller sets the public members before showing the form and
 * reads them back only when acceptedFlag is 1.
 */
#include "FuelPumpDialog.h"

#include "FuelPumpRecord.h"
#include "marlTablePanel.h"

FuelPumpDialog::FuelPumpDialog() {
    setTitle(L"Fuel Pump");
    saveButton().setText(L"OK");
    const wchar_t* texts[] = {L"Pump No:", L"Description:", L"Location:"};
    for (int i = 0; i < 3; ++i)
        m_labels[i].setText(texts[i]);
    const wchar_t* columns[] = {L"PumpNo", L"Description", L"Location"};
    for (int i = 0; i < 3; ++i)
        m_fields[i].setMaxLength(FuelPumpRecord::columnWidth(columns[i]));
}

void FuelPumpDialog::windowCreated(WindowEvent&) {
    setSize(500, 210);
    setCentered(1);
    // Cleared when the window is created, so an earlier acceptance cannot be taken for this one.
    acceptedFlag = 0;
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(20, 20, 20, 20);
        for (int column : {120, 100, marlTablePanel::FILL, 100, 100})
            panel->addColumn(column, -1);
        for (int row : {25, 25, 25, 20, 30})
            panel->addRow(row, -1);
        const int spans[] = {1, 4, 3};
        for (int i = 0; i < 3; ++i) {
            panel->addComponent(&m_labels[i], 0, i, 1, 1, -1);
            panel->addComponent(&m_fields[i], 1, i, spans[i], 1, -1);
        }
        panel->addComponent(&saveButton(), 3, 4, 1, 1, -1);
        panel->addComponent(&cancelButton(), 4, 4, 1, 1, -1);
    }
    m_fields[0].setText(pumpNo);
    m_fields[1].setText(description);
    m_fields[2].setText(location);
    focusComponent(&m_fields[0]);
}

void FuelPumpDialog::validateAndAccept() {
    marlString typedNo = m_fields[0].getText();
    // The number is stored trimmed: " 7 " becomes "7", and spaces alone count as empty. The other
    // two texts are kept as typed.
    typedNo.trim();
    if (typedNo.isEmpty()) {
        refuse(L"Please enter the pump number", L"");
        return;
    }
    pumpNo = typedNo;
    description = m_fields[1].getText();
    location = m_fields[2].getText();
    accept();
}
