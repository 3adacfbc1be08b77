/*
 * Drives the gateway set-up dialog, its connection test and the card swipe dialog through
 * simulated clicks and keys. Each test queues its steps with whenIdle and then shows the dialog
 * modally, so the steps run inside the dialog's own loop and have to end by closing it. Answers to
 * message boxes are queued before the click or key that raises them. What happened is then read
 * from the dialog's results, the PaymentGateway table, the prompts shown and the requests the
 * shared peer received.
 */
#include <functional>

#include "App_CreditCardInfoDialog.h"
#include "App_CreditCardScannerReaderDialog.h"
#include "App_PaymentGatewaySetupDialog.h"
#include "GatewayFixture.h"
#include "PaymentGatewayRecord.h"
#include "Windowing.h"
#include "marlFrame.h"

namespace {

namespace vk = platform::vk;
using platform::MessageBoxAnswer;

// Serves as the owner of the modal dialogs and puts nothing in its own window.
class HostFrame : public marlFrame {
public:
    void windowCreated(WindowEvent&) override {}
};

class GatewayScreensTest : public GatewayTest {
protected:
    void SetUp() override {
        GatewayTest::SetUp();
        ASSERT_EQ(frame.showFrame(), 1);
    }
    // Clicks first so that the keys go to this field. The text is added to what the field already
    // holds: typing "-2" into a field with "merchant-1" leaves "merchant-1-2". Use setText where
    // the old content has to go.
    void typeInto(marlComponent* field, const std::wstring& text) {
        driver.click(field);
        driver.typeText(text);
    }
    // Runs the set-up dialog with the steps inside its loop.
    void runSetup(App_PaymentGatewaySetupDialog& dialog, std::function<void()> steps) {
        // The steps must be queued before showModal, which returns only when the dialog has
        // closed; queued afterwards, they would come too late to drive it.
        driver.whenIdle(std::move(steps));
        dialog.showModal(&frame);
    }
    // Puts the table into one string, with a bar after each value and a line break after each row,
    // so that two states can be compared whole. The credentials appear as they are stored, not as
    // the record class reads them back.
    std::string storedRows() const {
        std::string rows;
        for (const auto& row :
             query("SELECT Code, IsDefault, IsTestAccount, AccessTokenId, AccessPassword FROM "
                   "PaymentGateway")) {
            for (const std::string& value : row)
                rows += value + "|";
            rows += "\n";
        }
        return rows;
    }

