// The "Transaction Monitor": while open it polls the journal input folder at the settings'
// interval, or with the file monitor chosen takes each file as it is finished there, imports each
// file and shows the day's imported rows in four grids, and below them the files sent to Error.
#pragma once

#include <functional>

#include "FolderWatcher.h"
#include "GasStationPollingSettingsRecord.h"
#include "JournalPollingPass.h"
#include "marlButton.h"
#include "marlDialog.h"
#include "marlGridMemory.h"
#include "marlLabel.h"
#include "marlTimer.h"

class GasStationPollingMonitorDialog : public marlDialog, public marlTimerHandler {
public:
    explicit GasStationPollingMonitorDialog(const GasStationPollingSettingsRecord& settings);
    ~GasStationPollingMonitorDialog() override;

    void windowCreated(WindowEvent& event) override;
    // The buttons carry their own actions; the window's handler is kept for its callers.
    void actionPerformed(ActionEvent&) override {}
    void onDefaultAction() override;
    void onCancel() override;
    // One polling pass, or with the file monitor the files finished since the last look.
    void timerFired(int64_t timerId) override;
    void refreshGrids();
    // Called after each import that stored rows, so that screens showing the day can follow.
    void setImportedHandler(std::function<void()> handler) { m_imported = std::move(handler); }

    marlGridMemory& gasSalesGrid() { return m_gasSales; }
    marlGridMemory& storeSalesGrid() { return m_storeSales; }
    marlGridMemory& tendersGrid() { return m_tenders; }
    marlGridMemory& taxesGrid() { return m_taxes; }
    // Every file sent to the Error folder while the monitor is open, with its reason.
    marlGridMemory& errorFilesGrid() { return m_errorFiles; }
    marlLabel& statusLabel() { return m_status; }
    marlButton& refreshButton() { return m_refresh; }
    marlButton& closeButton() { return m_close; }
    const marlTimer& pollingTimer() const { return m_timer; }
    const marlTimer& watchTimer() const { return m_watchTimer; }
    const platform::FolderWatcher& folderWatcher() const { return m_watcher; }

    marlString shownDate;
    int acceptedFlag = 0;

private:
    void close(int accepted);
    void startWatching();
    void takeFinishedFiles();
    // While the watched folder is gone: watching again once it is back.
    void lookForTheFolder();
    JournalPassResult runPass(const std::vector<marlString>* files);
    void showPassResult(const JournalPassResult& result);
    void rowsImported();

    GasStationPollingSettingsRecord m_settings;
    marlTimer m_timer;
    // Reads the watcher's queue of finished files; the folder itself is not looked into.
    marlTimer m_watchTimer;
    platform::FolderWatcher m_watcher;
    // Files that did not parse yet, on the timer clock.
    JournalQuietFiles m_quietFiles;
    std::function<void()> m_imported;
    marlLabel m_status;
    marlGridMemory m_gasSales;
    marlGridMemory m_storeSales;
    marlGridMemory m_tenders;
    marlGridMemory m_taxes;
    marlGridMemory m_errorFiles;
    marlButton m_refresh;
    marlButton m_close;
};
