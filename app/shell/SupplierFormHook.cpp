#include "SupplierFormHook.h"

namespace {
NewSupplierForm& form() {
    static NewSupplierForm value;
    return value;
}
} // namespace

void setNewSupplierForm(NewSupplierForm value) {
    form() = std::move(value);
}

const NewSupplierForm& getNewSupplierForm() {
    return form();
}
