// The older names of the shell's reportCashTips slot (ShellSlots.h).
#pragma once
#include "ShellSlots.h"

inline void setReportCashTipsHook(ReportCashTipsFunction value) {
    shellSlots().reportCashTips.set(std::move(value));
}
inline const ReportCashTipsFunction& getReportCashTipsHook() {
    return shellSlots().reportCashTips.get();
}
