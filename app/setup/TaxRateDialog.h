// "Tax Rate Setup": the three rates of the period in force; a changed rate starts a new period
// from today and ends the old one yesterday.
#pragma once

#include "TaxRateRecord.h"
#include "marlButton.h"
#include "marlDialog.h"
#include "marlLabel.h"
#include "marlMaskedField.h"

class TaxRateDialog : public marlDialog {
public:
    TaxRateDialog();
    ~TaxRateDialog() override;

    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;

    void showRates();
    void saveRates();
    void cancel();

    TaxRateRecord rates;
    int accepted = 0;
    marlLabel labels[3];
    marlMaskedField fields[3];
    marlButton saveButton;
    marlButton cancelButton;
};
