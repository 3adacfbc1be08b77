#include "CustomerFormHook.h"

namespace {
NewCustomerForm& form() {
    static NewCustomerForm value;
    return value;
}
} // namespace

void setNewCustomerForm(NewCustomerForm value) {
    form() = std::move(value);
}

const NewCustomerForm& getNewCustomerForm() {
    return form();
}
