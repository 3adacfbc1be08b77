// Opens the journal import's transaction monitor over the gas dashboard, with the stored polling
// settings; set by the gas-station library. `imported` is called after each import that stored
// rows. The answer is the monitor's accepted flag.
#pragma once
#include <functional>

#include "GasStationPollingSettingsRecord.h"

class marlComponent;

using GasLiveMonitorOpener = std::function<int(
    marlComponent& parent, const GasStationPollingSettingsRecord& settings, std::function<void()> imported)>;

inline GasLiveMonitorOpener& gasLiveMonitorHookSlot() {
    static GasLiveMonitorOpener opener;
    return opener;
}
inline void setGasLiveMonitorHook(GasLiveMonitorOpener opener) {
    gasLiveMonitorHookSlot() = std::move(opener);
}
// Empty while no library set it: the dashboard then offers no monitor.
inline const GasLiveMonitorOpener& getGasLiveMonitorHook() {
    return gasLiveMonitorHookSlot();
}
