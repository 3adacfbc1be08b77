#include "SmsCarrierComboBox.h"

#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "SqlParameters.h"
#include "marlComboBox.h"
#include "marlDatabase.h"
#include "marlSqlText.h"

void fillSmsCarrierComboBox(marlComboBox& box) {
    box.removeAllItems();
    auto* database = dynamic_cast<marlDatabase*>(RecordStore::database());
    if (database == nullptr)
        return;
    ReadOnlyCursor cursor;
    if (!database->runQuery(cursor, L"SELECT marluid, CarrierName FROM SMSCarrier WHERE " + sqlActiveRow(),
                            SqlParameters()))
        return;
    while (cursor.moveNext())
        box.addItem(cursor.getColumnValue(L"CarrierName"), cursor.getColumnValue(L"marluid"), 0);
    cursor.close();
}
