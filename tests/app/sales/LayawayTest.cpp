// Layaways on the real screens, headless: items placed with their taxes and nothing else moved,
// the product search, item deletes refused on the stored payments, and payments taken and
// deleted with the item's total, the customer's balance and the gateway's voids kept in step;
// a unit laid away held out of stock until it is picked up or cancelled; an item picked up made
// a sale of its line paid by its payments, in one transaction that any refused write undoes.
#include <algorithm>
#include <cstdio>
#include <functional>

#include "App_LayawayDialog.h"
#include "App_LayawayPanelPaymentsDialog.h"
#include "App_PaymentDialog.h"
#include "App_PaymentHistoryDialog.h"
#include "CatalogQueries.h"
#include "LayawayFigures.h"
#include "LayawayRecord.h"
#include "OrderHeaderRecord.h"
#include "OrderPaymentRecord.h"
#include "PrintTestSupport.h"
#include "ProductInventoryRecord.h"
#include "ProductRecord.h"
#include "SaleFixture.h"
#include "SearchDialogs.h"
#include "StockAndBalance.h"
#include "UserRights.h"
#include "marlApplication.h"
#include "marlDates.h"
#include "marlIncrementalSearchDialog.h"
#include "marlTextDialogs.h"

namespace {

using platform::MessageBoxAnswer;

class LayawayTest : public SaleTest {
protected:
    static void command(marlGrid& grid, const wchar_t* text) {
        ActionEvent event;
        event.setSourceId(grid.getId());
        event.setCode(grid.getId());
        event.setActionText1(text);
        event.setActionText2(text);
        grid.fireActionEvent(event);
    }
    // The layaway screen run over the host frame with the steps inside its loop.
    void runLayaway(std::function<void(App_LayawayDialog&)> steps) {
        App_LayawayDialog dialog;
        driver.whenIdle([&] {
            steps(dialog);
            if (!dialog.isClosed())
                dialog.cancelAndClose();
        });
        dialog.showModal(&frame);
    }
    void runPayments(const std::string& itemId, std::function<void(App_LayawayPanelPaymentsDialog&)> steps,
                     int* changed = nullptr) {
        App_LayawayPanelPaymentsDialog dialog(marlString::fromUtf8(itemId));
        driver.whenIdle([&] {
            steps(dialog);
            if (!dialog.isClosed())
                dialog.cancelAndClose();
        });
        dialog.showModal(&frame);
        if (changed != nullptr)
            *changed = dialog.paymentsChanged;
    }
    // The quantity dialog's answer: the text typed and OK, or closed when empty.
    void answerQuantity(const std::wstring& quantity) {
        driver.whenIdle([this, quantity] {
            auto* number = dynamic_cast<marlGetNumberDialog*>(driver.activeWindow());
            ASSERT_NE(number, nullptr);
            marlString title;
            number->getTitle(title);
            EXPECT_EQ(title.str(), L"Enter quantity to layaway");
            if (quantity.empty()) {
                driver.closeWindow(number);
                return;
            }
            number->field.setText(marlString(quantity.c_str()));
            driver.click(&number->getOkButton());
        });
    }
    std::vector<std::string> resultSkus(App_LayawayPanel& panel) {
        std::vector<std::string> skus;
        for (int64_t row = 0; row < panel.resultsGrid.sourceGetRowCount(); ++row) {
            marlString sku;
            panel.resultsGrid.getValueByColumnName(row, L"Sku", sku);
            skus.push_back(narrow(sku));
        }
        return skus;
    }
    // An item of the customer's, stored as the panel stores it.
    std::string storeItem(double quantity, double price) {
        LayawayRecord item;
        item.CustomerID = marlString::fromUtf8(customerId);
        item.ProductID = L"p-1";
        item.Sku = L"RING";
        item.Name = L"Ring";
        item.OrderQuantity = quantity;
        item.UnitPrice = price;
        marlString error;
        EXPECT_EQ(item.save(error), 1) << narrow(error);
        return narrow(item.marluid);
    }
    // A payment row of the item's, as another station would have written it.
    std::string storePayment(const std::string& itemId, double amount) {
        OrderPaymentRecord payment;
        payment.PaymentType = L"Cash";
        payment.PaymentAmount = amount;
        payment.CustomerID = marlString::fromUtf8(customerId);
        payment.LayawayItemID = marlString::fromUtf8(itemId);
        marlString error;
        EXPECT_EQ(payment.save(error), 1) << narrow(error);
        return narrow(payment.marluid);
    }
    std::string itemState(const std::string& itemId) const {
        return value("SELECT printf('%.2f|%.2f', ItemTotal, PaymentsTotal) FROM Layaway WHERE marluid='" +
                     itemId + "'");
    }
    std::string balance() const {
        return value("SELECT printf('%.2f', Balance) FROM Customer WHERE marluid='" + customerId + "'");
    }
    int requests(const char* type) const {
        int count = 0;
        for (const auto& request : peer().requests())
            if (request.body.find(std::string("x_type=") + type) != std::string::npos)
                ++count;
        return count;
    }
    // The payment entry's steps: cash of the amount, or a card authorised for it.
    void enterPayment(const std::wstring& type, const std::wstring& amount) {
        driver.whenIdle([this, type, amount] {
            auto* entry = dynamic_cast<App_PaymentDialog*>(driver.findWindow(L"Payment"));
            ASSERT_NE(entry, nullptr);
            entry->typeBox.selectItemByKey(marlString(type.c_str()));
            entry->applyPaymentType();
            entry->amountField.setText(marlString(amount.c_str()));
            if (type == L"CreditCard") {
                entry->referenceField.setText(L"4111111111111111");
                entry->expirationField.setText(L"1230");
                driver.click(&entry->authorizeButton);
            } else {
                driver.click(&entry->saveButton);
            }
        });
    }
    void loginWithoutRights() {
        marlApplication::getInstance().setLoggedInUser(marlString::fromUtf8(employeeId), L"grace");
        invalidateUserRights();
    }
};

TEST_F(LayawayTest, PlacingAnItemChargesItsTaxesAndMovesNoOrderNorStock) {
    struct Case {
        const char* name;
        const wchar_t* sku;
        double price;
        int exempt;
        double vatPerUnit;       // > 0: VAT included
        const wchar_t* quantity; // empty: the quantity dialog is closed
        const char* stored;      // rates | amounts | total, or "" for nothing placed
    };
    const Case cases[] = {
        {"taxed", L"T-100", 10.00, 0, 0, L"4", "8.25|3.30|43.30"},
        {"taxed, a fraction of a unit", L"T-200", 6.00, 0, 0, L"2.5", "8.25|1.24|16.24"},
        {"exempt", L"E-100", 4.00, 1, 0, L"2", "0.00|0.00|8.00"},
        {"VAT included", L"V-100", 10.00, 0, 0.50, L"2", "8.25|1.00|21.00"},
        {"quantity cancelled", L"C-100", 5.00, 0, 0, L"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProductRecord product;
        product.Sku = c.sku;
        product.Name = L"Item " + marlString(c.sku);
        product.Price = c.price;
        product.CategoryID = marlString::fromUtf8(categoryId);
        product.IsTaxExempt = c.exempt;
        product.VATIncluded = c.vatPerUnit > 0 ? 1 : 0;
        product.VATAmount = c.vatPerUnit;
        product.CurrentInventory = 7;
        marlString error;
        ASSERT_EQ(product.save(error), 1) << narrow(error);
        const int itemsBefore = countRows("Layaway");
        runLayaway([&](App_LayawayDialog& dialog) {
            App_LayawayPanel& panel = dialog.panel;
            ASSERT_EQ(panel.showCustomer(marlString::fromUtf8(customerId)), 1);
            EXPECT_EQ(panel.nameField.getText().str(), L"Ada Lovelace");
            driver.click(&panel.skuBox);
            driver.typeText(c.sku);
            ASSERT_EQ(resultSkus(panel), std::vector<std::string>{narrow(marlString(c.sku))});
            panel.resultsGrid.setSelectedRow(0);
            answerQuantity(c.quantity);
            command(panel.resultsGrid, L"PlaceOnLayway");
            EXPECT_EQ(panel.itemsGrid.sourceGetRowCount(), countRows("Layaway"));
        });
        if (c.stored[0] == 0) {
            EXPECT_EQ(countRows("Layaway"), itemsBefore);
            continue;
        }
        ASSERT_EQ(countRows("Layaway"), itemsBefore + 1);
        EXPECT_EQ(value("SELECT printf('%.2f|%.2f|%.2f', Tax1Rate, Tax1Amount + Tax2Amount + Tax3Amount, "
                        "ItemTotal) FROM Layaway WHERE Sku='" +
                        narrow(marlString(c.sku)) + "'"),
                  c.stored);
        EXPECT_EQ(value("SELECT CustomerID || '|' || PaymentsTotal FROM Layaway WHERE Sku='" +
                        narrow(marlString(c.sku)) + "'"),
                  customerId + "|0");
    }
    // A layaway is no order and leaves stock alone.
    EXPECT_EQ(countRows("OrderHeader"), 0);
    EXPECT_EQ(countRows("OrderDetail"), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM Product WHERE CurrentInventory <> 7"), "0");
}

// A rate of three decimals is charged and stored as set, as the rate table and an order line
// keep it, and read back the same.
TEST_F(LayawayTest, AnItemKeepsItsRatesAsSet) {
    execute("UPDATE TaxRate SET Tax1Rate='8.875', Tax2Rate='1.125'");
    addProduct(L"R-875", L"Band", 10.00);
    runLayaway([&](App_LayawayDialog& dialog) {
        App_LayawayPanel& panel = dialog.panel;
        ASSERT_EQ(panel.showCustomer(marlString::fromUtf8(customerId)), 1);
        driver.click(&panel.skuBox);
        driver.typeText(L"R-875");
        ASSERT_EQ(panel.resultsGrid.sourceGetRowCount(), 1);
        panel.resultsGrid.setSelectedRow(0);
        answerQuantity(L"4");
        command(panel.resultsGrid, L"PlaceOnLayway");
    });
    EXPECT_EQ(value("SELECT printf('%.6f|%.6f|%.2f|%.2f|%.2f', Tax1Rate, Tax2Rate, Tax1Amount, Tax2Amount, "
                    "ItemTotal) FROM Layaway"),
              "8.875000|1.125000|3.55|0.45|44.00");
    LayawayRecord item;
    ASSERT_EQ(item.loadByUid(marlString::fromUtf8(value("SELECT marluid FROM Layaway"))), 1);
    EXPECT_EQ(item.Tax1Rate, 8.875);
    EXPECT_EQ(item.Tax2Rate, 1.125);
    // The discount's rate is kept as set too.
    item.DiscountRate = 12.345;
    marlString error;
    ASSERT_EQ(item.save(error), 1) << narrow(error);
    EXPECT_EQ(value("SELECT printf('%.6f', DiscountRate) FROM Layaway"), "12.345000");
}

TEST_F(LayawayTest, TheSearchListsThisLocationsActiveProductsAndTypedTextMatchesOnlyItself) {
    addProduct(L"OB-1", L"O'Brien ring", 100);
    addProduct(L"P50", L"50% band", 20);
    addProduct(L"P500", L"500 band", 20);
    addProduct(L"AB-1", L"a_b chain", 30);
    addProduct(L"AB-2", L"axb chain", 30);
    addProduct(L"IN-1", L"Retired ring", 10);
    execute("UPDATE Product SET isactive='N' WHERE Sku='IN-1'");
    addProduct(L"OS-1", L"Other store ring", 10);
    execute("UPDATE Product SET locationid='2' WHERE Sku='OS-1'");
    struct Case {
        const wchar_t* sku;
        const wchar_t* name;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {L"", L"O'Brien", {"OB-1"}},
        {L"", L"50%", {"P50"}},
        {L"", L"a_b", {"AB-1"}},
        {L"", L"ring", {"OB-1"}},
        {L"AB", L"chain", {"AB-1", "AB-2"}},
        {L"P5", L"", {"P50", "P500"}},
        {L"OS", L"", {}},
    };
    runLayaway([&](App_LayawayDialog& dialog) {
        App_LayawayPanel& panel = dialog.panel;
        for (const Case& c : cases) {
            SCOPED_TRACE(narrow(marlString(c.sku)) + "/" + narrow(marlString(c.name)));
            panel.skuBox.setText(c.sku);
            panel.nameBox.setText(c.name);
            driver.click(&panel.findButton);
            std::vector<std::string> skus = resultSkus(panel);
            std::sort(skus.begin(), skus.end());
            EXPECT_EQ(skus, c.listed);
        }
        // One character starts no search; Find refuses it and keeps the boxes and the list.
        panel.skuBox.setText(marlString());
        panel.nameBox.setText(marlString());
        driver.click(&panel.nameBox);
        driver.typeText(L"r");
        EXPECT_EQ(resultSkus(panel), std::vector<std::string>{});
        driver.typeText(L"i");
        EXPECT_EQ(resultSkus(panel), std::vector<std::string>{"OB-1"});
        panel.nameBox.setText(L"r");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&panel.findButton);
        EXPECT_EQ(
            driver.lastPrompt()->text,
            L"You must enter at minimum 2 characters in either the SKU, or the description search boxes, "
            L"and then click the Find button again");
        EXPECT_EQ(panel.nameBox.getText().str(), L"r");
        EXPECT_EQ(resultSkus(panel), std::vector<std::string>{"OB-1"});
        // Placing needs a customer.
        panel.resultsGrid.setSelectedRow(0);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        command(panel.resultsGrid, L"PlaceOnLayway");
        EXPECT_EQ(driver.lastPrompt()->text, L"Please select a customer first");
    });
    EXPECT_EQ(countRows("Layaway"), 0);

    // More than 1000 matches: 1000 listed, one warning.
    execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1001) "
            "INSERT INTO Product (marluid, NativeID, Sku, Name, Price, isactive, locationid) "
            "SELECT 'bulk' || i, 1000 + i, 'BULK-' || i, 'Bulk ' || i, 1, 'Y', '1' FROM n");
    runLayaway([&](App_LayawayDialog& dialog) {
        dialog.panel.skuBox.setText(L"BULK-");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.panel.findButton);
        EXPECT_EQ(driver.lastPrompt()->text, L"Results exceeded 1000 matches, displaying only 1000 results");
        EXPECT_EQ(dialog.panel.resultsGrid.sourceGetRowCount(), 1000);
    });
}

