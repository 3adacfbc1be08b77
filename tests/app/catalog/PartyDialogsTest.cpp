// Departments, suppliers and customers edited through their dialogs over a real database: the
// record rules the user meets, the rights, the dates and card kept as stored, and the balance
// shown recomputed and never written.
#include "CatalogStartup.h"
#include "CatalogTestFixture.h"
#include "CustomerDialog.h"
#include "CustomerRecord.h"
#include "DepartmentDialog.h"
#include "ShellSlots.h"
#include "ShellStartupSteps.h"
#include "SupplierDialog.h"
#include "marlDates.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using platform::MessageBoxAnswer;
using Rows = std::vector<std::vector<std::string>>;

// Today's date in the form the records store, for comparison with a stored EstablishedDate.
std::string today() {
    marlString date;
    getTodayDate(date);
    return narrow(date);
}

class PartyDialogsTest : public CatalogTest {};

TEST_F(PartyDialogsTest, DepartmentsSaveOpenOrClosedRefuseASharedNameAndDeleteSoftly) {
    // With 1 as the first argument a save empties the form and leaves the dialog open for the next
    // department. With 0, as further down, the save closes it and hands the record over.
    DepartmentDialog dialog(1, 0);
    run(dialog, [&] {
        EXPECT_EQ(narrow(dialog.saveAndCloseButton().getText()), "Save and Close");
        const struct {
            const wchar_t *name, *location;
            // The rows run in order against the same table: "shoes" is refused because "Shoes" was
            // saved just before, which shows that the comparison ignores case. " Back " is stored
            // with its spaces.
            std::string error; // empty: saved, the form emptied
        } saves[] = {
            {L"Shoes", L"Aisle 1", ""},
            {L"shoes", L"Aisle 9", "Another department with the same name already exists"},
            {L"", L"Aisle 2", "Department name is not set"},
            {L"Hats", L" Back ", ""},
        };
        for (const auto& s : saves) {
            dialog.nameField().setText(s.name);
            dialog.locationField().setText(s.location);
            if (s.error.empty()) {
                driver.click(&dialog.saveButton());
                EXPECT_EQ(narrow(dialog.nameField().getText()), "");
            } else {
                EXPECT_EQ(clickExpectingBox(dialog.saveButton()),
                          std::make_pair(s.error, std::string("Error saving the department")));
            }
        }
        // The choice is queued first, since the picker opens inside the click on the edit button.
        chooseInNextPicker(L"Name", "Shoes");
        driver.click(&dialog.editButton());
        EXPECT_EQ(narrow(dialog.locationField().getText()), "Aisle 1");
        // Deleting shows two boxes: the question, answered here with Yes, and then the report that
        // clickExpectingBox returns.
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        EXPECT_EQ(clickExpectingBox(dialog.deleteButton()).first, "Record deleted");
        EXPECT_FALSE(dialog.deleteButton().isEnabled());
    });
    // Saving in this mode does not count as choosing a department, so the flag stays 0 although
    // two were saved.
    EXPECT_EQ(dialog.departmentSaved, 0);
    // The deleted department keeps its row and only turns inactive.
    EXPECT_EQ(query("SELECT Name, Location, isactive FROM Department ORDER BY Name"),
              (Rows{{"Hats", " Back ", "Y"}, {"Shoes", "Aisle 1", "N"}}));

    // The product editor's dialog saves and closes with its one "Save".
    DepartmentDialog adding(0, 0);
    run(adding, [&] {
        EXPECT_EQ(narrow(adding.saveAndCloseButton().getText()), "Save");
        // The name is free again, because the only other "Shoes" is inactive by now.
        adding.nameField().setText(L"Shoes");
        driver.click(&adding.saveAndCloseButton());
    });
    EXPECT_EQ(adding.departmentSaved, 1);
    EXPECT_EQ(narrow(adding.resultName), "Shoes");
    EXPECT_EQ(queryValue("SELECT Name FROM Department WHERE marluid='" + narrow(adding.resultUid) + "'"),
              "Shoes");
}

