// The fuel controller's journals read and stored: the hand-written fixtures after the real
// controllers' files, the parser's cases, and hostile files.
#include <gtest/gtest.h>

#include <functional>

#include "GasTestFixture.h"
#include "JournalDocumentSave.h"
#include "JournalXmlImport.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Both files must store exactly the same rows, so one set of expectations serves them. They differ
// in form: the first declares ISO-8859-1, the second writes its tags with the nax: prefix. Tests
// that need just one journal take the first.
const char* const kFixtures[] = {"journal-v34-latin1.xml", "journal-v36-namespaced.xml"};

// Each test writes its journal into the temporary home, reads it into a JournalDocument and, where
// storage matters, saves that document and compares the tables. Reading and saving are separate
// steps, so a test can tell a refused file from a refused row.
class JournalImportTest : public GasDatabaseTest {
protected:
    // Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value; after a
    // failed write the test goes on with the path.
    std::string writeJournal(const std::string& name, const std::string& bytes) {
        const std::string path = m_home.path(name);
        EXPECT_TRUE(TempHome::writeFile(path, bytes));
        return path;
    }
    // Each call writes to the same case.xml, so a test that has to import one file twice keeps its
    // own name through writeJournal instead.
    bool parse(const std::string& bytes, JournalDocument& document) {
        return importJournalXml(marlString::fromUtf8(writeJournal("case.xml", bytes)), document);
    }
    // Checks every row that one fixture stores. Only the fuel type is a parameter, because it
    // depends on whether the grade is mapped. The printf calls turn amounts into text with two
    // decimals, so binary rounding cannot upset the comparison.
    void expectFixtureRows(const std::string& fuelType) {
        EXPECT_EQ((Rows{{"3", fuelType, "20210703", "20210703", "161340", "38.24", "12.75", "0.00"}}),
                  rows("FuelSale", "PositionID, FuelTypeID, EntryDate, EventDate, EventTime, printf('%.2f', "
                                   "Amount), printf('%.2f', Gallons), printf('%.2f', StickReading)"));
        // The adjustment is the sale price less the regular price, times the quantity: (2.00 -
        // 2.50) * 1 = -0.50 for the second item and zero for the first. The bytes C3 89 are the
        // UTF-8 form of an accented capital E, expected from both fixtures whatever encoding the
        // file itself uses.
        EXPECT_EQ((Rows{{"20210703", "20210703", "161340", "90210", "7", "1", "049000050103", "upcA",
                         "SODA 20OZ", "1.99", "1.99", "2.00", "3.98", "0.00"},
                        {"20210703", "20210703", "161340", "90210", "7", "1", "07789", "plu",
                         "CAF\xC3\x89 LATTE", "2.50", "2.00", "1.00", "2.00", "-0.50"}}),
                  rows("GasStationStoreSale",
                       "EntryDate, EventDate, EventTime, TransactionID, CashierID, RegisterID, POSCode, "
                       "POSCodeFormat, Description, printf('%.2f', RegularPrice), printf('%.2f', SalePrice), "
                       "printf('%.2f', Quantity), printf('%.2f', Amount), printf('%.2f', AdjustmentAmount)"));
        // Cash tendered and the change given back are one tender of the sale.
        EXPECT_EQ((Rows{{"20210703", "20210703", "161340", "90210", "7", "1", "cash", "44.64", "", "", "", "",
                         "", "", "", ""}}),
                  rows("TenderInfo",
                       "EntryDate, EventDate, EventTime, TransactionID, CashierID, RegisterID, "
                       "TenderName, printf('%.2f', Amount), CardType, AuthorizationResponseCode, "
                       "ApprovalReferenceCode, ApprovalDate, ApprovalTime, AccountNumber, "
                       "AccountFirstName, AccountLastName"));
        // The figures tie together: the taxable 5.98 is the two items' 3.98 + 2.00, and with the
        // fuel's 38.24 and the tax of 0.42 it makes the 44.64 of the tender row.
        EXPECT_EQ((Rows{{"20210703", "20210703", "161340", "90210", "7", "1", "101", "5.98", "0.42"}}),
                  rows("CollectedTax",
                       "EntryDate, EventDate, EventTime, TransactionID, CashierID, RegisterID, "
                       "TaxID, printf('%.2f', TaxableAmount), printf('%.2f', "
                       "CollectedTaxAmount)"));
        // One fuel row, two item rows, one tender row and one tax row; a further row in any of the
        // four tables would show here.
        EXPECT_EQ(5, countAll());
    }
};

