#include "App_StoreSalesFormDialog.h"

#include "GasGridColumns.h"
#include "GasStationStoreSaleRecord.h"

#include <utility>

App_StoreSalesFormDialog::App_StoreSalesFormDialog() {
    setTitle(L"Store Sale");
    buildControls();
    const std::pair<Field, const wchar_t*> columns[] = {
        {kTransactionId, L"TransactionID"},
        {kPosCode, L"POSCode"},
        {kPosCodeFormat, L"POSCodeFormat"},
        {kDescription, L"Description"},
    };
    for (const auto& [which, column] : columns)
        m_fields[which].setMaxLength(GasStationStoreSaleRecord::columnWidth(column));
    for (Field figure : {kRegularPrice, kSalePrice, kQuantity, kAmount})
        m_fields[figure].setHoldsNumber(1);
}

void App_StoreSalesFormDialog::buildControls() {
    const wchar_t* texts[] = {L"Transaction ID:", L"POS Code:",   L"POS Code Format:", L"Description:",
                              L"Regular Price:",  L"Sale Price:", L"Quantity:",        L"Amount:"};
    for (int i = 0; i < kFieldCount; ++i)
        m_labels[i].setText(texts[i]);
}

void App_StoreSalesFormDialog::windowCreated(WindowEvent&) {
    std::vector<Row> rows;
    for (int i = 0; i < kFieldCount; ++i)
        rows.push_back({&m_labels[i], &m_fields[i], i == kPosCode ? 2 : 1});
    layOutRows(500, 400, rows, AlignLeft);
    m_fields[kTransactionId].setText(transactionId);
    m_fields[kPosCode].setText(posCode);
    m_fields[kPosCodeFormat].setText(posCodeFormat);
    m_fields[kDescription].setText(description);
    m_fields[kRegularPrice].setText(gasAmountText(regularPrice));
    m_fields[kSalePrice].setText(gasAmountText(salePrice));
    m_fields[kQuantity].setText(gasAmountText(quantity));
    m_fields[kAmount].setText(gasAmountText(amount));
    adjustmentAmount = quantity * salePrice - quantity * regularPrice;
}

void App_StoreSalesFormDialog::validateAndAccept() {
    if (m_fields[kPosCode].getText().isEmpty()) {
        refuse(L"POS Code cannot be blank", L"Missing entry");
        return;
    }
    // Fractions count: half a unit is a sale.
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
    double typedRegular = 0.0;
    double typedSale = 0.0;
    if (!readFigure(m_labels[kRegularPrice].getText(), m_fields[kRegularPrice].getText(), false,
                    typedRegular) ||
        !readFigure(m_labels[kSalePrice].getText(), m_fields[kSalePrice].getText(), false, typedSale))
        return;
    transactionId = m_fields[kTransactionId].getText();
    posCode = m_fields[kPosCode].getText();
    posCodeFormat = m_fields[kPosCodeFormat].getText();
    description = m_fields[kDescription].getText();
    regularPrice = typedRegular;
    salePrice = typedSale;
    quantity = typedQuantity;
    amount = typedAmount;
    adjustmentAmount = quantity * salePrice - quantity * regularPrice;
    accept();
}
