#include "App_LayawayPanel.h"

#include "App_LayawayPanelPaymentsDialog.h"
#include "CustomerRecord.h"
#include "LayawayRecord.h"
#include "ProductRecord.h"
#include "RecordSelector.h"
#include "SaleScreenSelectors.h"
#include "SalesScreenParts.h"
#include "ShellImages.h"
#include "TaxRateRecord.h"
#include "marlApplication.h"
#include "marlMessageBox.h"
#include "marlTextDialogs.h"

namespace {

constexpr int kMaxResults = 1000;
constexpr int kTelephoneWidth = 150;
constexpr int kMostResultsWidth = 400;

marlString trimmedText(const marlString& text) {
    marlString trimmed = text;
    trimmed.trim();
    return trimmed;
}

} // namespace

App_LayawayPanel::App_LayawayPanel() {
    buildControls();
    noteArea.setMaxLength(CustomerRecord::columnWidth(L"Note"));
    layOut();
    focusComponent(&skuBox);
}

App_LayawayPanel::~App_LayawayPanel() = default;

void App_LayawayPanel::buildControls() {
    nameLabel.setText(L"Customer Name:");
    addressLabel.setText(L"Address:");
    cityLabel.setText(L"City/State/Zip:");
    telephoneLabel.setText(L"Telephone:");
    emailLabel.setText(L"Email:");
    noteLabel.setText(L"CUSTOMER NOTE:");
    noteLabel.setAlignment(AlignLeft);
    for (marlTextField* field : {&nameField, &addressField, &cityField, &telephoneField, &emailField})
        field->setEnabled(0);
    itemLabel.setText(L"Item:");
    skuBox.setHintText(L"SKU");
    nameBox.setHintText(L"PRODUCT NAME");
    for (marlTextField* box : {&skuBox, &nameBox}) {
        box->setChangeAction([this, box](ChangeEvent&) {
            if (trimmedText(box->getText()).length() >= minimumSearchLength)
                searchProducts();
        });
        box->setReturnAction([this] { searchProducts(); });
    }
    servicesBox.setText(L"Services");
    merchandiseBox.setText(L"Merchandise");
    rentalBox.setText(L"Rental Products");
    findButton.setText(L"Find");
    findButton.setImage(shellImagePath(L"find.gif"), 0);
    saveNoteButton.setText(L"Save Note");
    saveNoteButton.setImage(shellImagePath(L"save.gif"), 0);
    selectCustomerButton.setText(L"Select Customer");
    selectCustomerButton.setImage(shellImagePath(L"select.gif"), 0);
    findButton.setAction([this] {
        searchProducts();
        focusComponent(&skuBox);
    });
    saveNoteButton.setAction([this] { saveNote(); });
    selectCustomerButton.setAction([this] { selectCustomer(); });

    resultsGrid.setTitle(L"S E A R C H   R E S U L T S");
    resultsGrid.setRowHeaderShown(0);
    resultsGrid.setAction([this](ActionEvent& event) {
        if (event.getActionText1().equalsIgnoreCaseChars(L"PlaceOnLayway"))
            placeOnLayaway();
    });
    resultsGrid.addColumn({.name = L"Sku", .caption = L"Sku", .width = 5});
    resultsGrid.addColumn({.name = L"Name", .caption = L"Name", .width = 3});
    // Money shows with its two decimals ("799.50"), as stored prices do not.
    resultsGrid.addColumn(
        {.name = L"Price", .caption = L"Price", .width = 2, .alignment = AlignRight, .type = kGridDecimal});
    resultsGrid.addColumn(
        {.name = L"PlaceOnLayway", .caption = L"Place on Layaway", .width = 4, .type = kGridAction});
    resultsGrid.createCacheTable();

    itemsGrid.setTitle(L"LAYAWAY ITEMS");
    itemsGrid.setRowHeaderShown(0);
    itemsGrid.setAction([this](ActionEvent& event) {
        if (itemsGrid.isDeleteRowAction(event.getActionText1()))
            deleteSelectedItem();
        else if (event.getActionText1().equalsIgnoreCaseChars(L"ShowItemPayments"))
            showSelectedItemPayments();
        else if (event.getActionText1().equalsIgnoreCaseChars(L"PickUpItem"))
            pickUpSelectedItem();
    });
    itemsGrid.setSelectionHandler(this);
    itemsGrid.setDeleteRowButtonShown(1);
    // Each column's share holds its caption, and a button column's caption in every row.
    itemsGrid.addColumn({.name = L"Name", .caption = L"Name", .width = 7});
    itemsGrid.addColumn({.name = L"UnitPrice",
                         .caption = L"Unit Price",
                         .width = 6,
                         .alignment = AlignRight,
                         .type = kGridDecimal});
    itemsGrid.addColumn({.name = L"OrderQuantity",
                         .caption = L"Quantity",
                         .width = 5,
                         .alignment = AlignCentre,
                         .editable = 1,
                         .type = kGridAmount});
    itemsGrid.addColumn({.name = L"ItemTotal",
                         .caption = L"Total",
                         .width = 4,
                         .alignment = AlignRight,
                         .type = kGridDecimal});
    itemsGrid.addColumn({.name = L"PaymentsTotal",
                         .caption = L"Payments",
                         .width = 6,
                         .alignment = AlignRight,
                         .type = kGridDecimal});
    // The item's payments, to add or remove one: told apart from the paid total beside it.
    itemsGrid.addColumn({.name = L"ShowItemPayments",
                         .caption = L"Edit Payments",
                         .width = 9,
                         .alignment = AlignRight,
                         .type = kGridAction});
    // An item still held has no date and shows none.
    itemsGrid.addColumn({.name = L"PickedUpDate",
                         .caption = L"Picked Up",
                         .width = 5,
                         .alignment = AlignCentre,
                         .type = kGridDate});
    // The sale it became, which reprints its receipt and takes it back by its void.
    itemsGrid.addColumn(
        {.name = L"OrderNumber", .caption = L"Order Number", .width = 5, .alignment = AlignCentre});
    itemsGrid.addColumn({.name = L"PickUpItem", .caption = L"Pick Up", .width = 6, .type = kGridAction});
}

