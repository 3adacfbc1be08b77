// A mobile carrier whose e-mail-to-SMS gateway takes text messages: the recipient address is
// Prefix, the customer's number, "@" and EmailDomain.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class SMSCarrierRecord {
public:
    SMSCarrierRecord();

    marlString marluid;
    marlString NativeID;
    marlString CarrierName;
    marlString Prefix;      // may be empty
    marlString EmailDomain; // without the "@"

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);
    static int deactivate(const marlString& uid);

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByUid(const marlString& uid);
    int save(marlString& errorText);
};