// A text longer than its column stops taking keys where the column ends, and the save keeps every
// character the form shows.
TEST_F(PartyDialogsTest, SupplierAndDepartmentFieldsStopAtTheirColumnsLengths) {
    // Ties a field on the form to its column and that column's length, so that the typing, the
    // query and the comparison all follow one list.
    struct Field {
        marlTextField* field;
        const char* column;
        size_t width;
    };
    // Types one character more than the column holds into each field and returns what the fields
    // then show. For a width of 80, 81 letters are typed and 80 must remain. Each field gets its
    // own letter, so a value saved in the wrong column would not match. The text goes in as key
    // presses because it is the keys that stop at the limit.
    auto typeEach = [this](const std::vector<Field>& fields) {
        std::vector<std::string> shown;
        wchar_t letter = L'a';
        for (const Field& f : fields) {
            driver.click(f.field);
            driver.typeText(std::wstring(f.width + 1, letter++));
            shown.push_back(narrow(f.field->getText()));
            EXPECT_EQ(shown.back().size(), f.width) << f.column;
        }
        return shown;
    };
    // Lists the columns in the order of the fields, so the row read back lines up with the texts
    // typeEach returned.
    auto columnsOf = [](const std::vector<Field>& fields) {
        std::string columns;
        for (const Field& f : fields)
            columns += std::string(columns.empty() ? "" : ", ") + f.column;
        return columns;
    };

    DepartmentDialog department(1, 0);
    // Declared outside the run, since the query that uses them comes after the dialog has closed.
    std::vector<Field> departmentFields;
    std::vector<std::string> departmentShown;
    run(department, [&] {
        departmentFields = {{&department.nameField(), "Name", 80},
                            {&department.locationField(), "Location", 80}};
        departmentShown = typeEach(departmentFields);
        driver.click(&department.saveButton());
    });
    EXPECT_EQ(query("SELECT " + columnsOf(departmentFields) + " FROM Department"), (Rows{departmentShown}));

    // Saving a supplier needs this right; without it the save is answered with the "Unauthorized"
    // box.
    logInWith({"EditSuppliers"});
    SupplierDialog supplier(0);
    std::vector<Field> supplierFields;
    std::vector<std::string> supplierShown;
    run(supplier, [&] {
        supplierFields = {
            {&supplier.nameField(), "Name", 40},
            {&supplier.contactNameField(), "ContactName", 40},
            {&supplier.address1Field(), "AddressLine1", 70},
            {&supplier.address2Field(), "AddressLine2", 70},
            {&supplier.websiteField(), "Website", 100},
            {&supplier.emailField(), "ContactEmail", 60},
            {&supplier.accountNumberField(), "AccountNumber", 40},
        };
        supplierShown = typeEach(supplierFields);
        driver.click(&supplier.saveButton());
    });
    EXPECT_EQ(query("SELECT " + columnsOf(supplierFields) + " FROM Supplier"), (Rows{supplierShown}));
}

// "Select" hands over only a record that was edited; "Close" hands over nothing.
TEST_F(PartyDialogsTest, DepartmentSelectNeedsAnEditedRecordAndCloseTakesNothing) {
    execute("INSERT INTO Department (marluid, Name, Location, isactive, locationid) VALUES "
            "('d1', 'Shoes', 'Aisle 1', 'Y', '1')");
    DepartmentDialog dialog(1, 1);
    run(dialog, [&] {
        // A refused Select leaves the dialog open, so the same dialog can go on to find and select
        // the department.
        EXPECT_EQ(
            clickExpectingBox(dialog.selectButton()),
            std::make_pair(std::string("No record is currently selected"), std::string("Nothing selected")));
        EXPECT_EQ(dialog.departmentSaved, 0);
        chooseInNextPicker(L"Name", "Shoes");
        driver.click(&dialog.editButton());
        driver.click(&dialog.selectButton());
    });
    EXPECT_EQ(dialog.departmentSaved, 1);
    EXPECT_EQ(narrow(dialog.resultUid), "d1");
    EXPECT_EQ(narrow(dialog.resultName), "Shoes");

    DepartmentDialog closing(1, 1);
    run(closing, [&] {
        // The department is loaded for editing before Close, so the empty result shows that Close
        // drops even a record that Select would have handed over.
        chooseInNextPicker(L"Name", "Shoes");
        driver.click(&closing.editButton());
        driver.click(&closing.closeButton());
    });
    EXPECT_EQ(closing.departmentSaved, 0);
    EXPECT_EQ(narrow(closing.resultUid), "");
}

