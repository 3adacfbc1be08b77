// Cashier shifts, the time clock, payroll, time off and SMS carriers on a real SQLite file.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CashierShiftRecord.h"
#include "ClockInOutRecord.h"
#include "EmployeeTimeOffRecord.h"
#include "PayrollRecord.h"
#include "RecordTestDatabase.h"
#include "SMSCarrierRecord.h"
#include "marlApplication.h"
#include "marlDates.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Each test starts from empty shift, clock, payroll, time off and carrier tables and with emp-1
// logged in. The login matters because loadOpenShift takes no employee and goes by the logged-in
// user.
class StaffRecordsTest : public RecordDatabaseTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        CashierShiftRecord::defineTable(&db());
        ClockInOutRecord::defineTable(&db());
        PayrollRecord::defineTable(&db());
        EmployeeTimeOffRecord::defineTable(&db());
        SMSCarrierRecord::defineTable(&db());
        // previousDay changes the string it is given, so today's text has to be copied out before
        // the step back. Both dates come from one reading of the clock and so stay a day apart.
        marlString date;
        getTodayDate(date);
        m_today = narrow(date);
        previousDay(date);
        m_yesterday = narrow(date);
        marlApplication::getInstance().setLoggedInUser(L"emp-1", L"ann");
    }
    void TearDown() override {
        // The application object is a singleton that outlives the fixture, so the login is cleared
        // here; otherwise the next test in the process would start as emp-1 or as whoever a test
        // switched to.
        marlApplication::getInstance().setLoggedInUser(marlString(), marlString());
        RecordDatabaseTest::TearDown();
    }

    std::string m_today;
    std::string m_yesterday;
};

// ---- Cashier shifts

TEST_F(StaffRecordsTest, ANewShiftHoldsTodayTheDenominationsAndIsCheckedOut) {
    CashierShiftRecord shift;
    // The length is asserted first because the next check cuts the date out of the first eight
    // characters.
    ASSERT_EQ(14, shift.InDateTime.length());
    EXPECT_EQ(narrow(shift.EntryDate), narrow(shift.InDateTime).substr(0, 8)); // one clock reading
    // SetUp read the date before this shift was built, so midnight may have passed in between and
    // a later date is accepted. Comparing as text works because YYYYMMDD sorts in date order.
    EXPECT_TRUE(narrow(shift.EntryDate) == m_today || narrow(shift.EntryDate) > m_today);
    EXPECT_TRUE(shift.OutDateTime.isEmpty());
    // A new record counts as checked out. Code that opens a shift must set IsCheckedOut to 0
    // before saving, or loadOpenShift will not find the row.
    EXPECT_EQ(1, shift.IsCheckedOut);
    // The faces are compared as text, so the number of decimals counts as much as the value: "5.0"
    // would not match "5.00".
    const std::vector<std::string> faces = {"0.01", "0.05", "0.10",  "0.25", "0.50",  "1.00",
                                            "2.00", "5.00", "10.00", "20.0", "50.00", "100.00"};
    // The pointers stand in the same order as the faces, so one index serves all three lists. The
    // index printed on a failure starts at zero: 3 means denomination 4, which is 0.25.
    const marlString* in[] = {&shift.InDenomination1,  &shift.InDenomination2,  &shift.InDenomination3,
                              &shift.InDenomination4,  &shift.InDenomination5,  &shift.InDenomination6,
                              &shift.InDenomination7,  &shift.InDenomination8,  &shift.InDenomination9,
                              &shift.InDenomination10, &shift.InDenomination11, &shift.InDenomination12};
    const marlString* out[] = {&shift.OutDenomination1,  &shift.OutDenomination2,  &shift.OutDenomination3,
                               &shift.OutDenomination4,  &shift.OutDenomination5,  &shift.OutDenomination6,
                               &shift.OutDenomination7,  &shift.OutDenomination8,  &shift.OutDenomination9,
                               &shift.OutDenomination10, &shift.OutDenomination11, &shift.OutDenomination12};
    for (size_t i = 0; i < faces.size(); ++i) {
        EXPECT_EQ(faces[i], narrow(*in[i])) << i;
        EXPECT_EQ(faces[i], narrow(*out[i])) << i;
    }
    // Counts are text and start empty, while the amounts are numbers and start at zero. An empty
    // count can thus be told from a counted zero.
    EXPECT_TRUE(shift.InDenomination1Count.isEmpty());
    EXPECT_TRUE(shift.OutDenomination12Count.isEmpty());
    EXPECT_EQ(0.0, shift.InAdditionalAmount);
    EXPECT_EQ(0.0, shift.OutTips);
}

