// The gift certificate form over a shop with a gift-card payment method: what a save stores or
// refuses, the balance it shows, the delete that keeps used certificates, the printed page, the
// right it asks in full mode, the sale mode the sale screen opens, and the certificate sold untaxed.
#include "App_GiftCertificate.h"
#include "App_OrderPaymentsDialog.h"
#include "App_PaymentDialog.h"
#include "EntryDates.h"
#include "GiftCertificateBalance.h"
#include "GiftCertificateRecord.h"
#include "GridButtonPress.h"
#include "OrderPaymentRecord.h"
#include "PaymentMethodRecord.h"
#include "PrintTestSupport.h"
#include "ProductRecord.h"
#include "ReadOnlyCursor.h"
#include "SaleFixture.h"
#include "SaleScreenHooks.h"
#include "SalesStartup.h"
#include "ShellStartupSteps.h"
#include "SqlParameters.h"
#include "TaxReports.h"
#include "UserRights.h"
#include "marlApplication.h"
#include "marlDates.h"
#include "marlPrinter.h"
#include "marlPrinterRecord.h"
#include "marlPrinterRecordManager.h"
#include "marlTextDialogs.h"

#include <gtest/gtest.h>

namespace {

using platform::MessageBoxAnswer;

// Drives the gift certificate form, the payment entry and the sale screen as a cashier would, and
// compares what they show with what the tables hold. Certificates and payments that a test takes
// as given are stored straight through the record classes. A modal window holds its caller until
// it closes, so the steps for a window and the answers to its message boxes are queued on the
// driver before the call or click that opens them. The set-up adds an active gift-card payment
// method, without which the balance is not computed.
class GiftCertificateTest : public SaleTest {
protected:
    void SetUp() override {
        SaleTest::SetUp();
        PaymentMethodRecord giftCard;
        giftCard.Name = L"Gift Card";
        giftCard.PaymentType = L"GiftCard";
        marlString error;
        ASSERT_EQ(giftCard.save(error), 1) << narrow(error);
    }
    // Queues the steps and then opens the form, since showModal does not return while the form is
    // open. The steps end by closing the form, or the test would hang; a save that succeeded has
    // closed it already, so that is checked first. The function is captured by copy and the form
    // by reference, which holds because showModal ends before run does.
    void run(App_GiftCertificate& form, std::function<void()> steps) {
        driver.whenIdle([&form, steps] {
            steps();
            if (!form.isClosed())
                form.close();
        });
        form.showModal(&frame);
    }
    // A certificate stored directly; its NativeID.
    std::string storeCertificate(const wchar_t* number, double value) {
        GiftCertificateRecord certificate;
        certificate.CertificateNumber = number;
        certificate.CustomerID = marlString::fromUtf8(customerId);
        certificate.IssuedToName = L"Bea";
        // Stored dates are year, month, day without separators; the form shows this one as
        // 12/31/2099.
        certificate.ExpirationDate = L"20991231";
        certificate.IssuedDate = L"20260101";
        certificate.IssuedByEmployeeID = marlString::fromUtf8(employeeId);
        certificate.PurchaseValue = value;
        marlString error;
        EXPECT_EQ(certificate.save(error), 1) << narrow(error);
        return narrow(certificate.NativeID);
    }
    // The type can be changed so that a payment of another kind can carry a certificate's number
    // as its reference.
    void storePayment(const marlString& reference, double amount, const marlString& type = L"GiftCard") {
        OrderPaymentRecord payment;
        payment.PaymentType = type;
        payment.PaymentAmount = amount;
        payment.PaymentReferenceNo = reference;
        getTodayDate(payment.PaymentDate);
        marlString error;
        ASSERT_EQ(payment.save(error), 1) << narrow(error);
    }
    // Gives the whole table as one text, such as "GC-1|20991231|25.00|25.00", with rows joined by
    // commas. The inner select sets the order before group_concat joins the rows. A null number or
    // date would make that row's text null, and group_concat leaves nulls out.
    std::string certificates() const {
        return queryValue("SELECT group_concat(CertificateNumber || '|' || ExpirationDate || '|' || "
                          "printf('%.2f', PurchaseValue) || '|' || printf('%.2f', Value), ',') FROM "
                          "(SELECT * FROM GiftCertificate ORDER BY NativeID)");
    }
};

// Eight digits are read as month, day, year: 12312099 becomes 20991231. An entry with fewer digits
// counts as not filled in and succeeds with the fallback. Eight digits that name no real day
// return 0; 02292024 passes because 2024 is a leap year, 02292023 does not.
TEST_F(GiftCertificateTest, EntryDatesAreReadMonthFirstAndImpossibleOnesRefused) {
    struct Case {
        const wchar_t* entry;
        int ok;
        const char* stored;
    } cases[] = {
        {L"12312099", 1, "20991231"},   {L"06302030", 1, "20300630"}, {L"02292024", 1, "20240229"},
        {L"", 1, "FALLBACK"},           {L"063", 1, "FALLBACK"},      {L"02312024", 0, "kept"},
        {L"02292023", 0, "kept"},       {L"13012024", 0, "kept"},     {L"00102024", 0, "kept"},
        {L"ab/cd/efgh", 1, "FALLBACK"},
    };
    for (const Case& c : cases) {
        // The marker text shows that a refused entry leaves the output untouched.
        marlString stored = L"kept";
        EXPECT_EQ(entryDateToStoredDate(c.entry, L"FALLBACK", stored), c.ok) << narrow(marlString(c.entry));
        EXPECT_EQ(narrow(stored), c.stored) << narrow(marlString(c.entry));
    }
    EXPECT_EQ(narrow(storedDateToEntryText(L"20300630")), "06/30/2030");
}

// The cases share one database and depend on their order: the expected table text grows with each
// saved row, and the duplicate case needs the GC-1 that the first case stored. The refused cases
// carry no expected text, as they are compared with the table as it was before them.
TEST_F(GiftCertificateTest, SavesStoreWhatWasTypedOrRefuseWithTheFormKept) {
    struct Case {
        const char* name;
        const wchar_t* number;
        bool customer;
        const wchar_t* purchase;   // typed
        const wchar_t* render;     // set after the purchase value; null leaves the copy
        const wchar_t* expiration; // null leaves the opening text
        const wchar_t* box;        // null: saved
        const wchar_t* title;
        const char* stored; // what the table holds afterwards
    } cases[] = {
        {"left at the opening date", L" GC-1 ", true, L"25", nullptr, nullptr, nullptr, nullptr,
         "GC-1|20991231|25.00|25.00"},
        {"empty date", L"GC-2", true, L"10", nullptr, L"", nullptr, nullptr,
         "GC-1|20991231|25.00|25.00,GC-2|20991231|10.00|10.00"},
        {"half-typed date", L"GC-3", true, L"10", nullptr, L"06/3", nullptr, nullptr,
         "GC-1|20991231|25.00|25.00,GC-2|20991231|10.00|10.00,GC-3|20991231|10.00|10.00"},
        {"typed date, render value changed", L"GC-4", true, L"25", L"20.00", L"06/30/2030", nullptr, nullptr,
         "GC-1|20991231|25.00|25.00,GC-2|20991231|10.00|10.00,GC-3|20991231|10.00|10.00,"
         "GC-4|20300630|25.00|20.00"},
        {"impossible date", L"GC-5", true, L"10", nullptr, L"02/31/2024",
         L"The date you have entered is not valid", L"", nullptr},
        {"duplicate, other letter case", L"gc-1", true, L"10", nullptr, nullptr,
         L"The gift certificate number you have entered is already in use.",
         L"Duplicate certificate number found", nullptr},
        {"no number", L"   ", true, L"10", nullptr, nullptr, L"You must enter the gift certificate number",
         L"", nullptr},
        {"no customer", L"GC-6", false, L"10", nullptr, nullptr, L"Customer ID is not set", L"", nullptr},
        {"no purchase value", L"GC-7", true, L"", nullptr, nullptr, L"Purchase Value is not set", L"",
         nullptr},
    };
    std::string before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        before = certificates();
        App_GiftCertificate form(1, marlString(),
                                 c.customer ? marlString::fromUtf8(customerId) : marlString());
        run(form, [&] {
            EXPECT_EQ(narrow(form.customerField.getText()), c.customer ? "Ada Lovelace" : "");
            form.numberField.setText(c.number);
            form.issuedToField.setText(L"Bea");
            // The purchase value is typed through the driver, and the render value and the preview
            // amount are expected to follow it.
            driver.click(&form.purchaseField);
            driver.typeText(c.purchase);
            EXPECT_EQ(form.renderField.getValue().toDouble(-1), marlString(c.purchase).toDouble(-1));
            EXPECT_EQ(form.preview.getAmountText(),
                      L"$" + marlString::fromDouble(marlString(c.purchase).toDouble(-1), 2));
            // This has to come after the purchase value, whose entry copies itself into the render
            // field and would replace the 20.00.
            if (c.render)
                form.renderField.setText(c.render);
            if (c.expiration)
                form.expirationField.setText(c.expiration);
            // The text is read back from the field, because a case without its own expiration
            // keeps the opening text, and a refused save must leave exactly what was there.
            const std::wstring typedExpiration = form.expirationField.getText().str();
            if (c.box == nullptr) {
                driver.answerNextMessageBox(MessageBoxAnswer::No); // no printed copy
                driver.pressKey(0x0D);                             // Enter saves
                ASSERT_NE(driver.lastPrompt(), nullptr);
                EXPECT_EQ(driver.lastPrompt()->text, L"Would you like to print a copy of the certificate?");
                EXPECT_TRUE(form.isClosed());
                return;
            }
            // The answer is queued before the click, because the refusal box opens and waits
            // inside it.
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&form.saveButton);
            ASSERT_NE(driver.lastPrompt(), nullptr);
            EXPECT_EQ(driver.lastPrompt()->text, c.box);
            EXPECT_EQ(driver.lastPrompt()->caption, c.title);
            EXPECT_FALSE(form.isClosed());
            // After a refusal the number keeps its typed blanks and letter case; trimming shows up
            // in what a successful save hands back.
            EXPECT_EQ(form.numberField.getText(), marlString(c.number));
            EXPECT_EQ(form.expirationField.getText().str(), typedExpiration);
        });
        EXPECT_EQ(form.saved, c.box == nullptr ? 1 : 0);
        if (c.box == nullptr) {
            EXPECT_EQ(form.savedCertificateNumber, marlString(c.number).trim());
            EXPECT_EQ(certificates(), c.stored);
        } else {
            EXPECT_EQ(certificates(), before);
        }
    }
}

