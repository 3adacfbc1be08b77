/*
 * Edits one customer quote: products are searched, added as grid lines, priced for the chosen
 * customer, totalled and stored. The lines live in itemsGrid, and both the totals and the save
 * turn them into a QuoteHeaderRecord through fillQuoteLines. currentQuoteKey says which stored
 * quote is open and is empty for a new one; quoteChanged marks unsaved work. newQuote and
 * loadQuote replace the contents without asking, so commands that would drop edits call
 * canLeavePanel first. A conversion hands the stored quote to the sale dialog, and orderSaved
 * removes it once the order exists.
 */
#include "App_QuotePanel.h"

#include "App_SaleDialog.h"
#include "CustomerRecord.h"
#include "DocumentPages.h"
#include "IDatabase.h"
#include "ProductRecord.h"
#include "QuoteHeaderRecord.h"
#include "RecordSelector.h"
#include "RecordStore.h"
#include "SalesScreenParts.h"
#include "ShellImages.h"
#include "marlApplication.h"
#include "marlFile.h"
#include "marlMessageBox.h"
#include "marlShellOpen.h"
#include "marlTextDialogs.h"
#include "marlTheme.h"
#include "marlWindow.h"

#include <functional>
#include <utility>

namespace {

// The name is the key by which buildContents attaches the action, so it must match an entry in the
// commands table there.
struct Command {
    const wchar_t* name;
    const wchar_t* caption;
    const wchar_t* image;
};

// Ten commands go into the grid of three columns and four rows set in buildContents; more than
// twelve need a larger grid.
constexpr Command kCommands[] = {
    {L"SelectCustomer", L"Select Customer", L"customersetup.gif"},
    {L"NewQuote", L"New Quote", L"new.gif"},
    {L"LookupQuoteByNumber", L"Lookup Quote#", L"find.gif"},
    {L"LookupQuote", L"Lookup Quote", L"find.gif"},
    {L"SetDiscount", L"Set Discount", L"discount.gif"},
    {L"SetSurcharge", L"Set Surcharge", L"surcharge.gif"},
    {L"Save", L"Save", L"save.gif"},
    {L"Print", L"Print", L"print.gif"},
    {L"ConvertToOrder", L"Convert to Order", L"convert.gif"},
    {L"Void", L"Void", L"delete.gif"},
};

marlString trimmed(const marlString& text) {
    marlString copy = text;
    copy.trim();
    return copy;
}

marlString cellText(marlGrid& grid, int64_t row, const wchar_t* column) {
    marlString value;
    grid.getValueByColumnName(row, column, value);
    return value;
}

} // namespace

// The change handlers made in buildContents read minSearchLength when they run, not when they are
// made, so it can be set afterwards. recomputeTotals comes after the amounts are zeroed because it
// writes them into the labels.
App_QuotePanel::App_QuotePanel() {
    buildContents();
    layoutPanels();
    lastSavedQuoteId = marlString();
    discountPercent = 0.0;
    surchargeAmount = 0.0;
    quoteChanged = 0;
    minSearchLength = 1;
    recomputeTotals();
    setInputsEnabled(1);
}

App_QuotePanel::~App_QuotePanel() = default;

