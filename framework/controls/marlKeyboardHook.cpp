#include "marlKeyboardHook.h"

namespace {

IKeyboardDialogHook*& keyboardHook() {
    static IKeyboardDialogHook* hook = nullptr;
    return hook;
}

} // namespace

void setKeyboardDialogHook(IKeyboardDialogHook* hook) {
    keyboardHook() = hook;
}

IKeyboardDialogHook* getKeyboardDialogHook() {
    return keyboardHook();
}