// A certificate opened by its NativeID is locked against changes: the number field is disabled,
// and a save after an edit is refused with a message. Starting a new one empties and enables the
// number field and disables print and delete, which need a stored certificate. The table text at
// the end proves that the edited name was not the cause of any change to number, date or values.
TEST_F(GiftCertificateTest, AShownCertificateIsNeverUpdatedUntilANewOneIsStarted) {
    const std::string nativeId = storeCertificate(L"GC-9", 30);
    const std::string before = certificates();
    App_GiftCertificate form(1, marlString::fromUtf8(nativeId), marlString());
    run(form, [&] {
        EXPECT_EQ(narrow(form.numberField.getText()), "GC-9");
        EXPECT_EQ(narrow(form.customerField.getText()), "Ada Lovelace");
        EXPECT_EQ(narrow(form.balanceField.getText()), "30.00");
        EXPECT_EQ(narrow(form.expirationField.getText()), "12/31/2099");
        EXPECT_EQ(form.numberField.isEnabled(), 0);
        EXPECT_EQ(form.printButton.isEnabled(), 1);
        EXPECT_EQ(form.deleteButton.isEnabled(), 1);
        form.issuedToField.setText(L"Someone else");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&form.saveButton);
        EXPECT_EQ(driver.lastPrompt()->text, L"You may not update existing gift certificates");
        driver.click(&form.newButton);
        EXPECT_EQ(form.numberField.getText(), marlString());
        EXPECT_EQ(form.numberField.isEnabled(), 1);
        EXPECT_EQ(form.printButton.isEnabled(), 0);
        EXPECT_EQ(form.deleteButton.isEnabled(), 0);
    });
    EXPECT_EQ(certificates(), before);
}

