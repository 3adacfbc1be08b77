/*
 * Fills a test database with fixed business rows by running literal SQL statements, then turns
 * what the reports give back into plain strings that tests can compare. Planting comes first: the
 * second set of statements refers to products, orders and fuel grades of the first. Results come
 * by two paths, from a query run on the application's database or from the rows a report viewer
 * has stored. Rows kept as maps have lower-case column names as keys, and the lookups lower the
 * asked name too, so the letter case of a column never matters. The last helpers join chosen
 * columns into one line, with small numbers brought to two decimals.
 */
#include "ReportFixture.h"

#include "ReadOnlyCursor.h"
#include "SqlParameters.h"
#include "marlApplication.h"
#include "marlDisplayFormat.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

// Each figure beside its row; the expected report rows in the tests follow from these.
const char* const kRows[] = {
    // Products: three of location 1, a service and one of location 2.
    "INSERT INTO Product(marluid, locationid, isactive, Name, Price, IsServiceProduct) VALUES('p1', '1', "
    "'Y', "
    "'Widget', 100, 'N')",
    "INSERT INTO Product(marluid, locationid, isactive, Name, Price, IsServiceProduct) VALUES('p2', '1', "
    "'Y', "
    "'Gadget', 10, NULL)",
    "INSERT INTO Product(marluid, locationid, isactive, Name, Price, IsServiceProduct) VALUES('p3', '1', "
    "'Y', 'Bolt', "
    "2, 'N')",
    "INSERT INTO Product(marluid, locationid, isactive, Name, Price, IsServiceProduct) VALUES('svc', '1', "
    "'Y', "
    "'Service', 30, 'Y')",
    "INSERT INTO Product(marluid, locationid, isactive, Name, Price, IsServiceProduct) VALUES('far', '2', "
    "'Y', 'Far', "
    "1, 'N')",
    // The SKUs by which people know the goods.
    "UPDATE Product SET Sku='WID-100' WHERE marluid='p1'",
    "UPDATE Product SET Sku='GAD-10' WHERE marluid='p2'",
    "UPDATE Product SET Sku='BOLT-2' WHERE marluid='p3'",
    "INSERT INTO Customer(marluid, locationid, isactive, Name) VALUES('ann', '1', 'Y', 'Ann')",
    "INSERT INTO Customer(marluid, locationid, isactive, Name) VALUES('bob', '1', 'Y', 'Bob')",
    "INSERT INTO Customer(marluid, locationid, isactive, Name) VALUES('cat', '1', 'Y', 'Cat')",
    "INSERT INTO Customer(marluid, locationid, isactive, Name) VALUES('dan', '2', 'Y', 'Dan')",
    // o1 settled, o2 new, o3 voided, o4 of location 2, o5 settled in lower case.
    "INSERT INTO OrderHeader(marluid, locationid, isactive, lastupdatedate, CustomerID, OrderStatus) "
    "VALUES('o1', "
    "'1', 'Y', '20240305', 'ann', 'Settled')",
    "INSERT INTO OrderHeader(marluid, locationid, isactive, lastupdatedate, CustomerID, OrderStatus) "
    "VALUES('o2', "
    "'1', 'Y', '20240305', 'ann', 'New')",
    "INSERT INTO OrderHeader(marluid, locationid, isactive, lastupdatedate, CustomerID, OrderStatus) "
    "VALUES('o3', "
    "'1', 'Y', '20240305', 'ann', 'Voided')",
    "INSERT INTO OrderHeader(marluid, locationid, isactive, lastupdatedate, CustomerID, OrderStatus) "
    "VALUES('o4', "
    "'2', 'Y', '20240305', 'ann', 'Settled')",
    "INSERT INTO OrderHeader(marluid, locationid, isactive, lastupdatedate, CustomerID, OrderStatus) "
    "VALUES('o5', "
    "'1', 'Y', '20240305', 'bob', 'settled')",
    // d1 D1: 1 x 100.00, 10 % off, commission 5, cost 50, tax 8.00; not shipped.
    "INSERT INTO OrderDetail(marluid, OrderID, ProductID, CustomerID, ItemType, OrderQuantity, "
    "ShippedQuantity, "
    "UnitPrice, AddOnsPricePerUnit, DiscountRate, CommissionRate, ProductCost, Tax1Amount, Tax2Amount, "
    "Tax3Amount, "
    "locationid, isactive, lastupdatedate, updatedatetime) VALUES('d1', 'o1', 'p1', 'ann', 'SALE', 1, 0, "
    "100, 0, 10, "
    "5, 50, 8, 0, 0, '1', 'Y', '20240305', '20240305101500000')",
    // d2 D2: 2 x (10.00 + 1.50 of add-ons) = 23.00, tax 1.84, cost 4; shipped.
    "INSERT INTO OrderDetail(marluid, OrderID, ProductID, CustomerID, ItemType, OrderQuantity, "
    "ShippedQuantity, "
    "UnitPrice, AddOnsPricePerUnit, DiscountRate, CommissionRate, ProductCost, Tax1Amount, Tax2Amount, "
    "Tax3Amount, "
    "locationid, isactive, lastupdatedate, updatedatetime) VALUES('d2', 'o1', 'p2', 'ann', 'SALE', 2, 2, 10, "
    "1.5, 0, "
    "0, 4, 1.84, 0, 0, '1', 'Y', '20240306', '20240306101500000')",
    // d3 D2: a RETURN of d1 for Bob: 100.00, 10 % off, tax 8.00.
    "INSERT INTO OrderDetail(marluid, OrderID, ProductID, CustomerID, ItemType, OrderQuantity, "
    "ShippedQuantity, "
    "UnitPrice, AddOnsPricePerUnit, DiscountRate, CommissionRate, ProductCost, Tax1Amount, Tax2Amount, "
    "Tax3Amount, "
    "locationid, isactive, lastupdatedate, updatedatetime) VALUES('d3', 'o1', 'p1', 'bob', 'RETURN', 1, 0, "
    "100, 0, "
    "10, 0, 0, 8, 0, 0, '1', 'Y', '20240306', '20240306111500000')",
    // d4 D2: no item type is a sale: 5 x 2.00; shipped quantity never written.
    "INSERT INTO OrderDetail(marluid, OrderID, ProductID, CustomerID, ItemType, OrderQuantity, "
    "ShippedQuantity, "
    "UnitPrice, AddOnsPricePerUnit, DiscountRate, CommissionRate, ProductCost, Tax1Amount, Tax2Amount, "
    "Tax3Amount, "
    "locationid, isactive, lastupdatedate, updatedatetime) VALUES('d4', 'o1', 'p3', 'ann', NULL, 5, NULL, 2, "
    "0, 0, "
    "0, 0, 0, 0, 0, '1', 'Y', '20240306', '20240306121500000')",
    // d5 D1: a return in lower case of 1 x 2.00 for Bob.
    "INSERT INTO OrderDetail(marluid, OrderID, ProductID, CustomerID, ItemType, OrderQuantity, "
    "ShippedQuantity, "
    "UnitPrice, AddOnsPricePerUnit, DiscountRate, CommissionRate, ProductCost, Tax1Amount, Tax2Amount, "
    "Tax3Amount, "
    "locationid, isactive, lastupdatedate, updatedatetime) VALUES('d5', 'o5', 'p3', 'bob', 'return', 1, 0, "
    "2, 0, 0, "
    "0, 0, 0, 0, 0, '1', 'Y', '20240305', '20240305131500000')",
    // Lines that never count: new, voided, and of location 2.
    "INSERT INTO OrderDetail(marluid, OrderID, ProductID, CustomerID, ItemType, OrderQuantity, "
    "ShippedQuantity, "
    "UnitPrice, AddOnsPricePerUnit, DiscountRate, CommissionRate, ProductCost, Tax1Amount, Tax2Amount, "
    "Tax3Amount, "
    "locationid, isactive, lastupdatedate, updatedatetime) VALUES('d6', 'o2', 'p1', 'ann', 'SALE', 9, 0, "
    "1000, 0, 0, "
    "0, 0, 70, 0, 0, '1', 'Y', '20240305', '20240305141500000')",
    "INSERT INTO OrderDetail(marluid, OrderID, ProductID, CustomerID, ItemType, OrderQuantity, "
    "ShippedQuantity, "
    "UnitPrice, AddOnsPricePerUnit, DiscountRate, CommissionRate, ProductCost, Tax1Amount, Tax2Amount, "
    "Tax3Amount, "
    "locationid, isactive, lastupdatedate, updatedatetime) VALUES('d7', 'o3', 'p1', 'ann', 'SALE', 9, 0, "
    "1000, 0, 0, "
    "0, 0, 70, 0, 0, '1', 'Y', '20240305', '20240305151500000')",
    "INSERT INTO OrderDetail(marluid, OrderID, ProductID, CustomerID, ItemType, OrderQuantity, "
    "ShippedQuantity, "
    "UnitPrice, AddOnsPricePerUnit, DiscountRate, CommissionRate, ProductCost, Tax1Amount, Tax2Amount, "
    "Tax3Amount, "
    "locationid, isactive, lastupdatedate, updatedatetime) VALUES('d8', 'o4', 'p1', 'ann', 'SALE', 7, 0, "
    "500, 0, 0, "
    "0, 0, 70, 0, 0, '2', 'Y', '20240305', '20240305161500000')",
    // Stand-alone returns: r1 D3 2 x 10.00, 50 % off, tax rate 8 of the 10.00 paid (0.80 back); r2 D2
    // 1 x 2.00; r3 elsewhere.
    "INSERT INTO Returns(marluid, ProductID, CustomerID, Quantity, UnitPrice, DiscountRate, Tax1Rate, "
    "Tax2Rate, "
    "Tax3Rate, locationid, isactive, lastupdatedate) VALUES('r1', 'p2', 'ann', 2, 10, 50, 8, 0, 0, '1', 'Y', "
    "'20240310')",
    "INSERT INTO Returns(marluid, ProductID, CustomerID, Quantity, UnitPrice, DiscountRate, Tax1Rate, "
    "Tax2Rate, "
    "Tax3Rate, locationid, isactive, lastupdatedate) VALUES('r2', 'p3', 'ann', 1, 2, 0, 0, 0, 0, '1', 'Y', "
    "'20240306')",
    "INSERT INTO Returns(marluid, ProductID, CustomerID, Quantity, UnitPrice, DiscountRate, Tax1Rate, "
    "Tax2Rate, "
    "Tax3Rate, locationid, isactive, lastupdatedate) VALUES('r3', 'p1', 'ann', 5, 100, 0, 8, 0, 0, '2', 'Y', "
    "'20240305')",
    // Payments: 50 on o1 (D1), 20 of the walk-in customer on a layaway (D2), 7 on the new o2 (D1),
    // 999 elsewhere. Each carries gateway texts that no report may show.
    "INSERT INTO OrderPayment(marluid, OrderID, LayawayItemID, CustomerID, PaymentDate, PaymentAmount, "
    "PaymentReferenceNo, GatewayTransactionID, GatewayAuthorizationCode, locationid, isactive, "
    "lastupdatedate) "
    "VALUES('pay1', 'o1', '', 'ann', '20240305', 50, 'CARDREF4111', 'GWTX1', 'AUTH1', '1', 'Y', '20240305')",
    "INSERT INTO OrderPayment(marluid, OrderID, LayawayItemID, CustomerID, PaymentDate, PaymentAmount, "
    "PaymentReferenceNo, GatewayTransactionID, GatewayAuthorizationCode, locationid, isactive, "
    "lastupdatedate) "
    "VALUES('pay2', '', 'LAY1', '99999999', '20240306', 20, 'CARDREF4222', 'GWTX2', 'AUTH2', '1', 'Y', "
    "'20240306')",
    "INSERT INTO OrderPayment(marluid, OrderID, LayawayItemID, CustomerID, PaymentDate, PaymentAmount, "
    "PaymentReferenceNo, GatewayTransactionID, GatewayAuthorizationCode, locationid, isactive, "
    "lastupdatedate) "
    "VALUES('pay4', 'o2', '', 'ann', '20240301', 7, '', '', '', '1', 'Y', '20240305')",
    "INSERT INTO OrderPayment(marluid, OrderID, LayawayItemID, CustomerID, PaymentDate, PaymentAmount, "
    "PaymentReferenceNo, GatewayTransactionID, GatewayAuthorizationCode, locationid, isactive, "
    "lastupdatedate) "
    "VALUES('pay3', 'o4', '', 'ann', '20240305', 999, '', '', '', '2', 'Y', '20240305')",
    // The payments' methods: one named by its method, one by its type alone. The layaway item paid.
    "UPDATE OrderPayment SET PaymentType='Cash', PaymentMethodName='Cash Drawer' WHERE marluid='pay1'",
    "UPDATE OrderPayment SET PaymentType='Check' WHERE marluid='pay2'",
    "INSERT INTO Layaway(marluid, CustomerID, ProductID, Sku, Name, OrderQuantity, UnitPrice, locationid, "
    "isactive, lastupdatedate) VALUES('LAY1', '99999999', 'p2', 'GAD-10', 'Gadget', 1, 10, '1', 'Y', "
    "'20240306')",
    // Airtime: 30 without a reference (D1), 40 with one (D1), 5 with an empty one (D2), 100 elsewhere.
    "INSERT INTO AirtimePayment(marluid, EntryDate, IMEI, Telephone, Description, PaymentAmount, "
    "ReferenceNumber, "
    "CustomerID, locationid, isactive, lastupdatedate) VALUES('a1', '20240305', 'IMEI1', '555-1', 'Top-up', "
    "30, NULL, "
    "'ann', '1', 'Y', '20240305')",
    "INSERT INTO AirtimePayment(marluid, EntryDate, IMEI, Telephone, Description, PaymentAmount, "
    "ReferenceNumber, "
    "CustomerID, locationid, isactive, lastupdatedate) VALUES('a2', '20240305', 'IMEI2', '555-2', 'Carrier', "
    "40, "
    "'REF9', 'ann', '1', 'Y', '20240305')",
    "INSERT INTO AirtimePayment(marluid, EntryDate, IMEI, Telephone, Description, PaymentAmount, "
    "ReferenceNumber, "
    "CustomerID, locationid, isactive, lastupdatedate) VALUES('a3', '20240306', 'IMEI3', '555-3', 'Top-up', "
    "5, '', "
    "'bob', '1', 'Y', '20240306')",
    "INSERT INTO AirtimePayment(marluid, EntryDate, IMEI, Telephone, Description, PaymentAmount, "
    "ReferenceNumber, "
    "CustomerID, locationid, isactive, lastupdatedate) VALUES('a4', '20240305', 'IMEI4', '555-4', 'Far', "
    "100, NULL, "
    "'ann', '2', 'Y', '20240305')",
    // A paid-out of 15 on D1, edited on D3; one elsewhere.
    "INSERT INTO Expense(marluid, PaymentDate, PaymentAmount, locationid, isactive, lastupdatedate) "
    "VALUES('e1', "
    "'20240305', 15, '1', 'Y', '20240310')",
    "INSERT INTO Expense(marluid, PaymentDate, PaymentAmount, locationid, isactive, lastupdatedate) "
    "VALUES('e2', "
    "'20240305', 99, '2', 'Y', '20240305')",
    "INSERT INTO Refund(marluid, CustomerID, RefundAmount, locationid, isactive, lastupdatedate) "
    "VALUES('f1', 'ann', "
    "6, '1', 'Y', '20240306')",
    "INSERT INTO Refund(marluid, CustomerID, RefundAmount, locationid, isactive, lastupdatedate) "
    "VALUES('f2', 'ann', "
    "55, '2', 'Y', '20240305')",
    // Stock: 10 of p1 received, p2 adjusted by -5.
    "INSERT INTO ProductInventory(marluid, ProductID, Quantity, locationid, isactive, lastupdatedate) "
    "VALUES('i1', "
    "'p1', 10, '1', 'Y', '20240301')",
    "INSERT INTO InventoryAdjustment(marluid, ProductID, AdjustmentQuantity, locationid, isactive, "
    "lastupdatedate) "
    "VALUES('j1', 'p2', -5, '1', 'Y', '20240301')",
    // Shipments.
    "INSERT INTO OrderFullfilment(marluid, CustomerID, OrderID, ProductID, Quantity, locationid, isactive, "
    "lastupdatedate) VALUES('ff1', 'ann', 'o1', 'p1', 1, '1', 'Y', '20240305')",
    "INSERT INTO OrderFullfilment(marluid, CustomerID, OrderID, ProductID, Quantity, locationid, isactive, "
    "lastupdatedate) VALUES('ff2', 'ann', 'o1', 'p2', 2, '1', 'Y', '20240306')",
    "INSERT INTO OrderFullfilment(marluid, CustomerID, OrderID, ProductID, Quantity, locationid, isactive, "
    "lastupdatedate) VALUES('ff3', 'bob', 'o5', 'p3', 1, '1', 'Y', '20240306')",
    "INSERT INTO OrderFullfilment(marluid, CustomerID, OrderID, ProductID, Quantity, locationid, isactive, "
    "lastupdatedate) VALUES('ff4', 'ann', 'o4', 'p1', 7, '2', 'Y', '20240305')",
    // Costing: p1 10 + 5.50, p2 3.
    "INSERT INTO ProductCosting(marluid, ProductID, Cost, locationid, isactive) VALUES('c1', 'p1', 10, '1', "
    "'Y')",
    "INSERT INTO ProductCosting(marluid, ProductID, Cost, locationid, isactive) VALUES('c2', 'p1', 5.5, '1', "
    "'Y')",
    "INSERT INTO ProductCosting(marluid, ProductID, Cost, locationid, isactive) VALUES('c3', 'p2', 3, '1', "
    "'Y')",
    // Rental units: S1 out and never returned, S2 returned, S3 never rented, S4 out to a customer
    // without a row, S5 elsewhere.
    "INSERT INTO ProductPart(marluid, ProductID, SerialNumber, RentalStartDateTime, "
    "RentalLastReturnDateTime, "
    "RentedByCustomerID, locationid, isactive) VALUES('u1', 'p1', 'S1', '20240301100000', NULL, 'ann', '1', "
    "'Y')",
    "INSERT INTO ProductPart(marluid, ProductID, SerialNumber, RentalStartDateTime, "
    "RentalLastReturnDateTime, "
    "RentedByCustomerID, locationid, isactive) VALUES('u2', 'p1', 'S2', '20240301100000', '20240302100000', "
    "'bob', "
    "'1', 'Y')",
    "INSERT INTO ProductPart(marluid, ProductID, SerialNumber, RentalStartDateTime, "
    "RentalLastReturnDateTime, "
    "RentedByCustomerID, locationid, isactive) VALUES('u3', 'p1', 'S3', '', '', '', '1', 'Y')",
    "INSERT INTO ProductPart(marluid, ProductID, SerialNumber, RentalStartDateTime, "
    "RentalLastReturnDateTime, "
    "RentedByCustomerID, locationid, isactive) VALUES('u4', 'p2', 'S4', '20240303120000', '', 'ghost', '1', "
    "'Y')",
    "INSERT INTO ProductPart(marluid, ProductID, SerialNumber, RentalStartDateTime, "
    "RentalLastReturnDateTime, "
    "RentedByCustomerID, locationid, isactive) VALUES('u5', 'far', 'S5', '20240301100000', NULL, 'ann', '2', "
    "'Y')",
    "INSERT INTO ProductRentalHistory(marluid, SerialNumber, RentedByCustomerID, RentalDateTime, "
    "RentalReturnDateTime, locationid, isactive) VALUES('h1', 'S1', 'ann', '20240305235959', '', '1', 'Y')",
    "INSERT INTO ProductRentalHistory(marluid, SerialNumber, RentedByCustomerID, RentalDateTime, "
    "RentalReturnDateTime, locationid, isactive) VALUES('h2', 'S2', 'bob', '20240306000000', "
    "'20240306180000', '1', "
    "'Y')",
    "INSERT INTO ProductRentalHistory(marluid, SerialNumber, RentedByCustomerID, RentalDateTime, "
    "RentalReturnDateTime, locationid, isactive) VALUES('h3', 'S5', 'ann', '20240305100000', '', '2', 'Y')",
    "INSERT INTO RepairOrder(marluid, EntryDate, IMEI, Telephone, RepairStatus, ReturnedToOwner, "
    "ReturnedToOwnerDate, CustomerID, locationid, isactive) VALUES('rp1', '20240305', 'IMEI1', '555-1', "
    "'Done', 'Y', "
    "'20240306', 'ann', '1', 'Y')",
    "INSERT INTO RepairOrder(marluid, EntryDate, IMEI, Telephone, RepairStatus, ReturnedToOwner, "
    "ReturnedToOwnerDate, CustomerID, locationid, isactive) VALUES('rp2', '20240306', 'IMEI5', '555-5', "
    "'Open', 'N', "
    "'', 'bob', '1', 'Y')",
    // Fuel: three grades; sales 10 + 5 gallons of Regular on D1, 12.5 of Premium on D2, 15 of
    // Diesel on D2 filed by its grade's number before it was mapped, one of an unknown grade and
    // one elsewhere; deliveries of 1000 at 2.5 and 200 at 3.
    "INSERT INTO FuelType(marluid, Name, locationid, isactive) VALUES('ft1', 'Regular', '1', 'Y')",
    "INSERT INTO FuelType(marluid, Name, locationid, isactive) VALUES('ft2', 'Premium', '1', 'N')",
    "INSERT INTO FuelType(marluid, Name, MappedFuelGradeID, locationid, isactive) VALUES('ft3', 'Diesel', "
    "'099', '1', 'Y')",
    "INSERT INTO FuelSale(marluid, EntryDate, FuelTypeID, Gallons, Amount, StickReading, locationid, "
    "isactive) VALUES('fs6', '20240306', '099', 15, 37.49, 0, '1', 'Y')",
    "INSERT INTO FuelSale(marluid, EntryDate, FuelTypeID, Gallons, Amount, StickReading, locationid, "
    "isactive) "
    "VALUES('fs1', '20240305', 'ft1', 10, 30, 900, '1', 'Y')",
    "INSERT INTO FuelSale(marluid, EntryDate, FuelTypeID, Gallons, Amount, StickReading, locationid, "
    "isactive) "
    "VALUES('fs2', '20240305', 'ft1', 5, 15, 895, '1', 'Y')",
    "INSERT INTO FuelSale(marluid, EntryDate, FuelTypeID, Gallons, Amount, StickReading, locationid, "
    "isactive) "
    "VALUES('fs3', '20240306', 'ft2', 12.5, 40, 500, '1', 'Y')",
    "INSERT INTO FuelSale(marluid, EntryDate, FuelTypeID, Gallons, Amount, StickReading, locationid, "
    "isactive) "
    "VALUES('fs4', '20240305', 'ftX', 7, 7, 0, '1', 'Y')",
    "INSERT INTO FuelSale(marluid, EntryDate, FuelTypeID, Gallons, Amount, StickReading, locationid, "
    "isactive) "
    "VALUES('fs5', '20240305', 'ft1', 99, 99, 0, '2', 'Y')",
    "INSERT INTO FuelPurchase(marluid, InvoiceDate, FuelTypeID, SupplierID, Volume, TotalCostPerGallon, "
    "locationid, "
    "isactive) VALUES('fp1', '20240305', 'ft1', 'sup1', 1000, 2.5, '1', 'Y')",
    "INSERT INTO FuelPurchase(marluid, InvoiceDate, FuelTypeID, SupplierID, Volume, TotalCostPerGallon, "
    "locationid, "
    "isactive) VALUES('fp2', '20240306', 'ft2', 'sup2', 200, 3, '1', 'Y')",
    "INSERT INTO GasStationStoreSale(marluid, EntryDate, Description, Quantity, RegularPrice, SalePrice, "
    "locationid, isactive) VALUES('ss1', '20240305', 'Chips', 2, 1.5, 1.5, '1', 'Y')",
    "INSERT INTO GasStationStoreSale(marluid, EntryDate, Description, Quantity, RegularPrice, SalePrice, "
    "locationid, isactive) VALUES('ss2', '20240305', 'Soda', 3, 2, 1.5, '1', 'Y')",
    "INSERT INTO GasStationStoreSale(marluid, EntryDate, Description, Quantity, RegularPrice, SalePrice, "
    "locationid, isactive) VALUES('ss3', '20240306', 'Soda', 1, 2, 2, '1', 'Y')",
    "INSERT INTO CollectedTax(marluid, EntryDate, TaxID, TaxableAmount, CollectedTaxAmount, locationid, "
    "isactive) "
    "VALUES('ct1', '20240305', 'STATE', 100, 8, '1', 'Y')",
    "INSERT INTO CollectedTax(marluid, EntryDate, TaxID, TaxableAmount, CollectedTaxAmount, locationid, "
    "isactive) "
    "VALUES('ct2', '20240306', 'STATE', 50, 4, '1', 'Y')",
    "INSERT INTO CollectedTax(marluid, EntryDate, TaxID, TaxableAmount, CollectedTaxAmount, locationid, "
    "isactive) "
    "VALUES('ct3', '20240305', 'CITY', 100, 1, '1', 'Y')",
    "INSERT INTO TenderInfo(marluid, EntryDate, TenderName, Amount, locationid, isactive) VALUES('tn1', "
    "'20240305', "
    "'Cash', 100, '1', 'Y')",
    "INSERT INTO TenderInfo(marluid, EntryDate, TenderName, Amount, locationid, isactive) VALUES('tn2', "
    "'20240306', "
    "'Cash', 20, '1', 'Y')",
    "INSERT INTO TenderInfo(marluid, EntryDate, TenderName, Amount, locationid, isactive) VALUES('tn3', "
    "'20240306', "
    "'Visa', 30, '1', 'Y')",
};

