// Payment methods added, renamed and deactivated through their screen, and their pictures.
#include "ImportFixture.h"
#include "PaymentMethodDialog.h"
#include "PaymentMethodPicture.h"
#include "PaymentMethodRecord.h"
#include "SetupFixture.h"
#include "marlApplication.h"
#include "marlTextDialogs.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::MessageBoxAnswer;

class PaymentMethodsTest : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        ASSERT_TRUE(TempHome::makeFolders(m_home.path("images")));
        marlApplication::getInstance().setOpenFileDialogHook(&chooser);
        // The new database brings "Cash".
        for (const auto& [name, type] : {std::pair<const wchar_t*, const wchar_t*>{L"Gift Card", L"GiftCard"},
                                         {L"Visa", L"CreditCard"}}) {
            PaymentMethodRecord method;
            method.Name = name;
            method.PaymentType = type;
            marlString error;
            ASSERT_EQ(method.save(error), 1) << narrow(error);
        }
    }
    void TearDown() override {
        marlApplication::getInstance().setOpenFileDialogHook(nullptr);
        SetupTest::TearDown();
    }
    int64_t rowOf(PaymentMethodDialog& dialog, const std::wstring& name) {
        for (int64_t row = 0; row < dialog.grid().sourceGetRowCount(); ++row) {
            marlString text;
            dialog.grid().getValueByColumnName(row, L"paymentmethodname", text);
            if (text.str() == name)
                return row;
        }
        return -1;
    }
    std::string image(const std::string& name) const { return m_home.path("images") + "/" + name; }
    ChosenImportFile chooser;
};

TEST_F(PaymentMethodsTest, AddRenameAndDeactivate) {
    const std::wstring nothing = L"Nothing selected\n";
    // One step of the screen: the action, its inputs and the box it shows ("" for none).
    const struct {
        const char* name;
        char action;         // a add, r rename, d deactivate
        std::wstring target; // the selected row's name, or the typed name when adding
        std::wstring type;   // the type chosen when adding; the new name when renaming
        std::vector<MessageBoxAnswer> answers;
        std::wstring box; // "caption\ntext" of the first box
    } steps[] = {
        {"empty name",
         'a',
         L"   ",
         L"Check",
         {MessageBoxAnswer::Ok},
         L"No name entered\nPlease enter the name of the payment method you wish to add"},
        {"no type",
         'a',
         L"Cheque",
         L"",
         {MessageBoxAnswer::Ok},
         L"No method type selected\nPlease select the method name to associate with this new payment method"},
        {"taken type",
         'a',
         L"Master Card",
         L"CreditCard",
         {MessageBoxAnswer::Ok},
         L"Error\nA payment method for the selected payment type already exists"},
        {"added", 'a', L" House  Account ", L"Other", {}, L""},
        {"cash kept",
         'd',
         L"Cash",
         L"",
         {MessageBoxAnswer::Ok},
         L"Warning\nYou cannot deactivate the CASH and/or GiftCard payment methods."},
        {"gift card kept",
         'r',
         L"Gift Card",
         L"Card",
         {MessageBoxAnswer::Ok},
         L"Warning\nYou cannot rename the CASH and/or GiftCard payment methods."},
        {"rename to empty",
         'r',
         L"Visa",
         L"",
         {MessageBoxAnswer::Ok},
         L"Error\nPayment method name is not set"},
        {"renamed", 'r', L"Visa", L"Visa Card", {}, L""},
        {"not deactivated",
         'd',
         L"Visa Card",
         L"",
         {MessageBoxAnswer::No},
         L"Confirm Deactivation\nAre you sure you want to deactivate the selected payment method?"},
        {"deactivated",
         'd',
         L"Visa Card",
         L"",
         {MessageBoxAnswer::Yes},
         L"Confirm Deactivation\nAre you sure you want to deactivate the selected payment method?"},
        {"type free again", 'a', L"Master Card", L"CreditCard", {}, L""},
    };
    PaymentMethodDialog dialog;
    run(dialog, [&] {
        for (const auto& step : steps) {
            const size_t before = boxTexts().size();
            for (MessageBoxAnswer answer : step.answers)
                driver.answerNextMessageBox(answer);
            if (step.action == 'a') {
                dialog.nameField.setText(marlString(step.target));
                if (!step.type.empty())
                    dialog.typeBox.selectItemByKey(marlString(step.type));
                else
                    dialog.typeBox.setSelectedIndex(-1);
                driver.click(&dialog.addButton());
            } else {
                ASSERT_GE(rowOf(dialog, step.target), 0) << step.name;
                dialog.grid().setSelectedRow(rowOf(dialog, step.target));
                if (step.action == 'r' && step.box.rfind(L"Warning", 0) != 0) {
                    const std::wstring newName = step.type;
                    driver.whenIdle([=, this] {
                        auto* ask = dynamic_cast<marlGetStringDialog*>(
                            driver.findWindow(L"Please enter the new name"));
                        ASSERT_NE(ask, nullptr);
                        ask->field.setText(marlString(newName));
                        driver.click(&ask->getOkButton());
                    });
                }
                driver.click(step.action == 'r' ? &dialog.renameButton() : &dialog.deleteButton());
            }
            const std::vector<std::wstring> boxes = boxTexts();
            EXPECT_EQ(boxes.size() > before ? boxes[before] : std::wstring(), step.box) << step.name;
        }
        driver.click(&dialog.closeButton());
    });
    EXPECT_EQ(
        queryValue("SELECT group_concat(Name || '=' || Code || '=' || PaymentType || '=' || isActive, ';') "
                   "FROM (SELECT * FROM PaymentMethod ORDER BY Name)"),
        "Cash=cash=Cash=Y;Gift Card=giftcard=GiftCard=Y;House  Account=houseaccount=Other=Y;"
        "Master Card=mastercard=CreditCard=Y;Visa Card=visacard=CreditCard=N");
}

