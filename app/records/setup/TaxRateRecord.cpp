#include "TaxRateRecord.h"

#include <cmath>
#include <utility>

#include "IDatabase.h"
#include "RecordOperations.h"
#include "RecordTransaction.h"
#include "marlDates.h"
#include "marlNumberText.h"

namespace {

using R = TaxRateRecord;

// The rates live in "decimal" columns but the record keeps them as the texts it was given.
constexpr RecordColumn<R> rateColumn(const wchar_t* name, marlString R::*field) {
    RecordColumn<R> c = textColumn(name, 0, field);
    c.typeWord = L"decimal";
    return c;
}

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"TaxEffectiveDate", 10, &R::TaxEffectiveDate),
    // Only the close of a period writes its end date.
    textColumn(L"TaxEndDate", 10, &R::TaxEndDate, kColumnNotWritten),
    rateColumn(L"Tax1Rate", &R::Tax1Rate),
    rateColumn(L"Tax2Rate", &R::Tax2Rate),
    rateColumn(L"Tax3Rate", &R::Tax3Rate),
};
constexpr RecordTable<R> kTable{L"TaxRate", kColumns, {}};

bool isOpenPeriod(IDatabase* db, uint32_t recordsetId) {
    marlString endDate;
    db->RecordsetGetColumnValue(recordsetId, marlString(L"TaxEndDate"), endDate);
    endDate.trim();
    return endDate.isEmpty();
}

} // namespace

TaxRateRecord::TaxRateRecord() {
    clear();
}

marlString TaxRateRecord::tableName() {
    return marlString(kTable.name);
}

int TaxRateRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int TaxRateRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int TaxRateRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int TaxRateRecord::loadCurrent() {
    clear();
    RecordsetHandle recordset(RecordStore::database());
    if (RecordStore::openMatching(recordset, tableName(), kTable.scope, {}) != RecordLookup::Found)
        return 0;
    IDatabase* db = recordset.database();
    const uint32_t id = recordset.id();
    marlString best;
    int found = 0;
    do {
        if (!isOpenPeriod(db, id))
            continue;
        marlString effective;
        db->RecordsetGetColumnValue(id, marlString(L"TaxEffectiveDate"), effective);
        if (effective.compareIgnoreCase(best) > 0) {
            best = effective;
            found = readFrom(id);
        }
    } while (db->RecordsetMoveNext(id));
    return found;
}

TaxRateRecord::Change TaxRateRecord::compareWithStoredPeriod(marlString& errorText) const {
    RecordsetHandle recordset(RecordStore::database());
    const RecordLookup lookup = RecordStore::openMatching(recordset, tableName(), kTable.scope,
                                                          {ColumnValuePair(marlString(L"marluid"), marluid)});
    if (lookup == RecordLookup::Failed) {
        RecordStore::failWithDatabaseError(errorText);
        return Change::Failed;
    }
    // A period that is gone or already replaced is not the one in force: there is nothing to
    // replace.
    if (lookup == RecordLookup::NotFound || !isOpenPeriod(recordset.database(), recordset.id()))
        return Change::None;
    const marlString* mine[] = {&Tax1Rate, &Tax2Rate, &Tax3Rate};
    const wchar_t* columns[] = {L"Tax1Rate", L"Tax2Rate", L"Tax3Rate"};
    for (int i = 0; i < 3; ++i) {
        marlString stored;
        recordset.database()->RecordsetGetColumnValue(recordset.id(), marlString(columns[i]), stored);
        // A hundredth, less the binary error: 7.51 - 7.50 falls just short of 0.01 in doubles.
        if (std::fabs(stored.toDouble(-1) - mine[i]->toDouble(-1)) >= 0.01 - 1e-9)
            return Change::Changed;
    }
    return Change::None;
}

int TaxRateRecord::closePreviousPeriod() const {
    RecordsetHandle recordset(RecordStore::database());
    const RecordLookup lookup = RecordStore::openMatching(recordset, tableName(), kTable.scope, {});
    if (lookup == RecordLookup::Failed)
        return 0;
    if (lookup == RecordLookup::NotFound)
        return 1;
    IDatabase* db = recordset.database();
    const uint32_t id = recordset.id();
    do {
        marlString uid;
        db->RecordsetGetColumnValue(id, marlString(L"marluid"), uid);
        if (!isOpenPeriod(db, id) || uid.equalsIgnoreCase(marluid))
            continue;
        marlString endDate = TaxEffectiveDate;
        previousDay(endDate);
        db->RecordsetSetColumnValue(id, marlString(L"TaxEndDate"), endDate);
        marlString storedUid;
        marlString storedNativeId;
        return db->RecordsetUpdate(id, storedUid, storedNativeId);
    } while (db->RecordsetMoveNext(id));
    return 1;
}

int TaxRateRecord::save(marlString& errorText) {
    // A rate is a number; a blank one is none.
    const std::pair<const wchar_t*, const marlString*> rates[] = {
        {L"Tax-1 Rate", &Tax1Rate}, {L"Tax-2 Rate", &Tax2Rate}, {L"Tax-3 Rate", &Tax3Rate}};
    for (const auto& [name, text] : rates) {
        NumberField rate;
        rate.name = name;
        rate.emptyIsZero = true;
        rate.maximum = 100.0;
        double ignored = 0.0;
        if (!readNumberField(rate, *text, ignored, errorText))
            return 0;
    }
    if (marluid.length() != 0) {
        const Change change = compareWithStoredPeriod(errorText);
        if (change == Change::Failed)
            return 0;
        if (change == Change::None)
            return 1;
    }
    IDatabase* db = RecordStore::database();
    RecordTransaction transaction(db);
    if (!transaction.isActive())
        return RecordStore::failWithDatabaseError(errorText);
    getTodayDate(TaxEffectiveDate);
    marlString newUid;
    marlString newNativeId;
    if (!RecordStore::insertRow(db, tableName(), recordColumnValues(*this, kTable), newUid, newNativeId,
                                errorText))
        return 0;
    const marlString uidBefore = marluid;
    const marlString nativeIdBefore = NativeID;
    marluid = newUid;
    NativeID = newNativeId;
    if (!closePreviousPeriod() || !transaction.commit()) {
        marluid = uidBefore;
        NativeID = nativeIdBefore;
        return RecordStore::failWithDatabaseError(errorText);
    }
    return 1;
}
