#include "ReportCashTipsHook.h"

namespace {

ReportCashTipsFunction& hook() {
    static ReportCashTipsFunction report;
    return report;
}

} // namespace

void setReportCashTipsHook(ReportCashTipsFunction report) {
    hook() = std::move(report);
}

const ReportCashTipsFunction& getReportCashTipsHook() {
    return hook();
}
