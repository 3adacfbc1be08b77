// What the shop sets up once: the shop-wide settings, the business profile and store locations,
// payment methods with their pictures and the card gateway, tax rates and tax payments, currency
// types and the cash denominations, and the named lookup lists of the general list editor.
//
// The shop-wide settings: opening hours, invoice note, formats, currency, printer margins, units
// and two module switches. One active row per store location.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class BusinessSettingsRecord {
public:
    BusinessSettingsRecord();

    marlString marluid;
    marlString NativeID;
    marlString SundayStartHour;
    marlString SundayStartMinute;
    marlString SundayEndHour;
    marlString SundayEndMinute;
    marlString MondayStartHour;
    marlString MondayStartMinute;
    marlString MondayEndHour;
    marlString MondayEndMinute;
    marlString TuesdayStartHour;
    marlString TuesdayStartMinute;
    marlString TuesdayEndHour;
    marlString TuesdayEndMinute;
    marlString WednesdayStartHour;
    marlString WednesdayStartMinute;
    marlString WednesdayEndHour;
    marlString WednesdayEndMinute;
    marlString ThursdayStartHour;
    marlString ThursdayStartMinute;
    marlString ThursdayEndHour;
    marlString ThursdayEndMinute;
    marlString FridayStartHour;
    marlString FridayStartMinute;
    marlString FridayEndHour;
    marlString FridayEndMinute;
    marlString SaturdayStartHour;
    marlString SaturdayStartMinute;
    marlString SaturdayEndHour;
    marlString SaturdayEndMinute;
    marlString InvoiceNote;
    marlString DateFormatPartOne;
    marlString DateFormatPartTwo;
    marlString DateFormatPartThree;
    marlString TelephoneMask;
    marlString CurrencyName;
    marlString CurrencySymbol;
    marlString PrinterMarginLeft;
    marlString PrinterMarginTop;
    marlString PrinterMarginRight;
    marlString PrinterMarginBottom;
    marlString WeightUnit;
    marlString SizeUnit;
    marlString VolumeUnit;
    bool IsReservationSystemEnabled = false;
    bool IsWaitingListEnabled = false;

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);

    int clear();
    // Blank units, a blank telephone mask and an incomplete date format read as the defaults.
    int readFrom(uint32_t recordsetId);
    // Loads the active row; a database without one gets the defaults as its first row.
    int loadOrCreate();
    int save(marlString& errorText);
};
