// The product editor driven as a user would over a real database: the save's questions in order,
// the type switch per edition, SKU renames, the stock figure the form shows and never writes, the
// custom fields, and the restaurant edition's cards.
#include "ProductDialog.h"
#include "App_Software.h"
#include "CatalogTestFixture.h"
#include "DrawingContext.h"
#include "ProductCustomDataDialog.h"
#include "ProductInventoryRecord.h"
#include "ProductRecord.h"
#include "marlComboBox.h"
#include "marlIncrementalSearchDialog.h"
#include "marlSafeFileName.h"
#include "marlTextDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using platform::MessageBoxAnswer;
using Rows = std::vector<std::vector<std::string>>;
using Box = std::pair<std::string, std::string>;

// Drives the product editor with simulated clicks, keys and message box answers, then compares
// what the form shows with what the database holds. The edition is process-wide state:
// EditionForTest changes it, and the fixture notes it before each test and puts it back
// afterwards. A test sets the edition before it constructs its dialog. Answers to pickers, nested
// dialogs and boxes are queued first, and the click that opens them comes after. The last test
// stands apart and checks file name cleaning with neither fixture nor database.
class EditionForTest : public App_Software {
public:
    static void set(const marlString& name) {
        // Naming the setter through the derived class gives a plain App_Software member pointer,
        // which can be called on the singleton although that object need not be an EditionForTest.
        // It works even for a protected setter, because access is checked against the class named
        // here.
        void (App_Software::*setter)(const marlString&) = &EditionForTest::setEditionName;
        (App_Software::getInstance().*setter)(name);
    }
};

class ProductDialogTest : public CatalogTest {
protected:
    void SetUp() override {
        CatalogTest::SetUp();
        // The edition lives in a singleton that outlasts the test, so TearDown needs this value to
        // keep one test's edition from reaching the next.
        previousEdition = App_Software::getInstance().getEditionName();
        EditionForTest::set(L"ToviRetail");
        execute("INSERT INTO Category (marluid, Name, CategoryType, SortOrder, isactive, locationid) VALUES "
                "('cat1', 'Shoes', 'STOCK', 1, 'Y', '1'), ('sys', 'System', 'STOCK', 0, 'Y', '1')");
    }
    void TearDown() override {
        EditionForTest::set(previousEdition);
        CatalogTest::TearDown();
    }
    // The last two arguments are spliced into the column list and the value list, so each starts
    // with a comma and both hold the same number of entries, such as ", CurrentInventory" with ",
    // 0". The name is derived from the uid: "p1" becomes "P p1", which is what openProduct looks
    // for.
    void addProduct(const std::string& uid, const std::string& sku, const std::string& extra = "",
                    const std::string& values = "") {
        // Being static, the counter keeps rising across tests, so no two products added in one run
        // share a NativeID; the first gets 101.
        static int native = 100;
        execute("INSERT INTO Product (marluid, NativeID, Name, Sku, CategoryID, Price, ProductCost, "
                "IsServiceProduct, IsRentalProduct, isactive, locationid" +
                extra + ") VALUES ('" + uid + "', '" + std::to_string(++native) + "', 'P " + uid + "', '" +
                sku + "', 'cat1', 5, 1, 'N', 'N', 'Y', '1'" + values + ")");
    }
    // Opens the saved product as "Edit Product" does.
    void openProduct(ProductDialog& dialog, const std::string& name) {
        chooseInNextPicker(L"Name", name);
        driver.click(&dialog.button(ProductDialog::kEditProduct));
    }
    // Takes the prompt count noted before a click and returns the text and caption of each box
    // shown since, in order. Comparing the whole list catches a missing box, an extra one and a
    // wrong order alike.
    std::vector<Box> promptsSince(size_t before) const {
        std::vector<Box> boxes;
        const auto& prompts = driver.shownPrompts();
        for (size_t i = before; i < prompts.size(); ++i)
            boxes.emplace_back(narrow(marlString(prompts[i].text.c_str())),
                               narrow(marlString(prompts[i].caption.c_str())));
        return boxes;
    }
    // Has to be called before the click that opens the one-line dialog. The text is captured by
    // copy because the handler runs after this method has returned.
    void answerNextString(const std::wstring& text) {
        driver.whenIdle([this, text] {
            auto* ask = dynamic_cast<marlGetStringDialog*>(driver.activeWindow());
            ASSERT_NE(ask, nullptr);
            ask->field.setText(marlString(text.c_str()));
            driver.click(&ask->getOkButton());
        });
    }

    marlString previousEdition;
};

// The field's caption is part of the sentence, colon included, so "Product Cost:," is the wording
// the box is expected to have.
const std::string kCostQuestion =
    "You did not specify the Product Cost:, by not setting its value, the profit report will not be able "
    "to calculate the profit correctly, would you like to enter the Product Cost: now?";

