// An entry of the salon's waiting list: a customer who wants an appointment with a stylist for a
// service somewhere between two dates and times. The request screens read the table through grids.
#pragma once

#include "marlString.h"

class IDatabase;

class AppointmentRequestRecord {
public:
    AppointmentRequestRecord();

    marlString marluid;
    marlString NativeID;
    marlString CustomerID;
    marlString CustomerName;
    marlString StylistID;
    marlString StylistName;
    marlString Telephone;
    marlString RequestedService;
    marlString Note;
    marlString FromDate; // YYYYMMDD
    marlString FromTime; // HHMM
    marlString ToDate;
    marlString ToTime;
    int AppointmentLengthInMinutes = 0;
    marlString EmployeeID;

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);

    int clear();
    // An empty RequestedService takes the Note.
    int save(marlString& errorText);
};
