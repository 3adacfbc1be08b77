// The older names of the shell's refundEntry slot (ShellSlots.h).
#pragma once
#include "ShellSlots.h"

inline void setRefundEntryHook(RefundEntryFunction value) {
    shellSlots().refundEntry.set(std::move(value));
}
inline const RefundEntryFunction& getRefundEntryHook() {
    return shellSlots().refundEntry.get();
}
