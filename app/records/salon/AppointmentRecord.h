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

class AppointmentRecord {
public:
    AppointmentRecord();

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

// The appointment and every appointment linked to it, whatever their isactive or store
// location. 1 when the query ran, even with no row.
int loadAppointmentGroup(const marlString& uid, std::vector<AppointmentRecord>& group);

// Books the chain (its head's marluid) again once the sale that checked it out is voided: its
// checked-out members go back to "BOOKED" and not checked out, in the caller's transaction. 0
// when a member cannot be stored.
int reopenCheckedOutChain(const marlString& chainId);
