/*
 * Lets the user pick a product and then add, edit or delete stock adjustments for it, with its
 * history in a grid. Menu codes reach runMenuCommand, which calls the matching step. The steps
 * share chosenProductId: selectProduct sets it, addAdjustment stores it and reloadAdjustments
 * filters by it, so the menu keeps the other commands off until a product is chosen. Each stored
 * change is followed by a reload, so the grid shows what the database holds. The dialog class
 * hosts the panel and places its warning label beside the Close button.
 */
#include "App_InventoryAdjustments.h"

#include "CatalogDialogParts.h"
#include "InventoryAdjustmentRecord.h"
#include "RecordSelector.h"
#include "marlApplication.h"
#include "marlFont.h"
#include "marlMessageBox.h"
#include "marlMultipleInputDialog.h"
#include "marlNumberEntry.h"
#include "marlTheme.h"

namespace {

constexpr int F = marlTablePanel::FILL;
// These codes must match the text keys given to m_menu in the constructor: the entry with key
// "1001" has to arrive in runMenuCommand as 1001. Change a number in both places.
constexpr int kSelectProduct = 1000;
constexpr int kAddAdjustment = 1001;
constexpr int kEditAdjustment = 1002;
constexpr int kDeleteAdjustment = 1003;

void styleLabel(marlLabel& label, const wchar_t* text, int alignment, const marlColor& color, int size) {
    label.setText(text);
    label.setAlignment(alignment);
    label.setTextColor(color);
    label.setFont(getDefaultFontName(), size, 1, 0);
}

// The two-line form of an adjustment; 1 when confirmed.
// An adjustment adds or takes away stock: its quantity may be negative, never a word.
int askAdjustment(marlComponent* parent, marlString& reason, marlString& quantity) {
    // Both strings work in both directions: text already in them is offered for editing, which is
    // how editAdjustment shows the stored values. The reason is held to the width of its database
    // column.
    if (!marlMultipleInputDialog::askTwoValues(parent, L"Reason for the adjustment:", reason,
                                               L"Adjustment Quantity:", quantity, L"Inventory Adjustment", -1,
                                               80, -1, std::nullopt, std::nullopt,
                                               {InventoryAdjustmentRecord::columnWidth(L"AdjustmentReason")}))
        return 0;
    // Only the check matters here. The parsed value is dropped, and the callers convert the
    // accepted text again when they fill the record.
    double ignored = 0.0;
    return readNumberEntry(parent, {L"Adjustment Quantity", true, false}, quantity, ignored);
}

} // namespace

App_InventoryAdjustments::App_InventoryAdjustments() {
    marlColor black(0, 0, 0);
    styleLabel(m_firstLine, L"Please select the product you wish", AlignCentre, black, 14);
    styleLabel(m_secondLine, L"to make adjustments to", AlignCentre, black, 14);
    // The label is prepared here but not added to this panel's cells; the dialog puts it in its
    // own bottom row through warningLabel().
    styleLabel(
        m_warning,
        L"Any adjustments you make will be added/subtracted from the selected product current inventory",
        AlignLeft, marlColor(158, 0, 0), 10);

    marlColor fill;
    marlColor text;
    getThemeBackgroundColor(fill);
    getThemeForegroundColor(text);
    m_menu.setItemHeight(40);
    m_menu.setAction([this](ActionEvent& event) { runMenuCommand(event.getCode()); });
    m_menu.addItem(L"Select Product", L"1000", marlString(), fill, text);
    m_menu.addSeparator();
    m_menu.addItem(L"Add Adjustment", L"1001", marlString(), fill, text);
    m_menu.addSeparator();
    m_menu.addItem(L"Edit Adjustment", L"1002", marlString(), fill, text);
    m_menu.addItem(L"Delete Adjustment", L"1003", marlString(), fill, text);
    // Add, edit and delete start switched off because they need a chosen product; selectProduct
    // switches the same three keys on.
    for (const wchar_t* key : {L"1001", L"1002", L"1003"})
        m_menu.setItemFlagByKey(key, 0);

    m_grid.setTitle(L"PRODUCT ADJUSTMENT HISTORY");
    m_grid.setRowHeaderShown(0);
    m_grid.addColumn({.name = L"AdjustmentReason", .caption = L"Adjustment<br>Reason", .width = 40});
    m_grid.addColumn({.name = L"AdjustmentQuantity",
                      .caption = L"Adjustment<br>Quantity",
                      .width = 20,
                      .alignment = AlignCentre,
                      .type = kGridQuantity});
    m_grid.addColumn({.name = L"LastUpdateDate",
                      .caption = L"Adjustment<br>Date",
                      .width = 20,
                      .alignment = AlignCentre,
                      .type = kGridDate});
    m_grid.addColumn({.name = L"EnteredBy",
                      .caption = L"Entered By",
                      .width = 20,
                      .alignment = AlignCentre,
                      .type = kGridLookup});
    // The row's key, which edit and delete read; nobody reads it.
    m_grid.addColumn({.name = L"marluid", .caption = L"itemid", .width = 30, .visible = 0});
    // Employees have no Name column; the user name is who entered it.
    m_grid.setColumnLookup(L"EnteredBy", L"Employee", L"marluid", L"UserName");

    // Ten columns: the labels and the grid span the first eight, the 10 wide column 8 is a gap,
    // and the menu stands in column 9 over all four rows. FILL lets the grid's part take the spare
    // width.
    for (int width : {120, 120, 120, 120, 120, 120, F, 120, 10, 170})
        addColumn(width, -1);
    for (int height : {30, 30, 10, F})
        addRow(height, -1);
    addComponent(&m_firstLine, 0, 0, 8, 1, -1);
    addComponent(&m_secondLine, 0, 1, 8, 1, -1);
    addComponent(&m_grid, 0, 3, 8, 1, -1);
    addComponent(&m_menu, 9, 0, 1, 4, -1);
}

