// The promotion form: what a save stores from the opening state, after "New Promotion", with
// each rate and flag and with a product attached and detached; what it refuses; the delete; and
// the right it asks on opening.
#include "App_PromotionDialog.h"
#include "EntryDates.h"
#include "PromotionRecord.h"
#include "SaleFixture.h"
#include "UserRights.h"
#include "marlApplication.h"
#include "marlDates.h"
#include "marlTextDialogs.h"

#include <gtest/gtest.h>

namespace {

using platform::MessageBoxAnswer;

// Drives the promotion form modally and compares what it shows with what the Promotion table
// holds. The save test builds a new form for each case, types a valid promotion, changes one thing
// and reads the table back through promotions(). The other tests store a PromotionRecord first and
// reach it by its NativeID or through the find prompt. An empty id opens the form for a new
// promotion. Answers to boxes and prompts are queued before the click or key that raises them.
class PromotionTest : public SaleTest {
protected:
    // Queues the steps before showModal blocks, then closes the form if they left it open, as a
    // refused save does; otherwise showModal would not return.
    void run(App_PromotionDialog& form, std::function<void()> steps) {
        driver.whenIdle([&form, steps] {
            steps();
            if (!form.isClosed())
                form.close();
        });
        form.showModal(&frame);
    }
    // Gives the table as one string, with commas between rows and bars between columns, for
    // example "P-1|20260301|20991231|5.00|Y|". Ordering by NativeID puts the newest promotion
    // last, which the save test relies on.
    std::string promotions() const {
        // In SQL, joining a NULL gives NULL, and group_concat skips NULLs, so without COALESCE a
        // promotion with no product would vanish from the result.
        return queryValue(
            "SELECT group_concat(PromotionNumber || '|' || EffectiveDate || '|' || ExpirationDate || "
            "'|' || printf('%.2f', DiscountRate) || '|' || DiscountRateIsPercentagePoint || '|' || "
            "COALESCE(ProductID, ''), ',') FROM (SELECT * FROM Promotion ORDER BY NativeID)");
    }
};

TEST_F(PromotionTest, SavesStoreTheFormOrRefuseItAsTyped) {
    marlString today;
    getTodayDate(today);
    const std::string t = narrow(today);
    const std::string productId = addProduct(L"SH1", L"Shampoo", 8);
    // The cases share one table and run in order: "duplicate" needs the P-1 stored by the first
    // case, and typing "p-1" shows that the comparison ignores case. The limits are tried on both
    // sides: as percentages 0.01 and 100 are saved, while 0.005 and 150 are refused.
    struct Case {
        const char* name;
        std::function<void(App_PromotionDialog&)> fill;
        const wchar_t* box;    // null: saved
        // Holds the row from the expiration date on; the loop puts the number and today's date in
        // front. A final P stands for the product's id, which is known only at run time.
        const char* row;       // the stored row when saved
        bool pressNew = false; // "New Promotion" after a first typing, then typed again
    } cases[] = {
        {"untouched dates", [](App_PromotionDialog&) {}, nullptr, "|20991231|5.00|Y|"},
        {"after New Promotion", [](App_PromotionDialog&) {}, nullptr, "|20991231|5.00|Y|", true},
        {"emptied dates",
         [](App_PromotionDialog& f) {
             // Emptied dates are not refused; they are saved as the opening ones, today and
             // 12/31/2099.
             f.effectiveField.setText(L"");
             f.expirationField.setText(L"");
         },
         nullptr, "|20991231|5.00|Y|"},
        {"half-typed effective date, typed expiration",
         [](App_PromotionDialog& f) {
             // An incomplete date falls back to today, while the complete but impossible
             // 02/30/2027 further down is refused.
             f.effectiveField.setText(L"03/1");
             f.expirationField.setText(L"06/30/2030");
         },
         nullptr, "|20300630|5.00|Y|"},
        {"an amount", [this](App_PromotionDialog& f) { driver.click(&f.percentageBox); }, nullptr,
         "|20991231|5.00|N|"},
        {"rate 0.01", [](App_PromotionDialog& f) { f.rateField.setText(L"0.01"); }, nullptr,
         "|20991231|0.01|Y|"},
        {"product attached",
         [&](App_PromotionDialog& f) {
             f.productUid = marlString::fromUtf8(productId);
             f.productField.setText(L"Shampoo");
         },
         nullptr, "|20991231|5.00|Y|P"},
        {"product attached then detached",
         [&](App_PromotionDialog& f) {
             f.productUid = marlString::fromUtf8(productId);
             f.productField.setText(L"Shampoo");
             // Detaching has to clear the uid as well as the visible text, because the stored row
             // must end without a product id.
             driver.click(&f.detachButton);
             EXPECT_EQ(f.productField.getText(), marlString());
         },
         nullptr, "|20991231|5.00|Y|"},
        {"rate 100", [](App_PromotionDialog& f) { f.rateField.setText(L"100"); }, nullptr,
         "|20991231|100.00|Y|"},
        {"an amount of 150",
         [this](App_PromotionDialog& f) {
             // The box starts ticked, so one click makes the rate an amount, and the limit of 100
             // applies only to percentages.
             driver.click(&f.percentageBox);
             f.rateField.setText(L"150");
         },
         nullptr, "|20991231|150.00|N|"},
        {"rate 150", [](App_PromotionDialog& f) { f.rateField.setText(L"150"); },
         L"Discount rate cannot be more than 100 percent", nullptr},
        {"rate in letters", [](App_PromotionDialog& f) { f.rateField.setText(L"ten"); },
         L"Discount Rate must be a number", nullptr},
        {"rate 0.005", [](App_PromotionDialog& f) { f.rateField.setText(L"0.005"); },
         L"Discount rate cannot be zero or less", nullptr},
        {"no rate", [](App_PromotionDialog& f) { f.rateField.setText(L""); },
         L"Discount rate cannot be zero or less", nullptr},
        {"no name", [](App_PromotionDialog& f) { f.nameField.setText(L" "); },
         L"Promotion name cannot be null or blank", nullptr},
        {"no number", [](App_PromotionDialog& f) { f.numberField.setText(L"  "); },
         L"You must enter the Promotion number", nullptr},
        {"duplicate", [](App_PromotionDialog& f) { f.numberField.setText(L"p-1"); },
         L"The Promotion number you have entered is already in use.", nullptr},
        {"impossible date", [](App_PromotionDialog& f) { f.expirationField.setText(L"02/30/2027"); },
         L"The date you have entered is not valid", nullptr},
    };
    // Counts only successful saves, so each case types the next free number. After the ten saved
    // cases, the refused ones all start from P-11.
    int saved = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = promotions();
        const std::wstring number = L"P-" + std::to_wstring(saved + 1);
        App_PromotionDialog form(1, marlString());
        run(form, [&] {
            // Checked anew for each case: a new form opens with these values whatever the case
            // before it typed.
            EXPECT_EQ(form.percentageBox.isChecked(), 1);
            EXPECT_EQ(form.deleteButton.isEnabled(), 0);
            EXPECT_EQ(form.effectiveField.getText(), storedDateToEntryText(today));
            EXPECT_EQ(narrow(form.expirationField.getText()), "12/31/2099");
            // Types a promotion that would be saved as it stands, so a refusal can come only from
            // what the case changes afterwards.
            auto type = [&] {
                form.numberField.setText(marlString(number));
                form.nameField.setText(L"Spring");
                form.rateField.setText(L"5");
            };
            type();
            if (c.pressNew) {
                // These dates differ from the opening ones, so the stored row shows whether "New
                // Promotion" really reset them; type() does not touch the dates.
                form.effectiveField.setText(L"01/02/2027");
                form.expirationField.setText(L"01/03/2027");
                driver.click(&form.newButton);
                EXPECT_EQ(form.numberField.getText(), marlString());
                EXPECT_EQ(form.effectiveField.getText(), storedDateToEntryText(today));
                type();
            }
            c.fill(form);
            if (c.box)
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            // Read after the case has filled the form, since some cases change the number; a
            // refused save must leave it as typed.
            const marlString typed = form.numberField.getText();
            driver.pressKey(0x0D); // Enter saves
            if (c.box) {
                ASSERT_NE(driver.lastPrompt(), nullptr);
                EXPECT_EQ(driver.lastPrompt()->text, c.box);
                EXPECT_FALSE(form.isClosed());
                EXPECT_EQ(form.numberField.getText(), typed);
            }
        });
        if (c.box) {
            EXPECT_EQ(form.saved, 0);
            // Comparing the whole table shows that a refused save neither added a row nor changed
            // one.
            EXPECT_EQ(promotions(), before);
            continue;
        }
        ++saved;
        EXPECT_EQ(form.saved, 1);
        EXPECT_EQ(form.savedPromotionNumber, marlString(number));
        std::string row = narrow(marlString(number)) + "|" + t + c.row;
        // A row without a product ends in a bar, so a final P can only be the placeholder.
        if (!row.empty() && row.back() == 'P')
            row = row.substr(0, row.size() - 1) + productId;
        const std::string all = promotions();
        // Takes the text after the last comma, which is the newest row. After the first save there
        // is no comma and the text is taken from the start. This works as long as no column holds
        // a comma itself.
        EXPECT_EQ(all.substr(all.rfind(',') == std::string::npos ? 0 : all.rfind(',') + 1), row);
    }
}

