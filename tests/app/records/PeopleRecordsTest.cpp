// Employees, customers and suppliers: their checks and normalisations, the duplicate test before
// an insert, the stored secrets, and a round trip of every field.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CustomerRecord.h"
#include "EmployeeRecord.h"
#include "RecordTestDatabase.h"
#include "SupplierRecord.h"

namespace {

// Employees, customers and suppliers share one database per test. They are tested together because
// their saves follow the same pattern: normalise the fields, check them, look for a duplicate,
// then write.
class PeopleRecordsTest : public RecordDatabaseTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        EmployeeRecord::defineTable(&db());
        CustomerRecord::defineTable(&db());
        SupplierRecord::defineTable(&db());
    }

    // Fills the name and address that the duplicate check compares, and the location number
    // without which an employee save fails. The record is not saved yet.
    static EmployeeRecord employee(const wchar_t* first, const wchar_t* last, const wchar_t* address) {
        EmployeeRecord r;
        r.FirstName = first;
        r.LastName = last;
        r.AddressLine1 = address;
        r.LocationNumber = L"1";
        return r;
    }
};

// What the save leaves in the record: the fields a check normalises before it passes or fails.
struct After {
    // The cases fill these by position, so the order matters. A field that a record type lacks
    // stays empty.
    std::string name, first, last, location;
};

