// "Currency Denominations": the twelve coin and note values the cashier counts, smallest first,
// kept in the one active CurrencyDenominations row.
#pragma once

#include "CurrencyDenominationsRecord.h"
#include "marlButton.h"
#include "marlDialog.h"
#include "marlLabel.h"
#include "marlMaskedField.h"

class CurrencyDenominationsSetupDialog : public marlDialog {
public:
    static constexpr int kCount = 12;

    CurrencyDenominationsSetupDialog();
    ~CurrencyDenominationsSetupDialog() override;

    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;

    void showDenominations();
    int readDenominations();
    void saveDenominations();
    void cancel();

    CurrencyDenominationsRecord denominations;
    int result = 0;
    marlLabel heading;
    marlLabel captions[kCount];
    marlMaskedField values[kCount];
    marlButton saveButton;
    marlButton cancelButton;
};
