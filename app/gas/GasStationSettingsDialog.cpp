/*
 * Edits the one settings record of the journal import through a modal form. The constructor
 * prepares the controls, windowCreated lays them out, loads the record and fills the form, and
 * saveSettings checks the form, copies it into the record and stores it. The record in memory is
 * the go-between: fillForm and readForm are mirror images of each other, and a new setting needs a
 * line in both.
 */
#include "GasStationSettingsDialog.h"

#include "EmployeePermissionsRecord.h"
#include "GasButtons.h"
#include "UserRights.h"
#include "marlMessageBox.h"
#include "marlNumberEntry.h"

#include <utility>

namespace {

constexpr int F = marlTablePanel::FILL;

} // namespace

GasStationSettingsDialog::GasStationSettingsDialog() {
    setUpGasButton(m_saveAndClose, L"Save and Close", L"ok.gif", [this] { saveSettings(true); });
    setUpGasButton(m_save, L"Save", L"ok.gif", [this] { saveSettings(false); });
    setUpGasButton(m_cancel, L"Cancel", L"cancel.gif", [this] { onCancel(); });
    // The texts follow the order of the Field enum, which indexes labels and fields alike; a new
    // field needs its text at the same place.
    const wchar_t* texts[] = {L"Input Folder Path:",           L"Error Folder Path:", L"Success Folder Path:",
                              L"Polling Interval In Seconds:", L"Ftp User Name:",     L"Ftp Password:"};
    for (int i = 0; i < kFieldCount; ++i)
        m_labels[i].setText(texts[i]);
    m_fields[kFtpPassword].setPasswordMode();
    // Each text field is limited to the width of its own column, so typing cannot go past what the
    // record holds. The interval is missing here because it is a number.
    const std::pair<Field, const wchar_t*> columns[] = {
        {kInputFolder, L"InputFolderPath"},     {kErrorFolder, L"ErrorFolderPath"},
        {kSuccessFolder, L"SuccessFolderPath"}, {kFtpUserName, L"FtpUserName"},
        {kFtpPassword, L"FtpPassword"},
    };
    for (const auto& [which, column] : columns)
        m_fields[which].setMaxLength(GasStationPollingSettingsRecord::columnWidth(column));
    m_fields[kInterval].setHoldsNumber(1);
    m_useFileMonitor.setText(L"Use File Monitor (No Polling)");
    m_isFtp.setText(L"Is Ftp Connection");
    m_moveFiles.setText(L"Move Files After Processing");
}

GasStationSettingsDialog::~GasStationSettingsDialog() = default;

void GasStationSettingsDialog::openFor(marlComponent& parent) {
    if (getUserRights().EditBusinessSettings == 0) {
        ::showErrorMessage(&parent, kUnauthorizedText, kUnauthorizedTitle);
        return;
    }
    // The dialog is a local, made only after the right is checked and destroyed as soon as
    // showModal returns.
    GasStationSettingsDialog dialog;
    dialog.showModal(&parent);
}

void GasStationSettingsDialog::windowCreated(WindowEvent&) {
    setTitle(L"Gas Station Settings");
    setSize(700, 500);
    setCentered(1);
    acceptedFlag = 0;
    for (int width : {F, 60, F})
        m_card.addColumn(width, -1);
    for (int height : {40, 30, 30, 30, 30, 30, 30, 30, 30, 30, 10, 25, F})
        m_card.addRow(height, -1);
    m_card.addComponent(&m_useFileMonitor, 1, 1, 2, 1, -1);
    // The first three enum values give the rows: kInputFolder is 0 and goes to row 2,
    // kSuccessFolder is 2 and goes to row 4. The interval follows in row 5, so reordering the enum
    // moves these fields.
    for (int i = kInputFolder; i <= kSuccessFolder; ++i) {
        m_card.addComponent(&m_labels[i], 0, 2 + i, 1, 1, -1);
        m_card.addComponent(&m_fields[i], 1, 2 + i, 2, 1, -1);
    }
    m_card.addComponent(&m_labels[kInterval], 0, 5, 1, 1, -1);
    m_card.addComponent(&m_fields[kInterval], 1, 5, 1, 1, -1);
    m_card.addComponent(&m_isFtp, 1, 6, 2, 1, -1);
    m_card.addComponent(&m_labels[kFtpUserName], 0, 7, 1, 1, -1);
    m_card.addComponent(&m_fields[kFtpUserName], 1, 7, 2, 1, -1);
    m_card.addComponent(&m_labels[kFtpPassword], 0, 8, 1, 1, -1);
    m_card.addComponent(&m_fields[kFtpPassword], 1, 8, 2, 1, -1);
    m_card.addComponent(&m_moveFiles, 1, 9, 2, 1, -1);
    m_tabs.addTab(L"Polling Settings", 0, &m_card, 0, marlString());

    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(20, 20, 20, 20);
        for (int width : {F, 140, 120, 120})
            panel->addColumn(width, -1);
        for (int height : {F, 10, 30})
            panel->addRow(height, -1);
        panel->addComponent(&m_tabs, 0, 0, 4, 1, -1);
        panel->addComponent(&m_saveAndClose, 1, 2, 1, 1, -1);
        panel->addComponent(&m_save, 2, 2, 1, 1, -1);
        panel->addComponent(&m_cancel, 3, 2, 1, 1, -1);
    }
    // The record must be loaded before fillForm copies it into the controls.
    m_settings.loadOrCreate();
    fillForm();
}

