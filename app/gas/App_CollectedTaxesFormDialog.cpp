#include "App_CollectedTaxesFormDialog.h"

#include "CollectedTaxRecord.h"
#include "GasGridColumns.h"

App_CollectedTaxesFormDialog::App_CollectedTaxesFormDialog() {
    setTitle(L"Collected Tax");
    const wchar_t* texts[] = {L"Transaction ID:", L"Tax ID:", L"Tax Amount:", L"Collected Tax Amount:"};
    for (int i = 0; i < 4; ++i)
        m_labels[i].setText(texts[i]);
    m_fields[0].setMaxLength(CollectedTaxRecord::columnWidth(L"TransactionID"));
    m_fields[1].setMaxLength(CollectedTaxRecord::columnWidth(L"TaxID"));
    m_fields[2].setHoldsNumber(1);
    m_fields[3].setHoldsNumber(1);
}

void App_CollectedTaxesFormDialog::windowCreated(WindowEvent&) {
    layOutRows(500, 300,
               {{&m_labels[0], &m_fields[0], 1},
                {&m_labels[1], &m_fields[1], 2},
                {&m_labels[2], &m_fields[2], 1},
                {&m_labels[3], &m_fields[3], 1}},
               AlignLeft);
    m_fields[0].setText(TransactionID);
    m_fields[1].setText(TaxID);
    m_fields[2].setText(gasAmountText(TaxableAmount));
    m_fields[3].setText(gasAmountText(CollectedTaxAmount));
}

void App_CollectedTaxesFormDialog::validateAndAccept() {
    double taxable = 0.0;
    if (!readFigure(L"Taxable Amount", m_fields[2].getText(), true, taxable))
        return;
    if (taxable <= 0.0) {
        refuse(L"Taxable Amount must be greater than zero", L"Missing entry");
        return;
    }
    double collected = 0.0;
    if (!readFigure(L"Collected Tax Amount", m_fields[3].getText(), true, collected))
        return;
    if (collected <= 0.0) {
        refuse(L"Collected Tax Amount must be greater than zero", L"Missing entry");
        return;
    }
    TransactionID = m_fields[0].getText();
    TaxID = m_fields[1].getText();
    TaxableAmount = taxable;
    CollectedTaxAmount = collected;
    accept();
}