TEST_F(JournalImportTest, EachFixtureStoresItsFiveRowsOnceColumnByColumn) {
    for (const char* name : kFixtures) {
        SCOPED_TRACE(name);
        // Both fixtures describe the same sale, so rows left by the first would count as already
        // stored and the second would insert nothing.
        for (const char* table : {"FuelSale", "GasStationStoreSale", "TenderInfo", "CollectedTax"})
            execute(std::string("DELETE FROM ") + table);
        JournalDocument document;
        ASSERT_TRUE(importJournalXml(marlString::fromUtf8(writeJournal(name, fixture(name))), document));
        EXPECT_EQ(1u, document.fuelLines.size());
        EXPECT_EQ(3u, document.itemLines.size()); // the cancelled line yields nothing
        EXPECT_EQ(2u, document.tenderLines.size());
        // Starting at -1 shows that the save really sets the count; a value it never touched could
        // not pass for 0 or 5.
        int inserted = -1;
        ASSERT_TRUE(saveJournalDocument(document, inserted));
        // Fewer rows than lines: the three item lines end up in two rows and the two tender lines
        // in one, because lines with the same key are added up before they are stored.
        EXPECT_EQ(5, inserted);
        expectFixtureRows("001");

        // A second import, of a fresh parse, finds every event stored.
        ASSERT_TRUE(importJournalXml(marlString::fromUtf8(m_home.path(name)), document));
        ASSERT_TRUE(saveJournalDocument(document, inserted));
        EXPECT_EQ(0, inserted);
        EXPECT_EQ(5, countAll());
    }
}

TEST_F(JournalImportTest, ARefusedLineRollsTheWholeFileBack) {
    for (const char* name : kFixtures) {
        SCOPED_TRACE(name);
        // The text search below works on raw bytes, so it has to spell the tags as the fixture
        // does, with nax: in the v36 file and bare in the other.
        const std::string prefix = std::string(name).find("v36") != std::string::npos ? "nax:" : "";
        // The marked-down item, after the fuel line and the first items, loses its item code.
        std::string bytes = fixture(name);
        const std::string open = "<" + prefix + "ItemCode><" + prefix + "POSCodeFormat>plu";
        // Looks for the item code whose format is plu, which each fixture uses for its second
        // stored item. If the fixture's layout changes, the assertion below stops the test before
        // the wrong bytes are cut.
        const size_t from = bytes.find(open);
        ASSERT_NE(std::string::npos, from);
        const std::string close = "</" + prefix + "ItemCode>";
        const size_t to = bytes.find(close, from);
        bytes.erase(from, to + close.size() - from);
        JournalDocument document;
        // Parsing still succeeds, as an item without a code is valid to the reader. The refusal
        // has to come from the save, which is what makes this a test of the rollback.
        ASSERT_TRUE(parse(bytes, document));
        int inserted = -1;
        marlString failure;
        EXPECT_FALSE(saveJournalDocument(document, inserted, failure));
        EXPECT_EQ(0, inserted);
        EXPECT_EQ("GasStationStoreSale: POSCode is not set", narrow(failure));
        // The count covers all four tables, so the fuel sale and the intact items must be gone
        // too, not just the refused line.
        EXPECT_EQ(0, countAll());
    }
}

TEST_F(JournalImportTest, ADatabaseRefusalRollsTheFileBackAndNamesTheTable) {
    // In SQLite, RAISE(ABORT) undoes the failing statement but leaves the surrounding transaction
    // open. The empty tables expected below therefore depend on the save rolling back its own
    // transaction.
    execute("CREATE TRIGGER refuse_tax BEFORE INSERT ON CollectedTax BEGIN SELECT RAISE(ABORT, 'tax table "
            "locked'); END");
    JournalDocument document;
    ASSERT_TRUE(parse(fixture(kFixtures[0]), document));
    int inserted = -1;
    marlString failure;
    EXPECT_FALSE(saveJournalDocument(document, inserted, failure));
    EXPECT_EQ(0, inserted);
    // A position of 0 means the message begins with the table's name; the database's own text must
    // follow somewhere after it.
    EXPECT_EQ(0u, narrow(failure).find("CollectedTax: ")) << narrow(failure);
    EXPECT_NE(std::string::npos, narrow(failure).find("tax table locked"));
    EXPECT_EQ(0, countAll());

    // The same file goes in whole once the table takes rows again.
    execute("DROP TRIGGER refuse_tax");
    // Five inserted rows, not fewer, show that the refused attempt left nothing behind that the
    // second one would take for stored.
    ASSERT_TRUE(parse(fixture(kFixtures[0]), document));
    ASSERT_TRUE(saveJournalDocument(document, inserted));
    EXPECT_EQ(5, inserted);
}