TEST_F(ProductDialogTest, SaveAsksAndRefusesInOrderAndClearsTheFormAfterASave) {
    // The costs and rates sit on the edges. A cost of 0.009 counts as not given and 0.01 as given;
    // a commission of 70 passes silently, 100 asks for confirmation and 100.01 is refused
    // outright. Yes to the cost question means the user wants to enter it, so nothing is saved.
    const struct {
        const wchar_t* edition;
        const wchar_t *name, *price, *cost, *commission;
        std::vector<MessageBoxAnswer> answers;
        std::vector<Box> boxes;
        bool saved;
    } cases[] = {
        {L"ToviRetail",
         L"A",
         L"10",
         L"0.009",
         L"0",
         {MessageBoxAnswer::Yes},
         {{kCostQuestion, "Warning"}},
         false},
        // No to the cost question skips the price check.
        {L"ToviRetail",
         L"B",
         L"0.001",
         L"0.009",
         L"0",
         {MessageBoxAnswer::No, MessageBoxAnswer::Ok},
         {{kCostQuestion, "Warning"}, {"Saved!", ""}},
         true},
        {L"ToviRetail", L"C", L"5", L"0.01", L"70", {MessageBoxAnswer::Ok}, {{"Saved!", ""}}, true},
        {L"ToviRetail",
         L"D",
         L"5",
         L"6",
         L"0",
         {MessageBoxAnswer::Ok},
         {{"The Product Cost: cannot be greater than the Price:", "Invalid Product Cost:"}},
         false},
        {L"ToviRetail",
         L"E",
         L"5",
         L"1",
         L"100.01",
         {MessageBoxAnswer::Ok},
         {{"The Commission Rate cannot exceed 100%", ""}},
         false},
        {L"ToviRetail",
         L"F",
         L"5",
         L"1",
         L"100",
         {MessageBoxAnswer::No},
         {{"The Commission Rate seems to be fairly high, are you sure you want the commission rate that your "
           "employees receive to be at 100.00 Percent?",
           "Confirm Commission Rate"}},
         false},
        // Required fields stop the save without a box.
        {L"ToviRetail", L"", L"5", L"1", L"0", {}, {}, false},
        {L"ToviRetail", L"H", L"5", L"", L"0", {}, {}, false},
        // The rental edition needs no cost and asks nothing about it.
        {L"ToviRental", L"I", L"5", L"", L"0", {MessageBoxAnswer::Ok}, {{"Saved!", ""}}, true},
    };
    // Each case gets an SKU of its own, so a product saved by an earlier case cannot clash with a
    // later one and the count below finds just this case's row.
    int sku = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(narrow(marlString(c.name)) + " " + narrow(marlString(c.edition)));
        EditionForTest::set(c.edition);
        ProductDialog dialog(0);
        run(dialog, [&] {
            dialog.field(ProductDialog::kName).setText(c.name);
            dialog.field(ProductDialog::kSku).setText(marlString::fromInt(++sku));
            dialog.categoryBox().selectItemByKey(L"cat1");
            dialog.field(ProductDialog::kPrice).setText(c.price);
            dialog.field(ProductDialog::kCost).setText(c.cost);
            dialog.field(ProductDialog::kCommission).setText(c.commission);
            // The answers are used up in the order the boxes appear, so they follow the same order
            // as the expected boxes.
            for (MessageBoxAnswer answer : c.answers)
                driver.answerNextMessageBox(answer);
            const size_t before = driver.shownPrompts().size();
            driver.click(&dialog.button(ProductDialog::kSave));
            EXPECT_EQ(promptsSince(before), c.boxes);
            if (c.saved) {
                EXPECT_EQ(narrow(dialog.titleLabel().getText()), "New Product");
                EXPECT_EQ(narrow(dialog.field(ProductDialog::kName).getText()), "");
                EXPECT_EQ(narrow(dialog.typeBox().getSelectedKey()), "Product");
                // After a save the editor must have let go of the stored product: an empty marluid
                // means the working record stands for a new one.
                EXPECT_TRUE(dialog.workingRecord().marluid.isEmpty());
            } else {
                // A refused save leaves the typed values in place for the user to correct.
                EXPECT_EQ(narrow(dialog.field(ProductDialog::kName).getText()), narrow(marlString(c.name)));
            }
        });
        EXPECT_EQ(queryValue("SELECT COUNT(*) FROM Product WHERE Sku='" + std::to_string(sku) + "'"),
                  c.saved ? "1" : "0");
    }
    EXPECT_EQ(query("SELECT Name, Price, CommissionRate FROM Product WHERE Name='C'"),
              (Rows{{"C", "5", "70"}}));
}

