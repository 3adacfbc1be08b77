// "Business Settings": the one BusinessSettings row, with the opening hours, printer margins,
// formats, invoice note and units on five tabs.
#pragma once

#include "BusinessSettingsRecord.h"
#include "marlButton.h"
#include "marlCheckBox.h"
#include "marlComboBox.h"
#include "marlDialog.h"
#include "marlGridMemory.h"
#include "marlLabel.h"
#include "marlSpinner.h"
#include "marlTabbedPane.h"
#include "marlTablePanel.h"
#include "marlTextArea.h"
#include "marlTextField.h"

// Keeps one settings record and the controls that edit it as direct members, so they live exactly
// as long as the dialog and need no separate deletion. Showing, reading and saving are separate
// methods, and the caller of saveSettings chooses whether the window closes afterwards, which lets
// two save buttons share one routine.
class BusinessSettingsDialog : public marlDialog {
public:
    BusinessSettingsDialog();
    ~BusinessSettingsDialog() override;

    void buildControls();
    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;

    void showSettings();
    int readSettings();
    void saveSettings(bool closeAfter);
    void cancel();

    BusinessSettingsRecord settings;
    // Starts at 0, so a dialog that ends before anything sets it reports 0.
    int result = 0;

    marlButton saveAndCloseButton;
    marlButton saveButton;
    marlButton cancelButton;
    marlTabbedPane tabs;
    marlTablePanel hoursCard;
    marlTablePanel marginsCard;
    marlTablePanel formatsCard;
    marlTablePanel invoiceCard;
    marlTablePanel otherCard;
    marlGridMemory hours;
    marlSpinner leftMargin;
    marlSpinner topMargin;
    marlSpinner rightMargin;
    marlSpinner bottomMargin;
    // The parts of one date format, with the labels of m_dateSlashes as separators: three parts
    // need two separators, so both array sizes change together.
    marlComboBox dateParts[3];
    marlTextField telephoneMask;
    marlTextField currencyName;
    marlTextField currencySymbol;
    marlTextField weightUnit;
    marlTextField sizeUnit;
    marlTextField volumeUnit;
    marlTextArea invoiceNote;
    marlCheckBox reservationSwitch;
    marlCheckBox waitingListSwitch;

private:
    marlLabel m_marginsHeading;
    marlLabel m_marginCaptions[4];
    marlLabel m_dateCaption;
    marlLabel m_dateSlashes[2];
    marlLabel m_maskCaption;
    marlLabel m_maskExample;
    marlLabel m_currencyNameCaption;
    marlLabel m_currencySymbolCaption;
    marlLabel m_noteCaption;
    marlLabel m_unitCaptions[3];
};