TEST_F(PromotionTest, AShownPromotionIsNeverUpdatedAndIsDeletedOnYes) {
    PromotionRecord stored;
    stored.PromotionNumber = L"P-9";
    stored.PromotionName = L"Summer";
    stored.EffectiveDate = L"20260601";
    stored.ExpirationDate = L"20260831";
    stored.DiscountRate = 2.5;
    stored.DiscountRateIsPercentagePoint = 0;
    marlString error;
    ASSERT_EQ(stored.save(error), 1) << narrow(error);
    // The record has its NativeID only after save, so the form is built after that.
    App_PromotionDialog form(1, stored.NativeID);
    run(form, [&] {
        EXPECT_EQ(narrow(form.effectiveField.getText()), "06/01/2026");
        EXPECT_EQ(narrow(form.expirationField.getText()), "08/31/2026");
        EXPECT_EQ(narrow(form.rateField.getText()), "2.50");
        EXPECT_EQ(form.percentageBox.isChecked(), 0);
        // The number is locked while a stored promotion is shown, and deleting becomes possible.
        EXPECT_EQ(form.numberField.isEnabled(), 0);
        EXPECT_EQ(form.deleteButton.isEnabled(), 1);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&form.saveButton);
        EXPECT_EQ(driver.lastPrompt()->text, L"You may not update existing Promotion");
        // Answering No must leave the row in place, so the same button is pressed twice with
        // different answers.
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        driver.click(&form.deleteButton);
        EXPECT_EQ(queryValue("SELECT COUNT(*) FROM Promotion"), "1");
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.click(&form.deleteButton);
        EXPECT_EQ(driver.lastPrompt()->text,
                  L"Are you sure you want to delete this promotion from the system?");
        // After the delete the form is back in its state for a new promotion: no uid, and the
        // number can be typed again.
        EXPECT_EQ(form.currentPromotionUid, marlString());
        EXPECT_EQ(form.numberField.isEnabled(), 1);
    });
    EXPECT_EQ(queryValue("SELECT COUNT(*) FROM Promotion"), "0");
}