    HostFrame frame;
};

TEST_F(GatewayScreensTest, TheSetupSavesOneActiveRowAndLoadsItBack) {
    {
        App_PaymentGatewaySetupDialog dialog;
        runSetup(dialog, [&] {
            App_AuthorizeDotNetSetupPanel& panel = dialog.getAccountPanel();
            EXPECT_EQ(panel.getLoginField().getText().str(), L"");
            EXPECT_EQ(panel.getKeyField().isPasswordMode(), 1);
            // The box comes up during the click and waits for an answer, so the answer has to be
            // there beforehand. The empty login is refused first; with the login filled in, the
            // second save is refused for the empty key.
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&dialog.getSaveButton());
            typeInto(&panel.getLoginField(), L"merchant-1");
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&dialog.getSaveButton());
            // Both refusals have left the dialog open, so the same instance can be completed and
            // saved.
            EXPECT_FALSE(dialog.isClosed());
            typeInto(&panel.getKeyField(), L"key&1");
            driver.click(&panel.getTestAccountBox());
            driver.pressKey(vk::Return); // Enter saves like the button
        });
        EXPECT_EQ(dialog.result, 1);
        EXPECT_EQ(boxTexts(), (std::vector<std::wstring>{L"\nYou must enter your login id",
                                                         L"\nYou must enter your tran id"}));
    }
    const std::string first = storedRows();
    // The prefix is 18 characters long: 13 for the name, then a bar, Y, a bar, Y and a bar. The
    // two flags are IsDefault and IsTestAccount, the second set by the click on the box.
    EXPECT_EQ(first.substr(0, 18), "Authorize.Net|Y|Y|");
    EXPECT_EQ(first.find("merchant-1"), std::string::npos); // kept encrypted
    EXPECT_EQ(first.find("key&1"), std::string::npos);
    EXPECT_EQ(countRows("PaymentGateway"), 1);

    {
        App_PaymentGatewaySetupDialog dialog;
        runSetup(dialog, [&] {
            App_AuthorizeDotNetSetupPanel& panel = dialog.getAccountPanel();
            EXPECT_EQ(panel.getLoginField().getText().str(), L"merchant-1");
            EXPECT_EQ(panel.getKeyField().getText().str(), L"key&1");
            EXPECT_EQ(panel.getTestAccountBox().isChecked(), 1);
            // Changes both the box and the login, so that a save by mistake would show in the
            // stored row.
            driver.click(&panel.getTestAccountBox());
            typeInto(&panel.getLoginField(), L"-2");
            driver.pressKey(vk::Escape); // leaves without saving
        });
        EXPECT_EQ(dialog.result, 0);
    }
    // Compares the encrypted columns as well, so leaving with Escape must not have touched the row
    // at all.
    EXPECT_EQ(storedRows(), first);

    {
        App_PaymentGatewaySetupDialog dialog;
        runSetup(dialog, [&] {
            App_AuthorizeDotNetSetupPanel& panel = dialog.getAccountPanel();
            driver.click(&panel.getTestAccountBox());
            typeInto(&panel.getLoginField(), L"-2");
            driver.click(&dialog.getSaveButton());
        });
        EXPECT_EQ(dialog.result, 1);
    }
    // The count is still one after a second save, so saving changes the existing row and adds
    // none.
    EXPECT_EQ(countRows("PaymentGateway"), 1);
    PaymentGatewayRecord stored;
    ASSERT_EQ(stored.loadOrCreate(), 1);
    EXPECT_EQ(stored.AccessTokenId.str(), L"merchant-1-2");
    EXPECT_EQ(stored.AccessPassword.str(), L"key&1");
    // The box was loaded as ticked, so the single click in the third dialog cleared it.
    EXPECT_EQ(stored.IsTestAccount, 0);
    EXPECT_EQ(stored.IsDefault, 1);
}

// Test Connection with the fields as typed: the card dialog's OK, then (for a live account) the
// question, then the outcome box.
class TestConnectionTest : public GatewayScreensTest {
protected:
    // Two modal loops are nested here. The outer steps fill the set-up dialog and click the test
    // button; that click opens the card dialog, whose loop runs the inner steps. beforeCardOk runs
    // just before the card's OK, the last moment to change the card or queue answers, because the
    // question and the outcome box follow from that click.
    void testConnection(const std::wstring& login, bool testAccount,
                        std::function<void(App_CreditCardInfoDialog&)> beforeCardOk) {
        App_PaymentGatewaySetupDialog dialog;
        runSetup(dialog, [&] {
            App_AuthorizeDotNetSetupPanel& panel = dialog.getAccountPanel();
            typeInto(&panel.getLoginField(), login);
            typeInto(&panel.getKeyField(), L"K&ey");
            if (testAccount)
                driver.click(&panel.getTestAccountBox());
            driver.whenIdle([&] {
                auto* card = dynamic_cast<App_CreditCardInfoDialog*>(driver.findWindow(L"Credit Card Info"));
                // The assertion leaves only the inner steps, not the whole test, so a window that
                // is missing is never dereferenced.
                ASSERT_NE(card, nullptr);
                EXPECT_EQ(card->amountField.getText().str(), L"8.95");
                EXPECT_EQ(card->cardNumberField.getText().str(), L"4111111111111111");
                EXPECT_EQ(card->expirationDateField.getText().str(), L"0130");
                EXPECT_EQ(card->zipCodeField.getText().str(), L"");
                beforeCardOk(*card);
                driver.click(&card->okButton);
            });
            driver.click(&panel.getTestButton());
            // Reached when the click above has returned, which is after the card dialog and its
            // boxes are gone.
            dialog.closeWindow();
        });
        EXPECT_EQ(countRows("PaymentGateway"), 0); // a test stores nothing
    }
    // Builds the text as boxTexts gives it, with the caption "Approval Status" as the first line.
    std::wstring approvalText(const std::string& transactionId) const {
        return L"Approval Status\nResponse: This transaction has been approved.\nAuthorization Code: A1B2C3"
               L"\nTransaction ID: " +
               marlString::fromUtf8(transactionId).str() + L"\nAmount: 8.95";
    }
    static std::string pair(const testsupport::GatewayRequest& request, const std::string& name) {
        for (const auto& [key, value] : request.pairs)
            if (key == name)
                return value;
        return "<none>";
    }
};