TEST_F(StaffRecordsTest, AShiftIsStoredAsSetAndUpdatedInPlace) {
    CashierShiftRecord shift;
    shift.EmployeeID = L"emp-1";
    // Needed for the loadOpenShift call further down, since a new shift starts as checked out.
    shift.IsCheckedOut = 0;
    // The blanks around the count and the note are there on purpose: a shift is stored exactly as
    // set, without the trimming that the clock, time off and carrier records do.
    shift.InDenomination3Count = L" 4 ";
    shift.InAdditionalAmount = 12.5;
    shift.OutNote = L"  kept  ";
    // A marker text. Neither a successful save nor an update that finds no row may overwrite it,
    // and the last part of this test still expects to read it.
    marlString error = L"untouched";
    ASSERT_EQ(1, shift.save(error)) << narrow(error);
    // The save writes the new keys back into the record, which is what lets the test compare them
    // with the row loaded below.
    EXPECT_FALSE(shift.marluid.isEmpty());
    EXPECT_FALSE(shift.NativeID.isEmpty());
    // The decimal columns hold numbers, so SQLite gives them back without trailing zeros.
    EXPECT_EQ((Rows{{"N", " 4 ", "", "12.5", "  kept  ", "0", "20.0"}}),
              query("SELECT IsCheckedOut, InDenomination3Count, InDenomination4Count, InAdditionalAmount, "
                    "OutNote, OutTips, OutDenomination10 FROM CashierShift"));

    // A second record finds the row through the login and the open flag, not through its key.
    // Saving it must then change that same row, as the single row counted at the end confirms.
    CashierShiftRecord open;
    ASSERT_EQ(1, open.loadOpenShift());
    EXPECT_EQ(narrow(shift.marluid), narrow(open.marluid));
    EXPECT_EQ(12.5, open.InAdditionalAmount);
    EXPECT_EQ(0, open.IsCheckedOut);
    open.OutTips = 3;
    open.OutDateTime = L"20260102030405006";
    // The flag is what closes the shift for loadOpenShift, which finds nothing once this is saved.
    open.IsCheckedOut = 1;
    ASSERT_EQ(1, open.save(error));
    EXPECT_EQ((Rows{{"Y", "3", "20260102030405006"}}),
              query("SELECT IsCheckedOut, OutTips, OutDateTime FROM CashierShift"));
    EXPECT_EQ(0, CashierShiftRecord().loadOpenShift());

    // An update of a row that is not there writes nothing and keeps the caller's text.
    CashierShiftRecord stray;
    // A record that already has a key is saved as an update. With no row under that key the result
    // is 0, and no row is inserted in its place.
    stray.marluid = L"nosuchrow";
    EXPECT_EQ(0, stray.save(error));
    EXPECT_EQ("untouched", narrow(error));
    EXPECT_EQ(1, countRows("CashierShift"));
}

