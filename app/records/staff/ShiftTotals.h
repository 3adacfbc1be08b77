// The takings of a period for the shift closing: payments (in all and by method), refunds and
// paid-outs, over the current location. A period start that is a time stamp
// (YYYYMMDDhhmmssmmm) counts the rows of its own day from that moment on (by the rows'
// updatedatetime), and every later day in full; an 8-character start counts whole days.
//
// A void is booked when it happens, in the shift of whoever voided: a payment stays in the shift
// that took it, and what a void within the period handed back (payments less change) counts among
// the period's refunds, its cash apart from what went back to a card. Only when the sale's payment
// and its void fall in one shift do the two cancel out, leaving both out of it; a period that had
// ended before the void keeps its figures.
#pragma once

#include "SqlParameters.h"
#include "marlString.h"

#include <utility>
#include <vector>

// A query and the values of its markers.
struct ShiftTotalsQuery {
    marlString sql;
    SqlParameters values;
};

// Refunds are the money handed back in cash, out of the drawer; NonCashRefunds what went back to a
// card or by another method than cash, which no drawer paid out.
enum class ShiftTotalsKind { Payments, Refunds, Expenses, PaymentsByMethod, CounterTakings, NonCashRefunds };

// The party id filters CustomerID (PaidToID for expenses); the employee id EmployeeID (PaidByID)
// for every id but an empty one and the administrator's "0", whose shift counts everyone's.
ShiftTotalsQuery buildShiftTotalsQuery(ShiftTotalsKind kind, const marlString& start, const marlString& end,
                                       const marlString& partyId, const marlString& employeeId);

// Each returns 0 (an empty list) on failure and then puts the database's text into error when
// one is given.
double sumPaymentsForPeriod(const marlString& start, const marlString& end, const marlString& partyId,
                            const marlString& employeeId, marlString* error = nullptr);
// The money handed back in cash, and what was handed back by other methods (a card's, a check).
double sumRefundsForPeriod(const marlString& start, const marlString& end, const marlString& partyId,
                           const marlString& employeeId, marlString* error = nullptr);
double sumNonCashRefundsForPeriod(const marlString& start, const marlString& end, const marlString& partyId,
                                  const marlString& employeeId, marlString* error = nullptr);
// The cash the phone counter took besides sales: airtime payments and repair deposits.
double sumCounterTakingsForPeriod(const marlString& start, const marlString& end, const marlString& partyId,
                                  const marlString& employeeId, marlString* error = nullptr);
double sumExpensesForPeriod(const marlString& start, const marlString& end, const marlString& partyId,
                            const marlString& employeeId, marlString* error = nullptr);
std::vector<std::pair<marlString, double>>
sumPaymentsByMethodForPeriod(const marlString& start, const marlString& end, const marlString& partyId,
                             const marlString& employeeId, marlString* error = nullptr);
