#include "App_StorePurchaseFormDialog.h"

#include "GasGridColumns.h"
#include "GasStationStorePurchaseRecord.h"

App_StorePurchaseFormDialog::App_StorePurchaseFormDialog() {
    setTitle(L"Store Purchase");
    const wchar_t* texts[] = {L"POS Code:", L"Description:", L"Quantity:", L"Amount:"};
    for (int i = 0; i < kFieldCount; ++i)
        m_labels[i].setText(texts[i]);
    m_fields[kPosCode].setMaxLength(GasStationStorePurchaseRecord::columnWidth(L"POSCode"));
    m_fields[kDescription].setMaxLength(GasStationStorePurchaseRecord::columnWidth(L"Description"));
    m_fields[kQuantity].setHoldsNumber(1);
    m_fields[kAmount].setHoldsNumber(1);
}

void App_StorePurchaseFormDialog::windowCreated(WindowEvent&) {
    std::vector<Row> rows;
    for (int i = 0; i < kFieldCount; ++i)
        rows.push_back({&m_labels[i], &m_fields[i], i == kPosCode ? 2 : 1});
    layOutRows(500, 300, rows, AlignLeft);
    m_fields[kPosCode].setText(posCode);
    m_fields[kDescription].setText(description);
    m_fields[kQuantity].setText(gasAmountText(quantity));
    m_fields[kAmount].setText(gasAmountText(amount));
}

void App_StorePurchaseFormDialog::validateAndAccept() {
    if (m_fields[kPosCode].getText().isEmpty()) {
        refuse(L"POS Code cannot be blank", L"Missing entry");
        return;
    }
    // Goods are bought by the half unit too: the quantity is a decimal.
    double typedQuantity = 0.0;
    if (!readFigure(m_labels[kQuantity].getText(), m_fields[kQuantity].getText(), true, typedQuantity))
        return;
    if (typedQuantity <= 0.0) {
        refuse(L"Quantity must be greater than zero", L"Missing entry");
        return;
    }
    double typedAmount = 0.0;
    if (!readFigure(m_labels[kAmount].getText(), m_fields[kAmount].getText(), true, typedAmount))
        return;
    if (typedAmount <= 0.0) {
        refuse(L"Amount must be greater than zero", L"Missing entry");
        return;
    }
    posCode = m_fields[kPosCode].getText();
    description = m_fields[kDescription].getText();
    quantity = typedQuantity;
    amount = typedAmount;
    accept();
}
