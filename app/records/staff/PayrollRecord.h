// One payment of wages to an employee: gross pay, up to nine named deductions and net pay as
// the payroll screen worked them out (the record does not compute the net).
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class PayrollRecord {
public:
    PayrollRecord();

    marlString marluid;
    marlString NativeID;
    marlString EmployeeID;
    marlString PaymentDate; // YYYYMMDD
    marlString ReferenceNumber;
    double GrossPay = 0.0;
    marlString Deduction1Name;
    double Deduction1Amount = 0.0;
    marlString Deduction2Name;
    double Deduction2Amount = 0.0;
    marlString Deduction3Name;
    double Deduction3Amount = 0.0;
    marlString Deduction4Name;
    double Deduction4Amount = 0.0;
    marlString Deduction5Name;
    double Deduction5Amount = 0.0;
    marlString Deduction6Name;
    double Deduction6Amount = 0.0;
    marlString Deduction7Name;
    double Deduction7Amount = 0.0;
    marlString Deduction8Name;
    double Deduction8Amount = 0.0;
    marlString Deduction9Name;
    double Deduction9Amount = 0.0;
    double NetPay = 0.0;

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
