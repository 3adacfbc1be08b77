/*
 * Runs the account form of the payment gateway: it loads the stored account into the fields,
 * checks and saves it, tries it with a small charge, and opens the sign-up page. The buttons call
 * testConnection and signUp through their own actions, while saving is left to whoever owns the
 * panel. The connection test works on what is typed in the form, so an account can be tried before
 * it is stored.
 */
#include "App_AuthorizeDotNetSetupPanel.h"

#include <cerrno>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

#include "App_CreditCardInfoDialog.h"
#include "GatewaySettings.h"
#include "PaymentGatewayBase.h"
#include "PaymentGatewayRecord.h"
#include "marlAuthorizeNet.h"
#include "marlFont.h"
#include "marlMessageBox.h"
#include "marlPaymentGatewayHelper.h"

// POSIX leaves this declaration to the program; the started program receives the same environment
// as this one.
extern char** environ;

namespace {

// Children started here are reaped at the next start, so none stays a zombie.
std::vector<pid_t>& startedPrograms() {
    static std::vector<pid_t> pids;
    return pids;
}

// Hands the address to the desktop's opener without waiting for it. The address travels as one
// argument and no shell reads it, so characters such as & need no escaping.
void openInDesktop(const std::string& url) {
    std::vector<pid_t>& pids = startedPrograms();
    for (auto it = pids.begin(); it != pids.end();) {
        int status = 0;
        // With WNOHANG, waitpid gives 0 while the child still runs, and only then is it kept. A
        // reaped child and an error both drop the entry, and erase returns the next position, so
        // the loop needs no step of its own.
        it = waitpid(*it, &status, WNOHANG) != 0 ? pids.erase(it) : it + 1;
    }
    // The spawn call wants writable character pointers, so both strings are local copies that stay
    // alive until it returns.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) == 0)
        pids.push_back(pid);
}

} // namespace

marlString gatewayTestCardNumber() {
    return marlString(L"4111111111111111");
}

App_AuthorizeDotNetSetupPanel::App_AuthorizeDotNetSetupPanel() {
    // The key is masked, and both fields are limited to the width of the record columns that
    // saveAccount writes them to.
    m_keyField.setPasswordMode();
    m_loginField.setMaxLength(PaymentGatewayRecord::columnWidth(L"AccessTokenId"));
    m_keyField.setMaxLength(PaymentGatewayRecord::columnWidth(L"AccessPassword"));
}

App_AuthorizeDotNetSetupPanel::~App_AuthorizeDotNetSetupPanel() = default;

void App_AuthorizeDotNetSetupPanel::build() {
    m_title.setText(L"Authorize.Net Account Settings");
    m_title.setFont(getDefaultFontName(), getDefaultFontSize() + 1, 1, 0);
    m_title.setUnderline(1);
    m_loginLabel.setText(L"LOGIN ID");
    m_loginLabel.setFont(getDefaultFontName(), getDefaultFontSize(), 1, 0);
    m_keyLabel.setText(L"TRAN ID");
    m_keyLabel.setFont(getDefaultFontName(), getDefaultFontSize(), 1, 0);
    m_testAccountBox.setText(L"This is a Test Acount");
    m_testButton.setText(L"Test Connection");
    m_testButton.setAction([this] { testConnection(); });
    m_signUpLabel.setText(L"Do not have a gateway account yet?");
    m_signUpButton.setText(L"Sign up");
    m_signUpButton.setAction([this] { signUp(); });

    addColumn(FILL, -1);
    addColumn(200, -1);
    addColumn(FILL, -1);
    // Fourteen rows, counted from 0: the rows of 10, 15 and 40 are gaps, and the FILL rows at both
    // ends centre the form vertically. The row numbers below follow this list, so inserting a
    // height shifts every component after it.
    for (int height : {FILL, 30, 10, 25, 25, 25, 25, 15, 25, 30, 40, 25, 30, FILL})
        addRow(height, -1);
    addComponent(&m_title, 0, 1, 3, 1, -1);
    addComponent(&m_loginLabel, 1, 3, 1, 1, -1);
    addComponent(&m_loginField, 1, 4, 1, 1, -1);
    addComponent(&m_keyLabel, 1, 5, 1, 1, -1);
    addComponent(&m_keyField, 1, 6, 1, 1, -1);
    addComponent(&m_testAccountBox, 1, 8, 1, 1, -1);
    addComponent(&m_testButton, 1, 9, 1, 1, -1);
    addComponent(&m_signUpLabel, 0, 11, 3, 1, -1);
    addComponent(&m_signUpButton, 1, 12, 1, 1, -1);
    loadAccount();
}

