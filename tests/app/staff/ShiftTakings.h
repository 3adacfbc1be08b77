// One day of takings around a shift opened at 13:00 on 10 March 2026, after the cashier's closed
// morning shift: rows before and after the shift's moment, the next day and the day before, two
// employees, two locations, cash, card and check. The sums the shift totals must give for it.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "ShiftTotals.h"

inline const std::string kShiftDay = "20260310";
inline const std::string kShiftStart = "20260310130000000";

inline std::vector<std::string> shiftTakingsStatements(const std::string& cashier, const std::string& other) {
    std::vector<std::string> sql;
    int n = 0;
    auto payment = [&](const std::string& date, const std::string& amount, const std::string& method,
                       const std::string& employee, const std::string& location, const std::string& written) {
        sql.push_back("INSERT INTO OrderPayment (marluid, PaymentDate, PaymentAmount, PaymentMethodName, "
                      "EmployeeID, locationid, updatedatetime) VALUES ('p" +
                      std::to_string(++n) + "', '" + date + "', " + amount + ", '" + method + "', '" +
                      employee + "', '" + location + "', '" + written + "')");
    };
    auto refund = [&](const std::string& date, const std::string& amount, const std::string& employee,
                      const std::string& written, const std::string& type = "") {
        sql.push_back("INSERT INTO Refund (marluid, RefundDate, RefundAmount, EmployeeID, locationid, "
                      "updatedatetime, PaymentType) VALUES ('r" +
                      std::to_string(++n) + "', '" + date + "', " + amount + ", '" + employee + "', '1', '" +
                      written + "', '" + type + "')");
    };
    auto expense = [&](const std::string& date, const std::string& amount, const std::string& employee,
                       const std::string& written) {
        sql.push_back("INSERT INTO Expense (marluid, lastupdatedate, PaymentAmount, PaidByID, locationid, "
                      "updatedatetime) VALUES ('x" +
                      std::to_string(++n) + "', '" + date + "', " + amount + ", '" + employee + "', '1', '" +
                      written + "')");
    };
    payment(kShiftDay, "10", "Cash", cashier, "1", "20260310090000000"); // the morning shift's
    payment(kShiftDay, "20", "Cash", cashier, "1", "20260310130000000"); // at the very start
    payment(kShiftDay, "30", "Visa", cashier, "1", "20260310150000000");
    payment(kShiftDay, "40", "Check", cashier, "2", "20260310150000000"); // another location
    payment("20260311", "50", "Check", cashier, "1", "20260311010000000");
    payment(kShiftDay, "60", "Cash", other, "1", "20260310140000000");
    payment("20260309", "70", "Cash", cashier, "1", "20260309140000000");
    refund(kShiftDay, "5", cashier, "20260310140000000");
    refund(kShiftDay, "7", cashier, "20260310100000000");
    refund("20260311", "1.5", other, "20260311100000000");
    // Handed back by another method than cash: a refund issued by check, a card payment cleared.
    refund(kShiftDay, "2.5", cashier, "20260310150000000", "Check");
    refund(kShiftDay, "3.5", cashier, "20260310160000000", "Other");
    expense(kShiftDay, "3", cashier, "20260310170000000");
    expense(kShiftDay, "4", cashier, "20260310110000000");
    // The payment of a sale voided since counts nowhere.
    sql.push_back("INSERT INTO OrderHeader (marluid, OrderStatus, locationid) VALUES ('ov', 'Voided', '1')");
    sql.push_back(
        "INSERT INTO OrderPayment (marluid, OrderID, PaymentDate, PaymentAmount, PaymentMethodName, "
        "EmployeeID, locationid, updatedatetime) VALUES ('pv', 'ov', '" +
        kShiftDay + "', 80, 'Visa', '" + cashier + "', '1', '20260310150000000')");
    return sql;
}

