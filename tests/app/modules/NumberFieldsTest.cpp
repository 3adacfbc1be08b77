// Fields that take a number across the program's forms: a word, or a negative where none makes
// sense, is refused with a box naming the field, and nothing is stored or changed.
#include "App_FuelPurchasesDialog.h"
#include "App_ModifierSelectionDialog.h"
#include "App_PromotionDialog.h"
#include "App_PurchaseOrder.h"
#include "App_SaleDialog.h"
#include "App_Software.h"
#include "App_StoreSalesFormDialog.h"
#include "AppointmentRequestDialog.h"
#include "BusinessSettingsDialog.h"
#include "CategoryDialog.h"
#include "CustomerDialog.h"
#include "EmployeeDialog.h"
#include "FloorHost.h"
#include "FuelTypeDialog.h"
#include "FuelTypeRecord.h"
#include "LayoutItemDialog.h"
#include "NumberRuleCases.h"
#include "PrintersSetupDialog.h"
#include "ProductDialog.h"
#include "ProductRecord.h"
#include "ShellTestFixture.h"
#include "SupplierRecord.h"
#include "TaxRateDialog.h"
#include "UserRights.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlDialog.h"
#include "marlFrame.h"
#include "marlMultipleInputDialog.h"
#include "marlTextDialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

using platform::MessageBoxAnswer;
namespace vk = platform::vk;

// Reaches the edition name's setter through inheritance. Naming the member by way of the derived
// class is allowed even where App_Software keeps it protected, and the pointer it gives still has
// the type of a member of App_Software. That is why it can be called on the singleton, which is
// not an EditionForTest object.
class EditionForTest : public App_Software {
public:
    static void set(const marlString& name) {
        void (App_Software::*setter)(const marlString&) = &EditionForTest::setEditionName;
        (App_Software::getInstance().*setter)(name);
    }
};

// Gives the tests a signed-in user, a frame to be the parent of the dialogs, and one record of
// each kind the forms have to pick from. The records are made anew in SetUp, so a test may count
// rows without caring what another one left.
class NumberFieldsTest : public ShellDatabaseTest {
protected:
    // The base set-up comes first because the statements and saves below need its database. A save
    // that fails ends the set-up through ASSERT_EQ, with the record's own error text in the
    // message.
    void SetUp() override {
        ShellDatabaseTest::SetUp();
        marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
        // The rights are invalidated after the user is set, in that order, so that what is worked
        // out next belongs to this user and not to whoever was signed in before.
        invalidateUserRights();
        ASSERT_EQ(frame.showFrame(), 1);
        // The category and the customer go in by plain SQL with fixed keys, since the tests name
        // 'cat1' and 'cust' directly. The product, supplier and fuel type go through their
        // records' save, and their keys are read back afterwards.
        execute("INSERT INTO Category (marluid, Name, CategoryType, locationid, isactive) VALUES "
                "('cat1', 'Hair', 'STOCK', '1', 'Y')");
        execute("INSERT INTO Customer (marluid, FirstName, LastName, Name, locationid, isactive) VALUES "
                "('cust', 'Ann', 'Lee', 'Ann Lee', '1', 'Y')");
        ProductRecord product;
        product.CategoryID = L"cat1";
        product.Name = L"Shampoo";
        product.Sku = L"1001";
        // The price the cart tests start from: 12.5 reads as "12.50" once cartPrice has formatted
        // it to two decimals.
        product.Price = 12.5;
        marlString error;
        ASSERT_EQ(1, product.save(error)) << narrow(error);
        productUid = product.marluid;
        SupplierRecord supplier;
        supplier.Name = L"Acme";
        ASSERT_EQ(1, supplier.save(error)) << narrow(error);
        supplierUid = supplier.marluid;
        FuelTypeRecord fuel;
        fuel.Name = L"Regular";
        fuel.MappedFuelGradeID = L"1";
        ASSERT_EQ(1, fuel.save(error)) << narrow(error);
        fuelUid = fuel.marluid;
    }
    // The user's name is emptied and the rights invalidated before the base class tears down,
    // because the application object is a singleton and would carry both into the next test.
    void TearDown() override {
        marlApplication::getInstance().setLoggedInUser(L"0", L"");
        invalidateUserRights();
        ShellDatabaseTest::TearDown();
    }
    // Runs a modal dialog with a script. The steps must be queued before showModal, which does not
    // return until the dialog is closed, so they also have to close it. They may capture the
    // caller's locals by reference, because they have run by the time this returns.
    void run(marlDialog& dialog, std::function<void()> steps) {
        driver.whenIdle(std::move(steps));
        dialog.showModal(&frame);
    }
    // Types into the field as a person does: a click, the old text deleted, the keys.
    void typeInto(marlComponent& field, const std::wstring& text) {
        driver.click(&field);
        // The click may leave the old figure selected or the caret inside it, so End puts the
        // caret behind the last character before anything is deleted.
        driver.pressKey(vk::End);
        // Sixteen presses clear a text of up to sixteen characters; the longest figure the tests
        // spell out, 9999999999.99, has thirteen. Presses on an already empty field are harmless
        // to the result.
        for (int i = 0; i < 16; ++i)
            driver.pressKey(vk::Back);
        driver.typeText(text);
    }
    // Opens the dialog of table "1" from the floor's menu item, names the party, lets fill put in the
    // guests, and gives the dialog up where it refused them.
    void fillTableDialog(int menuItem, const std::function<void(marlMultipleInputDialog&)>& fill) {
        // The tile is known to the floor by its key, not by the name shown, so the key of table
        // "1" is looked up first and sent with the event below.
        const std::string uid = queryValue("SELECT marluid FROM FloorLayoutItem WHERE Name = '1'");
        FloorHost host;
        run(host, [&] {
            // The menu choice and the steps for the dialog behind it are both queued before the
            // event is fired, since the menu and the dialog open inside that one call and nothing
            // after it runs until they are gone.
            driver.chooseNextPopupItem(menuItem);
            driver.whenIdle([&] {
                auto* dialog = dynamic_cast<marlMultipleInputDialog*>(driver.activeWindow());
                ASSERT_NE(dialog, nullptr);
                dialog->getLine(0).field.setText(L"Us");
                // The caller's fill runs just before the OK click. It puts in the guests and
                // queues the answer to any box, so that the answer is already waiting when the
                // click brings the box up.
                fill(*dialog);
                driver.click(&dialog->getOkButton());
                // An accepted dialog has closed itself on OK. A refused one is still open and must
                // be cancelled here, or the event's call would never come back.
                if (!dialog->isClosed())
                    driver.click(&dialog->getCancelButton());
            });
            // Builds by hand the event a press on the tile would send: the tile list as source,
            // the table's key in the second text and a point for the menu to open at.
            ActionEvent event;
            event.setSourceId(host.floor.tiles.getId());
            event.setText2(marlString::fromUtf8(uid));
            event.setPosition(100, 100);
            host.floor.tiles.fireActionEvent(event);
            host.closeWindow();
        });
    }
    // The price of the cart's first line as text with two decimals, so that it compares directly
    // with the "12.50" the test expects.
    std::string cartPrice(App_SaleDialog& sale) {
        double price = 0.0;
        sale.cart.getItemPrice(0, price);
        return narrow(marlString::fromDouble(price, 2));
    }