// Both fields are cleared first, so that when no account can be loaded they stay empty and show
// nothing from before.
void App_AuthorizeDotNetSetupPanel::loadAccount() {
    m_loginField.setText(marlString());
    m_keyField.setText(marlString());
    PaymentGatewayRecord account;
    if (!account.loadOrCreate())
        return;
    m_loginField.setText(account.AccessTokenId);
    m_keyField.setText(account.AccessPassword);
    m_testAccountBox.setChecked(account.IsTestAccount ? 1 : 0);
}

// Both fields must be filled before the record is touched. The existing record is loaded first and
// then overwritten, and each save also marks this gateway as the default.
int App_AuthorizeDotNetSetupPanel::saveAccount() {
    if (m_loginField.getText().isEmpty()) {
        ::showErrorMessage(this, L"You must enter your login id", marlString());
        return 0;
    }
    if (m_keyField.getText().isEmpty()) {
        ::showErrorMessage(this, L"You must enter your tran id", marlString());
        return 0;
    }
    PaymentGatewayRecord account;
    account.loadOrCreate();
    account.Code = authorizeNetGatewayName();
    // The login id is kept as AccessTokenId and the field captioned TRAN ID as AccessPassword;
    // loadAccount reads the same pair back.
    account.AccessTokenId = m_loginField.getText();
    account.AccessPassword = m_keyField.getText();
    account.IsDefault = 1;
    account.IsTestAccount = m_testAccountBox.isChecked() ? 1 : 0;
    marlString errorText;
    if (!account.save(errorText)) {
        ::showErrorMessage(this, errorText, marlString());
        return 0;
    }
    return 1;
}

void App_AuthorizeDotNetSetupPanel::testConnection() {
    if (m_loginField.getText().isEmpty()) {
        ::showWarningMessage(this, L"Please enter your login id first!", marlString());
        return;
    }
    if (m_keyField.getText().isEmpty()) {
        ::showWarningMessage(this, L"Please enter your tran id first!", marlString());
        return;
    }
    // The fields are filled before the dialog is shown and may be changed there. The expiration is
    // MMYY, so 0130 means January 2030.
    App_CreditCardInfoDialog card;
    card.amountField.setText(L"8.95");
    card.cardNumberField.setText(gatewayTestCardNumber());
    card.expirationDateField.setText(L"0130");
    card.showModal(this);
    if (!card.result)
        return;
    // Read once after OK, so the question, the charge and the final message all name the same
    // amount.
    const marlString amount = card.amountField.getText();
    // The flag is read from the box on the form, not from the stored account; it decides both
    // whether the question appears and which mode the helper is given.
    const int testAccount = m_testAccountBox.isChecked() ? 1 : 0;
    // A live account takes the test charge as a real authorisation on a real card.
    if (!testAccount && ::askQuestion(this,
                                      L"This is not a test account: the charge of " + amount +
                                          L" goes to the live gateway and may charge the card. Send it?",
                                      L"Live Test Charge", QuestionYesNo) != AnswerYes)
        return;

    marlPaymentGatewayHelper helper;
    helper.SetPaymentGateway(authorizeNetGatewayName());
    helper.setGatewayFlag(static_cast<uint32_t>(testAccount));
    helper.setCredentials(m_loginField.getText(), m_keyField.getText());
    const marlString none;
    marlString authorizationCode;
    marlString transactionId;
    if (!helper.authorizeOnly(authorizationCode, transactionId, amount, card.cardNumberField.getText(),
                              card.expirationDateField.getText(), card.zipCodeField.getText(), none, none,
                              none, none, none))
        return;
    // An approved charge and one held for review can both reserve money on the card, so both are
    // cancelled below; a declined one leaves nothing to cancel.
    const bool holdsMoney = helper.isApproved() || helper.isHeldForReview();
    marlString reason;
    helper.getResponseReasonText(reason);
    ::showInformationMessage(this,
                             L"Response: " + reason + L"\nAuthorization Code: " + authorizationCode +
                                 L"\nTransaction ID: " + transactionId + L"\nAmount: " + amount,
                             L"Approval Status");
    // The test only asks whether the account works: the hold it put on the card goes again.
    if (holdsMoney)
        helper.cancelTransaction(authorizationCode, transactionId, transactionTypeAuthOnly());
}

// The address comes from the gateway settings, so it can change without touching this panel.
void App_AuthorizeDotNetSetupPanel::signUp() {
    openInDesktop(readGatewaySettings().signUpUrl.toUtf8());
}

// Each control carries its own command.
void App_AuthorizeDotNetSetupPanel::actionPerformed(ActionEvent&) {}
