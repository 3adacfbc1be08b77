#include "BusinessSettingsRecord.h"

#include "RecordOperations.h"

namespace {

using R = BusinessSettingsRecord;

const wchar_t* const kDefaultTelephoneMask = L"(###) ###-####";

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"SundayStartHour", 3, &R::SundayStartHour),
    textColumn(L"SundayStartMinute", 3, &R::SundayStartMinute),
    textColumn(L"SundayEndHour", 3, &R::SundayEndHour),
    textColumn(L"SundayEndMinute", 3, &R::SundayEndMinute),
    textColumn(L"MondayStartHour", 3, &R::MondayStartHour),
    textColumn(L"MondayStartMinute", 3, &R::MondayStartMinute),
    textColumn(L"MondayEndHour", 3, &R::MondayEndHour),
    textColumn(L"MondayEndMinute", 3, &R::MondayEndMinute),
    textColumn(L"TuesdayStartHour", 3, &R::TuesdayStartHour),
    textColumn(L"TuesdayStartMinute", 3, &R::TuesdayStartMinute),
    textColumn(L"TuesdayEndHour", 3, &R::TuesdayEndHour),
    textColumn(L"TuesdayEndMinute", 3, &R::TuesdayEndMinute),
    textColumn(L"WednesdayStartHour", 3, &R::WednesdayStartHour),
    textColumn(L"WednesdayStartMinute", 3, &R::WednesdayStartMinute),
    textColumn(L"WednesdayEndHour", 3, &R::WednesdayEndHour),
    textColumn(L"WednesdayEndMinute", 3, &R::WednesdayEndMinute),
    textColumn(L"ThursdayStartHour", 3, &R::ThursdayStartHour),
    textColumn(L"ThursdayStartMinute", 3, &R::ThursdayStartMinute),
    textColumn(L"ThursdayEndHour", 3, &R::ThursdayEndHour),
    textColumn(L"ThursdayEndMinute", 3, &R::ThursdayEndMinute),
    textColumn(L"FridayStartHour", 3, &R::FridayStartHour),
    textColumn(L"FridayStartMinute", 3, &R::FridayStartMinute),
    textColumn(L"FridayEndHour", 3, &R::FridayEndHour),
    textColumn(L"FridayEndMinute", 3, &R::FridayEndMinute),
    textColumn(L"SaturdayStartHour", 3, &R::SaturdayStartHour),
    textColumn(L"SaturdayStartMinute", 3, &R::SaturdayStartMinute),
    textColumn(L"SaturdayEndHour", 3, &R::SaturdayEndHour),
    textColumn(L"SaturdayEndMinute", 3, &R::SaturdayEndMinute),
    textColumn(L"InvoiceNote", 1024, &R::InvoiceNote),
    textColumn(L"DateFormatPartOne", 10, &R::DateFormatPartOne),
    textColumn(L"DateFormatPartTwo", 10, &R::DateFormatPartTwo),
    textColumn(L"DateFormatPartThree", 10, &R::DateFormatPartThree),
    textColumn(L"TelephoneMask", 30, &R::TelephoneMask),
    textColumn(L"CurrencyName", 40, &R::CurrencyName),
    textColumn(L"CurrencySymbol", 10, &R::CurrencySymbol),
    textColumn(L"PrinterMarginLeft", 5, &R::PrinterMarginLeft),
    textColumn(L"PrinterMarginTop", 5, &R::PrinterMarginTop),
    textColumn(L"PrinterMarginRight", 5, &R::PrinterMarginRight),
    textColumn(L"PrinterMarginBottom", 5, &R::PrinterMarginBottom),
    textColumn(L"WeightUnit", 30, &R::WeightUnit),
    textColumn(L"SizeUnit", 30, &R::SizeUnit),
    textColumn(L"VolumeUnit", 30, &R::VolumeUnit),
    flagColumn(L"IsReservationSystemEnabled", 1, &R::IsReservationSystemEnabled),
    flagColumn(L"IsWaitingListEnabled", 1, &R::IsWaitingListEnabled),
};
constexpr RecordTable<R> kTable{L"BusinessSettings", kColumns, {}};

// Trims the text in place and gives it the default when nothing is left.
void defaultWhenBlank(marlString& text, const wchar_t* fallback) {
    if (text.trim().isEmpty())
        text = fallback;
}

} // namespace

BusinessSettingsRecord::BusinessSettingsRecord() {
    clear();
}

marlString BusinessSettingsRecord::tableName() {
    return marlString(kTable.name);
}

int BusinessSettingsRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int BusinessSettingsRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int BusinessSettingsRecord::clear() {
    marluid = marlString();
    NativeID = marlString();
    for (marlString* start : {&SundayStartHour, &MondayStartHour, &TuesdayStartHour, &WednesdayStartHour,
                              &ThursdayStartHour, &FridayStartHour, &SaturdayStartHour})
        *start = L"10";
    for (marlString* minute :
         {&SundayStartMinute, &SundayEndMinute, &MondayStartMinute, &MondayEndMinute, &TuesdayStartMinute,
          &TuesdayEndMinute, &WednesdayStartMinute, &WednesdayEndMinute, &ThursdayStartMinute,
          &ThursdayEndMinute, &FridayStartMinute, &FridayEndMinute, &SaturdayStartMinute, &SaturdayEndMinute})
        *minute = L"0";
    for (marlString* end : {&SundayEndHour, &MondayEndHour, &TuesdayEndHour, &WednesdayEndHour,
                            &ThursdayEndHour, &FridayEndHour, &SaturdayEndHour})
        *end = L"18";
    InvoiceNote = marlString();
    DateFormatPartOne = L"MONTH";
    DateFormatPartTwo = L"DAY";
    DateFormatPartThree = L"YEAR";
    TelephoneMask = kDefaultTelephoneMask;
    CurrencyName = L"Dollar";
    CurrencySymbol = L"$";
    PrinterMarginLeft = L"5";
    PrinterMarginTop = L"5";
    PrinterMarginRight = L"5";
    PrinterMarginBottom = L"5";
    WeightUnit = L"LB";
    SizeUnit = L"Inch";
    VolumeUnit = L"Gallon";
    IsReservationSystemEnabled = false;
    IsWaitingListEnabled = false;
    return 1;
}

int BusinessSettingsRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    defaultWhenBlank(WeightUnit, L"LB");
    defaultWhenBlank(SizeUnit, L"Inch");
    defaultWhenBlank(VolumeUnit, L"Gallon");
    // The three parts only make sense together: one missing part resets all three.
    const bool complete = !DateFormatPartOne.trim().isEmpty() && !DateFormatPartTwo.trim().isEmpty() &&
                          !DateFormatPartThree.trim().isEmpty();
    if (!complete) {
        DateFormatPartOne = L"MONTH";
        DateFormatPartTwo = L"DAY";
        DateFormatPartThree = L"YEAR";
    }
    defaultWhenBlank(TelephoneMask, kDefaultTelephoneMask);
    return 1;
}

int BusinessSettingsRecord::loadOrCreate() {
    return loadSingleRecord(*this, kTable, true);
}

int BusinessSettingsRecord::save(marlString& errorText) {
    return saveRecordRow(*this, errorText, kTable);
}
