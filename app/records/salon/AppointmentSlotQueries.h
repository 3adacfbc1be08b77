// The appointment book's reads for the free-slot search.
#pragma once

#include <vector>

#include "marlString.h"

struct DayBooking {
    marlString scheduleeId;
    marlString time; // HHMM
    int lengthMinutes = 0;
};

// The day's (YYYYMMDD) active appointments of the current store location, whatever their status;
// the date's index serves it. Empty without an SQL database or when the read fails.
std::vector<DayBooking> loadDayBookings(const marlString& date);
