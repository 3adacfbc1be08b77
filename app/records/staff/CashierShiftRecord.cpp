#include "CashierShiftRecord.h"

#include "App_Software.h"
#include "ReadOnlyCursor.h"
#include "RecordOperations.h"
#include "RecordStore.h"
#include "SqlParameters.h"
#include "marlApplication.h"
#include "marlDates.h"

namespace {

// Whether the employee has a shift that is not checked out; false when that could not be read.
bool readOpenShift(const marlString& employeeId, bool& open, marlString& errorText) {
    open = false;
    if (employeeId.isEmpty())
        return true;
    SqlParameters values;
    values.addText(employeeId);
    long count = 0;
    if (!RecordStore::readCount(L"SELECT COUNT(*) FROM CashierShift WHERE EmployeeID=? AND "
                                L"(IsCheckedOut IS NULL OR IsCheckedOut<>'Y')",
                                values, count, &errorText))
        return false;
    open = count > 0;
    return true;
}

using R = CashierShiftRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"EntryDate", 10, &R::EntryDate),
    textColumn(L"InDateTime", 20, &R::InDateTime),
    textColumn(L"OutDateTime", 20, &R::OutDateTime),
    textColumn(L"EmployeeID", 40, &R::EmployeeID),
    flagColumn(L"IsCheckedOut", 1, &R::IsCheckedOut),
    textColumn(L"InDenomination1", 10, &R::InDenomination1),
    textColumn(L"InDenomination2", 10, &R::InDenomination2),
    textColumn(L"InDenomination3", 10, &R::InDenomination3),
    textColumn(L"InDenomination4", 10, &R::InDenomination4),
    textColumn(L"InDenomination5", 10, &R::InDenomination5),
    textColumn(L"InDenomination6", 10, &R::InDenomination6),
    textColumn(L"InDenomination7", 10, &R::InDenomination7),
    textColumn(L"InDenomination8", 10, &R::InDenomination8),
    textColumn(L"InDenomination9", 10, &R::InDenomination9),
    textColumn(L"InDenomination10", 10, &R::InDenomination10),
    textColumn(L"InDenomination11", 10, &R::InDenomination11),
    textColumn(L"InDenomination12", 10, &R::InDenomination12),
    textColumn(L"InDenomination1Count", 10, &R::InDenomination1Count),
    textColumn(L"InDenomination2Count", 10, &R::InDenomination2Count),
    textColumn(L"InDenomination3Count", 10, &R::InDenomination3Count),
    textColumn(L"InDenomination4Count", 10, &R::InDenomination4Count),
    textColumn(L"InDenomination5Count", 10, &R::InDenomination5Count),
    textColumn(L"InDenomination6Count", 10, &R::InDenomination6Count),
    textColumn(L"InDenomination7Count", 10, &R::InDenomination7Count),
    textColumn(L"InDenomination8Count", 10, &R::InDenomination8Count),
    textColumn(L"InDenomination9Count", 10, &R::InDenomination9Count),
    textColumn(L"InDenomination10Count", 10, &R::InDenomination10Count),
    textColumn(L"InDenomination11Count", 10, &R::InDenomination11Count),
    textColumn(L"InDenomination12Count", 10, &R::InDenomination12Count),
    amountColumn(L"InAdditionalAmount", &R::InAdditionalAmount),
    textColumn(L"OutDenomination1", 10, &R::OutDenomination1),
    textColumn(L"OutDenomination2", 10, &R::OutDenomination2),
    textColumn(L"OutDenomination3", 10, &R::OutDenomination3),
    textColumn(L"OutDenomination4", 10, &R::OutDenomination4),
    textColumn(L"OutDenomination5", 10, &R::OutDenomination5),
    textColumn(L"OutDenomination6", 10, &R::OutDenomination6),
    textColumn(L"OutDenomination7", 10, &R::OutDenomination7),
    textColumn(L"OutDenomination8", 10, &R::OutDenomination8),
    textColumn(L"OutDenomination9", 10, &R::OutDenomination9),
    textColumn(L"OutDenomination10", 10, &R::OutDenomination10),
    textColumn(L"OutDenomination11", 10, &R::OutDenomination11),
    textColumn(L"OutDenomination12", 10, &R::OutDenomination12),
    textColumn(L"OutDenomination1Count", 10, &R::OutDenomination1Count),
    textColumn(L"OutDenomination2Count", 10, &R::OutDenomination2Count),
    textColumn(L"OutDenomination3Count", 10, &R::OutDenomination3Count),
    textColumn(L"OutDenomination4Count", 10, &R::OutDenomination4Count),
    textColumn(L"OutDenomination5Count", 10, &R::OutDenomination5Count),
    textColumn(L"OutDenomination6Count", 10, &R::OutDenomination6Count),
    textColumn(L"OutDenomination7Count", 10, &R::OutDenomination7Count),
    textColumn(L"OutDenomination8Count", 10, &R::OutDenomination8Count),
    textColumn(L"OutDenomination9Count", 10, &R::OutDenomination9Count),
    textColumn(L"OutDenomination10Count", 10, &R::OutDenomination10Count),
    textColumn(L"OutDenomination11Count", 10, &R::OutDenomination11Count),
    textColumn(L"OutDenomination12Count", 10, &R::OutDenomination12Count),
    amountColumn(L"OutAmountOther", &R::OutAmountOther),
    amountColumn(L"OutAmountCreditCards", &R::OutAmountCreditCards),
    amountColumn(L"OutAmountChecks", &R::OutAmountChecks),
    amountColumn(L"OutAmountNonCash", &R::OutAmountNonCash),
    amountColumn(L"OutCreditCardPayments", &R::OutCreditCardPayments),
    amountColumn(L"OutOtherNonCashPayments", &R::OutOtherNonCashPayments),
    amountColumn(L"OutCashPayments", &R::OutCashPayments),
    amountColumn(L"OutCashRefunds", &R::OutCashRefunds),
    amountColumn(L"OutCashPaidouts", &R::OutCashPaidouts),
    amountColumn(L"OutTips", &R::OutTips),
    amountColumn(L"OutNonCashRefunds", &R::OutNonCashRefunds),
    textColumn(L"OutNote", 255, &R::OutNote),
};
static_assert(sizeof kColumns / sizeof kColumns[0] == 66);
constexpr RecordIndex kIndexes[] = {{L"EntryDate"}, {L"EmployeeID"}, {L"IsCheckedOut"}};
constexpr RecordTable<R> kTable{L"CashierShift", kColumns, kIndexes};