TEST_F(StaffRecordsTest, TheOpenShiftIsTheLoggedInUsersRowNotCheckedOut) {
    // Cleared and saved: stored checked out, so never found as open.
    CashierShiftRecord cleared;
    // Only the employee is set, so IsCheckedOut keeps its starting value of 1 and is stored as
    // 'Y'.
    cleared.EmployeeID = L"emp-1";
    marlString error;
    ASSERT_EQ(1, cleared.save(error));
    EXPECT_EQ("Y", queryValue("SELECT IsCheckedOut FROM CashierShift"));
    CashierShiftRecord found;
    EXPECT_EQ(0, found.loadOpenShift());

    // Three rows are open but fail one condition each: another employee, an inactive row, another
    // location. The fourth belongs to emp-1 but is closed, with a lower-case 'y' that must count
    // the same as 'Y'.
    execute("INSERT INTO CashierShift(marluid, locationid, isactive, EmployeeID, IsCheckedOut) VALUES"
            "('other', '1', 'Y', 'emp-2', 'N'), ('gone', '1', 'N', 'emp-1', 'N'), "
            "('away', '2', 'Y', 'emp-1', 'N'), ('closed', '1', 'Y', 'EMP-1', 'y')");
    EXPECT_EQ(0, found.loadOpenShift());

    // A flag never written counts as open; the employee id is matched ignoring case.
    execute("INSERT INTO CashierShift(marluid, locationid, isactive, EmployeeID, IsCheckedOut, InDateTime) "
            "VALUES('nullflag', '1', 'Y', 'EMP-1', NULL, '20260101080000000')");
    ASSERT_EQ(1, found.loadOpenShift());
    EXPECT_EQ("nullflag", narrow(found.marluid));
    EXPECT_EQ("20260101080000000", narrow(found.InDateTime));
    // The NULL flag reads back as 0, so the loaded record agrees with the search that treated the
    // row as open.
    EXPECT_EQ(0, found.IsCheckedOut);

    // The same tables give another answer once the login changes: the 'other' row that was passed
    // over for emp-1 is now the open shift. The reused record must take on the new row's key.
    marlApplication::getInstance().setLoggedInUser(L"emp-2", L"bob");
    ASSERT_EQ(1, found.loadOpenShift());
    EXPECT_EQ("other", narrow(found.marluid));
}

// ---- Time clock, payroll, time off and carriers: validation, trimming and what is stored

struct ValidationCase {
    const char* name;
    std::function<int(marlString&)> save; // builds a record, saves it, checks what it holds
    const char* message;                  // empty: the save succeeds
};

