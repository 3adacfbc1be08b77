// The twelve cash denominations that the cashier shifts count, smallest first. One active row.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class CurrencyDenominationsRecord {
public:
    CurrencyDenominationsRecord();

    marlString marluid;
    marlString NativeID;
    marlString denomination1;
    marlString denomination2;
    marlString denomination3;
    marlString denomination4;
    marlString denomination5;
    marlString denomination6;
    marlString denomination7;
    marlString denomination8;
    marlString denomination9;
    marlString denomination10;
    marlString denomination11;
    marlString denomination12;

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);

    int clear();
    int readFrom(uint32_t recordsetId);
    // 0 when the table has no active row; the record then holds the defaults.
    int loadActive();
    int save(marlString& errorText);
};