// Prices and totals show as money, with their two decimals, in the search and in the items.
TEST_F(LayawayTest, PricesAndTotalsShowWithTwoDecimals) {
    addProduct(L"RG-1", L"Gold ring", 799.5);
    storeItem(2, 799.5);
    runLayaway([&](App_LayawayDialog& dialog) {
        App_LayawayPanel& panel = dialog.panel;
        ASSERT_EQ(panel.showCustomer(marlString::fromUtf8(customerId)), 1);
        panel.skuBox.setText(L"RG");
        driver.click(&panel.findButton);
        ASSERT_EQ(resultSkus(panel), (std::vector<std::string>{"RG-1"}));
        const std::vector<std::string> shown = driver.drawnTexts(&dialog);
        const auto count = [&](const std::string& text) {
            return std::count(shown.begin(), shown.end(), text);
        };
        EXPECT_EQ(count("799.50 "), 2); // the product's price and the item's
        EXPECT_EQ(count("1599.00 "), 1);
        EXPECT_EQ(count("799.5 "), 0);
    });
}

// The day an item was picked up shows in display form, as every date does; an item still held
// shows no date, not today's.
TEST_F(LayawayTest, APickedUpItemShowsItsDayAndAHeldOneNone) {
    const std::string picked = storeItem(1, 10);
    storeItem(1, 20);
    execute("UPDATE Layaway SET PickedUpDate='20240305' WHERE marluid='" + picked + "'");
    runLayaway([&](App_LayawayDialog& dialog) {
        ASSERT_EQ(dialog.panel.showCustomer(marlString::fromUtf8(customerId)), 1);
        const std::vector<std::string> shown = driver.drawnTexts(&dialog);
        const auto count = [&](const std::string& text) {
            return std::count(shown.begin(), shown.end(), text);
        };
        EXPECT_EQ(count(formatDateForDisplay(L"20240305").toUtf8()), 1);
        EXPECT_EQ(count("20240305"), 0);
        EXPECT_EQ(count(getTodayDateForDisplay().toUtf8()), 0);
    });
}