void App_LayawayPanel::layOut() {
    addColumn(FILL, -1);
    addColumn(10, -1);
    addColumn(FILL, -1);
    addColumn(140, -1);
    for (int height : {30, 2, 125, 5, 40, 5})
        addRow(height, -1);
    addRow(FILL, -1);
    addComponent(&customerPanel, 0, 0, 1, 3, -1);
    addComponent(&noteLabel, 2, 0, 1, 1, -1);
    addComponent(&saveNoteButton, 3, 0, 1, 1, -1);
    addComponent(&noteArea, 2, 2, 2, 1, -1);
    addComponent(&searchBar, 0, 4, 4, 1, -1);
    addComponent(&gridsPanel, 0, 6, 4, 1, -1);

    customerPanel.setTitledBorder(L"SELECTED CUSTOMER");
    // The labels' column as wide as the widest label; the telephone's as wide as a number typed
    // with its country code ("+1 (555) 123-4567"), which is never cut; the e-mail takes the rest.
    for (int width : {110, kTelephoneWidth, 60})
        customerPanel.addColumn(width, -1);
    customerPanel.addColumn(FILL, -1);
    for (int row = 0; row < 5; ++row)
        customerPanel.addRow(FILL, -1);
    customerPanel.addComponent(&nameLabel, 0, 0, 1, 1, -1);
    customerPanel.addComponent(&nameField, 1, 0, 3, 1, -1);
    customerPanel.addComponent(&addressLabel, 0, 1, 1, 1, -1);
    customerPanel.addComponent(&addressField, 1, 1, 3, 1, -1);
    customerPanel.addComponent(&cityLabel, 0, 2, 1, 1, -1);
    customerPanel.addComponent(&cityField, 1, 2, 3, 1, -1);
    customerPanel.addComponent(&telephoneLabel, 0, 3, 1, 1, -1);
    customerPanel.addComponent(&telephoneField, 1, 3, 1, 1, -1);
    customerPanel.addComponent(&emailLabel, 2, 3, 1, 1, -1);
    customerPanel.addComponent(&emailField, 3, 3, 1, 1, -1);
    customerPanel.addComponent(&selectCustomerButton, 2, 4, 2, 1, -1);

    searchBar.setBorderFlags(1);
    for (int width : {120, FILL, FILL, 100, 50, 100, 100, 140})
        searchBar.addColumn(width, -1);
    searchBar.addRow(FILL, -1);
    searchBar.addComponent(&itemLabel, 0, 0, 1, 1, -1);
    searchBar.addComponent(&skuBox, 1, 0, 1, 1, -1);
    searchBar.addComponent(&nameBox, 2, 0, 1, 1, -1);
    searchBar.addComponent(&findButton, 3, 0, 1, 1, -1);
    searchBar.addComponent(&merchandiseBox, 5, 0, 1, 1, -1);
    searchBar.addComponent(&servicesBox, 6, 0, 1, 1, -1);
    searchBar.addComponent(&rentalBox, 7, 0, 1, 1, -1);

    // The items grid has twice the columns of the results, so the results take no more than
    // their captions and values need.
    gridsPanel.addColumn(FILL, kMostResultsWidth);
    gridsPanel.addColumn(10, -1);
    gridsPanel.addColumn(FILL, -1);
    for (int height : {30, FILL, 25, 75, 25, 25, 25})
        gridsPanel.addRow(height, -1);
    gridsPanel.addComponent(&resultsGrid, 0, 0, 1, 7, -1);
    gridsPanel.addComponent(&itemsGrid, 2, 0, 1, 7, -1);
}

