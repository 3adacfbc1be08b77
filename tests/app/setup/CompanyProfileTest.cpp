/*
 * Checks the company profile dialog against the profile kept in the database. SetUp stores a known
 * shop, a test edits the panel's fields and clicks Save or Cancel, and the profile is then read
 * back into a fixed-field record for comparison. Reading back matters because the panel could show
 * a text that was never stored or was stored shortened. The last test instead adds a second
 * location and reads the panel's locations grid.
 */
#include "BusinessProfileStore.h"
#include "CompanyProfileDialog.h"
#include "FixedBusinessProfile.h"
#include "SetupFixture.h"

namespace {

using platform::MessageBoxAnswer;

class CompanyProfileTest : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        FixedBusinessProfile profile;
        // The whole record is saved, but just six fields are set below, so the others, such as
        // city and web site, have to be cleared first.
        clearFixedBusinessProfile(profile);
        setFixedField(profile.companyName, L"Corner Shop");
        setFixedField(profile.address, L"1 High Street");
        setFixedField(profile.address2, L"Springfield");
        setFixedField(profile.telephone, L"555-0100");
        setFixedField(profile.fax, L"555-0101");
        setFixedField(profile.email, L"shop@example.com");
        // A fatal failure in SetUp keeps the test body from running, so no test works on a profile
        // that was not stored.
        ASSERT_EQ(1, saveFixedBusinessProfile(db(), profile));
    }
    // Reads the database anew on each call, so the result reflects what was saved and not what a
    // dialog still holds.
    FixedBusinessProfile stored() {
        FixedBusinessProfile profile;
        getBusinessProfile(db(), profile);
        return profile;
    }
    // Gives telephone, fax and e-mail with a bar between them and none at the end. A later test
    // cuts the fax out by position, so the order and the separators matter.
    std::string storedContact() {
        const FixedBusinessProfile profile = stored();
        return narrow(fixedFieldText(profile.telephone)) + "|" + narrow(fixedFieldText(profile.fax)) + "|" +
               narrow(fixedFieldText(profile.email));
    }
};

