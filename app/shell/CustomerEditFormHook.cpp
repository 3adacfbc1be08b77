#include "CustomerEditFormHook.h"

namespace {
EditCustomerForm& form() {
    static EditCustomerForm value;
    return value;
}
} // namespace

void setEditCustomerForm(EditCustomerForm value) {
    form() = std::move(value);
}

const EditCustomerForm& getEditCustomerForm() {
    return form();
}