// A text longer than its column stops taking keys where the column ends, and the save keeps every
// character the form shows.
TEST_F(ProductDialogTest, EachTextFieldStopsAtItsColumnsLengthAndTheSaveKeepsWhatItShows) {
    const struct {
        ProductDialog::Field field;
        const char* column;
        size_t width;
    } fields[] = {
        {ProductDialog::kName, "Name", 50},
        {ProductDialog::kSku, "Sku", 40},
        {ProductDialog::kVendorSku, "ManufacturerSku", 30},
        {ProductDialog::kWeight, "Weight", 20},
        {ProductDialog::kSize, "Size", 10},
        {ProductDialog::kMake, "Make", 20},
        {ProductDialog::kStyle, "Style", 20},
        {ProductDialog::kColor, "Color", 20},
    };
    std::vector<std::string> shown;
    ProductDialog dialog(0);
    run(dialog, [&] {
        dialog.categoryBox().selectItemByKey(L"cat1");
        dialog.field(ProductDialog::kPrice).setText(L"5");
        dialog.field(ProductDialog::kCost).setText(L"1");
        wchar_t letter = L'a';
        for (const auto& f : fields) {
            // The fields from kWeight on sit on another tab, which has to be showing before they
            // can be clicked. This is why the table keeps them together after the first three.
            if (f.field == ProductDialog::kWeight)
                dialog.tabs().showTab(L"Style and Dimensions");
            driver.click(&dialog.field(f.field));
            // One key more than fits, and a different letter for each field: the name is sent 51
            // times "a" and must keep 50, the SKU 41 times "b" and must keep 40. With distinct
            // letters, two values stored in each other's columns would show up in the final query.
            driver.typeText(std::wstring(f.width + 1, letter++));
            shown.push_back(narrow(dialog.field(f.field).getText()));
            EXPECT_EQ(shown.back().size(), f.width) << f.column;
        }
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.button(ProductDialog::kSave));
    });
    std::string columns;
    for (const auto& f : fields)
        columns += std::string(columns.empty() ? "" : ", ") + f.column;
    // The column list is built from the same table as the typed texts, so the single expected row
    // lines up with it column by column.
    EXPECT_EQ(query("SELECT " + columns + " FROM Product"), (Rows{shown}));
}

// The custom fields' labels and values stop at their columns' lengths.
TEST_F(ProductDialogTest, TheCustomFieldsStopAtTheirColumnsLengths) {
    ProductCustomDataDialog custom;
    std::vector<size_t> typed;
    run(custom, [&] {
        for (int i = 0; i < 4; ++i)
            for (marlTextField* field : {&custom.labelField(i), &custom.valueField(i)}) {
                driver.click(field);
                // Ninety keys are more than either limit, so the same text tests the labels, which
                // stop at 40, and the values, which stop at 80.
                driver.typeText(std::wstring(90, L'x'));
                typed.push_back(field->getText().str().size());
            }
    });
    EXPECT_EQ(typed, (std::vector<size_t>{40, 80, 40, 80, 40, 80, 40, 80}));
}

