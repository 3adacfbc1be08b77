// The record pickers driven as a user would, over real tables: what each lists (deleted rows,
// other store locations and hostile typed values included), what Show All keeps, the walk-in and
// quick-form choices, the part rules for serialized products, and the small shared dialogs.
#include "CustomerRecord.h"
#include "MemoryGridSelectionDialog.h"
#include "ProductPartRecord.h"
#include "ProductRecord.h"
#include "QueryViewerDialog.h"
#include "RecordSelector.h"
#include "SearchDialogs.h"
#include "ShellTestFixture.h"
#include "marlFrame.h"
#include "marlIncrementalSearchDialog.h"
#include "marlMultipleInputDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using platform::MessageBoxAnswer;

// Each test queues its steps with driver.whenIdle and then opens a picker. The picker call returns
// only once its window is closed, so the steps have to be queued first and must end by closing it.
class PickerTest : public ShellDatabaseTest {
protected:
    void SetUp() override {
        ShellDatabaseTest::SetUp();
        // An ASSERT here stops the test before its body runs, since the pickers are opened with
        // this frame as their parent.
        ASSERT_EQ(frame.showFrame(), 1);
    }
    // Gives null when the window in front is of another type or there is none, which is why
    // callers assert on the result before using it.
    template <class Dialog> Dialog* active() { return dynamic_cast<Dialog*>(driver.activeWindow()); }
    // The values of one column over every row the grid lists, sorted.
    static std::vector<std::string> column(marlGrid& grid, const wchar_t* name) {
        std::vector<std::string> out;
        for (int64_t row = 0; row < grid.sourceGetRowCount(); ++row) {
            marlString value;
            grid.getValueByColumnName(row, name, value);
            out.push_back(narrow(value));
        }
        // Sorted so that the expected lists do not depend on the order in which the grid shows its
        // rows.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Types into the incremental picker's search field, one keystroke at a time.
    void typeSearch(marlIncrementalSearchDialog& dialog, const std::wstring& text) {
        // Emptied first, so a second search in the same window does not add to the text of the one
        // before.
        dialog.searchField.setText(L"");
        driver.click(&dialog.searchField);
        driver.typeText(text);
    }
    // Chooses the row whose column holds the value and presses Select.
    void choose(marlGrid& grid, const wchar_t* name, const std::string& value, marlButton& select) {
        for (int64_t row = 0; row < grid.sourceGetRowCount(); ++row) {
            marlString cell;
            grid.getValueByColumnName(row, name, cell);
            if (narrow(cell) == value) {
                // The row has to be selected before the click, because Select acts on the grid's
                // current selection.
                grid.setSelectedRow(row);
                driver.click(&select);
                return;
            }
        }
        // Reached when no row holds the value. Nothing has been pressed then, so the window is
        // still open.
        ADD_FAILURE() << "no row " << value;
    }
    // Sets column, operator and value, then presses the button once. Columns and operators are
    // chosen by key, such as "CustomerID" and "contains", not by the caption on screen.
    void findMatches(SearchDialog& dialog, const wchar_t* column, const wchar_t* op,
                     const std::wstring& value) {
        dialog.panel().filterByBox().selectItemByKey(column);
        dialog.panel().operatorBox().selectItemByKey(op);
        dialog.panel().valueField().setText(marlString(value.c_str()));
        driver.click(&dialog.panel().findMatchesButton());
    }
    // Parent of the windows the tests open. It is shown in SetUp and lives as long as the test.
    marlFrame frame;
    RecordSelector selector;
};

TEST_F(PickerTest, CustomerPickerListsActiveRowsOfThisLocationAndTypedTextIsOnlyData) {
    // The rows differ in one respect each: c2 has an empty active flag, c4 is marked N, c5 belongs
    // to location 2, and c6 would match "100%" if the percent sign worked as a wildcard.
    execute("INSERT INTO Customer (marluid, Name, FirstName, LastName, email, isActive, locationid) VALUES "
            "('c1','Ann Smith','Ann','Smith','ann@x.org','Y','1'),"
            "('c2','Bo O''Brien','Bo','O''Brien','','','1'),"
            "('c3','Cy 100%','Cy','100%','','Y','1'),"
            "('c4','Di Smith','Di','Smith','','N','1'),"
            "('c5','Ed Smith','Ed','Smith','','Y','2'),"
            "('c6','Fay 1000','Fay','1000','','Y','1')");
    const struct {
        std::wstring typed;
        std::vector<std::string> listed;
    } cases[] = {
        {L"smith", {"c1"}},    // deleted and other-location Smiths stay out
        {L"o'b", {"c2"}},      // a quote is a letter; an empty flag passes
        {L"100%", {"c3"}},     // % matches itself only, not 1000
        {L"_", {}},            // as does _
        {L"x' OR '1'='1", {}}, // no injected condition
        {L"ann@", {"c1"}},     // the e-mail field is searched too
    };
    for (const auto& c : cases) {
        // Queued anew for each case, since every SelectCustomer call opens a window of its own.
        driver.whenIdle([&] {
            auto* dialog = active<marlIncrementalSearchDialog>();
            ASSERT_NE(dialog, nullptr);
            typeSearch(*dialog, c.typed);
            EXPECT_EQ(column(dialog->grid, L"marluid"), c.listed) << narrow(marlString(c.typed.c_str()));
            // Show All keeps the same rules.
            driver.click(&dialog->showAllButton);
            EXPECT_EQ(column(dialog->grid, L"marluid"), (std::vector<std::string>{"c1", "c2", "c3", "c6"}));
            // This key leaves the picker without a choice, even though rows are listed. The call
            // then returns 0 and must not touch the caller's key.
            driver.pressKey(0x1B);
        });
        // A recognisable starting value, so the check after the call can tell a key left alone
        // from one that was cleared.
        marlString key = L"unchanged";
        marlString text;
        EXPECT_EQ(selector.SelectCustomer(&frame, key, text, 0, 0, 0, 0), 0);
        EXPECT_EQ(narrow(key), "unchanged");
    }
}

TEST_F(PickerTest, CustomerPickerChoicesWalkInQuickFormAndAChosenRow) {
    execute("INSERT INTO Customer (marluid, Name, FirstName, LastName, isActive, locationid) VALUES "
            "('c1','Ann Smith','Ann','Smith','Y','1')");
    // Checks the complete list of offered buttons, in order, before it presses the one with the
    // given caption.
    auto pressAction = [this](const wchar_t* caption) {
        auto* dialog = active<marlIncrementalSearchDialog>();
        ASSERT_NE(dialog, nullptr);
        std::vector<std::string> captions;
        for (auto& action : dialog->actionButtons)
            captions.push_back(narrow(action->caption));
        // Without the customer editor the full form is not offered; the short one is.
        EXPECT_EQ(captions, (std::vector<std::string>{"New Customer", "Walk-in Customer"}));
        for (auto& action : dialog->actionButtons)
            if (action->caption == marlString(caption))
                driver.click(&action->button);
    };
    marlString key;
    marlString text;
    driver.whenIdle([&] { pressAction(L"Walk-in Customer"); });
    // The walk-in choice succeeds without any row being picked and gives a fixed key, although the
    // test inserted no customer with that key.
    EXPECT_EQ(selector.SelectCustomer(&frame, key, text, 1, 1, 1, 0), 1);
    EXPECT_EQ(narrow(key), "99999999");
    EXPECT_EQ(narrow(text), "Walk-in Customer");

    driver.whenIdle([&] { pressAction(L"New Customer"); });
    // A second queued step: the first presses New Customer, which opens the form, and this one
    // then runs with the form in front.
    driver.whenIdle([&] {
        auto* form = active<marlMultipleInputDialog>();
        ASSERT_NE(form, nullptr);
        // Five values for the first five lines. E-mail and website are left blank and must be
        // stored as empty texts. The quote in O'Hara checks that the insert treats it as data.
        const wchar_t* values[] = {L"Gil", L"O'Hara", L"2 Low Rd", L"Town, ST 11111", L"555-0000"};
        for (int i = 0; i < 5; ++i)
            form->getLine(i).field.setText(values[i]);
        driver.click(&form->getOkButton());
    });
    // The returned text is the first and last name joined by a space, and the key is that of the
    // row just inserted, so the query below can find it by that key.
    EXPECT_EQ(selector.SelectCustomer(&frame, key, text, 1, 1, 1, 0), 1);
    EXPECT_EQ(narrow(text), "Gil O'Hara");
    EXPECT_EQ(query("SELECT FirstName, LastName, AddressLine2, Email, Website, locationid FROM Customer "
                    "WHERE marluid='" +
                    narrow(key) + "'"),
              (std::vector<std::vector<std::string>>{{"Gil", "O'Hara", "Town, ST 11111", "", "", "1"}}));

    // Without the offer flags no button; a chosen row gives its key and name.
    driver.whenIdle([&] {
        auto* dialog = active<marlIncrementalSearchDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->actionButtons.empty());
        typeSearch(*dialog, L"ann");
        choose(dialog->grid, L"marluid", "c1", dialog->selectButton);
    });
    // With the flags at 0 the same picker only selects. The search for "ann" lists c1, and its key
    // and name come back.
    EXPECT_EQ(selector.SelectCustomer(&frame, key, text, 0, 0, 0, 0), 1);
    EXPECT_EQ(narrow(key), "c1");
    EXPECT_EQ(narrow(text), "Ann Smith");
}

