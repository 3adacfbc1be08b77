// The gas dashboard's collected-tax entries: "Add" runs the entry form empty and hands back its values in a
// cleared record (the dashboard stores it with EntryDate = the day); "Edit" opens the day's list
// for one tax id. Both set by the gas-station library.
#pragma once
#include <functional>

#include "CollectedTaxRecord.h"
#include "marlString.h"

class marlComponent;

// 1 when the form was accepted; values then holds the entered fields.
using GasCollectedTaxesFormOpener = std::function<int(marlComponent& parent, CollectedTaxRecord& values)>;
using GasCollectedTaxesListOpener =
    std::function<void(marlComponent& parent, const marlString& entryDate, const marlString& taxId)>;

struct GasCollectedTaxesHooks {
    GasCollectedTaxesFormOpener openForm;
    GasCollectedTaxesListOpener openList;
};

inline GasCollectedTaxesHooks& gasCollectedTaxesHooksSlot() {
    static GasCollectedTaxesHooks hooks;
    return hooks;
}
inline void setGasCollectedTaxesHooks(GasCollectedTaxesHooks hooks) {
    gasCollectedTaxesHooksSlot() = std::move(hooks);
}
// Members stay empty while no library set them: the dashboard then offers neither command.
inline const GasCollectedTaxesHooks& getGasCollectedTaxesHooks() {
    return gasCollectedTaxesHooksSlot();
}
