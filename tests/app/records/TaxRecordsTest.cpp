// The tax-rate periods (the one in force, and the save that starts a new period and ends the old
// one, both or neither) and the tax and commission payments.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CommissionsPaymentRecord.h"
#include "RecordTestDatabase.h"
#include "TaxPaymentRecord.h"
#include "TaxRateRecord.h"
#include "marlDates.h"

namespace {

// Runs each test against the fixture's database with the three tables these records need, and
// keeps today and yesterday as plain text. A save takes its start and end dates from the clock, so
// expected rows are built from these two values instead of fixed dates.
class TaxRecordsTest : public RecordDatabaseTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        TaxRateRecord::defineTable(&db());
        TaxPaymentRecord::defineTable(&db());
        CommissionsPaymentRecord::defineTable(&db());
        marlString date;
        getTodayDate(date);
        // The copy has to be taken here, because previousDay changes date in place and today would
        // be lost afterwards.
        m_today = narrow(date);
        previousDay(date);
        m_yesterday = narrow(date);
    }

    // uid, effective, end, rates, written (newest first when loaded)
    void plantRate(const char* uid, const char* effective, const char* end, const char* rate1,
                   const char* written) {
        // The end and rate1 arguments go into the statement unquoted, so a caller passes NULL or a
        // literal with its own quotes, such as '20260201'. The other arguments are quoted here.
        // The second and third rates are fixed at 1 and 0.
        execute(std::string(
                    "INSERT INTO TaxRate(marluid, locationid, isactive, updatedatetime, TaxEffectiveDate, "
                    "TaxEndDate, Tax1Rate, Tax2Rate, Tax3Rate) VALUES('") +
                uid + "', '1', 'Y', '" + written + "', '" + effective + "', " + end + ", " + rate1 +
                ", 1, 0)");
    }
    // A NULL end date reads as "-", which keeps an open period distinct from one whose end is
    // stored as blanks. The order by NativeID lets the tests list the earlier saved period first.
    std::vector<std::vector<std::string>> periods() const {
        return query(
            "SELECT TaxEffectiveDate, COALESCE(TaxEndDate, '-'), Tax1Rate, Tax2Rate, Tax3Rate FROM TaxRate "
            "ORDER BY NativeID");
    }

    std::string m_today;
    std::string m_yesterday;
};

TEST_F(TaxRecordsTest, TheRateInForceIsTheOpenPeriodWithTheLatestStart) {
    TaxRateRecord current;
    EXPECT_EQ(0, current.loadCurrent());
    // This period starts later than all the open ones planted below for location 1, but it has
    // ended. Alone in the table it gives 0 and leaves the record's fields empty.
    plantRate("closed", "20260101", "'20260201'", "9", "20260101000000000");
    EXPECT_EQ(0, current.loadCurrent());
    EXPECT_TRUE(current.marluid.isEmpty());
    EXPECT_TRUE(current.Tax1Rate.isEmpty());

    plantRate("old", "20240101", "NULL", "7", "20240101000000000");
    plantRate("mid", "20250701", "'   '", "7.5", "20250701000000000"); // blanks: still open
    // Written after "mid" but without a start date, so choosing by the time of writing instead of
    // the start would wrongly pick this one.
    plantRate("nodate", "", "NULL", "3", "20250801000000000");
    // "gone" and "away" both start on 20251201, later than "mid". Each is ruled out by a single
    // column, isactive for one and locationid for the other, so dropping either condition from the
    // load would change the result.
    plantRate("gone", "20251201", "NULL", "8", "20251201000000000");
    execute("UPDATE TaxRate SET isactive='N' WHERE marluid='gone'");
    plantRate("away", "20251201", "NULL", "8", "20251201000000000");
    execute("UPDATE TaxRate SET locationid='2' WHERE marluid='away'");
    ASSERT_EQ(1, current.loadCurrent());
    EXPECT_EQ("mid", narrow(current.marluid));
    EXPECT_EQ("20250701", narrow(current.TaxEffectiveDate));
    EXPECT_EQ("7.5", narrow(current.Tax1Rate));
    EXPECT_EQ("1", narrow(current.Tax2Rate));
    EXPECT_EQ("0", narrow(current.Tax3Rate));
    EXPECT_FALSE(current.NativeID.isEmpty());
}

