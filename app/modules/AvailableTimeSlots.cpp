/*
 * Finds free starting times for a request, lets the user pick and confirm one, and books it.
 * findAvailableTimeSlots walks the days one at a time, loads the working hours and bookings of
 * each into a single marlAppointmentUtil and filters the slots that it returns.
 * showAvailableTimeSlots lists them and passes the confirmed one to book, which checks it again
 * inside a transaction. Dates travel as YYYYMMDD text and times as HHMM text, which become minutes
 * since midnight where they are compared.
 */
#include "AvailableTimeSlots.h"

#include "AppointmentRecord.h"
#include "AppointmentRequestRecord.h"
#include "AppointmentSlotQueries.h"
#include "EmployeeRecord.h"
#include "EmployeeScheduleRecord.h"
#include "IDatabase.h"
#include "MemoryGridSelectionDialog.h"
#include "ProductRecord.h"
#include "RecordColumn.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "RecordsetHandle.h"
#include "marlAppointmentUtil.h"
#include "marlDates.h"
#include "marlGridColumn.h"
#include "marlMessageBox.h"

namespace {

struct Stylist {
    marlString id;
    marlString name;
};

// The digits are checked before parsing, so that letters never reach parseDateYYYYMMDD. A text
// such as 20230230 passes this test of shape and is left to isValidDate to judge.
bool isRealDate(const marlString& text) {
    if (text.length() != 8)
        return false;
    for (int i = 0; i < 8; ++i)
        if (text.charAt(i) < L'0' || text.charAt(i) > L'9')
            return false;
    int year = 0;
    int month = 0;
    int day = 0;
    parseDateYYYYMMDD(text, year, month, day);
    return isValidDate(year, month, day);
}

// Gives minutes since midnight, so that a start plus a length is plain addition: 0930 is 9 * 60 +
// 30 = 570.
int minutesOfTime(const marlString& hhmm) {
    int hour = 0;
    int minute = 0;
    parseTimeHHMM(hhmm, hour, minute);
    return hour * 60 + minute;
}

marlString weekdayOf(const marlString& date) {
    int year = 0;
    int month = 0;
    int day = 0;
    parseDateYYYYMMDD(date, year, month, day);
    return getWeekdayName(year, month, day);
}

// A known id gives a list of one, whether or not that employee is marked as service staff. An
// empty id, or one that loads no employee, falls through to the employees with IsServiceStaff set
// to Y. If the query cannot be opened the list is empty.
std::vector<Stylist> loadStylists(const marlString& stylistId) {
    std::vector<Stylist> stylists;
    if (!stylistId.isEmpty()) {
        EmployeeRecord employee;
        if (employee.loadByUid(stylistId)) {
            stylists.push_back({employee.marluid, employee.FirstName + L" " + employee.LastName});
            return stylists;
        }
    }
    RecordsetHandle recordset(RecordStore::database());
    if (!recordset.isValid())
        return stylists;
    IDatabase* db = recordset.database();
    db->RecordsetAddFilterColumn(recordset.id(), marlString(L"IsServiceStaff"), marlString(L"="),
                                 marlString(L"Y"), 0, 0);
    if (!db->RecordsetOpen(recordset.id(), EmployeeRecord::tableName(), marlString(), 1))
        return stylists;
    for (int more = db->RecordsetMoveFirst(recordset.id()); more;
         more = db->RecordsetMoveNext(recordset.id())) {
        EmployeeRecord employee;
        employee.readFrom(recordset.id());
        stylists.push_back({employee.marluid, employee.FirstName + L" " + employee.LastName});
    }
    return stylists;
}

void addDayBookings(marlAppointmentUtil& util, const marlString& date) {
    for (const DayBooking& booking : loadDayBookings(date))
        util.addBooking(booking.scheduleeId, booking.time, date, booking.lengthMinutes);
}

} // namespace

