/*
 * Builds the SQL text of two reports, product stock and customer accounts, without running it.
 * Both follow one plan: each source table is summed in its own subquery, grouped by product or
 * customer, and the sums are then joined to the master row. Grouping first matters, because every
 * join then adds at most one row; joining the raw tables would multiply the sums by each other's
 * row counts. A small context object supplies the location and the quoting, and values from the
 * caller enter the text only through it.
 */
#include "BusinessQueries.h"

#include "IDatabase.h"
#include "RecordStore.h"
#include "marlDatabase.h"
#include "marlSqlText.h"

namespace {

// The location and dialect of the application's database, and the quoting of values for it.
class QueryContext {
public:
    // Without a database the defaults below stand. The cast gives null for a null pointer or
    // another kind of database, and the location then stays "1".
    QueryContext() {
        IDatabase* db = RecordStore::database();
        if (db != nullptr)
            m_dialect = db->getSqlDialect();
        if (auto* sqlDatabase = dynamic_cast<marlDatabase*>(db))
            m_location = sqlDatabase->getLocationId();
    }

    marlString quote(const marlString& value) const { return sqlQuote(value, m_dialect); }
    // Takes the bare table name, as it is also the prefix of the column. The result has no leading
    // AND, so it can open a WHERE clause.
    marlString atLocation(const marlString& table) const {
        return table + L".locationid=" + quote(m_location);
    }
    // " AND column=value" when the value is given.
    marlString equalTo(const marlString& column, const marlString& value) const {
        // An empty value adds no condition, which is how an empty id comes to mean every product
        // or customer. The leading AND means that another condition must stand before it.
        return value.isEmpty() ? marlString() : L" AND " + column + L"=" + quote(value);
    }
    // Both ends are inclusive and either may be left out: with only a start date, just the >=
    // condition is added.
    marlString within(const marlString& column, const marlString& from, const marlString& to) const {
        marlString text;
        if (!from.isEmpty())
            text += L" AND " + column + L">=" + quote(from);
        if (!to.isEmpty())
            text += L" AND " + column + L"<=" + quote(to);
        return text;
    }

private:
    int m_dialect = 4;
    marlString m_location = L"1";
};

// The status test in the WHERE clause also drops lines that have no order header, since their
// status is null. The text ends inside that clause, so further conditions can be appended with
// AND.
const wchar_t* const kSettledLines = L" FROM OrderDetail LEFT OUTER JOIN OrderHeader ON "
                                     L"OrderDetail.OrderID=OrderHeader.marluid WHERE "
                                     L"UPPER(OrderHeader.OrderStatus)='SETTLED'";
const wchar_t* const kReturnLine = L" AND UPPER(OrderDetail.ItemType)='RETURN'";
// The null test is needed because in SQL a null type compared with <> is not true; a line without
// a type would otherwise be neither a sale nor a return.
const wchar_t* const kSaleLine =
    L" AND (OrderDetail.ItemType IS NULL OR UPPER(OrderDetail.ItemType)<>'RETURN')";

// A product or customer with no rows in a source gets null from the outer join, and a single null
// would turn the whole sum into null.
marlString zeroIfNull(const marlString& expression) {
    return L"COALESCE(" + expression + L",0)";
}

} // namespace