// A name longer than its column stops taking keys where the column ends, and the save keeps
// every character the form shows.
TEST_F(PickerTest, TheQuickCustomerFormStopsEachLineAtItsColumnsLength) {
    marlString key;
    marlString text;
    // Filled by the queued step and read after the picker has returned, so it is declared outside
    // the lambda.
    std::vector<size_t> typed;
    driver.whenIdle([&] {
        auto* dialog = active<marlIncrementalSearchDialog>();
        ASSERT_NE(dialog, nullptr);
        for (auto& action : dialog->actionButtons)
            if (action->caption == marlString(L"New Customer"))
                driver.click(&action->button);
    });
    // Must be queued after the step above, because the form exists only once New Customer has been
    // pressed.
    driver.whenIdle([&] {
        auto* form = active<marlMultipleInputDialog>();
        ASSERT_NE(form, nullptr);
        for (int i = 0; i < form->getLineCount(); ++i) {
            driver.click(&form->getLine(i).field);
            // 120 characters are more than the longest line takes (100), so every line reaches its
            // limit. Each line gets its own letter, beginning with a.
            driver.typeText(std::wstring(120, static_cast<wchar_t>(L'a' + i)));
            // Measured before OK is pressed, so this is what the user sees in the field and can be
            // compared with what the table holds afterwards.
            typed.push_back(form->getLine(i).field.getText().str().size());
        }
        driver.click(&form->getOkButton());
    });
    EXPECT_EQ(selector.SelectCustomer(&frame, key, text, 1, 1, 1, 0), 1);
    // First and last name 40, the two address lines 70, telephone 20, e-mail 60, website 100.
    EXPECT_EQ(typed, (std::vector<size_t>{40, 40, 70, 70, 20, 60, 100}));
    // Checks the stored lengths for five of the seven lines: they equal the lengths in the form,
    // so the save cut nothing further.
    EXPECT_EQ(query("SELECT length(FirstName), length(LastName), length(AddressLine1), length(Telephone), "
                    "length(Website) FROM Customer WHERE marluid='" +
                    narrow(key) + "'"),
              (std::vector<std::vector<std::string>>{{"40", "40", "70", "20", "100"}}));
}

