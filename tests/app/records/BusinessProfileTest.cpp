// The company profile and the store locations, and what every location still sees after the
// current location changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdminLoginRecord.h"
#include "BusinessProfileStore.h"
#include "EmployeeRecord.h"
#include "RecordTestDatabase.h"

namespace {

// Saves the business profile and the store locations, reads them back, and checks what stays
// visible when the current location changes. Profiles go in and come out in cipher form, so the
// tests build them with writtenProfile() and read them with plain(), while locations are passed
// and listed as plain text. Comparing a stored column with a new cipher() works only because
// encryptText gives the same result for the same text. A location must be imported before
// setCurrentLocation can choose it; the main location 1 needs no import.
marlString cipher(const wchar_t* plain) {
    marlString text(plain);
    return encryptText(text);
}

// Decrypts a copy, so the caller's field keeps its cipher form.
std::string plain(const marlString& stored) {
    marlString text = stored;
    return narrow(decryptText(text));
}

// A profile as its writer hands it over: every text in cipher form.
BusinessProfile writtenProfile(const wchar_t* name, const wchar_t* address2) {
    // locationNumber is left unset, because loading fills it from the connection's current
    // location. The second address line is a parameter since a blank one makes the save build it
    // from city, state and zip.
    BusinessProfile profile;
    profile.companyName = cipher(name);
    profile.companyAddress = cipher(L"1 Main St");
    profile.companyAddress2 = cipher(address2);
    profile.companyCity = cipher(L"Springfield");
    profile.companyState = cipher(L"IL");
    profile.companyZipCode = cipher(L"62704");
    profile.companyTelephone = cipher(L"(555) 010-0000");
    profile.companyFax = cipher(L"(555) 010-0001");
    profile.companyEmail = cipher(L"shop@example.com");
    profile.companyWebsite = cipher(L"example.com");
    return profile;
}

// Plain texts, unlike writtenProfile(): the import turns them into cipher form itself. The number
// goes into the code, and the name is the same for all, so locations made here differ by number
// and address.
BusinessLocation location(const wchar_t* number, const wchar_t* address) {
    BusinessLocation l;
    l.code = number;
    l.name = L"Acme";
    l.address = address;
    l.address2 = L"Unit 2";
    l.telephone = L"555-0102";
    l.fax = L"555-0103";
    l.email = L"branch@example.com";
    return l;
}

// The numbers in list order, without sorting, so a caller also checks that the main location comes
// first.
std::vector<std::string> codes(marlDatabase& db) {
    std::vector<BusinessLocation> list;
    EXPECT_EQ(1, getBusinessLocations(db, list));
    std::vector<std::string> result;
    for (const BusinessLocation& l : list)
        result.push_back(narrow(l.code));
    return result;
}

using BusinessProfileTest = RecordDatabaseTest;

TEST_F(BusinessProfileTest, AnEmptyTableGivesAnEmptyProfile) {
    BusinessProfile profile;
    // A value left in the object shows that loading clears it. With no row in the table the load
    // still returns 1, and even the location number stays empty.
    profile.companyName = L"left over";
    EXPECT_EQ(1, loadBusinessProfile(db(), profile));
    for (const marlString* field :
         {&profile.locationNumber, &profile.companyName, &profile.companyAddress, &profile.companyAddress2,
          &profile.companyCity, &profile.companyState, &profile.companyZipCode, &profile.companyTelephone,
          &profile.companyFax, &profile.companyEmail, &profile.companyWebsite})
        EXPECT_TRUE(field->isEmpty());
}

TEST_F(BusinessProfileTest, TheFirstSaveInsertsTheProfileAndLaterSavesUpdateIt) {
    ASSERT_EQ(1, saveBusinessProfile(db(), writtenProfile(L"Acme", L"Suite 5")));
    ASSERT_EQ(1, saveBusinessProfile(db(), writtenProfile(L"Acme Two", L"Suite 6")));
    // One row after two saves: the second one updated the first.
    EXPECT_EQ(1, countRows("BusinessProfile"));
    BusinessProfile loaded;
    ASSERT_EQ(1, loadBusinessProfile(db(), loaded));
    EXPECT_EQ("Acme Two", plain(loaded.companyName));
    EXPECT_EQ("Suite 6", plain(loaded.companyAddress2));
    EXPECT_EQ("example.com", plain(loaded.companyWebsite));
    EXPECT_EQ("1", narrow(loaded.locationNumber));

    // Of several rows the one with the lowest number is the profile.
    execute("INSERT INTO BusinessProfile(marluid, locationid, isactive, updatedatetime, companyname) "
            "VALUES('later', '1', 'Y', '29991231000000000', '" +
            cipher(L"Later").toUtf8() + "')");
    // The planted row carries a far later update time, so choosing the newest row would give
    // "Later" here.
    ASSERT_EQ(1, loadBusinessProfile(db(), loaded));
    EXPECT_EQ("Acme Two", plain(loaded.companyName));
}

// The second address line made from city, state and zip must read back as that line.
TEST_F(BusinessProfileTest, ABlankSecondAddressLineBecomesCityStateAndZip) {
    // The blank line is built while saving, so the column already holds the cipher of
    // "Springfield, IL 62704".
    ASSERT_EQ(1, saveBusinessProfile(db(), writtenProfile(L"Acme", L"")));
    EXPECT_EQ(cipher(L"Springfield, IL 62704").toUtf8(),
              queryValue("SELECT companyaddress2 FROM BusinessProfile"));

    // With the column emptied behind the record's back, the load has to build the line itself.
    execute("UPDATE BusinessProfile SET companyaddress2=''");
    BusinessProfile loaded;
    ASSERT_EQ(1, loadBusinessProfile(db(), loaded));
    EXPECT_EQ("Springfield, IL 62704", plain(loaded.companyAddress2));
}

// Only the parts that are given: a profile without city, state and zip has no second line, not a
// lone ",", nor one it was saved with before.
TEST_F(BusinessProfileTest, TheLineOfCityStateAndZipHoldsOnlyThePartsGiven) {
    struct Case {
        const wchar_t *city, *state, *zip;
        const char* line;
    };
    // The comma follows the city only if a state or a zip comes after it: "Springfield" alone has
    // none, "Springfield, 62704" has one. A part made of blanks counts as missing. All cases save
    // over the same profile row, so a line built for one case must not survive into the next.
    for (const Case c :
         {Case{L"", L"", L"", ""}, Case{L"Springfield", L"", L"", "Springfield"},
          Case{L"", L"IL", L"62704", "IL 62704"}, Case{L"Springfield", L"", L"62704", "Springfield, 62704"},
          Case{L"  ", L"IL", L"", "IL"}}) {
        SCOPED_TRACE(c.line);
        BusinessProfile profile = writtenProfile(L"Acme", L"");
        profile.companyCity = cipher(c.city);
        profile.companyState = cipher(c.state);
        profile.companyZipCode = cipher(c.zip);
        ASSERT_EQ(1, saveBusinessProfile(db(), profile));
        BusinessProfile loaded;
        ASSERT_EQ(1, loadBusinessProfile(db(), loaded));
        EXPECT_EQ(c.line, plain(loaded.companyAddress2));
    }
    // The row still has the last case's parts: a blank city, the state IL and no zip. A stored
    // line of just a comma and blanks counts as no line, so it is built again and gives "IL".
    execute("UPDATE BusinessProfile SET companyaddress2='" + cipher(L",  ").toUtf8() + "'");
    BusinessProfile loaded;
    ASSERT_EQ(1, loadBusinessProfile(db(), loaded));
    EXPECT_EQ("IL", plain(loaded.companyAddress2));
}

TEST_F(BusinessProfileTest, TheLocationListStartsWithTheMainLocation) {
    std::vector<BusinessLocation> list;
    // Without a profile or any imported location the list still has one entry, number 1 under a
    // fixed name.
    ASSERT_EQ(1, getBusinessLocations(db(), list));
    ASSERT_EQ(1u, list.size());
    EXPECT_EQ("1", narrow(list[0].code));
    EXPECT_EQ("Main Location", narrow(list[0].name));

    ASSERT_EQ(1, saveBusinessProfile(db(), writtenProfile(L"Acme", L"Suite 5")));
    ASSERT_EQ(1, importLocationRecord(db(), location(L"2", L"9 High St")));
    // The import of number 1 succeeds but adds no entry. The first entry takes its address from
    // the profile, which is why "1 Main St" is expected below.
    ASSERT_EQ(1, importLocationRecord(db(), location(L"1", L"Not Listed Twice")));
    ASSERT_EQ(1, getBusinessLocations(db(), list));
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ("1 Main St", narrow(list[0].address));
    EXPECT_EQ("Suite 5", narrow(list[0].address2));
    EXPECT_EQ("(555) 010-0000", narrow(list[0].telephone));
    EXPECT_EQ("shop@example.com", narrow(list[0].email));
    EXPECT_EQ("2", narrow(list[1].code));
    // The listed name of a branch is its address, not the company name "Acme" it was imported
    // with.
    EXPECT_EQ("9 High St", narrow(list[1].name));
    EXPECT_EQ("Unit 2", narrow(list[1].address2));
    EXPECT_EQ("555-0103", narrow(list[1].fax));
    EXPECT_EQ("branch@example.com", narrow(list[1].email));
    // Stored in cipher form only.
    EXPECT_EQ(cipher(L"Acme_SEP_2").toUtf8(),
              queryValue("SELECT code FROM BusinessLocation ORDER BY NativeID"));
    // The order by NativeID puts location 2 first, as it was imported before location 1.
    EXPECT_EQ(cipher(L"9 High St").toUtf8(),
              queryValue("SELECT address FROM BusinessLocation ORDER BY NativeID"));
}

TEST_F(BusinessProfileTest, ImportingALocationAgainUpdatesItsRow) {
    ASSERT_EQ(1, importLocationRecord(db(), location(L"2", L"9 High St")));
    ASSERT_EQ(1, importLocationRecord(db(), location(L"2", L"10 High St")));
    // The second import has the same company name and number, so it changes the address in the
    // existing row.
    EXPECT_EQ(1, countRows("BusinessLocation"));
    std::vector<BusinessLocation> list;
    getBusinessLocations(db(), list);
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ("10 High St", narrow(list[1].address));

    // A number or an address made of blanks alone is refused: the call returns 0, leaves its
    // message on the connection, and writes nothing, as the count below shows.
    for (BusinessLocation blank : {location(L" ", L"x"), location(L"3", L"  ")}) {
        EXPECT_EQ(0, importLocationRecord(db(), blank));
        marlString error;
        db().getLastError(error);
        EXPECT_EQ("locationnumber, companyname, and address cannot be blank", narrow(error));
    }
    EXPECT_EQ(1, countRows("BusinessLocation"));
}

TEST_F(BusinessProfileTest, AnUnknownLocationCodeFallsBackToTheMainLocation) {
    ASSERT_EQ(1, importLocationRecord(db(), location(L"2", L"9 High St")));
    // Moving to 2 first matters: only then does the 1 read below show a real fall back.
    EXPECT_EQ(1, setCurrentLocation(db(), L"2"));
    EXPECT_EQ("2", narrow(db().getLocationId()));
    // A result of 0 does not mean that nothing changed: the connection has moved from 2 to 1.
    EXPECT_EQ(0, setCurrentLocation(db(), L"7"));
    EXPECT_EQ("1", narrow(db().getLocationId()));
}

// The profile, the location list and the administrator's login are the whole business's: a
// change of location must not hide them, while per-location tables stay per location.
TEST_F(BusinessProfileTest, SharedTablesStayVisibleAfterAChangeOfLocation) {
    // These two tables are defined here because the other tests of this class do not use them; the
    // profile and location tables need no such call.
    AdminLoginRecord::defineTable(&db());
    EmployeeRecord::defineTable(&db());
    ASSERT_EQ(1, saveBusinessProfile(db(), writtenProfile(L"Acme", L"Suite 5")));
    ASSERT_EQ(1, importLocationRecord(db(), location(L"2", L"9 High St")));
    ASSERT_EQ(1, importLocationRecord(db(), location(L"3", L"5 Low St")));
    AdminLoginRecord admin;
    admin.UserName = L"Boss";
    admin.Password = L"secret";
    marlString error;
    ASSERT_EQ(1, admin.save(error));
    // Saved while the connection is at location 1, so this row must be hidden from the others. The
    // administrator saved just above must not be.
    EmployeeRecord employee;
    employee.FirstName = L"Ann";
    employee.LastName = L"Lee";
    employee.LocationNumber = L"1";
    ASSERT_EQ(1, employee.save(error));

    ASSERT_EQ(1, setCurrentLocation(db(), L"2"));

    BusinessProfile profile;
    loadBusinessProfile(db(), profile);
    EXPECT_EQ("Acme", plain(profile.companyName));
    // The number follows the connection's current location, although the profile row was saved at
    // location 1.
    EXPECT_EQ("2", narrow(profile.locationNumber));
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3"}), codes(db()));
    AdminLoginRecord loaded;
    ASSERT_EQ(1, loaded.loadActive());
    EXPECT_EQ("Boss", narrow(loaded.UserName));
    EXPECT_EQ("secret", narrow(loaded.Password));

    // Writes reach the same rows instead of adding a second profile, location or login.
    ASSERT_EQ(1, saveBusinessProfile(db(), writtenProfile(L"Acme Renamed", L"Suite 5")));
    EXPECT_EQ(1, countRows("BusinessProfile"));
    ASSERT_EQ(1, importLocationRecord(db(), location(L"3", L"6 Low St")));
    // Two rows, for locations 2 and 3. The main location has no row of its own, though the list
    // shows three numbers.
    EXPECT_EQ(2, countRows("BusinessLocation"));
    // The record came from loadActive(), so its save has to reach the existing row, even though
    // that row was first saved at another location.
    loaded.Password = L"changed";
    ASSERT_EQ(1, loaded.save(error)) << narrow(error);
    EXPECT_EQ(1, countRows("AdminLogin"));

    // A location can be chosen from any other.
    EXPECT_EQ(1, setCurrentLocation(db(), L"3"));
    EXPECT_EQ("3", narrow(db().getLocationId()));

    // The staff of location 1 are not this location's.
    EmployeeRecord other;
    // The connection is at location 3 here. The same key gives no row, and gives one again after
    // the return to location 1.
    EXPECT_EQ(0, other.loadByUid(employee.marluid));
    EXPECT_EQ(1, setCurrentLocation(db(), L"1"));
    EXPECT_EQ(1, other.loadByUid(employee.marluid));
}

} // namespace

