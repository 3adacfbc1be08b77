// Opens the layaway screen over a dashboard; set by the library that owns layaways.
#pragma once
#include <functional>

#include "marlString.h"

class marlComponent;
using LayawayDialogOpener = std::function<void(marlComponent& parent)>;

inline LayawayDialogOpener& layawayDialogHookSlot() {
    static LayawayDialogOpener hook;
    return hook;
}
inline void setLayawayDialogHook(LayawayDialogOpener hook) {
    layawayDialogHookSlot() = std::move(hook);
}
// Empty while no library set it: the command is not offered.
inline const LayawayDialogOpener& getLayawayDialogHook() {
    return layawayDialogHookSlot();
}