const char* const kFigureRows[] = {
    "INSERT INTO Employee(marluid, locationid, isactive, FirstName, LastName) VALUES('emp', '1', 'Y', "
    "'Eve', 'Stone')",
    "INSERT INTO OrderDetail(marluid, OrderID, ProductID, CustomerID, EmployeeID, ItemType, OrderQuantity, "
    "ShippedQuantity, UnitPrice, AddOnsPricePerUnit, DiscountRate, CommissionRate, ProductCost, Tax1Amount, "
    "Tax2Amount, Tax3Amount, locationid, isactive, lastupdatedate, updatedatetime) VALUES('d9', 'o1', 'p3', "
    "'ann', 'emp', 'SALE', 2.5, 1.25, 2, 0, 0, 10, 1, 0, 0, 0, '1', 'Y', '20240305', '20240305171500000')",
    "INSERT INTO CommissionsPayment(marluid, PaidByEmployeeID, PaymentDate, PaymentAmount, locationid, "
    "isactive) VALUES('cp1', 'emp', '20240305', 0.2, '1', 'Y')",
    "INSERT INTO PayrollRecord(marluid, EmployeeID, PaymentDate, GrossPay, NetPay, Deduction1Amount, "
    "locationid, isactive) VALUES('pr1', 'emp', '20240305', 100.5, 80.25, 20.25, '1', 'Y')",
    "INSERT INTO CashTip(marluid, TippedEmployeeID, ReportedDate, Amount, locationid, isactive) "
    "VALUES('tip1', 'emp', '20240305', 3.5, '1', 'Y')",
    "INSERT INTO ProductInventory(marluid, ProductID, Quantity, locationid, isactive, lastupdatedate) "
    "VALUES('i2', 'p3', 2.5, '1', 'Y', '20240301')",
    "UPDATE Product SET CurrentInventory=-0.5 WHERE marluid='p3'",
    "INSERT INTO Supplier(marluid, locationid, isactive, Name, ContactName) VALUES('sup1', '1', 'Y', "
    "'Fuel Co', 'Sam')",
    "INSERT INTO FuelTank(marluid, TankNo, FuelTypeID, InitialInventory, locationid, isactive) "
    "VALUES('tank1', 'T1', 'ft1', 1000.5, '1', 'Y')",
    "INSERT INTO FuelSale(marluid, EntryDate, FuelTypeID, Gallons, Amount, StickReading, locationid, "
    "isactive) VALUES('fs7', '20240310', 'ft1', 2.25, 6.75, 892.75, '1', 'Y')",
    "INSERT INTO FuelPurchase(marluid, InvoiceDate, FuelTypeID, SupplierID, Volume, TotalCostPerGallon, "
    "locationid, isactive) VALUES('fp3', '20240310', 'ft1', 'sup1', 120.5, 2.5, '1', 'Y')",
};