TEST_F(TestConnectionTest, ATickedTestAccountChargesTheTestEndpointAndVoidsTheHold) {
    // One answer is enough, because a test account goes straight to the outcome box without the
    // live charge question.
    testConnection(L"test-login", true,
                   [&](App_CreditCardInfoDialog&) { driver.answerNextMessageBox(MessageBoxAnswer::Ok); });
    const auto requests = peer().requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].endpoint, "test");
    EXPECT_EQ(pair(requests[0], "x_type"), "AUTH_ONLY");
    EXPECT_EQ(pair(requests[0], "x_password"), "K&ey");
    EXPECT_EQ(pair(requests[0], "x_amount"), "8.95");
    const std::string id = requests[1].pairs.empty() ? "" : pair(requests[1], "x_trans_id");
    EXPECT_EQ(requests[1].endpoint, "test");
    EXPECT_EQ(pair(requests[1], "x_type"), "VOID");
    EXPECT_FALSE(id.empty());
    // The id is taken from the void request and expected in the outcome box, which proves that the
    // void names the same transaction the user was shown.
    EXPECT_EQ(boxTexts(), std::vector<std::wstring>{approvalText(id)});
    expectNowhere({L"K&ey", L"4111111111111111"});
}

TEST_F(TestConnectionTest, ALiveAccountIsAskedFirstAndNoSendsNothing) {
    testConnection(L"live-login", false,
                   [&](App_CreditCardInfoDialog&) { driver.answerNextMessageBox(MessageBoxAnswer::No); });
    EXPECT_TRUE(peer().requests().empty());
    const auto& prompts = driver.shownPrompts();
    // One prompt in all: after No there is no outcome box, just as there is no request.
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].caption, L"Live Test Charge");
    EXPECT_EQ(prompts[0].text,
              L"This is not a test account: the charge of 8.95 goes to the live gateway and may "
              L"charge the card. Send it?");
    EXPECT_EQ(prompts[0].buttons, platform::MessageBoxButtons::YesNo);
}

TEST_F(TestConnectionTest, ALiveAccountAnsweredYesChargesTheLiveEndpointAndVoids) {
    testConnection(L"live-login", false, [&](App_CreditCardInfoDialog&) {
        // Answers are used in the order they are queued: Yes for the live charge question, then OK
        // for the outcome.
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    });
    const auto requests = peer().requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].endpoint, "live");
    EXPECT_EQ(pair(requests[0], "x_type"), "AUTH_ONLY");
    EXPECT_EQ(requests[1].endpoint, "live");
    EXPECT_EQ(pair(requests[1], "x_type"), "VOID");
    const auto texts = boxTexts();
    ASSERT_EQ(texts.size(), 2u);
    // The first text is the live charge question, so the outcome is at index 1.
    EXPECT_EQ(texts[1], approvalText(pair(requests[1], "x_trans_id")));
}

TEST_F(TestConnectionTest, ADeclinedTestStillShowsTheOutcomeAndVoidsNothing) {
    // The live login is sent with the test box ticked, so the test endpoint turns it down. No hold
    // exists then, and the charge stays the only request.
    testConnection(L"live-login", true,
                   [&](App_CreditCardInfoDialog&) { driver.answerNextMessageBox(MessageBoxAnswer::Ok); });
    const auto requests = peer().requests();
    ASSERT_EQ(requests.size(), 1u); // the test endpoint knows only its own login
    EXPECT_EQ(boxTexts(), std::vector<std::wstring>{
                              L"Approval Status\nResponse: The merchant login ID or password is invalid or "
                              L"the account is inactive.\nAuthorization Code: \nTransaction ID: "
                              L"\nAmount: 8.95"});
}

