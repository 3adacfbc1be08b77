// SQL text of the reads that span several tables, run by the caller with a ReadOnlyCursor and read
// by column name. Movements count for the database's current store location only; every value
// in the text is a quoted literal with its quotes doubled. An empty argument restricts nothing;
// dates are "YYYYMMDD", both ends inclusive. `totals` asks for one summary row instead of the
// rows; `newestFirst` orders the rows descending. Line amounts are taken per line in cents, as the
// order document charges them: gross = quantity x (unit price + add-ons per unit).
#pragma once

#include "marlString.h"

// A customer's sale lines of settled orders (every column of line and header, with taxamount,
// discountamount and itemtotal), or SalesAmount, DiscountAmount and Tax1Amount..Tax3Amount.
marlString buildSalesLinesSql(const marlString& customerId, const marlString& fromDate,
                              const marlString& toDate, int totals, int newestFirst);
// A customer's returns: RETURN lines of settled orders with the returns table's rows of the same
// customer, product and day (rows: ReturnDate, ProductID, ReturnAmount, DiscountAmount,
// Tax1Amount..Tax3Amount, Quantity, Amount; always newest first), or per customer
// OrderCustomerID, ReturnAmount, DiscountAmount, Tax1Amount..Tax3Amount.
marlString buildReturnsSql(const marlString& customerId, const marlString& fromDate, const marlString& toDate,
                           int totals, int newestFirst);
// The same two of the orders that are not voided, held ones too: what the balance counts.
marlString buildChargedSalesLinesSql(const marlString& customerId, const marlString& fromDate,
                                     const marlString& toDate, int totals, int newestFirst);
marlString buildChargedReturnsSql(const marlString& customerId, const marlString& fromDate,
                                  const marlString& toDate, int totals, int newestFirst);
// A customer's payments but a voided order's (OrderNumber and every column), or Payments. A period
// that ended before a sale was voided keeps its payments, as the refunds below keep its change.
marlString buildPaymentsSql(const marlString& customerId, const marlString& fromDate,
                            const marlString& toDate, int totals, int newestFirst);
// The name the account's lists give the balance a customer was brought in with.
inline constexpr const wchar_t* kOpeningBalanceName = L"Opening Balance";
// The rows under the account's sales figure: the lines of every order that is not voided (Name,
// UpdateDateTime, OrderQuantity, UnitPrice, taxamount, discountamount, itemtotal, RowNumber) and,
// as a row of its own, a balance the customer was brought in owing: Name "Opening Balance",
// UpdateDateTime its date, itemtotal its amount, the other figures empty.
marlString buildAccountSalesRowsSql(const marlString& customerId, const marlString& fromDate,
                                    const marlString& toDate, int newestFirst);
// The rows under the account's payments figure: the payments but a voided order's (OrderNumber,
// PaymentDate, PaymentMethodName, PaymentAmount, LayawayItemID, RowNumber) and, as a row of its
// own, a credit the customer was brought in with: PaymentMethodName "Opening Balance", PaymentDate
// its date, PaymentAmount the credit as a positive amount.
marlString buildAccountPaymentsRowsSql(const marlString& customerId, const marlString& fromDate,
                                       const marlString& toDate, int newestFirst);
// A customer's refunds (every column), or Refunds.
marlString buildRefundsSql(const marlString& customerId, const marlString& fromDate, const marlString& toDate,
                           int totals, int newestFirst);
marlString buildFulfilmentHistorySql(const marlString& customerId, const marlString& fromDate,
                                     const marlString& toDate, int newestFirst);
marlString buildLayawayHistorySql(const marlString& customerId, const marlString& fromDate,
                                  const marlString& toDate, int newestFirst);
// Serial-numbered units out on rental with the customer and not returned since.
marlString buildRentedPartsSql(const marlString& customerId, int newestFirst);
// Repair orders that took a deposit, returned ones too.
marlString buildRepairDepositsSql(const marlString& customerId, int newestFirst);
// Repair orders not yet returned to their owner.
marlString buildOpenRepairOrdersSql(const marlString& customerId, const marlString& fromDate,
                                    const marlString& toDate, int newestFirst);

// One row per customer (only customerId's when given): CustomerID, CustomerName, sales, returns,
// payments (net of the orders' gratuities and surcharges, which charges holds), refunds and
// Balance = sales - returns - payments + refunds. Every order that is not voided counts, held ones
// too, as its save charged the balance; the payments of a voided order count nowhere, but for a
// period that ended before the void; what a void within the period handed back of a sale paid
// before it is among the period's refunds. A balance brought in with the customer counts on its
// day: among the sales when owed, among the payments when a credit.
marlString buildCustomerAccountSql(const marlString& customerId, const marlString& fromDate,
                                   const marlString& toDate);
// One row per product of the current location that is goods, neither a service nor the gift
// certificate (only productId's when given): ProductID, ProductName, sold, returnedquantity,
// AdjustmentQuantity, ReceivedInventory and CurrentInventory = returned + adjusted + received -
// sold (the lines of every order that is not voided, as their saves moved the stock). For a
// product kept by unit, sold and returnedquantity count the lines' units, and CurrentInventory is
// its units in stock.
marlString buildProductStockSql(const marlString& productId);
// One row for the product: ProductID and OnHand, its units in stock when it is kept by unit, else
// its stored CurrentInventory.
marlString buildProductOnHandSql(const marlString& productId);
// The products in stock (CurrentInventory above 0) with InventoryValue = CurrentInventory x Price.
marlString buildInventoryValueSql(const marlString& productId);
// Clock records with the clocked-in employee's FirstName and LastName.
marlString buildLaborReportSql(const marlString& fromDate, const marlString& toDate);
// Per employee: EmployeeID, FirstName, LastName and Amount = gratuities of settled orders + cash tips.
marlString buildGratuityReportSql(const marlString& fromDate, const marlString& toDate);
// Per employee: EmployeeID, FirstName, LastName, PayrollGrossPay, PayrollNetPay, PayrollDeductionsAmount.
marlString buildPayrollReportSql(const marlString& fromDate, const marlString& toDate,
                                 const marlString& employeeId);

// One customer's account over all dates, read from the account query: every screen and summary
// that shows a customer's figures takes them from here, so that each shows the balance the
// account holds.
struct CustomerAccountFigures {
    double sales = 0.0; // with the orders' gratuities and surcharges
    double returns = 0.0;
    double payments = 0.0; // whole, the part that paid those charges too
    double refunds = 0.0;
    double balance = 0.0; // the query's Balance: sales - returns - payments + refunds
};
// False (all 0) when no active customer has that id or the figures cannot be read.
bool readCustomerAccount(const marlString& customerId, CustomerAccountFigures& figures);

// The customer's account as the balance rebuild counts it (readCustomerAccount's figures);
// false (all 0) when no active customer has that id or the figures cannot be read.
bool computeCustomerAccountTotals(const marlString& customerId, double& sales, double& returns,
                                  double& refunds, double& payments);