// Stock is returns plus adjustments plus receipts minus sales. With 10 received, 5 sold, 1
// returned on an order, 2 in the returns table and an adjustment of -1, returned is 3 and the
// stock is 3 - 1 + 10 - 5 = 7. An empty product id lists every stocked product of the location.
marlString buildProductStockSql(const marlString& productId) {
    const QueryContext q;
    auto lineQuantities = [&](const wchar_t* kind) {
        return L"(SELECT OrderDetail.ProductID AS ProductID, SUM(COALESCE(OrderDetail.OrderQuantity,0)) AS "
               L"qty" +
               marlString(kSettledLines) + L" AND " + q.atLocation(L"OrderDetail") + kind +
               q.equalTo(L"OrderDetail.ProductID", productId) + L" GROUP BY OrderDetail.ProductID)";
    };
    // The same sum for tables that hold a quantity per row and have no order status to test. The
    // table name is made a marlString first, because two plain character pointers cannot be joined
    // with +.
    auto tableQuantities = [&](const wchar_t* table, const wchar_t* column) {
        const marlString t(table);
        return L"(SELECT " + t + L".ProductID AS ProductID, SUM(COALESCE(" + t + L"." + column +
               L",0)) AS qty FROM " + t + L" WHERE " + q.atLocation(t) +
               q.equalTo(t + L".ProductID", productId) + L" GROUP BY " + t + L".ProductID)";
    };
    const marlString sold = zeroIfNull(L"sold.qty");
    // Two terms without brackets: this may be added to other terms as it stands, but not
    // subtracted or multiplied.
    const marlString returned = zeroIfNull(L"orderreturn.qty") + L"+" + zeroIfNull(L"tablereturn.qty");
    const marlString adjusted = zeroIfNull(L"adjusted.qty");
    const marlString received = zeroIfNull(L"received.qty");
    marlString sql = L"SELECT Product.marluid AS ProductID, Product.Name AS ProductName, ROUND(" + sold +
                     L",2) AS sold, ROUND(" + returned + L",2) AS returnedquantity, ROUND(" + adjusted +
                     L",2) AS AdjustmentQuantity, ROUND(" + received + L",2) AS ReceivedInventory, ROUND(" +
                     returned + L"+" + adjusted + L"+" + received + L"-" + sold + L",2) AS CurrentInventory";
    sql += L" FROM Product";
    sql += L" LEFT OUTER JOIN " + lineQuantities(kSaleLine) + L" sold ON sold.ProductID=Product.marluid";
    sql += L" LEFT OUTER JOIN " + lineQuantities(kReturnLine) +
           L" orderreturn ON orderreturn.ProductID=Product.marluid";
    sql += L" LEFT OUTER JOIN " + tableQuantities(L"Returns", L"Quantity") +
           L" tablereturn ON tablereturn.ProductID=Product.marluid";
    sql += L" LEFT OUTER JOIN " + tableQuantities(L"InventoryAdjustment", L"AdjustmentQuantity") +
           L" adjusted ON adjusted.ProductID=Product.marluid";
    sql += L" LEFT OUTER JOIN " + tableQuantities(L"ProductInventory", L"Quantity") +
           L" received ON received.ProductID=Product.marluid";
    // Service products carry no stock and are left out; a product whose flag is null counts as
    // stocked.
    sql += L" WHERE (Product.IsServiceProduct IS NULL OR UPPER(Product.IsServiceProduct)<>'Y') AND " +
           q.atLocation(L"Product") + q.equalTo(L"Product.marluid", productId);
    return sql;
}