TEST_F(PickerTest, ProductServiceAndPromotionPickersKeepTheirFixedFilters) {
    // The quote in the category key matters: the pickers have to leave out products of the System
    // category (p4 here) even when its key contains a quote.
    execute("INSERT INTO Category (marluid, Name, CategoryType, isActive, locationid) VALUES "
            "('sys''1','System','STOCK','Y','1')");
    execute(
        "INSERT INTO Product (marluid, Name, Sku, IsServiceProduct, IsRentalProduct, CategoryID, isActive, "
        "locationid) VALUES "
        "('p1','Shampoo','S1','N','N','','Y','1'),"
        "('p2','Haircut','H1','Y','N','','Y','1'),"
        "('p3','Chair rent','R1','N','Y','','Y','1'),"
        "('p4','Gift wrap','G1','N','N','sys''1','Y','1'),"
        "('p5','Shampoo old','S2','N','N','','N','1'),"
        "('p6','Shampoo far','S3','N','N','','Y','2'),"
        "('p7','Hair dye','S4','Y','N','','Y','1')");
    // m1 and m2 have no product, as NULL and as empty text, and both count as general. m3 belongs
    // to the product p'1, m4 to another one, and m5 is inactive.
    execute(
        "INSERT INTO promotion (marluid, PromotionNumber, PromotionName, ProductID, isActive, locationid) "
        "VALUES ('m1','1','Any',NULL,'Y','1'),('m2','2','Blank','','Y','1'),('m3','3','Mine','p''1','Y','1'),"
        "('m4','4','Other','p2','Y','1'),('m5','5','Gone',NULL,'N','1')");
    // Each case names the picker to open, the text to type and the keys it must list. With the
    // flag at 1, "s" gives only p1: p7 has the SKU S4 but is a service, p5 is inactive and p6 is
    // in another location. With the flag at 0, "hai" also finds the rental p3, inside "Chair".
    const struct {
        std::function<int(marlString&, marlString&)> open;
        std::wstring typed;
        std::vector<std::string> listed;
    } cases[] = {
        {[&](marlString& k, marlString& t) { return selector.SelectProduct(&frame, k, t, 1); }, L"s", {"p1"}},
        {[&](marlString& k, marlString& t) { return selector.SelectProduct(&frame, k, t, 0); },
         L"hai",
         {"p2", "p3", "p7"}},
        {[&](marlString& k, marlString& t) { return selector.SelectService(&frame, k, t); },
         L"hai",
         {"p2", "p7"}},
        // One or two letters: the start of the names and SKUs.
        {[&](marlString& k, marlString& t) { return selector.SelectProduct(&frame, k, t, 0); },
         L"h",
         {"p2", "p7"}},
        // The product's own and the general promotions only, whatever is typed.
        {[&](marlString& k, marlString& t) { return selector.SelectPromotion(&frame, k, t, L"p'1"); },
         L"",
         {"m1", "m2", "m3"}},
        {[&](marlString& k, marlString& t) { return selector.SelectPromotion(&frame, k, t, L"p'1"); },
         L"the",
         {}},
        {[&](marlString& k, marlString& t) { return selector.SelectPromotion(&frame, k, t, L""); },
         L"the",
         {"m4"}},
    };
    // For the product p'1 the text "the" finds nothing, because "Other" belongs to p2. Without a
    // product the same text finds m4.
    for (const auto& c : cases) {
        driver.whenIdle([&] {
            auto* dialog = active<marlIncrementalSearchDialog>();
            ASSERT_NE(dialog, nullptr);
            // No typed text means that Show All fills the grid, so the fixed filters are also
            // tested with no search in play.
            if (c.typed.empty())
                driver.click(&dialog->showAllButton);
            else
                typeSearch(*dialog, c.typed);
            EXPECT_EQ(column(dialog->grid, L"marluid"), c.listed) << narrow(marlString(c.typed.c_str()));
            // Each case ends by cancelling, hence the 0 expected from the picker whatever was
            // listed.
            driver.click(&dialog->cancelButton);
        });
        marlString key;
        marlString text;
        EXPECT_EQ(c.open(key, text), 0);
    }
}