// Each helper returns a function that builds and saves one record when the loop calls it. The
// captures are by value because the helper's parameters are gone by then; the pointers themselves
// refer to string literals, which last for the whole program.
TEST_F(StaffRecordsTest, ValidationOfEachRecordType) {
    auto clock = [](const wchar_t* employee, const wchar_t* date, const wchar_t* time) {
        return [=](marlString& error) {
            ClockInOutRecord r;
            r.ClockedInEmployeeID = employee;
            r.ClockInDate = date;
            r.ClockInTime = time;
            // Padded on purpose. Clock-out time is not among the validated fields, so the blanks
            // must still be there in the stored row.
            r.ClockOutTime = L" 17 ";
            return r.save(error);
        };
    };
    auto payroll = [](const wchar_t* employee) {
        return [=](marlString& error) {
            PayrollRecord r;
            // The employee is the only field set, so the accepted case also shows that payroll
            // asks for no date, reference or amount.
            r.EmployeeID = employee;
            return r.save(error);
        };
    };
    auto timeOff = [](const wchar_t* employee, const wchar_t* start, const wchar_t* back) {
        return [=](marlString& error) {
            EmployeeTimeOffRecord r;
            r.EmployeeID = employee;
            r.StartDate = start;
            r.ReturnDate = back;
            return r.save(error);
        };
    };
    auto carrier = [](const wchar_t* name, const wchar_t* domain) {
        return [=](marlString& error) {
            SMSCarrierRecord r;
            r.CarrierName = name;
            r.EmailDomain = domain;
            return r.save(error);
        };
    };
    // The cases also fix the order of the rules: with nothing set, three clock rules are broken
    // and the employee is the one reported. Lengths are checked after trimming, so " 0800" passes
    // although it has five characters. The start must be strictly earlier than the return:
    // 20260101 to 20260101 is refused, while 20251231 to 20260101 is accepted across the year end.
    const std::vector<ValidationCase> cases = {
        {"clock: nothing set", clock(L"", L"", L""), "Employee ID is not set"},
        {"clock: blank employee", clock(L"  ", L"20260101", L"0800"), "Employee ID is not set"},
        {"clock: no date", clock(L"e", L"", L"0800"), "Invalid Clock-In date"},
        {"clock: short date", clock(L"e", L"2026011", L"0800"), "Invalid Clock-In date"},
        {"clock: three-digit time", clock(L"e", L"20260101", L"800"), "Invalid Clock-In time"},
        {"clock: five-digit time", clock(L"e", L"20260101", L"08000"), "Invalid Clock-In time"},
        {"clock: padded values", clock(L" e ", L" 20260101 ", L" 0800"), ""},
        {"payroll: no employee", payroll(L""), "EmployeeID is not set"},
        {"payroll: blank employee is kept", payroll(L" "), ""},
        {"time off: no employee", timeOff(L" ", L"20260101", L"20260102"), "Employee ID is not set"},
        {"time off: short start", timeOff(L"e", L"2026011", L"20260102"),
         "Start Date must be in the format YYYYMMDD"},
        {"time off: no return", timeOff(L"e", L"20260101", L""),
         "Return Date must be in the format YYYYMMDD"},
        {"time off: return on the start day", timeOff(L"e", L"20260101", L"20260101"),
         "Start Date must be earlier than the Return Date"},
        {"time off: return before the start", timeOff(L"e", L"20261231", L"20260101"),
         "Start Date must be earlier than the Return Date"},
        {"time off: over a year end", timeOff(L" e", L" 20251231 ", L"20260101 "), ""},
        {"carrier: blank name", carrier(L"   ", L"sms.example.com"), "Carrier name is not set"},
        {"carrier: blank domain", carrier(L"Acme", L"   "), "Domain name not set"},
        {"carrier: padded name", carrier(L"  Acme Mobile ", L" sms.example.com "), ""},
    };
    // All cases write to the same tables, which are not emptied in between. A refused case that
    // still left a row would show up as an extra row in the queries after the loop.
    for (const ValidationCase& c : cases) {
        SCOPED_TRACE(c.name);
        marlString error = L"before";
        const int saved = c.save(error);
        if (*c.message == '\0') {
            EXPECT_EQ(1, saved) << narrow(error);
            // A successful save leaves the caller's text alone, so callers must go by the returned
            // number and not by whether the text is empty.
            EXPECT_EQ("before", narrow(error));
        } else {
            EXPECT_EQ(0, saved);
            EXPECT_EQ(c.message, narrow(error));
        }
    }
    // Only the successful saves wrote, and they wrote the trimmed values; fields that are not
    // validated are stored as given.
    EXPECT_EQ(
        (Rows{{"e", "20260101", "0800", " 17 "}}),
        query("SELECT ClockedInEmployeeID, ClockInDate, ClockInTime, ClockOutTime FROM ClockInOutRecord"));
    // Payroll refuses an empty employee but neither trims nor refuses a blank one, unlike the
    // clock and time off records. The single space is stored as it came.
    EXPECT_EQ((Rows{{" "}}), query("SELECT EmployeeID FROM PayrollRecord"));
    // VacationDays and IsTaken were not set by the helper, so these are the starting values of a
    // new record: zero days, not taken.
    EXPECT_EQ((Rows{{"e", "20251231", "20260101", "0", "N"}}),
              query("SELECT EmployeeID, StartDate, ReturnDate, VacationDays, IsTaken FROM EmployeeTimeOff"));
    // COALESCE lets the check pass whether an unset prefix is stored as NULL or as empty text.
    EXPECT_EQ((Rows{{"Acme Mobile", "", "sms.example.com"}}),
              query("SELECT CarrierName, COALESCE(Prefix, ''), EmailDomain FROM SMSCarrier"));
}

