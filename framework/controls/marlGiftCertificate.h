// A gift certificate drawn from nine texts: on screen as a preview filling the component, and on
// the report printer. The layout is proportional to the rectangle it is drawn into.
#pragma once

#include "marlComponent.h"

class marlGiftCertificate : public marlComponent {
public:
    marlGiftCertificate();
    ~marlGiftCertificate() override;

    void setFields(const marlString& logoPath, const marlString& businessName,
                   const marlString& certificateNumber, const marlString& issuedTo,
                   const marlString& purchasedBy, const marlString& issuedBy,
                   const marlString& expirationDate, const marlString& issueDate, const marlString& value);
    // Prints one certificate on a page of the report printer; a printer that cannot be opened or
    // a document that cannot be started prints nothing.
    void print();
    void drawCertificate(marlDrawable* drawable, const marlRect& area);
    // "$" and the value with two decimals.
    marlString getAmountText() const;

    void paint(marlDrawable* drawable, const marlRect& rect) override;

private:
    marlString m_logoPath;
    marlString m_businessName;
    marlString m_certificateNumber;
    marlString m_issuedTo;
    marlString m_purchasedBy;
    marlString m_issuedBy;
    marlString m_expirationDate;
    marlString m_issueDate;
    marlString m_value;
};
