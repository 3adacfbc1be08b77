// "Business Profile": the business's name, address and contact details for editing, and the store
// locations the database knows.
#pragma once

#include <array>

#include "marlButton.h"
#include "marlDialog.h"
#include "marlGridMemory.h"
#include "marlHandlers.h"
#include "marlLabel.h"
#include "marlSeparator.h"
#include "marlTablePanel.h"
#include "marlTextField.h"

struct FixedBusinessProfile;

class CompanyProfilePanel : public marlTablePanel, public marlActionHandler {
public:
    static constexpr int kFieldCount = 10;

    CompanyProfilePanel();
    ~CompanyProfilePanel() override;

    void buildContents();
    int saveContactDetails();
    void actionPerformed(ActionEvent& event) override;

    marlSeparator note;
    marlLabel captions[kFieldCount];
    marlTextField companyName;
    marlTextField address;
    marlTextField address2;
    marlTextField city;
    marlTextField state;
    marlTextField zipCode;
    marlTextField telephone;
    marlTextField fax;
    marlTextField email;
    marlTextField webSite;
    marlButton saveButton;
    marlButton cancelButton;
    marlGridMemory locations;

private:
    // A field of the panel and the profile form's field it edits.
    struct Entry {
        const wchar_t* caption;
        marlTextField* field;
        wchar_t* text;
        int capacity;
        const wchar_t* column; // of the stored profile row
    };
    std::array<Entry, kFieldCount> entries(FixedBusinessProfile& profile);

    marlString m_loaded[kFieldCount];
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
