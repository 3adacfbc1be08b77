// A promotion of one product under a promotion number that no other promotion shares.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class PromotionRecord {
public:
    PromotionRecord();

    marlString marluid;
    marlString NativeID;
    marlString ProductID;
    marlString PromotionNumber;
    marlString PromotionName;
    marlString EffectiveDate;  // "YYYYMMDD"
    marlString ExpirationDate; // "YYYYMMDD"
    double DiscountRate = 0.0;
    bool DiscountRateIsPercentagePoint = true; // the rate is a percentage

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);
    static int remove(const marlString& uid);

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByUid(const marlString& uid);
    int loadByNativeId(const marlString& nativeId);
    int loadByPromotionNumber(const marlString& number);
    // Trims PromotionNumber and PromotionName in place, even when the save then fails. A number
    // in use anywhere is refused by the database, with its reason in errorText.
    int save(marlString& errorText);
};