void App_QuotePanel::buildContents() {
    customerPanel.setTitledBorder(L"SELECTED CUSTOMER");
    const std::pair<marlLabel*, const wchar_t*> labels[] = {{&customerNameLabel, L"Customer Name:"},
                                                            {&addressLabel, L"Address:"},
                                                            {&cityLabel, L"City/State/Zip:"},
                                                            {&telephoneLabel, L"Telephone:"},
                                                            {&emailLabel, L"Email:"},
                                                            {&itemLabel, L"Item:"},
                                                            {&discountCaption, L"Discount%:"},
                                                            {&surchargeCaption, L"Surcharge Amount:"},
                                                            {&subtotalCaption, L"Subtotal: "},
                                                            {&discountTotalCaption, L"Discount: "},
                                                            {&surchargeTotalCaption, L"Surcharge: "},
                                                            {&totalCaption, L"Total: "}};
    for (const auto& [label, text] : labels)
        label->setText(text);
    // These fields only display the customer; setCustomer fills them and nothing is read back from
    // them.
    for (marlTextField* field : {&customerNameField, &addressField, &cityField, &telephoneField, &emailField})
        field->setEnabled(0);
    for (marlLabel* value : {&discountValue, &surchargeValue, &subtotalValue, &discountTotalValue,
                             &surchargeTotalValue, &totalValue}) {
        value->setFrameShown(1);
        value->setAlignment(AlignRight);
    }
    skuField.setHintText(L"SKU");
    nameField.setHintText(L"PRODUCT NAME");
    titleLabel.setText(L"New Quote");

    marlColor face;
    marlColor text;
    getThemeBackgroundColor(face);
    getThemeForegroundColor(text);
    for (const Command& command : kCommands)
        commandGrid.addButton(command.caption, command.name, shellImagePath(command.image), face, text);
    commandGrid.setColumnCount(3);
    commandGrid.setRowCount(4);
    // Each command tells whether the SKU field takes the focus afterwards.
    const auto always = [](std::function<void()> run) -> std::function<bool()> {
        // The command is captured by value, because the wrapper outlives the call that made it.
        // Its result is dropped, so the SKU field gets the focus even after a cancelled lookup or
        // a failed save.
        return [run] {
            run();
            return true;
        };
    };
    const std::pair<const wchar_t*, std::function<bool()>> commands[] = {
        {L"SelectCustomer", [this] { return selectCustomer() != 0; }},
        {L"NewQuote",
         [this] {
             // newQuote clears everything without a question, so the check for unsaved changes has
             // to come first.
             if (!canLeavePanel())
                 return false;
             newQuote();
             return true;
         }},
        {L"LookupQuoteByNumber", always([this] { lookupQuoteByNumber(); })},
        {L"LookupQuote", always([this] { lookupQuote(); })},
        {L"SetDiscount", always([this] { setDiscount(); })},
        {L"SetSurcharge", always([this] { setSurcharge(); })},
        {L"Save", always([this] { saveQuote(); })},
        {L"Print", always([this] { printQuote(); })},
        {L"ConvertToOrder", [this] { return convertToOrder() != 0; }},
        {L"Void", [this] { return voidQuote() != 0; }},
    };
    // Each action keeps its own copy of the command, since the table is a local that is gone when
    // buildContents returns.
    for (const auto& [key, command] : commands)
        commandGrid.setKeyAction(key, [this, command] {
            if (command())
                focusSku();
        });

    itemsGrid.setTitle(L"Q U O T E   I T E M S");
    itemsGrid.setRowHeaderShown(0);
    itemsGrid.addColumn({.name = L"Name", .caption = L"Name", .width = 6});
    itemsGrid.addColumn({.name = L"Price", .caption = L"Price", .width = 3, .alignment = AlignRight});
    // Quantity is the one column declared editable; the price comes from the product and the total
    // from recomputeTotals.
    itemsGrid.addColumn({.name = L"Quantity",
                         .caption = L"Quantity",
                         .width = 3,
                         .alignment = AlignRight,
                         .editable = 1,
                         .type = kGridDecimal});
    itemsGrid.addColumn({.name = L"ItemTotal", .caption = L"Total", .width = 3, .alignment = AlignRight});
    itemsGrid.addColumn({.name = L"Delete", .caption = L"X", .alignment = AlignCentre, .type = kGridAction});
    // The hidden columns carry what a stored line needs besides the visible cells; fillQuoteLines
    // reads them back by these names, and takeCustomerPrices finds products by ProductID.
    itemsGrid.addColumn({.name = L"ProductID", .caption = L"ProductID", .width = 2, .visible = 0});
    itemsGrid.addColumn({.name = L"Sku", .caption = L"Sku", .width = 2, .visible = 0});
    itemsGrid.addColumn({.name = L"Category", .caption = L"Category", .width = 2, .visible = 0});

    resultsGrid.setTitle(L"S E A R C H   R E S U L T S");
    resultsGrid.setRowHeaderShown(0);
    resultsGrid.addColumn({.name = L"Sku", .caption = L"Sku", .width = 4});
    resultsGrid.addColumn({.name = L"Name", .caption = L"Name", .width = 5});
    resultsGrid.addColumn({.name = L"Price", .caption = L"Price", .width = 2, .alignment = AlignRight});
    resultsGrid.addColumn({.name = L"AddToQuote",
                           .caption = L"Add To Quote",
                           .width = 3,
                           .alignment = AlignCentre,
                           .type = kGridAction});
    resultsGrid.createCacheTable();

    resultsGrid.setAction([this](ActionEvent& event) {
        if (!event.getActionText1().equalsIgnoreCaseChars(L"AddToQuote"))
            return;
        addSelectedResult();
        focusSku();
    });
    itemsGrid.setAction([this](ActionEvent& event) {
        if (event.getActionText1().equalsIgnoreCaseChars(L"Delete") && removeSelectedLine())
            focusSku();
    });
    // An edit in the grid makes the line total and the sums stale and leaves the quote unsaved, so
    // both are dealt with here.
    itemsGrid.setChangeAction([this](ChangeEvent&) {
        recomputeTotals();
        quoteChanged = 1;
    });
    // Typing searches as soon as the changed field is long enough, which is from the first
    // character. Emptying a field starts no search, so the earlier results stay; Return then
    // searches by whatever the other field holds.
    for (marlTextField* field : {&skuField, &nameField}) {
        field->setChangeAction([this, field](ChangeEvent&) {
            if (trimmed(field->getText()).length() >= minSearchLength)
                searchProducts();
        });
        field->setReturnAction([this] { searchProducts(); });
    }
}