// One form serves all the cases, so what it shows carries over from one to the next. The case that
// finds the certificate stands last, because the earlier ones expect that none is shown yet. GC-3%
// would match GC-31 if the number were used as a LIKE pattern, and the quoted entry would match if
// it became part of the SQL; " gc-31 " is found despite its blanks and letter case.
TEST_F(GiftCertificateTest, FindCertificateShowsTheStoredOneOrSaysWhyNot) {
    storeCertificate(L"GC-31", 12);
    struct Case {
        const wchar_t* typed; // null cancels
        const wchar_t* box;   // null: shown
        const wchar_t* title;
    } cases[] = {
        {nullptr, nullptr, nullptr},
        {L"  ", L"Invalid certificate number", L""},
        {L"GC-3%", L"Not found!", L"Gift certificate not found"},
        {L"GC-31' OR '1'='1", L"Not found!", L"Gift certificate not found"},
        {L" gc-31 ", nullptr, nullptr},
    };
    App_GiftCertificate form(1, marlString(), marlString());
    run(form, [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(narrow(marlString(c.typed ? c.typed : L"cancel")));
            // Find opens a modal prompt inside the click below, so the steps that fill or close it
            // are queued first.
            driver.whenIdle([this, &c] {
                auto* ask = dynamic_cast<marlGetStringDialog*>(driver.activeWindow());
                ASSERT_NE(ask, nullptr);
                if (c.typed == nullptr) {
                    driver.closeWindow(ask);
                    return;
                }
                ask->field.setText(c.typed);
                driver.click(&ask->getOkButton());
            });
            if (c.box)
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            // Where no box is expected the number of prompts is compared, since lastPrompt would
            // still give the box of an earlier case.
            const size_t before = driver.shownPrompts().size();
            driver.click(&form.findButton);
            if (c.box) {
                EXPECT_EQ(driver.lastPrompt()->text, c.box);
                EXPECT_EQ(driver.lastPrompt()->caption, c.title);
            } else {
                EXPECT_EQ(driver.shownPrompts().size(), before);
            }
            EXPECT_EQ(form.currentCertificateUid.isEmpty(), c.typed == nullptr || c.box != nullptr);
        }
        EXPECT_EQ(narrow(form.numberField.getText()), "GC-31");
        EXPECT_EQ(narrow(form.balanceField.getText()), "12.00");
        EXPECT_EQ(form.printButton.isEnabled(), 1);
    });
}