TEST_F(StaffRecordsTest, ClockFieldsAreTrimmedInTheRecordEvenWhenALaterRuleFails) {
    ClockInOutRecord r;
    r.ClockedInEmployeeID = L" e ";
    r.ClockInDate = L" 20260101 ";
    // One character fails the four-character rule for the time, which is reached only after the
    // employee and the date have been trimmed and accepted.
    r.ClockInTime = L"8";
    marlString error;
    EXPECT_EQ(0, r.save(error));
    // Trimming changes the record itself and is not undone when the save is refused, so a caller
    // who shows the record again shows the trimmed values.
    EXPECT_EQ("e", narrow(r.ClockedInEmployeeID));
    EXPECT_EQ("20260101", narrow(r.ClockInDate));
    EXPECT_EQ(0, countRows("ClockInOutRecord"));
}

TEST_F(StaffRecordsTest, PayrollKeepsTheNetPayItIsGiven) {
    PayrollRecord pay;
    pay.EmployeeID = L"emp-1";
    pay.PaymentDate = L"20260115";
    pay.ReferenceNumber = L"CHK-1";
    // Gross pay less the two deductions would be 1000 - 150.5 - 49.5 = 800, yet NetPay is left
    // unset to show that the save stores 0 and does not work it out.
    pay.GrossPay = 1000;
    pay.Deduction1Name = L"Tax";
    pay.Deduction1Amount = 150.5;
    pay.Deduction9Name = L"Union";
    pay.Deduction9Amount = 49.5;
    marlString error;
    ASSERT_EQ(1, pay.save(error)) << narrow(error);
    EXPECT_EQ((Rows{{"1000", "0", "Tax", "150.5", "Union", "49.5", "0"}}),
              query("SELECT GrossPay, NetPay, Deduction1Name, Deduction1Amount, Deduction9Name, "
                    "Deduction9Amount, Deduction5Amount FROM PayrollRecord"));
    // A fresh record is loaded so that the values come from the row and not from what the first
    // record still holds.
    PayrollRecord loaded;
    ASSERT_EQ(1, loaded.loadByUid(pay.marluid));
    EXPECT_EQ(0.0, loaded.NetPay);
    EXPECT_EQ(150.5, loaded.Deduction1Amount);
    EXPECT_EQ("Union", narrow(loaded.Deduction9Name));
    // The caller supplies the net amount, and the save keeps it. The loaded record has its key, so
    // the row is updated and the count stays at one.
    loaded.NetPay = 800;
    ASSERT_EQ(1, loaded.save(error));
    EXPECT_EQ("800", queryValue("SELECT NetPay FROM PayrollRecord"));
    EXPECT_EQ(1, countRows("PayrollRecord"));
}

TEST_F(StaffRecordsTest, VacationDaysAreWholeAndTheTakenFlagIsYOrN) {
    EmployeeTimeOffRecord off;
    off.EmployeeID = L"emp-1";
    off.StartDate = L"20260301";
    off.ReturnDate = L"20260304";
    off.VacationDays = 3;
    off.IsTaken = 1;
    off.Note = L"Spring";
    marlString error;
    ASSERT_EQ(1, off.save(error)) << narrow(error);
    EXPECT_EQ((Rows{{"3", "Y"}}), query("SELECT VacationDays, IsTaken FROM EmployeeTimeOff"));
    // Written past the record class, to give the reader forms that its own save does not produce:
    // a day count with decimals and a lower-case flag. They must load as 3 and 1.
    execute("UPDATE EmployeeTimeOff SET VacationDays='3.00', IsTaken='y'");
    EmployeeTimeOffRecord loaded;
    ASSERT_EQ(1, loaded.loadByUid(off.marluid));
    EXPECT_EQ(3, loaded.VacationDays);
    EXPECT_EQ(1, loaded.IsTaken);
    EXPECT_EQ("Spring", narrow(loaded.Note));
}