// The profile and location texts are stored in cipher form; each column must hold the cipher of
// the longest text its form allows (SQL Server enforces the declared width).
TEST_F(BusinessProfileTest, EncryptedProfileColumnsHoldTheCipherOfTheirLongestText) {
    // plainWidth is the longest plain text in characters; the column itself must be wider, since
    // the cipher is longer than the text.
    struct Column {
        const char* table;
        const char* name;
        int plainWidth;
    };
    const Column columns[] = {
        {"BusinessProfile", "companyname", 200},    {"BusinessProfile", "companycity", 60},
        {"BusinessProfile", "companystate", 30},    {"BusinessProfile", "companytelephone", 30},
        {"BusinessProfile", "companywebsite", 200}, {"BusinessLocation", "code", 225},
        {"BusinessLocation", "address", 200},       {"BusinessLocation", "fax", 30},
    };
    for (const Column& c : columns) {
        std::string declared;
        // In SQLite's table_info, field 1 of a row is the column name and field 2 its declared
        // type.
        for (const auto& row : query(std::string("PRAGMA table_info(") + c.table + ")")) {
            if (row[1] == c.name)
                declared = row[2];
        }
        // Stops at a column that was not found, before the width is parsed from an empty text.
        ASSERT_FALSE(declared.empty()) << c.table << "." << c.name;
        // Reads the number after the bracket: stoi stops at the closing one, so VARCHAR(400) gives
        // 400. A type declared without a width would make stoi throw.
        const int width = std::stoi(declared.substr(declared.find('(') + 1));
        // The widest text: characters of four UTF-8 bytes each.
        const std::wstring longest(static_cast<size_t>(c.plainWidth), L'\U0001F600');
        // SQLite itself does not enforce a declared width, so a column that is too narrow would
        // show up in this comparison and not in a failed save.
        EXPECT_GE(width, static_cast<int>(cipherOf(longest.c_str()).size())) << c.table << "." << c.name;
    }
}
