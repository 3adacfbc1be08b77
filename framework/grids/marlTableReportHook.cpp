#include "marlTableReportHook.h"

namespace {

marlTableReportMaker*& maker() {
    static marlTableReportMaker* registered = nullptr;
    return registered;
}

} // namespace

void setTableReportMaker(marlTableReportMaker* m) {
    maker() = m;
}

marlTableReportMaker* getTableReportMaker() {
    return maker();
}
