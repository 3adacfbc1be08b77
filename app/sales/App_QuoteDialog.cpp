/*
 * Hosts the quote editor panel in a full-screen window and hands the buttons, the default action
 * and cancel on to it. Print goes straight to the panel, while saving runs through saveQuote so
 * that the dialog can also note the stored id. Closing is left to the panel's decision: canClose
 * passes on its answer, which may be a refusal.
 */
#include "App_QuoteDialog.h"

#include "SalesScreenParts.h"
#include "marlTablePanel.h"

App_QuoteDialog::App_QuoteDialog() {
    setTitle(L"Customer Quote");
    createTitleLabel();
}

App_QuoteDialog::~App_QuoteDialog() = default;

void App_QuoteDialog::createTitleLabel() {
    titleLabel.setText(L"Customer Quote");
    titleLabel.setAlignment(AlignLeft);
    titleLabel.setFont(L"Arial", 14, 1, 0);
    titleLabel.setFillColor(marlColor(128, 0, 0));
    titleLabel.setTextColor(marlColor(255, 255, 255));
}

void App_QuoteDialog::windowCreated(WindowEvent&) {
    setTitle(L"Customer Quote");
    setSize(1400, 1000);
    setFillScreen(1);
    setCentered(1);
    setHandlesEnterKey(1);
    setHandlesEscapeKey(1);
    setUpButtons({{&printButton, L"Print", L"print.gif", [this] { panel.printQuote(); }},
                  {&saveButton, L"Save", L"ok.gif", [this] { saveQuote(); }},
                  {&closeButton, L"Close", L"cancel.gif", [this] { closeDialog(); }}});
    if (marlTablePanel* content = getContentPanel()) {
        const int F = marlTablePanel::FILL;
        content->setMargins(20, 20, 20, 20);
        // The third column takes the spare width, so the title, which spans the first three,
        // stretches while the buttons stay 120 wide at the right.
        for (int width : {120, 120, F, 120, 120, 120})
            content->addColumn(width, -1);
        for (int height : {F, 15, 30})
            content->addRow(height, -1);
        content->addComponent(&panel, 0, 0, 6, 1, -1);
        content->addComponent(&titleLabel, 0, 2, 3, 1, -1);
        content->addComponent(&printButton, 3, 2, 1, 1, -1);
        content->addComponent(&saveButton, 4, 2, 1, 1, -1);
        content->addComponent(&closeButton, 5, 2, 1, 1, -1);
    }
    focusComponent(&panel.skuField);
}

int App_QuoteDialog::canClose(WindowEvent&) {
    return panel.canLeavePanel();
}

void App_QuoteDialog::onDefaultAction() {
    saveQuote();
}

void App_QuoteDialog::onCancel() {
    closeDialog();
}

void App_QuoteDialog::saveQuote() {
    // A save that fails leaves savedQuoteId at the id of the last one that succeeded.
    if (panel.saveQuote())
        savedQuoteId = panel.getLastSavedQuoteId();
}

void App_QuoteDialog::closeDialog() {
    closeWindow();
}

// Each control carries its own command.
void App_QuoteDialog::actionPerformed(ActionEvent&) {}
