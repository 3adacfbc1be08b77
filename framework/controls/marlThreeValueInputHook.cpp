#include "marlThreeValueInputHook.h"

namespace {

IThreeValueInputHook*& currentHook() {
    static IThreeValueInputHook* hook = nullptr;
    return hook;
}

} // namespace

void setThreeValueInputHook(IThreeValueInputHook* hook) {
    currentHook() = hook;
}

IThreeValueInputHook* getThreeValueInputHook() {
    return currentHook();
}
