// The journal saves of fuel sales, store sales, tenders and collected taxes: an event read again
// is stored once, hand entries are always stored, a stored record is updated by its key, and a
// refused write says why.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CollectedTaxRecord.h"
#include "FuelSaleRecord.h"
#include "GasStationStoreSaleRecord.h"
#include "RecordTestDatabase.h"
#include "TenderInfoRecord.h"

namespace {

// One journal event in a form common to the four record types; the fill functions below spread it
// over each record's own columns. A hand entry is written with an empty event date and time. The
// pointers own nothing and are meant for string literals.
struct Event {
    const wchar_t* eventDate;
    const wchar_t* eventTime;
    const wchar_t* party; // cashier and register, or the fuelling position
    const wchar_t* key;   // item code, tender, tax, or fuel grade
    const wchar_t* entryDate;
    double amount;
};

// What one save left behind. The defaults, result 0 and flag -1, are also what resave returns when
// it cannot load the row, so they must not look like a success.
struct SaveResult {
    int result = 0;
    int flag = -1;
    marlString error;
    marlString uid;
    marlString nativeId;
};

// One journal record type, driven through the same steps as the other three.
struct JournalType {
    // Goes into the SQL text as it is, as does keyColumn.
    const char* table;
    // The column that resave changes, read back to prove the update reached the row.
    const char* keyColumn;
    // The save's flag starts as flagBefore, so a value that is neither 0 nor 1 shows whether the
    // save wrote to it at all.
    std::function<SaveResult(const Event&, int flagBefore)> save;
    std::function<int(const marlString&)> remove;
    // Loads the row by its key, gives it another key value and saves it.
    std::function<SaveResult(const marlString& uid, const wchar_t* key)> resave;
};

// Wraps a record class in callables, so the tests can loop over the types without naming them. R
// needs loadByUid, a static remove, save with an error and a flag, and the members marluid and
// NativeID. fill and setKey are plain function pointers, so the lambdas passed for them cannot
// capture anything.
template <class R>
JournalType journalType(const char* table, const char* keyColumn, void (*fill)(R&, const Event&),
                        void (*setKey)(R&, const wchar_t*)) {
    // The ids are copied after the save, so they show what the save put into the record.
    auto saveRecord = [](R& r, int flagBefore) {
        SaveResult s;
        s.flag = flagBefore;
        s.result = r.save(s.error, s.flag);
        s.uid = r.marluid;
        s.nativeId = r.NativeID;
        return s;
    };
    // The closures copy saveRecord and the function pointers, because they are called long after
    // this function has returned.
    return {table, keyColumn,
            [=](const Event& e, int flagBefore) {
                R r;
                fill(r, e);
                return saveRecord(r, flagBefore);
            },
            [](const marlString& uid) { return R::remove(uid); },
            [=](const marlString& uid, const wchar_t* key) {
                R r;
                if (!r.loadByUid(uid))
                    return SaveResult();
                // Only the key changes; everything else is saved as it was loaded, the uid
                // included, and that uid is what makes this save an update.
                setKey(r, key);
                return saveRecord(r, -1);
            }};
}

// Takes the members by reference, so it serves all the record types without a common base for
// these fields.
void fillCommon(marlString& entryDate, marlString& eventDate, marlString& eventTime, const Event& e) {
    entryDate = e.entryDate;
    eventDate = e.eventDate;
    eventTime = e.eventTime;
}

// Built on the first call and shared by the tests. It holds no rows or results, so nothing carries
// over from one test to the next.
const std::vector<JournalType>& journalTypes() {
    // The record type is spelled out in each call, since a lambda does not convert to a function
    // pointer while R is still being deduced.
    static const std::vector<JournalType> types = {
        journalType<FuelSaleRecord>(
            "FuelSale", "FuelTypeID",
            [](FuelSaleRecord& r, const Event& e) {
                fillCommon(r.EntryDate, r.EventDate, r.EventTime, e);
                // A fuel sale has a single party column; the other three types put the same value
                // in both cashier and register.
                r.PositionID = e.party;
                r.FuelTypeID = e.key;
                r.Amount = e.amount;
                // Follows the amount, so the step with amount 99 changes the gallons too, to 33,
                // and must still be recognised as the stored event.
                r.Gallons = e.amount / 3;
            },
            [](FuelSaleRecord& r, const wchar_t* key) { r.FuelTypeID = key; }),
        journalType<GasStationStoreSaleRecord>(
            "GasStationStoreSale", "POSCode",
            [](GasStationStoreSaleRecord& r, const Event& e) {
                fillCommon(r.EntryDate, r.EventDate, r.EventTime, e);
                r.CashierID = e.party;
                r.RegisterID = e.party;
                // The same for all events, so two saves differ only in what the Event says.
                r.TransactionID = L"T100";
                r.POSCode = e.key;
                r.Amount = e.amount;
            },
            [](GasStationStoreSaleRecord& r, const wchar_t* key) { r.POSCode = key; }),
        journalType<TenderInfoRecord>(
            "TenderInfo", "TenderName",
            [](TenderInfoRecord& r, const Event& e) {
                fillCommon(r.EntryDate, r.EventDate, r.EventTime, e);
                r.CashierID = e.party;
                r.RegisterID = e.party;
                r.TransactionID = L"T100";
                r.TenderName = e.key;
                r.Amount = e.amount;
            },
            [](TenderInfoRecord& r, const wchar_t* key) { r.TenderName = key; }),
        journalType<CollectedTaxRecord>(
            "CollectedTax", "TaxID",
            [](CollectedTaxRecord& r, const Event& e) {
                fillCommon(r.EntryDate, r.EventDate, r.EventTime, e);
                r.CashierID = e.party;
                r.RegisterID = e.party;
                r.TransactionID = L"T100";
                r.TaxID = e.key;
                r.CollectedTaxAmount = e.amount;
            },
            [](CollectedTaxRecord& r, const wchar_t* key) { r.TaxID = key; }),
    };
    return types;
}

class JournalSaveTest : public RecordDatabaseTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        for (auto define : {&FuelSaleRecord::defineTable, &GasStationStoreSaleRecord::defineTable,
                            &TenderInfoRecord::defineTable, &CollectedTaxRecord::defineTable})
            define(&db());
    }
};