int App_LayawayPanel::reloadLayawayItems() {
    if (customerId.isEmpty())
        return 0;
    setCursor(CursorWait);
    itemsGrid.setPaintEnabled(0);
    itemsGrid.removeAllFilters();
    itemsGrid.addFilter(L"CustomerID", L"=", customerId, 0, 0);
    itemsGrid.openRecordset(LayawayRecord::tableName(), L"lastupdatedate", 0);
    itemsGrid.setPaintEnabled(1);
    setCursor(CursorArrow);
    return 1;
}

int App_LayawayPanel::showCustomer(const marlString& id) {
    CustomerRecord customer;
    if (!customer.loadByUid(id))
        return 0;
    customerId = customer.marluid;
    nameField.setText(customer.Name);
    addressField.setText(customer.AddressLine1);
    cityField.setText(customer.AddressLine2);
    telephoneField.setText(customer.Telephone);
    emailField.setText(customer.Email);
    noteArea.setText(customer.Note);
    if (!customerId.isEmpty()) {
        setCursor(CursorWait);
        reloadLayawayItems();
        setCursor(CursorArrow);
    }
    return 1;
}

void App_LayawayPanel::selectCustomer() {
    RecordSelector selector;
    marlString key;
    marlString text;
    if (!selector.SelectCustomer(this, key, text, 1, 0, 0, 0))
        return;
    if (!showCustomer(key))
        return;
    focusComponent(&skuBox);
}

void App_LayawayPanel::saveNote() {
    if (customerId.isEmpty()) {
        ::showErrorMessage(this, L"No customer is currently selected", marlString());
        return;
    }
    CustomerRecord customer;
    if (!customer.loadByUid(customerId))
        return;
    customer.Note = noteArea.getText();
    marlString error;
    if (!customer.save(error)) {
        ::showErrorMessage(this, error, L"Error saving the customer note");
        return;
    }
    ::showInformationMessage(this, L"Note Saved!", marlString());
    focusComponent(&skuBox);
}

void App_LayawayPanel::searchProducts() {
    const marlString sku = trimmedText(skuBox.getText());
    const marlString name = trimmedText(nameBox.getText());
    const bool bySku = sku.length() >= minimumSearchLength;
    const bool byName = name.length() >= minimumSearchLength;
    if (!bySku && !byName) {
        ::showWarningMessage(this,
                             L"You must enter at minimum 2 characters in either the SKU, or the description "
                             L"search boxes, and then click the Find button again",
                             marlString());
        return;
    }
    resultsGrid.setPaintEnabled(0);
    resultsGrid.removeAllRows();
    // Only this location's active products can be placed, so only they are listed.
    if (appendPlaceableProducts(resultsGrid, bySku ? sku : marlString(), byName ? name : marlString(),
                                kMaxResults))
        ::showWarningMessage(this, L"Results exceeded 1000 matches, displaying only 1000 results",
                             marlString());
    resultsGrid.setPaintEnabled(1);
}