TEST_F(GiftCertificateTest, TheBalanceCountsThisStoresPaymentsUnderTheStoredNumberHoweverTyped) {
    const std::string nativeId = storeCertificate(L"GC-7", 50);
    storePayment(L"GC-7", 20);
    // The cashier types the number in lower case; the payment keeps the certificate's own.
    OrderPaymentRecord typed;
    // The entry opens inside askPayment, so the typing is queued ahead of that call.
    driver.whenIdle([&] {
        auto* entry = dynamic_cast<App_PaymentDialog*>(driver.activeWindow());
        ASSERT_NE(entry, nullptr);
        entry->amountField.setText(L"5.50");
        entry->referenceField.setText(L"gc-7");
        driver.click(&entry->saveButton);
    });
    ASSERT_EQ(App_PaymentDialog::askPayment(&frame, 0, typed, L"GiftCard"), 1);
    EXPECT_EQ(narrow(typed.PaymentReferenceNo), "GC-7");
    // askPayment fills the record with the accepted amount and reference; the balance reads stored
    // payments, so one with those values is saved here.
    storePayment(typed.PaymentReferenceNo, typed.PaymentAmount);
    // Another store's payment, a cash payment noting the number, and another certificate's.
    storePayment(L"GC-7", 7);
    // Chosen by amount, so no other payment in this test may be 7.
    execute("UPDATE OrderPayment SET locationid = '2' WHERE PaymentAmount = 7");
    storePayment(L"GC-7", 3, L"Cash");
    storePayment(L"GC-77", 4);
    // 50 - 20 - 5.50 = 24.50. The 7 of store 2, the 3 in cash and the 4 for GC-77 stay out; the
    // last would slip in if numbers were compared by their beginning.
    double balance = -1;
    EXPECT_EQ(computeGiftCertificateBalance(marlString::fromUtf8(nativeId), balance), 1);
    EXPECT_DOUBLE_EQ(balance, 24.50);
    App_GiftCertificate form(1, marlString::fromUtf8(nativeId), marlString());
    run(form, [&] { EXPECT_EQ(narrow(form.balanceField.getText()), "24.50"); });
    // What the payment entry refuses once the balance is short.
    driver.whenIdle([&] {
        auto* entry = dynamic_cast<App_PaymentDialog*>(driver.activeWindow());
        ASSERT_NE(entry, nullptr);
        entry->amountField.setText(L"30");
        entry->referenceField.setText(L"gc-7");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&entry->saveButton);
        EXPECT_EQ(
            driver.lastPrompt()->text,
            L"The gift certificate you have entered has a remaining balance of 24.50, which is insufficient "
            L"for the payment amount you have specified.");
        // A refused save leaves the entry open. Without the cancel askPayment would not return;
        // with it the result is 0.
        entry->cancel();
    });
    OrderPaymentRecord refused;
    EXPECT_EQ(App_PaymentDialog::askPayment(&frame, 0, refused, L"GiftCard"), 0);
}

