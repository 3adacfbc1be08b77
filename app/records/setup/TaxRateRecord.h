// One period of the sales-tax rates: up to three percentages, in force from TaxEffectiveDate and,
// once replaced, up to TaxEndDate. The rates are kept and written as the texts held here.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class TaxRateRecord {
public:
    TaxRateRecord();

    marlString marluid;
    marlString NativeID;
    marlString TaxEffectiveDate; // YYYYMMDD
    marlString TaxEndDate;       // YYYYMMDD; blank while the period is open
    marlString Tax1Rate;
    marlString Tax2Rate;
    marlString Tax3Rate;

    static marlString tableName();
    static int defineTable(IDatabase* database);

    int clear();
    int readFrom(uint32_t recordsetId);
    // The open period with the latest effective date; 0 (record cleared) when there is none.
    int loadCurrent();
    // Stores the rates as a new period from today when they differ by 0.01 or more from the open
    // period this record was read from (or when the record is new), and ends the previous open
    // period yesterday. Both writes or neither. 1 also when there was nothing to store.
    int save(marlString& errorText);

private:
    enum class Change { Failed, None, Changed };
    Change compareWithStoredPeriod(marlString& errorText) const;
    int closePreviousPeriod() const;
};
