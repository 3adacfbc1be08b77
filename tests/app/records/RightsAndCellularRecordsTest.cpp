// Employee rights and services, airtime payments and repair orders: their checks, the stored
// flags and secrets, and the repair order's edition-dependent rules.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AirtimePaymentRecord.h"
#include "App_Software.h"
#include "EmployeePermissionsRecord.h"
#include "EmployeeServiceRecord.h"
#include "RecordTestDatabase.h"
#include "RepairOrderRecord.h"

namespace {

// Reaches the identity's edition setter, as another build's entry point would.
class EditionForTest : public App_Software {
public:
    static void set(const wchar_t* name) {
        // Naming the member through the derived class satisfies protected access, yet the pointer
        // keeps the type of a member of App_Software. It can therefore be called on the singleton,
        // which need not be an EditionForTest.
        void (App_Software::*setter)(const marlString&) = &EditionForTest::setEditionName;
        (App_Software::getInstance().*setter)(marlString(name));
    }
};

// Creates the four tables these tests write to and puts the edition back afterwards, so a test may
// switch editions freely.
class RightsAndCellularRecordsTest : public RecordDatabaseTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        // The braced list compiles only while the four defineTable functions share one signature.
        for (auto define : {&EmployeePermissionsRecord::defineTable, &EmployeeServiceRecord::defineTable,
                            &AirtimePaymentRecord::defineTable, &RepairOrderRecord::defineTable})
            define(&db());
        m_edition = App_Software::getInstance().getEditionName();
    }
    void TearDown() override {
        // The edition sits in a singleton that outlives the test; without this, later tests in the
        // same process would run under the last edition set here.
        EditionForTest::set(m_edition.c_str());
        RecordDatabaseTest::TearDown();
    }

    // A payment that passes the checks as it stands, so a case has to spoil just the field it is
    // about. The amount of 1.0 is accepted, while 0.99 is refused below.
    static AirtimePaymentRecord airtime() {
        AirtimePaymentRecord r;
        r.CarrierID = L"carrier";
        r.CustomerID = L"cust";
        r.EmployeeID = L"emp";
        r.IMEI = L"356938035643809";
        r.Telephone = L"5550100";
        r.PaymentAmount = 1.0;
        return r;
    }
    static RepairOrderRecord repair() {
        RepairOrderRecord r;
        r.CarrierID = L"carrier";
        r.CustomerID = L"cust";
        r.EmployeeID = L"emp";
        r.IMEI = L"356938035643809";
        r.Telephone = L"5550100";
        return r;
    }
    // The stored flags of the one permissions row, positions 2 to 24.
    std::string storedFlags() const {
        std::string flags;
        const auto rows = query("SELECT * FROM EmployeePermissions");
        // Returned as text so that a missing or second row shows up in the failed comparison, and
        // rows[0] is not read when the result is empty.
        if (rows.size() != 1)
            return "rows: " + std::to_string(rows.size());
        // Position p is column p + 7: position 2 is column 9 and position 24 is column 31. In the
        // returned string the same flag has index p - 2.
        for (size_t i = 8 + 1; i < rows[0].size(); ++i)
            flags += rows[0][i];
        return flags;
    }

    marlString m_edition;
};

