// The older names of the shell's gasLiveMonitor slot (ShellSlots.h).
#pragma once
#include "GasStationPollingSettingsRecord.h"
#include "ShellSlots.h"

inline void setGasLiveMonitorHook(GasLiveMonitorOpener value) {
    shellSlots().gasLiveMonitor.set(std::move(value));
}
inline const GasLiveMonitorOpener& getGasLiveMonitorHook() {
    return shellSlots().gasLiveMonitor.get();
}