// Runs the statements strictly in array order, since the UPDATE entries change rows that earlier
// INSERTs have made. It stops at the first failure and undoes nothing itself, so the statements
// before that one have already run. On success `failed` is left as the caller passed it.
bool plantRows(marlDatabase& db, const char* const* rows, size_t count, std::string& failed) {
    for (size_t i = 0; i < count; ++i) {
        // The values stand as literals in the text, so the parameter list is empty. Any result
        // other than 1 counts as a failure.
        if (db.executeStatement(marlString::fromUtf8(rows[i]), SqlParameters()) != 1) {
            marlString error;
            // The error is fetched before anything else runs on this connection, so that it
            // belongs to the statement just tried.
            db.getLastError(error);
            // The whole statement goes in front of the database's message, because the marluid in
            // it tells which of many like rows was refused.
            failed = std::string(rows[i]) + ": " + error.toUtf8();
            return false;
        }
    }
    return true;
}

// Gives column names one spelling, both when a row's map is filled and when it is searched. A key
// stored without it would not be found by columnOf or joined: "OrderID" is stored as "orderid" and
// looked up as "orderid". The text is taken by value, so the caller's string stays unchanged.
std::string lower(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, and a byte of a UTF-8 name above 127 is negative where char is signed.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// True only when the whole text reads as a number: "15.5" does, while "S1" and "20 gal" do not.
// `value` may be written even when the answer is false (20 for "20 gal"), so use it only after a
// true result.
bool isNumber(const std::string& text, double& value) {
    // Without this test an empty text would pass as a number: strtod reads nothing and leaves
    // `end` on the terminating zero, which the last check accepts. An empty cell would then read
    // as 0.00.
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtod also takes exponents, so "1e3" is 1000, and it expects the decimal point of the
    // current C locale. Under a locale with a decimal comma "1.5" would stop at the point and
    // count as text.
    value = std::strtod(text.c_str(), &end);
    // `end` marks the first character that was not used. Only when that is the terminator was the
    // text a number throughout.
    return end != nullptr && *end == '\0';
}

} // namespace

