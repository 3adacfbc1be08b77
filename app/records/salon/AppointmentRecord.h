// The salon: appointments in the employees' schedules, the waiting list of appointment requests,
// the services each employee performs at their price, and the free-slot search's reads.
//
// A booked appointment in the schedule of one employee (the schedulee). Appointments may be
// chained: LinkedToAppointmentID names the head of the chain.
#pragma once

#include <cstdint>
#include <vector>

#include "marlString.h"

class IDatabase;

// The ReferenceType of a sale that checks out a chain of appointments; its ReferenceID is the
// chain's head.
inline constexpr const wchar_t* kAppointmentReference = L"APPOINTMENT";

// One appointment a booking makes: who, which service, when (hours and minutes of the day).
struct NewAppointment {
    marlString date; // YYYYMMDD
    marlString staffId;
    marlString customerId;
    marlString customerName;
    marlString telephone;
    marlString serviceId;
    marlString serviceName;
    marlString description;
    int startHour = 0;
    int startMinute = 0;
    int endHour = 0;
    int endMinute = 0;
    marlString status;
    marlString linkedId;
};

class AppointmentRecord {
public:
    AppointmentRecord();
    // The row the booking stores: its length from the span, the name cut to its column.
    static AppointmentRecord fromBooking(const NewAppointment& booking);

    marlString marluid;
    marlString NativeID;
    marlString CustomerID;
    marlString Name; // the customer's name as the schedule shows it
    marlString Telephone;
    marlString RequestedService;
    marlString Description;
    marlString ServiceID; // the product that is the service
    marlString ServiceName;
    marlString AppointmentDate; // YYYYMMDD
    marlString AppointmentTime; // HHMM, the start
    int AppointmentLengthInMinutes = 0;
    marlString AppointmentStatus;
    marlString ScheduleeID;
    marlString EmployeeID;
    marlString LinkedToAppointmentID;
    bool IsCheckedOut = false;

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);
    static int remove(const marlString& uid);

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByUid(const marlString& uid);
    // An empty RequestedService takes the Description. Collisions are the caller's to ask first.
    int save(marlString& errorText);
};

// 1 when the span (start hour and minute, length in minutes) collides with another appointment
// of the schedulee on that date at the current store location; touching spans do not collide,
// and cancelled appointments or appointments without a length never do. 0 also when the query
// cannot run.
int hasOverlappingAppointment(const marlString& excludedUid, const marlString& date,
                              const marlString& scheduleeId, int hour, int minute, int lengthInMinutes);

// Takes the schedulee's booking lock to the end of the caller's transaction: on a server the row
// lock of the schedulee's employee row, for which a second station booking that schedulee waits
// until the first has committed; a SQLite writer holds the whole file from its BEGIN already.
// Taken before anything else is read in the transaction, so that the server's view of it begins
// after the wait. 0 with the reason in errorText when it could not be had.
int lockScheduleeBookings(const marlString& scheduleeId, marlString& errorText);

// What a booking checked under the schedulee's lock came to.
enum class SlotBooking {
    Booked,
    Taken,  // the span collides and nobody agreed to double-book it: nothing stored
    Failed, // nothing stored; the reason in the error text
};

struct SlotBookingTerms {
    // The user agreed to double-book the span: a collision is booked all the same.
    bool doubleBookingAgreed = false;
    // Appointments booked with this one (services of one visit side by side) that it may overlap.
    std::vector<marlString> bookedAlongside;
};

// Stores the new appointment unless its span collides (as hasOverlappingAppointment counts it)
// with one already booked: the check and the insert in one transaction under the schedulee's
// lock, so that of two stations booking one span at once the second finds the first's booking.
// A failed check is a failure.
SlotBooking bookAppointmentIfFree(AppointmentRecord& appointment, const SlotBookingTerms& terms,
                                  marlString& errorText);

// Stores the appointment's new schedulee, date, start and length (only those columns) unless the
// new span collides with another appointment of that schedulee, the same check as a new booking
// under the same lock; the appointment's own row does not count. Taken and Failed store nothing.
SlotBooking rescheduleAppointmentIfFree(const AppointmentRecord& appointment, bool doubleBookingAgreed,
                                        marlString& errorText);

// The appointment and every appointment linked to it, whatever their isactive or store
// location. 1 when the query ran, even with no row.
int loadAppointmentGroup(const marlString& uid, std::vector<AppointmentRecord>& group);

// Books the chain (its head's marluid) again once the sale that checked it out is voided: its
// checked-out members go back to "BOOKED" and not checked out, in the caller's transaction. 0
// when a member cannot be stored.
int reopenCheckedOutChain(const marlString& chainId);