    // The parent of the modal dialogs; SetUp shows it before a test opens any of them.
    marlFrame frame;
    marlString productUid;
    marlString supplierUid;
    marlString fuelUid;
};

TEST_F(NumberFieldsTest, AFieldThatTakesANumberRefusesAnythingElseAndStoresNothing) {
    struct Case {
        const char* form;
        // The same text is handed to act and shown in the trace, while box is the full message
        // expected, field name included.
        const wchar_t* typed;
        const wchar_t* box;
        // Opens the form, types the text, saves with the box answered, and closes it.
        std::function<void(const wchar_t* typed)> act;
        // What must be the same afterwards.
        std::function<std::string()> state;
    };
    // Count and sum together notice both ways a refusal could leak: a new row moves the count, and
    // a changed price on the existing product moves the sum.
    auto products = [this] { return queryValue("SELECT COUNT(*) || '|' || SUM(Price) FROM Product"); };
    // Takes both figures so that a case can spoil one and leave the other good. With "abc" and "1"
    // the price alone can be what is refused, and with "5" and "1,5" the cost alone.
    auto product = [this](const wchar_t* price, const wchar_t* cost) {
        ProductDialog dialog(0);
        run(dialog, [&] {
            dialog.field(ProductDialog::kName).setText(L"Comb");
            dialog.field(ProductDialog::kSku).setText(L"2002");
            dialog.field(ProductDialog::kPrice).setText(price);
            dialog.field(ProductDialog::kCost).setText(cost);
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&dialog.button(ProductDialog::kSave));
            // A refused save leaves the form open, so it is closed by hand; run would not return
            // otherwise.
            dialog.closeWindow();
        });
    };
    auto taxRates = [this] { return queryValue("SELECT COUNT(*) FROM TaxRate"); };
    // The second field gets a plain 1, which leaves the first field as the one with a bad figure.
    auto taxRate = [this](const wchar_t* typed) {
        TaxRateDialog dialog;
        run(dialog, [&] {
            dialog.fields[0].setText(typed);
            dialog.fields[1].setText(L"1");
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&dialog.saveButton);
            dialog.closeWindow();
        });
    };
    auto promotions = [this] { return queryValue("SELECT COUNT(*) FROM Promotion"); };
    auto promotion = [this](const wchar_t* typed) {
        App_PromotionDialog form(1, marlString());
        run(form, [&] {
            form.numberField.setText(L"P-1");
            form.nameField.setText(L"Spring");
            form.rateField.setText(typed);
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            // The save is asked for by a key here, not by a click on a button, so this case also
            // covers the keyboard's way into the check.
            driver.pressKey(0x0D);
            form.closeWindow();
        });
    };
    // The cart's "New price:" on its one line of 12.50, which keeps its price.
    std::string priceAfter;
    // Works on a real order with one line, as the price dialog acts on the selected cart line. The
    // order is prepared before the window is shown, and the product is added and selected before
    // the price is changed.
    auto newPrice = [&](const wchar_t* typed) {
        App_SaleDialog sale{marlString()};
        ASSERT_EQ(sale.prepareOrderOfType(L"Pickup", L"cust"), 1);
        run(sale, [&] {
            ASSERT_EQ(sale.addProductBySku(L"1001", marlString(), 1), 1);
            sale.cart.selectItem(0);
            // Queued ahead of changeSelectedItemPrice because that call opens the price dialog and
            // waits for it. The lambda runs while the call is still in progress.
            driver.whenIdle([&] {
                auto* ask = dynamic_cast<marlGetStringDialog*>(driver.activeWindow());
                ASSERT_NE(ask, nullptr);
                ask->field.setText(typed);
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
                driver.click(&ask->getOkButton());
                // The refusal leaves the price's dialog up: it is given up there.
                if (!ask->isClosed())
                    driver.click(&ask->getCancelButton());
            });
            sale.changeSelectedItemPrice();
            // The price is read from the cart after the dialog is gone but before the changes are
            // discarded, since discarding could take away the very line being checked.
            priceAfter = cartPrice(sale);
            sale.session.discardChanges();
            sale.closeWindow();
        });
    };
    // Seating guests at an available table, which stays available.
    auto tables = [this] {
        // Either sign of a half-done seating is enough to move the count: a table marked Occupied,
        // or a guest count other than zero.
        return queryValue(
            "SELECT COUNT(*) FROM FloorLayoutItem WHERE Status = 'Occupied' OR GuestCount <> 0");
    };
    // Queues the answer inside fill, because fillTableDialog presses OK straight after fill
    // returns.
    auto seat = [this](const wchar_t* typed) {
        // "Seat Guest(s)"
        fillTableDialog(1, [&](marlMultipleInputDialog& dialog) {
            dialog.getLine(1).field.setText(typed);
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        });
    };
    // A gas-station store sale is handed back only when accepted.
    int accepted = 0;
    // The other fields hold good values, two prices of 2 and an amount of 4, which leaves the
    // quantity as the wrong one. The flag is copied to the test's variable because the form is a
    // local and is gone when the state is read.
    auto storeSale = [&](const wchar_t* typed) {
        App_StoreSalesFormDialog form;
        run(form, [&] {
            form.field(App_StoreSalesFormDialog::kPosCode).setText(L"0001");
            form.field(App_StoreSalesFormDialog::kRegularPrice).setText(L"2");
            form.field(App_StoreSalesFormDialog::kSalePrice).setText(L"2");
            form.field(App_StoreSalesFormDialog::kQuantity).setText(typed);
            form.field(App_StoreSalesFormDialog::kAmount).setText(L"4");
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&form.saveButton());
            accepted = form.acceptedFlag;
            if (!form.isClosed())
                form.closeWindow();
        });
    };
    // The same form with the regular price as the bad field: a quantity of 2 and an amount of 4
    // are given, and the sale price is left as the form opens it.
    auto storeSalePrice = [&](const wchar_t* typed) {
        App_StoreSalesFormDialog form;
        run(form, [&] {
            form.field(App_StoreSalesFormDialog::kPosCode).setText(L"0001");
            form.field(App_StoreSalesFormDialog::kRegularPrice).setText(typed);
            form.field(App_StoreSalesFormDialog::kQuantity).setText(L"2");
            form.field(App_StoreSalesFormDialog::kAmount).setText(L"4");
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&form.saveButton());
            accepted = form.acceptedFlag;
            if (!form.isClosed())
                form.closeWindow();
        });
    };
    // The number dialog that asks a quote's discount, a layaway's quantity and more.
    int answered = 0;
    // The steps are queued first, since the static call below shows the dialog and returns only
    // when it is closed. After a refusal the dialog is cancelled and the call should return 0, the
    // same as the value answered starts with.
    auto askNumber = [&](const wchar_t* typed) {
        driver.whenIdle([&] {
            auto* ask = dynamic_cast<marlGetNumberDialog*>(driver.activeWindow());
            ASSERT_NE(ask, nullptr);
            ask->field.setText(typed);
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&ask->getOkButton());
            if (!ask->isClosed())
                driver.click(&ask->getCancelButton());
        });
        marlString value = L"1";
        answered = marlGetNumberDialog::askNumber(&frame, 0, 100, 1, L"Discount Percent", value, L"Discount");
    };
    // The printers' font sizes, written to the printers file only when all are numbers.
    auto printersFile = [this] {
        // Uses the size of the file as its state. The overload with an error code does not throw
        // when the file does not exist; the error's text becomes part of the state, so "no file
        // before" and "no file after" compare as equal.
        const std::string path = dataFolder() + "/marlPrinters.dat";
        std::error_code error;
        return std::to_string(std::filesystem::file_size(path, error)) + error.message();
    };
    // Puts the bad text in the station printer's font size and then saves. The file must keep its
    // size, or stay absent, after the refusal.
    auto printers = [&](const wchar_t* typed) {
        PrintersSetupDialog dialog;
        run(dialog, [&] {
            dialog.station.fontSize.setText(typed);
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&dialog.saveButton);
            if (!dialog.isClosed())
                dialog.closeWindow();
        });
    };
    // A purchase order's line as its grid holds it, saved from the panel.
    auto purchaseLines = [this] { return queryValue("SELECT COUNT(*) FROM PurchaseOrderDetail"); };
    // Writes the values straight into the grid's row, past any check on the keys, so that the save
    // itself has to refuse them. The supplier and product are real ones from SetUp, which leaves
    // the quantity or the cost as the reason to refuse.
    auto purchaseOrder = [this](const wchar_t* quantity, const wchar_t* cost) {
        App_PurchaseOrderDialog dialog;
        run(dialog, [&] {
            App_PurchaseOrder& panel = dialog.panel();
            panel.purchaseOrder.SupplierID = supplierUid;
            marlGridMemory& grid = panel.grid();
            const int64_t row = grid.sourceAppendRow(0);
            grid.setValueAt(row, L"ProductID", productUid);
            grid.setValueAt(row, L"Sku", L"1001");
            grid.setValueAt(row, L"OrderQuantity", quantity);
            grid.setValueAt(row, L"UnitCost", cost);
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            panel.saveOrder();
            dialog.closeWindow();
        });
    };
    // A fuel invoice's one line; the grid holds what the keys let in: digits and points.
    auto fuelLines = [this] { return queryValue("SELECT COUNT(*) FROM FuelPurchase"); };
    // Picks the supplier and finds the grid row by the fuel type's key, because the cells are set
    // by row id and not by position. The ASSERT_TRUE keeps the steps below from writing with the
    // id of -1.
    auto fuelInvoice = [this](const wchar_t* typed) {
        App_FuelPurchasesDialog desk(L"20240105");
        run(desk, [&] {
            desk.invoiceNumberField().setText(L"INV-1");
            desk.vendorList().selectItemByKey(supplierUid);
            int id = -1;
            ASSERT_TRUE(desk.entryGrid().findRowIdByKey(fuelUid, id));
            desk.entryGrid().setCellValueByKey(id, L"Volume", typed);
            desk.entryGrid().setCellValueByKey(id, L"CostPerGallon", L"2");
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&desk.saveButton());
            if (!desk.isClosed())
                desk.closeWindow();
        });
    };
    // A category's sort order as a paste could leave it.
    auto categories = [this] { return queryValue("SELECT COUNT(*) FROM Category"); };
    // Gives the category a good name, so that the sort order is the field left to be refused.
    auto category = [this](const wchar_t* typed) {
        CategoryDialog dialog(L"STOCK", 0, 0);
        run(dialog, [&] {
            dialog.nameField().setText(L"Nails");
            dialog.sortOrderField().setText(typed);
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&dialog.saveAndCloseButton());
            if (!dialog.isClosed())
                dialog.closeWindow();
        });
    };
    // One row for each kind of refusal a field can give: 2.5 is a number but not a whole one, a
    // lone point and an empty text are no numbers, and 1,5 earns the hint about the decimal point.
    // The lambdas refer to locals declared above, which outlive this array.
    const Case cases[] = {
        {"purchase order quantity", L"2.5", L"Ordered Qty must be a whole number",
         [&](const wchar_t* t) { purchaseOrder(t, L"1"); }, purchaseLines},
        {"purchase order quantity", L"abc", L"Ordered Qty must be a number",
         [&](const wchar_t* t) { purchaseOrder(t, L"1"); }, purchaseLines},
        {"purchase order unit cost", L".", L"Unit Cost must be a number",
         [&](const wchar_t* t) { purchaseOrder(L"2", t); }, purchaseLines},
        {"fuel invoice volume", L".", L"Net Gallons must be a number", fuelInvoice, fuelLines},
        {"category sort order", L"3x", L"Sort Order must be a number", category, categories},
        {"category sort order", L"1.5", L"Sort Order must be a whole number", category, categories},
        {"product price", L"abc", L"Price must be a number", [&](const wchar_t* t) { product(t, L"1"); },
         products},
        {"product price", L"-5", L"Price cannot be negative", [&](const wchar_t* t) { product(t, L"1"); },
         products},
        {"product cost", L"1,5", L"Product Cost must be a number (use a point for decimals)",
         [&](const wchar_t* t) { product(L"5", t); }, products},
        {"tax rate", L"abc", L"Tax-1 Rate must be a number", taxRate, taxRates},
        {"tax rate", L"-1", L"Tax-1 Rate cannot be negative", taxRate, taxRates},
        {"promotion rate", L"ten", L"Discount Rate must be a number", promotion, promotions},
        {"cart new price", L"abc", L"Price must be a number", newPrice, [&] { return priceAfter; }},
        {"cart new price", L"", L"Price must be a number", newPrice, [&] { return priceAfter; }},
        {"cart new price", L"-5", L"Price cannot be negative", newPrice, [&] { return priceAfter; }},
        {"guest count", L"abc", L"Number of Guests must be a number", seat, tables},
        {"guest count", L"2.5", L"Number of Guests must be a whole number", seat, tables},
        {"guest count", L"-2", L"Number of Guests cannot be negative", seat, tables},
        {"store sale quantity", L"two", L"Quantity must be a number", storeSale,
         [&] { return std::to_string(accepted); }},
        {"store sale regular price", L"-2", L"Regular Price cannot be negative", storeSalePrice,
         [&] { return std::to_string(accepted); }},
        {"printer font size", L"big", L"Font Size must be a number", printers, printersFile},
        {"number dialog", L"5abc", L"Discount Percent must be a number", askNumber,
         [&] { return std::to_string(answered); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + narrow(marlString(c.typed)));
        // The three variables are set to what an untouched form would report before the state is
        // first read. For the cart this means "12.50" is the value before, and the figure then
        // read from the real cart must equal it.
        priceAfter = "12.50";
        accepted = 0;
        answered = 0;
        const std::string before = c.state();
        // The number of prompts is taken before the form is opened, so a box from an earlier case
        // cannot pass for this one.
        const size_t prompts = driver.shownPrompts().size();
        c.act(c.typed);
        // This must stop the test on failure, because the next line reads the last prompt, which
        // would be an old one or none. It asks for more and not for exactly one more, as the table
        // cases show their menu as a prompt too.
        ASSERT_GT(driver.shownPrompts().size(), prompts);
        EXPECT_EQ(narrow(marlString(driver.lastPrompt()->text.c_str())), narrow(marlString(c.box)));
        // The refusal's text alone proves little; this comparison shows that the save really
        // stopped and left the stored or returned value as it was.
        EXPECT_EQ(c.state(), before);
    }
}

