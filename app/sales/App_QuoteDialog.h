// "Customer Quote": the quote editor over the whole screen with its own "Print", "Save" and
// "Close"; it closes only when the editor lets the current quote go.
#pragma once

#include "App_QuotePanel.h"
#include "marlButton.h"
#include "marlDialog.h"
#include "marlLabel.h"

class App_QuoteDialog : public marlDialog {
public:
    App_QuoteDialog();
    ~App_QuoteDialog() override;

    void windowCreated(WindowEvent& event) override;
    int canClose(WindowEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;
    void actionPerformed(ActionEvent& event) override;

    void saveQuote();
    void closeDialog();

    App_QuotePanel panel;
    marlLabel titleLabel;
    marlButton printButton;
    marlButton saveButton;
    marlButton closeButton;
    // The quote the last successful "Save" stored.
    marlString savedQuoteId;

private:
    void createTitleLabel();
};
