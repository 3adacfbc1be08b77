#include "JobTitlesDialogHook.h"

namespace {

GenericTypesDialogFunction& hook() {
    static GenericTypesDialogFunction open;
    return open;
}

} // namespace

void setGenericTypesDialogHook(GenericTypesDialogFunction open) {
    hook() = std::move(open);
}

const GenericTypesDialogFunction& getGenericTypesDialogHook() {
    return hook();
}