TEST_F(TaxRecordsTest, AChangedSetStartsTodayAndEndsThePreviousOneYesterday) {
    TaxRateRecord first;
    first.Tax1Rate = L"7.25";
    first.Tax2Rate = L"1";
    first.Tax3Rate = L"";
    first.TaxEffectiveDate = L"19990101"; // the save decides the start
    marlString error;
    ASSERT_EQ(1, first.save(error)) << narrow(error);
    EXPECT_EQ(m_today, narrow(first.TaxEffectiveDate));
    // The third rate was left empty and is stored as 0.
    EXPECT_EQ((std::vector<std::vector<std::string>>{{m_today, "-", "7.25", "1", "0"}}), periods());

    // Unchanged, or changed by less than 0.01: nothing stored.
    TaxRateRecord current;
    ASSERT_EQ(1, current.loadCurrent());
    ASSERT_EQ(1, current.save(error));
    current.Tax1Rate = L"7.255";
    ASSERT_EQ(1, current.save(error));
    EXPECT_EQ(1, countRows("TaxRate"));

    // Held as typed: 7.5 goes in as 7.5.
    current.Tax1Rate = L"7.5";
    ASSERT_EQ(1, current.save(error)) << narrow(error);
    EXPECT_NE(narrow(first.marluid), narrow(current.marluid)); // the record names the new period
    // Both saves happen on the same day, so both periods start today, and the first one gets
    // yesterday as its end although that lies before its own start.
    EXPECT_EQ((std::vector<std::vector<std::string>>{{m_today, m_yesterday, "7.25", "1", "0"},
                                                     {m_today, "-", "7.5", "1", "0"}}),
              periods());
    TaxRateRecord now;
    ASSERT_EQ(1, now.loadCurrent());
    EXPECT_EQ(narrow(current.marluid), narrow(now.marluid));

    // A change of one hundredth is a change.
    current.Tax1Rate = L"7.51";
    // As doubles, 7.51 - 7.5 comes out slightly below 0.01, so comparing the raw difference with
    // 0.01 would take this for no change.
    ASSERT_EQ(1, current.save(error)) << narrow(error);
    EXPECT_EQ(3, countRows("TaxRate"));
    EXPECT_EQ("7.51", queryValue("SELECT Tax1Rate FROM TaxRate WHERE TaxEndDate IS NULL"));

    // A record read from a period that has ended stores nothing.
    first.Tax1Rate = L"20";
    ASSERT_EQ(1, first.save(error));
    EXPECT_EQ(3, countRows("TaxRate"));
}

TEST_F(TaxRecordsTest, OnlyTheFirstOtherOpenPeriodIsEnded) {
    plantRate("older", "20240101", "NULL", "6", "20240101000000000");
    plantRate("newer", "20250101", "NULL", "7", "20250101000000000");
    // This record was never loaded, so it names no period of its own and both planted ones count
    // as others. Only "newer", which has the later start and the later time of writing, gets an
    // end date, while "older" stays open.
    TaxRateRecord fresh;
    fresh.Tax1Rate = L"8";
    marlString error;
    ASSERT_EQ(1, fresh.save(error)) << narrow(error);
    EXPECT_EQ(
        (std::vector<std::vector<std::string>>{{"older", "-"}, {"newer", m_yesterday}}),
        query("SELECT marluid, COALESCE(TaxEndDate, '-') FROM TaxRate WHERE marluid IN ('older', 'newer') "
              "ORDER BY NativeID"));
}

