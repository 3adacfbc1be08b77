// Taking a rented unit back, decided from the unit's row as stored now: its row is locked in the
// return's own transaction and read under the lock, so that of two stations returning one unit,
// or a return racing a new rental of it, only a return of the rental still out is booked.
#pragma once

#include "marlString.h"

// Out on rental while the last start is later than the last return; an empty stamp compares
// lowest.
bool isRentalOpen(const marlString& rentalStart, const marlString& lastReturn);

struct RentalReturn {
    marlString unitId;
    marlString serialNumber;
    marlString rentalStart; // the start of the rental the cashier was shown
    marlString returnedAt;  // YYYYMMDDhhmmss
    double lateFee = 0.0;
};

enum class RentalReturnResult {
    Returned,
    NotOut,      // back already as stored now: nothing written
    RentedAgain, // back and out on a newer rental since it was shown: nothing written
    Gone,        // the unit is no longer stored
    Failed,      // the row could not be locked, read or written; errorText says why
};

// Stamps the unit's return, puts it in stock and writes the rental-history row of the rental as
// stored (its start and renter), all in one transaction that joins the caller's.
RentalReturnResult bookRentalReturn(const RentalReturn& request, marlString& errorText);