TEST_F(PromotionTest, FindPromotionShowsTheStoredOneOrSaysWhyNot) {
    PromotionRecord stored;
    stored.PromotionNumber = L"P-31";
    stored.PromotionName = L"Autumn";
    stored.EffectiveDate = L"20260901";
    stored.ExpirationDate = L"20261130";
    stored.DiscountRate = 10;
    marlString error;
    ASSERT_EQ(stored.save(error), 1) << narrow(error);
    // "P-3_" would find P-31 if the underscore worked as a wildcard, so it must report nothing
    // found. "p-31" finds it, since case is ignored. The successful case comes last because the
    // checks after the loop read the form it filled.
    struct Case {
        const wchar_t* typed;
        const wchar_t* box; // null: shown
        const wchar_t* title;
    } cases[] = {
        {L"", L"Invalid promotion number", L""},
        {L"P-3_", L"Not found!", L"Promotion not found"},
        {L"p-31", nullptr, nullptr},
    };
    App_PromotionDialog form(1, marlString());
    run(form, [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(narrow(marlString(c.typed)));
            // Queued before the click, because the find button does not return until its prompt is
            // closed.
            driver.whenIdle([this, &c] {
                auto* ask = dynamic_cast<marlGetStringDialog*>(driver.activeWindow());
                ASSERT_NE(ask, nullptr);
                ask->field.setText(c.typed);
                driver.click(&ask->getOkButton());
            });
            if (c.box)
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&form.findButton);
            if (c.box) {
                EXPECT_EQ(driver.lastPrompt()->text, c.box);
                EXPECT_EQ(driver.lastPrompt()->caption, c.title);
            }
        }
        EXPECT_EQ(narrow(form.nameField.getText()), "Autumn");
        EXPECT_EQ(narrow(form.effectiveField.getText()), "09/01/2026");
        // The form keeps the record's marluid as its current promotion, although its constructor
        // is given a NativeID.
        EXPECT_EQ(form.currentPromotionUid, stored.marluid);
        EXPECT_EQ(form.deleteButton.isEnabled(), 1);
    });
}

TEST_F(PromotionTest, OpeningAsksForTheDiscountRight) {
    // No form is run here: without the right, open shows the refusal and returns. The user is set
    // before the rights are invalidated, so the next lookup is for this employee.
    marlApplication::getInstance().setLoggedInUser(marlString::fromUtf8(employeeId), L"grace");
    invalidateUserRights();
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    App_PromotionDialog::open(frame);
    ASSERT_NE(driver.lastPrompt(), nullptr);
    EXPECT_EQ(driver.lastPrompt()->text, kUnauthorizedText);
    EXPECT_EQ(driver.lastPrompt()->caption, kUnauthorizedTitle);
}

} // namespace