TEST_F(RightsAndCellularRecordsTest, ValidationMessagesComeInOrderAndTrimInPlace) {
    struct Case {
        const char* what;
        // The type-erased call lets records of different classes share one table; it returns what
        // save returns and fills in the message.
        std::function<int(marlString&)> save;
        const char* message;
    };
    auto withAirtime = [](std::function<void(AirtimePaymentRecord&)> change) {
        // Captured by copy, because the returned lambda outlives the parameter it calls. Each call
        // builds a new valid payment and then applies the change.
        return [=](marlString& e) {
            AirtimePaymentRecord r = airtime();
            change(r);
            return r.save(e);
        };
    };
    // Cases with two faults pin the order of the checks: a service lacking both ids reports the
    // employee, and a payment with a blank telephone and no amount reports the telephone.
    const Case cases[] = {
        {"rights without employee",
         [](marlString& e) {
             EmployeePermissionsRecord r;
             r.EditProducts = 1;
             return r.save(e);
         },
         "Employee ID not set"},
        {"service without employee or product",
         [](marlString& e) {
             EmployeeServiceRecord r;
             return r.save(e);
         },
         "Employee ID not set"},
        {"service without product",
         [](marlString& e) {
             EmployeeServiceRecord r;
             r.EmployeeID = L"emp";
             return r.save(e);
         },
         "Product ID not set"},
        {"airtime without carrier", withAirtime([](auto& r) { r = AirtimePaymentRecord(); }),
         "Carrier ID is not set"},
        {"airtime with a blank customer", withAirtime([](auto& r) { r.CustomerID = L"   "; }),
         "Customer ID is not set"},
        {"airtime without employee", withAirtime([](auto& r) { r.EmployeeID = L""; }),
         "Employee ID is not set"},
        {"airtime without IMEI", withAirtime([](auto& r) { r.IMEI = L" "; }), "IMEI is not set"},
        {"airtime with a blank telephone and no amount", withAirtime([](auto& r) {
             r.Telephone = L"  ";
             r.PaymentAmount = 0;
         }),
         "Telephone number is not set"},
        {"airtime of 0.99", withAirtime([](auto& r) { r.PaymentAmount = 0.99; }), "Invalid payment amount"},
    };
    for (const Case& c : cases) {
        marlString error;
        EXPECT_EQ(0, c.save(error)) << c.what;
        EXPECT_EQ(c.message, narrow(error)) << c.what;
    }
    // None of the refused saves may have left a row behind in the three tables.
    EXPECT_EQ(0,
              countRows("EmployeePermissions") + countRows("EmployeeService") + countRows("AirtimePayment"));

    // Trimmed fields are stored trimmed; the carrier is tested, not trimmed.
    AirtimePaymentRecord r = airtime();
    // Two spaces pass the carrier check and are stored as they are, whereas a blank customer was
    // refused above because that field is trimmed before its test.
    r.CarrierID = L"  ";
    r.CustomerID = L"  cust  ";
    r.Telephone = L" 5550100 ";
    marlString error;
    ASSERT_EQ(1, r.save(error)) << narrow(error);
    // Trimming changes the record itself, so the caller sees the stored value without loading it
    // again.
    EXPECT_EQ("cust", narrow(r.CustomerID));
    EXPECT_EQ((std::vector<std::string>{"  ", "cust", "5550100", "1"}),
              query("SELECT CarrierID, CustomerID, Telephone, PaymentAmount FROM AirtimePayment")[0]);
    // Uses the NativeID that save wrote into the record.
    AirtimePaymentRecord byNumber;
    ASSERT_EQ(1, byNumber.loadByNativeId(r.NativeID));
    EXPECT_DOUBLE_EQ(1.0, byNumber.PaymentAmount);
}

TEST_F(RightsAndCellularRecordsTest, RightsAreStoredAsFlagsInTheirPositions) {
    EmployeePermissionsRecord rights;
    rights.EmployeeID = L"emp";
    marlString error;
    ASSERT_EQ(1, rights.save(error));
    EXPECT_EQ(std::string(23, 'N'), storedFlags());
    // The second save must update the first row: an added row would make storedFlags return "rows:
    // 2". The value 2 checks that a number other than 1 is also stored as Y.
    rights.EditTaxRates = 1;
    rights.MakeInventoryAdjustments = 2;
    ASSERT_EQ(1, rights.save(error));
    std::string expected(23, 'N');
    // EditTaxRates has position 7, so index 5; MakeInventoryAdjustments has position 24, so index
    // 22, the last of the 23 flags.
    expected[7 - 2] = 'Y';
    expected[24 - 2] = 'Y';
    EXPECT_EQ(expected, storedFlags());

    // Plants values that save does not write, to pin how loading reads them: a lower-case y grants
    // the right, while an empty text, NULL and '1' do not.
    execute("UPDATE EmployeePermissions SET IsAdministrator='y', EditProducts='', ShipOrders=NULL, "
            "EditRefunds='1'");
    EmployeePermissionsRecord back;
    // The row was saved under emp, so the lookup by employee ignores case.
    ASSERT_EQ(1, back.loadByEmployeeId(L"EMP"));
    EXPECT_EQ(1, back.IsAdministrator);
    EXPECT_EQ(1, back.EditTaxRates);
    EXPECT_EQ(1, back.MakeInventoryAdjustments);
    EXPECT_EQ(0, back.EditProducts + back.ShipOrders + back.EditRefunds + back.EditBusinessSettings);

    // No row, an inactive row or another location's row: no rights at all.
    EmployeePermissionsRecord none;
    // Set before a load that fails: the load must clear rights already in the record, or a user
    // without a row would keep those of whoever was loaded before.
    none.EditProducts = 1;
    EXPECT_EQ(0, none.loadByEmployeeId(L"nobody"));
    EXPECT_EQ(0, none.EditProducts + none.IsAdministrator);
    db().setLocationId(L"2");
    EXPECT_EQ(0, none.loadByEmployeeId(L"emp"));
    // Back to the row's own location, so the next miss can come only from the inactive flag.
    db().setLocationId(L"1");
    execute("UPDATE EmployeePermissions SET isactive='N'");
    EXPECT_EQ(0, none.loadByEmployeeId(L"emp"));
    EXPECT_EQ(0, none.IsAdministrator);

    // The logged-in user's rights live in one record for the whole run.
    EmployeePermissionsRecord& global = getGlobalPermissionsRecord();
    EXPECT_EQ(&global, &getGlobalPermissionsRecord());
}