// A gift-card payment of a stored sale that the cashier hands back is on the card again.
TEST_F(GiftCertificateTest, AGiftCardPaymentHandedBackIsOnTheCardAgain) {
    const std::string nativeId = storeCertificate(L"GC-9", 50);
    const std::string scarf = addProduct(L"7001", L"Scarf", 30.00, 1);
    startShiftOf(L"0"); // the administrator's, where the payment is handed back
    // Computes the balance afresh from the database at each call, so it can be read between the
    // two saves. Starting at -1 keeps an output that was not written from passing as a balance.
    const auto balance = [&] {
        double left = -1;
        EXPECT_EQ(computeGiftCertificateBalance(marlString::fromUtf8(nativeId), left), 1);
        return left;
    };
    App_SaleDialog sale{marlString()};
    sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
    runSale(sale, [&] {
        ProductRecord product;
        ASSERT_TRUE(product.loadByUid(marlString::fromUtf8(scarf)));
        ASSERT_EQ(sale.addProduct(product, marlString(), 1), 1);
        OrderPaymentRecord card;
        card.PaymentType = L"GiftCard";
        card.PaymentAmount = 20;
        card.PaymentReferenceNo = L"GC-9";
        // The payment reaches the balance once the sale is saved: 50 - 20 = 30.
        sale.session.takePayments({card});
        ASSERT_EQ(sale.saveSale(0), 1);
        EXPECT_DOUBLE_EQ(balance(), 30.0);
        // The first argument holds the payments now taken, none, and the second the ones handed
        // back. Saving again records one Refund row, and the balance returns to 50 without the
        // certificate being touched by the test.
        sale.session.takePayments({}, sale.session.payments());
        ASSERT_EQ(sale.saveSale(0), 1);
    });
    EXPECT_EQ(countRows("Refund"), 1);
    EXPECT_DOUBLE_EQ(balance(), 50.0);
}

TEST_F(GiftCertificateTest, WithoutAGiftCardMethodNoBalanceIsComputed) {
    const std::string nativeId = storeCertificate(L"GC-8", 50);
    // The method is switched off rather than deleted. The balance call then returns 0 and sets its
    // output to 0.0, and the form leaves the balance field empty instead of showing 0.00, which
    // would read as a spent certificate.
    execute("UPDATE PaymentMethod SET isactive = 'N' WHERE PaymentType = 'GiftCard'");
    double balance = -1;
    EXPECT_EQ(computeGiftCertificateBalance(marlString::fromUtf8(nativeId), balance), 0);
    EXPECT_DOUBLE_EQ(balance, 0.0);
    App_GiftCertificate form(1, marlString::fromUtf8(nativeId), marlString());
    run(form, [&] { EXPECT_EQ(form.balanceField.getText(), marlString()); });
    double missing = -1;
    EXPECT_EQ(computeGiftCertificateBalance(L"999", missing), 0);
}

