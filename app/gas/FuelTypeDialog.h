// The entry form of one fuel grade: name, category, an optional blend of two grades with their
// whole-number percentages, and the fuel controller's grade id.
#pragma once

#include "GasEntryFormDialog.h"
#include "marlCheckBox.h"
#include "marlComboBox.h"
#include "marlTextField.h"

class FuelTypeDialog : public GasEntryFormDialog {
public:
    FuelTypeDialog();

    void windowCreated(WindowEvent& event) override;
    void validateAndAccept() override;

    marlTextField& nameField() { return m_name; }
    marlComboBox& categoryCombo() { return m_category; }
    marlCheckBox& blendedBox() { return m_blended; }
    marlComboBox& blendCombo(int which) { return m_blend[which]; }
    marlTextField& percentField(int which) { return m_percent[which]; }
    marlTextField& gradeIdField() { return m_gradeId; }

    marlString name;
    marlString category;
    int blended = 0;
    marlString blend1;
    marlString blend2;
    double percent1 = 0.0;
    double percent2 = 0.0;
    marlString gradeId;

private:
    void buildForm();

    marlLabel m_nameLabel;
    marlLabel m_categoryLabel;
    marlLabel m_blendLabel[2];
    marlLabel m_percentLabel[2];
    marlLabel m_gradeIdLabel;
    marlTextField m_name;
    marlComboBox m_category;
    marlCheckBox m_blended;
    marlComboBox m_blend[2];
    marlTextField m_percent[2];
    marlTextField m_gradeId;
};