// The steps build on one another: rows is the running total in the table, so a step that is moved
// or added changes the totals after it.
TEST_F(JournalSaveTest, AnEventIsStoredOnceAndHandEntriesAlways) {
    struct Step {
        const char* what;
        const wchar_t* location;
        Event event;
        int result;
        int flag; // 7: left as it was
        int rows; // in the table, every location
    };
    // An event is known by its date, time, party and key at one location, with letter case
    // ignored. Amount and entry date are not part of that, so the second step returns 1 with flag
    // 1 and adds no row. A refused entry date returns 0 and leaves the flag at 7. Spaces around
    // the entry date are dropped before it is judged, so eight spaces are refused, while eight
    // letters pass: the characters need not be digits.
    const Step steps[] = {
        {"first save", L"1", {L"20240105", L"0930", L"c1", L"K1", L"20240105", 10}, 1, 0, 1},
        {"same identity, other amount and day",
         L"1",
         {L"20240105", L"0930", L"c1", L"K1", L"20240106", 99},
         1,
         1,
         1},
        {"ids differing in letter case",
         L"1",
         {L"20240105", L"0930", L"C1", L"k1", L"20240105", 10},
         1,
         1,
         1},
        {"same event at another location",
         L"2",
         {L"20240105", L"0930", L"c1", L"K1", L"20240105", 10},
         1,
         0,
         2},
        {"another event time", L"1", {L"20240105", L"0931", L"c1", L"K1", L"20240105", 10}, 1, 0, 3},
        {"hand entry", L"1", {L"", L"", L"c1", L"K1", L"20240105", 5}, 1, 0, 4},
        {"second hand entry alike", L"1", {L"", L"", L"c1", L"K1", L"20240105", 5}, 1, 0, 5},
        {"entry date between spaces", L"1", {L"20240107", L"1000", L"c1", L"K1", L" 20240105 ", 1}, 1, 0, 6},
        {"dashed entry date", L"1", {L"20240107", L"1001", L"c1", L"K1", L"2024-01-05", 1}, 0, 7, 6},
        {"eight spaces", L"1", {L"20240107", L"1002", L"c1", L"K1", L"        ", 1}, 0, 7, 6},
        {"eight letters", L"1", {L"20240107", L"1003", L"c1", L"K1", L"abcdefgh", 1}, 1, 0, 7},
    };
    for (const JournalType& type : journalTypes()) {
        SCOPED_TRACE(type.table);
        marlString firstUid;
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            // Set for each step, as the fourth one saves at location 2 and the next is back at 1.
            db().setLocationId(step.location);
            // 7 is a value no save is expected to set, so finding it again means the flag was not
            // touched.
            const SaveResult s = type.save(step.event, 7);
            EXPECT_EQ(step.result, s.result) << narrow(s.error);
            EXPECT_EQ(step.flag, s.flag);
            EXPECT_EQ(step.rows, countRows(type.table));
            // Three outcomes: a refusal gives the message, a new row gives both ids, and an event
            // already stored gives success without ids. A caller cannot count on a uid after every
            // successful save.
            if (step.result == 0)
                EXPECT_EQ("Entry Date not set", narrow(s.error));
            else if (step.flag == 0)
                EXPECT_FALSE(s.uid.isEmpty() || s.nativeId.isEmpty());
            else
                EXPECT_TRUE(s.uid.isEmpty() && s.nativeId.isEmpty());
            // Keeps the uid of the first step, whose row is removed further down.
            if (firstUid.isEmpty())
                firstUid = s.uid;
        }
        // The first step's row was stored at location 1, and the remaining steps work on it there.
        db().setLocationId(L"1");
        const std::string table = type.table;
        // The stored row keeps its first business day.
        EXPECT_EQ("0", queryValue("SELECT count(*) FROM " + table + " WHERE EntryDate='20240106'"));
        // The entry date given between spaces was stored without them.
        EXPECT_EQ("1", queryValue("SELECT count(*) FROM " + table +
                                  " WHERE EventTime='1000' AND EntryDate='20240105'"));

        // Removed, the event is stored anew.
        ASSERT_EQ(1, type.remove(firstUid));
        // Flag 0 shows that a removed event no longer counts as stored; otherwise the journal
        // could not bring it back.
        const SaveResult again = type.save(steps[0].event, 7);
        EXPECT_EQ(1, again.result);
        EXPECT_EQ(0, again.flag);

        // A stored record is updated by its key, identifying columns included.
        const SaveResult updated = type.resave(again.uid, L"K2");
        // Flag 1 also stands for an update. resave starts the flag at -1, so the 1 was set by the
        // save, and the native id must stay the same.
        EXPECT_EQ(1, updated.result) << narrow(updated.error);
        EXPECT_EQ(1, updated.flag);
        EXPECT_EQ(narrow(again.nativeId), narrow(updated.nativeId));
        EXPECT_EQ("K2", queryValue("SELECT " + std::string(type.keyColumn) + " FROM " + table +
                                   " WHERE marluid='" + narrow(again.uid) + "'"));
        // Seven rows, one removed and one stored again make seven; the update must not add an
        // eighth.
        EXPECT_EQ(7, countRows(type.table));
    }
}

