/*
 * Lists the active carriers by passing them one at a time to a callback, straight from the cursor.
 */
#include "SmsCarrierQueries.h"

#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "SqlParameters.h"
#include "marlSqlText.h"

bool forEachActiveSmsCarrier(const std::function<void(const marlString& uid, const marlString& name)>& read) {
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(cursor, L"SELECT marluid, CarrierName FROM SMSCarrier WHERE " + sqlActiveRow(),
                               SqlParameters()))
        return false;
    while (cursor.moveNext())
        read(cursor.getColumnValue(L"marluid"), cursor.getColumnValue(L"CarrierName"));
    // The loop also ends when a read fails, so this tells that from the last row; the callback may
    // already have received some carriers.
    const bool failed = cursor.hasFailed();
    cursor.close();
    return !failed;
}