App_InventoryAdjustments::~App_InventoryAdjustments() = default;

void App_InventoryAdjustments::reloadAdjustments() {
    // Filters are removed first because each reload adds one. Otherwise the filter for the product
    // chosen before would still be there beside the new one.
    m_grid.removeAllFilters();
    m_grid.addFilter(L"ProductID", L"=", chosenProductId, 0, 0);
    m_grid.openRecordset(L"InventoryAdjustment", L"LastUpdateDate", 1);
    // Oldest first: the list opens on its last page.
    m_grid.showNewestRow(marlGrid::NewestRow::Last);
    repaint();
}

void App_InventoryAdjustments::selectProduct() {
    // The choice goes into local strings, so a cancelled selection leaves the current product, its
    // labels and its grid as they are.
    RecordSelector selector;
    marlString key;
    marlString name;
    // Only goods carry stock.
    if (!selector.SelectProduct(this, key, name, 1))
        return;
    // Must be set before reloadAdjustments runs, since the grid's filter is built from it.
    chosenProductId = key;
    chosenProductName = name;
    m_firstLine.setText(L"Adjustments will be made to the following Product:");
    m_secondLine.setText(name);
    m_secondLine.setTextColor(marlColor(158, 0, 0));
    reloadAdjustments();
    for (const wchar_t* menuKey : {L"1001", L"1002", L"1003"})
        m_menu.setItemFlagByKey(menuKey, 1);
}

void App_InventoryAdjustments::addAdjustment() {
    marlString reason;
    marlString quantity;
    if (!askAdjustment(this, reason, quantity))
        return;
    // The record is filled from the form, the chosen product and the logged-in user. An entered
    // quantity of -3 is stored as -3 and takes three from stock, while 3 adds three.
    InventoryAdjustmentRecord adjustment;
    adjustment.ProductID = chosenProductId;
    adjustment.AdjustmentReason = reason;
    adjustment.AdjustmentQuantity = quantity.toDouble(-1);
    adjustment.EnteredBy = marlApplication::getInstance().getLoggedInUserId();
    marlString error;
    if (!adjustment.save(error)) {
        ::showErrorMessage(this, L"Error saving the adjustment: " + error, marlString());
        return;
    }
    // Reached only after a successful save; a failed one leaves the grid untouched.
    reloadAdjustments();
}