TEST_F(JournalImportTest, AGradeStoresItsFuelTypeAndIsNotStoredTwiceOnceMapped) {
    const std::string path = writeJournal("j.xml", fixture(kFixtures[0]));
    JournalDocument document;
    int inserted = 0;
    ASSERT_TRUE(importJournalXml(marlString::fromUtf8(path), document));
    ASSERT_TRUE(saveJournalDocument(document, inserted));
    // No fuel type exists yet, so the controller's grade itself is stored in FuelTypeID.
    EXPECT_EQ("001", queryValue("SELECT FuelTypeID FROM FuelSale"));

    // Mapped later (case ignored; the oldest active type wins): the stored sale stays one row.
    const std::string regular = addFuelType(L"Regular", L"001");
    addFuelType(L"Regular again", L"001");
    ASSERT_TRUE(importJournalXml(marlString::fromUtf8(path), document));
    ASSERT_TRUE(saveJournalDocument(document, inserted));
    // The stored row still carries the bare grade while the grade now maps to a type's key. The
    // save must recognise the sale all the same, or every later import would double it.
    EXPECT_EQ(0, inserted);
    EXPECT_EQ(1, countRows("FuelSale"));

    // On a fresh table the mapped grade is stored as the type's key.
    execute("DELETE FROM FuelSale");
    ASSERT_TRUE(importJournalXml(marlString::fromUtf8(path), document));
    ASSERT_TRUE(saveJournalDocument(document, inserted));
    EXPECT_EQ(1, inserted);
    EXPECT_EQ(regular, queryValue("SELECT FuelTypeID FROM FuelSale"));
}

// A movement report gives totals for a period, not single sales. Its lines land in fuelLines
// beside real sales and are told apart by isMovement, so a save must succeed and yet insert
// nothing.
TEST_F(JournalImportTest, MovementReportsAreReadButNeverStoredAsSales) {
    JournalDocument document;
    ASSERT_TRUE(parse(fixture("movement-tiers.xml"), document));
    ASSERT_EQ(3u, document.fuelLines.size());
    const JournalFuelLine& tiers = document.fuelLines[0];
    EXPECT_EQ(1, tiers.isMovement);
    EXPECT_EQ("20210703", narrow(tiers.StartDate));
    EXPECT_EQ("060000", narrow(tiers.StartTime));
    EXPECT_EQ("140000", narrow(tiers.EndTime));
    EXPECT_EQ("001", narrow(tiers.FuelGradeID));
    EXPECT_EQ("3", narrow(tiers.FuelPositionID));
    EXPECT_DOUBLE_EQ(12.75, tiers.Volume); // both price tiers
    EXPECT_DOUBLE_EQ(32.29, tiers.Amount);
    EXPECT_EQ("4", narrow(document.fuelLines[1].FuelPositionID));
    // A line with no volume is still read and keeps its place in the list.
    EXPECT_DOUBLE_EQ(0.0, document.fuelLines[1].Volume);
    EXPECT_EQ("002", narrow(document.fuelLines[2].FuelGradeID));
    EXPECT_DOUBLE_EQ(30.0, document.fuelLines[2].Volume);
    // Negative amounts keep their sign.
    EXPECT_DOUBLE_EQ(-0.99, document.fuelLines[2].Amount);
    int inserted = -1;
    ASSERT_TRUE(saveJournalDocument(document, inserted));
    EXPECT_EQ(0, inserted);
    EXPECT_EQ(0, countRows("FuelSale"));
}

// Wraps the given lines in one sale by cashier 1 at register 2 with transaction number 3. The
// default start is 2014-03-25 13:05:09, read back as 20140325 and 130509. Text in eventFields
// replaces both start elements, so a caller who needs only another date must supply the time as
// well.
std::string journal(const std::string& lines, const std::string& eventFields = "") {
    return "<?xml version=\"1.0\"?><NAXML-POSJournal><JournalReport><SaleEvent><CashierID>1</CashierID>"
           "<RegisterID>2</RegisterID><TransactionID>3</TransactionID>" +
           (eventFields.empty() ? std::string("<EventStartDate>2014-03-25</EventStartDate>"
                                              "<EventStartTime>13:05:09</EventStartTime>")
                                : eventFields) +
           "<TransactionDetailGroup>" + lines +
           "</TransactionDetailGroup></SaleEvent></JournalReport>"
           "</NAXML-POSJournal>";
}

