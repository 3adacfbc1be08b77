// One cashier's shift: the drawer counted when it starts and again when it closes, with the
// totals of the shift. A shift is open while IsCheckedOut is not "Y".
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class CashierShiftRecord {
public:
    CashierShiftRecord();

    marlString marluid;
    marlString NativeID;
    marlString EntryDate;   // YYYYMMDD
    marlString InDateTime;  // time stamp of the start
    marlString OutDateTime; // time stamp of the close; empty while open
    marlString EmployeeID;
    bool IsCheckedOut = false;
    marlString InDenomination1;
    marlString InDenomination2;
    marlString InDenomination3;
    marlString InDenomination4;
    marlString InDenomination5;
    marlString InDenomination6;
    marlString InDenomination7;
    marlString InDenomination8;
    marlString InDenomination9;
    marlString InDenomination10;
    marlString InDenomination11;
    marlString InDenomination12;
    marlString InDenomination1Count; // as typed
    marlString InDenomination2Count;
    marlString InDenomination3Count;
    marlString InDenomination4Count;
    marlString InDenomination5Count;
    marlString InDenomination6Count;
    marlString InDenomination7Count;
    marlString InDenomination8Count;
    marlString InDenomination9Count;
    marlString InDenomination10Count;
    marlString InDenomination11Count;
    marlString InDenomination12Count;
    double InAdditionalAmount = 0.0;
    marlString OutDenomination1;
    marlString OutDenomination2;
    marlString OutDenomination3;
    marlString OutDenomination4;
    marlString OutDenomination5;
    marlString OutDenomination6;
    marlString OutDenomination7;
    marlString OutDenomination8;
    marlString OutDenomination9;
    marlString OutDenomination10;
    marlString OutDenomination11;
    marlString OutDenomination12;
    marlString OutDenomination1Count; // as typed
    marlString OutDenomination2Count;
    marlString OutDenomination3Count;
    marlString OutDenomination4Count;
    marlString OutDenomination5Count;
    marlString OutDenomination6Count;
    marlString OutDenomination7Count;
    marlString OutDenomination8Count;
    marlString OutDenomination9Count;
    marlString OutDenomination10Count;
    marlString OutDenomination11Count;
    marlString OutDenomination12Count;
    double OutAmountOther = 0.0;
    double OutAmountCreditCards = 0.0;
    double OutAmountChecks = 0.0;
    double OutAmountNonCash = 0.0;
    double OutCreditCardPayments = 0.0;
    double OutOtherNonCashPayments = 0.0;
    double OutCashPayments = 0.0;
    double OutCashRefunds = 0.0;
    double OutCashPaidouts = 0.0;
    double OutTips = 0.0;
    // Handed back to a card or by another method than cash: no drawer paid it out.
    double OutNonCashRefunds = 0.0;
    marlString OutNote;

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);

    int clear();
    int readFrom(uint32_t recordsetId);
    // The logged-in user's shift that is not checked out; 0 when there is none.
    int loadOpenShift();
    // No validation: whatever the screens set is written.
    int save(marlString& errorText);
};

// False in the gas station and wholesale editions, whose tills keep no cashier shifts.
bool editionHasCashierShifts();

// The cashier whose open shift takes money handed back at this station now: the logged-in user
// when she has a shift open, else the station's cashier (the user logged in here before her) when
// he has. False when neither has one, errorText then saying that a shift must be started, and
// when the look-up failed (the database's reason). In an edition without cashier shifts, the
// logged-in user, always. Called in the transaction that books the money.
bool findHandBackCashier(marlString& cashierId, marlString& errorText);
