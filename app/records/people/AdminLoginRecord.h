// The login of the built-in administrator: one active row, seen by every store location.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class AdminLoginRecord {
public:
    AdminLoginRecord();

    marlString marluid;
    marlString NativeID;
    marlString UserName;
    marlString Password; // always the plain text here; the row holds its cipher form

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);

    // The default login is the installation's, so a database without a row still has one.
    int clear();
    int readFrom(uint32_t recordsetId);
    int loadActive();
    int save(marlString& errorText);
};
