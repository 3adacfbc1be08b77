// What both shift dialogs share: the count of the drawer by denomination, and the cashier's
// password check before a shift is loaded or saved.
#pragma once

#include "marlLabel.h"
#include "marlMaskedField.h"
#include "marlString.h"

#include <array>
#include <functional>

class marlComponent;
class marlTablePanel;

constexpr int kShiftDenominations = 12;

// Twelve rows of a denomination label, a count field and an amount label, and the other amount.
class ShiftCountGrid {
public:
    ShiftCountGrid();

    // Count and other-amount fields take digits and one point, 0 places; each change runs changed.
    // A count takes no more characters than countWidth, its column's.
    void prepare(const std::function<void()>& changed, int countWidth);
    // Each label shows its denomination and six blanks.
    void setDenominations(const std::array<marlString, kShiftDenominations>& denominations);
    void setCountsEnabled(bool enabled);
    void clearCounts();
    // The row's denomination label text read as a number.
    double denominationValue(int row) const;
    double countValue(int row);
    double otherAmount();
    // Sets every amount label; the unrounded sum of the products.
    double recomputeAmounts();
    // True when every count is a whole number and the other amount a number, neither negative
    // (blank: none); else false after a box naming the field.
    bool checkCounts(marlComponent* owner);

    std::array<marlLabel, kShiftDenominations> denominationLabels;
    std::array<marlMaskedField, kShiftDenominations> countFields;
    std::array<marlLabel, kShiftDenominations> amountLabels;
    marlLabel otherLabel;
    marlMaskedField otherField;
};

// The active denominations, or the record's defaults when none is stored.
std::array<marlString, kShiftDenominations> loadDenominations();
// A number field's value (empty: 0).
double fieldValue(marlMaskedField& field);
// True when the amount field is blank or holds a number that is not negative; else false after a
// box naming the field.
bool checkAmountField(marlComponent* owner, const marlString& name, marlMaskedField& field);

// Asks the logged-in user's password (masked; never kept) and checks it; true when it matches.
// A wrong one shows "Invalid username and/or password"; a cancel shows nothing.
bool checkCashierPassword(marlComponent& owner);
