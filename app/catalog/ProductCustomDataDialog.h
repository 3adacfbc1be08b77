// The product's four free custom fields, each a label and a value, edited for the product editor;
// the texts go back to the editor and are stored with the product's next save.
#pragma once

#include "marlButton.h"
#include "marlDialog.h"
#include "marlLabel.h"
#include "marlTextField.h"

class ProductCustomDataDialog : public marlDialog {
public:
    ProductCustomDataDialog();
    ~ProductCustomDataDialog() override;

    void windowCreated(WindowEvent& event) override;
    int canClose(WindowEvent&) override { return 1; }
    void onDefaultAction() override;
    void onCancel() override;
    void actionPerformed(ActionEvent& event) override;

    void acceptFields();
    void closeWithoutSaving();

    marlString CustomField1Label;
    marlString CustomField1Value;
    marlString CustomField2Label;
    marlString CustomField2Value;
    marlString CustomField3Label;
    marlString CustomField3Value;
    marlString CustomField4Label;
    marlString CustomField4Value;
    int result = 0;

    marlTextField& labelField(int index) { return m_labelFields[index]; }
    marlTextField& valueField(int index) { return m_valueFields[index]; }
    marlButton& okButton() { return m_ok; }
    marlButton& cancelButton() { return m_cancel; }

private:
    marlString* labels[4] = {&CustomField1Label, &CustomField2Label, &CustomField3Label, &CustomField4Label};
    marlString* values[4] = {&CustomField1Value, &CustomField2Value, &CustomField3Value, &CustomField4Value};

    marlButton m_ok;
    marlButton m_cancel;
    marlLabel m_labelHeading;
    marlLabel m_valueHeading;
    marlTextField m_labelFields[4];
    marlTextField m_valueFields[4];
};