TEST_F(PartyDialogsTest, SuppliersNeedTheRightToBeFoundOrCreated) {
    execute("INSERT INTO Supplier (marluid, Name, AddressLine1, PaymentTerm, isactive, locationid) VALUES "
            "('s1', 'Acme', '1 Road', 'NET-30', 'Y', '1')");
    const std::pair<std::string, std::string> unauthorized{
        "You do not have the proper permissions to access this feature", "Unauthorized"};
    // An employee without any rights. Both finding and saving must be refused, and the count
    // afterwards shows that "Sneaky" was not written.
    logInWith({});
    {
        SupplierDialog dialog(0);
        run(dialog, [&] {
            EXPECT_EQ(clickExpectingBox(dialog.findButton()), unauthorized);
            dialog.nameField().setText(L"Sneaky");
            EXPECT_EQ(clickExpectingBox(dialog.saveAndCloseButton()), unauthorized);
        });
        EXPECT_EQ(countRows("Supplier"), 1);
        // The pickers' "New Supplier" answers the same.
        installCatalogLibrary();
        // The startup steps fill the slot, which is why it is asserted as set before it is called.
        runStartupSteps();
        ASSERT_TRUE(shellSlots().newSupplierForm.isSet());
        marlString key, name;
        // Queued before the call, because the box appears while the slot's function is running.
        // The function returns 0 when no supplier was made.
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        EXPECT_EQ(shellSlots().newSupplierForm.get()(&frame, key, name), 0);
        ASSERT_NE(driver.lastPrompt(), nullptr);
        EXPECT_EQ(narrow(marlString(driver.lastPrompt()->caption)), "Unauthorized");
    }
    logInWith({"EditSuppliers"});
    SupplierDialog dialog(0);
    run(dialog, [&] {
        // Finding Acme loads the stored supplier into the form, so the save that follows updates
        // row s1 instead of adding another.
        chooseInNextPicker(L"name", "Acme");
        driver.click(&dialog.findButton());
        EXPECT_EQ(narrow(dialog.address1Field().getText()), "1 Road");
        EXPECT_EQ(narrow(dialog.paymentTermBox().getSelectedKey()), "NET-30");
        dialog.contactNameField().setText(L"Zed");
        driver.click(&dialog.saveButton());
        // An empty name shows that the save succeeded and that the form is ready for a new
        // supplier.
        EXPECT_EQ(narrow(dialog.nameField().getText()), "");
        // A supplier counts as existing when name and address both match: Acme at 1 Road is
        // refused, while Acme at 2 Road is saved as a second supplier.
        const struct {
            const wchar_t *name, *address;
            std::string error;
        } saves[] = {
            {L"Acme", L"1 Road", "Record Already Exists"},
            {L"", L"x", "Supplier name is not set"},
            {L"Acme", L"2 Road", ""},
        };
        for (const auto& s : saves) {
            dialog.nameField().setText(s.name);
            dialog.address1Field().setText(s.address);
            if (s.error.empty())
                driver.click(&dialog.saveButton());
            else
                EXPECT_EQ(clickExpectingBox(dialog.saveButton()),
                          std::make_pair(s.error, std::string("Error saving the supplier")));
        }
        driver.click(&dialog.closeButton());
    });
    // Close leaves supplierSaved at 0, yet getSavedSupplier still returns the last supplier saved.
    // That is the one at 2 Road, as the uid compared below confirms.
    EXPECT_EQ(dialog.supplierSaved, 0);
    marlString uid, name;
    ASSERT_EQ(dialog.getSavedSupplier(uid, name), 1);
    EXPECT_EQ(narrow(name), "Acme");
    // The first column is 1 for the original row and 0 for the new one. The new row has no contact
    // or payment term, so nothing of the supplier edited before it stayed in the form.
    EXPECT_EQ(query("SELECT marluid='s1', AddressLine1, ContactName, PaymentTerm FROM Supplier ORDER BY "
                    "AddressLine1"),
              (Rows{{"1", "1 Road", "Zed", "NET-30"}, {"0", "2 Road", "", ""}}));
    EXPECT_EQ(queryValue("SELECT marluid FROM Supplier WHERE AddressLine1='2 Road'"), narrow(uid));

    // With 1 the dialog serves a picker and its buttons are labelled for choosing. The labels are
    // set on construction, so the dialog need not be run.
    SupplierDialog picking(1);
    EXPECT_EQ(narrow(picking.saveAndCloseButton().getText()), "Save/Select");
    EXPECT_EQ(narrow(picking.closeButton().getText()), "Cancel");
}

