// The rental rules over real unit rows: the check asked when a rental item goes on an order, and
// the return that puts a unit back in stock with its late fee and history row, all or nothing.
#include "RentalRules.h"
#include "CatalogQueries.h"
#include "GatewayFixture.h"
#include "ProductPartRecord.h"
#include "SaleFixture.h"
#include "SchemaBuilder.h"
#include "StockAndBalance.h"
#include "marlMultipleInputDialog.h"
#include "marlTextDialogs.h"

#include <gtest/gtest.h>

namespace {

using platform::MessageBoxAnswer;

// Compared whole with the text that checkRentalProductForOrder hands back, so a change in wording
// or spacing there must be made here too.
constexpr const wchar_t* kWalkInWarning =
    L"Rental products cannot be rented to walk-in customers, you will not be able to save this order unless "
    L"you select/enter a non-walkin customer";
constexpr const wchar_t* kNeverReturned =
    L"This rental product you are adding to this order appears to have never been returned by the previous "
    L"renter, are you sure you want to add it anyway?";

// Each test starts from the same three units of product rent-p. OUT-1 is the one that can be
// returned; BACK-1 and NEW-1 are in stock and serve the refusals and the stock counts.
class RentalRulesTest : public GatewayTest {
protected:
    // The base set-up comes first because the lines after it use db(). The tables must exist
    // before addUnit can save a row.
    void SetUp() override {
        GatewayTest::SetUp();
        ASSERT_EQ(createAllTables(&db()), 1);
        ASSERT_EQ(frame.showFrame(), 1);
        // A unit out since 1 March 10:00, one returned after its rental, one never rented.
        addUnit(L"OUT-1", L"20260301100000", L"", 0);
        addUnit(L"BACK-1", L"20260301100000", L"20260302100000", 1);
        addUnit(L"NEW-1", L"", L"", 1);
    }
    SaleHostFrame frame;
    // An ASSERT leaves just this helper, so SetUp goes on to the next unit after a failed save.
    // GoogleTest still skips the test body, because the failure counts as fatal. The 0 or 1 given
    // for inStock reads back from the table as 'N' or 'Y'.
    void addUnit(const wchar_t* serial, const wchar_t* start, const wchar_t* lastReturn, int inStock) {
        ProductPartRecord unit;
        unit.ProductID = L"rent-p";
        unit.SerialNumber = serial;
        unit.RentalStartDateTime = start;
        unit.RentalLastReturnDateTime = lastReturn;
        // NEW-1 gets a renter too, although it has no start time, so the "never rented" cases show
        // that a renter id alone does not make a unit count as out.
        unit.RentedByCustomerID = L"cust-7";
        unit.IsInStock = inStock;
        marlString error;
        ASSERT_TRUE(unit.save(error)) << narrow(error);
    }
    // Callers rely on the column order: stock flag, last return, renter. The serial goes into the
    // SQL unescaped, so it must hold no quote. Indexing the result with [0] needs a serial that
    // exists.
    std::vector<std::vector<std::string>> unitRow(const char* serial) const {
        return query(
            std::string("SELECT IsInStock, RentalLastReturnDateTime, RentedByCustomerID FROM ProductPart "
                        "WHERE SerialNumber = '") +
            serial + "'");
    }
    // The fee is formatted to two decimals so that it compares as plain text: a typed 12.5 comes
    // back as "12.50". There is no ORDER BY, which is enough while the tests expect one row at
    // most.
    std::vector<std::vector<std::string>> historyRows() const {
        return query("SELECT SerialNumber, RentalDateTime, RentalReturnDateTime, RentedByCustomerID, "
                     "printf('%.2f', RentalLateFeeAmount) FROM ProductRentalHistory");
    }
    // Must be called before the return starts, since the return does not come back until its
    // dialogs are answered. The lambda copies fee because it runs after this helper has ended.
    void answerFee(const std::wstring& fee) {
        driver.whenIdle([this, fee] {
            auto* number = dynamic_cast<marlGetNumberDialog*>(driver.activeWindow());
            ASSERT_NE(number, nullptr);
            marlString title;
            number->getTitle(title);
            EXPECT_EQ(title.str(), L"Enter late fee amount");
            // An empty fee closes the dialog without OK. The return still goes through, with a fee
            // of 0.00.
            if (fee.empty()) {
                driver.closeWindow(number);
                return;
            }
            number->field.setText(marlString(fee.c_str()));
            driver.click(&number->getOkButton());
        });
    }
};

// The walk-in warning and the question about a unit still out are independent: a case may give
// either, both or neither. The warning alone does not stop the rental; the result is 0 just where
// the question is answered No.
TEST_F(RentalRulesTest, CheckWarnsForTheWalkInCustomerAndAsksBeforeRentingAUnitStillOut) {
    struct Case {
        const char* name;
        int isRental;
        const wchar_t* serial;
        const wchar_t* customer;
        // Read in two ways: non-zero means one prompt is expected, and 1 or 2 picks Yes or No.
        int asked; // 0 no question; else the answer given
        int result;
        bool walkInWarning;
    } cases[] = {
        {"not a rental product", 0, L"OUT-1", L"99999999", 0, 1, false},
        {"walk-in, unit in stock", 1, L"BACK-1", L"99999999", 0, 1, true},
        {"walk-in, unit out, answered No", 1, L"OUT-1", L"99999999", 2, 0, true},
        {"customer, unit out, answered Yes", 1, L"OUT-1", L"cust-1", 1, 1, false},
        {"empty customer never warned", 1, L"NEW-1", L"", 0, 1, false},
        {"no unit row for that serial", 1, L"NOPE", L"cust-1", 0, 1, false},
        {"returned once, not rented since", 1, L"BACK-1", L"cust-1", 0, 1, false},
        {"never rented", 1, L"NEW-1", L"cust-1", 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Prompts pile up across cases, and the size check below counts those of the current case
        // alone.
        platform::headless::clearShownPrompts();
        // Queued before the call, and just where a question is expected, so that no unused answer
        // is left over for a later case.
        if (c.asked)
            driver.answerNextMessageBox(c.asked == 1 ? MessageBoxAnswer::Yes : MessageBoxAnswer::No);
        // Filled beforehand to show that the check empties the text when it has no warning to
        // give.
        marlString warning = L"stale";
        EXPECT_EQ(checkRentalProductForOrder(&frame, c.isRental, L"rent-p", c.serial, c.customer, warning),
                  c.result);
        EXPECT_EQ(warning.str(), c.walkInWarning ? kWalkInWarning : L"");
        const auto& prompts = driver.shownPrompts();
        // ASSERT rather than EXPECT, because prompts[0] must not be read from an empty list.
        ASSERT_EQ(prompts.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(prompts[0].text, kNeverReturned);
            EXPECT_EQ(prompts[0].caption, L"Warning: Attempting to rent out an un-returned rental");
        }
    }
}

// Follows a return to its end: question, optional fee dialog, success box, then the unit row and
// the history row, which must carry the same return time.
TEST_F(RentalRulesTest, ReturnShowsTheTimeOutRecordsTheFeeAndPutsTheUnitBack) {
    struct Case {
        const char* name;
        const wchar_t* returnedAt;
        // Time since the start of 1 March 10:00, split into whole days, hours and minutes. 3 March
        // 12:05 is 50 hours 5 minutes later, which gives 2 days, 2 hours and 5; 2 March 09:59 is
        // one minute short of a day, so days stay 0.
        const wchar_t* outFor; // the question's figures
        bool yes;
        const wchar_t* fee; // typed in the amount dialog; empty cancels it
        const char* stored;
    } cases[] = {
        {"50 hours 5 minutes, no fee", L"20260303120500", L"2 days, 2hours, and 5", false, L"", "0.00"},
        {"23 hours 59 minutes, fee", L"20260302095900", L"0 days, 23hours, and 59", true, L"12.5", "12.50"},
        {"fee dialog cancelled", L"20260301100100", L"0 days, 0hours, and 1", true, L"", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execute("DELETE FROM ProductRentalHistory");
        // The case before left OUT-1 in stock, and a second return would be refused. The start
        // time is not touched by a return, so it needs no reset.
        execute("UPDATE ProductPart SET IsInStock = 'N', RentalLastReturnDateTime = '' WHERE SerialNumber = "
                "'OUT-1'");
        platform::headless::clearShownPrompts();
        // Answers are queued in the order the return asks: the late fee question, the amount
        // dialog if the answer is Yes, then the closing box.
        driver.answerNextMessageBox(c.yes ? MessageBoxAnswer::Yes : MessageBoxAnswer::No);
        if (c.yes)
            answerFee(c.fee);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        EXPECT_EQ(returnRentalProduct(&frame, L"rent-p", L"OUT-1", c.returnedAt), 1);

        const auto& prompts = driver.shownPrompts();
        ASSERT_EQ(prompts.size(), 2u);
        EXPECT_EQ(prompts[0].caption, L"Late Fee Warning");
        EXPECT_EQ(prompts[0].text, std::wstring(L"This rental has been out for ") + c.outFor +
                                       L" minutes. Would you like to apply any late fees charges?");
        EXPECT_EQ(prompts[1].caption, L"Returned successfully");
        EXPECT_EQ(prompts[1].text, L"This product is now available for rental");
        const std::string at = narrow(marlString(c.returnedAt));
        // The renter stays on the unit after the return; the stock flag and the last return time
        // are what change.
        EXPECT_EQ(unitRow("OUT-1"), (std::vector<std::vector<std::string>>{{"Y", at, "cust-7"}}));
        EXPECT_EQ(historyRows(), (std::vector<std::vector<std::string>>{
                                     {"OUT-1", "20260301100000", at, "cust-7", c.stored}}));
    }

    // Taken back already: the second return is refused and writes no second row.
    platform::headless::clearShownPrompts();
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    // Depends on the loop's last case having left OUT-1 in stock, with its single history row
    // still in the table.
    EXPECT_EQ(returnRentalProduct(&frame, L"rent-p", L"OUT-1", L""), 0);
    EXPECT_EQ(driver.lastPrompt()->text, L"This product does not appear to have been rented out");
    EXPECT_EQ(countRows("ProductRentalHistory"), 1);
}

// A refusal comes before the late fee question, so one queued OK is enough for each case in the
// table.
TEST_F(RentalRulesTest, ReturnRefusesUnknownAndReturnedUnitsAndStampsNowWhenNoTimeIsGiven) {
    struct Case {
        // other-p with OUT-1 is a real serial under the wrong product. It is refused like an
        // unknown serial, so the lookup has to match both values.
        const wchar_t* product;
        const wchar_t* serial;
        const wchar_t* text;
        const wchar_t* caption;
    } cases[] = {
        {L"rent-p", L"NOPE", L"The SKU you have entered is invalid", L""},
        {L"other-p", L"OUT-1", L"The SKU you have entered is invalid", L""},
        {L"rent-p", L"BACK-1", L"This product does not appear to have been rented out",
         L"Error returning this rental product"},
        {L"rent-p", L"NEW-1", L"This product does not appear to have been rented out",
         L"Error returning this rental product"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(marlString(c.serial)));
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        EXPECT_EQ(returnRentalProduct(&frame, c.product, c.serial, L""), 0);
        EXPECT_EQ(driver.lastPrompt()->text, c.text);
        EXPECT_EQ(driver.lastPrompt()->caption, c.caption);
    }
    EXPECT_EQ(countRows("ProductRentalHistory"), 0);

    // No time given: one stamp of now on both the unit and its history row.
    driver.answerNextMessageBox(MessageBoxAnswer::No);
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    EXPECT_EQ(returnRentalProduct(&frame, L"rent-p", L"OUT-1", L""), 1);
    const std::string stamp = queryValue("SELECT RentalReturnDateTime FROM ProductRentalHistory");
    // The moment itself can't be predicted, so the test checks the length of a stamp such as
    // 20260301100000 and that both rows hold the same one.
    EXPECT_EQ(stamp.size(), 14u);
    EXPECT_EQ(unitRow("OUT-1")[0][1], stamp);
}

// A trigger makes one of the two writes fail after the questions have been answered. Whichever
// write is refused, the unit must still be out, with no return time and no history row.
TEST_F(RentalRulesTest, AFailedHistoryInsertOrUnitSaveLeavesTheUnitOutAndSaysWhy) {
    // Either write refused: the other is rolled back with it.
    for (const char* refused : {"BEFORE INSERT ON ProductRentalHistory", "BEFORE UPDATE ON ProductPart"}) {
        SCOPED_TRACE(refused);
        // SQLite aborts the statement with this message, which the error box must pass on. The
        // trigger name is used again in the second pass, so it has to be dropped at the end of the
        // first.
        execute(std::string("CREATE TRIGGER refuse ") + refused +
                " BEGIN SELECT RAISE(ABORT, 'history is closed'); END");
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        answerFee(L"3");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        EXPECT_EQ(returnRentalProduct(&frame, L"rent-p", L"OUT-1", L"20260302100000"), 0);
        EXPECT_EQ(driver.lastPrompt()->caption, L"Error returning this rental product");
        // Searched for rather than compared whole, so the box may put other words around the
        // database message.
        EXPECT_NE(driver.lastPrompt()->text.find(L"history is closed"), std::wstring::npos);
        EXPECT_EQ(unitRow("OUT-1"), (std::vector<std::vector<std::string>>{{"N", "", "cust-7"}}));
        EXPECT_EQ(countRows("ProductRentalHistory"), 0);
        execute("DROP TRIGGER refuse");
    }
}

// The return asks its questions before it writes; another station may take the unit back, or back
// and out again to someone else, meanwhile. The return at the "Return Rental" screen is then
// decided from the unit's row as stored under the lock: refused with its reason, nothing written.
TEST_F(RentalRulesTest, AReturnIsDecidedFromTheUnitAsStoredWhenItSaves) {
    // The screen is given a SKU, not a product id, so this test needs a product row. Its marluid
    // is the ProductID the units carry, which ties WASH to OUT-1.
    execute("INSERT INTO Product (marluid, Name, Sku, IsSerialized, IsRentalProduct, isactive, locationid) "
            "VALUES ('rent-p', 'Washer', 'WASH', 'N', 'Y', 'Y', '1')");
    // Includes the start time, unlike unitRow, because a new rental at the other station changes
    // it.
    const std::string unitSql = "SELECT IsInStock, RentalStartDateTime, RentalLastReturnDateTime, "
                                "RentedByCustomerID FROM ProductPart WHERE SerialNumber='OUT-1'";
    using Rows = std::vector<std::vector<std::string>>;
    struct Case {
        const char* name;
        const char* meanwhile; // the other station's statement, while the fee is typed
        const wchar_t* text;   // the last box
        // "<stamp>" stands for a return time not known until the return has run; it is replaced
        // before the comparison.
        Rows unit;
        Rows history;
    } cases[] = {
        {"taken back at another station",
         "UPDATE ProductPart SET IsInStock='Y', RentalLastReturnDateTime='20260302090000' WHERE "
         "SerialNumber='OUT-1'",
         L"This product does not appear to have been rented out",
         {{"Y", "20260301100000", "20260302090000", "cust-7"}},
         {}},
        {"taken back and rented to another customer",
         "UPDATE ProductPart SET IsInStock='N', RentalLastReturnDateTime='20260302090000', "
         "RentalStartDateTime='20260302093000', RentedByCustomerID='cust-9' WHERE SerialNumber='OUT-1'",
         L"This product has been returned and rented out again since, please start the return again",
         {{"N", "20260302093000", "20260302090000", "cust-9"}},
         {}},
        {"nobody else",
         "SELECT 1",
         L"This product is now available for rental",
         {{"Y", "20260301100000", "<stamp>", "cust-7"}},
         {{"OUT-1", "20260301100000", "<stamp>", "cust-7", "4.00"}}},
    };
    // Counted from the unit rows themselves: BACK-1 and NEW-1 make 2 while OUT-1 is out, and 3
    // once it is back.
    auto unitsInStock = [&] {
        return std::stod(queryValue("SELECT COUNT(*) FROM ProductPart WHERE IsInStock='Y' AND "
                                    "ProductID='rent-p'"));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execute("DELETE FROM ProductRentalHistory");
        execute("UPDATE ProductPart SET IsInStock='N', RentalStartDateTime='20260301100000', "
                "RentalLastReturnDateTime='', RentedByCustomerID='cust-7' WHERE SerialNumber='OUT-1'");
        platform::headless::clearShownPrompts();
        driver.whenIdle([this] {
            auto* form = dynamic_cast<marlMultipleInputDialog*>(driver.activeWindow());
            ASSERT_NE(form, nullptr);
            form->getLine(0).field.setText(L"WASH");
            form->getLine(1).field.setText(L"OUT-1");
            driver.click(&form->getOkButton());
        });
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        // Running the other station's statement while the amount dialog is open puts it after the
        // late fee question and before the save. Capturing c by reference is fine, as the command
        // below ends within the same pass of the loop.
        driver.whenIdle([this, &c] {
            auto* number = dynamic_cast<marlGetNumberDialog*>(driver.activeWindow());
            ASSERT_NE(number, nullptr);
            execute(c.meanwhile);
            number->field.setText(L"4");
            driver.click(&number->getOkButton());
        });
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        // Gives no result to check, so the outcome is judged from the last box and the stored
        // rows.
        runReturnRentalCommand(&frame);
        ASSERT_NE(driver.lastPrompt(), nullptr);
        EXPECT_EQ(driver.lastPrompt()->text, c.text);
        // An expected history row marks the case as a successful return; it decides the caption
        // and whether there is a stamp to read.
        const bool returned = c.history.size() == 1;
        EXPECT_EQ(driver.lastPrompt()->caption,
                  returned ? L"Returned successfully" : L"Error returning this rental product");
        Rows unit = c.unit;
        Rows history = c.history;
        const std::string stamp =
            returned ? queryValue("SELECT RentalReturnDateTime FROM ProductRentalHistory") : std::string();
        // Works on copies, since the case table is const. Putting the history row's stamp into the
        // expected unit row as well makes the comparison fail if the two times differ.
        for (Rows* rows : {&unit, &history})
            for (auto& row : *rows)
                for (std::string& value : row)
                    if (value == "<stamp>")
                        value = stamp;
        EXPECT_EQ(query(unitSql), unit);
        EXPECT_EQ(historyRows(), history);
        // The product's stock is its units in stock, as stored and after a rebuild.
        for (const char* when : {"as the return left it", "after the rebuild"}) {
            SCOPED_TRACE(when);
            // Starts at a value no count can have, so an output left unset can't pass for a match.
            double stock = -1;
            ASSERT_TRUE(readProductCurrentInventory(L"rent-p", stock));
            EXPECT_DOUBLE_EQ(stock, unitsInStock());
            double onHand = -1;
            ASSERT_TRUE(readProductOnHand(L"rent-p", onHand));
            EXPECT_DOUBLE_EQ(onHand, unitsInStock());
            rebuildInventoryCounts(marlString());
        }
        // The product's own column stays 0 or null while the reads above give 2 or 3, so the stock
        // of this rental product is not kept there, even after a rebuild.
        EXPECT_EQ(queryValue("SELECT COALESCE(CurrentInventory, 0) FROM Product"), "0");
    }
}

} // namespace
