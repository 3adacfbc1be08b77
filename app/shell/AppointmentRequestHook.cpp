#include "AppointmentRequestHook.h"

namespace {
AppointmentRequestForm& form() {
    static AppointmentRequestForm value;
    return value;
}
} // namespace

void setAppointmentRequestForm(AppointmentRequestForm value) {
    form() = std::move(value);
}

const AppointmentRequestForm& getAppointmentRequestForm() {
    return form();
}
