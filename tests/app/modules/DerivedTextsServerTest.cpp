// Texts the program makes from others, saved on a MariaDB server in its default strict mode: a
// customer's name from a first and a last name of 40 characters each, an appointment's name from
// a customer's name of 81, a promotion's line name. Each is cut to its column where it is made,
// counting characters (these are letters of two bytes), so the save succeeds.
#include "App_SalonAppointments.h"
#include "AppointmentRecord.h"
#include "AvailableTimeSlots.h"
#include "CustomerRecord.h"
#include "DataTestSupport.h"
#include "DatabaseKinds.h"
#include "ODBCConnection.h"
#include "ProductRecord.h"
#include "PromotionRecord.h"
#include "SaleSession.h"
#include "ShellTestFixture.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlDates.h"
#include "marlFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Saves names that are too long for their columns on a MariaDB server and reads back what was
// stored, or looks at the made name itself in the promotion's case. One server runs for all the
// tests, and each test rebuilds the tables it needs there. The application is pointed at that
// server, so the code under test writes through the marlDatabase while the test reads the result
// over a separate ODBC connection. The two names here make 40 + 1 + 40 = 81 characters when joined
// by a space.
const std::wstring kFirst(40, L'\u00e9');
const std::wstring kLast(40, L'\u00fc');