// The position in this list is a contract: the expected rows of a dated report are looked up by
// the same index. Reordering the cases mixes up the expectations, and a new case needs one more
// expected list in every dated report, or the index runs past the end.
const std::vector<DateCase>& dateCases() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The start and end cases split the planted days between them: airtime at location 1 is
    // 30 + 40 on D1 and 5 on D2, so end D1 holds 70, start D2 holds 5 and no dates hold 75. With
    // D2 as both start and end, a query finds that day's rows only if it takes both ends in.
    static const std::vector<DateCase> cases = {{"none", L"", L""},
                                                {"start", L"20240306", L""},
                                                {"end", L"", L"20240305"},
                                                {"both", L"20240306", L"20240306"}};
    return cases;
}

// Needs the tables to exist already; the tests create them just before this call.
bool plantReportRows(marlDatabase& db, std::string& failed) {
    // plantRows sees only a pointer, so the count has to be taken here, where the array's size is
    // still known. It counts array entries, not source lines: neighbouring literals join into one
    // statement up to the next comma, and a comma left out between two statements would merge them
    // into one entry.
    return plantRows(db, kRows, std::size(kRows), failed);
}

// Call it after plantReportRows. Without product p3 in place the UPDATE of its stock would find no
// row to change. The ids carry on the numbering of the first set (d9, i2, fs7, fp3), so a row
// added to either list should take an id that neither uses.
bool plantFigureRows(marlDatabase& db, std::string& failed) {
    return plantRows(db, kFigureRows, std::size(kFigureRows), failed);
}

