/*
 * Edits one tender through ten labelled fields whose order is fixed by the Field enum. The caller
 * fills the public members before showing the form, windowCreated copies them into the fields, and
 * validateAndAccept copies them back once the entry passes its checks. The account number appears
 * only as a mask, which is remembered so that an untouched field can be told from a newly typed
 * number.
 */
#include "App_TenderInfoFormDialog.h"

#include "GasGridColumns.h"
#include "TenderInfoRecord.h"

#include <utility>

namespace {

// Indexed by Field, so the order and count must follow the enum. A new field also needs its place
// in the values array of windowCreated.
const wchar_t* const kLabels[] = {L"Tender Name",
                                  L"Amount",
                                  L"Card Type",
                                  L"Authorization Response Code",
                                  L"Approval Reference Code",
                                  L"Approval Date",
                                  L"Approval Time",
                                  L"Account Number",
                                  L"Account First Name",
                                  L"Account Last Name"};

} // namespace

App_TenderInfoFormDialog::App_TenderInfoFormDialog() {
    for (int i = 0; i < kFieldCount; ++i)
        m_labels[i].setText(kLabels[i]);
    // Each text field stops taking keys where its column ends.
    const std::pair<Field, const wchar_t*> columns[] = {
        {kTenderName, L"TenderName"},
        {kCardType, L"CardType"},
        {kAuthorizationResponseCode, L"AuthorizationResponseCode"},
        {kApprovalReferenceCode, L"ApprovalReferenceCode"},
        {kApprovalDate, L"ApprovalDate"},
        {kApprovalTime, L"ApprovalTime"},
        {kAccountNumber, L"AccountNumber"},
        {kAccountFirstName, L"AccountFirstName"},
        {kAccountLastName, L"AccountLastName"},
    };
    for (const auto& [which, column] : columns)
        m_fields[which].setMaxLength(TenderInfoRecord::columnWidth(column));
    // Amount is missing from the width table above because it is handled as a number rather than
    // as text.
    m_fields[kAmount].setHoldsNumber(1);
}

// Keeps at most the last four characters behind four asterisks: 1234567890 becomes ****7890, and
// 123 becomes ****123. An empty number gives an empty text, so the field does not suggest that a
// number is stored.
marlString App_TenderInfoFormDialog::maskedAccountNumber(const marlString& number) {
    if (number.isEmpty())
        return marlString();
    const int shown = number.length() < 4 ? number.length() : 4;
    return marlString(L"****") + number.right(shown);
}

void App_TenderInfoFormDialog::windowCreated(WindowEvent&) {
    std::vector<Row> rows;
    for (int i = 0; i < kFieldCount; ++i)
        rows.push_back({&m_labels[i], &m_fields[i], 1});
    layOutRows(500, 500, rows, AlignLeft);
    // Must be kept exactly as it goes into the field, because validateAndAccept compares the
    // field's text with it.
    m_shownAccountNumber = maskedAccountNumber(AccountNumber);
    const marlString values[] = {TenderName,
                                 gasAmountText(Amount),
                                 CardType,
                                 AuthorizationResponseCode,
                                 ApprovalReferenceCode,
                                 ApprovalDate,
                                 ApprovalTime,
                                 m_shownAccountNumber,
                                 AccountFirstName,
                                 AccountLastName};
    for (int i = 0; i < kFieldCount; ++i)
        m_fields[i].setText(values[i]);
}

void App_TenderInfoFormDialog::validateAndAccept() {
    // The checks come before the first assignment, so a refused entry leaves the public members as
    // the caller set them.
    if (m_fields[kTenderName].getText().isEmpty()) {
        refuse(L"Tender Name cannot be blank", L"Missing entry");
        return;
    }
    double amount = 0.0;
    if (!readFigure(L"Amount", m_fields[kAmount].getText(), true, amount))
        return;
    // Zero is refused as well as negative amounts; 0.01 passes.
    if (amount <= 0.0) {
        refuse(L"Amount must be greater than zero", L"Missing entry");
        return;
    }
    TenderName = m_fields[kTenderName].getText();
    Amount = amount;
    CardType = m_fields[kCardType].getText();
    AuthorizationResponseCode = m_fields[kAuthorizationResponseCode].getText();
    ApprovalReferenceCode = m_fields[kApprovalReferenceCode].getText();
    ApprovalDate = m_fields[kApprovalDate].getText();
    ApprovalTime = m_fields[kApprovalTime].getText();
    const marlString typed = m_fields[kAccountNumber].getText();
    // With 1234567890 stored, an untouched field still reads ****7890 and the stored number stays;
    // assigning it would overwrite the number with its mask. Clearing the field differs from the
    // mask, so it empties the stored number.
    if (typed.compare(m_shownAccountNumber) != 0)
        AccountNumber = typed;
    AccountFirstName = m_fields[kAccountFirstName].getText();
    AccountLastName = m_fields[kAccountLastName].getText();
    accept();
}
