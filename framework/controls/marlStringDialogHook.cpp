#include "marlStringDialogHook.h"

namespace {

IStringDialogHook*& stringDialogHook() {
    static IStringDialogHook* hook = nullptr;
    return hook;
}

} // namespace

void setStringDialogHook(IStringDialogHook* hook) {
    stringDialogHook() = hook;
}

IStringDialogHook* getStringDialogHook() {
    return stringDialogHook();
}

int askStringThroughHook(marlComponent* parent, const marlString& prompt, marlString& text, int conceal,
                         const marlString& title, int limit, int option) {
    IStringDialogHook* hook = stringDialogHook();
    return hook ? hook->askString(parent, prompt, text, conceal, title, limit, option) : 0;
}