TEST_F(RightsAndCellularRecordsTest, ServicesAreDeletedForGood) {
    EmployeeServiceRecord service;
    service.EmployeeID = L"emp";
    service.ProductID = L"cut";
    service.Price = 12.5;
    marlString error;
    ASSERT_EQ(1, service.save(error));
    EXPECT_EQ("12.5", queryValue("SELECT Price FROM EmployeeService"));
    EXPECT_EQ(0, EmployeeServiceRecord::remove(L""));
    // An inactive row must still be removable, so remove cannot filter on isactive. The count of
    // zero then shows that the row is gone from the table and not merely flagged.
    execute("UPDATE EmployeeService SET isactive='N'");
    EXPECT_EQ(1, EmployeeServiceRecord::remove(service.marluid));
    EXPECT_EQ(0, countRows("EmployeeService"));
}

TEST_F(RightsAndCellularRecordsTest, TheCellularEditionAlsoNeedsCarrierAndIMEI) {
    struct Case {
        const wchar_t* edition;
        const wchar_t* carrier;
        const wchar_t* customer;
        const wchar_t* imei;
        const char* message; // empty: saved
    };
    const Case cases[] = {
        {L"ToviCellular", L"", L"cust", L"imei", "Carrier ID is not set"},
        {L"ToviCellular", L"c", L"cust", L"  ", "IMEI is not set"},
        {L"ToviCellular", L"c", L"cust", L"imei", ""},
        {L"ToviSalon", L"", L"cust", L"", ""},
        {L"ToviSalon", L"", L"", L"", "Customer ID is not set"},
        {L"ToviRetail", L"", L"cust", L"  ", ""},
    };
    // Rows pile up across the cases. The three accepted orders leave the IMEIs imei, empty and two
    // spaces, and the query after the loop picks out the last of these.
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(marlString(c.edition)));
        EditionForTest::set(c.edition);
        RepairOrderRecord r = repair();
        r.CarrierID = c.carrier;
        r.CustomerID = c.customer;
        r.IMEI = c.imei;
        marlString error;
        // A case without a message expects save to return 1 and to leave the error empty.
        EXPECT_EQ(c.message[0] == '\0' ? 1 : 0, r.save(error));
        EXPECT_EQ(c.message, narrow(error));
    }
    // Outside the cellular edition the IMEI is neither tested nor trimmed.
    EXPECT_EQ("  ", queryValue("SELECT IMEI FROM RepairOrder WHERE IMEI<>'imei' AND IMEI<>''"));
}

TEST_F(RightsAndCellularRecordsTest, TheDevicePasscodeIsStoredInCipherForm) {
    RepairOrderRecord r = repair();
    // The apostrophe checks that the passcode survives both the SQL text and the round trip
    // through the cipher.
    r.Password = L"1234'5678";
    r.ReturnedToOwner = 1;
    r.EstimatedRepairAmount = 49.999;
    marlString error;
    ASSERT_EQ(1, r.save(error)) << narrow(error);
    // The column must equal cipherOf's result and not the typed text. The amount is rounded on its
    // way in: 49.999 is stored as 50.
    EXPECT_EQ((std::vector<std::string>{cipherOf(L"1234'5678"), "Y", "50"}),
              query("SELECT Password, ReturnedToOwner, EstimatedRepairAmount FROM RepairOrder")[0]);
    // The widest passcode fits its column.
    RepairOrderRecord wide = repair();
    // The euro sign takes three bytes in UTF-8, so 40 of them make 120 bytes, far more than 40
    // plain digits would need.
    wide.Password = marlString(std::wstring(40, L'\u20ac').c_str());
    ASSERT_EQ(1, wide.save(error));

    RepairOrderRecord back;
    ASSERT_EQ(1, back.loadByNativeId(r.NativeID));
    EXPECT_EQ("1234'5678", narrow(back.Password));
    EXPECT_EQ(1, back.ReturnedToOwner);
    RepairOrderRecord blank = repair();
    ASSERT_EQ(1, blank.save(error));
    EXPECT_EQ("",
              queryValue("SELECT Password FROM RepairOrder WHERE marluid='" + narrow(blank.marluid) + "'"));
    // This record still holds the passcode from the load above. A load that finds nothing at the
    // other location must also wipe it.
    db().setLocationId(L"2");
    EXPECT_EQ(0, back.loadByNativeId(r.NativeID));
    EXPECT_TRUE(back.Password.isEmpty());
}

} // namespace
