#include "SaleScreenHook.h"

#include <utility>

namespace {

NewSaleHook& newSaleHook() {
    static NewSaleHook hook;
    return hook;
}

OpenSaleHook& openSaleHook() {
    static OpenSaleHook hook;
    return hook;
}

} // namespace

void setNewSaleHook(NewSaleHook hook) {
    newSaleHook() = std::move(hook);
}

const NewSaleHook& getNewSaleHook() {
    return newSaleHook();
}

void setOpenSaleHook(OpenSaleHook hook) {
    openSaleHook() = std::move(hook);
}

const OpenSaleHook& getOpenSaleHook() {
    return openSaleHook();
}
