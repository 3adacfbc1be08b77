// A category of the catalogue ("STOCK") or of the restaurant's modifiers ("MODIFIER").
#pragma once

#include <cstdint>

#include "marlString.h"
#include "marlValueTypes.h"

class IDatabase;

class CategoryRecord {
public:
    CategoryRecord();

    marlString marluid;
    marlString NativeID;
    marlString CategoryType;
    marlString Name;
    marlColor BackgroundColor;
    marlColor ForegroundColor;
    int SortOrder = 0;

    static marlString tableName();
    // The characters the column keeps; 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);
    static int deactivate(const marlString& uid);

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByUid(const marlString& uid);
    int loadByNameAndType(const marlString& name, const marlString& categoryType);
    // An empty CategoryType becomes "STOCK" in the record, even when the save then fails.
    int save(marlString& errorText);
};
