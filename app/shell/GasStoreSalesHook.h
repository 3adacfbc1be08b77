// The gas dashboard's store sales: "Add" runs the entry form empty and hands back its values in a
// cleared record (the dashboard stores it with EntryDate = the day); "Edit" opens the day's list
// for one POS code. Both set by the gas-station library.
#pragma once
#include <functional>

#include "GasStationStoreSaleRecord.h"
#include "marlString.h"

class marlComponent;

// 1 when the form was accepted; values then holds the entered fields.
using GasStoreSalesFormOpener = std::function<int(marlComponent& parent, GasStationStoreSaleRecord& values)>;
using GasStoreSalesListOpener =
    std::function<void(marlComponent& parent, const marlString& entryDate, const marlString& posCode)>;

struct GasStoreSalesHooks {
    GasStoreSalesFormOpener openForm;
    GasStoreSalesListOpener openList;
};

inline GasStoreSalesHooks& gasStoreSalesHooksSlot() {
    static GasStoreSalesHooks hooks;
    return hooks;
}
inline void setGasStoreSalesHooks(GasStoreSalesHooks hooks) {
    gasStoreSalesHooksSlot() = std::move(hooks);
}
// Members stay empty while no library set them: the dashboard then offers neither command.
inline const GasStoreSalesHooks& getGasStoreSalesHooks() {
    return gasStoreSalesHooksSlot();
}
