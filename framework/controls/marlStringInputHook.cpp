#include "marlStringInputHook.h"

namespace {

IStringInputHook*& currentHook() {
    static IStringInputHook* hook = nullptr;
    return hook;
}

} // namespace

void setStringInputHook(IStringInputHook* hook) {
    currentHook() = hook;
}

IStringInputHook* getStringInputHook() {
    return currentHook();
}

int askStringThroughHook(marlComponent* parent, const marlString& prompt, marlString& text, int concealed,
                         const marlString& title, int columnSpan, int dialogWidth) {
    IStringInputHook* hook = currentHook();
    if (!hook)
        return 0;
    return hook->askString(parent, prompt, text, concealed, title, columnSpan, dialogWidth);
}