// A click or a Tab into a field that takes a number selects the figure it holds, so that what is
// typed replaces it; a text field keeps the caret where the click put it. Ctrl+A selects the whole
// text of any field and types no letter.
TEST_F(NumberFieldsTest, WhatIsTypedIntoANumberFieldReplacesItsFigureAndCtrlATypesNoLetter) {
    // A field of an open form: what it shows, how a text is put in and, for a grid's cell, where
    // it is clicked.
    struct Entry {
        // Also the component asked for the focus after tabbing. For a grid cell it is the whole
        // grid, as the cell is no component of its own.
        marlComponent* field;
        std::function<std::wstring()> text;
        std::function<void(const std::wstring&)> put;
        // Empty for an ordinary field, which is then clicked as a component. A cell needs its own
        // function, since a click on the grid could land on another cell.
        std::function<void()> click;
    };
    struct Case {
        const char* form;
        const wchar_t* edition;
        // Chooses the starting text and the result expected after the click: replaced for a
        // figure, added to for a text.
        bool number;
        // Opens the form and hands its field to the check, then closes the form.
        std::function<void(const std::function<void(const Entry&)>&)> open;
    };
    // Wraps a field in the common form of Entry. It holds a reference to the field, so the entry
    // must not be used after the dialog that owns the field is closed. The text field has a twin
    // of this below because the two classes are different types.
    auto masked = [](marlMaskedField& f) {
        return Entry{&f, [&f] { return f.getText().str(); },
                     [&f](const std::wstring& t) { f.setText(marlString(t.c_str())); }, nullptr};
    };
    auto plain = [](marlTextField& f) {
        return Entry{&f, [&f] { return f.getText().str(); },
                     [&f](const std::wstring& t) { f.setText(marlString(t.c_str())); }, nullptr};
    };
    // Returns an opener for either of the two fields of the customer form. The choice is captured
    // by value, because the parameter is gone when the returned lambda runs.
    auto customer = [&](bool creditLimit) {
        return [&, creditLimit](const std::function<void(const Entry&)>& check) {
            CustomerDialog dialog(0, 1, 0);
            run(dialog, [&] {
                check(creditLimit ? masked(dialog.creditLimitField()) : plain(dialog.firstNameField()));
                // The check has typed into the form, so its modified mark is cleared before
                // closing; no answer is queued here for a question about unsaved changes.
                dialog.setModified(0);
                dialog.closeWindow();
            });
        };
    };
    auto productPrice = [&](const std::function<void(const Entry&)>& check) {
        ProductDialog dialog(0);
        run(dialog, [&] {
            check(plain(dialog.field(ProductDialog::kPrice)));
            dialog.setModified(0);
            dialog.closeWindow();
        });
    };
    auto rentalLength = [&](const std::function<void(const Entry&)>& check) {
        ProductDialog dialog(0);
        run(dialog, [&] {
            // The spinner sits on a tab that has to be brought to the front before it can be
            // clicked and typed into.
            dialog.tabs().getTabBar().selectTabByName(L"Rental Info");
            marlSpinner& spinner = dialog.rentalLengthField();
            check(Entry{&spinner, [&] { return spinner.getValue().str(); },
                        [&](const std::wstring& t) { spinner.setValue(marlString(t.c_str())); }, nullptr});
            dialog.setModified(0);
            dialog.closeWindow();
        });
    };
    // A purchase order line's quantity, a cell of its grid.
    auto orderQuantity = [&](const std::function<void(const Entry&)>& check) {
        App_PurchaseOrderDialog dialog;
        run(dialog, [&] {
            marlGridMemory& grid = dialog.panel().grid();
            const int64_t row = grid.sourceAppendRow(0);
            grid.setValueAt(row, L"ProductID", productUid);
            grid.setValueAt(row, L"Sku", L"1001");
            // The click below uses the cell rectangles the grid keeps. The repaint and the pump
            // let the grid draw the appended row first, so that its cells are among them.
            grid.repaint();
            driver.pump();
            auto cell = [&] {
                marlString value;
                grid.getValueByColumnName(row, L"OrderQuantity", value);
                return value.str();
            };
            // Looks for the cell by row and column name, not by a fixed place, and clicks its
            // middle: a cell starting at 100 and 60 wide is clicked at 130. When none matches, a
            // failure is recorded without leaving the caller, so the form still gets closed.
            auto clickCell = [&] {
                for (const marlGrid::CellHit& hit : grid.getCellHits())
                    if (hit.row == row &&
                        grid.getColumn(hit.column).name.equalsIgnoreCaseChars(L"OrderQuantity")) {
                        driver.clickAt(grid.getOwnerWindow(), hit.rect.getX() + hit.rect.getWidth() / 2,
                                       hit.rect.getY() + hit.rect.getHeight() / 2);
                        return;
                    }
                ADD_FAILURE() << "no quantity cell";
            };
            check(Entry{
                &grid, cell,
                [&](const std::wstring& t) { grid.setValueAt(row, L"OrderQuantity", marlString(t.c_str())); },
                clickCell});
            dialog.setModified(0);
            // The grid keeps a modified mark of its own beside the dialog's, and both are cleared
            // before the close.
            grid.clearModified();
            dialog.closeWindow();
        });
    };
    // Each form is opened under an edition given with it. The last row is the counter-example, a
    // text field where a click must not select what is there.
    const Case cases[] = {
        {"purchase order quantity", L"ToviRetail", true, orderQuantity},
        {"customer credit limit", L"ToviSalon", true, customer(true)},
        {"product price", L"ToviRetail", true, productPrice},
        {"rental length", L"ToviRental", true, rentalLength},
        {"customer first name", L"ToviSalon", false, customer(false)},
    };
    // Kept so that it can be put back after the loop; the edition belongs to a singleton and would
    // otherwise stay changed for the tests that follow.
    const marlString edition = App_Software::getInstance().getEditionName();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // Set before the form is opened, because the form is constructed inside open and would be
        // built for the previous edition otherwise.
        EditionForTest::set(c.edition);
        c.open([&](const Entry& e) {
            // The figure is not empty on purpose: with "0.00" in the field, typing 25000 shows
            // whether it was replaced or the digits were merely put in beside it.
            const std::wstring held = c.number ? L"0.00" : L"Ann";
            e.put(held);
            if (e.click)
                e.click();
            else
                driver.click(e.field);
            // For the number the old 0.00 must be gone, leaving 25000. For the name the caret is
            // expected behind the short text, which gives Ann25000.
            driver.typeText(L"25000");
            EXPECT_EQ(narrow(marlString(e.text().c_str())), c.number ? "25000" : "Ann25000") << "clicked";
            // Away and back by the keys.
            driver.pressKey(vk::Tab);
            // The same key with Shift held, which brings the focus back to the field that Tab has
            // just left.
            driver.pressKey(vk::Tab, false, true);
            // Without the focus the next key would go to some other field. On failure this leaves
            // the check alone, not the steps around it, so the form is still closed.
            ASSERT_EQ(e.field->hasFocus(), 1);
            // Coming in by Tab selects the contents of both kinds of field, so "7" is expected for
            // the name as well as for the figure.
            driver.typeText(L"7");
            EXPECT_EQ(narrow(marlString(e.text().c_str())), "7") << "tabbed";
            e.put(held);
            // The field still has the focus, so no new click is needed. If the key also typed its
            // letter, the name would end as something like a4 and not as 4.
            driver.pressKey(vk::KeyA, true);
            driver.typeText(L"4");
            EXPECT_EQ(narrow(marlString(e.text().c_str())), "4") << "Ctrl+A";
        });
    }
    EditionForTest::set(edition);
}

