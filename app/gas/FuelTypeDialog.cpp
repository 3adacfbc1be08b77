/*
 * Edits a fuel type with its category and an optional blend of up to two other grades. Combo boxes
 * are set and read by item key through two small helpers, so the public members hold keys rather
 * than visible texts. The caller fills those members before the form is shown, windowCreated
 * displays them, and validateAndAccept collects everything into local values first. The members
 * are replaced together only when the name, category and blend have passed.
 */
#include "FuelTypeDialog.h"

#include "FuelTypeRecord.h"
#include "GasFuelTypeChoices.h"
#include "marlNumberEntry.h"
#include "marlTablePanel.h"

#include <cmath>

namespace {

// Returns an empty key when nothing is selected, which the validation reads as "not chosen".
marlString selectedKey(const marlComboBox& combo) {
    marlString text;
    marlString key;
    if (combo.getSelectedIndex() >= 0)
        combo.getItemAt(combo.getSelectedIndex(), text, key);
    return key;
}

// Clears the selection first, so an empty key leaves the combo without a choice instead of keeping
// an earlier one.
void selectKey(marlComboBox& combo, const marlString& key) {
    combo.setSelectedIndex(-1);
    if (!key.isEmpty())
        combo.selectItemByKey(key);
}

} // namespace

FuelTypeDialog::FuelTypeDialog() {
    setTitle(L"Fuel Type");
    saveButton().setText(L"OK");
    buildForm();
    m_name.setMaxLength(FuelTypeRecord::columnWidth(L"Name"));
    m_gradeId.setMaxLength(FuelTypeRecord::columnWidth(L"MappedFuelGradeID"));
    for (marlTextField& percent : m_percent)
        percent.setHoldsNumber(1);
}

void FuelTypeDialog::buildForm() {
    m_nameLabel.setText(L"Name:");
    m_categoryLabel.setText(L"Fuel Category:");
    m_blended.setText(L"This Fuel Is a Blend of the Following Grade(s):");
    m_blendLabel[0].setText(L"Blend Grade-1:");
    m_blendLabel[1].setText(L"Blend Grade-2:");
    m_percentLabel[0].setText(L"%:");
    m_percentLabel[1].setText(L"%:");
    m_gradeIdLabel.setText(L"POS Fuel Grade ID");
    m_category.removeAllItems();
    // Text and key are the same string, so the category is stored as the word shown.
    for (const wchar_t* category : {L"UNLEADED", L"DIESEL", L"NATURAL GAS", L"OTHER"})
        m_category.addItem(category, category, 0);
    // Both combos get their choices here in the constructor, before windowCreated selects blend1
    // and blend2 by key.
    fillFuelTypeChoices(m_blend[0]);
    fillFuelTypeChoices(m_blend[1]);
}

void FuelTypeDialog::windowCreated(WindowEvent&) {
    setSize(500, 340);
    setCentered(1);
    acceptedFlag = 0;
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(20, 20, 20, 20);
        for (int column : {120, 100, 100, 40, 60})
            panel->addColumn(column, -1);
        for (int row : {30, 30, 30, 30, 30, 30, 20, 30})
            panel->addRow(row, -1);
        panel->addComponent(&m_nameLabel, 0, 0, 1, 1, -1);
        panel->addComponent(&m_name, 1, 0, 4, 1, -1);
        panel->addComponent(&m_categoryLabel, 0, 1, 1, 1, -1);
        panel->addComponent(&m_category, 1, 1, 2, 1, -1);
        panel->addComponent(&m_blended, 1, 2, 4, 1, -1);
        for (int i = 0; i < 2; ++i) {
            panel->addComponent(&m_blendLabel[i], 0, 3 + i, 1, 1, -1);
            panel->addComponent(&m_blend[i], 1, 3 + i, 2, 1, -1);
            panel->addComponent(&m_percentLabel[i], 3, 3 + i, 1, 1, -1);
            panel->addComponent(&m_percent[i], 4, 3 + i, 1, 1, -1);
        }
        panel->addComponent(&m_gradeIdLabel, 0, 5, 1, 1, -1);
        panel->addComponent(&m_gradeId, 1, 5, 2, 1, -1);
        panel->addComponent(&saveButton(), 1, 7, 1, 1, -1);
        panel->addComponent(&cancelButton(), 2, 7, 1, 1, -1);
    }
    m_name.setText(name);
    selectKey(m_category, category);
    m_blended.setChecked(blended);
    selectKey(m_blend[0], blend1);
    selectKey(m_blend[1], blend2);
    // Shown with two decimals, so a stored 60 appears as 60.00.
    m_percent[0].setText(marlString::fromDouble(percent1, 2));
    m_percent[1].setText(marlString::fromDouble(percent2, 2));
    m_gradeId.setText(gradeId);
    focusComponent(&m_name);
}

void FuelTypeDialog::validateAndAccept() {
    marlString typedName = m_name.getText();
    typedName.trim();
    const marlString typedCategory = selectedKey(m_category);
    const int typedBlended = m_blended.isChecked();
    const marlString typedBlend1 = selectedKey(m_blend[0]);
    const marlString typedBlend2 = selectedKey(m_blend[1]);
    // Both shares start at zero and are read only for a blend, so an unblended fuel is stored with
    // 0 and 0 whatever the percent fields hold. The selected blend grades are still kept.
    double typedPercent1 = 0.0;
    double typedPercent2 = 0.0;
    if (typedName.isEmpty()) {
        refuse(L"Please enter the name of the fuel type", L"");
        return;
    }
    if (typedCategory.isEmpty()) {
        refuse(L"Please select the fuel category", L"");
        return;
    }
    if (typedBlended != 0) {
        // One grade is enough; only a blend with neither is refused.
        if (typedBlend1.isEmpty() && typedBlend2.isEmpty()) {
            refuse(L"You indicated this fuel is a blend of other fuels, you must specify the fuel types that "
                   L"are blended to make up this fuel",
                   L"");
            return;
        }
        // Blend shares are whole percents.
        for (int i = 0; i < 2; ++i) {
            // A share without a grade is ignored and counts as zero. With only the first grade
            // chosen, 60 and 40 add up to 60 and are refused; that grade would need 100.
            if ((i == 0 ? typedBlend1 : typedBlend2).isEmpty())
                continue;
            double share = 0.0;
            if (!readNumberEntry(this, {L"Blend Percent", false, true, true, 100.0}, m_percent[i].getText(),
                                 share))
                return;
            (i == 0 ? typedPercent1 : typedPercent2) = share;
        }
        // Whole percents are exact in a double, so comparing directly is sound: 60 and 40 pass, 70
        // and 20 do not.
        if (typedPercent1 + typedPercent2 != 100.0) {
            refuse(L"The total percentage of the blend must be 100", L"");
            return;
        }
    }
    // From here nothing can refuse the entry, so the members never hold a mix of old and new
    // values.
    name = typedName;
    category = typedCategory;
    blended = typedBlended;
    blend1 = typedBlend1;
    blend2 = typedBlend2;
    percent1 = typedPercent1;
    percent2 = typedPercent2;
    gradeId = m_gradeId.getText();
    accept();
}