TEST_F(CompanyProfileTest, SavingStoresExactlyTheChangedContactDetails) {
    struct Case {
        const char* what;
        // Null and an empty text differ: null does not touch the field, while L"" clears it and
        // must be stored as empty.
        const wchar_t* telephone; // null: left as loaded
        const wchar_t* fax;
        const wchar_t* email;
        // Whether Save closes the dialog. With nothing changed it is expected to stay open.
        bool saved;
        const char* contact;
    };
    // The cases share one stored profile and build on each other, so their order matters. The
    // upper-case e-mail saved by the second case is still expected in the third and fourth, and
    // the fax 555-0199 from the third is expected in the fourth.
    const Case cases[] = {
        {"nothing changed", nullptr, nullptr, nullptr, false, "555-0100|555-0101|shop@example.com"},
        {"only the letter case of the e-mail", nullptr, nullptr, L"SHOP@EXAMPLE.COM", true,
         "555-0100|555-0101|SHOP@EXAMPLE.COM"},
        {"only the fax", nullptr, L"555-0199", nullptr, true, "555-0100|555-0199|SHOP@EXAMPLE.COM"},
        {"the telephone cleared", L"", nullptr, nullptr, true, "|555-0199|SHOP@EXAMPLE.COM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CompanyProfileDialog dialog;
        bool closedBySave = false;
        run(dialog, [&] {
            CompanyProfilePanel& panel = dialog.panel;
            if (c.telephone)
                panel.telephone.setText(c.telephone);
            if (c.fax)
                panel.fax.setText(c.fax);
            if (c.email)
                panel.email.setText(c.email);
            driver.click(&panel.saveButton);
            // Noted before Cancel is clicked, because Cancel closes the dialog too and would hide
            // whether Save did.
            closedBySave = dialog.isClosed();
            if (!closedBySave)
                driver.click(&panel.cancelButton);
        });
        EXPECT_EQ(closedBySave, c.saved);
        EXPECT_EQ(storedContact(), c.contact);
    }
    // The name and address were never edited, so they must have survived all the saves above.
    const FixedBusinessProfile profile = stored();
    EXPECT_EQ(narrow(fixedFieldText(profile.companyName)), "Corner Shop");
    EXPECT_EQ(narrow(fixedFieldText(profile.address)), "1 High Street");
}

TEST_F(CompanyProfileTest, TheFieldsStopAtWhatTheProfileHoldsAndCancelStoresNothing) {
    // Longer than the widest field, which takes 200 characters, so each field has to stop the
    // typing itself. A digit suits the telephone and fax fields as well as the text fields.
    const std::wstring longText(300, L'7');
    CompanyProfileDialog dialog;
    std::vector<size_t> lengths;
    run(dialog, [&] {
        CompanyProfilePanel& panel = dialog.panel;
        EXPECT_EQ(panel.companyName.getText().str(), L"Corner Shop");
        EXPECT_EQ(panel.address.getText().str(), L"1 High Street");
        // The order of this list is the order of the expected lengths below; a field added or
        // moved here needs the same change there.
        for (marlTextField* field :
             {&panel.companyName, &panel.address, &panel.address2, &panel.city, &panel.state, &panel.zipCode,
              &panel.telephone, &panel.fax, &panel.email, &panel.webSite}) {
            // Emptied first, so that the length counts typed characters and none of the loaded
            // text.
            clearField(field);
            typeInto(field, longText);
            lengths.push_back(field->getText().str().size());
        }
        driver.click(&panel.saveButton);
    });
    // The form's own fields, or the narrower column of the stored row (city, state, zip code,
    // telephone, fax and web site).
    EXPECT_EQ(lengths, (std::vector<size_t>{98, 98, 98, 60, 30, 30, 30, 30, 98, 200}));
    // What was typed is what the profile keeps: nothing is cut away silently.
    EXPECT_EQ(storedContact(),
              std::string(30, '7') + "|" + std::string(30, '7') + "|" + std::string(98, '7'));
    const FixedBusinessProfile profile = stored();
    EXPECT_EQ(narrow(fixedFieldText(profile.webSite)), std::string(200, '7'));
    EXPECT_EQ(narrow(fixedFieldText(profile.state)), std::string(30, '7'));

    CompanyProfileDialog again;
    run(again, [&] {
        // Changes a field so that Cancel has something to discard.
        again.panel.fax.setText(L"000");
        driver.click(&again.panel.cancelButton);
    });
    // The telephone fills positions 0 to 29 and the bar position 30, so the fax starts at 31 and
    // is 30 long. It must still be all sevens, not 000.
    EXPECT_EQ(storedContact().substr(31, 30), std::string(30, '7'));
}

// Typed letters of any script are kept as typed, whatever locale the program runs in.
TEST_F(CompanyProfileTest, AccentedAndOtherScriptsAreTypedAndStoredAsTheyAre) {
    // The letters are written as escapes, so the names do not depend on the encoding in which the
    // compiler reads the source.
    const std::wstring names[] = {L"Cr\u00e8me br\u00fbl\u00e9e", L"\u00c6r\u00f8", L"\u0141\u00f3d\u017a",
                                  L"\u011e\u00fc\u015fi\u00e7\u00f6", L"\u65e5\u672c"};
    for (const std::wstring& name : names) {
        SCOPED_TRACE(marlString(name).toUtf8());
        CompanyProfileDialog dialog;
        run(dialog, [&] {
            clearField(&dialog.panel.companyName);
            typeInto(&dialog.panel.companyName, name);
            clearField(&dialog.panel.city);
            typeInto(&dialog.panel.city, name);
            // Checked before saving, so that a failure tells whether a letter was lost in typing
            // or in storing.
            EXPECT_EQ(dialog.panel.companyName.getText().str(), name);
            driver.click(&dialog.panel.saveButton);
        });
        const FixedBusinessProfile profile = stored();
        // Compared as wide text, without a conversion to narrow characters that could itself
        // change the letters.
        EXPECT_EQ(fixedFieldText(profile.companyName).str(), name);
        EXPECT_EQ(fixedFieldText(profile.city).str(), name);
    }
}

// The shop puts its own name and address on its receipts; a profile without a name is refused.
TEST_F(CompanyProfileTest, TheShopEditsItsNameAndAddressAndCannotClearTheName) {
    CompanyProfileDialog dialog;
    run(dialog, [&] {
        CompanyProfilePanel& panel = dialog.panel;
        clearField(&panel.companyName);
        // Two blanks rather than an empty field: a name made of blanks must be refused as well.
        typeInto(&panel.companyName, L"  ");
        typeInto(&panel.city, L"Ogdenville");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&panel.saveButton);
        EXPECT_FALSE(dialog.isClosed());
        EXPECT_EQ(panel.city.getText().str(), L"Ogdenville"); // the entries stay
        // The city is left out on purpose: it was typed before the refused save, and the second
        // save has to store it from there.
        const std::pair<marlTextField*, const wchar_t*> edits[] = {
            {&panel.companyName, L"Lee's Barbers"},
            {&panel.address, L"2 Elm Row"},
            {&panel.address2, L"Unit 4"},
            {&panel.state, L"OR"},
            {&panel.zipCode, L"97001"},
            {&panel.webSite, L"https://lees.example.com"}};
        for (const auto& [field, text] : edits) {
            clearField(field);
            typeInto(field, text);
        }
        driver.click(&panel.saveButton);
        EXPECT_TRUE(dialog.isClosed());
    });
    const std::vector<std::wstring> boxes = boxTexts();
    // Stops here unless there is exactly one box, which also keeps boxes[0] within the list. The
    // one box comes from the refused save, so the second save showed none.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(L"company name"), std::wstring::npos);
    const FixedBusinessProfile profile = stored();
    std::string all;
    // The telephone was not edited and is included to show that saving the other fields leaves it
    // at 555-0100.
    for (const wchar_t* field : {profile.companyName, profile.address, profile.address2, profile.city,
                                 profile.state, profile.zipCode, profile.webSite, profile.telephone})
        all += narrow(fixedFieldText(field)) + "|";
    EXPECT_EQ(all, "Lee's Barbers|2 Elm Row|Unit 4|Ogdenville|OR|97001|https://lees.example.com|555-0100|");
}

