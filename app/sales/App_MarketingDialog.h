// "Marketing Campaign": one message, by e-mail or by text message, to every customer listed: those
// who have not opted out of marketing, narrowed by first, last and customer name.
#pragma once

#include "marlButton.h"
#include "marlDialog.h"
#include "marlGridDatabase.h"
#include "marlLabel.h"
#include "marlTextField.h"

#include <vector>

class App_MarketingDialog : public marlDialog {
public:
    App_MarketingDialog();
    ~App_MarketingDialog() override;

    // Runs the dialog over the parent for a user who may send marketing material; else says why not.
    static void open(marlComponent& parent);
    // An address the campaign mails to: an "@", and no blank, control character, "," or ";" that
    // would make the mail server's recipient line name someone else.
    static bool isMailableAddress(const marlString& address);

    void windowCreated(WindowEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;

    void applyFilter();
    // The number of messages the mail server took.
    int sendEmail();
    // The number of text messages sent.
    int sendSms();

    marlLabel firstNameLabel;
    marlLabel lastNameLabel;
    marlLabel customerNameLabel;
    marlTextField firstNameField;
    marlTextField lastNameField;
    marlTextField customerNameField;
    marlButton sendEmailButton;
    marlButton sendSmsButton;
    marlButton filterButton;
    marlButton closeButton;
    marlGridDatabase grid;
    int result = 0;

private:
    void buildControls();
    // Each listed row's value of the column, in list order, every page of the list included.
    std::vector<marlString> listedValues(const wchar_t* column);
};
