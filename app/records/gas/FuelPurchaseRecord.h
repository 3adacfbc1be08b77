// A fuel delivery by invoice. The fuel purchases screen writes and removes these rows itself;
// the record clears and reads them and defines the table.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class FuelPurchaseRecord {
public:
    FuelPurchaseRecord();

    marlString marluid;
    marlString NativeID;
    marlString SupplierID;
    marlString InvoiceNo;
    marlString InvoiceDate;
    marlString FuelTypeID;
    double GrossVolume = 0.0;
    double Volume = 0.0;
    double CostPerGallon = 0.0;
    double FederalExciseTax = 0.0;
    double StateExciseTax = 0.0;
    double OtherStateTax = 0.0;
    double SalesTax = 0.0;
    double TaxAmount = 0.0;
    double TotalCostPerGallon = 0.0;

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);

    int clear();
    int readFrom(uint32_t recordsetId);
};