TEST_F(LayawayTest, ThePickedCustomerIsShownAndTheirNoteSaved) {
    execute("UPDATE Customer SET AddressLine1='1 Analytical Way', AddressLine2='London', "
            "Email='ada@example.com', Note='Prefers gold'");
    runLayaway([&](App_LayawayDialog& dialog) {
        App_LayawayPanel& panel = dialog.panel;
        marlString title;
        dialog.getTitle(title);
        EXPECT_EQ(title.str(), L"Layway Order Entry");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&panel.saveNoteButton);
        EXPECT_EQ(driver.lastPrompt()->text, L"No customer is currently selected");
        driver.whenIdle([&] {
            auto* picker =
                dynamic_cast<marlIncrementalSearchDialog*>(driver.findWindow(L"Customer Selection"));
            ASSERT_NE(picker, nullptr);
            driver.click(&picker->searchField);
            driver.typeText(L"Lovelace");
            ASSERT_EQ(picker->grid.sourceGetRowCount(), 1);
            picker->grid.setSelectedRow(0);
            driver.click(&picker->selectButton);
        });
        driver.click(&panel.selectCustomerButton);
        EXPECT_EQ(narrow(panel.customerId), customerId);
        EXPECT_EQ(panel.addressField.getText().str(), L"1 Analytical Way");
        EXPECT_EQ(panel.cityField.getText().str(), L"London");
        EXPECT_EQ(panel.emailField.getText().str(), L"ada@example.com");
        EXPECT_EQ(panel.noteArea.getText().str(), L"Prefers gold");
        panel.noteArea.setText(L"Prefers gold\nRing size 6");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&panel.saveNoteButton);
        EXPECT_EQ(driver.lastPrompt()->text, L"Note Saved!");
        // Escape closes the screen with nothing more done.
        driver.pressKey(platform::vk::Escape);
        EXPECT_TRUE(dialog.isClosed());
        EXPECT_EQ(dialog.result, 0);
    });
    EXPECT_EQ(value("SELECT Note FROM Customer"), "Prefers gold\nRing size 6");
}

