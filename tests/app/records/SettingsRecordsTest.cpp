// The settings records: the administrator's login, the business settings, the generic lists and
// the currency denominations.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AdminLoginRecord.h"
#include "BusinessSettingsRecord.h"
#include "CurrencyDenominationsRecord.h"
#include "GenericTypeRecord.h"
#include "RecordTestDatabase.h"
#include "marlInstallation.h"

namespace {

class SettingsRecordsTest : public RecordDatabaseTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        AdminLoginRecord::defineTable(&db());
        BusinessSettingsRecord::defineTable(&db());
        GenericTypeRecord::defineTable(&db());
        CurrencyDenominationsRecord::defineTable(&db());
    }
};

TEST_F(SettingsRecordsTest, ValidationMessagesComeInTheirOrder) {
    struct Case {
        const char* what;
        std::function<int(marlString&)> save;
        const char* message; // empty: the save passes
    };
    const std::vector<Case> cases = {
        {"admin login without user name or password",
         [](marlString& error) {
             AdminLoginRecord r;
             r.UserName = marlString();
             r.Password = marlString();
             return r.save(error);
         },
         "User name is not set"},
        {"admin login without password",
         [](marlString& error) {
             AdminLoginRecord r;
             r.UserName = L"boss";
             r.Password = marlString();
             return r.save(error);
         },
         "Password is not set"},
        {"generic type without a list name",
         [](marlString& error) {
             GenericTypeRecord r;
             r.TypeText = L"Stylist";
             return r.save(error);
         },
         "TypeName cannot be null"},
        {"generic type whose list name is one blank",
         [](marlString& error) {
             GenericTypeRecord r;
             r.TypeName = L" ";
             return r.save(error);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int rowsBefore = countRows("AdminLogin") + countRows("GenericType");
        marlString error = L"unchanged";
        const int saved = c.save(error);
        if (*c.message) {
            EXPECT_EQ(0, saved);
            EXPECT_EQ(c.message, narrow(error));
            EXPECT_EQ(rowsBefore, countRows("AdminLogin") + countRows("GenericType"));
        } else {
            EXPECT_EQ(1, saved);
            EXPECT_EQ("unchanged", narrow(error));
        }
    }
}

TEST_F(SettingsRecordsTest, WithoutARowTheAdministratorLogsInWithTheInstallationsLogin) {
    AdminLoginRecord login;
    EXPECT_EQ(0, login.loadActive());
    EXPECT_EQ("TOVIADMIN", narrow(login.UserName));
    EXPECT_EQ("TOVIADMIN", narrow(login.Password));

    // The default is the installation's setting, not a word of the program.
    ASSERT_TRUE(marlInstallation::getInstance().setValue(L"AdminUserName", L"SHOPADMIN"));
    ASSERT_TRUE(marlInstallation::getInstance().setValue(L"AdminPassword", L"s3cret"));
    EXPECT_EQ(0, login.loadActive());
    EXPECT_EQ("SHOPADMIN", narrow(login.UserName));
    EXPECT_EQ("s3cret", narrow(login.Password));
}

TEST_F(SettingsRecordsTest, TheAdministratorPasswordIsStoredInCipherForm) {
    AdminLoginRecord login;
    login.UserName = L"Boss";
    login.Password = L"Pa55 w\u00f6rd";
    marlString error;
    ASSERT_EQ(1, login.save(error)) << narrow(error);
    // The row holds the cipher form; the record still holds the plain text.
    EXPECT_EQ(narrow(marlString(L"Pa55 w\u00f6rd")), narrow(login.Password));
    EXPECT_EQ(cipherOf(L"Pa55 w\u00f6rd"), queryValue("SELECT Password FROM AdminLogin"));

    login.Password = L"changed";
    ASSERT_EQ(1, login.save(error));
    EXPECT_EQ(1, countRows("AdminLogin"));
    AdminLoginRecord loaded;
    ASSERT_EQ(1, loaded.loadActive());
    EXPECT_EQ("Boss", narrow(loaded.UserName));
    EXPECT_EQ("changed", narrow(loaded.Password));
    EXPECT_EQ(narrow(login.marluid), narrow(loaded.marluid));
}

TEST_F(SettingsRecordsTest, BusinessSettingsAreCreatedOnceWithTheirDefaults) {
    BusinessSettingsRecord settings;
    ASSERT_EQ(1, settings.loadOrCreate());
    EXPECT_FALSE(settings.marluid.isEmpty());
    ASSERT_EQ(1, countRows("BusinessSettings"));
    const auto row =
        query("SELECT SundayStartHour, SundayStartMinute, SaturdayEndHour, SaturdayEndMinute, "
              "DateFormatPartOne, DateFormatPartTwo, DateFormatPartThree, TelephoneMask, "
              "CurrencyName, CurrencySymbol, PrinterMarginLeft, PrinterMarginBottom, WeightUnit, "
              "SizeUnit, VolumeUnit, IsReservationSystemEnabled, IsWaitingListEnabled, InvoiceNote "
              "FROM BusinessSettings");
    EXPECT_EQ((std::vector<std::string>{"10", "0", "18", "0", "MONTH", "DAY", "YEAR", "(###) ###-####",
                                        "Dollar", "$", "5", "5", "LB", "Inch", "Gallon", "N", "N", ""}),
              row.at(0));

    BusinessSettingsRecord again;
    ASSERT_EQ(1, again.loadOrCreate());
    EXPECT_EQ(1, countRows("BusinessSettings"));
    EXPECT_EQ(narrow(settings.marluid), narrow(again.marluid));
    EXPECT_EQ("10", narrow(again.WednesdayStartHour));
    EXPECT_EQ("18", narrow(again.FridayEndHour));
}

TEST_F(SettingsRecordsTest, BusinessSettingsRoundTripAndBlankFormatsReadAsDefaults) {
    BusinessSettingsRecord settings;
    settings.MondayStartHour = L"7";
    settings.InvoiceNote = L"Thank you";
    settings.CurrencyName = L"Euro";
    settings.CurrencySymbol = L"\u20ac";
    settings.DateFormatPartOne = L"DAY";
    settings.DateFormatPartTwo = L"MONTH";
    settings.IsReservationSystemEnabled = 1;
    marlString error;
    ASSERT_EQ(1, settings.save(error)) << narrow(error);
    BusinessSettingsRecord loaded;
    ASSERT_EQ(1, loaded.loadOrCreate());
    EXPECT_EQ("7", narrow(loaded.MondayStartHour));
    EXPECT_EQ("Thank you", narrow(loaded.InvoiceNote));
    EXPECT_EQ(narrow(marlString(L"\u20ac")), narrow(loaded.CurrencySymbol));
    EXPECT_EQ("DAY", narrow(loaded.DateFormatPartOne));
    EXPECT_EQ(1, loaded.IsReservationSystemEnabled);
    EXPECT_EQ(0, loaded.IsWaitingListEnabled);

    execute("UPDATE BusinessSettings SET WeightUnit='   ', SizeUnit='', DateFormatPartTwo='', "
            "TelephoneMask=' ', IsWaitingListEnabled='y', MondayEndMinute=''");
    ASSERT_EQ(1, loaded.loadOrCreate());
    EXPECT_EQ("LB", narrow(loaded.WeightUnit));
    EXPECT_EQ("Inch", narrow(loaded.SizeUnit));
    EXPECT_EQ("MONTH", narrow(loaded.DateFormatPartOne));
    EXPECT_EQ("DAY", narrow(loaded.DateFormatPartTwo));
    EXPECT_EQ("YEAR", narrow(loaded.DateFormatPartThree));
    EXPECT_EQ("(###) ###-####", narrow(loaded.TelephoneMask));
    EXPECT_EQ(1, loaded.IsWaitingListEnabled);
    EXPECT_EQ("", narrow(loaded.MondayEndMinute)); // hours are taken as stored
}

TEST_F(SettingsRecordsTest, GenericTypesRoundTripAndAreRemovedByKey) {
    GenericTypeRecord first;
    first.TypeName = L"JobTitleType";
    first.TypeText = L"Stylist";
    GenericTypeRecord second = first;
    marlString error;
    ASSERT_EQ(1, first.save(error));
    ASSERT_EQ(1, second.save(error)); // the same item twice is allowed
    EXPECT_EQ(2, countRows("GenericType"));

    GenericTypeRecord loaded;
    ASSERT_EQ(1, loaded.loadByUid(first.marluid));
    EXPECT_EQ("JobTitleType", narrow(loaded.TypeName));
    EXPECT_EQ("Stylist", narrow(loaded.TypeText));
    EXPECT_EQ(narrow(first.NativeID), narrow(loaded.NativeID));

    EXPECT_EQ(1, GenericTypeRecord::remove(first.marluid));
    EXPECT_EQ(0, loaded.loadByUid(first.marluid));
    EXPECT_EQ(1, loaded.loadByUid(second.marluid));
}

TEST_F(SettingsRecordsTest, CurrencyDenominationsStartFromTheirDefaults) {
    const std::vector<std::string> defaults = {"0.01", "0.05", "0.10",  "0.25", "0.50",  "1.00",
                                               "2.00", "5.00", "10.00", "20.0", "50.00", "100.00"};
    auto texts = [](const CurrencyDenominationsRecord& r) {
        return std::vector<std::string>{
            narrow(r.denomination1),  narrow(r.denomination2),  narrow(r.denomination3),
            narrow(r.denomination4),  narrow(r.denomination5),  narrow(r.denomination6),
            narrow(r.denomination7),  narrow(r.denomination8),  narrow(r.denomination9),
            narrow(r.denomination10), narrow(r.denomination11), narrow(r.denomination12)};
    };
    CurrencyDenominationsRecord denominations;
    EXPECT_EQ(defaults, texts(denominations));
    EXPECT_EQ(0, denominations.loadActive());
    EXPECT_EQ(defaults, texts(denominations));
    EXPECT_EQ(0, countRows("CurrencyDenominations"));

    marlString error;
    ASSERT_EQ(1, denominations.save(error));
    EXPECT_EQ(defaults,
              query("SELECT Denomination1, Denomination2, Denomination3, Denomination4, Denomination5, "
                    "Denomination6, Denomination7, Denomination8, Denomination9, Denomination10, "
                    "Denomination11, Denomination12 FROM CurrencyDenominations")
                  .at(0));
    denominations.denomination12 = L"200.00";
    ASSERT_EQ(1, denominations.save(error));
    CurrencyDenominationsRecord loaded;
    ASSERT_EQ(1, loaded.loadActive());
    EXPECT_EQ("200.00", narrow(loaded.denomination12));
    EXPECT_EQ(1, countRows("CurrencyDenominations"));
}

} // namespace