// Every field that holds a number, typed key by key: its mask lets each key in and the one reader
// refuses at save what is not a number of the field, storing nothing; a good figure is stored.
TEST_F(NumberFieldsTest, EveryNumberFieldTakesTheKeysAsTypedAndRefusesByTheOneRule) {
    struct Field {
        const char* form;
        // The name, both bounds and the valid figure are passed to numberRuleCases, which makes
        // the texts to type and the boxes to expect from them.
        std::wstring name;
        std::wstring bound;
        std::wstring pastBound;
        std::wstring valid;
        std::string stored; // the state after the valid figure
        // Opens the form, types the text, saves (answering the refusal's box when one is due) and
        // closes it.
        std::function<void(const std::wstring& typed, bool refused)> act;
        std::function<std::string()> state;
        size_t validBoxes = 0; // the boxes a save of the valid figure shows, answered by act
    };
    // Queues an answer only when a box is due. An answer queued for a good figure would find no
    // box to close and could be left over for a later one.
    auto answer = [this](bool refused) {
        if (refused)
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    };
    // Makes an act for one figure of the employee form, with the field chosen by a pointer to its
    // getter. The refused flag is left unnamed because a box comes up either way, so an answer is
    // queued in both cases.
    auto employee = [&](const wchar_t* first, marlMaskedField& (EmployeeDialog::*field)()) {
        return [&, first, field](const std::wstring& typed, bool) {
            EmployeeDialog dialog(0);
            run(dialog, [&] {
                dialog.getFirstNameField().setText(first);
                dialog.getLastNameField().setText(L"Staff");
                dialog.getAddress1Field().setText(L"1 Main St");
                dialog.getPasswordField().setText(L"pw");
                dialog.getLocationBox().selectItemByKey(L"1");
                typeInto((dialog.*field)(), typed);
                // A refusal's box, else the warning that a non-stylist is off the schedule.
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
                driver.click(&dialog.getSaveButton());
                dialog.closeWindow();
            });
        };
    };
    // MAX over no rows is NULL, and joining NULL with || would turn the whole text into NULL.
    // IFNULL prevents that: no such employee reads "0|", and one saved with 1234.5 reads
    // "1|1234.5". The first name keeps the salary and commission employees apart.
    auto employeeRow = [this](const char* first, const char* column) {
        return [this, first, column] {
            return queryValue(std::string("SELECT COUNT(*) || '|' || IFNULL(MAX(") + column +
                              "), '') FROM Employee WHERE FirstName = '" + first + "'");
        };
    };
    // The last name Credit is what the state's query looks for, so the customer from SetUp is not
    // counted.
    auto creditLimit = [&](const std::wstring& typed, bool refused) {
        CustomerDialog dialog(0, 1, 0);
        run(dialog, [&] {
            dialog.firstNameField().setText(L"Cy");
            dialog.lastNameField().setText(L"Credit");
            typeInto(dialog.creditLimitField(), typed);
            answer(refused);
            driver.click(&dialog.saveButton());
            if (!dialog.isClosed())
                dialog.closeWindow();
        });
    };
    auto taxRate = [&](const std::wstring& typed, bool refused) {
        TaxRateDialog dialog;
        run(dialog, [&] {
            typeInto(dialog.fields[0], typed);
            answer(refused);
            driver.click(&dialog.saveButton);
            if (!dialog.isClosed())
                dialog.closeWindow();
        });
    };
    // Reserving an available table for its guests.
    auto reserve = [&](const std::wstring& typed, bool refused) {
        // "Reserve Table"
        fillTableDialog(2, [&](marlMultipleInputDialog& dialog) {
            typeInto(dialog.getLine(1).field, typed);
            answer(refused);
        });
    };
    std::string blend;
    // Nothing is read from the database here: the form's accepted flag and its first percentage
    // are copied into blend while the form is alive. A good 100 gives "1|100.00".
    auto blendPercent = [&](const std::wstring& typed, bool refused) {
        FuelTypeDialog form;
        run(form, [&] {
            form.nameField().setText(L"Mid");
            form.categoryCombo().selectItemByKey(L"UNLEADED");
            form.blendedBox().setChecked(1);
            form.blendCombo(0).selectItemByKey(fuelUid);
            typeInto(form.percentField(0), typed);
            answer(refused);
            driver.click(&form.saveButton());
            blend =
                std::to_string(form.acceptedFlag) + "|" + narrow(marlString::fromDouble(form.percent1, 2));
            if (!form.isClosed())
                form.closeWindow();
        });
    };
    std::string modifiers;
    auto customModifier = [&](const std::wstring& typed, bool refused) {
        App_ModifierSelectionDialog selection;
        run(selection, [&] {
            selection.customNameField.setText(L"Extra");
            typeInto(selection.customPriceField, typed);
            answer(refused);
            driver.click(&selection.addCustomButton);
            marlString price;
            // Reads the price from the last row, where the added modifier is expected, and only if
            // there is a row at all. A refusal therefore gives "0|", and a good 2.5 gives
            // "1|2.50".
            const int64_t rows = selection.selectedList.sourceGetRowCount();
            if (rows > 0)
                selection.selectedList.getValueByColumnName(rows - 1, L"price", price);
            modifiers = std::to_string(rows) + "|" + narrow(price);
            selection.closeWindow();
        });
    };
    // The number dialog as the layaway asks its quantity and a rental return its late fee.
    std::string asked;
    // Makes an act for one range and prompt, captured by value since the parameters end with this
    // call. The steps inside may refer to typed and refused, as they run before askNumber returns.
    auto askNumber = [&](double low, double high, const wchar_t* prompt) {
        return [&, low, high, prompt](const std::wstring& typed, bool refused) {
            driver.whenIdle([&] {
                auto* ask = dynamic_cast<marlGetNumberDialog*>(driver.activeWindow());
                ASSERT_NE(ask, nullptr);
                typeInto(ask->field, typed);
                answer(refused);
                driver.click(&ask->getOkButton());
                if (!ask->isClosed())
                    driver.click(&ask->getCancelButton());
            });
            marlString value = L"1";
            // The value goes in as 1 and must come back as 1 when the figure is refused, giving
            // "0|1". An accepted 7.25 gives "1|7.25".
            const int taken = marlGetNumberDialog::askNumber(&frame, low, high, 2, prompt, value, L"Enter");
            asked = std::to_string(taken) + "|" + narrow(value);
        };
    };
    // The largest amount of money accepted, with the next constant the first round figure past it.
    const std::wstring money = L"9999999999.99";
    const std::wstring pastMoney = L"10000000000";
    // Each row gives the highest figure allowed and one just past it. The guest count ends at
    // 2147483647, the largest signed 32-bit integer, so the number after it must be refused and
    // not wrap round to a negative.
    const Field fields[] = {
        {"employee salary", L"Salary", money, pastMoney, L"1234.5", "1|1234.5",
         employee(L"Sal", &EmployeeDialog::getSalaryField), employeeRow("Sal", "Salary"), 1},
        {"employee commission", L"Commission Rate", L"100", L"100.5", L"12.5", "1|12.5",
         employee(L"Com", &EmployeeDialog::getCommissionField), employeeRow("Com", "CommissionRate"), 1},
        {"customer credit limit", L"Credit Limit", money, pastMoney, L"2500", "1|2500", creditLimit,
         [this] {
             return queryValue("SELECT COUNT(*) || '|' || IFNULL(MAX(CreditLimit), '') FROM Customer WHERE "
                               "LastName = 'Credit'");
         }},
        {"tax rate", L"Tax-1 Rate", L"100", L"100.01", L"8.875", "1|8.875", taxRate,
         [this] { return queryValue("SELECT COUNT(*) || '|' || IFNULL(MAX(Tax1Rate), '') FROM TaxRate"); }},
        {"guest count", L"Number of Guests", L"2147483647", L"2147483648", L"4", "Reserved|4", reserve,
         [this] {
             return queryValue("SELECT Status || '|' || GuestCount FROM FloorLayoutItem WHERE Name = '1'");
         },
         1}, // the table's menu is one of the prompts
        {"tank blend percent", L"Blend Percent", L"100", L"101", L"100", "1|100.00", blendPercent,
         [&] { return blend; }},
        {"custom modifier price", L"Price", money, pastMoney, L"2.5", "1|2.50", customModifier,
         [&] { return modifiers; }},
        {"layaway quantity", L"Quantity", L"999999", L"1000000", L"2.5", "1|2.50",
         askNumber(1, 999999, L"Quantity"), [&] { return asked; }},
        {"late fee", L"Late fee amount", L"99999", L"100000", L"7.25", "1|7.25",
         askNumber(0, 99999, L"Late fee amount"), [&] { return asked; }},
    };
    for (const Field& f : fields) {
        // These are set once for a field and not for each of its cases, so a case starts from what
        // the one before left. That holds only while the refused texts come before the good
        // figure: after "1|100.00", a refusal giving "0|0.00" would no longer match.
        blend = "0|0.00";
        modifiers = "0|";
        asked = "0|1";
        for (const NumberRuleCase& c : numberRuleCases(f.name, f.bound, f.pastBound, f.valid)) {
            SCOPED_TRACE(std::string(f.form) + " " + narrow(marlString(c.typed.c_str())));
            const std::string before = f.state();
            const size_t prompts = driver.shownPrompts().size();
            f.act(c.typed, !c.box.empty());
            // An empty box text marks the figure that has to be accepted. It is compared with the
            // stored state instead of the state before, and the loop then goes on to the next
            // case.
            if (c.box.empty()) {
                // Here the count must match exactly, so an unexpected box fails the case. The
                // employee forms allow one for their warning and the table one for its menu.
                EXPECT_EQ(driver.shownPrompts().size(), prompts + f.validBoxes)
                    << narrow(marlString(driver.lastPrompt()->text.c_str()));
                EXPECT_EQ(f.state(), f.stored);
                continue;
            }
            ASSERT_GT(driver.shownPrompts().size(), prompts);
            EXPECT_EQ(narrow(marlString(driver.lastPrompt()->text.c_str())),
                      narrow(marlString(c.box.c_str())));
            EXPECT_EQ(f.state(), before);
        }
    }
}