TEST_F(StaffRecordsTest, DeletesByKey) {
    ClockInOutRecord clock;
    clock.ClockedInEmployeeID = L"e";
    clock.ClockInDate = L"20260101";
    clock.ClockInTime = L"0800";
    PayrollRecord pay;
    pay.EmployeeID = L"e";
    EmployeeTimeOffRecord off;
    off.EmployeeID = L"e";
    off.StartDate = L"20260101";
    off.ReturnDate = L"20260102";
    SMSCarrierRecord carrier;
    carrier.CarrierName = L"Acme";
    carrier.EmailDomain = L"sms.example.com";
    marlString error;
    ASSERT_EQ(1, clock.save(error));
    ASSERT_EQ(1, pay.save(error));
    ASSERT_EQ(1, off.save(error));
    ASSERT_EQ(1, carrier.save(error));

    // An empty key is turned down with 0 and must not reach any row. The counts below show that
    // the saved rows are still there, and the carrier is still active.
    EXPECT_EQ(0, ClockInOutRecord::remove(marlString()));
    EXPECT_EQ(0, PayrollRecord::remove(marlString()));
    EXPECT_EQ(0, EmployeeTimeOffRecord::remove(marlString()));
    EXPECT_EQ(0, SMSCarrierRecord::deactivate(marlString()));
    EXPECT_EQ(1, countRows("ClockInOutRecord"));
    EXPECT_EQ(1, countRows("PayrollRecord"));
    EXPECT_EQ(1, countRows("EmployeeTimeOff"));
    EXPECT_EQ("Y", queryValue("SELECT isactive FROM SMSCarrier"));

    EXPECT_EQ(1, ClockInOutRecord::remove(clock.marluid));
    EXPECT_EQ(1, PayrollRecord::remove(pay.marluid));
    EXPECT_EQ(1, EmployeeTimeOffRecord::remove(off.marluid));
    // Row counts cannot be negative, so a sum of zero means that each of the three tables is
    // empty.
    EXPECT_EQ(0, countRows("ClockInOutRecord") + countRows("PayrollRecord") + countRows("EmployeeTimeOff"));

    // Carriers go softly: the row stays, no finder sees it, and a save cannot bring it back.
    SMSCarrierRecord loaded;
    // Loaded while the carrier is still active, so the record holds a good copy with isactive set.
    // Saving that copy after the deactivation is how an old screen could revive the row, and it
    // must return 0.
    ASSERT_EQ(1, loaded.loadByUid(carrier.marluid));
    EXPECT_EQ(1, SMSCarrierRecord::deactivate(carrier.marluid));
    EXPECT_EQ(0, loaded.save(error));
    EXPECT_EQ(0, SMSCarrierRecord().loadByUid(carrier.marluid));
    EXPECT_EQ((Rows{{"N", "Acme"}}), query("SELECT isactive, CarrierName FROM SMSCarrier"));
}

// ---- Today's clock-in row

class ClockTodayTest : public StaffRecordsTest {
protected:
    // Rows go in by SQL so that a test can choose the write time as well as the dates.
    // ClockOutDate is filled even for an open row, so only the clock-out time tells open from
    // completed; pass an empty out for an open row.
    void plant(const std::string& uid, const std::string& employee, const std::string& date,
               const std::string& out, const std::string& written) {
        execute("INSERT INTO ClockInOutRecord(marluid, locationid, isactive, updatedatetime, "
                "ClockedInEmployeeID, ClockInDate, ClockInTime, ClockOutDate, ClockOutTime) VALUES('" +
                uid + "', '1', 'Y', '" + written + "', '" + employee + "', '" + date + "', '0800', '" + date +
                "', '" + out + "')");
    }
    // Gives the key of the row found, or "-" for none, so one comparison covers both outcomes.
    std::string today(const wchar_t* employee) {
        ClockInOutRecord r;
        return r.loadTodayByEmployee(employee) ? narrow(r.marluid) : std::string("-");
    }
};

