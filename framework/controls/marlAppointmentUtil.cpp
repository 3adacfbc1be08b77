/*
 * Finds the starts at which an appointment still fits, on a day cut into 96 quarter-hours.
 * Schedulees, hours and bookings are stored first; computeFreeRuns then marks the busy quarters
 * and turns the gaps into free runs, and findAvailableSlots reads nothing but those runs. After a
 * change to any of the stored values computeFreeRuns has to run again, or the search answers from
 * the former runs. Bookings are rounded outwards to whole quarters and working hours inwards, so a
 * partly open quarter counts as busy.
 */
#include "marlAppointmentUtil.h"

#include <algorithm>

namespace {

// Hour and minute of an "HHMM" text, each read with its leading zeros stripped.
void readHourMinute(const marlString& time, int& hour, int& minute) {
    // Callers check for four characters first: "905" would be read as hour 90 and minute 5.
    hour = static_cast<int>(time.left(2).stripLeadingZeros().toLong());
    minute = static_cast<int>(time.right(2).stripLeadingZeros().toLong());
}

// The quarter-hours that a number of minutes reaches into, a partly used one included.
int quartersUpTo(int minutes) {
    // Rounds up: 1 and 15 minutes give 1 quarter, 16 minutes give 2.
    return minutes <= 0 ? 0 : (minutes + 14) / 15;
}

} // namespace

marlAppointmentUtil::~marlAppointmentUtil() = default;

int quarterHourOfTime(const marlString& time) {
    if (time.length() != 4)
        return -1;
    int hour = 0;
    int minute = 0;
    readHourMinute(time, hour, minute);
    // Rounds down to the quarter the time lies in: "0950" gives 36 + 3 = 39, which starts at
    // 09:45.
    return hour * 4 + minute / 15;
}

// The pointer leads into m_schedulees, so adding a schedulee may invalidate it; use it at once and
// do not store it. Null when no id matches.
marlAppointmentUtil::Schedulee* marlAppointmentUtil::findSchedulee(const marlString& id) {
    for (Schedulee& schedulee : m_schedulees) {
        if (schedulee.id.equalsIgnoreCase(id))
            return &schedulee;
    }
    return nullptr;
}

void marlAppointmentUtil::addSchedulee(const marlString& id, const marlString& name) {
    if (findSchedulee(id))
        return;
    Schedulee schedulee;
    schedulee.id = id;
    schedulee.name = name;
    m_schedulees.push_back(schedulee);
}

void marlAppointmentUtil::setWorkingHours(const marlString& id, int startHour, int startMinute, int endHour,
                                          int endMinute) {
    Schedulee* schedulee = findSchedulee(id);
    // Hours for an unknown id are dropped, so the schedulee has to be added first.
    if (!schedulee)
        return;
    schedulee->startHour = startHour;
    schedulee->startMinute = startMinute;
    schedulee->endHour = endHour;
    schedulee->endMinute = endMinute;
}

void marlAppointmentUtil::setWorkingHoursFromText(const marlString& id, const marlString& startTime,
                                                  const marlString& endTime) {
    // Both texts are checked before either is used, so the hours change as a pair or not at all.
    if (startTime.length() != 4 || endTime.length() != 4)
        return;
    int startHour = 0;
    int startMinute = 0;
    int endHour = 0;
    int endMinute = 0;
    readHourMinute(startTime, startHour, startMinute);
    readHourMinute(endTime, endHour, endMinute);
    setWorkingHours(id, startHour, startMinute, endHour, endMinute);
}

void marlAppointmentUtil::addBooking(const marlString& scheduleeId, const marlString& startTime,
                                     const marlString& date, int length) {
    if (startTime.length() != 4 || date.length() != 8)
        return;
    int hour = 0;
    int minute = 0;
    readHourMinute(startTime, hour, minute);
    appendBooking(scheduleeId, hour, minute, date, length);
}

// Stores the values unchecked. The schedulee is looked up in computeFreeRuns, so a booking may be
// added before its schedulee.
void marlAppointmentUtil::appendBooking(const marlString& scheduleeId, int startHour, int startMinute,
                                        const marlString& date, int length) {
    Booking booking;
    booking.scheduleeId = scheduleeId;
    booking.startHour = startHour;
    booking.startMinute = startMinute;
    booking.date = date;
    booking.length = length;
    m_bookings.push_back(booking);
}