class CustomerDialogTest : public CatalogTest {
protected:
    // Saves a customer straight through the record, without the dialog, and returns its uid. The
    // established date, card and expiration are fixed values, so a test can tell whether an edit
    // in the dialog left them alone.
    std::string addCustomer(const wchar_t* birth, const wchar_t* anniversary, double balance = 0.0) {
        CustomerRecord customer;
        customer.FirstName = L"Ann";
        customer.LastName = L"Lee";
        customer.AddressLine1 = L"1 Road";
        customer.DateOfBirth = birth;
        customer.AnniversaryDate = anniversary;
        customer.EstablishedDate = L"20200202";
        customer.CreditCardNumber = L"4111111111111111";
        customer.CreditCardExpiration = L"12/30";
        customer.Balance = balance;
        marlString error;
        EXPECT_EQ(customer.save(error), 1) << narrow(error);
        return narrow(customer.marluid);
    }
    // Loads the customer afresh from the database, so the checks see what was stored and not what
    // a dialog still holds.
    CustomerRecord stored(const std::string& uid) {
        CustomerRecord customer;
        EXPECT_EQ(customer.loadByUid(marlString::fromUtf8(uid)), 1);
        return customer;
    }
};

TEST_F(CustomerDialogTest, ANewCustomerTakesNamesFromItsCompanyCopiesItsPhoneAndNoDateUnasked) {
    CustomerDialog dialog(0, 1, 0);
    run(dialog, [&] {
        EXPECT_TRUE(dialog.marketingBox().isChecked());
        std::vector<std::string> types;
        for (int i = 0; i < dialog.cardTypeBox().getItemCount(); ++i) {
            marlString text, key;
            dialog.cardTypeBox().getItemAt(i, text, key);
            types.push_back(narrow(text));
        }
        EXPECT_EQ(types, (std::vector<std::string>{"", "VISA", "MASTER", "AMEX", "DICOVER", "OTHER"}));
        // A company name of one word yields no last name, so the save is refused.
        dialog.companyField().setText(L"Solo");
        EXPECT_EQ(
            clickExpectingBox(dialog.saveButton()),
            std::make_pair(std::string("Last name is not set"), std::string("Error saving the customer")));
        dialog.companyField().setText(L"Big Blue Shop");
        // Both names are emptied so that the next save has to take them from the company. The
        // split falls at the first space: "Big Blue Shop" gives "Big" and "Blue Shop".
        dialog.firstNameField().setText(L"");
        dialog.lastNameField().setText(L"");
        dialog.mobileField().setText(L"5550001");
        // "Save" in the pickers' mode saves and closes.
        driver.click(&dialog.saveButton());
    });
    EXPECT_EQ(dialog.customerSaved, 1);
    marlString uid, name;
    ASSERT_EQ(dialog.getSavedCustomer(uid, name), 1);
    EXPECT_EQ(narrow(name), "Big Blue Shop");
    const CustomerRecord c = stored(narrow(uid));
    EXPECT_EQ(narrow(c.FirstName), "Big");
    EXPECT_EQ(narrow(c.LastName), "Blue Shop");
    // The two numbers are compared as stored, not with the text typed, so the check does not
    // depend on how a number is written. The next line rules out that they match only because both
    // are empty.
    EXPECT_EQ(narrow(c.SMSNumber), narrow(c.MobilePhone));
    EXPECT_FALSE(c.MobilePhone.isEmpty());
    // Birth date and anniversary were never touched, so they stay empty, while the established
    // date is filled with today's date.
    EXPECT_EQ(narrow(c.DateOfBirth), "");
    EXPECT_EQ(narrow(c.AnniversaryDate), "");
    EXPECT_EQ(narrow(c.EstablishedDate), today());
    EXPECT_EQ(c.IncludeInMarketing, 1);
}