// Reads through the application's database rather than one passed in, so a test must have planted
// its rows in that same database. A failure is recorded on the running test and the test goes on.
// A caller that expects no rows therefore still fails when the query itself did not run, although
// the returned list is empty in both cases.
std::vector<Row> runReportSql(const marlString& sql) {
    std::vector<Row> rows;
    // The cast gives null when there is no database or when it is not a marlDatabase, and the next
    // test handles both before the pointer is used.
    auto* db = dynamic_cast<marlDatabase*>(marlApplication::getInstance().getDatabase());
    ReadOnlyCursor cursor;
    if (db == nullptr || !db->runQuery(cursor, sql, SqlParameters())) {
        // The full SQL goes into the message because the report queries are built at run time and
        // cannot be read off the test. ADD_FAILURE does not leave the function, hence the return
        // that follows.
        ADD_FAILURE() << sql.toUtf8() << ": " << cursor.getLastError().toUtf8();
        return rows;
    }
    while (cursor.moveNext()) {
        Row row;
        // Names and values are matched by column position. Two columns whose names differ only in
        // case share one key, and the later one wins.
        for (int i = 0; i < cursor.getColumnCount(); ++i)
            row[lower(cursor.getColumns()[i].name.toUtf8())] = cursor.getColumnValueAt(i).toUtf8();
        rows.push_back(row);
    }
    // The loop ends in the same way after the last row and after a read error, so only this check
    // tells a complete result from one cut short. It is an EXPECT because the ASSERT macros return
    // without a value and cannot be used in a function that returns one.
    EXPECT_FALSE(cursor.hasFailed()) << cursor.getLastError().toUtf8();
    return rows;
}