void App_QuotePanel::layoutPanels() {
    const int F = FILL;
    customerPanel.addColumn(110, -1);
    customerPanel.addColumn(F, -1);
    customerPanel.addColumn(10, -1);
    customerPanel.addColumn(60, -1);
    customerPanel.addColumn(F, -1);
    for (int i = 0; i < 4; ++i)
        customerPanel.addRow(F, -1);
    customerPanel.addComponent(&customerNameLabel, 0, 0, 1, 1, -1);
    customerPanel.addComponent(&customerNameField, 1, 0, 4, 1, -1);
    customerPanel.addComponent(&addressLabel, 0, 1, 1, 1, -1);
    customerPanel.addComponent(&addressField, 1, 1, 4, 1, -1);
    customerPanel.addComponent(&cityLabel, 0, 2, 1, 1, -1);
    customerPanel.addComponent(&cityField, 1, 2, 4, 1, -1);
    customerPanel.addComponent(&telephoneLabel, 0, 3, 1, 1, -1);
    customerPanel.addComponent(&telephoneField, 1, 3, 1, 1, -1);
    customerPanel.addComponent(&emailLabel, 3, 3, 1, 1, -1);
    customerPanel.addComponent(&emailField, 4, 3, 1, 1, -1);

    // Customer data and the item line share the left three columns, the command grid stands beside
    // them in the last two, and the lists take the whole width of the bottom row, which gets the
    // remaining height.
    for (int width : {200, 10, F, 10, F, 140})
        addColumn(width, -1);
    for (int height : {30, 2, 100, 5, 40, 5, F})
        addRow(height, -1);
    addComponent(&customerPanel, 0, 0, 3, 3, -1);
    addComponent(&commandGrid, 4, 0, 2, 5, -1);

    // The item line: the two search fields and the quote's title.
    itemPanel.addColumn(50, -1);
    itemPanel.addColumn(F, -1);
    itemPanel.addColumn(10, -1);
    itemPanel.addColumn(F, -1);
    itemPanel.addColumn(10, -1);
    itemPanel.addColumn(F, -1);
    itemPanel.addRow(F, -1);
    itemPanel.addComponent(&itemLabel, 0, 0, 1, 1, -1);
    itemPanel.addComponent(&skuField, 1, 0, 1, 1, -1);
    itemPanel.addComponent(&nameField, 3, 0, 1, 1, -1);
    itemPanel.addComponent(&titleLabel, 5, 0, 1, 1, -1);
    addComponent(&itemPanel, 0, 4, 3, 1, -1);

    totalsPanel.addColumn(F, -1);
    totalsPanel.addColumn(20, -1);
    totalsPanel.addColumn(110, -1);
    totalsPanel.addColumn(F, -1);
    for (int i = 0; i < 4; ++i)
        totalsPanel.addRow(28, -1);
    totalsPanel.addComponent(&discountCaption, 0, 0, 1, 1, -1);
    totalsPanel.addComponent(&discountValue, 0, 1, 1, 1, -1);
    totalsPanel.addComponent(&surchargeCaption, 0, 2, 1, 1, -1);
    totalsPanel.addComponent(&surchargeValue, 0, 3, 1, 1, -1);
    const std::pair<marlLabel*, marlLabel*> totals[] = {{&subtotalCaption, &subtotalValue},
                                                        {&discountTotalCaption, &discountTotalValue},
                                                        {&surchargeTotalCaption, &surchargeTotalValue},
                                                        {&totalCaption, &totalValue}};
    for (int i = 0; i < 4; ++i) {
        totalsPanel.addComponent(totals[i].first, 2, i, 1, 1, -1);
        totalsPanel.addComponent(totals[i].second, 3, i, 1, 1, -1);
    }
    itemsPanel.addColumn(F, -1);
    itemsPanel.addRow(F, -1);
    itemsPanel.addRow(5, -1);
    // Room for the four rows of 28 in totalsPanel plus 4 to spare, 116 in all; a further totals
    // row needs this height raised too.
    itemsPanel.addRow(4 * 28 + 4, -1);
    itemsPanel.addComponent(&itemsGrid, 0, 0, 1, 1, -1);
    itemsPanel.addComponent(&totalsPanel, 0, 2, 1, 1, -1);

    listsPanel.addColumn(F, -1);
    listsPanel.addColumn(10, -1);
    listsPanel.addColumn(F, -1);
    listsPanel.addRow(F, -1);
    listsPanel.addComponent(&resultsGrid, 0, 0, 1, 1, -1);
    listsPanel.addComponent(&itemsPanel, 2, 0, 1, 1, -1);
    addComponent(&listsPanel, 0, 6, 6, 1, -1);
}

