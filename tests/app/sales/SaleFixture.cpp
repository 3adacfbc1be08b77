/*
 * Builds the shop that the sale tests run in and drives its screens. SetUp saves the shared rows
 * through the record classes and keeps their ids as narrow strings, then logs in and shows the
 * host frame. The helpers rely on that state: addProduct files products under the saved category,
 * and runSale needs the frame as its modal parent. pressCommand and chooseInPicker act on windows
 * that are already open, so they belong inside the steps given to runSale or in a nested idle
 * callback.
 */
#include "SaleFixture.h"

#include <unistd.h>

#include "CategoryRecord.h"
#include "CustomerRecord.h"
#include "EmployeeRecord.h"
#include "GridButtonPress.h"
#include "PaymentMethodRecord.h"
#include "PrintTestSupport.h"
#include "ProductRecord.h"
#include "SchemaBuilder.h"
#include "TaxRateRecord.h"
#include "UserRights.h"
#include "marlApplication.h"
#include "marlButtonGrid.h"
#include "marlIncrementalSearchDialog.h"
#include "marlPaymentGatewayHelper.h"
#include "marlPrinterRecord.h"
#include "marlPrinterRecordManager.h"

void SaleTest::SetUp() {
    // The base fixture goes first, since the database the tables are created in is inherited from
    // it.
    GatewayTest::SetUp();
    ASSERT_EQ(createAllTables(&db()), 1);
    marlString error;
    // A new database comes with its cash method.
    PaymentMethodRecord cash;
    ASSERT_EQ(findCashPaymentMethod(cash), 1);
    cashMethodId = narrow(cash.marluid);
    PaymentMethodRecord visa;
    visa.Name = L"Visa";
    visa.PaymentType = L"CreditCard";
    ASSERT_EQ(visa.save(error), 1) << narrow(error);
    CustomerRecord customer;
    customer.FirstName = L"Ada";
    customer.LastName = L"Lovelace";
    customer.Name = L"Ada Lovelace";
    customer.Telephone = L"555-0100";
    ASSERT_EQ(customer.save(error), 1) << narrow(error);
    customerId = narrow(customer.marluid);
    EmployeeRecord employee;
    employee.FirstName = L"Grace";
    employee.LastName = L"Hopper";
    employee.UserName = L"grace";
    employee.LocationNumber = L"1";
    ASSERT_EQ(employee.save(error), 1) << narrow(error);
    employeeId = narrow(employee.marluid);
    CategoryRecord category;
    category.Name = L"Hair";
    ASSERT_EQ(category.save(error), 1) << narrow(error);
    categoryId = narrow(category.marluid);
    TaxRateRecord rates;
    rates.Tax1Rate = L"8.25";
    rates.Tax2Rate = L"0";
    rates.Tax3Rate = L"0";
    ASSERT_EQ(rates.save(error), 1) << narrow(error);
    // The built-in administrator holds every right; the employee's id goes on new orders.
    marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
    // Invalidated after the login, so rights looked up from here on belong to the new user.
    invalidateUserRights();
    ASSERT_EQ(frame.showFrame(), 1);
}

void SaleTest::TearDown() {
    // The application object is a singleton that outlives the fixture, so a login left in place
    // would carry over into the next test.
    marlApplication::getInstance().setLoggedInUser(marlString(), marlString());
    invalidateUserRights();
    GatewayTest::TearDown();
}

std::string SaleTest::addProduct(const std::wstring& sku, const std::wstring& name, double price, int exempt,
                                 double stock) {
    ProductRecord product;
    product.Sku = marlString(sku);
    product.Name = marlString(name);
    product.Price = price;
    product.CategoryID = marlString::fromUtf8(categoryId);
    product.ReturnPrice = price;
    // With exempt at 1 a total is the plain sum of prices: 12.00, 0.50 and 240.00 settle at
    // 252.50.
    product.IsTaxExempt = exempt;
    product.InitialInventory = stock;
    product.CurrentInventory = stock;
    marlString error;
    // ASSERT_EQ needs a void function, so a failed save is recorded here and the caller still gets
    // a string back.
    EXPECT_EQ(product.save(error), 1) << narrow(error);
    return narrow(product.marluid);
}

void SaleTest::selectTestGateway() {
    marlPaymentGatewayHelper* helper = marlApplication::getInstance().getPaymentGatewayHelper();
    helper->SetPaymentGateway(L"Authorize.Net");
    helper->setGatewayFlag(1);
    helper->setCredentials(L"test-login", L"K");
}

void SaleTest::runSale(App_SaleDialog& sale, std::function<void()> steps) {
    // Queued before showModal, which blocks until the screen closes; that also keeps the captured
    // reference to sale valid.
    driver.whenIdle([&sale, steps = std::move(steps)] {
        steps();
        // Steps may close the screen themselves. A failed ASSERT in them leaves only their own
        // lambda, so this close still runs and the modal loop ends.
        if (!sale.isClosed()) {
            sale.session.discardChanges();
            sale.closeCancelled();
        }
    });
    sale.showModal(&frame);
}

std::string SaleTest::stationQueue(int offline) {
    EXPECT_TRUE(printtest::ensureCupsServer());
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // One queue per test and mode: a parameterized test Pays/0 gives sale_Pays_0, or
    // sale_Pays_0_off when offline.
    std::string name = std::string("sale_") + info->name() + (offline ? "_off" : "");
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    std::string output;
    printtest::addQueue(name, offline ? printtest::QueueKind::Offline : printtest::QueueKind::Roll, &output);
    marlPrinterRecord station;
    station.printerName = marlString::fromUtf8(name);
    station.isActive = 1;
    station.printerType = marlPrinterRecord::kStationPrinter;
    station.fontName = L"Arial";
    station.fontSize = 10.0;
    station.marginLeft = station.marginTop = station.marginRight = station.marginBottom = 5;
    marlPrinterRecordManager manager;
    EXPECT_EQ(manager.savePrinters({station}), 1);
    return output;
}

void SaleTest::pressCommand(App_SaleDialog& sale, int code) {
    if (!pressGridButton(driver, &sale, sale.commandGrid, code))
        ADD_FAILURE() << "no command " << code;
}

void SaleTest::chooseInPicker(const wchar_t* title, const std::wstring& search, const wchar_t* column,
                              const std::string& value) {
    // The cast yields null both for a missing window and for one of another type.
    auto* picker = dynamic_cast<marlIncrementalSearchDialog*>(driver.findWindow(title));
    ASSERT_NE(picker, nullptr) << narrow(marlString(title));
    driver.click(&picker->searchField);
    driver.typeText(search);
    // The search may leave several rows, so the exact column value decides, and the first match
    // wins.
    for (int64_t row = 0; row < picker->grid.sourceGetRowCount(); ++row) {
        marlString cell;
        picker->grid.getValueByColumnName(row, column, cell);
        if (narrow(cell) == value) {
            picker->grid.setSelectedRow(row);
            driver.click(&picker->selectButton);
            return;
        }
    }
    ADD_FAILURE() << "no row " << value;
}