// The faces of the drawer's twelve denominations, smallest first; the tenth has one decimal.
constexpr const wchar_t* kDenominations[12] = {L"0.01", L"0.05", L"0.10",  L"0.25", L"0.50",  L"1.00",
                                               L"2.00", L"5.00", L"10.00", L"20.0", L"50.00", L"100.00"};

} // namespace

CashierShiftRecord::CashierShiftRecord() {
    clear();
}

marlString CashierShiftRecord::tableName() {
    return marlString(kTable.name);
}

int CashierShiftRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int CashierShiftRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int CashierShiftRecord::clear() {
    clearRecordColumns(*this, kTable);
    // One reading of the clock, so the date and the time stamp never straddle midnight.
    getCurrentTimestamp(InDateTime);
    EntryDate = InDateTime.left(8);
    IsCheckedOut = true;
    marlString* in[12] = {&InDenomination1, &InDenomination2,  &InDenomination3,  &InDenomination4,
                          &InDenomination5, &InDenomination6,  &InDenomination7,  &InDenomination8,
                          &InDenomination9, &InDenomination10, &InDenomination11, &InDenomination12};
    marlString* out[12] = {&OutDenomination1, &OutDenomination2,  &OutDenomination3,  &OutDenomination4,
                           &OutDenomination5, &OutDenomination6,  &OutDenomination7,  &OutDenomination8,
                           &OutDenomination9, &OutDenomination10, &OutDenomination11, &OutDenomination12};
    for (int i = 0; i < 12; ++i) {
        *in[i] = kDenominations[i];
        *out[i] = kDenominations[i];
    }
    return 1;
}

int CashierShiftRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int CashierShiftRecord::loadOpenShift() {
    clear();
    RecordsetHandle recordset(RecordStore::database());
    if (!recordset.isValid())
        return 0;
    IDatabase* db = recordset.database();
    const uint32_t id = recordset.id();
    db->RecordsetAddFilterColumn(id, marlString(L"EmployeeID"), marlString(L"="),
                                 marlApplication::getInstance().getLoggedInUserId(), 0, 0);
    // "<>" also takes a NULL flag: a row nobody checked out is open.
    db->RecordsetAddFilterColumn(id, marlString(L"IsCheckedOut"), marlString(L"<>"), marlString(L"Y"), 0, 0);
    if (!db->RecordsetOpen(id, tableName(), marlString(), 1) || !db->RecordsetMoveFirst(id))
        return 0;
    return readFrom(id);
}

int CashierShiftRecord::save(marlString& errorText) {
    return saveRecordRow(*this, errorText, kTable);
}

bool editionHasCashierShifts() {
    const App_Software& software = App_Software::getInstance();
    return !software.isGasStationEdition() && !software.isWholesaleEdition();
}

bool findHandBackCashier(marlString& cashierId, marlString& errorText) {
    cashierId = marlString();
    const marlApplication& application = marlApplication::getInstance();
    // Without cashier shifts the one who hands the money back signs for it, in no shift.
    if (!editionHasCashierShifts()) {
        cashierId = application.getLoggedInUserId();
        return true;
    }
    for (const marlString& candidate : {application.getLoggedInUserId(), application.getPreviousUserId()}) {
        bool open = false;
        if (!readOpenShift(candidate, open, errorText))
            return false;
        if (open) {
            cashierId = candidate;
            return true;
        }
    }
    errorText = L"There is currently no shift started for user " + application.getLoggedInUserName() +
                L". A shift must be started before money is handed back.";
    return false;
}
