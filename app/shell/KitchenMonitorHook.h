// The older names of the shell's kitchenMonitor slot (ShellSlots.h).
#pragma once
#include "ShellSlots.h"

inline void setKitchenMonitorHook(KitchenMonitorOpener value) {
    shellSlots().kitchenMonitor.set(std::move(value));
}
inline const KitchenMonitorOpener& getKitchenMonitorHook() {
    return shellSlots().kitchenMonitor.get();
}