// Two sales voided on that day by the cashier, besides the takings above: one of the morning
// shift, 90 in cash with 9 of change and 30 by card, voided at 18:00 after the morning shift was
// closed at noon, and one of this shift, 40 with 4 of change, voided within it at 16:00.
inline std::vector<std::string> voidedTakingsStatements(const std::string& cashier) {
    std::vector<std::string> sql;
    sql.push_back(
        "INSERT INTO OrderHeader (marluid, OrderStatus, locationid, VoidDateTime, VoidedByID) VALUES "
        "('ol', 'Voided', '1', '20260310180000000', '" +
        cashier + "'), ('ow', 'Voided', '1', '20260310160000000', '" + cashier + "')");
    for (const auto& [order, amount, change, written] : {std::tuple{"ol", "90", "9", "20260310090000000"},
                                                         std::tuple{"ow", "40", "4", "20260310140000000"}}) {
        sql.push_back(
            "INSERT INTO OrderPayment (marluid, OrderID, PaymentDate, PaymentAmount, PaymentMethodName, "
            "EmployeeID, locationid, updatedatetime) VALUES ('p" +
            std::string(order) + "', '" + order + "', '" + kShiftDay + "', " + amount + ", 'Cash', '" +
            cashier + "', '1', '" + written + "')");
        sql.push_back(
            "INSERT INTO Refund (marluid, OrderID, RefundDate, RefundAmount, EmployeeID, locationid, "
            "updatedatetime) VALUES ('r" +
            std::string(order) + "', '" + order + "', '" + kShiftDay + "', " + change + ", '" + cashier +
            "', '1', '" + written + "')");
    }
    sql.push_back("INSERT INTO OrderPayment (marluid, OrderID, PaymentDate, PaymentAmount, PaymentType, "
                  "PaymentMethodName, EmployeeID, locationid, updatedatetime) VALUES ('plc', 'ol', '" +
                  kShiftDay + "', 30, 'Other', 'Card', '" + cashier + "', '1', '20260310090000000')");
    return sql;
}

// The sums with the voided sales planted too: a void within a period leaves the sale out of it,
// one after the period's end leaves the period as it was, and what a void handed back of a sale
// paid before the period is a refund of the period, on the shift of whoever voided.
inline void expectVoidedShiftTotals(const std::string& cashier, const std::string& other) {
    const marlString end = L"22001231235959999";
    const marlString start = marlString::fromUtf8(kShiftStart);
    const marlString me = marlString::fromUtf8(cashier);
    const marlString him = marlString::fromUtf8(other);
    const marlString morning = L"20260310080000000";
    const marlString noon = L"20260310120000000";
    struct Case {
        const char* what;
        std::function<double(marlString*)> sum;
        double expected;
    };
    const std::vector<Case> cases = {
        {"payments", [&](marlString* e) { return sumPaymentsForPeriod(start, end, L"", me, e); }, 100},
        {"payments, administrator",
         [&](marlString* e) { return sumPaymentsForPeriod(start, end, L"", L"0", e); }, 160},
        {"payments, whole days",
         [&](marlString* e) { return sumPaymentsForPeriod(L"20260310", L"20260311", L"", me, e); }, 110},
        {"payments, the morning shift closed before its sale was voided",
         [&](marlString* e) { return sumPaymentsForPeriod(morning, noon, L"", me, e); }, 10 + 90 + 30},
        {"refunds with what the void handed back",
         [&](marlString* e) { return sumRefundsForPeriod(start, end, L"", me, e); }, 5 + 81},
        {"refunds, administrator",
         [&](marlString* e) { return sumRefundsForPeriod(start, end, L"", L"0", e); }, 6.5 + 81},
        {"refunds, another cashier",
         [&](marlString* e) { return sumRefundsForPeriod(start, end, L"", him, e); }, 1.5},
        {"refunds, another customer",
         [&](marlString* e) { return sumRefundsForPeriod(start, end, L"c'1", me, e); }, 0},
        {"refunds, the morning shift keeps the change it gave",
         [&](marlString* e) { return sumRefundsForPeriod(morning, noon, L"", me, e); }, 7 + 9},
        {"refunds, whole days: sale and void of one period",
         [&](marlString* e) { return sumRefundsForPeriod(L"20260310", L"20260311", L"", me, e); }, 12},
        {"refunds by other methods, with the card's part of the void apart from its cash",
         [&](marlString* e) { return sumNonCashRefundsForPeriod(start, end, L"", me, e); }, 2.5 + 3.5 + 30},
        {"refunds by other methods, the morning shift",
         [&](marlString* e) { return sumNonCashRefundsForPeriod(morning, noon, L"", me, e); }, 0},
    };
    for (const Case& c : cases) {
        marlString error;
        EXPECT_DOUBLE_EQ(c.sum(&error), c.expected) << c.what;
        EXPECT_EQ(error.toUtf8(), "") << c.what;
    }
    std::vector<std::pair<std::wstring, double>> pairs;
    for (const auto& [name, total] : sumPaymentsByMethodForPeriod(morning, noon, L"", me))
        pairs.emplace_back(name.str(), total);
    std::sort(pairs.begin(), pairs.end());
    EXPECT_EQ(pairs, (std::vector<std::pair<std::wstring, double>>{{L"Card", 30}, {L"Cash", 100}}));
}

