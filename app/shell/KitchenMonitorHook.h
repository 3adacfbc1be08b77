// Opens the kitchen monitor over the customer screen (the restaurant's "Kitchen Monitor"); set by
// the library that owns it.
#pragma once
#include <functional>

#include "marlString.h"

class marlComponent;
using KitchenMonitorOpener = std::function<void(marlComponent& parent)>;

inline KitchenMonitorOpener& kitchenMonitorHookSlot() {
    static KitchenMonitorOpener hook;
    return hook;
}
inline void setKitchenMonitorHook(KitchenMonitorOpener hook) {
    kitchenMonitorHookSlot() = std::move(hook);
}
// Empty while no library set it: the command is not offered.
inline const KitchenMonitorOpener& getKitchenMonitorHook() {
    return kitchenMonitorHookSlot();
}