TEST_F(CompanyProfileTest, TheLocationsGridShowsTheMainLocationThenTheStoredOnes) {
    BusinessLocation branch;
    branch.code = L"2";
    branch.name = L"Corner Shop";
    branch.address = L"9 Low Road";
    branch.address2 = L"Shelbyville";
    branch.telephone = L"555-0200";
    branch.email = L"branch@example.com";
    // The location has to be stored before the dialog opens, so that the grid can show it.
    ASSERT_EQ(1, importLocationRecord(db(), branch));
    CompanyProfileDialog dialog;
    std::vector<std::wstring> rows;
    run(dialog, [&] {
        marlGridMemory& grid = dialog.panel.locations;
        for (int64_t row = 0; row < grid.sourceGetRowCount(); ++row) {
            std::wstring line;
            // Columns are read by name, so the test does not depend on their position in the grid.
            for (const wchar_t* column : {L"LocationNumber", L"Address", L"Telephone", L"Email"}) {
                marlString value;
                grid.getValueByColumnName(row, column, value);
                line += value.str() + L"|";
            }
            rows.push_back(line);
        }
        dialog.closeWindow();
    });
    ASSERT_EQ(rows.size(), 2u);
    // For the main location just the number is compared: the first two characters must be "1|".
    // The stored branch is compared in full, its code 2 appearing as the location number.
    EXPECT_EQ(rows[0].substr(0, 2), L"1|");
    EXPECT_EQ(rows[1], L"2|9 Low Road|555-0200|branch@example.com|");
}

} // namespace