TEST_F(PickerTest, PartsOfAProductNoneOneSoldAndSeveral) {
    // Three serialized products: one without units, one whose only unit is sold, and one with
    // several units in different states.
    execute("INSERT INTO Product (marluid, Name, Sku, IsSerialized, isActive, locationid) VALUES "
            "('none','No parts','N1','Y','Y','1'),('one','Sold one','O1','Y','Y','1'),"
            "('many','Many','M1','Y','Y','1')");
    // Of the units of "many", M-1 is sold, M-4 is inactive and M-5 is in another location. M-3 has
    // no stock flag, which counts as in stock.
    execute(
        "INSERT INTO ProductPart (marluid, ProductID, SerialNumber, IsInStock, isActive, locationid) VALUES "
        "('a','one','SOLD1','N','Y','1'),"
        "('b','many','M-1','N','Y','1'),('c','many','M-2','Y','Y','1'),('d','many','M-3',NULL,'Y','1'),"
        "('e','many','M-4','Y','N','1'),('f','many','M-5','Y','Y','2')");
    ProductPartRecord part;
    // Starts at a value the call is not expected to give, so a 0 afterwards shows that the call
    // itself wrote it.
    int cancelled = 9;
    // A product without units is no failure: the call returns 1 with an empty record and opens no
    // window. Callers must be ready for a part without a serial number.
    EXPECT_EQ(RecordSelector::SelectPartOfProduct(&frame, L"none", part, cancelled, 1), 1);
    EXPECT_TRUE(part.SerialNumber.isEmpty());
    EXPECT_EQ(cancelled, 0);

    // The one unit is sold: without the stock rule it is returned, with it the picker lists none.
    EXPECT_EQ(RecordSelector::SelectPartOfProduct(&frame, L"one", part, cancelled, 0), 1);
    EXPECT_EQ(narrow(part.SerialNumber), "SOLD1");
    driver.whenIdle([&] {
        auto* dialog = active<ProductPartSearchDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->list().sourceGetRowCount(), 0);
        // The answer has to be prepared before the click, because the message box opens and waits
        // inside it.
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog->selectButton());
        EXPECT_EQ(driver.lastPrompt()->text, L"Nothing selected");
        // Pressing Select with nothing selected leaves the picker open, so it still has to be
        // cancelled for the call to return.
        driver.click(&dialog->cancelButton());
    });
    // Leaving the picker gives 0 and sets cancelled to 1, which lets a caller tell this from a
    // search that found nothing.
    EXPECT_EQ(RecordSelector::SelectPartOfProduct(&frame, L"one", part, cancelled, 1), 0);
    EXPECT_EQ(cancelled, 1);

    // Two units remain under the stock rule, so the user has to choose and the picker opens.
    driver.whenIdle([&] {
        auto* dialog = active<ProductPartSearchDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(column(dialog->list(), L"SerialNumber"), (std::vector<std::string>{"M-2", "M-3"}));
        // Show All keeps the product and the stock rule.
        driver.click(&dialog->panel().showAllButton());
        EXPECT_EQ(column(dialog->list(), L"SerialNumber"), (std::vector<std::string>{"M-2", "M-3"}));
        choose(dialog->list(), L"SerialNumber", "M-3", dialog->selectButton());
    });
    EXPECT_EQ(RecordSelector::SelectPartOfProduct(&frame, L"many", part, cancelled, 1), 1);
    // Unit d is M-3, the one without a stock flag: it is not only listed but can also be chosen.
    // The flag left at 1 by the cancelled call above is back at 0.
    EXPECT_EQ(narrow(part.marluid), "d");
    EXPECT_EQ(cancelled, 0);

    // A return lists the units sold: the one sold unit is taken at once; of several, an empty flag
    // counts as in stock and is left out.
    EXPECT_EQ(RecordSelector::SelectPartOfProduct(&frame, L"one", part, cancelled, kPartsSold), 1);
    EXPECT_EQ(narrow(part.marluid), "a");
    // "many" has only one unit marked as sold, yet the picker opens for it, unlike for "one". M-3
    // is missing even after Show All, because its empty flag does not count as sold.
    driver.whenIdle([&] {
        auto* dialog = active<ProductPartSearchDialog>();
        ASSERT_NE(dialog, nullptr);
        driver.click(&dialog->panel().showAllButton());
        EXPECT_EQ(column(dialog->list(), L"SerialNumber"), (std::vector<std::string>{"M-1"}));
        choose(dialog->list(), L"SerialNumber", "M-1", dialog->selectButton());
    });
    EXPECT_EQ(RecordSelector::SelectPartOfProduct(&frame, L"many", part, cancelled, kPartsSold), 1);
    EXPECT_EQ(narrow(part.marluid), "b");
    EXPECT_EQ(cancelled, 0);
}

