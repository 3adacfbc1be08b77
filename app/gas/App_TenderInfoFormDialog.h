// The entry form of one tender: its name and amount, and the card and account details the
// journal does not carry. The account number is shown by its last four characters only.
#pragma once

#include "GasEntryFormDialog.h"
#include "marlTextField.h"

class App_TenderInfoFormDialog : public GasEntryFormDialog {
public:
    App_TenderInfoFormDialog();

    void windowCreated(WindowEvent& event) override;
    void validateAndAccept() override;

    // In the order of the form's rows.
    enum Field {
        kTenderName,
        kAmount,
        kCardType,
        kAuthorizationResponseCode,
        kApprovalReferenceCode,
        kApprovalDate,
        kApprovalTime,
        kAccountNumber,
        kAccountFirstName,
        kAccountLastName,
        kFieldCount
    };
    marlTextField& field(Field which) { return m_fields[which]; }
    // What the account number field shows for a stored number.
    static marlString maskedAccountNumber(const marlString& number);

    marlString TenderName;
    double Amount = 0.0;
    marlString CardType;
    marlString AuthorizationResponseCode;
    marlString ApprovalReferenceCode;
    marlString ApprovalDate;
    marlString ApprovalTime;
    // The plain number; kept as it is unless another one is typed.
    marlString AccountNumber;
    marlString AccountFirstName;
    marlString AccountLastName;

private:
    marlLabel m_labels[kFieldCount];
    marlTextField m_fields[kFieldCount];
    marlString m_shownAccountNumber;
};
