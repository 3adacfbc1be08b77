/*
 * Keeps one hook pointer for the whole program, null until set; the setter replaces it without
 * deleting the old.
 */
#include "marlAppointmentFormsHook.h"

namespace {

IAppointmentFormsHook*& currentHook() {
    static IAppointmentFormsHook* hook = nullptr;
    return hook;
}

} // namespace

void setAppointmentFormsHook(IAppointmentFormsHook* hook) {
    currentHook() = hook;
}

IAppointmentFormsHook* getAppointmentFormsHook() {
    return currentHook();
}
