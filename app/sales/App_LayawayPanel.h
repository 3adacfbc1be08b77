// The layaway screen: a customer chosen, products found by SKU or name and placed on layaway
// for them, their layaway items with totals and payments, and the customer's note. A layaway
// item held is no order: placing one writes a Layaway row and moves no count; a product kept by
// unit is laid away as one named unit, held out of stock until the item is picked up or cancelled.
// Picked up, the item becomes a settled sale of its line, paid by its payments.
#pragma once

#include "marlButton.h"
#include "marlCheckBox.h"
#include "marlGridCache.h"
#include "marlGridDatabase.h"
#include "marlHandlers.h"
#include "marlLabel.h"
#include "marlTablePanel.h"
#include "marlTextArea.h"
#include "marlTextField.h"

class App_LayawayPanel : public marlTablePanel,
                         public marlActionHandler,
                         public marlDataChangeHandler,
                         public marlSelectionHandler {
public:
    App_LayawayPanel();
    ~App_LayawayPanel() override;

    void actionPerformed(ActionEvent& event) override;
    void dataChanged(ChangeEvent& event) override;
    void selectionChanged(SelectionEvent& event) override;

    // 1 when the items were reloaded, 0 without a customer.
    int reloadLayawayItems();
    void searchProducts();
    // The customer's row shown and its items listed; 0 when no active customer has the id.
    int showCustomer(const marlString& id);

    void selectCustomer();
    void saveNote();
    // The quantity (or, for a product kept by unit, the unit in stock) asked for the results
    // grid's selected row, then the item placed.
    void placeOnLayaway();
    // Cancels the selected item: it goes, and the unit it held is back in stock.
    void deleteSelectedItem();
    // The selected item, paid in full, handed to the customer with its unit.
    void pickUpSelectedItem();
    void showSelectedItemPayments();

    marlString customerId;
    // Both boxes shorter than this refuse the search, as its message says.
    int minimumSearchLength = 2;

    marlGridCache resultsGrid;
    marlGridDatabase itemsGrid;
    marlTablePanel customerPanel;
    marlTablePanel searchBar;
    marlTablePanel gridsPanel;
    marlLabel nameLabel;
    marlLabel addressLabel;
    marlLabel cityLabel;
    marlLabel telephoneLabel;
    marlLabel emailLabel;
    marlLabel noteLabel;
    marlTextField nameField;
    marlTextField addressField;
    marlTextField cityField;
    marlTextField telephoneField;
    marlTextField emailField;
    marlTextArea noteArea;
    marlLabel itemLabel;
    marlTextField skuBox;
    marlTextField nameBox;
    marlCheckBox servicesBox;
    marlCheckBox merchandiseBox;
    marlCheckBox rentalBox;
    marlButton findButton;
    marlButton saveNoteButton;
    marlButton selectCustomerButton;

private:
    void buildControls();
    void layOut();
};
