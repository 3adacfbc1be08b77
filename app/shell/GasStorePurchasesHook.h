// The gas dashboard's store purchases: "Add" and "Edit" both open the store purchase invoice desk
// for the day chosen in the dashboard's calendar. Set by the gas-station library.
#pragma once
#include <functional>

#include "marlString.h"

class marlComponent;

// The desk's acceptedFlag once it closed.
using GasStorePurchasesOpener = std::function<int(marlComponent& parent, const marlString& day)>;

inline GasStorePurchasesOpener& gasStorePurchasesHookSlot() {
    static GasStorePurchasesOpener opener;
    return opener;
}
inline void setGasStorePurchasesHook(GasStorePurchasesOpener opener) {
    gasStorePurchasesHookSlot() = std::move(opener);
}
// Empty while no library set it: the dashboard then offers neither command.
inline const GasStorePurchasesOpener& getGasStorePurchasesHook() {
    return gasStorePurchasesHookSlot();
}