TEST_F(LayawayTest, AnItemIsDeletedOnlyWhenItsStoredPaymentsDoNotCoverMoreThanACent) {
    struct Case {
        const char* name;
        double laterPayment; // written after the grid was loaded; 0 for none
        int select;
        MessageBoxAnswer confirm; // Ok: no question expected
        const wchar_t* refusal;   // nullptr: none
        bool deleted;
    };
    const Case cases[] = {
        {"nothing selected", 0, 0, MessageBoxAnswer::Ok, L"Please select the layaway item you wish to delete",
         false},
        {"another station's payment", 5.00, 1, MessageBoxAnswer::Ok,
         L"Payments have already been made on this layway item, you must delete the payments first before "
         L"you "
         L"may delete this item",
         false},
        {"one cent does not block", 0.01, 1, MessageBoxAnswer::Yes, nullptr, true},
        {"not confirmed", 0, 1, MessageBoxAnswer::No, nullptr, false},
        {"confirmed", 0, 1, MessageBoxAnswer::Yes, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execute("DELETE FROM Layaway");
        const std::string itemId = storeItem(1, 50.00);
        runLayaway([&](App_LayawayDialog& dialog) {
            App_LayawayPanel& panel = dialog.panel;
            // Without a customer the list is empty and no row can be selected.
            if (c.select) {
                ASSERT_EQ(panel.showCustomer(marlString::fromUtf8(customerId)), 1);
                ASSERT_EQ(panel.itemsGrid.sourceGetRowCount(), 1);
                panel.itemsGrid.setSelectedRow(0);
            }
            if (c.laterPayment > 0)
                storePayment(itemId, c.laterPayment);
            if (c.refusal != nullptr || c.confirm != MessageBoxAnswer::Ok)
                driver.answerNextMessageBox(c.refusal != nullptr ? MessageBoxAnswer::Ok : c.confirm);
            command(panel.itemsGrid, L"DELETEROW");
            if (c.refusal != nullptr) {
                EXPECT_EQ(driver.lastPrompt()->text, c.refusal);
            } else {
                EXPECT_EQ(driver.lastPrompt()->caption, L"Confirm Deletion");
            }
        });
        EXPECT_EQ(value("SELECT COUNT(*) FROM Layaway WHERE marluid='" + itemId + "'"),
                  c.deleted ? "0" : "1");
    }
}

TEST_F(LayawayTest, PaymentsKeepTheItemsTotalTheBalanceAndTheCardHoldsInStep) {
    selectTestGateway();
    const std::string itemId = storeItem(2, 30.00); // 60.00 due
    int changed = 0;
    // Cash, then a card authorised for the rest.
    runPayments(
        itemId,
        [&](App_LayawayPanelPaymentsDialog& dialog) {
            enterPayment(L"Cash", L"15");
            command(dialog.paymentsGrid, L"ADDROW");
            EXPECT_EQ(itemState(itemId), "60.00|15.00");
            EXPECT_EQ(balance(), "-15.00");
            enterPayment(L"CreditCard", L"45");
            command(dialog.paymentsGrid, L"ADDROW");
            EXPECT_EQ(dialog.paymentsGrid.sourceGetRowCount(), 2);
            EXPECT_EQ(dialog.paymentsGrid.getTitle().str(), L"[Ring] Payments / Remaining Balance = [0.00]");
            std::vector<std::wstring> references;
            for (int64_t r = 0; r < dialog.paymentsGrid.sourceGetRowCount(); ++r) {
                marlString reference;
                dialog.paymentsGrid.getValueByColumnName(r, L"PaymentReference", reference);
                references.push_back(reference.str());
            }
            EXPECT_NE(std::find(references.begin(), references.end(), L"************1111"), references.end());
            // Paid in full: no further payment is taken.
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            command(dialog.paymentsGrid, L"ADDROW");
            EXPECT_EQ(driver.lastPrompt()->caption, L"No balance is due");
        },
        &changed);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(itemState(itemId), "60.00|60.00");
    EXPECT_EQ(balance(), "-60.00");
    EXPECT_EQ(requests("AUTH_ONLY"), 1);
    const std::string card = value("SELECT marluid FROM OrderPayment WHERE PaymentType='CreditCard'");

    // Deleting the card: refused without the right, kept when the gateway declines the void,
    // else voided, deleted and the total and balance given back.
    struct Case {
        const char* name;
        bool withRight;
        const char* voidReply; // nullptr: the peer's approval
        int voids;
        const wchar_t* box; // caption of the refusal, nullptr for none
        const char* after;
        const char* balanceAfter;
    };
    const Case cases[] = {
        {"no right", false, nullptr, 0, L"Unauthorized", "60.00|60.00", "-60.00"},
        {"void declined", true, "2|1|2|This transaction has been declined.||N|1", 1,
         L"Payment Processing Error", "60.00|60.00", "-60.00"},
        {"void approved", true, nullptr, 1, nullptr, "60.00|15.00", "-15.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer().clearRequests();
        if (c.voidReply != nullptr)
            peer().setNextReply(c.voidReply);
        if (!c.withRight)
            loginWithoutRights();
        runPayments(itemId, [&](App_LayawayPanelPaymentsDialog& dialog) {
            int64_t row = -1;
            for (int64_t r = 0; r < dialog.paymentsGrid.sourceGetRowCount(); ++r) {
                marlString uid;
                dialog.paymentsGrid.getValueByColumnName(r, L"itemid", uid);
                if (narrow(uid) == card)
                    row = r;
            }
            ASSERT_GE(row, 0);
            dialog.paymentsGrid.setSelectedRow(row);
            if (c.withRight)
                driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Confirm Deletion"
            if (c.box != nullptr)
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            command(dialog.paymentsGrid, L"DELETEROW");
            if (c.box != nullptr) {
                EXPECT_EQ(driver.lastPrompt()->caption, c.box);
            }
        });
        EXPECT_EQ(requests("VOID"), c.voids);
        EXPECT_EQ(itemState(itemId), c.after);
        EXPECT_EQ(balance(), c.balanceAfter);
        marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
        invalidateUserRights();
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM OrderPayment WHERE marluid='" + card + "'"), "0");
    // The cash payment, deleted: no gateway call, nothing left paid.
    peer().clearRequests();
    runPayments(itemId, [&](App_LayawayPanelPaymentsDialog& dialog) {
        ASSERT_EQ(dialog.paymentsGrid.sourceGetRowCount(), 1);
        dialog.paymentsGrid.setSelectedRow(0);
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        command(dialog.paymentsGrid, L"DELETEROW");
        EXPECT_EQ(dialog.paymentsGrid.getTitle().str(), L"[Ring] Payments / Remaining Balance = [60.00]");
    });
    EXPECT_EQ(requests("VOID"), 0);
    EXPECT_EQ(itemState(itemId), "60.00|0.00");
    EXPECT_EQ(balance(), "0.00");
    EXPECT_EQ(countRows("OrderPayment"), 0);
}

// No payment takes more than the item still owes: the entry refuses it, naming the remaining
// balance, before a card is authorised, and stays open; one the stored payments of another
// station make too large is refused at the save. Nothing is stored on a refusal.
TEST_F(LayawayTest, APaymentAboveTheRemainingBalanceIsRefusedNamingIt) {
    selectTestGateway();
    const std::string itemId = storeItem(1, 799.50);
    auto refusedInEntry = [this](const std::wstring& type, const std::wstring& amount) {
        driver.whenIdle([this, type, amount] {
            auto* entry = dynamic_cast<App_PaymentDialog*>(driver.findWindow(L"Payment"));
            ASSERT_NE(entry, nullptr);
            entry->typeBox.selectItemByKey(marlString(type.c_str()));
            entry->applyPaymentType();
            entry->amountField.setText(marlString(amount.c_str()));
            entry->referenceField.setText(L"4111111111111111");
            entry->expirationField.setText(L"1230");
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(type == L"CreditCard" ? &entry->authorizeButton : &entry->saveButton);
            ASSERT_FALSE(entry->isClosed());
            EXPECT_EQ(driver.lastPrompt()->text,
                      L"The payment amount cannot be more than the remaining balance of 599.50");
            driver.click(&entry->cancelButton);
        });
    };
    runPayments(itemId, [&](App_LayawayPanelPaymentsDialog& dialog) {
        enterPayment(L"Cash", L"200");
        command(dialog.paymentsGrid, L"ADDROW");
        for (const auto& [type, amount] :
             {std::pair{L"Cash", L"1000"}, std::pair{L"CreditCard", L"599.51"}}) {
            SCOPED_TRACE(narrow(marlString(type)));
            refusedInEntry(type, amount);
            command(dialog.paymentsGrid, L"ADDROW");
            EXPECT_EQ(dialog.paymentsGrid.sourceGetRowCount(), 1);
            EXPECT_EQ(itemState(itemId), "799.50|200.00");
            EXPECT_EQ(balance(), "-200.00");
        }
        EXPECT_EQ(requests("AUTH_ONLY"), 0);

        // Another station takes 100 meanwhile: 599.50 is more than the 499.50 left.
        storePayment(itemId, 100.00);
        enterPayment(L"Cash", L"599.50");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        command(dialog.paymentsGrid, L"ADDROW");
        EXPECT_EQ(driver.lastPrompt()->text,
                  L"The payment amount cannot be more than the remaining balance of 499.50");
        EXPECT_EQ(dialog.paymentsGrid.sourceGetRowCount(), 2);
        EXPECT_EQ(dialog.paymentsGrid.getTitle().str(), L"[Ring] Payments / Remaining Balance = [499.50]");
        EXPECT_EQ(balance(), "-300.00");

        // What is owed, to the cent, is taken.
        enterPayment(L"Cash", L"499.50");
        command(dialog.paymentsGrid, L"ADDROW");
    });
    EXPECT_EQ(itemState(itemId), "799.50|799.50");
    EXPECT_EQ(balance(), "-799.50");
    EXPECT_EQ(countRows("OrderPayment"), 3);
}

TEST_F(LayawayTest, AFailedPaymentSaveStoresNothingAndReleasesTheCard) {
    selectTestGateway();
    const std::string itemId = storeItem(1, 80.00);
    // The item's total cannot be written: the payment row written before it goes too.
    execute("CREATE TRIGGER refuse_item BEFORE UPDATE ON Layaway BEGIN SELECT RAISE(ABORT, 'refused'); END");
    runPayments(itemId, [&](App_LayawayPanelPaymentsDialog& dialog) {
        enterPayment(L"CreditCard", L"20");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        command(dialog.paymentsGrid, L"ADDROW");
        EXPECT_EQ(driver.lastPrompt()->caption, L"Error saving the new layway payment");
        EXPECT_EQ(dialog.paymentsGrid.sourceGetRowCount(), 0);
    });
    EXPECT_EQ(requests("AUTH_ONLY"), 1);
    EXPECT_EQ(requests("VOID"), 1);
    EXPECT_EQ(countRows("OrderPayment"), 0);
    EXPECT_EQ(itemState(itemId), "80.00|0.00");
    EXPECT_EQ(balance(), "0.00");
}

TEST_F(LayawayTest, APaymentDeletedFromThePaymentHistoryTakesTheItemsTotalAlong) {
    const std::string itemId = storeItem(1, 40.00);
    const std::string first = storePayment(itemId, 10.00);
    storePayment(itemId, 5.00);
    ASSERT_TRUE(refreshLayawayPaymentsTotal(marlString::fromUtf8(itemId)));
    EXPECT_EQ(itemState(itemId), "40.00|15.00");
    App_PaymentHistoryDialog history;
    driver.whenIdle([&] {
        history.clearFilters();
        for (int64_t r = 0; r < history.grid.sourceGetRowCount(); ++r) {
            marlString uid;
            history.grid.getValueByColumnName(r, L"marluid", uid);
            if (narrow(uid) == first)
                history.grid.setSelectedRow(r);
        }
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        EXPECT_EQ(history.deletePayment(), 1);
        history.onCancel();
    });
    history.showModal(&frame);
    EXPECT_EQ(itemState(itemId), "40.00|5.00");
    EXPECT_EQ(balance(), "-5.00");
}

// The stored payments decide what is still owed, whether an item may go and what its total is:
// when they cannot be read, a payment is refused with the database's reason and nothing is
// stored, an item is not deleted, and no total of 0 is written over the stored one.
TEST_F(LayawayTest, PaymentsThatCannotBeReadDecideNothing) {
    const std::string itemId = storeItem(1, 80.00);
    storePayment(itemId, 60.00);
    ASSERT_TRUE(refreshLayawayPaymentsTotal(marlString::fromUtf8(itemId)));
    ASSERT_EQ(itemState(itemId), "80.00|60.00");

    // Unread, the payments would count for nothing: 80.00 owed, and a total of 0 stored.
    runPayments(itemId, [&](App_LayawayPanelPaymentsDialog& dialog) {
        failReadsOf("OrderPayment", itemId);
        enterPayment(L"Cash", L"15");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        command(dialog.paymentsGrid, L"ADDROW");
        letReadsRun();
        ASSERT_NE(driver.lastPrompt(), nullptr);
        EXPECT_EQ(driver.lastPrompt()->text, L"interrupted");
        EXPECT_EQ(driver.lastPrompt()->caption, L"Error saving the new layway payment");
    });
    EXPECT_EQ(countRows("OrderPayment"), 1);
    EXPECT_EQ(itemState(itemId), "80.00|60.00");
    EXPECT_EQ(balance(), "-60.00");

    // Opened while they cannot be read, the list is empty and the stored total stays.
    failReadsOf("OrderPayment", itemId);
    runPayments(itemId, [&](App_LayawayPanelPaymentsDialog& dialog) {
        EXPECT_EQ(dialog.paymentsGrid.sourceGetRowCount(), 0);
    });
    letReadsRun();
    EXPECT_EQ(itemState(itemId), "80.00|60.00");

    runLayaway([&](App_LayawayDialog& dialog) {
        App_LayawayPanel& panel = dialog.panel;
        ASSERT_EQ(panel.showCustomer(marlString::fromUtf8(customerId)), 1);
        panel.itemsGrid.setSelectedRow(0);
        failReadsOf("OrderPayment", itemId);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        command(panel.itemsGrid, L"DELETEROW");
        letReadsRun();
        ASSERT_NE(driver.lastPrompt(), nullptr);
        EXPECT_EQ(driver.lastPrompt()->text, L"interrupted");
    });
    EXPECT_EQ(value("SELECT COUNT(*) FROM Layaway WHERE marluid='" + itemId + "'"), "1");
}

TEST_F(LayawayTest, AStaleTotalIsPutRightOnOpeningWithoutReportingAChange) {
    const std::string itemId = storeItem(1, 40.00);
    storePayment(itemId, 12.50);
    execute("UPDATE Layaway SET PaymentsTotal=99");
    int changed = -1;
    runPayments(
        itemId,
        [&](App_LayawayPanelPaymentsDialog& dialog) {
            EXPECT_EQ(dialog.paymentsGrid.getTitle().str(), L"[Ring] Payments / Remaining Balance = [27.50]");
        },
        &changed);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(itemState(itemId), "40.00|12.50");

    // An item without payments: nothing to select for a delete.
    const std::string unpaid = storeItem(1, 8.00);
    runPayments(unpaid, [&](App_LayawayPanelPaymentsDialog& dialog) {
        marlString title;
        dialog.getTitle(title);
        EXPECT_EQ(title.str(), L"Layway");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        command(dialog.paymentsGrid, L"DELETEROW");
        EXPECT_EQ(driver.lastPrompt()->text, L"Please select the payment yopu wish to delete");
    });

    // An item that is not there: the warning, and a dialog that takes no payment.
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    App_LayawayPanelPaymentsDialog missing(L"no-such-item");
    EXPECT_EQ(driver.lastPrompt()->text, L"Invalid Layaway Item ID");
    EXPECT_EQ(driver.lastPrompt()->caption, L"Layaway Payments");
    EXPECT_TRUE(missing.itemId.isEmpty());
    EXPECT_EQ(missing.loadPayments(), 0);
}

// A ring kept by unit: each layaway names one unit in stock and holds it, so that neither the
// next layaway's nor a sale's picker offers it and no till sells it; a unit another till sold
// after the picker listed it refuses the placing. Cancelling puts the unit back, picking up (paid
// in full) keeps that very unit sold. Every figure agrees with the units and the rebuild.
TEST_F(LayawayTest, AUnitLaidAwayIsHeldOutOfStockUntilPickedUpOrCancelled) {
    const std::string ring = addProduct(L"RING-D", L"Diamond Ring", 1000.00, 1, 0.0);
    execute("UPDATE Product SET IsSerialized='Y' WHERE marluid='" + ring + "'");
    execute("INSERT INTO ProductPart (marluid, ProductID, SerialNumber, IsInStock, isActive, locationid) "
            "VALUES ('r1', '" +
            ring + "', 'DR-1001', 'Y', 'Y', '1'), ('r2', '" + ring +
            "', 'DR-1002', 'Y', 'Y', '1'), ('r3', '" + ring + "', 'DR-1003', 'Y', 'Y', '1')");
    const marlString ringId = marlString::fromUtf8(ring);
    auto inStock = [this](const char* unit) {
        return value(std::string("SELECT IsInStock FROM ProductPart WHERE marluid='") + unit + "'");
    };
    // On hand, the rebuild's figure and the units in stock, before and after a rebuild.
    auto expectStock = [&](const char* expected) {
        for (int rebuilt = 0; rebuilt < 2; ++rebuilt) {
            SCOPED_TRACE(rebuilt ? "after the rebuild" : "as the saves left it");
            double onHand = -99;
            double fromMovements = -99;
            ASSERT_TRUE(readProductOnHand(ringId, onHand));
            ASSERT_TRUE(readProductCurrentInventory(ringId, fromMovements));
            char text[2][32];
            std::snprintf(text[0], sizeof text[0], "%.2f", onHand + 0.0);
            std::snprintf(text[1], sizeof text[1], "%.2f", fromMovements + 0.0);
            EXPECT_EQ(text[0], std::string(expected));
            EXPECT_EQ(text[1], std::string(expected));
            EXPECT_EQ(value("SELECT printf('%.2f', COUNT(*)) FROM ProductPart WHERE IsInStock='Y' AND "
                            "ProductID='" +
                            ring + "'"),
                      expected);
            EXPECT_EQ(value("SELECT printf('%.2f', COALESCE(CurrentInventory, 0)) FROM Product WHERE "
                            "marluid='" +
                            ring + "'"),
                      "0.00");
            rebuildInventoryCounts(ringId);
        }
    };
    // The units the picker lists; the one given chosen, or the picker closed when it is empty.
    // `meanwhile` runs while the picker is open.
    std::vector<std::string> offered;
    auto pickUnit = [&](const std::string& serial, std::function<void()> meanwhile = {}) {
        driver.whenIdle([&, serial, meanwhile] {
            auto* picker = dynamic_cast<ProductPartSearchDialog*>(driver.activeWindow());
            ASSERT_NE(picker, nullptr);
            offered.clear();
            for (int64_t row = 0; row < picker->list().sourceGetRowCount(); ++row) {
                marlString cell;
                picker->list().getValueByColumnName(row, L"SerialNumber", cell);
                offered.push_back(narrow(cell));
                if (narrow(cell) == serial)
                    picker->list().setSelectedRow(row);
            }
            if (meanwhile)
                meanwhile();
            if (serial.empty())
                driver.closeWindow(picker);
            else
                driver.click(&picker->selectButton());
        });
    };
    auto lastText = [this] { return driver.lastPrompt() ? driver.lastPrompt()->text : std::wstring(); };
    // Another till's sale of the unit, saved on its own.
    auto anotherTillSells = [&](const wchar_t* serial, marlString& error) {
        OrderHeaderRecord sale;
        sale.CustomerID = marlString::fromUtf8(customerId);
        sale.OrderDate = L"20240305";
        sale.OrderStatus = L"Settled";
        OrderLineFields line;
        line.productId = ringId;
        line.sku = L"RING-D";
        line.serialNumber = serial;
        line.name = L"Diamond Ring";
        line.orderQuantity = 1;
        line.unitPrice = 1000.00;
        sale.addDetail(line);
        return sale.save({}, 0, error);
    };
    auto itemOf = [this](const char* serial) {
        return value(std::string("SELECT marluid FROM Layaway WHERE SerialNumber='") + serial + "'");
    };
    auto selectItem = [](App_LayawayPanel& panel, const std::string& itemId) {
        for (int64_t row = 0; row < panel.itemsGrid.sourceGetRowCount(); ++row) {
            marlString uid;
            panel.itemsGrid.getValueByColumnName(row, L"marluid", uid);
            if (narrow(uid) == itemId)
                panel.itemsGrid.setSelectedRow(row);
        }
    };

    runLayaway([&](App_LayawayDialog& dialog) {
        App_LayawayPanel& panel = dialog.panel;
        ASSERT_EQ(panel.showCustomer(marlString::fromUtf8(customerId)), 1);
        driver.click(&panel.skuBox);
        driver.typeText(L"RING-D");
        ASSERT_EQ(resultSkus(panel), std::vector<std::string>{"RING-D"});
        auto place = [&] {
            panel.resultsGrid.setSelectedRow(0);
            command(panel.resultsGrid, L"PlaceOnLayway");
        };
        // The unit is asked, not a quantity, and taken out of stock with the item.
        pickUnit("DR-1001");
        place();
        EXPECT_EQ(offered, (std::vector<std::string>{"DR-1001", "DR-1002", "DR-1003"}));
        EXPECT_EQ(
            value("SELECT SerialNumber || '|' || OrderQuantity || '|' || printf('%.2f', ItemTotal) FROM "
                  "Layaway"),
            "DR-1001|1|1000.00");
        EXPECT_EQ(inStock("r1"), "N");

        // DR-1003 is sold by another till while the picker lists it: the placing is refused whole.
        pickUnit("DR-1003", [&] {
            marlString error;
            EXPECT_EQ(anotherTillSells(L"DR-1003", error), 1) << narrow(error);
        });
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        place();
        EXPECT_EQ(offered, (std::vector<std::string>{"DR-1002", "DR-1003"}));
        EXPECT_EQ(lastText(), L"The unit [DR-1003] of [Diamond Ring] is no longer in stock");
        EXPECT_EQ(countRows("Layaway"), 1);

        pickUnit("DR-1002");
        place();
        EXPECT_EQ(offered, std::vector<std::string>{"DR-1002"});
        EXPECT_EQ(panel.itemsGrid.sourceGetRowCount(), 2);
    });
    EXPECT_EQ(inStock("r2"), "N");
    expectStock("0.00");

    // Neither held unit is offered to a sale, nor sold by another till.
    App_SaleDialog sale{marlString()};
    sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
    runSale(sale, [&] {
        driver.click(&sale.skuField);
        pickUnit("");
        driver.typeText(L"RING-D");
        driver.pressKey(platform::vk::Return);
        EXPECT_TRUE(offered.empty());
        int lines = -1;
        sale.cart.getItemCount(lines);
        EXPECT_EQ(lines, 0);
    });
    marlString refused;
    EXPECT_EQ(anotherTillSells(L"DR-1001", refused), 0);
    EXPECT_EQ(narrow(refused),
              "The unit [DR-1001] of [Diamond Ring] is no longer in stock, remove it from this order");
    EXPECT_EQ(countRows("OrderHeader"), 1);

    const std::string first = itemOf("DR-1001");
    const std::string second = itemOf("DR-1002");
    runLayaway([&](App_LayawayDialog& dialog) {
        App_LayawayPanel& panel = dialog.panel;
        ASSERT_EQ(panel.showCustomer(marlString::fromUtf8(customerId)), 1);
        // Cancelled, DR-1002 is back in stock.
        selectItem(panel, second);
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        command(panel.itemsGrid, L"DELETEROW");
        EXPECT_EQ(panel.itemsGrid.sourceGetRowCount(), 1);

        // A deposit of 300.00 does not let the ring go; paid in full, that very unit is sold.
        storePayment(first, 300.00);
        selectItem(panel, first);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        command(panel.itemsGrid, L"PickUpItem");
        EXPECT_EQ(
            lastText(),
            L"This layaway item cannot be picked up before it is paid in full, the remaining balance is "
            L"[700.00]");
        EXPECT_EQ(value("SELECT COALESCE(PickedUpDate, '') FROM Layaway WHERE marluid='" + first + "'"), "");
        storePayment(first, 700.00);
        selectItem(panel, first);
        command(panel.itemsGrid, L"PickUpItem");
        EXPECT_EQ(value("SELECT length(PickedUpDate) FROM Layaway WHERE marluid='" + first + "'"), "8");
        selectItem(panel, first);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        command(panel.itemsGrid, L"PickUpItem");
        EXPECT_EQ(lastText(), L"This layaway item has already been picked up");
    });
    EXPECT_EQ(countRows("Layaway"), 1);
    EXPECT_EQ(inStock("r1"), "N");
    EXPECT_EQ(inStock("r2"), "Y");
    EXPECT_EQ(inStock("r3"), "N");
    expectStock("1.00");
    // A picked-up item is not cancelled: its unit stays sold.
    marlString error;
    EXPECT_EQ(cancelLayawayItem(marlString::fromUtf8(first), error), 0);
    EXPECT_EQ(inStock("r1"), "N");

    // The unit put back is offered to a sale again, and only it.
    App_SaleDialog next{marlString()};
    next.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
    runSale(next, [&] {
        driver.click(&next.skuField);
        pickUnit("DR-1002");
        driver.typeText(L"RING-D");
        driver.pressKey(platform::vk::Return);
        EXPECT_EQ(offered, std::vector<std::string>{"DR-1002"});
        int lines = -1;
        next.cart.getItemCount(lines);
        EXPECT_EQ(lines, 1);
    });
}

// A ring kept by unit (three received, one sold at the till) and a taxed chain kept by count (five
// received), each laid away, paid in full on the payments screen and picked up: each becomes a
// settled sale of today for the customer with its line as laid away, paid by the item's payments
// as they were taken, so that the customer's account is back where it was before the layaway and
// the Inventory Count, the Sales Report, the units and the rebuild all count the sale. The sale
// opens on the sale screen by its number; its payments are no longer deleted from the layaway.
TEST_F(LayawayTest, AnItemPickedUpIsASaleOfItsLinePaidByItsPayments) {
    namespace f = layawayfigures;
    const std::string receiptPdf = stationQueue();
    marlString today;
    getTodayDate(today);
    const marlString customer = marlString::fromUtf8(customerId);
    const std::string ring = addProduct(L"R-RING", L"Ring", 2500.00, 1, 0.0);
    execute("UPDATE Product SET IsSerialized='Y' WHERE marluid='" + ring + "'");
    const std::string chain = addProduct(L"G-CHAIN", L"Gold Chain", 150.00, 0, 0.0);
    auto receive = [](const std::string& product, const wchar_t* serial, double quantity) {
        ProductInventoryRecord receipt;
        receipt.ProductID = marlString::fromUtf8(product);
        receipt.SerialNumber = serial;
        receipt.Quantity = quantity;
        marlString error;
        EXPECT_EQ(receipt.save(error), 1) << narrow(error);
    };
    for (const wchar_t* serial : {L"R-1001", L"R-1002", L"R-1003"})
        receive(ring, serial, 1);
    receive(chain, L"", 5);
    {
        OrderHeaderRecord sold;
        sold.CustomerID = customer;
        sold.OrderDate = today;
        sold.OrderStatus = L"Settled";
        OrderLineFields line;
        line.productId = marlString::fromUtf8(ring);
        line.sku = L"R-RING";
        line.serialNumber = L"R-1001";
        line.name = L"Ring";
        line.orderQuantity = 1;
        line.unitPrice = 2500.00;
        line.isTaxExempt = 1;
        sold.addDetail(line);
        marlString error;
        ASSERT_EQ(sold.save({}, 0, error), 1) << narrow(error);
    }
    struct Case {
        const char* name;
        std::string product;
        const wchar_t* sku;
        const wchar_t* serial;   // the unit chosen, or empty for a quantity
        const wchar_t* quantity; // typed when there is no unit
        const wchar_t* payments[2];
        const char* line;     // serial | quantity | price | taxes | total
        const char* counted;  // Inventory Count before the pick-up: sold | received | current
        const char* pickedUp; // and after
        const char* onHand;   // after, on hand | the rebuild's
        const char* sales;    // Sales Report of the day after: quantity | amount
    };
    const Case cases[] = {
        {"kept by unit",
         ring,
         L"R-RING",
         L"R-1002",
         L"",
         {L"1000", L"1500"},
         "R-1002|1|2500.00|0.00|2500.00",
         "1.00|3.00|1.00",
         "2.00|3.00|1.00",
         "1.00|1.00",
         "2.00|5000.00"},
        {"kept by count",
         chain,
         L"G-CHAIN",
         L"",
         L"2",
         {L"300", L"24.75"},
         "|2|150.00|24.75|324.75",
         "0.00|5.00|5.00",
         "2.00|5.00|3.00",
         "3.00|3.00",
         "2.00|324.75"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const marlString product = marlString::fromUtf8(c.product);
        const std::string balanceBefore = balance();
        const std::string accountBefore = f::account(customer);
        const int ordersBefore = countRows("OrderHeader");
        std::string itemId;
        runLayaway([&](App_LayawayDialog& dialog) {
            App_LayawayPanel& panel = dialog.panel;
            ASSERT_EQ(panel.showCustomer(customer), 1);
            driver.click(&panel.skuBox);
            driver.typeText(c.sku);
            ASSERT_EQ(resultSkus(panel), std::vector<std::string>{narrow(marlString(c.sku))});
            panel.resultsGrid.setSelectedRow(0);
            if (c.serial[0] != 0) {
                driver.whenIdle([&] {
                    auto* picker = dynamic_cast<ProductPartSearchDialog*>(driver.activeWindow());
                    ASSERT_NE(picker, nullptr);
                    for (int64_t row = 0; row < picker->list().sourceGetRowCount(); ++row) {
                        marlString cell;
                        picker->list().getValueByColumnName(row, L"SerialNumber", cell);
                        if (cell.str() == c.serial)
                            picker->list().setSelectedRow(row);
                    }
                    driver.click(&picker->selectButton());
                });
            } else {
                answerQuantity(c.quantity);
            }
            command(panel.resultsGrid, L"PlaceOnLayway");
        });
        itemId = value("SELECT marluid FROM Layaway WHERE ProductID='" + c.product + "'");
        ASSERT_FALSE(itemId.empty());
        EXPECT_EQ(f::inventoryCount(product), c.counted);
        runPayments(itemId, [&](App_LayawayPanelPaymentsDialog& dialog) {
            for (const wchar_t* amount : c.payments) {
                enterPayment(L"Cash", amount);
                command(dialog.paymentsGrid, L"ADDROW");
            }
            EXPECT_EQ(dialog.paymentsGrid.sourceGetRowCount(), 2);
        });
        const std::string paymentsAsTaken =
            value("SELECT group_concat(marluid || PaymentDate || EmployeeID || updatedatetime, ',') FROM "
                  "(SELECT * FROM OrderPayment WHERE LayawayItemID='" +
                  itemId + "' ORDER BY marluid)");

        runLayaway([&](App_LayawayDialog& dialog) {
            App_LayawayPanel& panel = dialog.panel;
            ASSERT_EQ(panel.showCustomer(customer), 1);
            for (int64_t row = 0; row < panel.itemsGrid.sourceGetRowCount(); ++row) {
                marlString uid;
                panel.itemsGrid.getValueByColumnName(row, L"marluid", uid);
                if (narrow(uid) == itemId)
                    panel.itemsGrid.setSelectedRow(row);
            }
            command(panel.itemsGrid, L"PickUpItem");
        });

        // One settled sale of today for the customer, its line as laid away, paid by the payments.
        ASSERT_EQ(countRows("OrderHeader"), ordersBefore + 1);
        const std::string order = value("SELECT marluid FROM OrderHeader WHERE ReferenceID='" + itemId + "'");
        ASSERT_FALSE(order.empty());
        const std::string total = std::string(c.line).substr(std::string(c.line).rfind('|') + 1);
        EXPECT_EQ(value("SELECT OrderStatus || '|' || OrderDate || '|' || CustomerID || '|' || "
                        "printf('%.2f|%.2f', OrderTotal, PaymentsTotal) FROM OrderHeader WHERE marluid='" +
                        order + "'"),
                  "Settled|" + narrow(today) + "|" + customerId + "|" + total + "|" + total);
        EXPECT_EQ(value("SELECT COALESCE(SerialNumber, '') || '|' || OrderQuantity || '|' || "
                        "printf('%.2f|%.2f|%.2f', UnitPrice, Tax1Amount + Tax2Amount + Tax3Amount, "
                        "OrderQuantity * UnitPrice + Tax1Amount + Tax2Amount + Tax3Amount) FROM OrderDetail "
                        "WHERE OrderID='" +
                        order + "' AND ProductID='" + c.product + "'"),
                  c.line);
        EXPECT_EQ(value("SELECT COUNT(*) FROM OrderPayment WHERE OrderID='" + order +
                        "' AND LayawayItemID='" + itemId + "'"),
                  "2");
        // Each payment is the one taken, on its day, by its cashier, in its shift.
        EXPECT_EQ(
            value("SELECT group_concat(marluid || PaymentDate || EmployeeID || updatedatetime, ',') FROM "
                  "(SELECT * FROM OrderPayment WHERE LayawayItemID='" +
                  itemId + "' ORDER BY marluid)"),
            paymentsAsTaken);
        EXPECT_EQ(
            value("SELECT PickedUpDate || '|' || OrderNumber FROM Layaway WHERE marluid='" + itemId + "'"),
            narrow(today) + "|" + value("SELECT NativeID FROM OrderHeader WHERE marluid='" + order + "'"));

        // The account is back where it was, and the rebuilds agree with every figure.
        for (const char* when : {"as the pick-up left it", "after the rebuilds"}) {
            SCOPED_TRACE(when);
            EXPECT_EQ(balance(), balanceBefore);
            EXPECT_EQ(f::account(customer).substr(0, f::account(customer).find(' ')),
                      accountBefore.substr(0, accountBefore.find(' ')));
            EXPECT_EQ(f::inventoryCount(product), c.pickedUp);
            EXPECT_EQ(f::onHand(product), c.onHand);
            EXPECT_EQ(f::salesOfDay(product, today), c.sales);
            rebuildInventoryCounts(product);
            rebuildCustomerBalances(customer);
        }

        // The payments are the sale's: the layaway's payments screen no longer deletes them.
        runPayments(itemId, [&](App_LayawayPanelPaymentsDialog& dialog) {
            dialog.paymentsGrid.setSelectedRow(0);
            driver.answerNextMessageBox(MessageBoxAnswer::Yes);
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            command(dialog.paymentsGrid, L"DELETEROW");
            EXPECT_EQ(driver.lastPrompt()->caption, L"Error deleting selected payment");
        });
        EXPECT_EQ(value("SELECT COUNT(*) FROM OrderPayment WHERE OrderID='" + order + "'"), "2");

        // The sale screen opens it by its number, as any sale, and prints its receipt.
        App_SaleDialog reopened{marlString()};
        runSale(reopened, [&] {
            ASSERT_EQ(reopened.loadOrderByNumber(marlString::fromUtf8(
                          value("SELECT OrderNumber FROM Layaway WHERE marluid='" + itemId + "'"))),
                      1);
            int lines = -1;
            reopened.cart.getItemCount(lines);
            EXPECT_EQ(lines, 1);
            EXPECT_EQ(narrow(reopened.session.order().marluid), order);
            EXPECT_EQ(narrow(reopened.session.order().OrderStatus), "Settled");
            pressCommand(reopened, App_SaleDialog::kPrint);
        });
        const std::string receipt = printtest::pdfText(receiptPdf);
        EXPECT_NE(receipt.find(value("SELECT Name FROM Product WHERE marluid='" + c.product + "'")),
                  std::string::npos)
            << receipt;
        EXPECT_NE(receipt.find(total), std::string::npos) << receipt;
    }
    EXPECT_EQ(value("SELECT IsInStock FROM ProductPart WHERE SerialNumber='R-1002'"), "N");
}

// A pick-up that any of its writes refuses (the sale's line, the payments made the sale's, the
// item marked) leaves everything as it was, the unit still held and the chain's stock unmoved,
// and says why; once the fault is gone the same item is picked up.
TEST_F(LayawayTest, APickUpRefusedAnywhereWritesNothingAndSaysWhy) {
    const std::string ring = addProduct(L"R-RING", L"Ring", 800.00, 1, 0.0);
    execute("UPDATE Product SET IsSerialized='Y' WHERE marluid='" + ring + "'");
    execute("INSERT INTO ProductPart (marluid, ProductID, SerialNumber, IsInStock, isActive, locationid) "
            "VALUES ('u1', '" +
            ring + "', 'R-2001', 'Y', 'Y', '1')");
    const std::string chain = addProduct(L"G-CHAIN", L"Gold Chain", 100.00, 1, 5.0);
    auto place = [&](const std::string& product, const wchar_t* sku, const wchar_t* serial, double quantity,
                     double price) {
        LayawayRecord item;
        item.CustomerID = marlString::fromUtf8(customerId);
        item.ProductID = marlString::fromUtf8(product);
        item.Sku = sku;
        item.Name = sku;
        item.SerialNumber = serial;
        item.OrderQuantity = quantity;
        item.UnitPrice = price;
        item.IsTaxExempt = true;
        marlString error;
        EXPECT_EQ(item.save(error), 1) << narrow(error);
        storePayment(narrow(item.marluid), quantity * price);
        return narrow(item.marluid);
    };
    const std::string beforeLayaway = balance();
    const std::string items[] = {place(ring, L"R-RING", L"R-2001", 1, 800.00),
                                 place(chain, L"G-CHAIN", L"", 2, 100.00)};
    const std::string balanceBefore = balance();
    auto state = [&] {
        return value("SELECT COUNT(*) FROM OrderHeader") + "|" + value("SELECT COUNT(*) FROM OrderDetail") +
               "|" + value("SELECT COUNT(*) FROM OrderPayment WHERE COALESCE(OrderID, '')<>''") + "|" +
               value("SELECT IsInStock FROM ProductPart WHERE marluid='u1'") + "|" +
               value("SELECT printf('%.2f', CurrentInventory) FROM Product WHERE marluid='" + chain + "'") +
               "|" + value("SELECT COUNT(*) FROM Layaway WHERE COALESCE(PickedUpDate, '')<>''") + "|" +
               balance();
    };
    const std::string untouched = "0|0|0|N|5.00|0|" + balanceBefore;
    ASSERT_EQ(state(), untouched);
    const char* refusedTables[] = {"BEFORE INSERT ON OrderDetail", "BEFORE UPDATE ON OrderPayment",
                                   "BEFORE UPDATE ON Layaway"};
    auto pickUp = [&](const std::string& itemId) {
        runLayaway([&](App_LayawayDialog& dialog) {
            App_LayawayPanel& panel = dialog.panel;
            ASSERT_EQ(panel.showCustomer(marlString::fromUtf8(customerId)), 1);
            for (int64_t row = 0; row < panel.itemsGrid.sourceGetRowCount(); ++row) {
                marlString uid;
                panel.itemsGrid.getValueByColumnName(row, L"marluid", uid);
                if (narrow(uid) == itemId)
                    panel.itemsGrid.setSelectedRow(row);
            }
            command(panel.itemsGrid, L"PickUpItem");
        });
    };
    for (const char* refused : refusedTables) {
        SCOPED_TRACE(refused);
        execute(std::string("CREATE TRIGGER refuse ") + refused +
                " BEGIN SELECT RAISE(ABORT, 'refused'); END");
        for (const std::string& itemId : items) {
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            pickUp(itemId);
            ASSERT_NE(driver.lastPrompt(), nullptr);
            EXPECT_EQ(driver.lastPrompt()->text, L"The layaway item could not be picked up: refused");
            EXPECT_EQ(state(), untouched);
        }
        execute("DROP TRIGGER refuse");
    }
    for (const std::string& itemId : items)
        pickUp(itemId);
    // The credit the payments made is spent on the sales.
    EXPECT_EQ(state(), "2|2|2|N|3.00|2|" + beforeLayaway);
}

} // namespace