// A night shift: yesterday's open row is still the employee's current one; a completed row of
// yesterday, or an open one of an earlier day, is not.
TEST_F(ClockTodayTest, OnlyAnOpenRowOfYesterdayCarriesOverMidnight) {
    plant("done", "emp-1", m_yesterday, "2200", "20260101080000000");
    EXPECT_EQ("-", today(L"emp-1"));
    // previousDay works in place, so it gets a copy of yesterday's text and m_yesterday stays
    // usable for the rows that follow.
    marlString twoDaysAgo = marlString::fromUtf8(m_yesterday);
    previousDay(twoDaysAgo);
    plant("forgotten", "emp-1", narrow(twoDaysAgo), "", "20260101080000000");
    EXPECT_EQ("-", today(L"emp-1"));
    plant("night", "emp-1", m_yesterday, "", "20260101090000000");
    EXPECT_EQ("night", today(L"emp-1"));
    // The row is open and dated today, but it belongs to emp-2, so the answer for emp-1 does not
    // change. The next lookup finds it under "EMP-2", since the employee is matched ignoring case.
    plant("other", "emp-2", m_today, "", "20260101080000000");
    EXPECT_EQ("night", today(L"emp-1"));
    EXPECT_EQ("other", today(L"EMP-2"));
    // Once it is clocked out, today's rows count again.
    execute("UPDATE ClockInOutRecord SET ClockOutTime='0600' WHERE marluid='night'");
    // This row is itself completed at 1200. It is still returned, because a completed row of today
    // counts when no open row is left, whereas one of yesterday does not.
    plant("today", "emp-1", m_today, "1200", "20260101100000000");
    EXPECT_EQ("today", today(L"emp-1"));
}

TEST_F(ClockTodayTest, TheOpenRowWinsOverACompletedRowEditedLater) {
    // By write time the order is open 12:00, edited 13:00, short 14:00. Going by the newest write
    // alone would pick one of the completed rows, so being open has to come first.
    plant("open", "emp-1", m_today, "", "20260101120000000");
    plant("edited", "emp-1", m_today, "1130", "20260101130000000");    // a manager's later edit
    plant("short", "emp-1", m_yesterday, "0900", "20260101140000000"); // yesterday's, completed
    ClockInOutRecord r;
    ASSERT_EQ(1, r.loadTodayByEmployee(L"emp-1"));
    EXPECT_EQ("open", narrow(r.marluid));
    EXPECT_FALSE(r.isClockedOut());

    // Clocked out: the newest row, the higher number among rows written at the same moment.
    r.ClockOutTime = L"1700";
    marlString error;
    ASSERT_EQ(1, r.save(error));
    execute("UPDATE ClockInOutRecord SET updatedatetime='20260101150000000' WHERE marluid IN ('open', "
            "'edited')");
    // Both rows now carry the same write time, so the time cannot decide. The 'edited' row was
    // inserted after 'open', has the higher number and wins.
    EXPECT_EQ("edited", today(L"emp-1"));
    plant("later", "emp-1", m_today, "1200", "20260101160000000");
    EXPECT_EQ("later", today(L"emp-1"));
    // Two characters do not make a clock-out time, so the row still counts as open. It therefore
    // wins with a write time of 10:00 over the completed row written at 16:00.
    plant("again", "emp-1", m_today, "12", "20260101100000000"); // clocked in again, still open
    EXPECT_EQ("again", today(L"emp-1"));
}

} // namespace