TEST_F(TestConnectionTest, AHeldTestChargeIsVoidedToo) {
    testConnection(L"test-login", true, [&](App_CreditCardInfoDialog& card) {
        // setText replaces the 8.95 the dialog opens with; typing would add to it. With this
        // amount and card the peer answers that the order was received instead of approved, and
        // the charge must still be voided.
        card.amountField.setText(L"253");
        card.cardNumberField.setText(L"4222222222222");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    });
    const auto requests = peer().requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(pair(requests[0], "x_card_num"), "4222222222222");
    EXPECT_EQ(pair(requests[1], "x_type"), "VOID");
    const auto texts = boxTexts();
    ASSERT_EQ(texts.size(), 1u);
    // rfind with position 0 matches only at the start, so this checks how the text begins and
    // leaves the rest open.
    EXPECT_EQ(texts[0].rfind(L"Approval Status\nResponse: Your order has been received.", 0), 0u);
    EXPECT_EQ(driver.shownPrompts()[0].icon, platform::MessageBoxIcon::Information);
    expectNowhere({L"4222222222222", L"K&ey"});
}

TEST_F(GatewayScreensTest, EmptyFieldsStopTheTestWithAWarning) {
    App_PaymentGatewaySetupDialog dialog;
    runSetup(dialog, [&] {
        App_AuthorizeDotNetSetupPanel& panel = dialog.getAccountPanel();
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&panel.getTestButton());
        // A filled login moves the refusal on to the key field, which shows the order of the two
        // checks.
        typeInto(&panel.getLoginField(), L"x");
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&panel.getTestButton());
        dialog.closeWindow();
    });
    EXPECT_EQ(boxTexts(), (std::vector<std::wstring>{L"\nPlease enter your login id first!",
                                                     L"\nPlease enter your tran id first!"}));
    EXPECT_EQ(driver.shownPrompts()[0].icon, platform::MessageBoxIcon::Warning);
    EXPECT_TRUE(peer().requests().empty());
}

class CardSwipeTest : public GatewayScreensTest {
protected:
    // Swipes each track in turn (pressing the first button after each) inside the dialog's loop.
    void swipe(App_CreditCardScannerReaderDialog& dialog, std::function<void()> steps) {
        driver.whenIdle(std::move(steps));
        dialog.showModal(&frame);
    }
    // The reader ends the track with Return, which presses the read button.
    void type(const std::wstring& track) {
        driver.typeText(track);
        driver.pressKey(vk::Return);
    }
};

