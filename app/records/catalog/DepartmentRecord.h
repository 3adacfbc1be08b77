// A department of the store, to which products and employees belong.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class DepartmentRecord {
public:
    DepartmentRecord();

    marlString marluid;
    marlString NativeID;
    marlString Location;
    marlString Name;

    static marlString tableName();
    // The characters the column keeps; 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);
    static int deactivate(const marlString& uid);

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByUid(const marlString& uid);
    // By name alone: two departments may not share a name whatever their Location.
    int loadByName(const marlString& name);
    int save(marlString& errorText);
};
