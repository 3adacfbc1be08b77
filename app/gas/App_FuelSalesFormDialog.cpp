#include "App_FuelSalesFormDialog.h"

#include "FuelSaleRecord.h"
#include "GasFuelTypeChoices.h"
#include "GasGridColumns.h"

App_FuelSalesFormDialog::App_FuelSalesFormDialog() {
    setTitle(L"Fuel Sale");
    buildControls();
    m_position.setMaxLength(FuelSaleRecord::columnWidth(L"PositionID"));
    m_gallons.setHoldsNumber(1);
    m_amount.setHoldsNumber(1);
}

void App_FuelSalesFormDialog::buildControls() {
    const wchar_t* texts[] = {L"Position ID:", L"Fuel Type:", L"Gallons:", L"Amount:"};
    for (int i = 0; i < 4; ++i)
        m_labels[i].setText(texts[i]);
    fillFuelTypeChoices(m_fuelType);
}

void App_FuelSalesFormDialog::windowCreated(WindowEvent&) {
    layOutRows(500, 300,
               {{&m_labels[0], &m_position, 1},
                {&m_labels[1], &m_fuelType, 2},
                {&m_labels[2], &m_gallons, 1},
                {&m_labels[3], &m_amount, 1}},
               AlignRight);
    m_position.setText(positionId);
    m_fuelType.setSelectedIndex(-1);
    if (!fuelTypeId.isEmpty())
        m_fuelType.selectItemByKey(fuelTypeId);
    m_gallons.setText(marlString::fromDouble(gallons, 2));
    m_amount.setText(gasAmountText(amount));
}

void App_FuelSalesFormDialog::validateAndAccept() {
    marlString text;
    marlString key;
    if (m_fuelType.getSelectedIndex() >= 0)
        m_fuelType.getItemAt(m_fuelType.getSelectedIndex(), text, key);
    if (key.isEmpty()) {
        refuse(L"Fuel Type not selected", L"Missing selection");
        return;
    }
    // Fractions count: half a gallon is a sale.
    double typedGallons = 0.0;
    if (!readFigure(L"Gallons", m_gallons.getText(), true, typedGallons))
        return;
    if (typedGallons <= 0.0) {
        refuse(L"Gallons must be greater than zero", L"Missing selection");
        return;
    }
    double typedAmount = 0.0;
    if (!readFigure(L"Amount", m_amount.getText(), true, typedAmount))
        return;
    if (typedAmount <= 0.0) {
        refuse(L"Amount must be greater than zero", L"Missing selection");
        return;
    }
    positionId = m_position.getText();
    fuelTypeId = key;
    gallons = typedGallons;
    amount = typedAmount;
    accept();
}
