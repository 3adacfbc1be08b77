// A reservation of a table (or another object) for a date and time.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class ReservationRecord {
public:
    ReservationRecord();

    marlString marluid;
    marlString NativeID;
    marlString ReservationDate; // YYYYMMDD
    marlString ReservationTime;
    marlString ReservationName;
    marlString ReservationTelephone;
    int ReservationCount = 0; // guests
    marlString ReservedObject;
    marlString ReservedOn; // YYYYMMDD, the day the reservation was taken
    marlString ReservedBy; // id of the user who took it
    marlString ReservationStatus;

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);

    // Today's date for both dates, status "Active".
    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByUid(const marlString& uid);
    int save(marlString& errorText);
};