// Runs the table of sums and captions over the database that the application has open.
inline void expectShiftTotals(const std::string& cashier) {
    const marlString end = L"22001231235959999";
    const marlString start = marlString::fromUtf8(kShiftStart);
    const marlString me = marlString::fromUtf8(cashier);
    struct Case {
        const char* what;
        std::function<double(marlString*)> sum;
        double expected;
    };
    const std::vector<Case> cases = {
        {"payments", [&](marlString* e) { return sumPaymentsForPeriod(start, end, L"", me, e); }, 100},
        {"payments, administrator",
         [&](marlString* e) { return sumPaymentsForPeriod(start, end, L"", L"0", e); }, 160},
        {"payments, nobody", [&](marlString* e) { return sumPaymentsForPeriod(start, end, L"", L"", e); },
         160},
        {"payments, whole days",
         [&](marlString* e) { return sumPaymentsForPeriod(L"20260310", L"20260311", L"", me, e); }, 110},
        {"payments, another customer",
         [&](marlString* e) { return sumPaymentsForPeriod(start, end, L"c'1", me, e); }, 0},
        {"refunds", [&](marlString* e) { return sumRefundsForPeriod(start, end, L"", me, e); }, 5},
        {"refunds, administrator",
         [&](marlString* e) { return sumRefundsForPeriod(start, end, L"", L"0", e); }, 6.5},
        {"refunds by other methods, apart from the cash",
         [&](marlString* e) { return sumNonCashRefundsForPeriod(start, end, L"", me, e); }, 2.5 + 3.5},
        {"paid-outs", [&](marlString* e) { return sumExpensesForPeriod(start, end, L"", me, e); }, 3},
        {"paid-outs before the end",
         [&](marlString* e) { return sumExpensesForPeriod(start, L"20260310160000000", L"", me, e); }, 0},
    };
    for (const Case& c : cases) {
        marlString error;
        EXPECT_DOUBLE_EQ(c.sum(&error), c.expected) << c.what;
        EXPECT_EQ(error.toUtf8(), "") << c.what;
    }
    std::vector<std::pair<std::wstring, double>> pairs;
    for (const auto& [name, total] : sumPaymentsByMethodForPeriod(start, end, L"", me))
        pairs.emplace_back(name.str(), total);
    std::sort(pairs.begin(), pairs.end());
    EXPECT_EQ(pairs,
              (std::vector<std::pair<std::wstring, double>>{{L"Cash", 20}, {L"Check", 50}, {L"Visa", 30}}));
}