TEST_F(ProductDialogTest, TheTypeSwitchShowsTheEditionsRowsAndCaptions) {
    // Each digit of shown answers for one row of the form. For a retail product "01101101" has the
    // inventory button and no parts button; ticking the serialized box gives "01011101", where the
    // two change places. A service shows neither, even with the box ticked.
    const struct {
        const wchar_t* edition;
        const wchar_t* type;
        int serialized;
        std::string
            shown; // duration, wholesale, inventory, parts, vendor, recalculate, department, commission
        std::string captions;
    } cases[] = {
        {L"ToviRetail", L"Product", 0, "01101101", "Product Name|Price:|Product Cost:|Color:"},
        {L"ToviRetail", L"Product", 1, "01011101", "Product Name|Price:|Product Cost:|Color:"},
        {L"ToviRetail", L"Service", 1, "10000001", "Service Name|Price:|Service Cost:|Color Code:"},
        {L"ToviRental", L"Rental", 0, "00101101", "Product Name|Rental Fee:|Rental Cost:|Color Code:"},
        {L"ToviWholesale", L"Product", 0, "01101111", "Product Name|Price:|Product Cost:|Color:"},
        // The restaurant form has no serial or vendor rows and no commission.
        {L"ToviRestaurant", L"Product", 0, "01000100", "Product Name|Price:|Product Cost:|Color:"},
        {L"ToviRestaurant", L"Service", 0, "00000000", "Service Name|Price:|Service Cost:|Color Code:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(narrow(marlString(c.edition)) + " " + narrow(marlString(c.type)));
        EditionForTest::set(c.edition);
        ProductDialog dialog(0);
        run(dialog, [&] {
            // The box is ticked before the type is chosen, so the type switch itself has to take
            // the serialized state into account.
            if (c.serialized)
                dialog.serializedBox().toggle();
            dialog.typeBox().selectItemByKey(c.type);
            // The order here must match the digits of shown in the table; a row added in one place
            // needs its digit in the other.
            const marlComponent* rows[] = {
                &dialog.durationField(),
                &dialog.field(ProductDialog::kWholesale),
                &dialog.button(ProductDialog::kProductInventory),
                &dialog.button(ProductDialog::kProductParts),
                &dialog.field(ProductDialog::kVendorSku),
                &dialog.button(ProductDialog::kRecalculate),
                &dialog.departmentBox(),
                &dialog.field(ProductDialog::kCommission),
            };
            std::string shown;
            for (const marlComponent* row : rows)
                shown += dialog.isShown(*row) ? "1" : "0";
            EXPECT_EQ(shown, c.shown);
            std::string captions;
            for (ProductDialog::Caption caption : {ProductDialog::kNameCaption, ProductDialog::kPriceCaption,
                                                   ProductDialog::kCostCaption, ProductDialog::kColorCaption})
                captions += (captions.empty() ? "" : "|") + narrow(dialog.caption(caption).getText());
            EXPECT_EQ(captions, c.captions);
            // Whatever the edition and type, the switch must leave the Price tab in front.
            EXPECT_EQ(
                narrow(dialog.tabs().getTabBar().getTabName(dialog.tabs().getTabBar().getSelectedIndex())),
                "Price");
        });
    }
}

// A service's duration caption stands on its field's row, as wide as its text.
TEST_F(ProductDialogTest, TheDurationCaptionStandsBesideItsField) {
    for (const wchar_t* edition : {L"ToviSalon", L"ToviRetail"}) {
        SCOPED_TRACE(narrow(marlString(edition)));
        EditionForTest::set(edition);
        ProductDialog dialog(0);
        run(dialog, [&] {
            dialog.typeBox().selectItemByKey(L"Service");
            const marlComponent& caption = dialog.caption(ProductDialog::kDurationCaption);
            const marlComponent& field = dialog.durationField();
            // Positions are compared only when both are shown, since the coordinates of a hidden
            // caption or field would prove nothing.
            ASSERT_TRUE(dialog.isShown(caption) && dialog.isShown(field));
            EXPECT_EQ(caption.getY(), field.getY());
            EXPECT_LT(caption.getX(), field.getX());
            EXPECT_GE(caption.getWidth(), 180);
        });
    }
}

// A category name longer than the Category box ends in "…" inside the box and shows whole under
// the pointer.
TEST_F(ProductDialogTest, ALongCategoryNameIsCutWithAnEllipsisAndShownWholeUnderThePointer) {
    const char* const name = "Building Supplies and Project Materials for Contractors";
    execute(std::string("INSERT INTO Category (marluid, Name, CategoryType, SortOrder, isactive, locationid) "
                        "VALUES ('cat2', '") +
            name + "', 'STOCK', 2, 'Y', '1')");
    ProductDialog dialog(0);
    run(dialog, [&] {
        marlComboBox& box = dialog.categoryBox();
        // Everything below depends on the long name being the selected one, so the test stops here
        // if it could not be chosen.
        ASSERT_EQ(box.selectItemByKey(L"cat2"), 1);
        std::vector<std::string> cut;
        // The listener is global and holds a reference to the local cut, so it must be taken off
        // again before cut goes out of scope. It collects lines that were clipped while drawing: a
        // name shortened properly fits its box and leaves the list empty.
        platform::DrawingContext::setClippedLineListener(
            [&cut](const std::string& line, int, int) { cut.push_back(line); });
        const std::vector<std::string> drawn = driver.drawnTexts(&dialog);
        platform::DrawingContext::setClippedLineListener(nullptr);
        // The message is evaluated only when the expectation fails, which is when cut has a first
        // element to print.
        EXPECT_TRUE(cut.empty()) << cut.front();
        EXPECT_EQ(
            std::count_if(drawn.begin(), drawn.end(),
                          [&](const std::string& line) { return line.find(name) != std::string::npos; }),
            0);
        // The check above rules out the whole name being drawn; this one requires exactly one line
        // that has both its beginning and the ellipsis, so a name that is simply missing fails
        // too.
        EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(),
                                [](const std::string& line) {
                                    return line.find("Building") != std::string::npos &&
                                           line.find("\u2026") != std::string::npos;
                                }),
                  1);
        int x = 0;
        int y = 0;
        WindowTestDriver::centreOf(&box, x, y);
        // Half the width back from the centre is the box's left edge, and 20 more is inside it: a
        // box 200 wide centred at 300 gives 300 - 100 + 20 = 220.
        driver.moveTo(&dialog, x - box.getWidth() / 2 + 20, y); // over the text, not the buttons
        EXPECT_TRUE(dialog.getTooltip().isShowing());
        EXPECT_EQ(dialog.getTooltipText().toUtf8(), name);
        driver.movePointerAway();
    });
}

