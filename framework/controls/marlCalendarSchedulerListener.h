// What the day planner asks of its owner: permissions, the service catalogue, and every change of
// business data. The scheduler changes its own lists only when an answer accepts a change.
#pragma once

#include "marlAppointmentFormsHook.h"
#include "marlString.h"
#include "marlValueTypes.h"

#include <vector>

// What booking one service of a confirmed new appointment came to.
enum class marlBookingResult {
    Failed, // the error text says why
    Booked,
    SlotTaken, // booked by someone else meanwhile, and nobody agreed to double-book: nothing stored
};

class marlCalendarSchedulerListener {
public:
    virtual ~marlCalendarSchedulerListener() = default;

    virtual int canCreateAppointment() = 0;
    virtual int canEditAppointment() = 0;
    virtual int canCancelAppointment() = 0;
    virtual int canDeleteAppointment() = 0;
    virtual int canMoveAppointmentDate() = 0;
    virtual int isLinked(const marlString& uid) = 0;
    virtual int canLink(const marlString& uid) = 0;
    virtual int chooseRecord(marlString& customerId, marlString& customerName) = 0;
    virtual int createCustomer(marlString& customerId, marlString& customerName) = 0;
    // The customer's own telephone number; empty when it has none or cannot be read.
    virtual marlString customerTelephone(const marlString& customerId) = 0;
    virtual int usesServiceCatalogue() = 0;
    // First text the category id, second its name.
    virtual void getServiceCategories(std::vector<marlProperty>& categories) = 0;
    // First text the service id, second its name, the integer its length in minutes.
    virtual void getServicesOfCategory(const marlString& categoryId, std::vector<marlProperty>& services) = 0;
    virtual void getServicesOfProvider(const marlString& providerId, std::vector<marlString>& serviceIds) = 0;
    // Non-zero when the appointment was stored; else the error text says why.
    virtual int bookAppointment(const marlString& date, const marlString& providerId,
                                const marlString& customerId, const marlString& customerName,
                                const marlString& serviceId, const marlString& serviceName,
                                const marlString& description, const marlString& telephone, int startHour,
                                int startMinute, int endHour, int endMinute, const marlString& status,
                                marlString& uid, marlString& error) = 0;
    // One service of a confirmed new appointment dialog. A listener whose stations share the
    // bookings checks the span and books it as one step, under a lock that a second station
    // booking the same provider waits for, and answers SlotTaken when the span was booked by then
    // (the appointment's own services booked so far not counted) and the service carries no
    // agreement; the scheduler then asks. This one books as bookAppointment does.
    virtual marlBookingResult bookNewService(const marlNewAppointment& appointment,
                                             const marlBookedService& service, marlString& uid,
                                             marlString& error) {
        return bookAppointment(service.date, service.providerId, appointment.customerId,
                               appointment.customerName, service.serviceId, service.serviceName,
                               appointment.description, appointment.telephone, service.startHour,
                               service.startMinute, service.endHour, service.endMinute, appointment.status,
                               uid, error)
                   ? marlBookingResult::Booked
                   : marlBookingResult::Failed;
    }
    virtual int updateAppointmentTime(const marlString& date, const marlString& providerId,
                                      const marlString& uid, int startHour, int startMinute, int endHour,
                                      int endMinute, int length) = 0;
    virtual int cancelAppointment(const marlString& uid) = 0;
    virtual int deleteAppointment(const marlString& uid) = 0;
    virtual int beginDateChange(const marlString& uid) = 0;
    virtual int unlinkAppointment(const marlString& uid) = 0;
    virtual int linkAppointments(const marlString& sourceUid, const marlString& targetUid) = 0;
    // Spans are half-open: an appointment may start at the minute another ends.
    virtual int isTimeBooked(const marlString& uidToLeaveOut, const marlString& date,
                             const marlString& providerId, int startHour, int startMinute, int length) = 0;
    virtual int setAppointmentStatus(const marlString& uid, const marlString& status) = 0;
    virtual void getExtraMenuItems(std::vector<marlString>& items, const marlString& uid,
                                   const marlString& status) = 0;
    virtual int checkoutAppointment(const marlString& item, const marlString& uid,
                                    const marlString& customerId, const marlString& status) = 0;
    virtual void refreshSchedule() = 0;
    virtual int isMovePending() = 0;
    virtual int moveAppointment(const marlString& providerId, int hour, int minute) = 0;
};