// The inner text goes in as it stands, so it must already be valid XML. An empty status leaves the
// attribute out altogether, which is the usual form of a line.
std::string itemLine(const std::string& inner, const std::string& status = "") {
    return "<TransactionLine" + (status.empty() ? std::string() : " status=\"" + status + "\"") +
           "><ItemLine>" + inner + "</ItemLine></TransactionLine>";
}

// Each case pairs a small journal with a check of the parsed document; nothing is saved. To add
// one, give it a name that reads well in a failure trace. An ASSERT inside a check leaves only
// that lambda, so the remaining cases still run.
TEST_F(JournalImportTest, ParserCases) {
    struct Case {
        const char* name;
        std::string bytes;
        std::function<void(const JournalDocument&)> check;
    };
    const std::string code = "<ItemCode><POSCode>111</POSCode><POSCodeFormat>upcA</POSCodeFormat></ItemCode>";
    const Case cases[] = {
        {"item and tax in one line yield the item",
         journal("<TransactionLine><ItemLine>" + code +
                 "</ItemLine><TransactionTax><TaxLevelID>1</TaxLevelID>"
                 "</TransactionTax></TransactionLine>"),
         [](const JournalDocument& d) {
             // The first known element of a line decides its kind here: the item is kept and the
             // tax beside it is dropped.
             EXPECT_EQ(1u, d.itemLines.size());
             EXPECT_TRUE(d.taxLines.empty());
         }},
        {"an item without item code", journal(itemLine("<Description>X</Description>")),
         [](const JournalDocument& d) {
             ASSERT_EQ(1u, d.itemLines.size());
             EXPECT_EQ("", narrow(d.itemLines[0].POSCode));
             EXPECT_EQ("", narrow(d.itemLines[0].POSCodeFormat));
         }},
        {"a marked-down item's adjustment; old-style selling units",
         journal(itemLine(
             code + "<RegularSellPrice>2.50</RegularSellPrice><ActualSalesPrice>2.00"
                    "</ActualSalesPrice><SellingUnits>3</SellingUnits><SalesAmount>6.00</SalesAmount>")),
         [](const JournalDocument& d) {
             ASSERT_EQ(1u, d.itemLines.size());
             const JournalItemLine& l = d.itemLines[0];
             EXPECT_DOUBLE_EQ(3.0, l.SellingUnits);
             // Worked out from the prices: (2.00 - 2.50) * 3 units = -1.5. The journal itself
             // carries no adjustment.
             EXPECT_DOUBLE_EQ(-1.5, l.AdjustmentAmount);
             // The cashier, register, transaction and start stand on the event, not on the line;
             // each line receives its own copy, since the saves build rows from single lines.
             EXPECT_EQ("1", narrow(l.CashierID));
             EXPECT_EQ("2", narrow(l.RegisterID));
             EXPECT_EQ("3", narrow(l.TransactionID));
             EXPECT_EQ("20140325", narrow(l.EventStartDate));
             EXPECT_EQ("130509", narrow(l.EventStartTime));
         }},
        {"sales quantity wins over selling units; the format as an attribute",
         journal(itemLine("<ItemCode><POSCodeFormat format=\"plu\"/><POSCode>9</POSCode></ItemCode>"
                          "<SalesQuantity uom=\"EA\">.5</SalesQuantity><SellingUnits>7</SellingUnits>")),
         [](const JournalDocument& d) {
             ASSERT_EQ(1u, d.itemLines.size());
             // The quantity .5, written without a leading zero, is taken over the 7 selling units
             // that follow it.
             EXPECT_DOUBLE_EQ(0.5, d.itemLines[0].SellingUnits);
             EXPECT_EQ("plu", narrow(d.itemLines[0].POSCodeFormat));
         }},
        {"cancelled and voided lines, any case, yield nothing",
         journal(itemLine(code, "CANCEL") + itemLine(code, "Void") + itemLine(code, "normal")),
         [](const JournalDocument& d) { EXPECT_EQ(1u, d.itemLines.size()); }},
        {"two fuel lines share the event's start",
         journal("<TransactionLine><FuelLine><FuelGradeID>1</FuelGradeID><FuelPositionID>2</FuelPositionID>"
                 "<SalesQuantity>1.5</SalesQuantity><SalesAmount>4</SalesAmount></FuelLine></TransactionLine>"
                 "<TransactionLine><FuelLine><FuelGradeID>2</FuelGradeID><FuelPositionID>5</FuelPositionID>"
                 "</FuelLine></TransactionLine>"),
         [](const JournalDocument& d) {
             ASSERT_EQ(2u, d.fuelLines.size());
             EXPECT_EQ(0, d.fuelLines[0].isMovement);
             EXPECT_DOUBLE_EQ(1.5, d.fuelLines[0].Volume);
             // The second fuel line states no time, quantity or amount of its own, yet it must
             // carry the same start as the first.
             EXPECT_EQ(narrow(d.fuelLines[0].StartTime), narrow(d.fuelLines[1].StartTime));
             EXPECT_EQ("20140325", narrow(d.fuelLines[1].StartDate));
         }},
        {"one-digit month and day, a zoned time",
         journal(itemLine(code), "<EventStartDate>2021-7-3</EventStartDate><EventStartTime>16:13:40-07:00"
                                 "</EventStartTime>"),
         [](const JournalDocument& d) {
             ASSERT_EQ(1u, d.itemLines.size());
             // Month and day are padded to two digits, so 2021-7-3 becomes 20210703 and dates keep
             // a fixed width of eight.
             EXPECT_EQ("20210703", narrow(d.itemLines[0].EventStartDate));
             // The offset -07:00 is cut off without shifting the clock: 16:13:40-07:00 stays
             // 161340, the station's local time.
             EXPECT_EQ("161340", narrow(d.itemLines[0].EventStartTime));
         }},
        {"a tender and a tax",
         journal("<TransactionLine><TenderInfo><Tender><TenderCode>visa</TenderCode></Tender>"
                 "<TenderAmount>-.99</TenderAmount></TenderInfo></TransactionLine>"
                 "<TransactionLine><TransactionTax><TaxLevelID>7</TaxLevelID>"
                 "<TaxableSalesAmount>30</TaxableSalesAmount><TaxCollectedAmount>.80"
                 "</TaxCollectedAmount></TransactionTax></TransactionLine>"),
         [](const JournalDocument& d) {
             ASSERT_EQ(1u, d.tenderLines.size());
             EXPECT_EQ("visa", narrow(d.tenderLines[0].TenderCode));
             EXPECT_DOUBLE_EQ(-0.99, d.tenderLines[0].TenderAmount);
             ASSERT_EQ(1u, d.taxLines.size());
             EXPECT_DOUBLE_EQ(30.0, d.taxLines[0].TaxableSalesAmount);
             EXPECT_DOUBLE_EQ(0.8, d.taxLines[0].TaxCollectedAmount);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JournalDocument document;
        // Four stale items are put in first; if the reader appended to them, the size checks of
        // the cases would fail.
        document.itemLines.resize(4); // every parse starts empty
        ASSERT_TRUE(parse(c.bytes, document));
        c.check(document);
    }
}

// Six lines make three rows. The item lines share a POS code, the tenders the code cash and the
// taxes level 1, all within one transaction, so each pair must merge instead of the second line
// being skipped as a duplicate.
TEST_F(JournalImportTest, SameKeyLinesOfAFileAddUp) {
    const std::string code = "<ItemCode><POSCode>111</POSCode></ItemCode>";
    // The percent sign is a placeholder that replaceFirst fills in with the amount.
    const std::string cash = "<TransactionLine><TenderInfo><Tender><TenderCode>cash</TenderCode></Tender>"
                             "<TenderAmount>%</TenderAmount></TenderInfo></TransactionLine>";
    const std::string bytes = journal(
        itemLine(code + "<RegularSellPrice>2</RegularSellPrice><ActualSalesPrice>1.5</ActualSalesPrice>"
                        "<SalesQuantity>1</SalesQuantity><SalesAmount>1.5</SalesAmount>") +
        itemLine(code + "<RegularSellPrice>2</RegularSellPrice><ActualSalesPrice>1.5</ActualSalesPrice>"
                        "<SalesQuantity>2</SalesQuantity><SalesAmount>3</SalesAmount>") +
        replaceFirst(cash, "%", "50.00") + replaceFirst(cash, "%", "-9.20") +
        "<TransactionLine><TransactionTax><TaxLevelID>1</TaxLevelID><TaxableSalesAmount>1"
        "</TaxableSalesAmount><TaxCollectedAmount>.1</TaxCollectedAmount></TransactionTax>"
        "</TransactionLine><TransactionLine><TransactionTax><TaxLevelID>1</TaxLevelID>"
        "<TaxableSalesAmount>2</TaxableSalesAmount><TaxCollectedAmount>.2</TaxCollectedAmount>"
        "</TransactionTax></TransactionLine>");
    JournalDocument document;
    ASSERT_TRUE(parse(bytes, document));
    int inserted = 0;
    ASSERT_TRUE(saveJournalDocument(document, inserted));
    EXPECT_EQ(3, inserted);
    // Quantity is 1 + 2 = 3 and amount 1.5 + 3 = 4.5. The adjustments are worked out per line and
    // then added: -0.5 * 1 and -0.5 * 2 give -1.5.
    EXPECT_EQ((Rows{{"3.00", "4.50", "-1.50"}}),
              rows("GasStationStoreSale",
                   "printf('%.2f', Quantity), printf('%.2f', Amount), printf('%.2f', AdjustmentAmount)"));
    // 50.00 tendered less 9.20 given back leaves 40.80.
    EXPECT_EQ("40.80", queryValue("SELECT printf('%.2f', Amount) FROM TenderInfo"));
    EXPECT_EQ((Rows{{"3.00", "0.30"}}),
              rows("CollectedTax", "printf('%.2f', TaxableAmount), printf('%.2f', CollectedTaxAmount)"));
}

// The saves find "CASH" stored once "cash" is: the second line's amount is added, never lost.
TEST_F(JournalImportTest, KeysDifferingOnlyInLetterCaseAddUpAsTheSavesCompareThem) {
    const std::string cash = "<TransactionLine><TenderInfo><Tender><TenderCode>%</TenderCode></Tender>"
                             "<TenderAmount>#</TenderAmount></TenderInfo></TransactionLine>";
    const std::string item = "<ItemCode><POSCode>%</POSCode></ItemCode><SalesQuantity>#</SalesQuantity>"
                             "<SalesAmount>#</SalesAmount>";
    // Fills the code first and then up to two amounts. The item template has two # marks, so
    // quantity and amount get the same number; the tender template has one, and the last
    // replacement changes nothing.
    auto line = [](std::string text, const std::string& code, const std::string& amount) {
        return replaceFirst(replaceFirst(replaceFirst(text, "%", code), "#", amount), "#", amount);
    };
    const std::string bytes = journal(line(cash, "cash", "50.00") + line(cash, "CASH", "-9.20") +
                                      itemLine(line(item, "abc", "1")) + itemLine(line(item, "ABC", "2")));
    JournalDocument document;
    ASSERT_TRUE(parse(bytes, document));
    int inserted = 0;
    ASSERT_TRUE(saveJournalDocument(document, inserted));
    EXPECT_EQ(2, inserted);
    // The row keeps the spelling of the first line, cash, and holds 50.00 - 9.20; the items
    // likewise stay under abc with 1 + 2 = 3.
    EXPECT_EQ((Rows{{"cash", "40.80"}}), rows("TenderInfo", "TenderName, printf('%.2f', Amount)"));
    EXPECT_EQ((Rows{{"abc", "3.00", "3.00"}}),
              rows("GasStationStoreSale", "POSCode, printf('%.2f', Quantity), printf('%.2f', Amount)"));
}

// A file that is no journal, or a journal without a sale or a movement, is not read; each says why.
TEST_F(JournalImportTest, FilesThatAreNotJournalsSayWhy) {
    struct Case {
        const char* name;
        std::string bytes;
        JournalFileResult result;
        const char* reason;
    };
    // The prefixed root counts as a journal, so the name is compared without its prefix and the
    // result is NoTransaction. The first half is cut after 120 characters, in the middle of the
    // TransactionID start tag. In the two-roots case the first root is complete, and it is the
    // second one after it that makes the file unreadable.
    const Case cases[] = {
        {"another root", "<Root><Other/></Root>", JournalFileResult::NotAJournal,
         "not a journal (its root element is Root)"},
        {"no sale event", "<NAXML-POSJournal><JournalReport/></NAXML-POSJournal>",
         JournalFileResult::NoTransaction, "the journal holds no transaction"},
        {"an empty journal with a prefix", "<nax:NAXML-POSJournal xmlns:nax=\"urn:x\"/>",
         JournalFileResult::NoTransaction, "the journal holds no transaction"},
        {"the second half of a journal written in two",
         "</TransactionLine></TransactionDetailGroup></SaleEvent></JournalReport></NAXML-POSJournal>",
         JournalFileResult::NotXml, "not a readable XML journal"},
        {"an end tag alone", "</a>", JournalFileResult::NotXml, "not a readable XML journal"},
        {"two roots", journal(itemLine("")) + "<NAXML-POSJournal/>", JournalFileResult::NotXml,
         "not a readable XML journal"},
        {"the first half", journal(itemLine("")).substr(0, 120), JournalFileResult::NotXml,
         "not a readable XML journal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JournalDocument document;
        const JournalFileOutcome outcome =
            readJournalFile(marlString::fromUtf8(writeJournal("case.xml", c.bytes)), document);
        EXPECT_EQ(c.result, outcome.result);
        EXPECT_EQ(c.reason, narrow(outcome.reason()));
        // Whatever the reason for refusing a file, no half-read lines may remain for a caller to
        // save.
        EXPECT_TRUE(document.isEmpty());
    }
    // The movement report is a journal too.
    JournalDocument document;
    EXPECT_TRUE(
        readJournalFile(marlString::fromUtf8(writeJournal("m.xml", fixture("movement-tiers.xml"))), document)
            .isRead());
    EXPECT_FALSE(document.fuelLines.empty());

    const std::string huge = m_home.path("huge.xml");
    // The 33 MiB of spaces are 34603008 bytes, and the two tags add 6 + 7, which gives the
    // 34603021 in the message. The limit of 33554432 is 32 MiB. Its root is no journal either, so
    // the result also shows that size is judged before content.
    ASSERT_TRUE(TempHome::writeFile(huge, "<Root>" + std::string(33u * 1024u * 1024u, ' ') + "</Root>"));
    JournalFileOutcome outcome = readJournalFile(marlString::fromUtf8(huge), document);
    EXPECT_EQ(JournalFileResult::TooLarge, outcome.result);
    EXPECT_EQ("too large (34603021 bytes, more than 33554432)", narrow(outcome.reason()));
    // No file of this name was written, and that must be reported apart from a file that opens but
    // cannot be read.
    outcome = readJournalFile(marlString::fromUtf8(m_home.path("missing.xml")), document);
    EXPECT_EQ(JournalFileResult::CannotOpen, outcome.result);
}

// These inputs go through importJournalXml, which answers only true or false, so the test asks for
// a refusal and an empty document and not for the reason.
TEST_F(JournalImportTest, HostileFilesParseFalseAndEmpty) {
    std::string deep;
    // Builds 200 nested elements with a matching end tag for each, so the text is well-formed
    // despite its depth.
    for (int i = 0; i < 200; ++i)
        deep += "<a>";
    for (int i = 0; i < 200; ++i)
        deep += "</a>";
    std::string huge = "<Root>" + std::string(33u * 1024u * 1024u, ' ') + "</Root>";
    const std::string good = fixture(kFixtures[0]);
    // The encoding case changes only the declaration: the bytes stay as they were and no longer
    // agree with the UTF-16 they claim. If the fixture stopped declaring ISO-8859-1, replaceFirst
    // would hand back the good journal and this case would fail.
    const std::pair<const char*, std::string> cases[] = {
        {"not XML", "this is no journal"},
        {"a document type with entities",
         "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY b \"boom\">]><NAXML-POSJournal><JournalReport>"
         "<SaleEvent><CashierID>&b;</CashierID></SaleEvent></JournalReport></NAXML-POSJournal>"},
        {"nesting 200 deep", deep},
        {"33 MiB", huge},
        {"truncated", good.substr(0, good.size() / 2)},
        {"another declared encoding", replaceFirst(good, "ISO-8859-1", "UTF-16")},
        {"empty", ""},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        JournalDocument document;
        // A line left from earlier use must be cleared even when the file is refused.
        document.fuelLines.resize(1);
        EXPECT_FALSE(parse(bytes, document));
        EXPECT_TRUE(document.isEmpty());
    }
}

} // namespace
