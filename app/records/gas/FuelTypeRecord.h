// A fuel grade that the station sells, possibly a blend of two other grades.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class FuelTypeRecord {
public:
    FuelTypeRecord();

    marlString marluid;
    marlString NativeID;
    marlString Code;
    marlString Name;
    bool IsBlended = false;
    marlString Blend1ID; // marluid of the first blended grade
    double Blend1Percent = 0.0;
    marlString Blend2ID;
    double Blend2Percent = 0.0;
    marlString FuelCategory;
    marlString MappedFuelGradeID; // the grade number the fuel controller's journal uses

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);
    static int deactivate(const marlString& uid);

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByUid(const marlString& uid);
    int loadByName(const marlString& name);
    // An empty Code takes the Name, in the record, even when the write then fails.
    int save(marlString& errorText);
};