// A field that holds a count refuses a fraction, typed key by key, with the one rule's box, and
// nothing is stored or handed back: the product's inventory levels, a floor tile's spans, the
// printer margins and an appointment request's length.
TEST_F(NumberFieldsTest, ACountRefusesAFraction) {
    struct Case {
        const char* form;
        std::wstring typed;
        std::wstring box;
        std::function<void(const std::wstring& typed)> act;
        std::function<std::string()> state;
    };
    // Clears the spin control's text from its start and types the keys.
    auto typeIntoSpinner = [this](marlSpinner& spinner, const std::wstring& text) {
        driver.click(&spinner);
        for (int i = 0; i < 8; ++i)
            driver.pressKey(vk::Left);
        for (int i = 0; i < 8; ++i)
            driver.pressKey(vk::Delete);
        driver.typeText(text);
        // Makes sure the spinner took the keys unchanged before a save is tried. Were 2,5 turned
        // into 25 on the way in, the later box would be judging another text than the case names.
        EXPECT_EQ(spinner.getValue().str(), text);
    };
    auto products = [this] { return queryValue("SELECT COUNT(*) FROM Product"); };
    // Returns an act for one inventory field. The category, name, code, price and cost are all
    // filled with good values first, so the field under test is the one reason left to refuse.
    auto product = [&](ProductDialog::Field field) {
        return [&, field](const std::wstring& typed) {
            ProductDialog dialog(0);
            run(dialog, [&] {
                dialog.categoryBox().selectItemByKey(L"cat1");
                dialog.field(ProductDialog::kName).setText(L"Comb");
                dialog.field(ProductDialog::kSku).setText(L"2002");
                dialog.field(ProductDialog::kPrice).setText(L"5");
                dialog.field(ProductDialog::kCost).setText(L"2");
                // The inventory tab is not the one shown: the text is put in as a paste would.
                dialog.field(field).setText(marlString(typed.c_str()));
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
                driver.click(&dialog.button(ProductDialog::kSave));
                dialog.closeWindow();
            });
        };
    };
    std::string tile;
    // Picks the row or the column spinner and reports the form's result with both spans, columns
    // before rows. An untouched new form should read "0|1|1", so a span changed by a refused
    // figure would show even though the result is 0.
    auto span = [&](bool rows) {
        return [&, rows](const std::wstring& typed) {
            LayoutItemDialog form;
            run(form, [&] {
                form.nameField.setText(L"T9");
                form.actionNameField.setText(L"TABLE");
                typeIntoSpinner(rows ? form.rowSpanSpinner : form.columnSpanSpinner, typed);
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
                driver.click(&form.okButton);
                tile = std::to_string(form.result) + "|" + std::to_string(form.columnSpan) + "|" +
                       std::to_string(form.rowSpan);
                if (!form.isClosed())
                    form.closeWindow();
            });
        };
    };
    auto margins = [this] {
        // Reads the count and the left margin of the active settings together, so that a second
        // row shows as well as a changed margin. IFNULL keeps the text whole when the margin is
        // NULL.
        return queryValue(
            "SELECT COUNT(*) || '|' || IFNULL(MAX(PrinterMarginLeft), '') FROM BusinessSettings "
            "WHERE isactive <> 'N'");
    };
    auto margin = [&](const std::wstring& typed) {
        BusinessSettingsDialog dialog;
        run(dialog, [&] {
            dialog.tabs.getTabBar().selectTabByName(L"Printer Margins");
            typeIntoSpinner(dialog.leftMargin, typed);
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&dialog.saveAndCloseButton);
            if (!dialog.isClosed())
                dialog.closeWindow();
        });
    };
    std::string request;
    // Joins the form's flag with the number of stored requests, so a refusal must neither report
    // acceptance nor leave a row behind.
    auto requestLength = [&](const std::wstring& typed) {
        AppointmentRequestDialog form;
        form.customerId = L"cust";
        run(form, [&] {
            form.noteField.setText(L"Trim");
            typeIntoSpinner(form.lengthSpinner, typed);
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&form.okButton);
            request = std::to_string(form.acceptedFlag) + "|" +
                      queryValue("SELECT COUNT(*) FROM AppointmentRequest");
            if (!form.isClosed())
                form.closeWindow();
        });
    };
    // The settings row is there before the margins are typed.
    {
        // Opening the form once beforehand keeps its own first-time work out of the comparison.
        // Otherwise the first margin case could see the count of settings rows change for a reason
        // that has nothing to do with the figure typed.
        BusinessSettingsDialog opened;
        run(opened, [&] { opened.closeWindow(); });
    }
    // The fractions are chosen so that rounding or cutting off would give a believable count:
    // 12.50 could pass as 12 and 0.5 as 0. The span of 21 and the margin of -2 are whole numbers,
    // refused for their range.
    const Case cases[] = {
        {"minimum inventory", L"12.50", L"Minimum Inventory must be a whole number",
         product(ProductDialog::kMinimum), products},
        {"minimum inventory", L"8.875", L"Minimum Inventory must be a whole number",
         product(ProductDialog::kMinimum), products},
        {"maximum inventory", L"2.5", L"Maximum Inventory must be a whole number",
         product(ProductDialog::kMaximum), products},
        {"re-order level", L"0.5", L"Re-order Level must be a whole number", product(ProductDialog::kReorder),
         products},
        {"column span", L"1.5", L"Column Span must be a whole number", span(false), [&] { return tile; }},
        {"row span", L"2,5", L"Row Span must be a number (use a point for decimals)", span(true),
         [&] { return tile; }},
        {"row span", L"21", L"Row Span cannot be more than 20", span(true), [&] { return tile; }},
        {"printer margin", L"2.5", L"Left Margin must be a whole number", margin, margins},
        {"printer margin", L"-2", L"Left Margin cannot be negative", margin, margins},
        {"request length", L"22.5", L"Length (In Minutes) must be a whole number", requestLength,
         [&] { return request; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + narrow(marlString(c.typed.c_str())));
        tile = "0|1|1";
        // The count is read afresh for each case, so the state before is "0|" and the number of
        // requests there are at that moment, the same text a refused form must report.
        request = "0|" + queryValue("SELECT COUNT(*) FROM AppointmentRequest");
        const std::string before = c.state();
        const size_t prompts = driver.shownPrompts().size();
        c.act(c.typed);
        // Stops the test when no new box came up, as the text compared next would then belong to
        // an earlier case.
        ASSERT_GT(driver.shownPrompts().size(), prompts);
        EXPECT_EQ(narrow(marlString(driver.lastPrompt()->text.c_str())), narrow(marlString(c.box.c_str())));
        EXPECT_EQ(c.state(), before);
    }
    // A whole count is taken as typed.
    product(ProductDialog::kMinimum)(L"12");
    // The same form with the same other values now saves, which shows that the refusals above were
    // due to the fraction. As they stored nothing, this is the one product with that code.
    EXPECT_EQ(queryValue("SELECT MinimumInventory FROM Product WHERE Sku = '2002'"), "12");
}

} // namespace