TEST_F(CardSwipeTest, TracksAreReadOrRefused) {
    const std::wstring unreadable =
        L"Invalid scan detected.\nScanned credit card information could not be parsed, please try again.";
    // A refused case leaves out the last three values and takes the empty defaults. The trailing
    // underscore keeps the holder's name apart from name, the label for the trace.
    struct Case {
        const char* name;
        std::wstring track;
        bool read;
        const wchar_t* shownNumber = L"";
        const wchar_t* name_ = L"";
        const wchar_t* expiry = L"";
    };
    // In the first case the number is shown as twelve stars and its last four digits, DOE/JOHN
    // becomes "DOE JOHN", and the first four digits after the second caret, 3012, are year and
    // month and become 1230. The others each break one thing: the case of the B, the very first
    // character, the length of the expiry (301 has three digits) or the name.
    const Case cases[] = {
        {"standard track", L"%B4111111111111111^DOE/JOHN^3012101000000000000?", true, L"************1111",
         L"DOE JOHN", L"1230"},
        {"lower-case b", L"%b4111111111111111^DOE/JOHN^3012101?", false},
        {"a blank before the sentinel", L" %B4111111111111111^DOE/JOHN^3012101?", false},
        {"short expiry", L"%B4111111111111111^DOE/JOHN^301^", false},
        {"empty name", L"%B4111111111111111^^3012101?", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Prompts add up over the loop, and the checks at its end expect those of the current case
        // alone.
        platform::headless::clearShownPrompts();
        App_CreditCardScannerReaderDialog dialog;
        swipe(dialog, [&] {
            EXPECT_EQ(dialog.getScanField().isPasswordMode(), 1);
            EXPECT_EQ(dialog.getCardNumberField().isEnabled(), 0);
            // Only a refused track brings up a box, so only then is an answer queued.
            if (!c.read)
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            type(c.track);
            // The field is emptied whether or not the track could be read, so the raw track does
            // not stay in it.
            EXPECT_EQ(dialog.getScanField().getText().str(), L"");
            if (c.read) {
                // The caption changes from OK to Accept once a card has been read. The dialog
                // stays open until the user presses the button again.
                EXPECT_EQ(dialog.getOkButton().getText().str(), L"Accept");
                EXPECT_EQ(dialog.getCardNumberField().getText().str(), c.shownNumber);
                EXPECT_EQ(dialog.getNameField().getText().str(), c.name_);
                EXPECT_EQ(dialog.getExpirationField().getText().str(), c.expiry);
                EXPECT_FALSE(dialog.isClosed());
                driver.click(&dialog.getOkButton());
            } else {
                EXPECT_EQ(dialog.getOkButton().getText().str(), L"OK");
                driver.click(&dialog.getCancelButton());
            }
        });
        EXPECT_EQ(dialog.accepted, c.read ? 1u : 0u);
        if (c.read) {
            // The fields show the number masked, but the caller gets it in full.
            EXPECT_EQ(dialog.cardNumber.str(), L"4111111111111111");
            EXPECT_EQ(dialog.cardHolderName.str(), c.name_);
            EXPECT_EQ(dialog.expirationDate.str(), c.expiry);
            EXPECT_TRUE(boxTexts().empty());
        } else {
            EXPECT_EQ(boxTexts(), std::vector<std::wstring>{unreadable});
        }
        // "%B" is the start of a track, so this also catches a raw track written to the log or a
        // box.
        expectNowhere({L"4111111111111111", L"%B"});
    }
}

TEST_F(CardSwipeTest, ARefusedReadLeavesAnEmptyFieldForTheNextSwipe) {
    App_CreditCardScannerReaderDialog dialog;
    swipe(dialog, [&] {
        // Three refusals are answered: two presses with nothing scanned and one track that breaks
        // off after "29". The last swipe and the final click bring no box and need no answer.
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.getOkButton());
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.getOkButton());
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        type(L"%B4222222222222^ROE/ANN^29"); // cut short
        // Had the cut-off track stayed in the field, this one would be added behind it and the
        // whole would no longer be a readable track.
        type(L"%B4111111111111111^DOE/JOHN^3012101?");
        driver.click(&dialog.getOkButton());
    });
    EXPECT_EQ(dialog.accepted, 1u);
    EXPECT_EQ(dialog.cardNumber.str(), L"4111111111111111");
    EXPECT_EQ(dialog.cardHolderName.str(), L"DOE JOHN");
    EXPECT_EQ(dialog.expirationDate.str(), L"1230");
    const std::wstring nothing =
        L"Nothing has been scanned yet\nPlease run the credit card through the card reader.";
    EXPECT_EQ(boxTexts(),
              (std::vector<std::wstring>{nothing, nothing,
                                         L"Invalid scan detected.\nScanned credit card information "
                                         L"could not be parsed, please try again."}));
    expectNowhere({L"4222222222222", L"4111111111111111"});
}

TEST_F(CardSwipeTest, CancelHandsNothingBack) {
    App_CreditCardScannerReaderDialog dialog;
    swipe(dialog, [&] {
        type(L"%B4111111111111111^DOE/JOHN^3012101?");
        // The track was read before this click, so the empty results show that a card reaches the
        // caller through the accept button and not by the swipe itself.
        driver.click(&dialog.getCancelButton());
    });
    EXPECT_EQ(dialog.accepted, 0u);
    EXPECT_EQ(dialog.cardNumber.str(), L"");
}

} // namespace
