/*
 * Works out what voiding an order gives back by netting its payments against its refunds, method
 * by method. readVoidHandBack reads the order row, then the payments, then the refunds, and closes
 * each cursor before opening the next. Payments add to a method's part and refunds subtract from
 * it; cash parts are gathered apart so that they come first in byMethod. statement() turns the
 * result into one sentence. After a false return the result may be partly filled and is not to be
 * used.
 */
#include "VoidHandBack.h"

#include "PaymentMethodRecord.h"
#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "SqlParameters.h"

namespace {

// Half a cent: an amount rounded to two decimals is either 0 or at least 0.01 in size, so this
// limit parts the two without comparing doubles for equality.
constexpr double kCent = 0.005;

// A blank type counts as cash, so a payment or refund stored without one still lands in the cash
// part.
bool isCashType(const marlString& type) {
    marlString trimmed = type;
    trimmed.trim();
    return trimmed.isEmpty() || trimmed.equalsIgnoreCase(PaymentMethodRecord::paymentTypeCash());
}

// Adds the amount to the method's part, a new part at the end.
void addTo(std::vector<std::pair<marlString, double>>& parts, const marlString& name, double amount) {
    for (auto& [method, sum] : parts)
        if (method.equalsIgnoreCase(name)) {
            sum += amount;
            return;
        }
    parts.emplace_back(name, amount);
}

bool readRows(ReadOnlyCursor& cursor, const wchar_t* sql, const marlString& orderId, marlString& errorText) {
    SqlParameters values;
    values.addText(orderId);
    return RecordStore::runQuery(cursor, sql, values, &errorText);
}

// The error text is fetched before the cursor is closed. Each read must end here, since a loop
// that stopped on an error looks like one that ran out of rows.
bool ended(ReadOnlyCursor& cursor, marlString& errorText) {
    const bool failed = cursor.hasFailed();
    if (failed)
        errorText = cursor.getLastError();
    cursor.close();
    return !failed;
}

} // namespace

marlString VoidHandBack::statement() const {
    // Both tests are needed: Cash -20.00 and Card 20.00 total 0, yet money moves and the sentence
    // is still due.
    if (byMethod.empty() && roundToDecimals(total, 2) == 0.0)
        return marlString();
    marlString text = L"Voiding order " + orderNumber + L" hands back " + marlString::fromDouble(total, 2);
    const wchar_t* separator = L": ";
    for (const auto& [method, amount] : byMethod) {
        text += separator + method + L" " + marlString::fromDouble(amount, 2);
        separator = L", ";
    }
    return text;
}

bool readVoidHandBack(const marlString& orderId, VoidHandBack& handBack, marlString& errorText) {
    handBack = VoidHandBack();
    errorText = marlString();
    // The order row is read before the money: if the order changes between the reads, the stamp
    // kept is the older one, never one newer than the payments counted.
    ReadOnlyCursor header;
    if (!readRows(header, L"SELECT NativeID, updatedatetime FROM OrderHeader WHERE marluid=?", orderId,
                  errorText))
        return false;
    if (header.moveNext()) {
        handBack.orderNumber = header.getColumnValue(L"NativeID");
        handBack.stamp = header.getColumnValue(L"updatedatetime");
    }
    if (!ended(header, errorText))
        return false;

    // Every payment goes back by its own method, less what a refund handed back of it already;
    // the change given and returns paid out were cash, and come back into the drawer.
    struct Payment {
        marlString uid;
        marlString method;
    };
    std::vector<Payment> payments;
    std::vector<std::pair<marlString, double>> cash;
    std::vector<std::pair<marlString, double>> others;
    const marlString cashName = paymentMethodNameForType(PaymentMethodRecord::paymentTypeCash());
    const marlString cashMethod = cashName.isEmpty() ? PaymentMethodRecord::paymentTypeCash() : cashName;
    // Cash types share one name, so they add up to a single part whatever name their rows hold;
    // other types fall back to the type when the name is blank.
    auto partOf = [&](const marlString& type, const marlString& name) -> marlString {
        if (isCashType(type))
            return cashMethod;
        return name.isEmpty() ? type : name;
    };
    ReadOnlyCursor paid;
    if (!readRows(paid,
                  L"SELECT marluid, PaymentType, PaymentMethodName, PaymentAmount FROM OrderPayment WHERE "
                  L"OrderID=? ORDER BY NativeID, marluid",
                  orderId, errorText))
        return false;
    while (paid.moveNext()) {
        const marlString type = paid.getColumnValue(L"PaymentType");
        const marlString method = partOf(type, paid.getColumnValue(L"PaymentMethodName"));
        const double amount = roundToDecimals(paid.getColumnValue(L"PaymentAmount").toDouble(-1), 2);
        payments.push_back({paid.getColumnValue(L"marluid"), method});
        addTo(isCashType(type) ? cash : others, method, amount);
    }
    if (!ended(paid, errorText))
        return false;
    ReadOnlyCursor refunds;
    if (!readRows(refunds, L"SELECT OrderPaymentID, PaymentType, RefundAmount FROM Refund WHERE OrderID=?",
                  orderId, errorText))
        return false;
    while (refunds.moveNext()) {
        const marlString paymentId = refunds.getColumnValue(L"OrderPaymentID");
        const marlString type = refunds.getColumnValue(L"PaymentType");
        marlString method = partOf(type, marlString());
        // A refund linked to a payment takes that payment's method, so it lowers the right part;
        // one without a match keeps the method of its own type.
        for (const Payment& payment : payments)
            if (!paymentId.isEmpty() && payment.uid.equalsIgnoreCase(paymentId))
                method = payment.method;
        const double amount = roundToDecimals(refunds.getColumnValue(L"RefundAmount").toDouble(-1), 2);
        // Paying 50.00 in cash with 20.00 change leaves Cash 30.00. Paying 50.00 by card with
        // 10.00 cash change gives Cash -10.00 and Card 50.00, a total of 40.00.
        addTo(method.equalsIgnoreCase(cashMethod) ? cash : others, method, -amount);
    }
    if (!ended(refunds, errorText))
        return false;

    for (auto* parts : {&cash, &others})
        for (const auto& [method, amount] : *parts) {
            // Adding doubles can leave a tiny residue, so the sum is rounded again before the test
            // for zero.
            const double rounded = roundToDecimals(amount, 2);
            if (rounded > kCent || rounded < -kCent) {
                handBack.byMethod.emplace_back(method, rounded);
                handBack.total += rounded;
            }
        }
    handBack.total = roundToDecimals(handBack.total, 2);
    return true;
}