// A Save that clears the form for the next customer gives "Include In Marketing" its default back.
TEST_F(CustomerDialogTest, TheFormClearedBySaveIncludesTheNextCustomerInMarketing) {
    // With 0 as the second argument Save keeps the dialog open and clears it, which lets one run
    // save two customers.
    CustomerDialog dialog(0, 0, 0);
    run(dialog, [&] {
        for (const wchar_t* last : {L"Out", L"In"}) {
            dialog.firstNameField().setText(L"Kim");
            dialog.lastNameField().setText(last);
            // Only the first customer is unticked. The second is saved without touching the box,
            // so its Y can only come from the default being restored.
            if (std::wstring(last) == L"Out")
                dialog.marketingBox().setChecked(0);
            driver.click(&dialog.saveButton());
            EXPECT_EQ(narrow(dialog.lastNameField().getText()), "");
            EXPECT_TRUE(dialog.marketingBox().isChecked());
        }
    });
    // Descending order puts Out before In, and each last name is followed by its stored flag.
    EXPECT_EQ(queryValue("SELECT group_concat(LastName || IncludeInMarketing) FROM (SELECT * FROM Customer "
                         "ORDER BY LastName DESC)"),
              "OutN,InY");
}

// A note of two lines in the form's one-line field reads with its lines joined by a space, and a
// save of the form as shown keeps its lines.
TEST_F(CustomerDialogTest, ANoteOfSeveralLinesShowsOnOneLineAndKeepsItsLines) {
    const std::string uid = addCustomer(L"19800101", L"");
    // The note is written with SQL, so it certainly holds a carriage return and a line feed
    // whatever the form's field would accept.
    execute("UPDATE Customer SET Note='Gate code 4411.' || char(13) || char(10) || 'Parks round the corner.' "
            "WHERE marluid='" +
            uid + "'");
    CustomerDialog dialog(0, 1, 0);
    std::vector<std::string> drawn;
    driver.whenIdle([&] {
        // The texts are taken before the click, because the save closes the dialog.
        drawn = driver.drawnTexts(&dialog);
        driver.click(&dialog.saveButton());
    });
    EXPECT_EQ(dialog.editCustomer(&frame, marlString::fromUtf8(uid)), 1);
    // No drawn text may run the two lines together without a space, and exactly one must begin
    // with the joined form.
    EXPECT_EQ(
        std::count_if(drawn.begin(), drawn.end(),
                      [](const std::string& line) { return line.find("4411.Parks") != std::string::npos; }),
        0);
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(),
                            [](const std::string& line) { return line.find("Gate code 4411. Parks") == 0; }),
              1);
    // The field showed a space, but the stored note still has its line break, so saving did not
    // write the displayed text back.
    EXPECT_EQ(queryValue("SELECT Note FROM Customer WHERE marluid='" + uid + "'"),
              "Gate code 4411.\r\nParks round the corner.");
}

