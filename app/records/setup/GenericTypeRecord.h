// One item of a named lookup list kept by the general list editor ("JobTitleType",
// "CustomerConsentTermType").
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class GenericTypeRecord {
public:
    GenericTypeRecord();

    marlString marluid;
    marlString NativeID;
    marlString TypeName;
    marlString TypeText;

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);
    static int remove(const marlString& uid);

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByUid(const marlString& uid);
    int save(marlString& errorText);
};