TEST_F(PickerTest, ProductAndPartFromAFragment) {
    execute("INSERT INTO Category (marluid, Name, CategoryType, isActive, locationid) VALUES "
            "('sys','System','STOCK','Y','1')");
    // p5 matches "br" by its SKU but belongs to the System category. p4 is serialized and has no
    // units in stock or sold.
    execute("INSERT INTO Product (marluid, Name, Sku, IsSerialized, CategoryID, isActive, locationid) VALUES "
            "('p1','Comb','CMB-1','N','','Y','1'),('p2','Brush','BR-1','N','','Y','1'),"
            "('p3','Brush XL','BR-2','N','','Y','1'),('p4','Phone','PH-1','Y','','Y','1'),"
            "('p5','Brush sys','BR-3','N','sys','Y','1')");
    ProductRecord product;
    int cancelled = 9;
    // The fragment matches only CMB-1, in spite of the different case, so the product is taken at
    // once and no window opens.
    EXPECT_EQ(RecordSelector::SelectProductAndPart(&frame, L"cmb", L"", product, cancelled), 1);
    EXPECT_EQ(narrow(product.marluid), "p1");
    // No match gives 0 with cancelled at 0, so the caller can tell it from a picker the user has
    // left.
    EXPECT_EQ(RecordSelector::SelectProductAndPart(&frame, L"zz", L"", product, cancelled), 0);
    EXPECT_EQ(cancelled, 0);

    // Several: the SKU picker lists them without the System product; Show All drops the fragment only.
    driver.whenIdle([&] {
        auto* dialog = active<ProductPartialSkuSearchDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(column(dialog->list(), L"marluid"), (std::vector<std::string>{"p2", "p3"}));
        driver.click(&dialog->panel().showAllButton());
        // Without the fragment p1 and p4 appear as well, while p5 stays out because the category
        // rule still holds.
        EXPECT_EQ(column(dialog->list(), L"marluid"), (std::vector<std::string>{"p1", "p2", "p3", "p4"}));
        choose(dialog->list(), L"marluid", "p3", dialog->selectButton());
    });
    EXPECT_EQ(RecordSelector::SelectProductAndPart(&frame, L"br", L"", product, cancelled), 1);
    EXPECT_EQ(narrow(product.Name), "Brush XL");

    // Given a name fragment instead of a SKU, the call opens a different window, the one for
    // names.
    driver.whenIdle([&] {
        auto* dialog = active<ProductPartialNameSearchDialog>();
        ASSERT_NE(dialog, nullptr);
        driver.pressKey(0x1B);
    });
    EXPECT_EQ(RecordSelector::SelectProductAndPart(&frame, L"", L"brush", product, cancelled), 0);
    EXPECT_EQ(cancelled, 1);

    // "ph-" finds only p4, which is serialized but has no units. Here that is an error: a box is
    // shown and the call gives 0 with cancelled at 1, whereas SelectPartOfProduct accepts a
    // product without units.
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    EXPECT_EQ(RecordSelector::SelectProductAndPart(&frame, L"ph-", L"", product, cancelled), 0);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(driver.lastPrompt()->caption, L"Invalid product setup");
}