// Rows stay in the tables from one case to the next. A new case that is meant to pass must
// therefore differ in name or address from the earlier ones, or it is refused as a duplicate.
TEST_F(PeopleRecordsTest, ValidationMessagesAndNormalisations) {
    struct Case {
        const char* what;
        std::function<int(marlString&, After&)> save;
        const char* message; // empty: the save passes
        After after;
    };
    // Returns a function that runs later, inside the loop. It keeps only the pointers, which is
    // sound for the string literals passed here but would not be for temporary text.
    auto saveEmployee = [](const wchar_t* first, const wchar_t* last, const wchar_t* location) {
        return [=](marlString& error, After& after) {
            EmployeeRecord r;
            r.FirstName = first;
            r.LastName = last;
            r.LocationNumber = location;
            const int result = r.save(error);
            // Taken after a refused save too, because normalising happens before the check and
            // leaves its traces in the record.
            after = {"", narrow(r.FirstName), narrow(r.LastName), narrow(r.LocationNumber)};
            return result;
        };
    };
    // Unlike the employee, a customer has a full name besides the first and last one; the save
    // fills either side from the other.
    auto saveCustomer = [](const wchar_t* name, const wchar_t* first, const wchar_t* last) {
        return [=](marlString& error, After& after) {
            CustomerRecord r;
            r.Name = name;
            r.FirstName = first;
            r.LastName = last;
            const int result = r.save(error);
            after = {narrow(r.Name), narrow(r.FirstName), narrow(r.LastName), ""};
            return result;
        };
    };
    auto saveSupplier = [](const wchar_t* name) {
        return [=](marlString& error, After& after) {
            SupplierRecord r;
            r.Name = name;
            const int result = r.save(error);
            after = {narrow(r.Name), "", "", ""};
            return result;
        };
    };
    // Employees are checked for first name, last name and location, in that order, and the first
    // gap gives the message. A customer's full name is trimmed and split at its first blank: "Mary
    // Ann Smith" gives "Mary" and "Ann Smith". A first name already set is kept, so "Acme Corp"
    // adds only the last name "Corp". Without any name the two empty parts are joined by a blank,
    // hence the " ". A supplier's name is not trimmed, so two blanks pass as a name.
    const std::vector<Case> cases = {
        {"employee without names", saveEmployee(L"", L"", L""), "First name is not set", {"", "", "", ""}},
        {"employee without last name",
         saveEmployee(L"Ann", L"", L"1"),
         "Last name is not set",
         {"", "Ann", "", "1"}},
        {"employee with a blank location",
         saveEmployee(L"Ann", L"Lee", L"   "),
         "Location number is not set",
         {"", "Ann", "Lee", ""}},
        {"employee with a padded location",
         saveEmployee(L"Ann", L"Lee", L" 2 "),
         "",
         {"", "Ann", "Lee", "2"}},
        {"customer named by a padded full name",
         saveCustomer(L"  Mary Ann Smith  ", L"", L""),
         "",
         {"Mary Ann Smith", "Mary", "Ann Smith", ""}},
        {"customer name with a run of blanks",
         saveCustomer(L"Mary   Smith", L"", L""),
         "",
         {"Mary   Smith", "Mary", "Smith", ""}},
        {"customer with a one-word name",
         saveCustomer(L"Cher", L"", L""),
         "Last name is not set",
         {"Cher", "Cher", "", ""}},
        {"customer named by first and last name",
         saveCustomer(L"", L"John", L"Smith"),
         "",
         {"John Smith", "John", "Smith", ""}},
        {"customer without any name",
         saveCustomer(L"", L"", L""),
         "First name is not set",
         {" ", "", "", ""}},
        {"customer whose first name is kept",
         saveCustomer(L"Acme Corp", L"John", L""),
         "",
         {"Acme Corp", "John", "Corp", ""}},
        {"supplier without a name", saveSupplier(L""), "Supplier name is not set", {"", "", "", ""}},
        {"supplier named by blanks", saveSupplier(L"  "), "", {"  ", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The sum of the three tables is enough, as a case saves one record of one type.
        const int rowsBefore = countRows("Employee") + countRows("Customer") + countRows("Supplier");
        // A marker text: a save that passes must leave the caller's message alone.
        marlString error = L"unchanged";
        After after;
        const int saved = c.save(error, after);
        // An empty message in the case means success, so this one field decides the result, the
        // error text and the number of new rows.
        EXPECT_EQ(*c.message ? 0 : 1, saved);
        EXPECT_EQ(*c.message ? c.message : "unchanged", narrow(error));
        EXPECT_EQ(rowsBefore + (*c.message ? 0 : 1),
                  countRows("Employee") + countRows("Customer") + countRows("Supplier"));
        EXPECT_EQ(c.after.name, after.name);
        EXPECT_EQ(c.after.first, after.first);
        EXPECT_EQ(c.after.last, after.last);
        EXPECT_EQ(c.after.location, after.location);
    }
    // Only one employee case passes, the one with the padded location, so the query returns a
    // single row and shows that the trimmed value was stored.
    EXPECT_EQ("2", queryValue("SELECT LocationNumber FROM Employee"));
}

// The duplicate check runs on inserts only and looks at active rows of the current location.
TEST_F(PeopleRecordsTest, AnInsertOfTheSamePersonIsRefusedWithinTheLocationOnly) {
    EmployeeRecord first = employee(L"Ann", L"Lee", L"1 Main St");
    marlString error;
    ASSERT_EQ(1, first.save(error));

    EmployeeRecord twin = employee(L"Ann", L"Lee", L"1 Main St");
    EXPECT_EQ(0, twin.save(error));
    EXPECT_EQ("Record Already Exists", narrow(error));
    // The refused record gets no id and so remains a new one.
    EXPECT_TRUE(twin.marluid.isEmpty());

    // Another address is another person; changing a stored one to the same values is no insert.
    EmployeeRecord other = employee(L"Ann", L"Lee", L"2 Side St");
    ASSERT_EQ(1, other.save(error));
    // Makes the second row equal to the first. The save passes because the record has an id and is
    // therefore a change.
    other.AddressLine1 = L"1 Main St";
    EXPECT_EQ(1, other.save(error));
    EXPECT_EQ(2, countRows("Employee"));

    // Rows of another location or soft-deleted rows do not count.
    execute("UPDATE Employee SET locationid='2'");
    // The update above moved both stored rows to location 2. It is the row's locationid that
    // counts, not the employee's own LocationNumber, which is still 1 here.
    EmployeeRecord again = employee(L"Ann", L"Lee", L"1 Main St");
    EXPECT_EQ(1, again.save(error)) << narrow(error);
    // Hits the row just inserted, the only one in location 1, so the next save finds no active
    // twin there.
    execute("UPDATE Employee SET isactive='N' WHERE locationid='1'");
    EmployeeRecord onceMore = employee(L"Ann", L"Lee", L"1 Main St");
    EXPECT_EQ(1, onceMore.save(error)) << narrow(error);

    CustomerRecord customer;
    customer.FirstName = L"Bo";
    customer.LastName = L"Ray";
    // The apostrophe also tests that the duplicate search copes with a quote inside the value.
    customer.AddressLine1 = L"O'Hara Rd";
    ASSERT_EQ(1, customer.save(error));
    CustomerRecord customerTwin = customer;
    // The copy took over the id, and with it the save would be a change of the stored row.
    // Emptying it turns the save into an insert that meets its twin.
    customerTwin.marluid = marlString();
    EXPECT_EQ(0, customerTwin.save(error));
    EXPECT_EQ("Record Already Exists", narrow(error));

    SupplierRecord supplier;
    supplier.Name = L"Acme";
    supplier.AddressLine1 = L"Dock 4";
    ASSERT_EQ(1, supplier.save(error));
    SupplierRecord supplierTwin;
    supplierTwin.Name = L"Acme";
    supplierTwin.AddressLine1 = L"Dock 4";
    EXPECT_EQ(0, supplierTwin.save(error));
    EXPECT_EQ("Record Already Exists", narrow(error));
    EXPECT_EQ(1, countRows("Supplier"));
}

// The record holds the password in plain form before and after a save, while the table holds its
// cipher.
TEST_F(PeopleRecordsTest, EmployeeRoundTripKeepsThePasswordPlainAndStoresItsCipher) {
    EmployeeRecord r = employee(L"Ann", L"Lee", L"1 Main St");
    r.MiddleName = L"May";
    r.DateOfBirth = L"19800102";
    r.AddressLine2 = L"Flat 3";
    r.Telephone = L"555-0100";
    r.MobilePhone = L"555-0101";
    r.Email = L"ann@example.com";
    r.Website = L"ann.example.com";
    r.HireDate = L"20200301";
    r.TerminationDate = L"20250301";
    r.AnniversaryDate = L"20200302";
    r.Gender = L"F";
    r.ManagerID = L"m1";
    r.DepartmentID = L"d1";
    r.LocationNumber = L"3";
    r.UserName = L"ann";
    r.Password = L"pass1234";
    r.IsAdministrator = 1;
    r.TaxID = L"T-9";
    r.TitleID = L"t1";
    r.CommissionRate = 12.5;
    r.Salary = 1000.25;
    r.SalaryBasis = L"WEEKLY";
    r.Picture = L"ann.jpg";
    r.IsServiceStaff = 1;
    r.BackgroundColor = marlColor(1, 2, 3);
    r.ForegroundColor = marlColor(4, 5, 6);
    // Set here to show below that the employee save ignores it: the column stays NULL.
    r.Active = L"Y";
    marlString error;
    ASSERT_EQ(1, r.save(error)) << narrow(error);
    // If the save left the cipher in the record, the next save would encrypt it a second time.
    EXPECT_EQ("pass1234", narrow(r.Password));
    const std::string stored = queryValue("SELECT Password FROM Employee");
    EXPECT_EQ(24u, stored.size());
    EXPECT_EQ(cipherOf(L"pass1234"), stored);
    // Columns the employee save does not write.
    EXPECT_EQ("<null>", queryValue("SELECT Active FROM Employee"));
    EXPECT_EQ("<null>", queryValue("SELECT MarketingMethod FROM Employee"));

    EmployeeRecord loaded;
    ASSERT_EQ(1, loaded.loadByUserName(L"ann"));
    EXPECT_EQ(narrow(r.marluid), narrow(loaded.marluid));
    EXPECT_EQ(narrow(r.NativeID), narrow(loaded.NativeID));
    // Goes through the text fields by member pointer. A new employee field has to be added both
    // here and to the values above, or its round trip is not tested.
    for (auto field :
         {&EmployeeRecord::FirstName,       &EmployeeRecord::LastName,       &EmployeeRecord::MiddleName,
          &EmployeeRecord::DateOfBirth,     &EmployeeRecord::AddressLine1,   &EmployeeRecord::AddressLine2,
          &EmployeeRecord::Telephone,       &EmployeeRecord::MobilePhone,    &EmployeeRecord::Email,
          &EmployeeRecord::Website,         &EmployeeRecord::HireDate,       &EmployeeRecord::TerminationDate,
          &EmployeeRecord::AnniversaryDate, &EmployeeRecord::Gender,         &EmployeeRecord::ManagerID,
          &EmployeeRecord::DepartmentID,    &EmployeeRecord::LocationNumber, &EmployeeRecord::UserName,
          &EmployeeRecord::Password,        &EmployeeRecord::TaxID,          &EmployeeRecord::TitleID,
          &EmployeeRecord::SalaryBasis,     &EmployeeRecord::Picture})
        EXPECT_EQ(narrow(r.*field), narrow(loaded.*field));
    EXPECT_EQ(1, loaded.IsAdministrator);
    EXPECT_EQ(1, loaded.IsServiceStaff);
    EXPECT_DOUBLE_EQ(12.5, loaded.CommissionRate);
    EXPECT_DOUBLE_EQ(1000.25, loaded.Salary);
    EXPECT_EQ("1,2,3", narrow(loaded.BackgroundColor.toText()));
    EXPECT_EQ("4,5,6", narrow(loaded.ForegroundColor.toText()));
    // The NULL column reads back as empty text, not as the "Y" the saved record still holds.
    EXPECT_EQ("", narrow(loaded.Active));

    // Loaded, changed and saved again: still one level of cipher.
    loaded.Telephone = L"555-0199";
    // Load decrypts and save encrypts, so a full cycle must end with the same stored text as
    // before.
    ASSERT_EQ(1, loaded.save(error));
    EXPECT_EQ(cipherOf(L"pass1234"), queryValue("SELECT Password FROM Employee"));

    // The same user name twice, and an empty password, are accepted.
    EmployeeRecord second = employee(L"Bo", L"Ray", L"");
    // User names are not checked for uniqueness, so a login name can belong to more than one
    // employee.
    second.UserName = L"ann";
    ASSERT_EQ(1, second.save(error));
    EXPECT_EQ("", queryValue("SELECT Password FROM Employee WHERE FirstName='Bo'"));
    EXPECT_EQ(0, loaded.loadByUserName(L"nobody"));
}

// Reading accepts 0 to 100, both ends included. A value outside becomes 0 and is not cut to the
// nearest end: 150 reads as 0, not as 100.
TEST_F(PeopleRecordsTest, AStoredCommissionRateOutsideAPercentageReadsAsZero) {
    EmployeeRecord r = employee(L"Ann", L"Lee", L"");
    marlString error;
    ASSERT_EQ(1, r.save(error));
    const std::pair<const char*, double> rates[] = {{"150", 0.0}, {"-5", 0.0}, {"100", 100.0}, {"0", 0.0}};
    for (const auto& [stored, expected] : rates) {
        // Written straight into the table, so that only the reading side is tested and not what a
        // save would do with such a rate.
        execute(std::string("UPDATE Employee SET CommissionRate=") + stored);
        EmployeeRecord loaded;
        ASSERT_EQ(1, loaded.loadByUid(r.marluid));
        EXPECT_DOUBLE_EQ(expected, loaded.CommissionRate) << stored;
    }
}

// Card number and expiry are stored as cipher text and come back plain; the other texts are stored
// as they are.
TEST_F(PeopleRecordsTest, CustomerRoundTripStoresTheCardInCipherForm) {
    CustomerRecord r;
    // The position in this list decides the value each field gets. Active is the 26th, which a
    // check below relies on, so new fields belong after it or that check must change.
    const std::vector<marlString CustomerRecord::*> texts = {
        &CustomerRecord::Name,
        &CustomerRecord::FirstName,
        &CustomerRecord::LastName,
        &CustomerRecord::MiddleName,
        &CustomerRecord::DateOfBirth,
        &CustomerRecord::AnniversaryDate,
        &CustomerRecord::AddressLine1,
        &CustomerRecord::AddressLine2,
        &CustomerRecord::ShipToAddressLine1,
        &CustomerRecord::ShipToAddressLine2,
        &CustomerRecord::Telephone,
        &CustomerRecord::MobilePhone,
        &CustomerRecord::SMSNumber,
        &CustomerRecord::SMSCarrierID,
        &CustomerRecord::Email,
        &CustomerRecord::Website,
        &CustomerRecord::CreditCardNumber,
        &CustomerRecord::CreditCardType,
        &CustomerRecord::CreditCardExpiration,
        &CustomerRecord::CreditCardOwnerName,
        &CustomerRecord::MarketingMethod,
        &CustomerRecord::Note,
        &CustomerRecord::EstablishedDate,
        &CustomerRecord::LastActivityDate,
        &CustomerRecord::Picture,
        &CustomerRecord::Active,
    };
    // Each field gets its own text, "value 1", "value 2" and so on, so two columns that are mixed
    // up do not go unnoticed.
    int n = 0;
    for (auto field : texts)
        r.*field = marlString::fromUtf8("value " + std::to_string(++n));
    // Replaces the numbered text by a realistic card number, whose cipher is compared below.
    r.CreditCardNumber = L"4111111111111111";
    r.CreditCardExpiration = L"12/29";
    r.Balance = 12.5;
    r.CreditLimit = 500;
    r.IncludeInMarketing = 1;
    marlString error;
    ASSERT_EQ(1, r.save(error)) << narrow(error);
    EXPECT_EQ(cipherOf(L"4111111111111111"), queryValue("SELECT CreditCardNumber FROM Customer"));
    EXPECT_EQ(cipherOf(L"12/29"), queryValue("SELECT CreditCardExpiration FROM Customer"));
    EXPECT_EQ("value 26", queryValue("SELECT Active FROM Customer"));

    CustomerRecord loaded;
    ASSERT_EQ(1, loaded.loadByUid(r.marluid));
    for (auto field : texts)
        EXPECT_EQ(narrow(r.*field), narrow(loaded.*field));
    // The insert does store the balance; only a later change leaves it out, as the end of this
    // test shows.
    EXPECT_DOUBLE_EQ(12.5, loaded.Balance);
    EXPECT_DOUBLE_EQ(500.0, loaded.CreditLimit);
    EXPECT_EQ(1, loaded.IncludeInMarketing);
    EXPECT_EQ(0, loaded.ChargeWholesalePrices);

    // A balance moved by a sale meanwhile survives a later save of the customer's details.
    execute("UPDATE Customer SET Balance=99");
    // This record still holds the balance of 12.5 from its first save. Writing it back would undo
    // the 99 that came in between.
    r.Note = L"changed";
    ASSERT_EQ(1, r.save(error));
    EXPECT_EQ("99", queryValue("SELECT Balance FROM Customer"));
    EXPECT_EQ("changed", queryValue("SELECT Note FROM Customer"));
}

// The name search trims its argument and ignores case. It loads one customer and reports how many
// active ones share the name, so the caller can tell when the match is ambiguous.
TEST_F(PeopleRecordsTest, CustomerFoundByTrimmedNameReportsHowManyShareIt) {
    marlString error;
    // The addresses differ because three inserts with the same name and address would be refused
    // as duplicates.
    for (const wchar_t* address : {L"1 A St", L"2 B St", L"3 C St"}) {
        CustomerRecord r;
        r.Name = L"Pat Doe";
        r.AddressLine1 = address;
        ASSERT_EQ(1, r.save(error)) << narrow(error);
    }
    CustomerRecord gone;
    gone.Name = L"Lee Gone";
    ASSERT_EQ(1, gone.save(error));
    // Deactivates one of the three customers of the shared name and the only one of the other
    // name.
    execute("UPDATE Customer SET isactive='N' WHERE AddressLine1='3 C St' OR Name='Lee Gone'");

    CustomerRecord found;
    // Starts at a value that no count can have, so the test sees that the call sets it.
    int64_t count = -1;
    ASSERT_EQ(1, found.loadByName(L"  pat doe  ", count));
    EXPECT_EQ(2, count);
    // The test set only the full name; the first name was split off when the customer was saved.
    EXPECT_EQ("Pat", narrow(found.FirstName));
    EXPECT_EQ(0, found.loadByName(L"Lee Gone", count));
    EXPECT_EQ(0, count);
    // A search without a match empties the record, which still held the customer of the search
    // before.
    EXPECT_TRUE(found.marluid.isEmpty());
}

// Works like the customer's round trip, but loads by name.
TEST_F(PeopleRecordsTest, SupplierRoundTrip) {
    SupplierRecord r;
    const std::vector<marlString SupplierRecord::*> texts = {
        &SupplierRecord::Name,         &SupplierRecord::ContactName,   &SupplierRecord::ContactTelephone,
        &SupplierRecord::ContactEmail, &SupplierRecord::AddressLine1,  &SupplierRecord::AddressLine2,
        &SupplierRecord::Website,      &SupplierRecord::AccountNumber, &SupplierRecord::PaymentTerm,
    };
    // Name is first in the list and so becomes "s1", the value the search below uses; it has to
    // stay first.
    int n = 0;
    for (auto field : texts)
        r.*field = marlString::fromUtf8("s" + std::to_string(++n));
    marlString error;
    ASSERT_EQ(1, r.save(error));
    SupplierRecord loaded;
    ASSERT_EQ(1, loaded.loadByName(L"s1"));
    for (auto field : texts)
        EXPECT_EQ(narrow(r.*field), narrow(loaded.*field));
    EXPECT_EQ(narrow(r.NativeID), narrow(loaded.NativeID));
    // Clearing a loaded record must empty the same fields that the round trip has just shown to be
    // filled.
    loaded.clear();
    for (auto field : texts)
        EXPECT_TRUE((loaded.*field).isEmpty());
}

// An employee is filled and then cleared, while the customer is checked as constructed, so both
// ways to the defaults are covered.
TEST_F(PeopleRecordsTest, ClearedRecordsHoldTheirDefaults) {
    EmployeeRecord e = employee(L"Ann", L"Lee", L"x");
    e.IsAdministrator = 1;
    e.Salary = 3;
    e.clear();
    EXPECT_TRUE(e.FirstName.isEmpty());
    EXPECT_TRUE(e.LocationNumber.isEmpty());
    EXPECT_EQ(0, e.IsAdministrator);
    EXPECT_DOUBLE_EQ(0.0, e.Salary);
    // The default colours are not both zero: the background is white and the text black, so a
    // cleared employee remains readable where these are used.
    EXPECT_EQ("255,255,255", narrow(e.BackgroundColor.toText()));
    EXPECT_EQ("0,0,0", narrow(e.ForegroundColor.toText()));
    CustomerRecord c;
    EXPECT_EQ(0, c.IncludeInMarketing);
    EXPECT_EQ(0, c.ChargeWholesalePrices);
    EXPECT_TRUE(c.Active.isEmpty());
}

} // namespace
