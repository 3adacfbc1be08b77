// The "##/##/####" date fields of the gift certificate and promotion forms: always shown and read
// as month, day and year, whatever the display format, and stored as "YYYYMMDD".
#pragma once

#include "marlString.h"

// The field's input characters (MMDDYYYY) as a stored date. Anything but eight characters (an
// empty or half-typed field) is stored as whenIncomplete. 0 when the eight characters are no date
// of the calendar ("02312024"); stored is then left as it was.
int entryDateToStoredDate(const marlString& entry, const marlString& whenIncomplete, marlString& stored);
// A stored "YYYYMMDD" date as the field's text "MM/DD/YYYY"; anything else is shown empty.
marlString storedDateToEntryText(const marlString& stored);
// Today as the field's text.
marlString todayEntryText();

// What a date field that holds no date is refused with.
inline const wchar_t* const kInvalidEntryDateText = L"The date you have entered is not valid";