// Gives the values as stored, with no display formatting, in contrast to shownRows. The columns
// come from the viewer's detail line, so that has to be set up and the rows stored before the
// call.
std::vector<Row> viewerRows(marlReportViewer& viewer) {
    std::vector<Row> rows;
    const marlString table(marlReportViewer::tableName());
    for (int64_t i = 0; i < viewer.getRowCount(); ++i) {
        marlString stored;
        // A row that cannot be read is left out, so the result may be shorter than the viewer's
        // row count and an index in it need not be the viewer's row number.
        if (!viewer.getRowStore().readRow(table, i, stored))
            continue;
        Row row;
        // A stored row is one tagged text, and each value is taken out by its item's own name. The
        // lowered name serves only as the map key. Items with the same name end up as one entry
        // here.
        for (const marlPrintItem& item : viewer.getDetailLine().items)
            row[lower(item.name.toUtf8())] = extractTaggedValue(stored, item.name).toUtf8();
        rows.push_back(row);
    }
    return rows;
}

// Builds the text straight from the detail items instead of going through a Row, which would sort
// the cells by name and merge items of the same name. The cells therefore keep the detail line's
// order, one for each item.
std::vector<std::string> shownRows(marlReportViewer& viewer) {
    std::vector<std::string> rows;
    const marlString table(marlReportViewer::tableName());
    for (int64_t i = 0; i < viewer.getRowCount(); ++i) {
        marlString stored;
        if (!viewer.getRowStore().readRow(table, i, stored))
            continue;
        std::string row;
        // A flag rather than a test for empty text, because the first cell may itself be empty.
        // Cells "" and "Widget" give "|Widget", so every cell keeps its place.
        bool first = true;
        for (const marlPrintItem& item : viewer.getDetailLine().items) {
            const marlString value = extractTaggedValue(stored, item.name);
            // As a page draws a cell: an empty one stays empty.
            const marlString shown =
                value.isEmpty() ? value : formatValueForDisplay(value, item.valueKind, marlString(), 0, 2);
            // The separator goes in front of every cell but the first, so n cells always have n -
            // 1 separators added between them.
            row += (first ? "" : "|") + shown.toUtf8();
            first = false;
        }
        rows.push_back(row);
    }
    return rows;
}