// The balance is sales minus returns minus payments plus refunds, each summed within the date
// range. Sales of 98, returns of 49, payments of 55 and refunds of 10 give 98 - 49 - 55 + 10 = 4
// still owed. Customers with no activity appear with zeros.
marlString buildCustomerAccountSql(const marlString& customerId, const marlString& fromDate,
                                   const marlString& toDate) {
    const QueryContext q;
    // Gross, discount and tax of the settled lines of one kind, per customer.
    auto lineSums = [&](const wchar_t* kind) {
        // Two pieces at 50 with a 10 percent discount and a tax amount of 8 give gross 100,
        // discount 10 and tax 8, which net() later turns into 98.
        const marlString gross = L"COALESCE(OrderDetail.OrderQuantity,0)*COALESCE(OrderDetail.UnitPrice,0)";
        return L"(SELECT OrderDetail.CustomerID AS CustomerID, SUM(" + gross + L") AS gross, SUM(" + gross +
               L"*COALESCE(OrderDetail.DiscountRate,0)/100) AS discount, "
               L"SUM(COALESCE(OrderDetail.Tax1Amount,0)+"
               L"COALESCE(OrderDetail.Tax2Amount,0)+COALESCE(OrderDetail.Tax3Amount,0)) AS tax" +
               marlString(kSettledLines) + L" AND " + q.atLocation(L"OrderDetail") + kind +
               q.equalTo(L"OrderDetail.CustomerID", customerId) +
               q.within(L"OrderDetail.lastupdatedate", fromDate, toDate) +
               L" GROUP BY OrderDetail.CustomerID)";
    };
    // The returns table keeps rates, not amounts.
    const marlString returnGross = L"COALESCE(Returns.Quantity,0)*COALESCE(Returns.UnitPrice,0)";
    // Here the tax is worked out from the rates on the gross, before the discount: one piece at 50
    // with rates of 5 and 3 gives a tax of 4, and with a 10 percent discount a net of 49.
    const marlString tableReturns =
        L"(SELECT Returns.CustomerID AS CustomerID, SUM(" + returnGross + L") AS gross, SUM(" + returnGross +
        L"*COALESCE(Returns.DiscountRate,0)/100) AS discount, SUM(" + returnGross +
        L"*(COALESCE(Returns.Tax1Rate,0)+COALESCE(Returns.Tax2Rate,0)+COALESCE(Returns.Tax3Rate,0))/100) AS "
        L"tax FROM Returns WHERE " +
        q.atLocation(L"Returns") + q.equalTo(L"Returns.CustomerID", customerId) +
        q.within(L"Returns.lastupdatedate", fromDate, toDate) + L" GROUP BY Returns.CustomerID)";
    // Each source is limited by its own lastupdatedate, so a payment counts by its own date and
    // not by that of its order.
    auto amountSum = [&](const wchar_t* table, const wchar_t* column) {
        const marlString t(table);
        return L"(SELECT " + t + L".CustomerID AS CustomerID, SUM(COALESCE(" + t + L"." + column +
               L",0)) AS amount FROM " + t + L" WHERE " + q.atLocation(t) +
               q.equalTo(t + L".CustomerID", customerId) +
               q.within(t + L".lastupdatedate", fromDate, toDate) + L" GROUP BY " + t + L".CustomerID)";
    };
    const marlString gratuities =
        L"(SELECT OrderHeader.CustomerID AS CustomerID, ROUND(SUM(COALESCE(OrderHeader.GratuityAmount,0)),2) "
        L"AS "
        L"amount FROM OrderHeader WHERE UPPER(OrderHeader.OrderStatus)='SETTLED' AND " +
        q.atLocation(L"OrderHeader") + q.equalTo(L"OrderHeader.CustomerID", customerId) +
        q.within(L"OrderHeader.lastupdatedate", fromDate, toDate) + L" GROUP BY OrderHeader.CustomerID)";

    // The brackets let the three-part amount be subtracted as a whole; without them the tax and
    // discount would change sign wrongly.
    auto net = [](const wchar_t* alias) {
        const marlString a(alias);
        return L"(" + zeroIfNull(a + L".gross") + L"+" + zeroIfNull(a + L".tax") + L"-" +
               zeroIfNull(a + L".discount") + L")";
    };
    const marlString sales = net(L"salelines");
    const marlString returns = net(L"returnlines") + L"+" + net(L"tablereturns");
    // Gratuities are not part of the sales figure, so they are taken out of the payments: 60 paid
    // with a gratuity of 5 settles 55.
    const marlString payments =
        L"(" + zeroIfNull(L"payments.amount") + L"-" + zeroIfNull(L"gratuities.amount") + L")";
    const marlString refunds = zeroIfNull(L"refunds.amount");
    // The balance subtracts the two kinds of return one by one, because the combined returns text
    // has no brackets around its sum and only its first part would be subtracted.
    marlString sql = L"SELECT Customer.marluid AS CustomerID, Customer.Name AS CustomerName, ROUND(" + sales +
                     L",2) AS sales, ROUND(" + returns + L",2) AS returns, ROUND(" + payments +
                     L",2) AS payments, ROUND(" + refunds + L",2) AS refunds, ROUND(" + sales + L"-" +
                     net(L"returnlines") + L"-" + net(L"tablereturns") + L"-" + payments + L"+" + refunds +
                     L",2) AS Balance FROM Customer";
    sql += L" LEFT OUTER JOIN " + gratuities + L" gratuities ON gratuities.CustomerID=Customer.marluid";
    sql +=
        L" LEFT OUTER JOIN " + lineSums(kSaleLine) + L" salelines ON salelines.CustomerID=Customer.marluid";
    sql += L" LEFT OUTER JOIN " + lineSums(kReturnLine) +
           L" returnlines ON returnlines.CustomerID=Customer.marluid";
    sql += L" LEFT OUTER JOIN " + tableReturns + L" tablereturns ON tablereturns.CustomerID=Customer.marluid";
    sql += L" LEFT OUTER JOIN " + amountSum(L"OrderPayment", L"PaymentAmount") +
           L" payments ON payments.CustomerID=Customer.marluid";
    sql += L" LEFT OUTER JOIN " + amountSum(L"Refund", L"RefundAmount") +
           L" refunds ON refunds.CustomerID=Customer.marluid";
    // The subqueries are already limited to this customer; this condition keeps the other
    // customers from being listed with zeros.
    if (!customerId.isEmpty())
        sql += L" WHERE Customer.marluid=" + q.quote(customerId);
    return sql;
}
