// What every record type shares: insert then update by key, the finders' view of active rows of
// the current store location, the stored forms of numbers, flags and colours, and the deletes.
#include <gtest/gtest.h>

#include "CustomerRecord.h"
#include "EmployeeRecord.h"
#include "GenericTypeRecord.h"
#include "RecordOperations.h"
#include "RecordStore.h"
#include "RecordTestDatabase.h"
#include "RecordsetHandle.h"
#include "SupplierRecord.h"

namespace {

// The SQL in these tests names the tables directly, so a test of a further record type needs its
// defineTable call added to SetUp.
class RecordPatternTest : public RecordDatabaseTest {
protected:
    void SetUp() override {
        // Has to run first: the base SetUp creates and opens the database that db() dereferences
        // in the calls below.
        RecordDatabaseTest::SetUp();
        GenericTypeRecord::defineTable(&db());
        CustomerRecord::defineTable(&db());
        EmployeeRecord::defineTable(&db());
        SupplierRecord::defineTable(&db());
    }

    // Returns the record as save left it, with marluid and NativeID filled in. The check is an
    // EXPECT because a gtest ASSERT returns without a value and so does not compile in a function
    // that returns a record.
    GenericTypeRecord savedType(const wchar_t* name, const wchar_t* text) {
        GenericTypeRecord record;
        record.TypeName = name;
        record.TypeText = text;
        marlString error;
        EXPECT_EQ(1, record.save(error)) << narrow(error);
        return record;
    }
};

TEST_F(RecordPatternTest, ANewRecordIsInsertedOnceAndThenUpdated) {
    GenericTypeRecord record = savedType(L"JobTitleType", L"Stylist");
    EXPECT_FALSE(record.marluid.isEmpty());
    EXPECT_FALSE(record.NativeID.isEmpty());
    // Copied before the second save, so that a save which gave the record a new key would show up
    // in the comparison below.
    const marlString uid = record.marluid;

    record.TypeText = L"Senior Stylist";
    marlString error;
    ASSERT_EQ(1, record.save(error));
    EXPECT_EQ(narrow(uid), narrow(record.marluid));
    // One row after two saves shows that the second one updated: a record whose marluid is filled
    // in is not inserted again.
    EXPECT_EQ(1, countRows("GenericType"));
    EXPECT_EQ("Senior Stylist", queryValue("SELECT TypeText FROM GenericType"));
    EXPECT_EQ(narrow(record.NativeID), queryValue("SELECT NativeID FROM GenericType"));
    // Neither value was set by the test: save itself marks the row active and stamps it with the
    // current location, which is 1 here.
    EXPECT_EQ("Y", queryValue("SELECT isactive FROM GenericType"));
    EXPECT_EQ("1", queryValue("SELECT locationid FROM GenericType"));
}

// A row that the update cannot see: soft-deleted, of another location, or not there at all.
TEST_F(RecordPatternTest, AnUpdateOfARowItCannotSeeWritesNothingAndKeepsTheErrorText) {
    struct Case {
        const char* what;
        const char* plant; // SQL run on the saved row before the update
        // When false, the record's key is replaced by one that no row has, while the saved row
        // stays in the table.
        bool keepUid;
    };
    const Case cases[] = {
        {"soft-deleted", "UPDATE GenericType SET isactive='N'", true},
        {"soft-deleted in lower case", "UPDATE GenericType SET isactive='n'", true},
        {"of another store location", "UPDATE GenericType SET locationid='2'", true},
        {"not stored", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the row of the previous case, so that the count and the TypeText below speak of
        // this case's row alone.
        execute("DELETE FROM GenericType");
        GenericTypeRecord record = savedType(L"JobTitleType", L"Stylist");
        if (*c.plant)
            execute(c.plant);
        // A filled-in marluid makes save take the update path even though no such row exists. The
        // count of 1 below shows that it does not fall back to an insert.
        if (!c.keepUid)
            record.marluid = L"20260101120000000999";
        record.TypeText = L"Changed";
        // A marker text: an update that matches no row returns 0 but leaves the caller's error
        // text alone, unlike a write the database refuses, which puts its message there. Callers
        // cannot rely on a message whenever save returns 0.
        marlString error = L"before";
        EXPECT_EQ(0, record.save(error));
        EXPECT_EQ("before", narrow(error));
        EXPECT_EQ(1, countRows("GenericType"));
        EXPECT_EQ("Stylist", queryValue("SELECT TypeText FROM GenericType"));
    }
}

TEST_F(RecordPatternTest, AWriteTheDatabaseRefusesReportsItsErrorAndLeavesTheRecordNew) {
    // The trigger makes SQLite abort the INSERT with a known text, which can then be looked for in
    // the error that save hands back.
    execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON GenericType BEGIN SELECT RAISE(ABORT, 'no new types'); END");
    GenericTypeRecord record;
    record.TypeName = L"JobTitleType";
    marlString error;
    EXPECT_EQ(0, record.save(error));
    EXPECT_NE(std::string::npos, narrow(error).find("no new types"));
    // The key must not stay in the record after a failed insert: with a marluid set, the next save
    // would try to update a row that was never written.
    EXPECT_TRUE(record.marluid.isEmpty());
    EXPECT_EQ(0, countRows("GenericType"));
}

TEST_F(RecordPatternTest, FindersSeeOnlyActiveRowsOfTheCurrentLocationIgnoringCase) {
    // The rows are planted with SQL because save would set the flag and the location itself. Each
    // of the last three differs from a plain active row of location 1 in one respect: its flag is
    // N, its location is 2, or its flag is NULL.
    execute(
        "INSERT INTO GenericType(marluid, locationid, isactive, updatedatetime, TypeName, TypeText) VALUES"
        "('AbC1', '1', 'Y', '20260101000000000', 'JobTitleType', 'here'),"
        "('gone', '1', 'N', '20260101000000000', 'JobTitleType', 'deleted'),"
        "('away', '2', 'Y', '20260101000000000', 'JobTitleType', 'elsewhere'),"
        "('open', '1', NULL, '20260101000000000', 'JobTitleType', 'no flag')");
    GenericTypeRecord record;
    EXPECT_EQ(1, record.loadByUid(L"abc1"));
    EXPECT_EQ("here", narrow(record.TypeText));
    // A NULL isactive counts as active; a row is hidden by an N, not by the lack of a Y.
    EXPECT_EQ(1, record.loadByUid(L"open"));
    EXPECT_EQ(0, record.loadByUid(L"gone"));
    EXPECT_EQ(0, record.loadByUid(L"away"));
    // A failed load leaves the defaults, not what the record held before.
    EXPECT_TRUE(record.marluid.isEmpty());
    EXPECT_TRUE(record.TypeText.isEmpty());
}

TEST_F(RecordPatternTest, OfTwoMatchingRowsTheLastWrittenIsLoaded) {
    // s1 is inserted first but carries the later updatedatetime, 20260102 against 20260101, so
    // picking the row inserted last would give "older" and fail.
    execute("INSERT INTO Supplier(marluid, locationid, isactive, updatedatetime, Name, AccountNumber) VALUES"
            "('s1', '1', 'Y', '20260102000000000', 'Acme', 'newer'),"
            "('s2', '1', 'Y', '20260101000000000', 'Acme', 'older')");
    SupplierRecord supplier;
    ASSERT_EQ(1, supplier.loadByName(L"ACME"));
    EXPECT_EQ("newer", narrow(supplier.AccountNumber));
}

// A look-up by key reads its matches in one pass without ordering them; it must still find the
// row that a recordset on the same terms stands on first, in either scope, and count the matches.
TEST_F(RecordPatternTest, AKeyedLookUpFindsTheRowTheRecordsetStandsOnFirst) {
    // The three names test the order step by step. For Ann the later stamp wins. For Bob two
    // stamps are equal, so the higher NativeID decides, 7 over 5, and the row without a stamp
    // comes after both although its number is 6. For Cy neither row has a stamp, so 9 wins over 8.
    execute(
        "INSERT INTO Customer(NativeID, marluid, locationid, isactive, updatedatetime, Name, Email) VALUES"
        "(1, 'a1', '1', 'Y', '20260102000000000', 'Ann', 'newest'),"
        "(2, 'a2', '1', 'Y', '20260101000000000', 'ANN', 'older'),"
        "(3, 'a3', '1', 'N', '20260105000000000', 'ann', 'deleted'),"
        "(4, 'a4', '2', 'Y', '20260104000000000', 'Ann', 'elsewhere'),"
        "(5, 'b1', '1', 'Y', '20260101000000000', 'Bob', 'tie low'),"
        "(7, 'b2', '1', 'Y', '20260101000000000', 'bob', 'tie high'),"
        "(6, 'b3', '1', 'Y', NULL, 'Bob', 'no stamp'),"
        "(9, 'c1', '1', NULL, NULL, 'Cy', 'no stamp, no flag'),"
        "(8, 'c2', '1', 'y', NULL, 'CY', 'no stamp, lower number')");
    struct Case {
        // All terms must hold together: Name "Ann" with Email "OLDER" leaves a2 alone, although a1
        // has the same name.
        std::vector<ColumnValuePair> terms;
        RecordScope scope;
        const char* email; // of the row found; empty for none
        int64_t matches;
    };
    // For "ann" at the location, a1 and a2 match, which gives 2 and "newest". The shared scope
    // adds a4 of location 2, whose stamp 20260104 is later, which gives 3 and "elsewhere". Row a3
    // has the latest stamp of all, 20260105, but is inactive and stays out in both scopes.
    const Case cases[] = {
        {{{L"Name", L"ann"}}, RecordScope::Location, "newest", 2},
        {{{L"Name", L"ann"}}, RecordScope::Shared, "elsewhere", 3},
        {{{L"Name", L"BOB"}}, RecordScope::Location, "tie high", 3},
        {{{L"Name", L"cy"}}, RecordScope::Location, "no stamp, no flag", 2},
        {{{L"Name", L"Ann"}, {L"Email", L"OLDER"}}, RecordScope::Location, "older", 1},
        {{{L"marluid", L"A3"}}, RecordScope::Shared, "", 0},
        {{{L"Name", L"nobody"}}, RecordScope::Location, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(c.terms[0].value) + (c.scope == RecordScope::Shared ? " shared" : " located"));
        // The ordered recordset is checked against the table of cases as well, so two look-ups
        // that agree on a wrong row do not pass.
        RecordsetHandle reference(&db());
        const RecordLookup expected =
            RecordStore::openMatching(reference, marlString(L"Customer"), c.scope, c.terms);
        marlString expectedEmail;
        int64_t expectedMatches = 0;
        // Without a match there is no row to read, so the text stays empty and the count 0, as the
        // last two cases expect.
        if (expected == RecordLookup::Found) {
            db().RecordsetGetColumnValue(reference.id(), marlString(L"Email"), expectedEmail);
            db().RecordsetGetRecordCount(reference.id(), expectedMatches);
        }
        EXPECT_EQ(c.email, narrow(expectedEmail));
        EXPECT_EQ(c.matches, expectedMatches);

        RecordsetHandle keyed(&db());
        // Starts at -1 so that a look-up which finds nothing and leaves the count untouched fails
        // the comparison with 0.
        int64_t matches = -1;
        const RecordLookup lookup =
            RecordStore::openNewestMatching(keyed, marlString(L"Customer"), c.scope, c.terms, &matches);
        ASSERT_EQ(expected, lookup);
        EXPECT_EQ(c.matches, matches);
        marlString email;
        if (lookup == RecordLookup::Found)
            db().RecordsetGetColumnValue(keyed.id(), marlString(L"Email"), email);
        EXPECT_EQ(c.email, narrow(email));
    }
    CustomerRecord customer;
    int64_t count = 0;
    // The blanks around the name are ignored, and the count covers all three Bob rows, including
    // the one without a stamp.
    ASSERT_EQ(1, customer.loadByName(L" bob ", count));
    EXPECT_EQ("tie high", narrow(customer.Email));
    EXPECT_EQ(3, count);
    // The count still holds 3 from the call before, so this also shows that a failed look-up
    // resets it to 0.
    EXPECT_EQ(0, customer.loadByName(L"nobody", count));
    EXPECT_EQ(0, count);
}

TEST_F(RecordPatternTest, AmountsFlagsAndColoursHaveFixedStoredForms) {
    CustomerRecord customer;
    customer.FirstName = L"Ann";
    customer.LastName = L"Lee";
    customer.Balance = 12.5;
    customer.CreditLimit = -3;
    customer.IncludeInMarketing = 1;
    marlString error;
    ASSERT_EQ(1, customer.save(error)) << narrow(error);
    const auto row =
        query("SELECT Balance, CreditLimit, IncludeInMarketing, ChargeWholesalePrices FROM Customer");
    // Fatal on purpose, as row[0] below must exist.
    ASSERT_EQ(1u, row.size());
    // Amounts are stored without padding or trailing zeros, and a flag that was not set is stored
    // as N rather than left empty.
    EXPECT_EQ((std::vector<std::string>{"12.5", "-3", "Y", "N"}), row[0]);
    CustomerRecord loaded;
    ASSERT_EQ(1, loaded.loadByUid(customer.marluid));
    EXPECT_EQ(narrow(customer.marluid), narrow(loaded.marluid));
    EXPECT_EQ(narrow(customer.NativeID), narrow(loaded.NativeID));
    EXPECT_DOUBLE_EQ(12.5, loaded.Balance);
    EXPECT_DOUBLE_EQ(-3.0, loaded.CreditLimit);
    EXPECT_EQ(1, loaded.IncludeInMarketing);

    // Reading is stricter than a truth test: y in either case gives 1, while the other texts
    // tried, "1" among them, give 0.
    const std::pair<const char*, int> flags[] = {{"y", 1}, {"Y", 1}, {"N", 0}, {"", 0}, {"1", 0}};
    for (const auto& [stored, expected] : flags) {
        execute(std::string("UPDATE Customer SET ChargeWholesalePrices='") + stored + "'");
        ASSERT_EQ(1, loaded.loadByUid(customer.marluid));
        EXPECT_EQ(expected, loaded.ChargeWholesalePrices) << stored;
    }

    EmployeeRecord employee;
    employee.FirstName = L"Bo";
    employee.LastName = L"Ray";
    employee.LocationNumber = L"1";
    employee.BackgroundColor = marlColor(10, 20, 30);
    ASSERT_EQ(1, employee.save(error)) << narrow(error);
    EXPECT_EQ("10,20,30", queryValue("SELECT BackgroundColor FROM Employee"));
    // The foreground was not set and is stored as black, whereas the background falls back to
    // white.
    EXPECT_EQ("0,0,0", queryValue("SELECT ForegroundColor FROM Employee"));
    // A text that is not three numbers in the colour range still lets the row load; the colour
    // alone falls back to 255,255,255. The cases are a part above 255, an empty text, two parts
    // instead of three, and a word.
    for (const char* bad : {"300,0,0", "", "1,2", "red"}) {
        execute(std::string("UPDATE Employee SET BackgroundColor='") + bad + "'");
        ASSERT_EQ(1, employee.loadByUid(employee.marluid));
        EXPECT_EQ("255,255,255", narrow(employee.BackgroundColor.toText())) << bad;
    }
}

TEST_F(RecordPatternTest, DeletesTakeTheKeyAsAValue) {
    // The doubled quote is SQL's way of writing the key a'b.
    execute("INSERT INTO GenericType(marluid, locationid, isactive, TypeName) VALUES"
            "('a''b', '1', 'Y', 'x'), ('a', '1', 'Y', 'x'), ('b', '2', 'Y', 'x'), ('c', '1', 'Y', 'x')");
    // An empty key is refused before it can touch a row: the result is 0 and all four rows remain.
    EXPECT_EQ(0, GenericTypeRecord::remove(marlString()));
    EXPECT_EQ(4, countRows("GenericType"));
    EXPECT_EQ(1, GenericTypeRecord::remove(L"a'b"));
    // The inner SELECT sorts the keys so that the joined text has a fixed order. Row a is still
    // there, so the quote did not cut the key a'b short.
    EXPECT_EQ("a|b|c", queryValue("SELECT group_concat(marluid, '|') FROM (SELECT marluid FROM GenericType "
                                  "ORDER BY marluid)"));
    // Not limited to the current location, and a key that matches nothing still runs.
    EXPECT_EQ(1, GenericTypeRecord::remove(L"b"));
    // A result of 1 means that the statement ran, not that a row went away.
    EXPECT_EQ(1, GenericTypeRecord::remove(L"nothing"));
    EXPECT_EQ(2, countRows("GenericType"));

    EXPECT_EQ(0, RecordStore::deactivateRow(L"GenericType", marlString()));
    // Pasted into the SQL, this text would match every row. Taken as a value it equals no marluid,
    // so the call returns 1 and no row turns inactive.
    EXPECT_EQ(1, RecordStore::deactivateRow(L"GenericType", L"c' OR '1'='1"));
    // countRows puts its argument straight after FROM, which is why a WHERE clause can be passed
    // along with the table name.
    EXPECT_EQ(0, countRows("GenericType WHERE isactive='N'"));
    EXPECT_EQ(1, RecordStore::deactivateRow(L"GenericType", L"c"));
    EXPECT_EQ("c", queryValue("SELECT marluid FROM GenericType WHERE isactive='N'"));
    GenericTypeRecord record;
    EXPECT_EQ(0, record.loadByUid(L"c"));
}

// The two helpers are given the record alone, so its layout is part of the contract: marluid has
// to remain the first text member and NativeID the second.
TEST_F(RecordPatternTest, TheKeyAndTheRowNumberAreTheFirstTwoTexts) {
    GenericTypeRecord record = savedType(L"JobTitleType", L"Stylist");
    EXPECT_EQ(narrow(record.marluid), narrow(copyFirstStringMember(record)));
    EXPECT_EQ(narrow(record.NativeID), narrow(copySecondStringMember(record)));
}

} // namespace
