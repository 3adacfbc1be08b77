#include <memory>

#include "App_SMSCarrierSetupDialog.h"
#include "BusinessSettingsDialog.h"
#include "CompanyProfileDialog.h"
#include "CurrencyDenominationsSetupDialog.h"
#include "DataImportDialog.h"
#include "EmailSettingsDialog.h"
#include "PaymentMethodDialog.h"
#include "PrintersSetupDialog.h"
#include "SetupFixture.h"
#include "SetupStartup.h"
#include "ShellSlots.h"
#include "ShellStartupSteps.h"
#include "TaxRateDialog.h"

namespace {

using platform::MessageBoxAnswer;
using Right = bool EmployeePermissionsRecord::*;

struct Screen {
    const wchar_t* title;
    Right right;
    std::function<std::unique_ptr<marlDialog>()> make;
};

const Screen kScreens[] = {
    {L"Tax Rate Setup", &EmployeePermissionsRecord::EditTaxRates,
     [] { return std::make_unique<TaxRateDialog>(); }},
    {L"Business Settings", &EmployeePermissionsRecord::EditBusinessSettings,
     [] { return std::make_unique<BusinessSettingsDialog>(); }},
    {L"Business Profile", &EmployeePermissionsRecord::EditBusinessSettings,
     [] { return std::make_unique<CompanyProfileDialog>(); }},
    {L"Currency Denominations", &EmployeePermissionsRecord::EditBusinessSettings,
     [] { return std::make_unique<CurrencyDenominationsSetupDialog>(); }},
    {L"Data Import", &EmployeePermissionsRecord::IsAdministrator,
     [] { return std::make_unique<DataImportDialog>(); }},
    {L"SMTP Email Account Setup", &EmployeePermissionsRecord::EditEmailSetup,
     [] { return std::make_unique<EmailSettingsDialog>(); }},
    {L"SMS Carrier Setup", &EmployeePermissionsRecord::EditSMSCarriers,
     [] { return std::make_unique<App_SMSCarrierSetupDialog>(); }},
    {L"Payment Methods Setup", &EmployeePermissionsRecord::EditPaymentMethods,
     [] { return std::make_unique<PaymentMethodDialog>(); }},
    {L"Printer Setup", &EmployeePermissionsRecord::EditBusinessSettings,
     [] { return std::make_unique<PrintersSetupDialog>(); }},
};

enum class User { Administrator, HoldsRight, HoldsOtherRight };

class SetupRightsTest : public SetupTest, public ::testing::WithParamInterface<std::tuple<int, User>> {};

TEST_P(SetupRightsTest, EachScreenChecksItsRightWhenItOpens) {
    const Screen& screen = kScreens[std::get<0>(GetParam())];
    const User user = std::get<1>(GetParam());
    if (user == User::HoldsRight)
        logInEmployee(screen.right);
    else if (user == User::HoldsOtherRight)
        logInEmployee(screen.right == &EmployeePermissionsRecord::EditTaxRates
                          ? &EmployeePermissionsRecord::EditBusinessSettings
                          : &EmployeePermissionsRecord::EditTaxRates);
    std::unique_ptr<marlDialog> dialog = screen.make();
    bool opened = false;
    if (user == User::HoldsOtherRight) {
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        dialog->showModal(&frame);
        EXPECT_EQ(boxTexts(),
                  std::vector<std::wstring>{L"Unauthorized\nYou do not have the proper permissions to "
                                            L"access this feature"});
    } else {
        run(*dialog, [&] {
            opened = driver.findWindow(screen.title) != nullptr;
            dialog->closeWindow();
        });
        EXPECT_TRUE(boxTexts().empty());
    }
    EXPECT_EQ(opened, user != User::HoldsOtherRight);
    EXPECT_EQ(countRows("TaxRate") + countRows("CurrencyDenominations"), 0);
}

INSTANTIATE_TEST_SUITE_P(ScreensByUser, SetupRightsTest,
                         ::testing::Combine(::testing::Range(0, 9),
                                            ::testing::Values(User::Administrator, User::HoldsRight,
                                                              User::HoldsOtherRight)));

} // namespace

namespace {

TEST(SetupStartupTest, TheStartupStepRegistersEveryScreenUnderItsClassName) {
    installSetupLibrary();
    installSetupLibrary(); // a second call adds nothing
    runStartupSteps();
    for (const wchar_t* screen :
         {L"CompanyProfileDialog", L"BusinessSettingsDialog", L"TaxRateDialog",
          L"CurrencyDenominationsSetupDialog", L"DataImportDialog",
          L"GenericTypesDialog:CustomerConsentTermType", L"GenericTypesDialog:JobTitleType",
          L"EmailSettingsDialog", L"PaymentMethodDialog", L"PrintersSetupDialog",
          L"App_SMSCarrierSetupDialog"})
        EXPECT_NE(findAdminScreen(screen), nullptr) << narrow(marlString(screen));
}

} // namespace
