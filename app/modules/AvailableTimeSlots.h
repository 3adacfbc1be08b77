// Turns an appointment request into a booked appointment: the free starts of the requested
// stylist (or of every service stylist) within the request's window, a pick list, the client's
// confirmation and the booking.
#pragma once

#include "AppointmentRecord.h"
#include "marlString.h"

#include <vector>

class marlComponent;

struct AvailableSlot {
    marlString date; // YYYYMMDD
    marlString stylistId;
    marlString stylistName;
    marlString time; // HHMM
};

// The search is bounded: the from date and the 20 days after it.
constexpr int kSlotSearchDays = 21;

// Every start in [from time, to time) at which a stylist is free for the whole length and within
// that weekday's working hours, ordered by day, stylist and start. Days before today and starts
// already past today are left out. Empty when a date is not a real day or the from date sorts
// after the to date.
std::vector<AvailableSlot> findAvailableTimeSlots(const marlString& stylistId, const marlString& fromDate,
                                                  const marlString& toDate, const marlString& fromTime,
                                                  const marlString& toTime, int length);

// What a waiting-list request hands the booking. The service is named as the request names it;
// a service product of that name goes onto the appointment, so that its checkout charges it.
struct SlotRequest {
    marlString stylistId;
    marlString fromDate;
    marlString toDate;
    marlString fromTime;
    marlString toTime;
    int length = 0;
    marlString customerId;
    marlString customerName;
    marlString telephone;
    marlString service;
    marlString note;
    // With a request uid the booking also removes that request, in the same transaction.
    marlString requestUid;
};

// 1 only when it booked.
int showAvailableTimeSlots(marlComponent* owner, const SlotRequest& request);

// Books an appointment row; true with its key, or false with the save's message.
bool createAppointment(const NewAppointment& booking, marlString& uid, marlString& message);
