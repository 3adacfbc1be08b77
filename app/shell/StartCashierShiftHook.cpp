#include "StartCashierShiftHook.h"

namespace {

StartCashierShiftFunction& hook() {
    static StartCashierShiftFunction open;
    return open;
}

} // namespace

void setStartCashierShiftHook(StartCashierShiftFunction open) {
    hook() = std::move(open);
}

const StartCashierShiftFunction& getStartCashierShiftHook() {
    return hook();
}
