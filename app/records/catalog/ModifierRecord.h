// A modifier offered for the products of one category, with its price.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class ModifierRecord {
public:
    ModifierRecord();

    marlString marluid;
    marlString NativeID;
    marlString CategoryID;
    marlString Name;
    double Price = 0.0;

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
