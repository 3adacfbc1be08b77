// The gas dashboard's tender entries: "Add" runs the entry form empty and hands back its values in a
// cleared record (the dashboard stores it with EntryDate = the day); "Edit" opens the day's list
// for one tender name. Both set by the gas-station library.
#pragma once
#include <functional>

#include "TenderInfoRecord.h"
#include "marlString.h"

class marlComponent;

// 1 when the form was accepted; values then holds the entered fields.
using GasTenderInfoFormOpener = std::function<int(marlComponent& parent, TenderInfoRecord& values)>;
using GasTenderInfoListOpener =
    std::function<void(marlComponent& parent, const marlString& entryDate, const marlString& tenderName)>;

struct GasTenderInfoHooks {
    GasTenderInfoFormOpener openForm;
    GasTenderInfoListOpener openList;
};

inline GasTenderInfoHooks& gasTenderInfoHooksSlot() {
    static GasTenderInfoHooks hooks;
    return hooks;
}
inline void setGasTenderInfoHooks(GasTenderInfoHooks hooks) {
    gasTenderInfoHooksSlot() = std::move(hooks);
}
// Members stay empty while no library set them: the dashboard then offers neither command.
inline const GasTenderInfoHooks& getGasTenderInfoHooks() {
    return gasTenderInfoHooksSlot();
}
