#include "RequestedAppointmentsHook.h"

namespace {
RequestedAppointmentsScreen& screen() {
    static RequestedAppointmentsScreen value;
    return value;
}
} // namespace

void setRequestedAppointmentsScreen(RequestedAppointmentsScreen value) {
    screen() = std::move(value);
}

const RequestedAppointmentsScreen& getRequestedAppointmentsScreen() {
    return screen();
}
