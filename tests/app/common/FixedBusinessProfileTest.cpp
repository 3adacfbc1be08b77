// The business profile over its table: the default stored once, texts cut to their fields, and
// a failed read that never writes over the company.
#include "FixedBusinessProfile.h"

#include "App_Software.h"
#include "BusinessProfile.h"
#include "BusinessProfileStore.h"
#include "RecordTestDatabase.h"
#include "SqlParameters.h"

#include <gtest/gtest.h>

namespace {

using BusinessProfileReadTest = RecordDatabaseTest;

// Texts in the table are encrypted, so a raw column value has to be decrypted here before a test
// can compare it with readable text.
marlString plain(const std::string& stored) {
    marlString text = marlString::fromUtf8(stored);
    return decryptText(text);
}

TEST_F(BusinessProfileReadTest, AFreshDatabaseStoresTheDefaultProfileOnce) {
    FixedBusinessProfile first;
    // An empty table still gives 1: the read hands back the default and leaves it stored as a row,
    // which the count below confirms.
    ASSERT_EQ(1, getBusinessProfile(db(), first));
    const App_Software& software = App_Software::getInstance();
    EXPECT_EQ(fixedFieldText(first.companyName).str(), software.getMakerName().str());
    EXPECT_EQ(fixedFieldText(first.telephone).str(), L"(999) 999-9999");
    EXPECT_EQ(fixedFieldText(first.webSite).str(), software.getWebAddress().str());
    ASSERT_EQ(countRows("BusinessProfile"), 1);
    EXPECT_EQ(plain(queryValue("SELECT companyname FROM BusinessProfile")).str(),
              software.getMakerName().str());

    FixedBusinessProfile second;
    // This time the row stored by the first read is found, so the count stays at 1.
    ASSERT_EQ(1, getBusinessProfile(db(), second));
    EXPECT_EQ(std::wstring(second.email), std::wstring(first.email));
    EXPECT_EQ(countRows("BusinessProfile"), 1);
}

TEST_F(BusinessProfileReadTest, LongTextsAreCutAndSavesTrim) {
    FixedBusinessProfile profile;
    clearFixedBusinessProfile(profile);
    // The outer spaces are there on purpose: the stored row must hold "Salon Rouge" and "1 Main
    // St" without them.
    setFixedField(profile.companyName, L"  Salon Rouge  ");
    setFixedField(profile.address, L" 1 Main St");
    // A profile with no company name is refused with 0 and leaves no row. This has to run before
    // the named save below, or the count of 0 would prove nothing.
    ASSERT_EQ(0, saveBusinessProfileIfNamed(db(), [] {
                  FixedBusinessProfile unnamed;
                  clearFixedBusinessProfile(unnamed);
                  return unnamed;
              }()));
    EXPECT_EQ(countRows("BusinessProfile"), 0);
    ASSERT_NE(0, saveFixedBusinessProfile(db(), profile));
    EXPECT_EQ(plain(queryValue("SELECT companyname FROM BusinessProfile")).str(), L"Salon Rouge");
    EXPECT_EQ(plain(queryValue("SELECT companyaddress FROM BusinessProfile")).str(), L"1 Main St");

    // Texts longer than their fields, written past the fixed form.
    BusinessProfile row;
    // saveBusinessProfile gets its texts already encrypted, so the test encrypts them itself and
    // no fixed field can shorten them on the way in.
    const auto cipher = [](const std::wstring& text) {
        marlString value(text);
        return encryptText(value);
    };
    row.companyName = cipher(std::wstring(120, L'n'));
    row.companyState = cipher(std::wstring(60, L's'));
    row.companyWebsite = cipher(std::wstring(300, L'w'));
    row.companyAddress2 = cipher(L"Suite 5");
    ASSERT_NE(0, saveBusinessProfile(db(), row));
    FixedBusinessProfile read;
    ASSERT_EQ(1, getBusinessProfile(db(), read));
    // The cut happens on reading: 120 letters come back as 98, 60 as 48 and 300 as 248, while
    // "Suite 5" fits and is unchanged.
    EXPECT_EQ(std::wstring(read.companyName), std::wstring(98, L'n'));
    EXPECT_EQ(std::wstring(read.state), std::wstring(48, L's'));
    EXPECT_EQ(std::wstring(read.webSite), std::wstring(248, L'w'));
    EXPECT_EQ(std::wstring(read.address2), L"Suite 5");
}

TEST_F(BusinessProfileReadTest, AFailedReadNeverStoresTheDefaultOverTheCompany) {
    FixedBusinessProfile profile;
    clearFixedBusinessProfile(profile);
    setFixedField(profile.companyName, L"Salon Rouge");
    ASSERT_NE(0, saveFixedBusinessProfile(db(), profile));
    // The table can no longer be read in the order the reader asks for.
    execute("ALTER TABLE BusinessProfile RENAME COLUMN NativeID TO OldNativeID");
    std::vector<std::string> writes;
    // Set only after the company is saved and the column renamed, so the list holds nothing but
    // what the two reads below send.
    db().setStatementObserver([&](const marlString& sql, const SqlParameters&) {
        const std::string text = narrow(sql);
        // A statement counts only if it begins with the verb; a SELECT that merely contains one of
        // these words further on is not recorded.
        for (const char* verb : {"INSERT", "UPDATE", "DELETE"})
            if (text.rfind(verb, 0) == 0)
                writes.push_back(text);
    });
    BusinessProfile raw;
    // The plain load reports the failure as 0, whereas getBusinessProfile below still answers 1
    // and fills in the default name.
    EXPECT_EQ(0, loadBusinessProfile(db(), raw));
    FixedBusinessProfile read;
    ASSERT_EQ(1, getBusinessProfile(db(), read));
    // The observer holds a reference to the local list of writes, so it is taken off before that
    // list goes out of scope.
    db().setStatementObserver(nullptr);
    EXPECT_EQ(fixedFieldText(read.companyName).str(), App_Software::getInstance().getMakerName().str());
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(writes.empty()) << writes.front();
    EXPECT_EQ(plain(queryValue("SELECT companyname FROM BusinessProfile")).str(), L"Salon Rouge");
}

} // namespace
