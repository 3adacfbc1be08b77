/*
 * Stores promotions and finds them again by key, native ID or promotion number. The column table
 * serves defining, clearing, reading and saving alike, and save() tidies and checks the number,
 * name and rate before it writes.
 */
#include "PromotionRecord.h"

#include "RecordOperations.h"

namespace {

using R = PromotionRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"ProductID", 40, &R::ProductID),
    textColumn(L"PromotionNumber", 40, &R::PromotionNumber),
    textColumn(L"PromotionName", 40, &R::PromotionName),
    textColumn(L"EffectiveDate", 10, &R::EffectiveDate),
    textColumn(L"ExpirationDate", 10, &R::ExpirationDate),
    amountColumn(L"DiscountRate", &R::DiscountRate),
    flagColumn(L"DiscountRateIsPercentagePoint", 1, &R::DiscountRateIsPercentagePoint),
};
// The true makes the index unique. save() does no look-up for a number in use, so this index is
// what turns a duplicate away.
constexpr RecordIndex kIndexes[] = {{L"PromotionNumber", true}};
constexpr RecordTable<R> kTable{L"Promotion", kColumns, kIndexes};

} // namespace

PromotionRecord::PromotionRecord() {
    clear();
}

marlString PromotionRecord::tableName() {
    return marlString(kTable.name);
}

int PromotionRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int PromotionRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int PromotionRecord::remove(const marlString& uid) {
    return RecordStore::removeRow(tableName(), uid);
}

// The flag is set after the shared clearing, which covers it too, so that a new promotion starts
// as a percentage. readFrom() then puts the stored flag over this default.
int PromotionRecord::clear() {
    clearRecordColumns(*this, kTable);
    DiscountRateIsPercentagePoint = true;
    return 1;
}

int PromotionRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int PromotionRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

int PromotionRecord::loadByNativeId(const marlString& nativeId) {
    return loadRecordWhere(*this, kTable, {ColumnValuePair(marlString(L"NativeID"), nativeId)});
}

int PromotionRecord::loadByPromotionNumber(const marlString& number) {
    return loadRecordWhere(*this, kTable, {ColumnValuePair(marlString(L"PromotionNumber"), number)});
}

int PromotionRecord::save(marlString& errorText) {
    // Trimming comes before the test so that a number of blanks alone is refused as empty.
    PromotionNumber.trim();
    if (PromotionNumber.isEmpty()) {
        errorText = L"Promotion number cannot be null or blank";
        return 0;
    }
    PromotionName.trim();
    if (PromotionName.isEmpty()) {
        errorText = L"Promotion name cannot be null or blank";
        return 0;
    }
    // 0.01 itself is a rate; the tolerance takes the binary error of a computed 0.01.
    if (DiscountRate < 0.01 - 1e-9) {
        errorText = L"Discount rate cannot be zero or less";
        return 0;
    }
    // A percentage above 100 would pay the customer to take the line.
    if (DiscountRateIsPercentagePoint && DiscountRate > 100.0 + 1e-9) {
        errorText = L"Discount rate cannot be more than 100 percent";
        return 0;
    }
    // Rates that get here are 0.01 or more. The upper limit binds percentages only: 150 percent is
    // refused, while 150 with the percentage flag off passes.
    return saveRecordRow(*this, errorText, kTable);
}
