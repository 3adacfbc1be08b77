// "Printer Setup": the printer, port, font and margins of each printer role, written to the
// printer roles file.
#pragma once

#include "marlButton.h"
#include "marlCheckBox.h"
#include "marlComboBox.h"
#include "marlDialog.h"
#include "marlHandlers.h"
#include "marlLabel.h"
#include "marlMaskedField.h"
#include "marlPrinterRecord.h"
#include "marlSpinner.h"
#include "marlTabbedPane.h"
#include "marlTablePanel.h"
#include "marlTextField.h"

// The controls of one role's tab.
struct PrinterRoleControls {
    int code = 0;
    marlTablePanel panel;
    marlLabel printerLabel;
    marlComboBox printerList;
    marlLabel portLabel;
    marlComboBox portList;
    marlCheckBox receiptBox;
    // Station and kitchen: the dots across a receipt printer's paper (a queue without a driver).
    marlLabel paperWidthLabel;
    marlMaskedField paperWidth;
    marlLabel paperWidthUnit;
    // Shown on no panel: they carry the loaded values through a save.
    marlCheckBox activeBox;
    marlCheckBox extraBox;
    marlLabel fontNameLabel;
    marlTextField fontName;
    marlLabel fontSizeLabel;
    marlMaskedField fontSize;
    marlButton selectFont;
    marlLabel marginLabels[4];
    marlSpinner margins[4];
    marlLabel caption;
};

class PrintersSetupDialog : public marlDialog {
public:
    PrintersSetupDialog();
    ~PrintersSetupDialog() override;

    void windowCreated(WindowEvent& event) override;
    void onDefaultAction() override;
    void actionPerformed(ActionEvent& event) override;

    void savePrinterSettings();
    void cancel();
    void chooseFont(PrinterRoleControls& role);

    int result = 0;
    // The "Kitchen Printer" tab: set in the restaurant edition.
    int kitchenRoleShown = 0;
    marlTabbedPane tabs;
    PrinterRoleControls station;
    PrinterRoleControls report;
    PrinterRoleControls kitchen;
    marlButton saveButton;
    marlButton cancelButton;

private:
    void buildRole(PrinterRoleControls& role, const wchar_t* title, const wchar_t* captionText, bool hasPort,
                   const std::vector<marlString>& printers);
    void showRecord(PrinterRoleControls& role, const marlPrinterRecord& record);
    marlPrinterRecord recordFrom(PrinterRoleControls& role);
};
