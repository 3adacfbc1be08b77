// Free-slot search for the booking screens: which quarter-hour starts of one day can still take
// an appointment of a given length with a given service provider ("schedulee") or any of them.
// The caller hands over the schedulees and the day's bookings as plain values.
#pragma once

#include "marlString.h"

#include <vector>

class marlAppointmentUtil {
public:
    static constexpr int kQuarters = 96;

    struct TimeSlot {
        marlString scheduleeId;
        marlString scheduleeName;
        int startHour = 0;
        int startMinute = 0;
        int length = 0;
    };

    struct Schedulee {
        marlString id;
        marlString name;
        int startHour = 0;
        int endHour = 0;
        int startMinute = 0;
        int endMinute = 0;
        int busy[kQuarters] = {};
        std::vector<TimeSlot> freeRuns;
    };

    struct Booking {
        marlString scheduleeId;
        int startHour = 0;
        int startMinute = 0;
        marlString date;
        int length = 0;
    };

    marlAppointmentUtil() = default;
    virtual ~marlAppointmentUtil();

    // Ids are compared ignoring case; a second schedulee with the same id is not added.
    void addSchedulee(const marlString& id, const marlString& name);
    void setWorkingHours(const marlString& id, int startHour, int startMinute, int endHour, int endMinute);
    // "HHMM" each; any other length changes nothing.
    void setWorkingHoursFromText(const marlString& id, const marlString& startTime,
                                 const marlString& endTime);
    // Taken only with a four-character time and an eight-character date.
    void addBooking(const marlString& scheduleeId, const marlString& startTime, const marlString& date,
                    int length);
    void appendBooking(const marlString& scheduleeId, int startHour, int startMinute, const marlString& date,
                       int length);
    void clearBookings();
    // Rebuilds every schedulee's busy quarters and free runs from the bookings of that date.
    int computeFreeRuns(const marlString& date);
    // Starts from `from` up to, not including, `to` (both "HHMM"); an empty filter takes every
    // schedulee. Ordered by schedulee, run and start.
    std::vector<TimeSlot> findAvailableSlots(const marlString& filter, const marlString& fromTime,
                                             const marlString& toTime, int length) const;

    const std::vector<Schedulee>& getSchedulees() const { return m_schedulees; }
    const std::vector<Booking>& getBookings() const { return m_bookings; }

private:
    Schedulee* findSchedulee(const marlString& id);

    std::vector<Schedulee> m_schedulees;
    std::vector<Booking> m_bookings;
};

// hour x 4 + minute / 15 of a four-character "HHMM"; -1 for any other length.
int quarterHourOfTime(const marlString& time);