// "Edit Product" is the only way back to a saved service or rental item: its picker lists every
// active product but those of the "System" category.
TEST_F(ProductDialogTest, EditProductListsServicesAndRentalItemsAndReopensThem) {
    addProduct("g1", "G1");
    addProduct("s1", "S1");
    addProduct("r1", "R1");
    addProduct("x1", "X1");
    addProduct("i1", "I1");
    // All five start as active goods in 'cat1'. Afterwards x1 is in the "System" category and i1
    // is inactive, which leaves g1, r1 and s1 for the picker to list.
    execute("UPDATE Product SET IsServiceProduct='Y' WHERE marluid='s1';"
            "UPDATE Product SET IsRentalProduct='Y' WHERE marluid='r1';"
            "UPDATE Product SET CategoryID='sys' WHERE marluid='x1';"
            "UPDATE Product SET isactive='N' WHERE marluid='i1'");
    // The expected list is the same in all three editions; only the item reopened and the type it
    // must come back with differ.
    const struct {
        const wchar_t* edition;
        std::string name;
        std::string type;
    } cases[] = {
        {L"ToviSalon", "P s1", "Service"},
        {L"ToviRental", "P r1", "Rental"},
        {L"ToviRetail", "P g1", "Product"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditionForTest::set(c.edition);
        ProductDialog dialog(0);
        run(dialog, [&] {
            driver.whenIdle([&] {
                auto* picker = dynamic_cast<marlIncrementalSearchDialog*>(driver.activeWindow());
                ASSERT_NE(picker, nullptr);
                driver.click(&picker->showAllButton);
                std::vector<std::string> listed;
                for (int64_t row = 0; row < picker->grid.sourceGetRowCount(); ++row) {
                    marlString name;
                    picker->grid.getValueByColumnName(row, L"Name", name);
                    listed.push_back(narrow(name));
                }
                // Sorted so that the test checks which products are offered and not the picker's
                // order.
                std::sort(listed.begin(), listed.end());
                EXPECT_EQ(listed, (std::vector<std::string>{"P g1", "P r1", "P s1"}));
                // Escape leaves the first picker without a choice, so openProduct below can press
                // "Edit Product" again and pick from a second one.
                driver.pressKey(0x1B);
            });
            driver.click(&dialog.button(ProductDialog::kEditProduct));
            openProduct(dialog, c.name);
            EXPECT_EQ(narrow(dialog.titleLabel().getText()), "Editing Product: " + c.name);
            EXPECT_EQ(narrow(dialog.typeBox().getSelectedKey()), c.type);
        });
    }
}

// A new SKU asked in its one-line dialog stops where the column ends.
TEST_F(ProductDialogTest, ARenamedSkuStopsAtItsColumnsLength) {
    addProduct("p1", "OLD");
    ProductDialog dialog(0);
    run(dialog, [&] {
        openProduct(dialog, "P p1");
        driver.whenIdle([this] {
            auto* ask = dynamic_cast<marlGetStringDialog*>(driver.activeWindow());
            ASSERT_NE(ask, nullptr);
            driver.click(&ask->field);
            // The text is typed key by key, after a click that puts the caret in the field,
            // because the limit under test is on taking keys: of 41 typed, 40 remain.
            driver.typeText(std::wstring(41, L's'));
            driver.click(&ask->getOkButton());
        });
        driver.click(&dialog.button(ProductDialog::kRenameSku));
        EXPECT_EQ(narrow(dialog.field(ProductDialog::kSku).getText()), std::string(40, 's'));
    });
    EXPECT_EQ(queryValue("SELECT Sku FROM Product WHERE marluid='p1'"), std::string(40, 's'));
}

TEST_F(ProductDialogTest, RenameSkuTrimsChangesOnlyTheProductAndReportsRefusals) {
    addProduct("p1", "OLD");
    addProduct("p2", "TAKEN");
    // The order line carries its own copy of the SKU. It must still read "OLD" when the product
    // has been renamed.
    execute("INSERT INTO OrderDetail (marluid, ProductID, Sku, locationid) VALUES ('d1', 'p1', 'OLD', '1')");
    // The cases run in order on one product, so each starts from the SKU the last one stored. "
    // NEW  " is stored as "NEW", and both refusals leave that in the field and the table. The last
    // entry is full of quotes and has to be stored as plain text, with the other product's row
    // untouched.
    const struct {
        std::wstring entry;
        std::string field, stored;
        std::vector<Box> boxes;
    } cases[] = {
        {L"  NEW  ", "NEW", "NEW", {}},
        {L"NEW", "NEW", "NEW", {}}, // the SKU it already has
        {L"TAKEN", "NEW", "NEW", {{"This new sku is already assigned to another product", ""}}},
        {L"   ", "NEW", "NEW", {{"New Sku cannot be blank", ""}}},
        {L"x' OR '1'='1", "x' OR '1'='1", "x' OR '1'='1", {}},
    };
    ProductDialog dialog(0);
    run(dialog, [&] {
        // A new product has nothing to rename.
        EXPECT_FALSE(dialog.button(ProductDialog::kRenameSku).isEnabled());
        openProduct(dialog, "P p1");
        // With a saved product open the SKU field is disabled, so the new value goes in through
        // the rename button's dialog.
        EXPECT_FALSE(dialog.field(ProductDialog::kSku).isEnabled());
        for (const auto& c : cases) {
            SCOPED_TRACE(narrow(marlString(c.entry.c_str())));
            answerNextString(c.entry);
            for (size_t i = 0; i < c.boxes.size(); ++i)
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            const size_t before = driver.shownPrompts().size();
            driver.click(&dialog.button(ProductDialog::kRenameSku));
            EXPECT_EQ(promptsSince(before), c.boxes);
            EXPECT_EQ(narrow(dialog.field(ProductDialog::kSku).getText()), c.field);
            EXPECT_EQ(queryValue("SELECT Sku FROM Product WHERE marluid='p1'"), c.stored);
            // The rename asks about the SKU the editor loaded.
            if (c.boxes.empty()) {
                // Only an accepted entry calls for opening the product again, so that the next
                // case starts from the SKU now stored. A refused one changed nothing.
                ProductRecord reloaded;
                ASSERT_TRUE(reloaded.loadByUid(L"p1"));
                dialog.field(ProductDialog::kSku).setText(reloaded.Sku);
                openProduct(dialog, "P p1");
            }
        }
    });
    EXPECT_EQ(query("SELECT Sku FROM Product ORDER BY marluid"), (Rows{{"x' OR '1'='1"}, {"TAKEN"}}));
    EXPECT_EQ(queryValue("SELECT Sku FROM OrderDetail WHERE marluid='d1'"), "OLD");
}

TEST_F(ProductDialogTest, TheFormShowsWholeStockAndASaveLeavesTheStoredCountAlone) {
    addProduct("p1", "S1", ", CurrentInventory", ", 0");
    // Saves a stock movement directly, past the open editor, so the stored count changes while the
    // form still holds what it loaded.
    auto receive = [](double quantity) {
        ProductInventoryRecord receipt;
        receipt.ProductID = L"p1";
        receipt.Quantity = quantity;
        marlString error;
        EXPECT_TRUE(receipt.save(error)) << narrow(error);
    };
    ProductDialog dialog(0);
    run(dialog, [&] {
        openProduct(dialog, "P p1");
        EXPECT_EQ(narrow(dialog.field(ProductDialog::kCurrent).getText()), "0");
        // Stock received while the product is open keeps its fraction; the save leaves it.
        receive(5);
        receive(2.5);
        dialog.field(ProductDialog::kName).setText(L"Renamed");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.button(ProductDialog::kSave));
        // The form still held the 0 it had loaded when Save was pressed. The count must be 5 + 2.5
        // = 7.5; a save that wrote the form's figure back would have wiped out both receipts.
        EXPECT_EQ(query("SELECT Name, CurrentInventory FROM Product"), (Rows{{"Renamed", "7.5"}}));
        openProduct(dialog, "Renamed");
        // 7.5 is shown as 7: the fraction is dropped, not rounded up.
        EXPECT_EQ(narrow(dialog.field(ProductDialog::kCurrent).getText()), "7");
        EXPECT_FALSE(dialog.field(ProductDialog::kCurrent).isEnabled());
        // A stale stored count is recomputed from the movements and shown whole.
        execute("UPDATE Product SET CurrentInventory=99");
        dialog.tabs().showTab(L"Inventory Counts");
        // No save follows this click, so Recalculate has to write the column itself. The form gets
        // the whole 7 while the table gets the exact 7.5 in place of 99.
        driver.click(&dialog.button(ProductDialog::kRecalculate));
        EXPECT_EQ(narrow(dialog.field(ProductDialog::kCurrent).getText()), "7");
        EXPECT_EQ(queryValue("SELECT CurrentInventory FROM Product"), "7.5");
    });
    // Without a saved product Recalculate only warns.
    ProductDialog blank(0);
    run(blank, [&] {
        blank.tabs().showTab(L"Inventory Counts");
        EXPECT_EQ(clickExpectingBox(blank.button(ProductDialog::kRecalculate)),
                  Box("No product is currently selected", "Nothing selected"));
    });
}

