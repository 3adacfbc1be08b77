/*
 * Keeps the drawer count: twelve rows with a denomination, a typed count and a computed amount,
 * and one free amount for the rest. The denominations must be set before amounts are computed,
 * because the products read the face values back from the labels. A change in a field runs the
 * callback given to prepare. The free functions read and check single number fields, load the
 * denominations and check the logged-in user's password.
 */
#include "ShiftCount.h"

#include "Authentication.h"
#include "CurrencyDenominationsRecord.h"
#include "EmployeeRecord.h"
#include "marlApplication.h"
#include "marlComponent.h"
#include "marlNumberEntry.h"
#include "marlTextDialogs.h"

namespace {} // namespace

ShiftCountGrid::ShiftCountGrid() = default;

void ShiftCountGrid::prepare(const std::function<void()>& changed, int countWidth) {
    // The handler holds its own copy of the callback, so the caller's function object may go away,
    // but whatever that callback refers to must live as long as the fields.
    const auto onChange = [changed](ChangeEvent&) { changed(); };
    for (int k = 0; k < kShiftDenominations; ++k) {
        countFields[k].setChangeAction(onChange);
        countFields[k].setMaxLength(countWidth);
        countFields[k].setHoldsNumber(1);
        amountLabels[k].setAlignment(AlignRight);
    }
    otherLabel.setText(L"Other Denominations Total:");
    otherField.setChangeAction(onChange);
    otherField.setHoldsNumber(1);
}

void ShiftCountGrid::setDenominations(const std::array<marlString, kShiftDenominations>& denominations) {
    // A face value shows as money ("20.0" as "20.00"); a text that is no number, as it is.
    for (int k = 0; k < kShiftDenominations; ++k) {
        double face = 0.0;
        marlString error;
        const marlString shown = readNumberField({L"Denomination"}, denominations[k], face, error)
                                     ? marlString::fromDouble(face, 2)
                                     : denominations[k];
        // The blanks become part of the label's text: "20.0" is stored as "20.00" and six blanks,
        // and denominationValue parses that text.
        denominationLabels[k].setText(shown + L"      ");
    }
}

void ShiftCountGrid::setCountsEnabled(bool enabled) {
    for (marlMaskedField& field : countFields)
        field.setEnabled(enabled ? 1 : 0);
    otherField.setEnabled(enabled ? 1 : 0);
}

void ShiftCountGrid::clearCounts() {
    for (marlMaskedField& field : countFields)
        field.setText(marlString());
    otherField.setText(marlString());
}

// The grid keeps no face value besides the label, so changing how labels are written changes the
// sums.
double ShiftCountGrid::denominationValue(int row) const {
    return denominationLabels[row].getText().toDouble(-1);
}

double ShiftCountGrid::countValue(int row) {
    return fieldValue(countFields[row]);
}

double ShiftCountGrid::otherAmount() {
    return fieldValue(otherField);
}

// Three of 20.00 and five of 0.25 give 60.00 + 1.25 = 61.25. The other amount is not in the sum; a
// caller who wants the full drawer adds otherAmount().
double ShiftCountGrid::recomputeAmounts() {
    double sum = 0.0;
    for (int k = 0; k < kShiftDenominations; ++k) {
        const double amount = denominationValue(k) * countValue(k);
        amountLabels[k].setText(marlString::fromDouble(amount, 2));
        sum += amount;
    }
    return sum;
}

// Stops at the first count that fails and looks at the other amount last. The final flag differs
// from the one in checkAmountField: a count must be whole, an amount may have decimals. The parsed
// value is dropped.
bool ShiftCountGrid::checkCounts(marlComponent* owner) {
    double value = 0.0;
    for (marlMaskedField& field : countFields)
        if (!readNumberEntry(owner, {L"Count", false, true, true}, field.getValue(), value))
            return false;
    return checkAmountField(owner, L"Other Denominations Total", otherField);
}

std::array<marlString, kShiftDenominations> loadDenominations() {
    CurrencyDenominationsRecord record;
    record.loadActive();
    return {record.denomination1, record.denomination2,  record.denomination3,  record.denomination4,
            record.denomination5, record.denomination6,  record.denomination7,  record.denomination8,
            record.denomination9, record.denomination10, record.denomination11, record.denomination12};
}

double fieldValue(marlMaskedField& field) {
    return field.getValue().toDouble(-1);
}

bool checkAmountField(marlComponent* owner, const marlString& name, marlMaskedField& field) {
    double value = 0.0;
    return readNumberEntry(owner, {name, false, true, false}, field.getValue(), value) != 0;
}

bool checkCashierPassword(marlComponent& owner) {
    const marlString userName = marlApplication::getInstance().getLoggedInUserName();
    marlString password;
    const int hidden = 1;
    if (!marlGetStringDialog::askString(&owner, L"Please enter password for user: " + userName, password,
                                        hidden, L"Cashier In...", -1, 0))
        return false;
    EmployeeRecord employee;
    const bool accepted = authenticateUser(userName, password, employee) != 0;
    // Emptied as soon as the check is done, whichever way it went and before the error box opens.
    password.assign(nullptr);
    if (!accepted)
        owner.showErrorMessage(L"Invalid username and/or password", L"Invalid Credentials");
    return accepted;
}