// Covers only the two grids and the two search fields; the command grid is not affected.
void App_QuotePanel::setInputsEnabled(int flag) {
    for (marlComponent* input :
         std::initializer_list<marlComponent*>{&resultsGrid, &itemsGrid, &skuField, &nameField})
        input->setEnabled(flag);
}

void App_QuotePanel::focusSku() {
    focusComponent(&skuField);
}

// Calls are not counted: a single setBusy(0) brings the arrow back, however many calls set the
// wait cursor. Each early return after setBusy(1) therefore has to reset it, or the wait cursor
// would stay.
void App_QuotePanel::setBusy(int busy) {
    if (marlWindow* window = getOwnerWindow())
        window->setCursor(busy ? CursorWait : CursorArrow);
}

// The command keys and the grids' action columns carry their own commands (buildContents).
void App_QuotePanel::actionPerformed(ActionEvent&) {}

// The grid and the search fields report their own changes (buildContents).
void App_QuotePanel::dataChanged(ChangeEvent&) {}

void App_QuotePanel::searchProducts() {
    const marlString sku = trimmed(skuField.getText());
    const marlString name = trimmed(nameField.getText());
    // A text that is too short is passed on as empty, so that the other one alone decides. With
    // SKU "AB" and no name, the search gets "AB" and an empty name.
    const bool bySku = sku.length() >= minSearchLength;
    const bool byName = name.length() >= minSearchLength;
    if (!bySku && !byName)
        return;
    // Painting is off while the rows are swapped, so no half-filled list shows; there must be no
    // return before it is switched on again.
    resultsGrid.setPaintEnabled(0);
    resultsGrid.removeAllRows();
    // Active products of this location; the typed texts are bound, their wildcards literal.
    const bool tooMany = appendPlaceableProducts(resultsGrid, bySku ? sku : marlString(),
                                                 byName ? name : marlString(), kMaxSearchRows);
    // With no row selected, addSelectedResult does nothing until the user picks a row in the new
    // list.
    resultsGrid.setSelectedRow(-1);
    resultsGrid.setPaintEnabled(1);
    resultsGrid.repaint();
    // The message spells out 1000, so a change to kMaxSearchRows needs the text changed with it.
    if (tooMany)
        ::showWarningMessage(this, L"Results exceeded 1000 matches, displaying only 1000 results",
                             marlString());
}

void App_QuotePanel::addSelectedResult() {
    const int64_t row = resultsGrid.getSelectedRow();
    if (row < 0 || row >= resultsGrid.sourceGetRowCount())
        return;
    // The product is read again by its SKU, so the line takes the stored price for this kind of
    // customer, not the price displayed in the results. Only the name comes from the result row.
    ProductRecord product;
    if (!product.loadBySku(cellText(resultsGrid, row, L"Sku")))
        return;
    const marlString price = marlString::fromDouble(product.priceFor(chargesWholesale), 2);
    // A line is appended on each call, even for a product already on the quote: adding one twice
    // gives two lines of quantity 1, not one line of 2.
    const int64_t line = itemsGrid.sourceAppendRow(0);
    if (line < 0)
        return;
    itemsGrid.setValueAt(line, L"ProductID", product.marluid);
    itemsGrid.setValueAt(line, L"Name", cellText(resultsGrid, row, L"Name"));
    itemsGrid.setValueAt(line, L"Sku", product.Sku);
    itemsGrid.setValueAt(line, L"Price", price);
    itemsGrid.setValueAt(line, L"Quantity", L"1");
    itemsGrid.setValueAt(line, L"ItemTotal", price);
    itemsGrid.setValueAt(line, L"Category", product.CategoryID);
    recomputeTotals();
    quoteChanged = 1;
}

// The result tells whether the SKU field should take the focus, not whether a line was removed: it
// is 1 as well when no row was selected, and 0 only when the user declines.
int App_QuotePanel::removeSelectedLine() {
    const int64_t row = itemsGrid.getSelectedRow();
    if (row < 0 || row >= itemsGrid.sourceGetRowCount()) {
        ::showErrorMessage(this, L"Please select the item you wish to remove from the quote", marlString());
        return 1;
    }
    if (::askQuestion(this, L"Are you sure you want to remove the selected item from the quote?",
                      L"Confirm Deletion", QuestionYesNo) != AnswerYes)
        return 0;
    itemsGrid.deleteRow(row);
    recomputeTotals();
    quoteChanged = 1;
    return 1;
}