TEST_F(PickerTest, OrdersWithAndWithoutVoidedThroughFindMatchesAndShowAll) {
    execute("INSERT INTO Customer (marluid, Name, isActive, locationid) VALUES ('c1','Ann Smith','Y','1')");
    // o2 is voided, o3 has no status and counts as not voided, o4 is inactive and o5 is in another
    // location. The customer key of o6 contains a quote, for the filter on that character.
    execute("INSERT INTO OrderHeader (marluid, NativeID, OrderDate, CustomerID, OrderStatus, isActive, "
            "locationid) VALUES "
            "('o1',1,'20260101','c1','Settled','Y','1'),('o2',2,'20260102','99999999','Voided','Y','1'),"
            "('o3',3,'20260103','c1',NULL,'Y','1'),('o4',4,'20260104','c1','Settled','N','1'),"
            "('o5',5,'20260105','c1','Settled','Y','2'),('o6',6,'20260106','it''s','New','Y','1')");
    // first is the list on opening and again after Show All; matched is the list once the filter
    // is applied. For example, NativeID >= 3 leaves o3 and o6, since o4 and o5 are already ruled
    // out by flag and location. The percent sign is taken literally and matches no date.
    const struct {
        bool includeVoided;
        std::vector<std::string> first;
        const wchar_t* column;
        const wchar_t* op;
        std::wstring value;
        std::vector<std::string> matched;
    } cases[] = {
        {false, {"o1", "o3", "o6"}, L"CustomerID", L"=", L"c1", {"o1", "o3"}},
        {true, {"o1", "o2", "o3", "o6"}, L"CustomerID", L"contains", L"9999", {"o2"}},
        {false, {"o1", "o3", "o6"}, L"CustomerID", L"contains", L"'", {"o6"}},
        {false, {"o1", "o3", "o6"}, L"NativeID", L">=", L"3", {"o3", "o6"}},
        {false, {"o1", "o3", "o6"}, L"OrderDate", L"startsWith", L"%", {}},
    };
    for (const auto& c : cases) {
        driver.whenIdle([&] {
            auto* dialog = active<OrderSearchDialog>();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(column(dialog->list(), L"marluid"), c.first);
            // The filter is added to the picker's own rules and does not replace them, so matched
            // is always part of first.
            findMatches(*dialog, c.column, c.op, c.value);
            EXPECT_EQ(column(dialog->list(), L"marluid"), c.matched) << narrow(marlString(c.value.c_str()));
            // Show All never brings back a voided order when they are not wanted.
            driver.click(&dialog->panel().showAllButton());
            EXPECT_EQ(column(dialog->list(), L"marluid"), c.first);
            driver.click(&dialog->cancelButton());
        });
        marlString key;
        marlString text;
        EXPECT_EQ(selector.SelectOrder(&frame, key, text, c.includeVoided), 0);
    }
    driver.whenIdle([&] {
        auto* dialog = active<OrderSearchDialog>();
        ASSERT_NE(dialog, nullptr);
        // Two filters narrow together.
        findMatches(*dialog, L"CustomerID", L"=", L"c1");
        // The customer filter leaves o1 and o3, and NativeID > 1 then drops o1. If the second
        // filter replaced the first, o6 would be listed too.
        findMatches(*dialog, L"NativeID", L">", L"1");
        EXPECT_EQ(column(dialog->list(), L"marluid"), (std::vector<std::string>{"o3"}));
        choose(dialog->list(), L"marluid", "o3", dialog->selectButton());
    });
    marlString key;
    marlString text;
    EXPECT_EQ(selector.SelectOrder(&frame, key, text, false), 1);
    EXPECT_EQ(narrow(key), "o3");
    // For an order the returned text is the key itself, not a name as with customers.
    EXPECT_EQ(narrow(text), "o3");
}

