#include "RentalRules.h"

#include "IDatabase.h"
#include "ProductPartRecord.h"
#include "ProductRecord.h"
#include "RecordStore.h"
#include "RentalReturn.h"
#include "marlApplication.h"
#include "marlDates.h"
#include "marlMessageBox.h"
#include "marlMultipleInputDialog.h"
#include "marlTextDialogs.h"

namespace {

bool isOutOnRental(const ProductPartRecord& unit) {
    return isRentalOpen(unit.RentalStartDateTime, unit.RentalLastReturnDateTime);
}

const wchar_t* const kReturnErrorTitle = L"Error returning this rental product";
const wchar_t* const kNotRentedOut = L"This product does not appear to have been rented out";
const wchar_t* const kUnknownUnit = L"The SKU you have entered is invalid";
const wchar_t* const kRentedAgain =
    L"This product has been returned and rented out again since, please start the return again";

} // namespace

int checkRentalProductForOrder(marlComponent* parent, int isRental, const marlString& productId,
                               const marlString& serialNumber, const marlString& customerId,
                               marlString& warning) {
    warning = marlString();
    if (!isRental)
        return 1;
    marlString walkIn;
    getWalkInCustomerId(walkIn);
    if (!customerId.isEmpty() && customerId.equalsIgnoreCase(walkIn))
        warning = L"Rental products cannot be rented to walk-in customers, you will not be able to save "
                  L"this order unless you select/enter a non-walkin customer";
    ProductPartRecord unit;
    if (!unit.loadByProductAndSerial(productId, serialNumber))
        return 1;
    if (isOutOnRental(unit) &&
        askQuestion(parent,
                    L"This rental product you are adding to this order appears to have never been "
                    L"returned by the previous renter, are you sure you want to add it anyway?",
                    L"Warning: Attempting to rent out an un-returned rental", QuestionYesNo) != AnswerYes)
        return 0;
    return 1;
}

int returnRentalProduct(marlComponent* parent, const marlString& productId, const marlString& serialNumber,
                        const marlString& returnTime) {
    ProductPartRecord unit;
    if (!unit.loadByProductAndSerial(productId, serialNumber)) {
        showErrorMessage(parent, kUnknownUnit, L"");
        return 0;
    }
    if (!isOutOnRental(unit)) {
        showErrorMessage(parent, kNotRentedOut, kReturnErrorTitle);
        return 0;
    }
    // The clock is read once: the unit and its history row carry the same stamp.
    RentalReturn request;
    request.unitId = unit.marluid;
    request.serialNumber = serialNumber;
    request.rentalStart = unit.RentalStartDateTime;
    request.returnedAt = returnTime;
    if (request.returnedAt.isEmpty())
        getCurrentTimestamp(request.returnedAt);

    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int fourth = 0;
    const marlString& start = unit.RentalStartDateTime;
    const marlString& returnedAt = request.returnedAt;
    getElapsedTime(start.left(8), start.mid(8, 6), returnedAt.left(8), returnedAt.mid(8, 6), hours, minutes,
                   seconds, fourth);
    marlString question = L"This rental has been out for ";
    question += marlString::fromInt(hours / 24);
    question += L" days, ";
    question += marlString::fromInt(hours % 24);
    question += L"hours, and ";
    question += marlString::fromInt(minutes);
    question += L" minutes. Would you like to apply any late fees charges?";
    // The fee is asked before anything is written; whether the unit is still out is decided
    // afterwards, from its stored row under the lock, since another station may have taken it
    // back meanwhile.
    if (askQuestion(parent, question, L"Late Fee Warning", QuestionYesNo) == AnswerYes) {
        marlString fee;
        if (marlGetNumberDialog::askNumber(parent, 0.00, 99999.00, 2, L"Late fee amount", fee,
                                           L"Enter late fee amount"))
            request.lateFee = fee.toDouble(2);
    }

    marlString errorText;
    switch (bookRentalReturn(request, errorText)) {
    case RentalReturnResult::Returned:
        showInformationMessage(parent, L"This product is now available for rental", L"Returned successfully");
        return 1;
    case RentalReturnResult::NotOut:
        showErrorMessage(parent, kNotRentedOut, kReturnErrorTitle);
        return 0;
    case RentalReturnResult::RentedAgain:
        showErrorMessage(parent, kRentedAgain, kReturnErrorTitle);
        return 0;
    case RentalReturnResult::Gone:
        showErrorMessage(parent, kUnknownUnit, L"");
        return 0;
    case RentalReturnResult::Failed:
        break;
    }
    if (errorText.isEmpty())
        RecordStore::database()->getLastError(errorText);
    showErrorMessage(parent, errorText, kReturnErrorTitle);
    return 0;
}

void runReturnRentalCommand(marlComponent* parent) {
    marlString sku;
    marlString serialNumber;
    for (int attempt = 0; attempt < 5; ++attempt) {
        marlMultipleInputDialog dialog(-1);
        dialog.addInputLine(L"Enter or scan the returned product Sku", sku, 0, -1);
        dialog.addInputLine(L"Serial Number", serialNumber, 0, -1);
        dialog.setScanLine(0);
        if (!dialog.ask(parent, L"Returned product Serial Number", {&sku, &serialNumber}))
            return;
        ProductRecord product;
        if (!product.loadBySku(sku)) {
            showErrorMessage(parent, L"Invalid Sku", L"");
            continue;
        }
        returnRentalProduct(parent, product.marluid, serialNumber, marlString());
        return;
    }
}