std::vector<AvailableSlot> findAvailableTimeSlots(const marlString& stylistId, const marlString& fromDate,
                                                  const marlString& toDate, const marlString& fromTime,
                                                  const marlString& toTime, int length) {
    std::vector<AvailableSlot> found;
    // YYYYMMDD text sorts in date order, so comparing the texts is enough here and in the loop
    // below. Equal dates are accepted and give a search of one day.
    if (!isRealDate(fromDate) || !isRealDate(toDate) || fromDate.compare(toDate) > 0)
        return found;
    // One reading of the clock: no start already past is offered, today's included.
    marlString now;
    getCurrentTimestamp(now);
    const marlString today = now.left(8);
    // Characters 8 to 11 of the timestamp are the hour and minute: in 20240311141000 they are
    // 1410, so nowMinutes is 850.
    const int nowMinutes = minutesOfTime(now.mid(8, 4));
    marlAppointmentUtil util;
    const std::vector<Stylist> stylists = loadStylists(stylistId);
    for (const Stylist& stylist : stylists)
        util.addSchedulee(stylist.id, stylist.name);
    marlString day = fromDate;
    // Past days are skipped but still use up the count. From 20240301 with a distant to date, the
    // last day looked at is 20240321; if today is 20240311, ten of the 21 rounds are skipped and
    // eleven are searched.
    for (int count = 0; count < kSlotSearchDays && day.compare(toDate) <= 0; ++count, nextDay(day)) {
        if (day.compare(today) < 0)
            continue;
        // On a later day 0 lets every start through. Today at 14:10 the limit is 850, so 14:00
        // (840) is dropped and 14:15 (855) stays.
        const int earliest = day.compare(today) == 0 ? nowMinutes : 0;
        // One util serves all the days, so the previous day's bookings have to go before this
        // day's are added, or they would block free time.
        util.clearBookings();
        const marlString weekday = weekdayOf(day);
        // Working hours in minutes per stylist; no row for the weekday is the whole day, as the
        // dashboard shows it, up to midnight.
        std::vector<std::pair<int, int>> hours;
        for (const Stylist& stylist : stylists) {
            // Overwrites the hours left from the previous day, which a stylist without a row for
            // this weekday would otherwise keep.
            util.setWorkingHours(stylist.id, 0, 0, 0, 0);
            EmployeeScheduleRecord schedule;
            if (schedule.loadByEmployeeAndDay(stylist.id, weekday)) {
                util.setWorkingHoursFromText(stylist.id, schedule.StartTime, schedule.EndTime);
                // Each branch adds exactly one entry, so that hours[i] belongs to stylists[i] in
                // the check below.
                hours.emplace_back(minutesOfTime(schedule.StartTime), minutesOfTime(schedule.EndTime));
            } else {
                hours.emplace_back(0, 24 * 60);
            }
        }
        addDayBookings(util, day);
        util.computeFreeRuns(day);
        for (const marlAppointmentUtil::TimeSlot& slot :
             util.findAvailableSlots(stylistId, fromTime, toTime, length)) {
            const int start = slot.startHour * 60 + slot.startMinute;
            if (start < earliest)
                continue;
            for (std::size_t i = 0; i < stylists.size(); ++i) {
                if (!stylists[i].id.equalsIgnoreCase(slot.scheduleeId))
                    continue;
                // The whole appointment has to fit, and it may end exactly at closing time. With
                // hours up to 1700 (1020) and a length of 60, a start at 1600 ends at 1020 and is
                // kept, while 1615 ends at 1035 and is dropped.
                if (start >= hours[i].first && start + length <= hours[i].second) {
                    AvailableSlot row;
                    row.date = day;
                    row.stylistId = slot.scheduleeId;
                    row.stylistName = slot.scheduleeName;
                    makeTimeText(row.time, slot.startHour, slot.startMinute);
                    found.push_back(row);
                }
                break;
            }
        }
    }
    return found;
}

// Saves without opening a transaction here and without bookAppointmentIfFree, which book uses. uid
// is written only after a successful save, so on failure it keeps its old value.
bool createAppointment(const NewAppointment& booking, marlString& uid, marlString& message) {
    AppointmentRecord appointment = AppointmentRecord::fromBooking(booking);
    if (!appointment.save(message))
        return false;
    uid = appointment.marluid;
    return true;
}