TEST_F(PickerTest, FilterPanelRefusesAMissingColumnOperatorOrValue) {
    // In the first case no column is chosen although a value is given; in the second the column is
    // set and the value is empty. Each must bring up its own message.
    const struct {
        std::function<SearchDialog*()> make;
        const wchar_t* column;
        std::wstring value;
        std::wstring text;
        std::wstring caption;
    } cases[] = {
        {[] { return new ProductPartialSkuSearchDialog(L"x"); }, nullptr, L"a",
         L"Please select the \"Filter By\"", L"Missing Selection"},
        {[] { return new DepartmentSearchDialog(); }, L"Name", L"", L"Please enter a filter value",
         L"Missing entry"},
    };
    for (const auto& c : cases) {
        // Owned by the test and not by the window system, so the result can still be read after
        // the window has closed.
        std::unique_ptr<SearchDialog> dialog(c.make());
        driver.whenIdle([&] {
            // "contains" is already selected on opening, so a user need only give a column and a
            // value.
            EXPECT_EQ(narrow(dialog->panel().operatorBox().getSelectedKey()), "contains");
            if (c.column)
                dialog->panel().filterByBox().selectItemByKey(c.column);
            dialog->panel().valueField().setText(marlString(c.value.c_str()));
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&dialog->panel().findMatchesButton());
            // Checked first because the next lines read through the pointer; without a box there
            // may be no prompt at all.
            ASSERT_NE(driver.lastPrompt(), nullptr);
            EXPECT_EQ(driver.lastPrompt()->text, c.text);
            EXPECT_EQ(driver.lastPrompt()->caption, c.caption);
            driver.pressKey(0x1B);
        });
        dialog->showModal(&frame);
        // After a refused filter and a cancel the window holds no result: it is not accepted and
        // the chosen key is empty.
        EXPECT_EQ(dialog->isAccepted(), 0);
        EXPECT_TRUE(dialog->chosenKey().isEmpty());
    }
}

