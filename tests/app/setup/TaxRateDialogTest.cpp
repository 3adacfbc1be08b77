#include "TaxRateDialog.h"
#include "SetupFixture.h"
#include "marlDates.h"

namespace {

using platform::MessageBoxAnswer;

class TaxRateDialogTest : public SetupTest {
protected:
    // Each period as "effective|end|rate1|rate2|rate3", oldest first.
    std::vector<std::string> periods() const {
        std::vector<std::string> lines;
        for (const auto& row : query("SELECT TaxEffectiveDate, TaxEndDate, Tax1Rate, Tax2Rate, Tax3Rate FROM "
                                     "TaxRate ORDER BY NativeID"))
            lines.push_back(row[0] + "|" + (row[1] == "<null>" ? "" : row[1]) + "|" + row[2] + "|" + row[3] +
                            "|" + row[4]);
        return lines;
    }
    // Saves the rates through the dialog; the texts it showed when it opened come back.
    std::vector<std::wstring> saveRates(const std::vector<const wchar_t*>& rates) {
        TaxRateDialog dialog;
        std::vector<std::wstring> shown;
        run(dialog, [&] {
            for (int i = 0; i < 3; ++i) {
                shown.push_back(dialog.fields[i].getValue().str());
                if (rates[i])
                    dialog.fields[i].setText(rates[i]);
            }
            driver.click(&dialog.saveButton);
            EXPECT_TRUE(dialog.isClosed());
        });
        EXPECT_EQ(dialog.accepted, 1);
        return shown;
    }
    static std::string day(int offset) {
        marlString today;
        getTodayDate(today);
        if (offset < 0)
            previousDay(today);
        return narrow(today);
    }
};

TEST_F(TaxRateDialogTest, EachChangeStartsAPeriodAndEndsThePreviousOne) {
    const std::string today = day(0);
    const std::string yesterday = day(-1);
    EXPECT_EQ(saveRates({L"7.50", L"1.00", L"0.00"}), (std::vector<std::wstring>{L"", L"", L""}));
    ASSERT_EQ(periods().size(), 1u);
    EXPECT_EQ(periods()[0].substr(0, 10), today + "||");

    // Unchanged (and less than a hundredth apart) writes nothing.
    EXPECT_EQ(saveRates({L"7.504", nullptr, nullptr}), (std::vector<std::wstring>{L"7.5", L"1", L"0"}));
    EXPECT_EQ(periods().size(), 1u);

    // Only Tax-2 changed: a whole new period, the old one ended yesterday.
    saveRates({nullptr, L"2.25", nullptr});
    auto rows = periods();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].substr(0, 18), today + "|" + yesterday + "|");
    EXPECT_EQ(rows[1].substr(0, 10), today + "||");
    EXPECT_NE(rows[1].find("|2.25|"), std::string::npos);
    EXPECT_NE(rows[1].find("|7.5"), std::string::npos);
    EXPECT_EQ(saveRates({nullptr, nullptr, nullptr})[1], L"2.25");

    TaxRateDialog dialog;
    run(dialog, [&] {
        dialog.fields[0].setText(L"9.00");
        driver.click(&dialog.cancelButton);
    });
    EXPECT_EQ(dialog.accepted, 0);
    EXPECT_EQ(periods(), rows);
}

TEST_F(TaxRateDialogTest, AFailedCloseOfTheOldPeriodWritesNeitherAndKeepsTheTypedRates) {
    saveRates({L"5.00", L"0.00", L"0.00"});
    const auto before = periods();
    execute("CREATE TRIGGER refuse BEFORE UPDATE ON TaxRate BEGIN SELECT RAISE(ABORT, 'periods are locked'); "
            "END");
    TaxRateDialog dialog;
    std::vector<std::wstring> kept;
    run(dialog, [&] {
        dialog.fields[0].setText(L"6.00");
        dialog.fields[2].setText(L"1.25");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.saveButton);
        EXPECT_FALSE(dialog.isClosed());
        for (marlMaskedField& field : dialog.fields)
            kept.push_back(field.getValue().str());
        dialog.closeWindow();
    });
    EXPECT_EQ(dialog.accepted, 0);
    EXPECT_EQ(kept, (std::vector<std::wstring>{L"6.00", L"0", L"1.25"}));
    EXPECT_EQ(periods(), before);
    const auto boxes = boxTexts();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind(L"Error saving the tax rate\n", 0), 0u);
    EXPECT_NE(boxes[0].find(L"periods are locked"), std::wstring::npos);
}

} // namespace