// Appends one detail per grid row and clears none, so the record must arrive without details.
// recomputeTotals passes a fresh one and saveQuote empties a stored one first; otherwise the lines
// would be there twice.
void App_QuotePanel::fillQuoteLines(QuoteHeaderRecord& quote) {
    marlGridMemory& grid = itemsGrid;
    const marlString userId = marlApplication::getInstance().getLoggedInUserId();
    quote.SurchargeAmount = surchargeAmount;
    for (int64_t row = 0; row < grid.sourceGetRowCount(); ++row)
        quote.addDetail(cellText(grid, row, L"ProductID"), cellText(grid, row, L"Sku"),
                        cellText(grid, row, L"Category"), cellText(grid, row, L"Name"),
                        cellText(grid, row, L"Quantity").toDouble(-1),
                        cellText(grid, row, L"Price").toDouble(-1), userId);
    quote.setDiscountPercent(discountPercent);
}

// Rebuilds the line totals, the sums and their labels from the grid, the discount and the
// surcharge. It leaves quoteChanged alone, so newQuote and loadQuote can use it without marking
// the quote as edited; callers that do change something set the flag themselves.
void App_QuotePanel::recomputeTotals() {
    discountValue.setText(marlString::fromDouble(discountPercent, 1) + L"%");
    surchargeValue.setText(marlString::fromDouble(surchargeAmount, 2));
    // The record's own sums in cents, so that what shows is what is stored and printed.
    QuoteHeaderRecord quote;
    fillQuoteLines(quote);
    // Detail i belongs to grid row i, because fillQuoteLines adds the rows in order without
    // skipping one.
    for (int i = 0; i < quote.detailCount(); ++i)
        itemsGrid.setValueAt(i, L"ItemTotal",
                             marlString::fromDouble(quote.details[static_cast<size_t>(i)].amount(), 2));
    // computeTotals needs somewhere to put its surcharge sum, but the label further down is
    // written from surchargeAmount.
    double surcharge = 0.0;
    subtotal = 0.0;
    discountTotal = 0.0;
    quoteTotal = roundToDecimals(surchargeAmount, 2);
    quote.computeTotals(subtotal, discountTotal, surcharge, quoteTotal);
    subtotalValue.setText(marlString::fromDouble(subtotal, 2));
    discountTotalValue.setText(marlString::fromDouble(discountTotal, 2));
    surchargeTotalValue.setText(marlString::fromDouble(surchargeAmount, 2));
    totalValue.setText(marlString::fromDouble(quoteTotal, 2));
    repaint();
}

// The percentage applies to the whole quote and replaces the earlier one: entering 10 after 5
// gives 10, not 15. Cancelling keeps the old value and does not mark the quote as changed.
void App_QuotePanel::setDiscount() {
    marlString value;
    if (!marlGetNumberDialog::askNumber(this, 0, 100, 1, L"Discount Percent", value, L"Discount Quote"))
        return;
    discountPercent = value.toDouble(-1);
    recomputeTotals();
    quoteChanged = 1;
}

// One amount for the whole quote, replacing the earlier one; entering 0 takes the surcharge off
// again.
void App_QuotePanel::setSurcharge() {
    marlString value;
    if (!marlGetNumberDialog::askNumber(this, 0, 9999999, 2, L"Surcharge Amount", value, L"Surcharge"))
        return;
    surchargeAmount = value.toDouble(-1);
    recomputeTotals();
    quoteChanged = 1;
}

// Returns 0 only when the choice is cancelled, which leaves the focus where it was.
int App_QuotePanel::selectCustomer() {
    RecordSelector selector;
    marlString key;
    marlString text;
    if (!selector.SelectCustomer(this, key, text, 1, 0, 0, 0))
        return 0;
    setCustomer(key);
    return 1;
}

void App_QuotePanel::clearCustomerFields() {
    for (marlTextField* field : {&customerNameField, &addressField, &cityField, &telephoneField, &emailField})
        field->setText(marlString());
}

