#include "RepairOrderFormHook.h"

namespace {
RepairOrderForm& form() {
    static RepairOrderForm value;
    return value;
}
} // namespace

void setRepairOrderForm(RepairOrderForm value) {
    form() = std::move(value);
}

const RepairOrderForm& getRepairOrderForm() {
    return form();
}
