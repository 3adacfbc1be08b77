// One line of the order on the sale screen as data: what it sells, at which price, rates and
// discount, and the keys it carries to the stored order. It holds no window type, so that the
// sale's rules can build and read lines without a cart on screen.
#pragma once

#include <vector>

#include "marlString.h"
#include "marlValueTypes.h"

struct marlCartLine {
    int lineId = -1;
    int parentLineId = -1;
    int isChild = 0;
    int spare = 0;
    int quantityEditable = 1;
    int kitchenExclusion = 1;
    marlString detailKey;
    marlString itemType = L"SALE";
    marlString productId;
    marlString sku;
    marlString serialNumber;
    marlString name;
    marlString extraText1;
    marlString extraText2;
    marlString categoryId;
    marlString categoryId2;
    int serviceFlag = 0;
    int quantity = 0;
    int quantityPrintedToKitchen = 0;
    double unitPrice = 0.0;
    int taxExempt = 0;
    int vatIncluded = 0;
    double vatAmountPerUnit = 0.0;
    double tax1Rate = 0.0;
    double tax2Rate = 0.0;
    double tax3Rate = 0.0;
    double discountRate = 0.0;
    marlString weight;
    marlString date;
    marlString time;
    marlString secondDate;
    marlString seatOrCheckNo = L"1";
    // The keys a sale line takes to its order line.
    marlString giftCertificateId;
    marlString promotionId;
    marlString rentalStartDateTime;
    // Who is credited with the line (an appointment's stylist); empty: the user who saves it.
    marlString employeeId;
    bool isRentalProduct = false;
    // Added in this sitting, not read from the stored order.
    bool isNew = false;
    // Named values of the caller's own.
    std::vector<marlProperty> attributes;

    bool isReturn() const { return itemType.equalsIgnoreCaseChars(L"RETURN"); }
};

// The customer texts above the order's lines.
struct marlOrderHeaderTexts {
    marlString customerId{};
    marlString customerName{};
    marlString firstName{};
    marlString lastName{};
    marlString telephone{};
    marlString address1{};
    marlString address2{};
    marlString extra1{};
    marlString extra2{};
    marlString email{};
};
