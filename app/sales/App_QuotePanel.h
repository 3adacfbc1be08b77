// The quote editor: a customer, products found by SKU or name and added as lines, one discount
// percent and one surcharge for the whole quote, and the totals at every change; stored quotes
// are looked up, saved, printed, voided and turned into a sale order from here.
#pragma once

#include "App_OrderSavelistener.h"
#include "marlButtonGrid.h"
#include "marlGridCache.h"
#include "marlGridMemory.h"
#include "marlHandlers.h"
#include "marlLabel.h"
#include "marlTablePanel.h"
#include "marlTextField.h"

class QuoteHeaderRecord;

class App_QuotePanel : public marlTablePanel,
                       public marlActionHandler,
                       public marlDataChangeHandler,
                       public App_OrderSavelistener {
public:
    static constexpr int kMaxSearchRows = 1000;

    App_QuotePanel();
    ~App_QuotePanel() override;

    int canLeavePanel() override;
    void actionPerformed(ActionEvent& event) override;
    void dataChanged(ChangeEvent& event) override;
    void orderSaved(const marlString& orderUid, const marlString& orderNumber) override;

    marlString getLastSavedQuoteId() const { return lastSavedQuoteId; }

    void newQuote();
    void setCustomer(const marlString& id);
    void searchProducts();
    void recomputeTotals();
    void setInputsEnabled(int flag);

    // Stored quotes: by marluid, else by number.
    int loadQuote(const marlString& quoteRef);
    int lookupQuoteByNumber();
    // 1 when a quote was chosen in the picker and loaded.
    int lookupQuote();
    int saveQuote();
    int printQuote();
    // 1 when the editor was cleared (the quote deleted, or there was none to delete).
    int voidQuote();
    // 0 when leaving the current quote was refused.
    int convertToOrder();
    // 0 when the picker was cancelled.
    int selectCustomer();
    void setDiscount();
    void setSurcharge();
    void addSelectedResult();
    // 0 when nothing was removed.
    int removeSelectedLine();

    // The grid's lines as a quote's lines, the discount and surcharge applied: what a save stores.
    void fillQuoteLines(QuoteHeaderRecord& quote);

    int quoteChanged = 0;
    marlString lastSavedQuoteId;
    marlString customerId;
    // The customer buys at wholesale prices.
    bool chargesWholesale = false;
    marlString currentQuoteKey;
    double discountPercent = 0.0;
    double surchargeAmount = 0.0;
    int minSearchLength = 1;
    // What the last computation showed, in cents.
    double subtotal = 0.0;
    double discountTotal = 0.0;
    double quoteTotal = 0.0;

    marlTablePanel customerPanel;
    marlLabel customerNameLabel;
    marlTextField customerNameField;
    marlLabel addressLabel;
    marlTextField addressField;
    marlLabel cityLabel;
    marlTextField cityField;
    marlLabel telephoneLabel;
    marlTextField telephoneField;
    marlLabel emailLabel;
    marlTextField emailField;
    marlButtonGrid commandGrid;
    marlLabel itemLabel;
    marlTextField skuField;
    marlTextField nameField;
    marlLabel titleLabel;
    marlGridCache resultsGrid;
    marlGridMemory itemsGrid;
    marlTablePanel itemPanel;
    marlTablePanel listsPanel;
    marlTablePanel itemsPanel;
    marlTablePanel totalsPanel;
    marlLabel discountCaption;
    marlLabel discountValue;
    marlLabel surchargeCaption;
    marlLabel surchargeValue;
    marlLabel subtotalCaption;
    marlLabel subtotalValue;
    marlLabel discountTotalCaption;
    marlLabel discountTotalValue;
    marlLabel surchargeTotalCaption;
    marlLabel surchargeTotalValue;
    marlLabel totalCaption;
    marlLabel totalValue;

private:
    void buildContents();
    void layoutPanels();
    void clearCustomerFields();
    // The lines priced by the rule before take the customer's price rule.
    void takeCustomerPrices(bool wholesaleBefore);
    void focusSku();
    void setBusy(int busy);
    // The quote of the text as marluid, else as number.
    static int findQuote(QuoteHeaderRecord& quote, const marlString& quoteRef);
    // Writes the stored quote's page as QUOTE.html and opens it; the reason is shown when either fails.
    void showQuoteDocument(const QuoteHeaderRecord& quote);
};