TEST_F(PickerTest, MemoryGridSelectionHandsBackOnlyAChosenRowWithItsHiddenValues) {
    // Adds two rows, such as "10:00" with the staff value "e-10:00". The last argument of
    // addColumn is 0 for staff, which keeps that column hidden while its values stay readable.
    auto fill = [](MemoryGridSelectionDialog& dialog) {
        dialog.addColumn(L"slot", L"Slot", 50, 1, 0, 1);
        dialog.addColumn(L"staff", L"", 1, 1, 0, 0);
        for (const wchar_t* slot : {L"10:00", L"11:15"}) {
            const int64_t row = dialog.appendRow();
            dialog.setValueAt(row, L"slot", slot);
            dialog.setValueAt(row, L"staff", marlString(L"e-") + slot);
        }
    };
    {
        MemoryGridSelectionDialog dialog;
        fill(dialog);
        driver.whenIdle([&] {
            // A row is selected but the window is left without pressing Select, so the selection
            // must not count as a choice.
            dialog.list().setSelectedRow(1);
            driver.pressKey(0x1B);
        });
        dialog.showModal(&frame);
        // With no choice getSelectedRow returns 0 and leaves its argument alone, as the unusual
        // start value shows. Callers must test the result before they use the row.
        int64_t row = -5;
        EXPECT_EQ(dialog.getSelectedRow(row), 0);
        EXPECT_EQ(row, -5);
    }
    {
        MemoryGridSelectionDialog empty;
        driver.whenIdle([&] {
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&empty.selectButton());
            ASSERT_NE(driver.lastPrompt(), nullptr);
            EXPECT_EQ(driver.lastPrompt()->text, L"Nothing selected");
            // The refusal keeps the window open so that the user can still choose; here it is then
            // cancelled.
            EXPECT_FALSE(empty.isClosed());
            driver.click(&empty.cancelButton());
        });
        empty.showModal(&frame);
    }
    MemoryGridSelectionDialog dialog;
    fill(dialog);
    driver.whenIdle([&] {
        dialog.list().setSelectedRow(1);
        driver.click(&dialog.selectButton());
    });
    dialog.showModal(&frame);
    int64_t row = -1;
    // ASSERT and not EXPECT, since the checks below use the row number.
    ASSERT_EQ(dialog.getSelectedRow(row), 1);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(narrow(dialog.getValueByColumnName(row, L"staff")), "e-11:15");
    // Row 7 lies beyond the two rows, and reading it gives an empty text instead of failing.
    EXPECT_TRUE(dialog.getValueByColumnName(7, L"staff").isEmpty());
}

TEST_F(PickerTest, QueryViewerShowsTheNamedColumnsOfItsQuery) {
    execute("INSERT INTO Customer (marluid, FirstName, LastName, Telephone, isActive, locationid) VALUES "
            "('c1','Ann','Smith','555','Y','1'),('c2','Bo','Jones','','Y','1')");
    // The columns stand in another order than the viewer adds them, and LastName is not added at
    // all, so the viewer has to find its columns by name.
    const marlString sql = L"SELECT marluid, FirstName, Telephone, LastName FROM Customer ORDER BY marluid";
    {
        QueryViewerDialog dialog(sql);
        dialog.setTitle(L"History");
        // Written in lower case while the query says FirstName: the column is still found and
        // filled.
        dialog.addColumn(L"firstname", L"First", 1, 1);
        dialog.addColumn(L"Telephone", L"Phone", 1, 1);
        driver.whenIdle([&] {
            EXPECT_EQ(column(dialog.list(), L"firstname"), (std::vector<std::string>{"Ann", "Bo"}));
            // The empty number comes first only because the helper sorts; it belongs to Bo.
            EXPECT_EQ(column(dialog.list(), L"Telephone"), (std::vector<std::string>{"", "555"}));
            EXPECT_EQ(dialog.list().findColumn(L"LastName"), -1);
            driver.click(&dialog.okButton());
        });
        dialog.showModal(&frame);
        EXPECT_EQ(dialog.getResult(), 1);
    }
    // The same query with no columns added: it would return two customers, but the viewer lists no
    // rows.
    QueryViewerDialog empty(sql);
    driver.whenIdle([&] {
        EXPECT_EQ(empty.list().sourceGetRowCount(), 0);
        driver.click(&empty.cancelButton());
    });
    empty.showModal(&frame);
    // OK gives 1 and Cancel gives 0, the only difference between the two ways of leaving that is
    // checked here.
    EXPECT_EQ(empty.getResult(), 0);
}

} // namespace