class DerivedTextsServerTest : public ShellDatabaseTest {
protected:
    // Runs once for the whole suite. A failure to start is only noted here, and the SetUp of each
    // test then reports it together with the server's own error.
    static void SetUpTestSuite() {
        server = std::make_unique<MariaDbServer>();
        started = server->start();
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override {
        ShellDatabaseTest::SetUp();
        // No server is a failure, never a skip.
        ASSERT_TRUE(started) << "MariaDB could not be started: " << server->error();
        const marlString text = marlString::fromUtf8(server->connectionText());
        ASSERT_TRUE(odbc.connect(text));
        // The server outlives the single test, so rows of an earlier one would still be there. The
        // tables are dropped first and then created afresh by the records' own definitions, which
        // brings the real column widths.
        for (const wchar_t* table : {L"Customer", L"Appointment", L"Product", L"Promotion"})
            ASSERT_TRUE(odbc.execute(L"DROP TABLE IF EXISTS " + marlString(table)));
        database.setDatabaseType(kDatabaseKindOdbc);
        ASSERT_EQ(1, database.open(text));
        for (auto define : {&CustomerRecord::defineTable, &AppointmentRecord::defineTable,
                            &ProductRecord::defineTable, &PromotionRecord::defineTable})
            ASSERT_EQ(1, define(&database));
        marlApplication::getInstance().setDatabase(&database, nullptr);
        getTodayDate(today);
    }
    void TearDown() override {
        // The application gets the fixture's own database back before this one is closed, so it is
        // never left pointing at a closed database and the base TearDown finds the one it set up.
        marlApplication::getInstance().setDatabase(&db(), nullptr);
        database.close();
        ShellDatabaseTest::TearDown();
    }
    std::vector<std::string> rows(const std::wstring& sql) {
        return fetchAllRows(odbc, marlString(sql.c_str()));
    }

    // Static because the server is shared by the tests, while the connections below are made anew
    // for each of them.
    inline static std::unique_ptr<MariaDbServer> server;
    inline static bool started = false;
    ODBCConnection odbc;
    marlDatabase database;
    marlString today;
};

TEST_F(DerivedTextsServerTest, ACustomersNameMadeFromItsFirstAndLastNameIsCutToItsColumn) {
    CustomerRecord customer;
    customer.FirstName = marlString(kFirst);
    customer.LastName = marlString(kLast);
    marlString error;
    ASSERT_EQ(1, customer.save(error)) << narrow(error);
    // One character too many: of the 81, the last letter of the last name is dropped. CHAR_LENGTH
    // counts characters as substr does here; a count of bytes would give 159, as 79 of the 80
    // characters take two.
    const std::wstring name = (kFirst + L" " + kLast).substr(0, 80);
    EXPECT_EQ(rows(L"SELECT CHAR_LENGTH(Name), Name = '" + name + L"' FROM Customer"),
              (std::vector<std::string>{"80|1"}));
}

// A name of one word and a long rest gives the first and the last name, each cut to its column.
TEST_F(DerivedTextsServerTest, AFirstAndALastNameTakenFromTheWordsOfTheNameAreCutToTheirColumns) {
    // 50 + 1 + 29 is exactly 80, so the full name fits and only its parts are cut. The word of 50
    // becomes 40 and the one of 29 stays whole, tried once as the first name and once as the last.
    const std::wstring first(50, L'\u00e9');
    const std::wstring rest(29, L'\u00fc');
    for (const std::wstring& name : {first + L" " + rest, rest + L" " + first}) {
        CustomerRecord customer;
        customer.Name = marlString(name);
        marlString error;
        ASSERT_EQ(1, customer.save(error)) << narrow(error);
    }
    EXPECT_EQ(rows(L"SELECT CHAR_LENGTH(FirstName), CHAR_LENGTH(LastName), CHAR_LENGTH(Name) FROM Customer "
                   L"ORDER BY NativeID"),
              (std::vector<std::string>{"40|29|80", "29|40|80"}));
}

TEST_F(DerivedTextsServerTest, AnAppointmentsNameTakenFromACustomersNameIsCutToItsColumn) {
    marlFrame frame;
    ASSERT_EQ(frame.showFrame(), 1);
    App_SalonAppointments salon{&frame};
    salon.setShownDate(today);
    using Booking = std::function<int(const marlString& name, marlString& uid, marlString& error)>;
    // The two ways to book an appointment, each wrapped to the same signature so that one loop
    // checks both. They use the same staff member on the same day, so the second starts at 10,
    // after the first has ended at 9:30.
    const struct {
        const char* road;
        Booking book;
    } roads[] = {
        {"the salon's day planner",
         [&](const marlString& name, marlString& uid, marlString& error) {
             return salon.bookAppointment(today, L"S1", L"C1", name, L"P1", L"Cut", L"", L"", 9, 0, 9, 30,
                                          L"ACTIVE", uid, error);
         }},
        {"a free slot",
         [&](const marlString& name, marlString& uid, marlString& error) {
             NewAppointment booking;
             booking.date = today;
             booking.staffId = L"S1";
             booking.customerId = L"C1";
             booking.customerName = name;
             booking.serviceId = L"P1";
             booking.serviceName = L"Cut";
             booking.startHour = 10;
             booking.endHour = 10;
             booking.endMinute = 30;
             booking.status = L"ACTIVE";
             return createAppointment(booking, uid, error) ? 1 : 0;
         }},
    };
    const std::wstring name = kFirst + L" " + kLast;
    for (const auto& road : roads) {
        marlString uid, error;
        ASSERT_EQ(1, road.book(marlString(name.c_str()), uid, error)) << road.road << ": " << narrow(error);
        // The 50 characters kept are the 40 of the first name, the space and 9 of the last name.
        // The uid filled in by the booking picks out its own row, as the earlier one is still in
        // the table.
        EXPECT_EQ(rows(L"SELECT CHAR_LENGTH(Name), Name = '" + name.substr(0, 50) +
                       L"' FROM Appointment WHERE marluid='" + uid.str() + L"'"),
                  (std::vector<std::string>{"50|1"}))
            << road.road;
    }
}

TEST_F(DerivedTextsServerTest, APromotionsLineNameIsCutToTheLinesColumn) {
    const std::wstring product(50, L'\u00e9');
    const std::wstring number(40, L'9');
    ASSERT_TRUE(
        odbc.execute(L"INSERT INTO Product(marluid, locationid, isactive, Sku, Name, Price) VALUES('p1', "
                     L"'1', 'Y', 'P1', '" +
                     marlString(product.c_str()) + L"', 10)"));
    ASSERT_TRUE(
        odbc.execute(L"INSERT INTO Promotion(marluid, locationid, isactive, ProductID, PromotionNumber, "
                     L"DiscountRate, DiscountRateIsPercentagePoint) VALUES('r1', '1', 'Y', 'p1', '" +
                     marlString(number.c_str()) + L"', 1, 'N')"));
    SalePromotion promotion;
    const SaleOutcome outcome = SaleSession::promotionFor(marlString(number.c_str()), L"p1", promotion);
    ASSERT_TRUE(outcome.ok()) << narrow(outcome.message);
    // The full text would be 50 + 12 + 40 + 1 = 103 characters. The first 60 hold the product's
    // name and " (Promotio", so nothing of the promotion's number is left.
    EXPECT_EQ(promotion.lineName.str(), (product + L" (Promotion " + number + L")").substr(0, 60));
}

} // namespace
