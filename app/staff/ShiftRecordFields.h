// The twelve denomination and count fields of a shift record, in order, for loops.
#pragma once

#include "CashierShiftRecord.h"

#include <array>

using ShiftFields = std::array<marlString*, 12>;

// Gives the numbered denomination and count members of a shift record as arrays of pointers, index
// 0 for number 1 up to index 11 for number 12, so that loops can read or write them. The pointers
// lead into the record passed in: writing through them changes it, and it must outlive the array.
inline ShiftFields inDenominationFields(CashierShiftRecord& r) {
    return {&r.InDenomination1, &r.InDenomination2,  &r.InDenomination3,  &r.InDenomination4,
            &r.InDenomination5, &r.InDenomination6,  &r.InDenomination7,  &r.InDenomination8,
            &r.InDenomination9, &r.InDenomination10, &r.InDenomination11, &r.InDenomination12};
}

// Element k is the count for element k of inDenominationFields; the two orders must match or
// counts would go with other denominations.
inline ShiftFields inCountFields(CashierShiftRecord& r) {
    return {&r.InDenomination1Count,  &r.InDenomination2Count,  &r.InDenomination3Count,
            &r.InDenomination4Count,  &r.InDenomination5Count,  &r.InDenomination6Count,
            &r.InDenomination7Count,  &r.InDenomination8Count,  &r.InDenomination9Count,
            &r.InDenomination10Count, &r.InDenomination11Count, &r.InDenomination12Count};
}

inline ShiftFields outDenominationFields(CashierShiftRecord& r) {
    return {&r.OutDenomination1, &r.OutDenomination2,  &r.OutDenomination3,  &r.OutDenomination4,
            &r.OutDenomination5, &r.OutDenomination6,  &r.OutDenomination7,  &r.OutDenomination8,
            &r.OutDenomination9, &r.OutDenomination10, &r.OutDenomination11, &r.OutDenomination12};
}

// Pairs with outDenominationFields by index in the same way.
inline ShiftFields outCountFields(CashierShiftRecord& r) {
    return {&r.OutDenomination1Count,  &r.OutDenomination2Count,  &r.OutDenomination3Count,
            &r.OutDenomination4Count,  &r.OutDenomination5Count,  &r.OutDenomination6Count,
            &r.OutDenomination7Count,  &r.OutDenomination8Count,  &r.OutDenomination9Count,
            &r.OutDenomination10Count, &r.OutDenomination11Count, &r.OutDenomination12Count};
}
