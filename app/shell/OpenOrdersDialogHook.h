// The restaurant's list of open orders over its dashboard; set by the library that owns it.
#pragma once
#include <functional>

#include "marlString.h"

class marlComponent;
// 1 and the chosen order's sale number when one was chosen; else 0.
using OpenOrdersDialogOpener = std::function<int(marlComponent& parent, marlString& saleNumber)>;

inline OpenOrdersDialogOpener& openOrdersDialogHookSlot() {
    static OpenOrdersDialogOpener hook;
    return hook;
}
inline void setOpenOrdersDialogHook(OpenOrdersDialogOpener hook) {
    openOrdersDialogHookSlot() = std::move(hook);
}
// Empty while no library set it: the command is not offered.
inline const OpenOrdersDialogOpener& getOpenOrdersDialogHook() {
    return openOrdersDialogHookSlot();
}
