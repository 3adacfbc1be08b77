#include "RefundEntryHook.h"

namespace {

RefundEntryFunction& hook() {
    static RefundEntryFunction enter;
    return enter;
}

} // namespace

void setRefundEntryHook(RefundEntryFunction enter) {
    hook() = std::move(enter);
}

const RefundEntryFunction& getRefundEntryHook() {
    return hook();
}