// Makes the id the quote's customer, shows the details and moves existing lines between retail and
// wholesale prices. The earlier price kind is remembered first, because takeCustomerPrices needs
// both the old and the new one.
void App_QuotePanel::setCustomer(const marlString& id) {
    const bool wholesaleBefore = chargesWholesale;
    clearCustomerFields();
    chargesWholesale = false;
    // Without a customer the quote falls back to retail, so lines priced at wholesale are repriced
    // here too.
    if (id.isEmpty()) {
        customerId = marlString();
        takeCustomerPrices(wholesaleBefore);
        return;
    }
    marlString walkIn;
    // The walk-in customer gets a fixed name and retail prices, and no customer record is loaded.
    if (getWalkInCustomerId(walkIn) && id == walkIn) {
        customerId = id;
        customerNameField.setText(L"Walk-in Customer");
        takeCustomerPrices(wholesaleBefore);
        return;
    }
    CustomerRecord customer;
    if (!customer.loadByUid(id)) {
        ::showErrorMessage(this, L"Error loading record information for customer ID: " + id, marlString());
        // customerId and the line prices have not been touched yet, so the price kind has to go
        // back as well, or products added next would be priced differently from the lines already
        // there.
        chargesWholesale = wholesaleBefore;
        return;
    }
    customerId = id;
    chargesWholesale = customer.ChargeWholesalePrices;
    // Lines added before the customer was chosen take the customer's prices too.
    takeCustomerPrices(wholesaleBefore);
    customerNameField.setText(customer.Name);
    addressField.setText(customer.AddressLine1);
    cityField.setText(customer.AddressLine2);
    telephoneField.setText(customer.Telephone);
    emailField.setText(customer.Email);
}

// Does nothing when the price kind stays the same, for instance between two retail customers, or
// when there are no lines. Otherwise all products are loaded in one call and matched to the rows
// by id; a line whose product was not found keeps its price.
void App_QuotePanel::takeCustomerPrices(bool wholesaleBefore) {
    if (wholesaleBefore == chargesWholesale || itemsGrid.sourceGetRowCount() <= 0)
        return;
    std::vector<marlString> productIds;
    for (int64_t row = 0; row < itemsGrid.sourceGetRowCount(); ++row)
        productIds.push_back(cellText(itemsGrid, row, L"ProductID"));
    std::vector<ProductRecord> products;
    ProductRecord::loadManyByUid(productIds, products);
    bool changed = false;
    for (int64_t row = 0; row < itemsGrid.sourceGetRowCount(); ++row) {
        const marlString productId = cellText(itemsGrid, row, L"ProductID");
        for (const ProductRecord& product : products) {
            if (!product.marluid.equalsIgnoreCase(productId))
                continue;
            // The same rounded value is handed to repricedFor and compared with its answer, so a
            // price that comes back as it was counts as no change.
            const double shown = roundToDecimals(cellText(itemsGrid, row, L"Price").toDouble(-1), 2);
            const double price = product.repricedFor(shown, wholesaleBefore, chargesWholesale);
            if (price != shown) {
                itemsGrid.setValueAt(row, L"Price", marlString::fromDouble(price, 2));
                changed = true;
            }
            break;
        }
    }
    // When no price moved, the totals still hold and quoteChanged keeps its value.
    if (!changed)
        return;
    recomputeTotals();
    quoteChanged = 1;
}

// Clears the editor without asking, so callers settle unsaved changes first. The price kind is
// reset directly, as no lines are left to reprice. With currentQuoteKey empty, the next save
// stores a new quote. lastSavedQuoteId is kept on purpose of saveQuote, which reloads through here
// after setting it.
void App_QuotePanel::newQuote() {
    itemsGrid.removeAllRows();
    resultsGrid.removeAllRows();
    discountPercent = 0.0;
    surchargeAmount = 0.0;
    customerId = marlString();
    chargesWholesale = false;
    currentQuoteKey = marlString();
    clearCustomerFields();
    titleLabel.setText(L"New Quote");
    recomputeTotals();
    quoteChanged = 0;
    setInputsEnabled(1);
}

// Stored quotes.

int App_QuotePanel::findQuote(QuoteHeaderRecord& quote, const marlString& quoteRef) {
    // The reference may be a record id, as kept in currentQuoteKey, or a quote number typed by the
    // user; the id is tried first.
    return quote.loadByUid(quoteRef) || quote.loadByNativeId(quoteRef);
}