TEST_F(TaxRecordsTest, ASaveThatFailsHalfWayLeavesThePeriodsAsTheyWere) {
    TaxRateRecord current;
    current.Tax1Rate = L"7";
    marlString error;
    ASSERT_EQ(1, current.save(error));
    // Every column is captured, so a change to any field of the existing row shows up, not just an
    // extra or missing row.
    const auto before = query("SELECT * FROM TaxRate ORDER BY NativeID");
    // Copies are needed because a successful save replaces these values in the record itself, and
    // the loop checks that a failed one does not.
    const marlString uid = current.marluid;
    const marlString nativeId = current.NativeID;

    struct Failure {
        const char* what;
        const char* trigger;
    };
    // A save both ends a period and inserts one. Refusing each statement in turn means that,
    // whichever runs first, one of the two cases fails after the other statement has already
    // succeeded and must be undone.
    const Failure failures[] = {
        {"the previous period cannot be ended",
         "BEFORE UPDATE ON TaxRate BEGIN SELECT RAISE(ABORT, 'no end'); END"},
        {"the new period cannot be stored",
         "BEFORE INSERT ON TaxRate BEGIN SELECT RAISE(ABORT, 'no end'); END"},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.what);
        execute(std::string("CREATE TRIGGER refuse ") + f.trigger);
        current.Tax1Rate = L"9";
        error = L"";
        EXPECT_EQ(0, current.save(error));
        // The text raised by the trigger has to reach the caller through error.
        EXPECT_NE(std::string::npos, narrow(error).find("no end")) << narrow(error);
        EXPECT_EQ(before, query("SELECT * FROM TaxRate ORDER BY NativeID"));
        // Still the period it was read from, so a later save compares with that one.
        EXPECT_EQ(narrow(uid), narrow(current.marluid));
        EXPECT_EQ(narrow(nativeId), narrow(current.NativeID));
        // Both passes use the same trigger name, so the next CREATE TRIGGER would fail without
        // this. It also clears the way for the save after the loop.
        execute("DROP TRIGGER refuse");
    }
    // The same record, not reloaded, still holds the rate 9 and now saves against the stored 7:
    // one period ended and one added, which makes two rows.
    ASSERT_EQ(1, current.save(error)) << narrow(error);
    EXPECT_EQ(2, countRows("TaxRate"));
}