void GasStationSettingsDialog::fillForm() {
    m_useFileMonitor.setChecked(m_settings.UseFileMonitor);
    m_fields[kInputFolder].setText(m_settings.InputFolderPath);
    m_fields[kErrorFolder].setText(m_settings.ErrorFolderPath);
    m_fields[kSuccessFolder].setText(m_settings.SuccessFolderPath);
    m_fields[kInterval].setText(marlString::fromInt(m_settings.PollingIntervalInSeconds));
    m_isFtp.setChecked(m_settings.IsFtp);
    m_fields[kFtpUserName].setText(m_settings.FtpUserName);
    m_fields[kFtpPassword].setText(m_settings.FtpPassword);
    m_moveFiles.setChecked(m_settings.MoveFilesAfterProcessing);
}

// Copies the controls into the record without checking anything; saveSettings checks the interval
// before calling it.
void GasStationSettingsDialog::readForm() {
    m_settings.UseFileMonitor = m_useFileMonitor.isChecked() ? 1 : 0;
    m_settings.InputFolderPath = m_fields[kInputFolder].getText();
    m_settings.ErrorFolderPath = m_fields[kErrorFolder].getText();
    m_settings.SuccessFolderPath = m_fields[kSuccessFolder].getText();
    m_settings.PollingIntervalInSeconds = static_cast<int>(m_fields[kInterval].getText().toLong());
    m_settings.IsFtp = m_isFtp.isChecked() ? 1 : 0;
    m_settings.FtpUserName = m_fields[kFtpUserName].getText();
    m_settings.FtpPassword = m_fields[kFtpPassword].getText();
    m_settings.MoveFilesAfterProcessing = m_moveFiles.isChecked() ? 1 : 0;
}

void GasStationSettingsDialog::saveSettings(bool closing) {
    NumberField interval;
    interval.name = L"Polling Interval In Seconds";
    interval.emptyIsZero = true;
    interval.whole = true;
    double seconds = 0.0;
    // readNumberEntry serves as the check alone: seconds is not used further, and readForm reads
    // the field again. A refused entry ends the save before the record in memory is touched.
    if (!readNumberEntry(this, interval, m_fields[kInterval].getText(), seconds))
        return;
    readForm();
    // Trimmed before the test, so a path of blanks counts as empty and is refused. By now the
    // record holds the form's values but nothing is stored; the next try reads the form afresh.
    m_settings.InputFolderPath.trim();
    if (m_settings.InputFolderPath.isEmpty()) {
        showErrorMessage(L"Please enter the path of the Input Folder", L"Invalid Input Folder Path.");
        return;
    }
    marlString errorText;
    if (!m_settings.save(errorText)) {
        showErrorMessage(errorText, L"Error saving the settings");
        return;
    }
    // acceptedFlag tells how the window was left, not whether anything was stored: Save followed
    // by Cancel leaves it 0 with the settings saved.
    if (closing) {
        acceptedFlag = 1;
        closeWindow();
        return;
    }
    showInfoMessage(L"Saved Successfully!", marlString());
}

void GasStationSettingsDialog::onDefaultAction() {
    saveSettings(true);
}

void GasStationSettingsDialog::onCancel() {
    acceptedFlag = 0;
    closeWindow();
}