void marlAppointmentUtil::clearBookings() {
    // Busy quarters and free runs stay as they are until the next computeFreeRuns.
    m_bookings.clear();
}

int marlAppointmentUtil::computeFreeRuns(const marlString& date) {
    for (Schedulee& schedulee : m_schedulees) {
        // Starting from empty lets the same object be computed again for another date.
        schedulee.freeRuns.clear();
        std::fill(std::begin(schedulee.busy), std::end(schedulee.busy), 0);
        // Outside working hours nobody can be booked; 00:00 to 00:00 (or an end not after the
        // start) leaves the whole day open.
        const int workStart = schedulee.startHour * 60 + schedulee.startMinute;
        const int workEnd = schedulee.endHour * 60 + schedulee.endMinute;
        if (workStart < workEnd) {
            // Hours from 09:10 to 17:50 open quarters 37 to 70, that is 09:15 to 17:45.
            const int firstFree = quartersUpTo(workStart);
            const int pastFree = std::min(workEnd / 15, kQuarters);
            for (int q = 0; q < kQuarters; ++q) {
                if (q < firstFree || q >= pastFree)
                    schedulee.busy[q] = 1;
            }
        }
    }
    for (const Booking& booking : m_bookings) {
        if (!booking.date.equalsIgnoreCase(date) || booking.length <= 0)
            continue;
        const int start = booking.startHour * 60 + booking.startMinute;
        // A negative start would index before the busy array.
        if (start < 0)
            continue;
        Schedulee* schedulee = findSchedulee(booking.scheduleeId);
        if (!schedulee)
            continue;
        // Every quarter the appointment touches is taken.
        const int first = start / 15;
        // A booking at 09:10 for 30 minutes takes quarters 36 to 38, 09:00 to 09:45. One that runs
        // past midnight is cut at the end of the day.
        const int past = std::min(quartersUpTo(start + booking.length), kQuarters);
        for (int q = first; q < past; ++q)
            schedulee->busy[q] = 1;
    }
    for (Schedulee& schedulee : m_schedulees) {
        int q = 0;
        while (q < kQuarters) {
            if (schedulee.busy[q]) {
                ++q;
                continue;
            }
            // A run reaches to the next busy quarter or the end of the day, so two runs never
            // touch. Free quarters 37 to 40 become a run at 09:15 of 60 minutes.
            const int runStart = q;
            while (q < kQuarters && !schedulee.busy[q])
                ++q;
            TimeSlot run;
            run.scheduleeId = schedulee.id;
            run.scheduleeName = schedulee.name;
            run.startHour = runStart / 4;
            run.startMinute = (runStart % 4) * 15;
            run.length = (q - runStart) * 15;
            schedulee.freeRuns.push_back(run);
        }
    }
    return 1;
}

std::vector<marlAppointmentUtil::TimeSlot> marlAppointmentUtil::findAvailableSlots(const marlString& filter,
                                                                                   const marlString& fromTime,
                                                                                   const marlString& toTime,
                                                                                   int length) const {
    std::vector<TimeSlot> slots;
    // A malformed time gives -1: as the lower limit it leaves the runs uncut, as the upper limit
    // it lets no slot through.
    const int from = quarterHourOfTime(fromTime);
    const int to = quarterHourOfTime(toTime);
    const int needed = quartersUpTo(length);
    for (const Schedulee& schedulee : m_schedulees) {
        if (!filter.isEmpty() && !schedulee.id.equalsIgnoreCase(filter))
            continue;
        for (const TimeSlot& run : schedulee.freeRuns) {
            if (run.length < length)
                continue;
            const int runStart = run.startHour * 4 + run.startMinute / 15;
            const int runEnd = runStart + run.length / 15;
            for (int s = std::max(runStart, from); s < runEnd; ++s) {
                // Both conditions stay true for later starts, so the run is finished. In a free
                // run from 09:00 to 10:00 (36 to 40), 30 minutes from "0930" fit at 38, while 39 +
                // 2 passes 40.
                if (s >= to || s + needed > runEnd)
                    break;
                if (s < 0 || s >= kQuarters)
                    continue;
                TimeSlot slot;
                slot.scheduleeId = schedulee.id;
                slot.scheduleeName = schedulee.name;
                slot.startHour = (s * 15) / 60;
                slot.startMinute = (s * 15) % 60;
                // The length asked for, not the one rounded up to quarters.
                slot.length = length;
                slots.push_back(slot);
            }
        }
    }
    return slots;
}
