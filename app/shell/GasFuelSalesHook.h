// The gas dashboard's fuel sales: "Add" runs the entry form empty and hands back its values in a
// cleared record (the dashboard stores it with EntryDate = the day); "Edit" opens the day's list
// for one fuel type (its marluid). Both set by the gas-station library.
#pragma once
#include <functional>

#include "FuelSaleRecord.h"
#include "marlString.h"

class marlComponent;

// 1 when the form was accepted; values then holds the entered fields.
using GasFuelSalesFormOpener = std::function<int(marlComponent& parent, FuelSaleRecord& values)>;
using GasFuelSalesListOpener =
    std::function<void(marlComponent& parent, const marlString& entryDate, const marlString& fuelTypeId)>;

struct GasFuelSalesHooks {
    GasFuelSalesFormOpener openForm;
    GasFuelSalesListOpener openList;
};

inline GasFuelSalesHooks& gasFuelSalesHooksSlot() {
    static GasFuelSalesHooks hooks;
    return hooks;
}
inline void setGasFuelSalesHooks(GasFuelSalesHooks hooks) {
    gasFuelSalesHooksSlot() = std::move(hooks);
}
// Members stay empty while no library set them: the dashboard then offers neither command.
inline const GasFuelSalesHooks& getGasFuelSalesHooks() {
    return gasFuelSalesHooksSlot();
}