TEST_F(JournalSaveTest, ARefusedInsertReportsTheDatabasesReason) {
    for (const JournalType& type : journalTypes()) {
        SCOPED_TRACE(type.table);
        const std::string table = type.table;
        // The trigger aborts each insert with a text of its own, so the test can tell that the
        // database's reason reached the caller. The table name is part of the trigger's name
        // because the four triggers stand in one database.
        execute("CREATE TRIGGER refuse_" + table + " BEFORE INSERT ON " + table +
                " BEGIN SELECT RAISE(ABORT, 'journal table is full'); END");
        // Run with and without an event date, so the refusal is also checked for an entry that has
        // no date to be recognised by.
        for (const wchar_t* eventDate : {L"20240105", L""}) {
            const SaveResult s = type.save({eventDate, L"0930", L"c1", L"K1", L"20240105", 10}, 7);
            EXPECT_EQ(0, s.result);
            // The flag is 0 here and not the 7 left by a failed check: the save had got past its
            // checks before the database refused the row.
            EXPECT_EQ(0, s.flag);
            // Searched for rather than compared, so other words may stand around the reason.
            EXPECT_NE(std::string::npos, narrow(s.error).find("journal table is full")) << narrow(s.error);
            // A failed insert must not leave a uid on the record, or the next save would take it
            // for a stored one.
            EXPECT_TRUE(s.uid.isEmpty());
        }
        EXPECT_EQ(0, countRows(type.table));
    }
}

