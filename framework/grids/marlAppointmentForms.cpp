#include "marlAppointmentForms.h"

#include "AppointmentDialog.h"
#include "marlDates.h"
#include "marlGeneralInputDialog.h"
#include "marlNumberEntry.h"

#include <algorithm>

int showAppointmentInfoForm(marlComponent* parent, const std::vector<marlProperty>& choices,
                            const marlString& providerId, const marlString& providerName,
                            marlString& startText, marlString& lengthText, marlAppointmentInfo& info) {
    marlGeneralInputDialog form;
    form.setTitle(L"Appointment Info");
    form.setWidth(300);
    if (!choices.empty())
        form.addComboBox(L"stylist", L"Service Provider", choices, providerId);
    else if (!providerId.isEmpty() && !providerName.isEmpty())
        form.addTextField(L"stylist", L"Stylist", 0, providerName, 0);
    form.addTimeSelector(L"starttime", L"Appointment Start Time", startText, 15);
    form.addSpinner(L"duration", L"Length In Minutes", 15, 360, 15,
                    std::clamp(static_cast<int>(lengthText.toLong()), 15, 360));
    form.showModal(parent);
    if (!form.result)
        return 0;
    startText = form.getValue(L"starttime");
    if (startText.length() < 4) {
        if (parent)
            parent->showErrorMessage(L"Invalid Start Time", marlString());
        return 0;
    }
    lengthText = form.getValue(L"duration");
    // The spin control keeps every typed key: the length is a count of minutes of its range.
    double minutes = 0.0;
    if (!readNumberEntry(parent, {L"Length In Minutes", false, true, true, 360.0}, lengthText, minutes))
        return 0;
    info.length = static_cast<int>(minutes);
    info.startHour = static_cast<int>(startText.left(2).toLong());
    info.startMinute = static_cast<int>(startText.right(2).toLong());
    startText = startText.left(2) + L":" + startText.right(2);
    if (info.length < 15) {
        if (parent)
            parent->showErrorMessage(L"Duration must be in increments of 15 minutes", marlString());
        return 0;
    }
    addMinutesToTime(info.startHour, info.startMinute, info.length, info.endHour, info.endMinute);
    if (choices.empty()) {
        info.providerId = providerId;
        info.providerName = providerName;
        return 1;
    }
    info.providerId = form.getValue(L"stylist");
    info.providerId.trim();
    if (info.providerId.isEmpty()) {
        if (parent)
            parent->showErrorMessage(L"You must select a service provider", marlString());
        return 0;
    }
    info.providerName = marlString();
    for (const marlProperty& choice : choices) {
        if (choice.getName().equalsIgnoreCase(info.providerId)) {
            info.providerName = choice.getValue();
            break;
        }
    }
    return 1;
}

int marlAppointmentForms::runAppointmentDialog(marlComponent* parent, marlCalendarSchedulerListener* listener,
                                               const marlNewAppointmentRequest& request,
                                               marlNewAppointment& appointment) {
    AppointmentDialog dialog(listener);
    dialog.setTitle(request.title);
    dialog.date = request.date;
    for (const marlProperty& provider : request.providers)
        dialog.addServiceProvider(provider.getName(), provider.getValue());
    dialog.providerId = request.providerId;
    dialog.startHour = request.startHour;
    dialog.startMinute = request.startMinute;
    if (request.telephoneLimit > 0)
        dialog.telephoneField().setMaxLength(request.telephoneLimit);
    if (request.descriptionLimit > 0)
        dialog.commentField().setMaxLength(request.descriptionLimit);
    dialog.showModal(parent);
    if (!dialog.result)
        return 0;
    appointment.customerId = dialog.customerId;
    appointment.customerName = dialog.customerName;
    appointment.description = dialog.description;
    appointment.telephone = dialog.telephone;
    appointment.status = dialog.status;
    appointment.services.clear();
    for (const AppointmentDialog::SelectedService& s : dialog.getSelectedServices()) {
        marlBookedService booked;
        booked.date = s.date;
        booked.providerId = s.providerId;
        booked.providerName = s.providerName;
        booked.serviceId = s.serviceId;
        booked.serviceName = s.serviceName;
        booked.startHour = s.startHour;
        booked.startMinute = s.startMinute;
        booked.endHour = s.endHour;
        booked.endMinute = s.endMinute;
        booked.length = s.length;
        booked.doubleBookingAgreed = s.doubleBookingAgreed;
        appointment.services.push_back(booked);
    }
    return 1;
}

int marlAppointmentForms::showAppointmentInfoForm(marlComponent* parent,
                                                  const std::vector<marlProperty>& choices,
                                                  const marlString& providerId,
                                                  const marlString& providerName, marlString& startText,
                                                  marlString& lengthText, marlAppointmentInfo& info) {
    return ::showAppointmentInfoForm(parent, choices, providerId, providerName, startText, lengthText, info);
}

void registerAppointmentForms() {
    static marlAppointmentForms forms;
    setAppointmentFormsHook(&forms);
}