// A serial-numbered product's stock is its units in stock: the form shows them, Recalculate shows
// them again and leaves the count column, which is not its stock, as it was.
TEST_F(ProductDialogTest, AProductKeptByUnitShowsItsUnitsInStock) {
    // No count of units can come to -1, so any write to the column, by opening or by Recalculate,
    // would be visible at the end.
    addProduct("p1", "PHONE", ", IsSerialized, CurrentInventory", ", 'Y', -1");
    // Only u1 and u3 are both in stock and active. u2 is out of stock and u4 is inactive, so the
    // form must show 2 of the four.
    execute(
        "INSERT INTO ProductPart (marluid, ProductID, SerialNumber, IsInStock, isactive, locationid) VALUES "
        "('u1','p1','IMEI-1','Y','Y','1'),('u2','p1','IMEI-2','N','Y','1'),('u3','p1','IMEI-3','Y','Y','1'),"
        "('u4','p1','IMEI-4','Y','N','1')");
    ProductDialog dialog(0);
    run(dialog, [&] {
        openProduct(dialog, "P p1");
        EXPECT_EQ(narrow(dialog.field(ProductDialog::kCurrent).getText()), "2");
        dialog.tabs().showTab(L"Inventory Counts");
        driver.click(&dialog.button(ProductDialog::kRecalculate));
        EXPECT_EQ(narrow(dialog.field(ProductDialog::kCurrent).getText()), "2");
    });
    EXPECT_EQ(queryValue("SELECT CurrentInventory FROM Product"), "-1");
}