// The import runs every event of a file in one transaction of its own and may roll it back.
TEST_F(JournalSaveTest, SavesRunInsideTheCallersTransaction) {
    // A save that committed on its own would leave rows behind after the rollback, and the counts
    // below would not be 0.
    ASSERT_EQ(1, db().beginTransaction());
    for (const JournalType& type : journalTypes()) {
        EXPECT_EQ(1, type.save({L"20240105", L"0930", L"c1", L"K1", L"20240105", 10}, 7).result);
        // The hand entry has neither event date nor time, so both ways of saving run inside the
        // transaction.
        EXPECT_EQ(1, type.save({L"", L"", L"c1", L"K1", L"20240105", 10}, 7).result);
    }
    ASSERT_EQ(1, db().rollbackTransaction());
    for (const JournalType& type : journalTypes())
        EXPECT_EQ(0, countRows(type.table)) << type.table;
}

TEST_F(JournalSaveTest, MissingFieldsAreRefusedInOrder) {
    struct Case {
        const char* what;
        std::function<int(marlString&, int&)> save;
        const char* message;
    };
    // Each record is saved as constructed. For the first three types the key and the entry date
    // are both missing, and the message names the key, so that check comes first. The tax has no
    // check on its id and goes straight to the date.
    const Case cases[] = {
        {"fuel sale without grade or date",
         [](marlString& e, int& f) {
             FuelSaleRecord r;
             return r.save(e, f);
         },
         "Fuel Type ID is not set"},
        {"store sale without item code or date",
         [](marlString& e, int& f) {
             GasStationStoreSaleRecord r;
             return r.save(e, f);
         },
         "POSCode is not set"},
        {"tender without name or date",
         [](marlString& e, int& f) {
             TenderInfoRecord r;
             return r.save(e, f);
         },
         "Tender Name is not set"},
        {"tax without date",
         [](marlString& e, int& f) {
             CollectedTaxRecord r;
             return r.save(e, f);
         },
         "Entry Date not set"},
    };
    for (const Case& c : cases) {
        marlString error;
        int flag = 7;
        EXPECT_EQ(0, c.save(error, flag)) << c.what;
        EXPECT_EQ(c.message, narrow(error)) << c.what;
        // A check that fails returns before the flag is written.
        EXPECT_EQ(7, flag) << c.what;
    }
    // A tax line needs no tax id.
    CollectedTaxRecord tax;
    // The entry date alone is enough; flag 0 says that the row is new.
    tax.EntryDate = L"20240105";
    marlString error;
    int flag = 7;
    EXPECT_EQ(1, tax.save(error, flag));
    EXPECT_EQ(0, flag);
}

// A card number typed on the tender form is kept in cipher form; the lookup is unaffected.
TEST_F(JournalSaveTest, TheTenderAccountNumberIsStoredInCipherForm) {
    TenderInfoRecord r;
    r.EntryDate = L"20240105";
    r.EventDate = L"20240105";
    r.EventTime = L"0930";
    r.TenderName = L"VISA";
    r.AccountNumber = L"4111111111111111";
    marlString error;
    int flag = -1;
    ASSERT_EQ(1, r.save(error, flag));
    // Compares the stored text with the cipher of the number, so a number stored as typed would
    // fail here.
    EXPECT_EQ(cipherOf(L"4111111111111111"), queryValue("SELECT AccountNumber FROM TenderInfo"));
    TenderInfoRecord back;
    ASSERT_EQ(1, back.loadByUid(r.marluid));
    // Loading turns the cipher back into the number, so users of the record see only the plain
    // form.
    EXPECT_EQ("4111111111111111", narrow(back.AccountNumber));
    TenderInfoRecord again = back;
    // With its uid the copy would be saved as an update, which sets the flag to 1 as well. Without
    // it, the 1 can only come from finding the stored event by its identity.
    again.marluid = marlString();
    ASSERT_EQ(1, again.save(error, flag));
    EXPECT_EQ(1, flag);
}

} // namespace
