// The journal import's polling settings: folders, interval, the kept FTP details and whether
// processed files are moved.
#pragma once

#include "GasStationPollingSettingsRecord.h"
#include "marlButton.h"
#include "marlCheckBox.h"
#include "marlDialog.h"
#include "marlLabel.h"
#include "marlTabbedPane.h"
#include "marlTablePanel.h"
#include "marlTextField.h"

class GasStationSettingsDialog : public marlDialog {
public:
    GasStationSettingsDialog();
    ~GasStationSettingsDialog() override;

    // The admin panel's opener: refused with "Unauthorized", before anything is loaded, for a user
    // without the right to edit the business settings.
    static void openFor(marlComponent& parent);

    void windowCreated(WindowEvent& event) override;
    // The buttons carry their own actions; the window's handler is kept for its callers.
    void actionPerformed(ActionEvent&) override {}
    void onDefaultAction() override;
    void onCancel() override;

    void fillForm();
    void readForm();
    void saveSettings(bool closing);

    enum Field {
        kInputFolder,
        kErrorFolder,
        kSuccessFolder,
        kInterval,
        kFtpUserName,
        kFtpPassword,
        kFieldCount
    };
    marlTextField& field(Field which) { return m_fields[which]; }
    marlCheckBox& useFileMonitorBox() { return m_useFileMonitor; }
    marlCheckBox& isFtpBox() { return m_isFtp; }
    marlCheckBox& moveFilesBox() { return m_moveFiles; }
    marlButton& saveAndCloseButton() { return m_saveAndClose; }
    marlButton& saveButton() { return m_save; }
    marlButton& cancelButton() { return m_cancel; }
    const GasStationPollingSettingsRecord& settings() const { return m_settings; }

    int acceptedFlag = 0;

private:
    GasStationPollingSettingsRecord m_settings;
    marlButton m_saveAndClose;
    marlButton m_save;
    marlButton m_cancel;
    marlTabbedPane m_tabs;
    marlTablePanel m_card;
    marlLabel m_labels[kFieldCount];
    marlTextField m_fields[kFieldCount];
    marlCheckBox m_useFileMonitor;
    marlCheckBox m_isFtp;
    marlCheckBox m_moveFiles;
};