TEST_F(TaxRecordsTest, PaymentChecksComeInOrder) {
    // An empty message marks a case whose save must succeed. Otherwise the save must return 0 with
    // exactly this text.
    struct Case {
        const char* what;
        std::function<int(marlString&)> save;
        const char* message;
    };
    auto tax = [](const wchar_t* date, const wchar_t* type, double amount) {
        // Captures by value, because the returned function runs after this call has ended. It
        // builds a fresh record each time, so nothing carries over from one case to another.
        return [=](marlString& e) {
            TaxPaymentRecord r;
            r.PaymentDate = date;
            r.TaxType_1_2_or3 = type;
            r.PaymentAmount = amount;
            return r.save(e);
        };
    };
    auto commission = [](const wchar_t* date, double amount) {
        return [=](marlString& e) {
            CommissionsPaymentRecord r;
            r.PaymentDate = date;
            r.PaymentAmount = amount;
            return r.save(e);
        };
    };
    // The first case breaks both the date and the tax type, and the date message wins. The amounts
    // pin the limit: 0.01 is refused and 0.02 accepted, so "greater than zero" means more than a
    // cent in practice.
    const std::vector<Case> cases = {
        {"no date, tax type 9", tax(L"", L"9", 5), "Payment Date is not set"},
        {"tax type 4", tax(L"20260101", L"4", 5), "Tax Type must be set to a value of 1, 2, or 3"},
        {"tax type 0", tax(L"20260101", L"0", 5), "Tax Type must be set to a value of 1, 2, or 3"},
        {"no tax type", tax(L"20260101", L"", 5), "Tax Type must be set to a value of 1, 2, or 3"},
        {"tax type in words", tax(L"20260101", L"one", 5), "Tax Type must be set to a value of 1, 2, or 3"},
        {"a cent", tax(L"20260101", L"3", 0.01), "Payment Amount must be greater than zero"},
        {"nothing", tax(L"20260101", L"1", 0), "Payment Amount must be greater than zero"},
        {"two cents", tax(L"20260101", L"3", 0.02), ""},
        {"commission without a date", commission(L"", 10), "Payment Date is not set"},
        {"a cent of commission", commission(L"20260101", 0.01), "Payment Amount must be greater than zero"},
        {"commission", commission(L"20260101", 0.02), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counting both tables together lets tax and commission cases share one check.
        const int before = countRows("TaxPayment") + countRows("CommissionsPayment");
        // The starting text shows that a successful save leaves error alone.
        marlString error = L"unchanged";
        EXPECT_EQ(*c.message ? 0 : 1, c.save(error));
        EXPECT_EQ(*c.message ? c.message : "unchanged", narrow(error));
        EXPECT_EQ(before + (*c.message ? 0 : 1), countRows("TaxPayment") + countRows("CommissionsPayment"));
    }
    // Only the "two cents" case stores a tax payment, so this query has a single row to read.
    EXPECT_EQ("0.02", queryValue("SELECT PaymentAmount FROM TaxPayment"));
}

TEST_F(TaxRecordsTest, PaymentsRoundTripAndAreDeleted) {
    TaxPaymentRecord tax;
    tax.PaymentDate = L"20260315";
    tax.TaxType_1_2_or3 = L"2";
    tax.PaymentAmount = 150;
    tax.PaidByEmployeeID = L"e1";
    tax.ReferenceNumber = L"REF-1";
    // The apostrophe checks that text survives being written to the database and read back.
    tax.Note = L"Q1 O'Neil";
    marlString error;
    ASSERT_EQ(1, tax.save(error)) << narrow(error);
    TaxPaymentRecord t;
    ASSERT_EQ(1, t.loadByUid(tax.marluid));
    EXPECT_EQ(narrow(tax.NativeID), narrow(t.NativeID));
    EXPECT_EQ("20260315|2|e1|REF-1|Q1 O'Neil",
              narrow(t.PaymentDate + L"|" + t.TaxType_1_2_or3 + L"|" + t.PaidByEmployeeID + L"|" +
                     t.ReferenceNumber + L"|" + t.Note));
    EXPECT_DOUBLE_EQ(150, t.PaymentAmount);
    // The record was loaded by its uid, so this save updates the existing row and the count stays
    // at 1.
    t.PaymentAmount = 149.5;
    ASSERT_EQ(1, t.save(error));
    EXPECT_EQ(1, countRows("TaxPayment"));

    CommissionsPaymentRecord commission;
    commission.PaymentDate = L"20260316";
    commission.PaymentAmount = 42.75;
    commission.PaidByEmployeeID = L"e2";
    commission.ReferenceNumber = L"C-9";
    commission.Note = L"March";
    ASSERT_EQ(1, commission.save(error));
    CommissionsPaymentRecord c;
    ASSERT_EQ(1, c.loadByUid(commission.marluid));
    EXPECT_EQ("20260316|e2|C-9|March",
              narrow(c.PaymentDate + L"|" + c.PaidByEmployeeID + L"|" + c.ReferenceNumber + L"|" + c.Note));
    EXPECT_DOUBLE_EQ(42.75, c.PaymentAmount);

    // An empty uid removes nothing and returns 0. Both rows are still there for the two calls that
    // follow.
    EXPECT_EQ(0, TaxPaymentRecord::remove(marlString()));
    EXPECT_EQ(0, CommissionsPaymentRecord::remove(marlString()));
    EXPECT_EQ(1, TaxPaymentRecord::remove(tax.marluid));
    EXPECT_EQ(1, CommissionsPaymentRecord::remove(commission.marluid));
    EXPECT_EQ(0, countRows("TaxPayment") + countRows("CommissionsPayment"));
    // Until this call t still holds the payment of 149.5 and its date. A load that finds no row
    // must clear the old values, not leave them looking like a result.
    EXPECT_EQ(0, t.loadByUid(tax.marluid));
    EXPECT_TRUE(t.PaymentDate.isEmpty());
    EXPECT_DOUBLE_EQ(0, t.PaymentAmount);
}

} // namespace
