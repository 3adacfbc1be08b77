// Turns an appointment request into a booked appointment: the free starts of the requested
// stylist (or of every service stylist) within the request's window, a pick list, the client's
// confirmation and the booking.
#pragma once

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
// that weekday's working hours, ordered by day, stylist and start. Empty when a date is not a
// real day or the from date sorts after the to date.
std::vector<AvailableSlot> findAvailableTimeSlots(const marlString& stylistId, const marlString& fromDate,
                                                  const marlString& toDate, const marlString& fromTime,
                                                  const marlString& toTime, int length);

// 1 only when it booked. With a request uid the booking also removes that request, in the same
// transaction.
int showAvailableTimeSlots(marlComponent* owner, const marlString& stylistId, const marlString& fromDate,
                           const marlString& toDate, const marlString& fromTime, const marlString& toTime,
                           const marlString& length, const marlString& customerId,
                           const marlString& customerName, const marlString& telephone,
                           const marlString& note, const marlString& requestUid);

// Books an appointment row; true with its key, or false with the save's message.
bool createAppointment(const marlString& date, const marlString& staffId, const marlString& customerId,
                       const marlString& customerName, const marlString& serviceId,
                       const marlString& serviceName, const marlString& description, int startHour,
                       int startMinute, int endHour, int endMinute, const marlString& status,
                       const marlString& linkedId, marlString& uid, marlString& message);
