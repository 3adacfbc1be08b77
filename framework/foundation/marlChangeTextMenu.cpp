#include "marlChangeTextMenu.h"

namespace {

IChangeTextMenuHook*& currentHook() {
    static IChangeTextMenuHook* hook = nullptr;
    return hook;
}

} // namespace

void setChangeTextMenuHook(IChangeTextMenuHook* hook) {
    currentHook() = hook;
}

IChangeTextMenuHook* getChangeTextMenuHook() {
    return currentHook();
}

int showChangeTextMenu(marlComponent* owner, const marlPoint& screenPoint, const marlString& text,
                       int showMenu) {
    IChangeTextMenuHook* hook = currentHook();
    if (!hook || text.isEmpty())
        return 0;
    return hook->showChangeTextMenu(owner, screenPoint, text, showMenu);
}
