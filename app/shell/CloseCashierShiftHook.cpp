#include "CloseCashierShiftHook.h"

namespace {

CloseCashierShiftFunction& hook() {
    static CloseCashierShiftFunction open;
    return open;
}

} // namespace

void setCloseCashierShiftHook(CloseCashierShiftFunction open) {
    hook() = std::move(open);
}

const CloseCashierShiftFunction& getCloseCashierShiftHook() {
    return hook();
}
