#include "RentalRules.h"

#include "ProductPartRecord.h"
#include "marlApplication.h"
#include "marlMessageBox.h"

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
    // Out on rental while its last start is later than its last return; empty compares lowest.
    marlString start = unit.RentalStartDateTime;
    marlString lastReturn = unit.RentalLastReturnDateTime;
    const bool out = start.toUpper().str() > lastReturn.toUpper().str();
    if (out && askQuestion(parent,
                           L"This rental product you are adding to this order appears to have never been "
                           L"returned by the previous renter, are you sure you want to add it anyway?",
                           L"Warning: Attempting to rent out an un-returned rental", 5) != 1)
        return 0;
    return 1;
}
