#include "ShellSlots.h"

ShellSlots& shellSlots() {
    static ShellSlots slots;
    return slots;
}

void registerAdminScreen(const marlString& screenClass, AdminScreenOpener open) {
    auto& screens = shellSlots().adminScreens;
    if (open)
        screens[screenClass.str()].set(std::move(open));
    else
        screens.erase(screenClass.str());
}

const AdminScreenOpener* findAdminScreen(const marlString& screenClass) {
    const auto& screens = shellSlots().adminScreens;
    const auto found = screens.find(screenClass.str());
    return found == screens.end() ? nullptr : &found->second.get();
}