// Replaces the editor's contents with a stored quote, found by id or number. The search comes
// before newQuote, so an unknown number leaves the present contents alone. Unsaved changes are the
// caller's concern.
int App_QuotePanel::loadQuote(const marlString& quoteRef) {
    QuoteHeaderRecord quote;
    if (!findQuote(quote, quoteRef)) {
        ::showErrorMessage(this, L"No match found for the quote number you entered", L"Error loading quote");
        return 0;
    }
    setBusy(1);
    newQuote();
    itemsGrid.setPaintEnabled(0);
    // These follow newQuote, which sets both to zero.
    surchargeAmount = quote.SurchargeAmount;
    discountPercent = quote.DiscountPercent;
    // The customer first: the stored lines keep the prices they were quoted at.
    setCustomer(quote.CustomerID);
    // setCustomer ran while the grid was empty, so takeCustomerPrices had nothing to reprice.
    // ItemTotal is not filled here; recomputeTotals writes it after the loop.
    for (const QuoteDetailRecord& line : quote.details) {
        const int64_t row = itemsGrid.sourceAppendRow(0);
        if (row < 0)
            continue;
        itemsGrid.setValueAt(row, L"ProductID", line.ProductID);
        itemsGrid.setValueAt(row, L"Sku", line.Sku);
        itemsGrid.setValueAt(row, L"Category", line.CategoryID);
        itemsGrid.setValueAt(row, L"Name", line.Name);
        // The exact quantity, so that the next save stores what was quoted.
        itemsGrid.setValueAt(row, L"Quantity", formatDocumentQuantity(line.QuoteQuantity));
        itemsGrid.setValueAt(row, L"Price", marlString::fromDouble(line.UnitPrice, 2));
    }
    // When the customer record cannot be loaded, setCustomer leaves the id empty after newQuote.
    // Setting it here keeps the stored customer on the quote, so a later save does not lose it.
    customerId = quote.CustomerID;
    // The record id is kept even if the quote was opened by its number, so later saves and
    // deletions go by the id.
    currentQuoteKey = quote.marluid;
    titleLabel.setText(L"Quote " + quote.NativeID);
    itemsGrid.setPaintEnabled(1);
    recomputeTotals();
    setInputsEnabled(1);
    setBusy(0);
    quoteChanged = 0;
    return 1;
}

// The number is asked for before the question about unsaved changes, so cancelling or leaving it
// empty costs the user nothing.
int App_QuotePanel::lookupQuoteByNumber() {
    marlString number;
    if (!marlGetStringDialog::askString(this, L"Quote Number:", number, 0,
                                        L"Enter the quote number you wish to view", -1, -1) ||
        number.isEmpty())
        return 0;
    if (!canLeavePanel())
        return 0;
    return loadQuote(number);
}

// The chosen key is held in a local, so it survives a save made by canLeavePanel, which reloads
// the editor with the quote being left.
int App_QuotePanel::lookupQuote() {
    RecordSelector selector;
    marlString key;
    marlString text;
    if (!selector.SelectQuote(this, key, text))
        return 0;
    // The choice is made; the unsaved changes are not dropped without asking.
    if (!canLeavePanel())
        return 0;
    return loadQuote(key);
}

// Stores the grid as a new quote, or over the open one when currentQuoteKey is set, and returns 1
// only when that worked. The checks for lines, a customer and valid numbers come before any record
// is touched.
int App_QuotePanel::saveQuote() {
    if (itemsGrid.sourceGetRowCount() <= 0) {
        ::showWarningMessage(this, L"No items have been added to the quote.", L"Nothing to Save");
        return 0;
    }
    if (customerId.isEmpty()) {
        ::showErrorMessage(this,
                           L"No customer is selected, please select a customer and click [Save Quote] again",
                           marlString());
        return 0;
    }
    // fillQuoteLines turns the cell texts into numbers without checking them, so bad entries have
    // to be stopped here.
    if (!itemsGrid.checkNumberCells())
        return 0;
    recomputeTotals();
    setBusy(1);
    QuoteHeaderRecord quote;
    currentQuoteKey.trim();
    if (!currentQuoteKey.isEmpty()) {
        if (!findQuote(quote, currentQuoteKey)) {
            setBusy(0);
            ::showErrorMessage(this, L"Error retrieving the original quote in order to update it",
                               marlString());
            return 0;
        }
        // The grid holds the full set of lines, so the stored ones are dropped first. With three
        // stored lines and four in the grid, the record would otherwise end up with seven.
        quote.removeAllDetails();
    }
    quote.CustomerID = customerId;
    fillQuoteLines(quote);
    marlString error;
    // On failure the key, the grid and quoteChanged stay as they are, so the user can correct the
    // cause and save again.
    if (!quote.save(error)) {
        setBusy(0);
        ::showErrorMessage(this, error, marlString());
        return 0;
    }
    lastSavedQuoteId = quote.marluid;
    // Set before the reload, so that the next save updates this quote even if reading it back
    // fails.
    currentQuoteKey = quote.marluid;
    // Reading the quote back shows the stored values and puts its number in the title, which a new
    // quote did not have until now.
    loadQuote(quote.marluid);
    quoteChanged = 0;
    setBusy(0);
    ::showInformationMessage(this, L"Quote saved!", marlString());
    return 1;
}