namespace {

// The chosen slot is looked at again under the stylist's booking lock: another station may have
// taken it while the list and the question were open, or be booking it this very moment.
int book(marlComponent* owner, const SlotRequest& request, const marlString& date,
         const marlString& stylistId, const marlString& time) {
    NewAppointment booking;
    booking.date = date;
    booking.staffId = stylistId;
    booking.customerId = request.customerId;
    booking.customerName = request.customerName;
    booking.telephone = request.telephone;
    booking.description = request.note;
    booking.status = L"ACTIVE";
    parseTimeHHMM(time, booking.startHour, booking.startMinute);
    addMinutesToTime(booking.startHour, booking.startMinute, request.length, booking.endHour,
                     booking.endMinute);
    // The request names its service; the service product of that name is what the checkout charges.
    ProductRecord service;
    // A name that matches no service product does not stop the booking; it goes ahead with
    // serviceId and serviceName left unset.
    if (!request.service.isEmpty() && service.loadServiceByName(request.service)) {
        booking.serviceId = service.marluid;
        booking.serviceName = service.Name;
    }
    IDatabase* db = RecordStore::database();
    RecordTransaction transaction(db);
    marlString message;
    // db may be null here, so it is tested before its error text is read. The later error paths
    // use it directly, since they are reached only with an active transaction.
    if (!transaction.isActive()) {
        if (db)
            db->getLastError(message);
        showErrorMessage(owner, message, marlString());
        return 0;
    }
    AppointmentRecord appointment = AppointmentRecord::fromBooking(booking);
    const SlotBooking booked = bookAppointmentIfFree(appointment, SlotBookingTerms(), message);
    if (booked == SlotBooking::Taken) {
        showErrorMessage(owner, L"The selected time slot is no longer available", marlString());
        return 0;
    }
    if (booked != SlotBooking::Booked) {
        showErrorMessage(owner, message, marlString());
        return 0;
    }
    // When the removal fails, the return comes before commit, so the booking is not committed
    // either and the request does not end up both booked and waiting.
    if (!request.requestUid.isEmpty() &&
        !RecordStore::removeRow(AppointmentRequestRecord::tableName(), request.requestUid)) {
        db->getLastError(message);
        showErrorMessage(owner, message, marlString());
        return 0;
    }
    if (!transaction.commit()) {
        db->getLastError(message);
        showErrorMessage(owner, message, marlString());
        return 0;
    }
    return 1;
}

} // namespace

int showAvailableTimeSlots(marlComponent* owner, const SlotRequest& request) {
    MemoryGridSelectionDialog list;
    list.setTitle(L"Please select one of the available time slots shown below...");
    list.addColumn(L"StylistName", L"Stylist", 2, kGridText, AlignLeft, 1);
    list.addColumn(L"Date", L"Availability<br>Date", 1, kGridDate, AlignCentreTop, 1);
    list.addColumn(L"Time", L"Availability<br>Time", 1, kGridTime, AlignCentreTop, 1);
    list.addColumn(L"AvailableLengthInMinutes", L"Available<br>Length", 1, kGridText, AlignCentreTop, 0);
    // Carried in each row so that the choice is booked by the stylist's id, as two stylists may
    // share a name.
    list.addColumn(L"StylistID", L"StylistID", 1, kGridText, AlignLeft, 0);
    const int minutes = request.length;
    const std::vector<AvailableSlot> slots = findAvailableTimeSlots(
        request.stylistId, request.fromDate, request.toDate, request.fromTime, request.toTime, minutes);
    if (slots.empty())
        return 0;
    for (const AvailableSlot& slot : slots) {
        const int64_t row = list.appendRow();
        list.setValueAt(row, L"Date", slot.date);
        list.setValueAt(row, L"StylistName", slot.stylistName);
        list.setValueAt(row, L"Time", slot.time);
        list.setValueAt(row, L"AvailableLengthInMinutes", marlString::fromLong(minutes));
        list.setValueAt(row, L"StylistID", slot.stylistId);
    }
    list.showModal(owner);
    int64_t row = -1;
    if (!list.getSelectedRow(row))
        return 0;
    // The unformatted date and time go on to book, which parses the time as HHMM; only the
    // question shows them formatted.
    const marlString date = list.getValueByColumnName(row, L"Date");
    const marlString time = list.getValueByColumnName(row, L"Time");
    const marlString stylistName = list.getValueByColumnName(row, L"StylistName");
    const marlString chosenStylist = list.getValueByColumnName(row, L"StylistID");
    const marlString question = L"Please confirm the selected appointment date/time with the client, and "
                                L"then click Yes to go ahead and "
                                L"book this appointment.\n\nAppointment Date: " +
                                formatDateForDisplay(date) + L"\nAppointment Time: " +
                                formatTimeForDisplay(time) + L"\nStylist: " + stylistName +
                                L"\n\nCustomer Name: " + request.customerName + L"\nCustomer Telephone: " +
                                request.telephone;
    if (askQuestion(owner, question, L"Confirm booking", QuestionYesNo) != AnswerYes)
        return 0;
    return book(owner, request, date, chosenStylist, time);
}