// The result has one entry for each row, in the same order, so it can be compared with a list of
// expected values directly. The column may be named in any letter case.
std::vector<std::string> columnOf(const std::vector<Row>& rows, const std::string& column) {
    std::vector<std::string> values;
    for (const Row& row : rows) {
        auto it = row.find(lower(column));
        // The marker keeps a column the query never returned apart from one that came back empty,
        // so a misspelt or renamed column shows up in the comparison.
        values.push_back(it == row.end() ? "<missing>" : it->second);
    }
    return values;
}

// The caller's list sets the order of the cells, since the map itself is sorted by name. Columns
// not asked for are ignored, so a query may return more than a test names.
std::string joined(const Row& row, const std::vector<std::string>& columns) {
    std::string text;
    for (const std::string& column : columns) {
        auto it = row.find(lower(column));
        std::string value = it == row.end() ? "<missing>" : it->second;
        double number = 0;
        // Dates and ids stay as they are; amounts and quantities read the same on every engine.
        if (isNumber(value, number) && std::abs(number) < 1e6) {
            char buffer[64];
            // Adding 0.0 turns a negative zero into a plain one. The buffer is ample, as the limit
            // above leaves at most seven digits before the point after rounding.
            std::snprintf(buffer, sizeof buffer, "%.2f", number + 0.0);
            value = buffer;
            // A tiny negative remainder is still printed with a sign: -0.001 gives "-0.00". Sums
            // of amounts can leave such a rest in floating point, and it should compare equal to
            // zero.
            if (value == "-0.00")
                value = "0.00";
        }
        text += (text.empty() ? "" : "|") + value;
    }
    return text;
}

// Keeps the order in which the query gave the rows, so comparing the result also checks the
// report's sorting. For a query without a fixed order the caller has to sort the lines first, as
// the product costing check does.
std::vector<std::string> joinedRows(const std::vector<Row>& rows, const std::vector<std::string>& columns) {
    std::vector<std::string> out;
    for (const Row& row : rows)
        out.push_back(joined(row, columns));
    return out;
}
