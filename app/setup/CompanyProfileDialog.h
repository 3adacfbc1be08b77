// "Business Profile": the business's name and address as the profile holds them, its telephone,
// fax and e-mail for editing, and the store locations the database knows.
#pragma once

#include "marlButton.h"
#include "marlDialog.h"
#include "marlGridMemory.h"
#include "marlHandlers.h"
#include "marlLabel.h"
#include "marlSeparator.h"
#include "marlTablePanel.h"
#include "marlTextField.h"

class CompanyProfilePanel : public marlTablePanel, public marlActionHandler {
public:
    // The profile form holds at most this many characters of each (less its terminator and the
    // one its reader keeps back), so longer entries are stopped at the field.
    static constexpr int kTelephoneLength = 48;
    static constexpr int kFaxLength = 48;
    static constexpr int kEmailLength = 98;

    CompanyProfilePanel();
    ~CompanyProfilePanel() override;

    void buildContents();
    int saveContactDetails();
    void actionPerformed(ActionEvent& event) override;

    marlLabel businessName;
    marlLabel addressLine1;
    marlLabel addressLine2;
    marlSeparator note;
    marlLabel telephoneCaption;
    marlLabel faxCaption;
    marlLabel emailCaption;
    marlTextField telephone;
    marlTextField fax;
    marlTextField email;
    marlButton saveButton;
    marlButton cancelButton;
    marlGridMemory locations;

private:
    marlString m_loadedTelephone;
    marlString m_loadedFax;
    marlString m_loadedEmail;
};

class CompanyProfileDialog : public marlDialog {
public:
    CompanyProfileDialog();
    ~CompanyProfileDialog() override;

    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;
    void accept();

    CompanyProfilePanel panel;
    int result = 0;
};
