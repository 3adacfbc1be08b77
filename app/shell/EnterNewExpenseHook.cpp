#include "EnterNewExpenseHook.h"

namespace {

EnterNewExpenseFunction& hook() {
    static EnterNewExpenseFunction enter;
    return enter;
}

} // namespace

void setEnterNewExpenseHook(EnterNewExpenseFunction enter) {
    hook() = std::move(enter);
}

const EnterNewExpenseFunction& getEnterNewExpenseHook() {
    return hook();
}
