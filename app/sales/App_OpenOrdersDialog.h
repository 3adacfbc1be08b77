// "Open Orders": holds the open orders list and hands the chosen order's number to its opener.
#pragma once

#include "App_OpenOrdersPanel.h"
#include "App_RecordSelectorListener.h"
#include "marlDialog.h"

class App_OpenOrdersDialog : public marlDialog, public App_RecordSelectorListener {
public:
    App_OpenOrdersDialog();
    ~App_OpenOrdersDialog() override;

    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;
    void selectionCancelled(marlComponent* source) override;
    void recordSelected(marlComponent* source, const marlString& value) override;

    void accept();
    void cancel();

    App_OpenOrdersPanel panel;
    int selectionAccepted = 0;
    marlString chosenOrderNumber;
};
