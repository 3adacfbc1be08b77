// "Layway Order Entry": the layaway screen and a Close button, run modally by the dashboards.
// It holds no customer of its own; the cashier chooses one in the panel.
#pragma once

#include "App_LayawayPanel.h"
#include "marlButton.h"
#include "marlDialog.h"

class App_LayawayDialog : public marlDialog {
public:
    App_LayawayDialog();
    ~App_LayawayDialog() override;

    void windowCreated(WindowEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;
    void actionPerformed(ActionEvent& event) override;

    void cancelAndClose();

    App_LayawayPanel panel;
    marlButton closeButton;
    int result = 0;
};