// The order of the cases matters: the unused certificate is first kept by answering No and deleted
// by the last case, while the used one survives a Yes because of its payment of 1. The cases hold
// references to the two id strings, which outlive them.
TEST_F(GiftCertificateTest, OnlyAnUnusedCertificateIsDeleted) {
    const std::string unused = storeCertificate(L"GC-1", 10);
    const std::string used = storeCertificate(L"GC-2", 10);
    storePayment(L"GC-2", 1);
    struct Case {
        const std::string& nativeId;
        MessageBoxAnswer answer;
        const wchar_t* error; // null: no error box
        const char* left;
    } cases[] = {
        {unused, MessageBoxAnswer::No, nullptr, "GC-1,GC-2"},
        {used, MessageBoxAnswer::Yes, L"Error deleting this certificate", "GC-1,GC-2"},
        {unused, MessageBoxAnswer::Yes, nullptr, "GC-2"},
    };
    for (const Case& c : cases) {
        App_GiftCertificate form(1, marlString::fromUtf8(c.nativeId), marlString());
        run(form, [&] {
            // Answers are taken in the order they are queued: first the confirmation, then, for
            // the used certificate, the error box that follows a Yes.
            driver.answerNextMessageBox(c.answer);
            if (c.error)
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&form.deleteButton);
            // With an error the last prompt is the error box; otherwise it is still the
            // confirmation.
            EXPECT_EQ(driver.lastPrompt()->text, c.error ? c.error
                                                         : L"Are you sure you want to delete this gift "
                                                           L"certificate from the system?");
            // A delete resets the form for a new certificate.
            EXPECT_EQ(form.currentCertificateUid.isEmpty(), c.answer == MessageBoxAnswer::Yes && !c.error);
        });
        EXPECT_EQ(
            queryValue("SELECT group_concat(CertificateNumber) FROM (SELECT * FROM GiftCertificate ORDER BY "
                       "CertificateNumber)"),
            c.left);
    }
}

