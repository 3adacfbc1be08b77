// "SMS Carrier Setup": the mobile carriers whose e-mail-to-SMS gateways take text messages, added,
// edited and deleted (softly) one at a time.
#pragma once

#include "marlButton.h"
#include "marlDialog.h"
#include "marlGridMemory.h"
#include "marlHandlers.h"

class SMSCarrierRecord;

class App_SMSCarrierSetupDialog : public marlDialog, public marlMouseHandler {
public:
    App_SMSCarrierSetupDialog();
    ~App_SMSCarrierSetupDialog() override;

    void buildControls();
    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void mouseClicked(MouseEvent& event) override;

    void addCarrier();
    void editCarrier();
    void deleteCarrier();

    marlGridMemory grid;
    marlButton addButton;
    marlButton editButton;
    marlButton deleteButton;
    marlButton closeButton;

private:
    // The carrier form; 0 on Cancel or when a check refused the values.
    int askCarrier(marlString& name, marlString& prefix, marlString& domain);
    void showRow(int64_t row, const SMSCarrierRecord& carrier);
};