void App_LayawayPanel::placeOnLayaway() {
    if (customerId.isEmpty()) {
        ::showWarningMessage(this, L"Please select a customer first", marlString());
        return;
    }
    const int64_t row = resultsGrid.getSelectedRow();
    if (row < 0)
        return;
    marlString sku;
    resultsGrid.getValueByColumnName(row, L"Sku", sku);
    ProductRecord product;
    if (!product.loadBySku(sku))
        return;
    // A product kept by unit is laid away one named unit at a time, chosen from those in stock.
    marlString quantity = L"1";
    marlString serialNumber;
    int cancelled = 0;
    if (product.keepsStockByUnit() ? !pickSerialNumber(this, product.marluid, serialNumber, cancelled)
                                   : !marlGetNumberDialog::askNumber(this, 1, 999999, 2, L"Quantity",
                                                                     quantity, L"Enter quantity to layaway"))
        return;
    LayawayRecord item;
    item.CustomerID = customerId;
    item.EmployeeID = marlApplication::getInstance().getLoggedInUserId();
    item.ProductID = product.marluid;
    item.Sku = product.Sku;
    item.CategoryID = product.CategoryID;
    item.Name = product.Name;
    item.SerialNumber = serialNumber;
    item.OrderQuantity = quantity.toDouble(-1);
    item.UnitPrice = product.Price;
    item.IsTaxExempt = product.IsTaxExempt;
    item.VATIncluded = product.VATIncluded;
    item.VATAmountPerUnit = product.VATAmount;
    if (!product.IsTaxExempt) {
        TaxRateRecord rates;
        if (rates.loadCurrent()) {
            item.Tax1Rate = rates.Tax1Rate.toDouble(-1);
            item.Tax2Rate = rates.Tax2Rate.toDouble(-1);
            item.Tax3Rate = rates.Tax3Rate.toDouble(-1);
        }
    }
    // The item is paid off with its taxes: they are charged as an order line would charge them.
    item.computeTaxAmounts();
    marlString error;
    if (!item.save(error)) {
        // A unit another till sold since the picker listed it, among other refusals.
        ::showErrorMessage(this, error, marlString());
        return;
    }
    reloadLayawayItems();
    focusComponent(&skuBox);
}

void App_LayawayPanel::deleteSelectedItem() {
    const int64_t row = itemsGrid.getSelectedRow();
    if (row < 0) {
        ::showErrorMessage(this, L"Please select the layaway item you wish to delete", marlString());
        return;
    }
    marlString uid;
    itemsGrid.getValueByColumnName(row, L"marluid", uid);
    // The stored payments decide, not the grid's cell: another station may have taken one since.
    double paid = 0.0;
    marlString error;
    if (!sumLayawayPayments(uid, paid, error)) {
        ::showErrorMessage(this, error, marlString());
        return;
    }
    if (paid > 0.01) {
        ::showErrorMessage(
            this,
            L"Payments have already been made on this layway item, you must delete the payments "
            L"first before you may delete this item",
            marlString());
        return;
    }
    if (::askQuestion(this, L"Are you sure you want to delete the selected layaway item?",
                      L"Confirm Deletion", QuestionYesNo) != AnswerYes)
        return;
    // The stored row goes with the unit it held put back in stock, both or neither.
    if (!cancelLayawayItem(uid, error)) {
        ::showErrorMessage(this, error, marlString());
        return;
    }
    reloadLayawayItems();
    focusComponent(&skuBox);
}

void App_LayawayPanel::pickUpSelectedItem() {
    const int64_t row = itemsGrid.getSelectedRow();
    if (row < 0)
        return;
    marlString uid;
    itemsGrid.getValueByColumnName(row, L"marluid", uid);
    marlString error;
    if (!pickUpLayawayItem(uid, error)) {
        ::showErrorMessage(this, error, marlString());
        return;
    }
    reloadLayawayItems();
    focusComponent(&skuBox);
}

void App_LayawayPanel::showSelectedItemPayments() {
    const int64_t row = itemsGrid.getSelectedRow();
    if (row < 0)
        return;
    marlString uid;
    itemsGrid.getValueByColumnName(row, L"marluid", uid);
    if (uid.isEmpty()) {
        ::showErrorMessage(this, L"Error retrieving the selected item id", marlString());
        return;
    }
    App_LayawayPanelPaymentsDialog payments(uid);
    payments.showModal(this);
    if (payments.paymentsChanged)
        reloadLayawayItems();
    focusComponent(&skuBox);
}

// The SKU and name boxes run their own searches.
void App_LayawayPanel::dataChanged(ChangeEvent&) {}

void App_LayawayPanel::selectionChanged(SelectionEvent&) {}

// Each control carries its own command.
void App_LayawayPanel::actionPerformed(ActionEvent&) {}