void App_InventoryAdjustments::editAdjustment() {
    // A negative row means that nothing is selected.
    const int64_t row = m_grid.getSelectedRow();
    if (row < 0) {
        ::showErrorMessage(this, L"Please select the adjustment you wish to modify", marlString());
        return;
    }
    // The hidden marluid column ties the grid row to its database record. Without a key there is
    // nothing to load, and the command ends without a message.
    marlString uid;
    if (!m_grid.getValueByColumnName(row, L"marluid", uid) || uid.isEmpty())
        return;
    // The record is read from the database rather than put together from the cells, so the fields
    // that the form doesn't offer, such as ProductID, keep their stored values when it is saved.
    InventoryAdjustmentRecord adjustment;
    if (!adjustment.loadByUid(uid)) {
        ::showErrorMessage(this, L"Error retrieving the selected adjustment record from the database",
                           marlString());
        return;
    }
    marlString reason = adjustment.AdjustmentReason;
    marlString quantity = marlString::fromDouble(adjustment.AdjustmentQuantity, 2);
    if (!askAdjustment(this, reason, quantity))
        return;
    adjustment.AdjustmentReason = reason;
    adjustment.AdjustmentQuantity = quantity.toDouble(-1);
    // An edit replaces the name on the record: the Entered By column then shows who changed the
    // adjustment last, not who first added it.
    adjustment.EnteredBy = marlApplication::getInstance().getLoggedInUserId();
    marlString error;
    if (!adjustment.save(error)) {
        ::showErrorMessage(this, L"Error updating the adjustment: " + error, marlString());
        return;
    }
    reloadAdjustments();
}

void App_InventoryAdjustments::deleteAdjustment() {
    const int64_t row = m_grid.getSelectedRow();
    if (row < 0) {
        ::showErrorMessage(this, L"Please select the adjustment you wish to delete", marlString());
        return;
    }
    // The question comes before the key is read and anything is removed, so any answer but Yes
    // leaves the record alone.
    if (::askQuestion(this, L"Are you sure you want to delete the selected adjustment?", L"Confirm Deletion",
                      QuestionYesNo) != AnswerYes)
        return;
    marlString uid;
    if (!m_grid.getValueByColumnName(row, L"marluid", uid) || uid.isEmpty())
        return;
    marlString error;
    // Deletion goes straight by key, without loading the record first. On failure the error text
    // is shown and the grid keeps its rows.
    if (!InventoryAdjustmentRecord::remove(uid, error)) {
        ::showErrorMessage(this, L"Error deleting the adjustment: " + error, marlString());
        return;
    }
    reloadAdjustments();
}

// The menu runs its own commands.
void App_InventoryAdjustments::actionPerformed(ActionEvent&) {}

// Codes outside the four constants are ignored. The commands are public methods too, so they can
// be run without the menu, but then nothing checks that a product was chosen.
void App_InventoryAdjustments::runMenuCommand(int64_t code) {
    switch (code) {
    case kSelectProduct:
        selectProduct();
        break;
    case kAddAdjustment:
        addAdjustment();
        break;
    case kEditAdjustment:
        editAdjustment();
        break;
    case kDeleteAdjustment:
        deleteAdjustment();
        break;
    default:
        break;
    }
}

App_InventoryAdjustmentsDialog::App_InventoryAdjustmentsDialog() {
    setTitle(L"Inventory Adjustment History");
    // The Close button takes the same path as the default action, so it too leaves result at 1.
    prepareCatalogButton(m_close, L"Close", L"close.gif", [this] { onDefaultAction(); });
}

App_InventoryAdjustmentsDialog::~App_InventoryAdjustmentsDialog() = default;

void App_InventoryAdjustmentsDialog::windowCreated(WindowEvent&) {
    setHandlesEnterKey(1);
    setHandlesEscapeKey(1);
    // Reset each time the window is created, so a result from an earlier showing isn't carried
    // over.
    result = 0;
    if (marlTablePanel* content = getContentPanel()) {
        content->setMargins(20, 20, 20, 20);
        content->addColumn(F, -1);
        content->addColumn(170, -1);
        for (int height : {F, 15, 30})
            content->addRow(height, -1);
        // The panel spans both columns of the top row. The warning and the Close button share the
        // bottom row, with a 15 high gap between.
        content->addComponent(&m_panel, 0, 0, 2, 1, -1);
        content->addComponent(&m_panel.warningLabel(), 0, 2, 1, 1, -1);
        content->addComponent(&m_close, 1, 2, 1, 1, -1);
    }
    setSize(1200, 720);
    setCentered(1);
}

void App_InventoryAdjustmentsDialog::onDefaultAction() {
    // Adjustments are stored as they are made, so result tells the caller how the window was
    // closed, not whether anything was saved.
    result = 1;
    closeWindow();
}

void App_InventoryAdjustmentsDialog::onCancel() {
    result = 0;
    closeWindow();
}

// The button runs its own action.
void App_InventoryAdjustmentsDialog::actionPerformed(ActionEvent&) {}
