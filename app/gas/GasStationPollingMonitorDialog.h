// The "Transaction Monitor": while open it polls the journal input folder at the settings'
// interval, imports each file and shows the day's imported rows in four grids.
#pragma once

#include "GasStationPollingSettingsRecord.h"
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
    void actionPerformed(ActionEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;
    // One polling pass.
    void timerFired(int64_t timerId) override;
    void refreshGrids();

    marlGridMemory& gasSalesGrid() { return m_gasSales; }
    marlGridMemory& storeSalesGrid() { return m_storeSales; }
    marlGridMemory& tendersGrid() { return m_tenders; }
    marlGridMemory& taxesGrid() { return m_taxes; }
    marlLabel& statusLabel() { return m_status; }
    marlButton& refreshButton() { return m_refresh; }
    marlButton& closeButton() { return m_close; }
    const marlTimer& pollingTimer() const { return m_timer; }

    marlString shownDate;
    int acceptedFlag = 0;

private:
    void close(int accepted);

    GasStationPollingSettingsRecord m_settings;
    marlTimer m_timer;
    marlLabel m_status;
    marlGridMemory m_gasSales;
    marlGridMemory m_storeSales;
    marlGridMemory m_tenders;
    marlGridMemory m_taxes;
    marlButton m_refresh;
    marlButton m_close;
};
