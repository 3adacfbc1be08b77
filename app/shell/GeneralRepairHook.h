// Opens the jewelry counter's repair-order screen over a dashboard: the repair order's id and the
// customer's (both empty for a new order without a customer); set by the library that owns repairs.
#pragma once
#include <functional>

#include "marlString.h"

class marlComponent;
using GeneralRepairOpener =
    std::function<void(marlComponent& parent, const marlString& repairOrderId, const marlString& customerId)>;

inline GeneralRepairOpener& generalRepairHookSlot() {
    static GeneralRepairOpener hook;
    return hook;
}
inline void setGeneralRepairHook(GeneralRepairOpener hook) {
    generalRepairHookSlot() = std::move(hook);
}
// Empty while no library set it: the command is not offered.
inline const GeneralRepairOpener& getGeneralRepairHook() {
    return generalRepairHookSlot();
}
