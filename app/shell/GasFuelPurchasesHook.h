// The gas dashboard's fuel purchases: "Add" and "Edit" both open the fuel purchase invoice desk
// for the day chosen in the dashboard's calendar. Set by the gas-station library.
#pragma once
#include <functional>

#include "marlString.h"

class marlComponent;

// The desk's acceptedFlag once it closed.
using GasFuelPurchasesOpener = std::function<int(marlComponent& parent, const marlString& day)>;

inline GasFuelPurchasesOpener& gasFuelPurchasesHookSlot() {
    static GasFuelPurchasesOpener opener;
    return opener;
}
inline void setGasFuelPurchasesHook(GasFuelPurchasesOpener opener) {
    gasFuelPurchasesHookSlot() = std::move(opener);
}
// Empty while no library set it: the dashboard then offers neither command.
inline const GasFuelPurchasesOpener& getGasFuelPurchasesHook() {
    return gasFuelPurchasesHookSlot();
}