TEST_F(ProductDialogTest, CustomFieldsReachTheDatabaseOnlyWithTheNextSave) {
    addProduct("p1", "S1");
    // Fills one label and one value from different pairs. The indexes count from 0 and the columns
    // from 1, so labelField(0) is CustomField1Label and valueField(3) is CustomField4Value.
    auto fillCustomFields = [this](const std::wstring& value, bool confirm) {
        driver.whenIdle([this, value, confirm] {
            auto* custom = dynamic_cast<ProductCustomDataDialog*>(driver.activeWindow());
            ASSERT_NE(custom, nullptr);
            custom->labelField(0).setText(L"Lot");
            custom->valueField(3).setText(marlString(value.c_str()));
            driver.click(confirm ? &custom->okButton() : &custom->cancelButton());
        });
    };
    {
        // This editor goes away without a save. OK in the custom fields dialog has changed its
        // working record by then, and the query after the block shows that nothing went further.
        ProductDialog dialog(0);
        run(dialog, [&] {
            openProduct(dialog, "P p1");
            fillCustomFields(L"first", true);
            driver.click(&dialog.button(ProductDialog::kCustomFields));
            EXPECT_EQ(narrow(dialog.workingRecord().CustomField4Value), "first");
        });
    }
    // The product was inserted without these columns, and the query helper reports their NULL as
    // "<null>", which is distinct from an empty text.
    EXPECT_EQ(query("SELECT CustomField1Label, CustomField4Value FROM Product"),
              (Rows{{"<null>", "<null>"}}));
    ProductDialog dialog(0);
    run(dialog, [&] {
        openProduct(dialog, "P p1");
        // The cancelled entry comes first, so the final "kept" shows that a later OK works after a
        // cancel.
        fillCustomFields(L"dropped", false);
        driver.click(&dialog.button(ProductDialog::kCustomFields));
        fillCustomFields(L"kept", true);
        driver.click(&dialog.button(ProductDialog::kCustomFields));
        // No answer is queued for this button, whereas Save brings up a "Saved!" box that has to
        // be answered.
        driver.click(&dialog.button(ProductDialog::kSaveAndClose));
    });
    EXPECT_EQ(dialog.result, 1);
    EXPECT_EQ(query("SELECT CustomField1Label, CustomField4Value FROM Product"), (Rows{{"Lot", "kept"}}));
}