// Tells whether the current quote may be left. Yes counts only if the save succeeds, No lets it go
// unsaved, and any other answer stays. No does not clear quoteChanged, so the question returns if
// the edits are still in the editor.
int App_QuotePanel::canLeavePanel() {
    if (!quoteChanged)
        return 1;
    switch (
        ::askQuestion(this, L"Save changes to the current quote?", L"Confirm Save?", QuestionYesNoCancel)) {
    case AnswerYes:
        return saveQuote() ? 1 : 0;
    case AnswerNo:
        return 1;
    default:
        return 0;
    }
}

// Prints the stored quote, not the grid. If a stored quantity of 2 was changed to 5 and the user
// answers No to saving, the page shows 2. A quote that was never saved has no key and cannot be
// printed.
int App_QuotePanel::printQuote() {
    if (!canLeavePanel())
        return 0;
    currentQuoteKey.trim();
    if (currentQuoteKey.isEmpty()) {
        ::showErrorMessage(this, L"Please select the quote you wish to print", marlString());
        return 0;
    }
    QuoteHeaderRecord quote;
    if (!findQuote(quote, currentQuoteKey)) {
        ::showErrorMessage(this, L"Error retrieving the quote detail", marlString());
        return 0;
    }
    showQuoteDocument(quote);
    return 1;
}

void App_QuotePanel::showQuoteDocument(const QuoteHeaderRecord& quote) {
    const marlString html = buildQuoteHtml(quote);
    if (html.isEmpty()) {
        ::showErrorMessage(this, L"This quote does not contain any items", marlString());
        return;
    }
    const marlString folder = marlFile::getTempFolder();
    // Used when there is no folder: the condition below then stops before replaceFileBytes, which
    // would otherwise supply the reason.
    marlString reason = L"no private temporary folder can be made";
    const marlString path = folder + L"QUOTE.html";
    if (folder.isEmpty() || !marlFile::replaceFileBytes(path, documentPageBytes(html), reason)) {
        ::showErrorMessage(this, L"The quote could not be written to QUOTE.html: " + reason, marlString());
        return;
    }
    if (!openWithShell(path))
        ::showErrorMessage(this, L"The quote could not be shown: xdg-open could not be started for " + path,
                           marlString());
}

// Like the other commands, this returns whether the SKU field takes the focus, so it is 1 after
// the user declines and 0 only when the deletion fails.
int App_QuotePanel::voidQuote() {
    // Without a stored quote or any lines, the editor is just cleared and nothing is deleted from
    // the database.
    if (currentQuoteKey.isEmpty() || itemsGrid.sourceGetRowCount() <= 0) {
        newQuote();
        return 1;
    }
    // No keeps the editor as it is, unsaved lines included.
    if (::askQuestion(this, L"Are you sure you want to void this quote?", L"Confirm Void", QuestionYesNo) !=
        AnswerYes)
        return 1;
    if (!QuoteHeaderRecord::removeWithDetails(currentQuoteKey)) {
        ::showErrorMessage(this, L"Error voiding the selected quoted", marlString());
        return 0;
    }
    // The record is gone, so its key must go too; the next save would otherwise look for it and
    // fail.
    newQuote();
    return 1;
}

// Unsaved changes are settled first, because the sale dialog gets only the key of the quote, not
// the grid's lines.
int App_QuotePanel::convertToOrder() {
    if (!canLeavePanel())
        return 0;
    if (itemsGrid.sourceGetRowCount() <= 0) {
        ::showWarningMessage(this, L"This quote does not contain any items", marlString());
        return 1;
    }
    if (::askQuestion(this, L"Are you sure you want to convert this quote to an order?",
                      L"Confirm Conversion", QuestionYesNo) != AnswerYes)
        return 1;
    App_SaleDialog sale{marlString()};
    // The listener is set before the conversion starts, so that orderSaved can remove the quote
    // when the order is stored. Nothing is deleted here, so a sale that ends without an order
    // leaves the quote in place.
    sale.setOrderSaveListener(this);
    sale.convertQuote(this, currentQuoteKey);
    return 1;
}

// Called for the sale dialog started in convertToOrder. It needs neither argument, since the quote
// to remove is the one still open here.
void App_QuotePanel::orderSaved(const marlString&, const marlString&) {
    if (currentQuoteKey.isEmpty())
        return;
    // The order is committed; the quote goes now, or stays (and says why) so it is not sold twice.
    if (!QuoteHeaderRecord::removeWithDetails(currentQuoteKey)) {
        marlString error;
        if (IDatabase* db = RecordStore::database())
            db->getLastError(error);
        ::showErrorMessage(this, error, marlString());
        return;
    }
    // Clearing only after a successful removal keeps the quote on screen beside the error, and
    // drops the key of a record that no longer exists.
    newQuote();
}