TEST_F(GiftCertificateTest, ThePrintedCertificateShowsTheStoredCertificate) {
    const std::string pdf = m_home.path("certificate.pdf");
    marlPrinterRecord report;
    // The printer's name is the path of a PDF file, so the printed page lands there and its text
    // can be read back.
    report.printerName = marlString::fromUtf8(pdf);
    report.isActive = 1;
    report.printerType = marlPrinterRecord::kReportPrinter;
    report.fontName = L"Arial";
    report.fontSize = 10.0;
    report.marginLeft = report.marginTop = report.marginRight = report.marginBottom = 5;
    marlPrinterRecordManager manager;
    ASSERT_EQ(manager.savePrinters({report}), 1);
    registerPrinterHooks();
    const std::string nativeId = storeCertificate(L"GC-42", 25);
    App_GiftCertificate form(1, marlString(), marlString());
    run(form, [&] {
        // The click on the disabled button opens no box, so this answer remains for the second
        // click. The button is then enabled by hand to reach the message for an empty form.
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&form.printButton); // disabled: nothing on screen
        form.printButton.setEnabled(1);
        driver.click(&form.printButton);
        EXPECT_EQ(driver.lastPrompt()->text, L"No record is currently selected");
        // A typed number is enough to print: the stored GC-42 is looked up from the lower-case
        // entry, and its stored values appear on the page.
        form.numberField.setText(L"gc-42");
        driver.click(&form.printButton);
    });
    const std::string text = printtest::pdfText(pdf);
    ASSERT_FALSE(text.empty());
    for (const char* part : {"CERTIFICATE No.: GC-42", "PURCHASED FOR: Bea", "PURCHASED BY: Ada Lovelace",
                             "EXPIRATION DATE: 12/31/2099", "ISSUED BY: Grace Hopper", "$25.00"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    EXPECT_EQ(printtest::pdfPageCount(pdf), 1);
}

TEST_F(GiftCertificateTest, FullModeAsksForTheGiftCardRightAndSaleModeHandsTheNumberBack) {
    marlApplication::getInstance().setLoggedInUser(marlString::fromUtf8(employeeId), L"grace");
    // The login changes the user, so rights read earlier are dropped before the form asks for
    // them.
    invalidateUserRights();
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    // The user lacks the right, so the call ends with the message box. No steps are queued for a
    // form, because none is expected to open.
    App_GiftCertificate::open(frame);
    ASSERT_NE(driver.lastPrompt(), nullptr);
    EXPECT_EQ(driver.lastPrompt()->text, kUnauthorizedText);
    EXPECT_EQ(driver.lastPrompt()->caption, kUnauthorizedTitle);

    // The hook that the sale screen calls is set by the sales library's start-up steps, so both
    // calls must come before it is read.
    installSalesLibrary();
    runStartupSteps();
    const GiftCertificateSaleHook& hook = getGiftCertificateSaleHook();
    ASSERT_TRUE(hook);
    driver.whenIdle([&] {
        auto* form = dynamic_cast<App_GiftCertificate*>(driver.activeWindow());
        ASSERT_NE(form, nullptr);
        // Sale mode is 0, where the other tests open the form with 1. New and delete are hidden in
        // it.
        EXPECT_EQ(form->mode, 0);
        EXPECT_EQ(form->newButton.isVisible(), 0);
        EXPECT_EQ(form->deleteButton.isVisible(), 0);
        form->numberField.setText(L"GC-50");
        form->customerUid = marlString::fromUtf8(customerId);
        form->issuedToField.setText(L"Bea");
        form->purchaseField.setText(L"15.00");
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        driver.click(&form->saveButton);
    });
    marlString number;
    // Returns 1 once a certificate is saved, with its number in the second argument. The
    // expiration was not filled in, so the stored date is the default 20991231.
    EXPECT_EQ(hook(&frame, number), 1);
    EXPECT_EQ(narrow(number), "GC-50");
    EXPECT_EQ(certificates(), "GC-50|20991231|15.00|15.00");
}

// A certificate is money held for goods that are taxed when it pays for them: sold at 8.25 %, its
// line carries no tax, on a new installation (the sale makes the gift-card product) and on one
// whose gift-card product was made before as a taxed one.
TEST_F(GiftCertificateTest, AGiftCertificateIsSoldWithoutTax) {
    installSalesLibrary();
    runStartupSteps();
    marlString today;
    getTodayDate(today);
    const struct {
        const char* installation;
        bool taxedProductBefore;
        const wchar_t* number;
    } cases[] = {{"new", false, L"GC-50"}, {"made before", true, L"GC-51"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.installation);
        // The first round's sale left a tax-exempt gift-card product behind. It is replaced with a
        // taxed one, so the second round starts like an installation that had the product before.
        if (c.taxedProductBefore) {
            execute("DELETE FROM Product WHERE Sku='giftcard'");
            addProduct(L"giftcard", L"Gift Certificate", 1.0, 0);
        }
        App_SaleDialog sale{marlString()};
        sale.prepareOrderOfType(L"Pickup", marlString());
        double tax = -1;
        double total = -1;
        runSale(sale, [&] {
            sale.setCustomer(marlString::fromUtf8(customerId));
            // The gift-card button opens the certificate form in sale mode, and the press does not
            // return until that form closes; its entries are therefore queued before the button is
            // pressed.
            driver.whenIdle([&] {
                auto* form = dynamic_cast<App_GiftCertificate*>(driver.activeWindow());
                ASSERT_NE(form, nullptr);
                form->numberField.setText(c.number);
                form->customerUid = marlString::fromUtf8(customerId);
                form->issuedToField.setText(L"Bea");
                form->purchaseField.setText(L"50.00");
                driver.answerNextMessageBox(MessageBoxAnswer::No); // no printed copy
                driver.click(&form->saveButton);
            });
            ASSERT_TRUE(pressGridButton(driver, &sale, sale.commandGrid, App_SaleDialog::kGiftCard));
            int lines = 0;
            sale.cart.getItemCount(lines);
            ASSERT_EQ(lines, 1);
            double subtotal = 0, discount = 0, gratuity = 0, surcharge = 0;
            sale.cart.getOrderTotals(subtotal, tax, discount, gratuity, surcharge, total);

            // The whole settlement runs inside pay, so it is queued from the outside in: the
            // answer to the settle question, the steps for the payments window, and within those
            // the steps for the single payment.
            driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Settle order?"
            driver.whenIdle([&] {
                auto* payments = dynamic_cast<App_OrderPaymentsDialog*>(driver.findWindow(L"Payments"));
                ASSERT_NE(payments, nullptr);
                // The cash row is looked up by its method type, so the test does not depend on the
                // order of the payment methods; -1 means that none was found.
                int64_t cash = -1;
                for (int64_t r = 0; r < payments->grid.sourceGetRowCount(); ++r) {
                    marlString type;
                    payments->grid.getValueByColumnName(r, L"paymentmethodtype", type);
                    if (type.equalsIgnoreCaseChars(L"Cash"))
                        cash = r;
                }
                ASSERT_GE(cash, 0);
                driver.whenIdle([&] {
                    auto* entry = dynamic_cast<App_PaymentDialog*>(driver.findWindow(L"Payment"));
                    ASSERT_NE(entry, nullptr);
                    driver.click(&entry->amountField);
                    driver.typeText(L"50");
                    driver.click(&entry->saveButton);
                });
                payments->enterPayment(cash);
                // 50 due less the 50 typed leaves 0.00.
                EXPECT_EQ(payments->remainingValue.getCaption().str(), L"0.00");
                driver.answerNextMessageBox(MessageBoxAnswer::No); // "Print receipt now?"
                driver.click(&payments->saveButton);
            });
            sale.pay();
        });
        EXPECT_EQ(narrow(marlString::fromDouble(tax, 2)), "0.00");
        EXPECT_EQ(narrow(marlString::fromDouble(total, 2)), "50.00");
        const std::string order = narrow(sale.session.savedOrderUid());
        ASSERT_FALSE(order.empty());
        EXPECT_EQ(value("SELECT OrderStatus || '|' || printf('%.2f', OrderTotal) FROM OrderHeader WHERE "
                        "marluid='" +
                        order + "'"),
                  "Settled|50.00");
        // The line itself must be exempt in both rounds, even where its product is a taxed one.
        // COALESCE turns a missing tax amount into 0; otherwise one null would make the whole
        // joined text null.
        EXPECT_EQ(
            value("SELECT IsTaxExempt || '|' || printf('%.2f', COALESCE(Tax1Amount,0)+COALESCE(Tax2Amount,0)+"
                  "COALESCE(Tax3Amount,0)) FROM OrderDetail WHERE OrderID='" +
                  order + "'"),
            "Y|0.00");
        // The gift-card product that the sale made is tax-exempt itself.
        EXPECT_EQ(value("SELECT IsTaxExempt FROM Product WHERE Sku='giftcard'"),
                  c.taxedProductBefore ? "N" : "Y");
        // What the tax report gives for the day.
        ReadOnlyCursor report;
        // The report covers the whole day, so in the second round it takes in both sales and must
        // still come to zero.
        ASSERT_TRUE(db().runQuery(report, buildTaxSummarySql(today, today), SqlParameters()));
        ASSERT_TRUE(report.moveNext());
        // A column without a readable number falls back to -1 and fails as "-1.00" instead of
        // passing for zero tax.
        for (const wchar_t* column : {L"Tax1Amount", L"Tax2Amount", L"Tax3Amount"})
            EXPECT_EQ(narrow(marlString::fromDouble(report.getColumnValue(column).toDouble(-1), 2)), "0.00")
                << narrow(marlString(column));
    }
}

} // namespace