// Each case edits a fresh customer with its own rights. Without EditPayments the card and
// expiration stay as stored, even when the card field is given another number by the program. With
// the right, a field left as shown keeps the card, and a typed number replaces it.
TEST_F(CustomerDialogTest, EditingKeepsStoredDatesTheCardAndTheBalanceUnlessChanged) {
    const struct {
        std::vector<std::string> rights;
        bool moveBirthDate;
        const wchar_t* typedCard; // null: the field left as shown
        // The values expected in the record after the save. Where the birth date is moved, birth
        // is not used, and the date the selector showed is expected in its place.
        std::string birth, anniversary, card, expiration;
    } cases[] = {
        {{}, false, nullptr, "19800101", "", "4111111111111111", "12/30"},
        {{}, true, L"5500000000000004", "", "", "4111111111111111", "12/30"},
        {{"EditPayments"}, false, nullptr, "19800101", "", "4111111111111111", "01/31"},
        {{"EditPayments"}, false, L"5500000000000004", "19800101", "", "5500000000000004", "01/31"},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(index);
        const std::string uid = addCustomer(L"19800101", L"", 999.0);
        // Earlier customers stay in the table. Renaming each one to Ann0, Ann1 and so on means the
        // next pass does not add an Ann Lee who is the twin of one already there.
        execute("UPDATE Customer SET FirstName='Ann" + std::to_string(index++) + "' WHERE marluid='" + uid +
                "'");
        logInWith(c.rights);
        CustomerDialog dialog(0, 1, 0);
        std::string movedTo;
        driver.whenIdle([&] {
            // The number is shown masked except for its last four digits. This is the text a save
            // must not store when the field is left alone.
            EXPECT_EQ(narrow(dialog.cardNumberField().getText()), "************1111");
            EXPECT_EQ(dialog.cardNumberField().isEnabled() != 0, !c.rights.empty());
            // No orders: the balance shown is the recomputed 0, not the stored 999.
            EXPECT_EQ(narrow(dialog.balanceField().getText()), "0.00");
            if (c.moveBirthDate) {
                // The click gives the selector the focus and the key changes its date. The new
                // date is read from the selector instead of being fixed here, and the check after
                // the save makes sure that it really moved.
                driver.click(&dialog.birthDateSelector());
                driver.pressKey(0x26);
                movedTo = narrow(dialog.birthDateSelector().getDate());
            }
            if (c.typedCard != nullptr)
                dialog.cardNumberField().setText(c.typedCard);
            // An employee with the right always changes the expiration, even when the card is left
            // as shown, so the third case proves that the two are saved independently.
            if (!c.rights.empty())
                dialog.cardExpirationField().setText(L"01/31");
            driver.click(&dialog.saveButton());
        });
        EXPECT_EQ(dialog.editCustomer(&frame, marlString::fromUtf8(uid)), 1);
        const CustomerRecord s = stored(uid);
        EXPECT_EQ(narrow(s.DateOfBirth), c.moveBirthDate ? movedTo : c.birth);
        if (c.moveBirthDate) {
            EXPECT_NE(movedTo, "19800101");
        }
        EXPECT_EQ(narrow(s.AnniversaryDate), c.anniversary);
        EXPECT_EQ(narrow(s.CreditCardNumber), c.card);
        EXPECT_EQ(narrow(s.CreditCardExpiration), c.expiration);
        // The established date is not reset to today when an existing customer is saved.
        EXPECT_EQ(narrow(s.EstablishedDate), "20200202");
        // Read directly from the table: the form showed 0.00, but the stored 999 is unchanged, so
        // the recomputed balance was not written.
        EXPECT_EQ(queryValue("SELECT Balance FROM Customer WHERE marluid='" + uid + "'"), "999");
        // Clears this pass's employee and rights, so that the next logInWith starts without them.
        execute("DELETE FROM EmployeePermissions");
        execute("DELETE FROM Employee");
    }
}

} // namespace