TEST_F(PaymentMethodsTest, PicturesGetOneSafeNameInTheImagesFolder) {
    const struct {
        std::wstring name;
        std::string file; // "" for no picture file
    } names[] = {
        {L"Visa", "Visa.gif"},
        {L"../up", ".._up.gif"},
        {L"a\\b", "a_b.gif"},
        {L"tab\tname", "tab_name.gif"},
        {L"..", ""},
        {L".", ""},
        {L"", ""},
    };
    for (const auto& n : names)
        EXPECT_EQ(narrow(paymentMethodPicturePath(marlString(n.name))), n.file.empty() ? "" : image(n.file))
            << narrow(marlString(n.name));

    const std::string picture = m_home.path("new.GIF");
    ASSERT_TRUE(TempHome::writeFile(picture, "GIF89a new"));
    const std::string jpeg = m_home.path("photo.jpg");
    ASSERT_TRUE(TempHome::writeFile(jpeg, "jpeg"));
    const std::string outside = m_home.path("outside.gif");
    ASSERT_TRUE(TempHome::writeFile(outside, "keep"));
    ASSERT_EQ(::symlink(outside.c_str(), image("Visa.gif").c_str()), 0);
    execute("UPDATE PaymentMethod SET Name='../Cash' WHERE Name='Cash'");

    PaymentMethodDialog dialog;
    run(dialog, [&] {
        chooser.path = jpeg;
        dialog.grid().setSelectedRow(rowOf(dialog, L"Visa"));
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.pictureButton);
        EXPECT_EQ(driver.lastPrompt()->text, L"Only GIF type image files are supported");
        EXPECT_EQ(driver.lastPrompt()->caption, L"Invalid image type");

        chooser.path = picture;
        driver.click(&dialog.pictureButton);
        marlString cell;
        dialog.grid().getValueByColumnName(rowOf(dialog, L"Visa"), L"paymentmethodicon", cell);
        EXPECT_EQ(narrow(cell), image("Visa.gif"));

        dialog.grid().setSelectedRow(rowOf(dialog, L"../Cash"));
        driver.click(&dialog.pictureButton);
        driver.click(&dialog.closeButton());
    });
    // The link was replaced, not written through.
    EXPECT_EQ(TempHome::readFile(outside), "keep");
    struct stat info {};
    ASSERT_EQ(::lstat(image("Visa.gif").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(TempHome::readFile(image("Visa.gif")), "GIF89a new");
    EXPECT_EQ(TempHome::readFile(image(".._Cash.gif")), "GIF89a new");
    EXPECT_NE(::access(m_home.path("Cash.gif").c_str(), F_OK), 0);
    EXPECT_EQ(chooser.extensions.size(), 3u);
}

} // namespace
