// The gateway set-up as the admin card opens it: the account saved there is the one the next
// card payment uses, without a new login.
#include "App_PaymentGatewaySetupDialog.h"
#include "CardPaymentAuthorization.h"
#include "GatewayFixture.h"
#include "OrderPaymentEntry.h"
#include "PaymentGatewayRecord.h"
#include "PaymentGatewayStartup.h"
#include "SalesStartup.h"
#include "ShellSlots.h"
#include "ShellStartupSteps.h"
#include "marlApplication.h"
#include "marlFrame.h"
#include "marlPaymentGatewayHelper.h"

namespace {

// An empty window to hand to the admin screen opener, which takes a frame as its argument.
class HostFrame : public marlFrame {
public:
    void windowCreated(WindowEvent&) override {}
};

class AdminGatewayTest : public GatewayTest {
protected:
    static std::string pair(const testsupport::GatewayRequest& request, const std::string& name) {
        for (const auto& [key, value] : request.pairs)
            if (key == name)
                return value;
        return "<none>";
    }
    static OrderPaymentEntry cardPayment() {
        OrderPaymentEntry payment;
        payment.PaymentType = L"CreditCard";
        payment.PaymentAmount = 8.95;
        payment.PaymentReferenceNo = L"4111111111111111";
        payment.CardExpirationDate = L"1230";
        payment.CardSecurityCode = L"123";
        payment.NameOnCard = L"DOE JOHN";
        return payment;
    }
};

// The helper is given a live account first, then the dialog stores a test account over it. The
// sale that follows must go out with the new login, with no further call to
// selectStoredPaymentGateway in the test.
TEST_F(AdminGatewayTest, AnAccountSavedFromTheAdminCardChargesTheNextSale) {
    // The login selected the live account.
    PaymentGatewayRecord live;
    live.Code = L"Authorize.Net";
    live.AccessTokenId = L"live-login";
    live.AccessPassword = L"K";
    live.IsDefault = 1;
    marlString error;
    ASSERT_EQ(live.save(error), 1) << error.toUtf8();
    marlPaymentGatewayHelper& helper = *marlApplication::getInstance().getPaymentGatewayHelper();
    // Puts the live login into the application's helper. Without this step the later charge could
    // not show a change of account, just a first selection.
    ASSERT_EQ(selectStoredPaymentGateway(helper), 1);

    installSalesLibrary();
    runStartupSteps();
    const AdminScreenOpener* open = findAdminScreen(L"App_PaymentGatewaySetupDialog");
    ASSERT_NE(open, nullptr);
    HostFrame frame;
    ASSERT_EQ(frame.showFrame(), 1);
    bool shown = false;
    // Queued before the opener runs, because the check right after the opener returns expects the
    // dialog to have been handled already. A failed ASSERT here leaves the lambda alone, so the
    // flag is what stops the test.
    driver.whenIdle([&] {
        auto* dialog = dynamic_cast<App_PaymentGatewaySetupDialog*>(driver.activeWindow());
        ASSERT_NE(dialog, nullptr);
        shown = true;
        dialog->getAccountPanel().getLoginField().setText(L"test-login");
        driver.click(&dialog->getAccountPanel().getTestAccountBox());
        driver.click(&dialog->getSaveButton());
    });
    (*open)(frame);
    ASSERT_TRUE(shown);
    ASSERT_EQ(queryValue("SELECT IsTestAccount FROM PaymentGateway"), "Y");

    OrderPaymentEntry payment = cardPayment();
    EXPECT_EQ(authorizeCardPayment(nullptr, payment), 1);
    const auto requests = peer().requests();
    // One request in total: a charge sent to the live endpoint as well would fail here.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].endpoint, "test");
    EXPECT_EQ(pair(requests[0], "x_login"), "test-login");
}

} // namespace
