// One tender line of a sale (cash, a card kind, ...), mostly read from the fuel controller's
// journal.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class TenderInfoRecord {
public:
    TenderInfoRecord();

    marlString marluid;
    marlString NativeID;
    marlString EntryDate; // YYYYMMDD, the business day
    marlString EventDate; // empty for a hand entry
    marlString EventTime;
    marlString TransactionID;
    marlString CashierID;
    marlString RegisterID;
    marlString TenderName;
    double Amount = 0.0;
    marlString CardType;
    marlString AuthorizationResponseCode;
    marlString ApprovalReferenceCode;
    marlString ApprovalDate;
    marlString ApprovalTime;
    // May be a card number typed on the tender form: the plain text here, the cipher form in the
    // row; screens show the last four.
    marlString AccountNumber;
    marlString AccountFirstName;
    marlString AccountLastName;

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);
    static int remove(const marlString& uid);

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByUid(const marlString& uid);
    // The journal save: rowExisted is 0 exactly when a new row was written.
    int save(marlString& errorText, int& rowExisted);
};
