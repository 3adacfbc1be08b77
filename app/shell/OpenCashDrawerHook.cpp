#include "OpenCashDrawerHook.h"

namespace {

OpenCashDrawerFunction& hook() {
    static OpenCashDrawerFunction open;
    return open;
}

} // namespace

void setOpenCashDrawerHook(OpenCashDrawerFunction open) {
    hook() = std::move(open);
}

const OpenCashDrawerFunction& getOpenCashDrawerHook() {
    return hook();
}
