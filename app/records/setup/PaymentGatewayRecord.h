// The store location's one card-gateway account. The login id and transaction key are plain here
// and stored encrypted; they are never logged or shown.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class PaymentGatewayRecord {
public:
    PaymentGatewayRecord();

    marlString marluid;
    marlString NativeID;
    marlString Code;           // which gateway; kept as first saved
    marlString AccessTokenId;  // the gateway login id
    marlString AccessPassword; // the gateway transaction key
    bool IsDefault = false;
    bool IsTestAccount = false;

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);

    int clear();
    int readFrom(uint32_t recordsetId);
    // The active row; when there is none the cleared record is saved, which an empty Code
    // refuses, so nothing is written and the result is 0.
    int loadOrCreate();
    int save(marlString& errorText);
};