// Cancel, Escape and the title bar's close box each leave the product's custom fields as they were,
// however much was typed into the dialog.
TEST_F(ProductDialogTest, EveryWayOutButOkLeavesTheCustomFieldsUnchanged) {
    addProduct("p1", "S1", ", CustomField1Label, CustomField4Value", ", 'Lot', 'A7'");
    using Leave = std::function<void(WindowTestDriver&, ProductCustomDataDialog&)>;
    // Each way out is an action paired with the name that SCOPED_TRACE prints. All of them run
    // against the same product, since each must leave it as the next one expects to find it.
    const std::vector<std::pair<const char*, Leave>> ways = {
        {"Cancel", [](WindowTestDriver& d, ProductCustomDataDialog& c) { d.click(&c.cancelButton()); }},
        {"Escape", [](WindowTestDriver& d, ProductCustomDataDialog&) { d.pressKey(platform::vk::Escape); }},
        {"close box", [](WindowTestDriver& d, ProductCustomDataDialog& c) { d.closeWindow(&c); }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        ProductDialog dialog(0);
        // leave is a structured binding, which not every C++ standard lets a lambda capture, so it
        // goes in as a copy under the same name.
        run(dialog, [&, leave = leave] {
            openProduct(dialog, "P p1");
            // Without this flag the test could pass with the dialog never opening, because
            // unchanged fields are just what the checks below look for.
            bool shown = false;
            driver.whenIdle([&] {
                auto* custom = dynamic_cast<ProductCustomDataDialog*>(driver.activeWindow());
                ASSERT_NE(custom, nullptr);
                shown = true;
                EXPECT_EQ(narrow(custom->labelField(0).getText()), "Lot");
                // Two filled fields are overwritten and one empty field is filled, so both a lost
                // old value and a leaked new one would be noticed.
                custom->labelField(0).setText(L"Changed");
                custom->valueField(3).setText(L"typed");
                custom->valueField(1).setText(L"new");
                leave(driver, *custom);
            });
            driver.click(&dialog.button(ProductDialog::kCustomFields));
            EXPECT_TRUE(shown);
            // Leaving the inner dialog, by Escape above all, must not close the editor behind it
            // as well.
            EXPECT_EQ(driver.activeWindow(), &dialog);
            const ProductRecord& kept = dialog.workingRecord();
            EXPECT_EQ(narrow(kept.CustomField1Label), "Lot");
            EXPECT_EQ(narrow(kept.CustomField4Value), "A7");
            EXPECT_EQ(narrow(kept.CustomField2Value), "");
            // Saving after the cancelled dialog gives any text that slipped into the working
            // record a way to the table, where the query would find it.
            driver.click(&dialog.button(ProductDialog::kSaveAndClose));
        });
        EXPECT_EQ(dialog.result, 1);
        // CustomField2Value was never given a value at insert, and the save stores it as empty
        // text, so "" is expected here and not "<null>".
        EXPECT_EQ(query("SELECT CustomField1Label, CustomField2Value, CustomField4Value FROM Product"),
                  (Rows{{"Lot", "", "A7"}}));
    }
}

TEST_F(ProductDialogTest, TheRestaurantEditorMovesBetweenItsCards) {
    EditionForTest::set(L"ToviRestaurant");
    addProduct("p1", "S1");
    ProductDialog dialog(0);
    run(dialog, [&] {
        marlString title;
        dialog.getTitle(title);
        EXPECT_EQ(narrow(title), "Item Setup");
        EXPECT_EQ(narrow(dialog.cards().getCurrentName()), "CategoryItems");
        // The reserved category is never offered.
        ASSERT_EQ(dialog.categoryMenu().getItems().size(), 1u);
        // The menu reports the entry the user pressed.
        dialog.categoryMenu().selectItemByKey(L"cat1");
        // The selection alone is not enough for the test: the editor reacts to the menu's action
        // event, so one is fired by hand with the menu's id as its source.
        ActionEvent pressed;
        pressed.setSourceId(dialog.categoryMenu().getId());
        dialog.categoryMenu().fireActionEvent(pressed);
        EXPECT_EQ(narrow(dialog.currentCategoryId), "cat1");
        // The one button is p1, the only product in 'cat1' so far.
        EXPECT_EQ(dialog.itemsGrid().getButtonCount(), 1);

        driver.click(&dialog.button(ProductDialog::kNewProduct));
        EXPECT_EQ(narrow(dialog.cards().getCurrentName()), "ItemDetail");
        // The new item starts in the category whose items were on show. The test never picks one
        // for the soup, and the last query relies on this.
        EXPECT_EQ(narrow(dialog.categoryBox().getSelectedKey()), "cat1");
        EXPECT_EQ(narrow(dialog.button(ProductDialog::kClose).getText()), "Cancel");
        // Cancel goes back to the items, the editor stays open.
        driver.click(&dialog.button(ProductDialog::kClose));
        EXPECT_FALSE(dialog.isClosed());
        EXPECT_EQ(narrow(dialog.cards().getCurrentName()), "CategoryItems");
        EXPECT_EQ(narrow(dialog.button(ProductDialog::kClose).getText()), "Close");

        driver.click(&dialog.button(ProductDialog::kNewProduct));
        dialog.field(ProductDialog::kName).setText(L"Soup");
        dialog.field(ProductDialog::kSku).setText(L"SOUP");
        dialog.field(ProductDialog::kPrice).setText(L"4");
        dialog.field(ProductDialog::kCost).setText(L"1");
        // A save in this edition returns to the items card, where the new product has joined p1 as
        // the second button. No box is answered on the way.
        driver.click(&dialog.button(ProductDialog::kSave));
        EXPECT_EQ(narrow(dialog.cards().getCurrentName()), "CategoryItems");
        EXPECT_EQ(narrow(dialog.titleLabel().getText()), "");
        EXPECT_EQ(dialog.itemsGrid().getButtonCount(), 2);
    });
    EXPECT_EQ(queryValue("SELECT CategoryID FROM Product WHERE Sku='SOUP'"), "cat1");
}

TEST_F(ProductDialogTest, DeleteCategoryRunsTheCategoryDeleteForTheCurrentCategory) {
    EditionForTest::set(L"ToviRestaurant");
    execute("INSERT INTO Category (marluid, Name, CategoryType, SortOrder, isactive, locationid) VALUES "
            "('cat2', 'Empty', 'STOCK', 2, 'Y', '1')");
    ProductDialog dialog(0);
    run(dialog, [&] {
        // No category has been pressed yet, so the button only asks for one. In the pair the text
        // comes first and the caption second.
        EXPECT_EQ(
            clickExpectingBox(dialog.button(ProductDialog::kDeleteCategory)),
            Box("Please select the category you wish to delete.", "No category is currently selected."));
        dialog.categoryMenu().selectItemByKey(L"cat2");
        ActionEvent pressed;
        pressed.setSourceId(dialog.categoryMenu().getId());
        // Makes 'cat2' the current category, which is the one the delete button acts on.
        dialog.categoryMenu().fireActionEvent(pressed);
        // No keeps it; Yes deletes it and the menu no longer offers it.
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        driver.click(&dialog.button(ProductDialog::kDeleteCategory));
        // The two entries are 'cat1' and 'cat2'; 'sys' is in the table but not on the menu.
        EXPECT_EQ(dialog.categoryMenu().getItems().size(), 2u);
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        // Two boxes come in turn: the queued Yes answers the question, and the text compared here
        // is that of the notice after it.
        EXPECT_EQ(clickExpectingBox(dialog.button(ProductDialog::kDeleteCategory)).first, "Record deleted");
        EXPECT_EQ(dialog.categoryMenu().getItems().size(), 1u);
        // With its category gone the editor has none selected, so there are no item buttons and no
        // id pointing at the deleted row.
        EXPECT_EQ(dialog.itemsGrid().getButtonCount(), 0);
        EXPECT_TRUE(dialog.currentCategoryId.isEmpty());
    });
    // The delete keeps the row and sets isactive to 'N'; the other category stays active.
    EXPECT_EQ(query("SELECT marluid, isactive FROM Category WHERE marluid<>'sys' ORDER BY marluid"),
              (Rows{{"cat1", "Y"}, {"cat2", "N"}}));
}

// Slashes, backslashes and line breaks each become an underscore, so "../x" turns into ".._x" and
// can no longer name another folder. Dots and spaces inside a name stay. A text that would leave
// no usable name, empty or "..", becomes a single underscore.
TEST(SafeFileNameTest, RecordTextBecomesOneNameComponent) {
    const struct {
        const wchar_t *text, *name;
    } cases[] = {
        {L"Shoes", L"Shoes"}, {L"../x", L".._x"}, {L"a/b", L"a_b"},  {L"..", L"_"},
        {L"", L"_"},          {L"c\\d", L"c_d"},  {L"e\nf", L"e_f"}, {L"cat_My Menu.gif", L"cat_My Menu.gif"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(narrow(safeFileNameComponent(c.text)), narrow(marlString(c.name)))
            << narrow(marlString(c.text));
}

} // namespace
