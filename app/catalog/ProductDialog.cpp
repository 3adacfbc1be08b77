/*
 * Edits product records and, in the restaurant edition, the categories and item buttons around
 * them. The constructor builds the controls once, and windowCreated places those the edition uses.
 * The record named product is the shared state: loadForm copies it to the controls, storeForm
 * copies the controls back, and saveProduct checks and stores it. An empty marluid marks a product
 * not yet stored, for which the sub-dialogs that need a stored one are refused. Buttons go through
 * runCommand, and a change of type goes through applyTypeSwitch, which decides what is visible.
 */
#include "ProductDialog.h"

#include "App_Software.h"
#include "CatalogDialogParts.h"
#include "CatalogQueries.h"
#include "CategoryDialog.h"
#include "CategoryRecord.h"
#include "DepartmentDialog.h"
#include "ProductAddOnRecord.h"
#include "ProductComboItemsDialog.h"
#include "ProductConsignmentDialog.h"
#include "ProductCostingDialog.h"
#include "ProductCustomDataDialog.h"
#include "ProductInventoryDialog.h"
#include "ProductPartsDialog.h"
#include "RecordSelector.h"
#include "StockAndBalance.h"
#include "marlApplication.h"
#include "marlFont.h"
#include "marlMessageBox.h"
#include "marlNumberEntry.h"
#include "marlSafeFileName.h"
#include "marlTextDialogs.h"
#include "marlTheme.h"

#include <cmath>
#include <utility>

namespace {

constexpr int F = marlTablePanel::FILL;

// Each text is both the caption and the key, and the key is what a product stores as its SkuType.
// If an entry is renamed, loadForm no longer finds the type of products stored with the old text
// and shows none.
const wchar_t* const kSkuTypes[] = {L"128A",    L"QRCODE", L"EAN13", L"128B",       L"128C",
                                    L"CODE39",  L"CODE93", L"EAN8",  L"UPCA",       L"UPCE",
                                    L"CODABAR", L"I25",    L"MSI",   L"PLESSEY_UK", L"DATAMATRIX"};

// The controls are reached through the command, so the order of the rows is free. A command
// without a row here would leave its button with no caption, picture or action.
const struct {
    ProductDialog::Command command;
    const wchar_t* caption;
    const wchar_t* image;
} kButtons[] = {
    {ProductDialog::kEditProduct, L"Edit Product", L"edit.gif"},
    {ProductDialog::kNewProduct, L"New Product", L"add.gif"},
    {ProductDialog::kAddCategory, L"Add Category", L"add.gif"},
    {ProductDialog::kRenameCategory, L"Rename Category", L"rename.gif"},
    {ProductDialog::kDeleteCategory, L"Delete Category", L"delete.gif"},
    {ProductDialog::kRearrangeCategories, L"Rearrange Categories", L"shuffle.gif"},
    {ProductDialog::kRearrangeItems, L"Rearrange Items", L"shuffle.gif"},
    {ProductDialog::kSave, L"Save", L"ok.gif"},
    {ProductDialog::kSaveAndClose, L"Save and Close", L"ok.gif"},
    {ProductDialog::kClose, L"Close", L"close.gif"},
    {ProductDialog::kAddDepartment, L"+", L"add.gif"},
    {ProductDialog::kComboItems, L"Combo Items", L"edit.gif"},
    {ProductDialog::kCostBreakdown, L"Cost Break-down", L"calculator.gif"},
    {ProductDialog::kProductInventory, L"Product Inventory", L"productinventory.gif"},
    {ProductDialog::kProductParts, L"Product Parts", L"productparts.gif"},
    {ProductDialog::kRenameSku, L"Rename Sku", L"rename.gif"},
    {ProductDialog::kSelect, L"Select", L"select.gif"},
    {ProductDialog::kRecalculate, L"Recalculate", L"refresh.gif"},
    {ProductDialog::kConsignmentDetail, L"Consignment Detail", L"associate.gif"},
    {ProductDialog::kCustomFields, L"Custom Fields", L"attach.gif"},
    {ProductDialog::kAddCategoryPlus, L"+", L"add.gif"},
};

// Read by position: entry i becomes the text of m_captions[i], so the order has to match the
// Caption values. The two blank entries are filled in by buildControls.
const wchar_t* const kCaptionTexts[ProductDialog::kCaptionCount] = {
    L"Product Type",
    L"", // item word + " Name:"
    L"Category:",
    L"Department:",
    L"SKU:",
    L"SKU Type:",
    L"Service Duration (In Minutes):",
    L"Release Date:",
    L"", // item word + " Add-ons"
    L"Vendor SKU:",
    L"Price:",
    L"Product Cost:",
    L"Wholesale Price:",
    L"Return Price:",
    L"Commission Rate(%):",
    L"Rental Length",
    L"Rental Period Type",
    L"VAT Amount:",
    L"Minimum Inventory:",
    L"Maximum Inventory:",
    L"Re-order Level:",
    L"Current Inventory:",
    L"Weight:",
    L"Size:",
    L"Make:",
    L"Style:",
    L"Color:",
    L"POS Button Background:",
    L"POS Button Foreground:",
};

// The fields that take a figure, each with its caption.
const std::pair<ProductDialog::Field, ProductDialog::Caption> kFigures[] = {
    {ProductDialog::kPrice, ProductDialog::kPriceCaption},
    {ProductDialog::kCost, ProductDialog::kCostCaption},
    {ProductDialog::kWholesale, ProductDialog::kWholesaleCaption},
    {ProductDialog::kReturnPrice, ProductDialog::kReturnCaption},
    {ProductDialog::kCommission, ProductDialog::kCommissionCaption},
    {ProductDialog::kVatAmount, ProductDialog::kVatCaption},
    {ProductDialog::kMinimum, ProductDialog::kMinimumCaption},
    {ProductDialog::kMaximum, ProductDialog::kMaximumCaption},
    {ProductDialog::kReorder, ProductDialog::kReorderCaption},
};

// Prices, costs and rates are all shown through this, so the form has two decimals throughout.
marlString money(double value) {
    return marlString::fromDouble(value, 2);
}

// A stock figure as a whole number, the fraction cut off.
marlString whole(double value) {
    // trunc goes towards zero, so 7.9 gives 7 and -2.5 gives -2, where floor would give -3.
    return marlString::fromInt64(static_cast<int64_t>(std::trunc(value)));
}

// Part of the name can come from stored text such as a category's name, which need not be a valid
// file name, so it goes through safeFileNameComponent before it is joined to the folder.
marlString imagePath(const marlString& fileName) {
    marlString path = marlApplication::getInstance().getImagesFolder();
    path += L"/";
    path += safeFileNameComponent(fileName);
    return path;
}

// The word that goes into the window title and some captions: the restaurant edition gives "Item",
// which makes the title "Item Setup". That edition is tested first, so it decides if more than one
// test would be true.
marlString itemWordOfEdition() {
    const App_Software& software = App_Software::getInstance();
    if (software.isRestaurantEdition())
        return L"Item";
    if (software.isGasStationEdition() || software.isCellularEdition())
        return marlString();
    return L"Product";
}

} // namespace

// itemWord has to be set before buildControls, which puts it into two captions.
ProductDialog::ProductDialog(int mode) : selectionMode(mode) {
    itemWord = itemWordOfEdition();
    buildControls();
}

ProductDialog::~ProductDialog() = default;

// Runs once, from the constructor, and gives the controls their actions, texts, limits and
// choices. Positions are left to windowCreated, because they depend on the edition.
void ProductDialog::buildControls() {
    for (const auto& b : kButtons) {
        // The lambda captures this copy by value, so each button keeps its own command after the
        // loop has ended.
        const Command command = b.command;
        prepareCatalogButton(m_buttons[command], b.caption, b.image,
                             [this, command] { runCommand(command); });
    }
    m_serialized.setAction([this] { showPartsOrInventory(); });
    // The Combo Items button follows the tick at once, before any save; loadForm sets the same
    // state from the record.
    m_combo.setAction([this] { m_buttons[kComboItems].setEnabled(m_combo.isChecked() ? 1 : 0); });
    m_categoryMenu.setAction([this] { chooseCategoryFromMenu(); });
    m_items.setAction([this](ActionEvent& event) { openItem(event.getActionText1()); });
    m_picture.setAction([this] { m_picture.repaint(); });

    m_type.addItem(L"Product", L"Product", 0);
    m_type.addItem(L"Service", L"Service", 0);
    m_type.addItem(L"Rental", L"Rental", 0);
    m_type.selectItemByKey(L"Product");
    // The handler is set after the first selection, so that choice cannot reach selectionChanged
    // while the other controls are still being built.
    m_type.setSelectionHandler(this);

    m_title.setFont(getDefaultFontName(), 14, 1, 0);
    m_title.setTextColor(marlColor(255, 0, 0));
    for (int i = 0; i < kCaptionCount; ++i)
        m_captions[i].setText(kCaptionTexts[i]);
    // These two lines fill the blank entries of kCaptionTexts and must follow the loop above,
    // which would otherwise overwrite them.
    m_captions[kNameCaption].setText(itemWord + L" Name:");
    m_captions[kAddOnsCaption].setText(itemWord + L" Add-ons");
    m_serialized.setText(L"Is Serialized");
    m_combo.setText(L"Is Combo");
    m_consignment.setText(L"Is Consignment");
    m_taxExempt.setText(L"Tax Exempt");
    m_vatIncluded.setText(L"VAT Included");
    m_categoryMenu.setTitle(L"Product Categories");
    m_categoryMenu.setSelectable(1);
    // Room for a long category's name on two lines, as the sale screen's categories have.
    m_categoryMenu.setItemHeight(40);
    m_items.setTitle(L"Menu Items");
    m_items.setColumnCount(4);
    m_items.setRowCount(4);
    m_items.setLayoutMode(1);
    m_rentalLength.setNumericRange(0, 360, 1);
    for (const wchar_t* period : {L"HOURS", L"DAYS", L"WEEKS"})
        m_rentalPeriod.addItem(period, period, 0);
    for (const wchar_t* type : kSkuTypes)
        m_skuType.addItem(type, type, 0);
    // Each text field stops taking keys where its column ends, so a save never cuts what was typed.
    const std::pair<Field, const wchar_t*> columns[] = {
        {kName, L"Name"},
        {kSku, L"Sku"},
        {kReleaseDate, L"ReleaseDate"},
        {kVendorSku, L"ManufacturerSku"},
        {kWeight, L"Weight"},
        {kSize, L"Size"},
        {kMake, L"Make"},
        {kStyle, L"Style"},
        {kColor, L"Color"},
    };
    for (const auto& [which, column] : columns)
        m_fields[which].setMaxLength(ProductRecord::columnWidth(column));
    for (const auto& [figure, caption] : kFigures)
        m_fields[figure].setHoldsNumber(1);
    // The duration is kept apart from m_fields and is missing from kFigures, so it needs its own
    // line here and its own check in storeForm.
    m_duration.setHoldsNumber(1);

    // This entry has to stay first: loadForm falls back to index 0 when a product's add-on is not
    // in the list.
    m_addOns.addItem(L"--", marlString(), 0);
    for (const marlString& name : ProductAddOnRecord::getDistinctNames())
        m_addOns.addItem(name, name, 0);

    // These commands need a stored product, or for the combo items a ticked box, and the form
    // starts with neither. loadForm enables them when the record allows it.
    for (Command command : {kRenameSku, kComboItems, kCostBreakdown, kProductInventory, kProductParts})
        m_buttons[command].setEnabled(0);
    // Both controls only show a state. The consignment tick changes through the Consignment Detail
    // button, and the current count comes from the stock.
    m_consignment.setEnabled(0);
    m_fields[kCurrent].setEnabled(0);

    loadCategories();
    loadDepartments();

    // The type starts as Product, so the form starts with a product's view: one stock button, and
    // no duration, which belongs to services.
    showPartsOrInventory();
    show(m_captions[kDurationCaption], false);
    show(m_duration, false);

    // The dark red captions and the required marks below name the same four fields. The cost is
    // the exception when saving: checkRequiredFields passes over it in the rental edition.
    for (Caption required : {kNameCaption, kSkuCaption, kPriceCaption, kCostCaption})
        m_captions[required].setTextColor(marlColor(158, 0, 0));
    for (Field required : {kName, kSku, kPrice, kCost})
        m_fields[required].setRequired(1);

    marlColor color;
    m_background.setColor(getThemeBackgroundColor(color));
    m_foreground.setColor(getThemeForegroundColor(color));
}

// A control counts as shown when the edition's layout has placed it and show has not hidden it.
// One that was never placed is not shown, even if show was called for it with true.
bool ProductDialog::isShown(const marlComponent& component) const {
    return placed.count(&component) != 0 && hidden.count(&component) == 0;
}

// Adds a control to a panel and notes it in placed for isShown. Containers such as m_detailCard
// and m_tabs are added to their panels directly, so isShown answers false for them.
void ProductDialog::place(marlTablePanel& panel, marlComponent* component, int column, int row,
                          int columnSpan) {
    panel.addComponent(component, column, row, columnSpan, 1, -1);
    placed.insert(component);
}

// Keeps the control's visibility and the hidden set in step; a direct call of setVisible would
// leave isShown with the old answer.
void ProductDialog::show(marlComponent& component, bool shown) {
    component.setVisible(shown ? 1 : 0);
    if (shown)
        hidden.erase(&component);
    else
        hidden.insert(&component);
}

void ProductDialog::windowCreated(WindowEvent&) {
    setTitle(itemWord + L" Setup");
    result = 0;
    const bool restaurant = App_Software::getInstance().isRestaurantEdition();
    if (restaurant)
        setSize(1100, 1000);
    else
        setSize(800, 800);
    setCentered(1);
    marlTablePanel* panel = getContentPanel();
    if (!panel)
        return;
    // Fills m_detailCard, which either of the two frames below then takes in.
    layOutForm();
    if (restaurant)
        layOutRestaurant(panel);
    else
        layOutPlain(panel);
    // Runs after the layout, so that the rows the chosen type does not use are hidden before the
    // dialog is first worked with.
    applyTypeSwitch();
}

// Builds the detail box and the tabs, the part that both frames share. A control the edition has
// no use for is simply not placed; it still holds the record's value, and storeForm still reads
// it.
void ProductDialog::layOutForm() {
    const App_Software& software = App_Software::getInstance();
    const bool restaurant = software.isRestaurantEdition();
    const bool gas = software.isGasStationEdition();
    m_detailBox.setTitledBorder(L"Product Detail");
    m_detailBox.setMargins(10, 20, 10, 10);
    // The fifth column holds the longest caption, "Service Duration (In Minutes):".
    for (int width : {130, F, 30, 10, 190, F, 30})
        m_detailBox.addColumn(width, -1);
    for (int i = 0; i < 8; ++i)
        m_detailBox.addRow(25, -1);
    // left is the next free row of the left half, and the last control on a row moves it on.
    // Without departments the SKU stands on row 3, its rename button on 4 and the SKU type on 5;
    // in the wholesale edition the department takes row 3 and they move to 4, 5 and 6.
    int left = 0;
    place(m_detailBox, &m_captions[kTypeCaption], 0, left);
    place(m_detailBox, &m_type, 1, left++, 2);
    place(m_detailBox, &m_captions[kNameCaption], 0, left);
    place(m_detailBox, &m_fields[kName], 1, left++, 2);
    place(m_detailBox, &m_captions[kCategoryCaption], 0, left);
    place(m_detailBox, &m_category, 1, left);
    place(m_detailBox, &m_buttons[kAddCategoryPlus], 2, left++);
    if (software.isWholesaleEdition()) {
        place(m_detailBox, &m_captions[kDepartmentCaption], 0, left);
        place(m_detailBox, &m_department, 1, left);
        place(m_detailBox, &m_buttons[kAddDepartment], 2, left++);
    }
    place(m_detailBox, &m_captions[kSkuCaption], 0, left);
    place(m_detailBox, &m_fields[kSku], 1, left++, 2);
    place(m_detailBox, &m_buttons[kRenameSku], 1, left++);
    place(m_detailBox, &m_captions[kSkuTypeCaption], 0, left);
    place(m_detailBox, &m_skuType, 1, left++, 2);

    // right counts the right half in the same way. With the serialized box on row 0, the stock
    // button on 1, the duration or release date on 2, add-ons on 3 and the vendor SKU on 4, Custom
    // Fields lands on row 5. In the restaurant edition the combo box and its button take 0 and 1,
    // add-ons 2, and Custom Fields 3.
    int right = 0;
    if (!restaurant && !gas) {
        place(m_detailBox, &m_serialized, 4, right++, 2);
        // One cell: at most one of the two is visible.
        place(m_detailBox, &m_buttons[kProductParts], 4, right);
        place(m_detailBox, &m_buttons[kProductInventory], 4, right++);
        // The service's duration on the row of its field, where a rental's release date goes.
        place(m_detailBox, &m_captions[kDurationCaption], 4, right);
        // Duration and release date are placed in the same cells. applyTypeSwitch shows the
        // duration for a service and the release date for the other types, so they never appear
        // together.
        place(m_detailBox, &m_captions[kReleaseCaption], 4, right);
        place(m_detailBox, &m_fields[kReleaseDate], 5, right);
        place(m_detailBox, &m_duration, 5, right++);
    }
    if (restaurant) {
        place(m_detailBox, &m_combo, 4, right++);
        place(m_detailBox, &m_buttons[kComboItems], 4, right++);
    }
    if (!gas && !software.isSalonEdition()) {
        place(m_detailBox, &m_captions[kAddOnsCaption], 4, right);
        place(m_detailBox, &m_addOns, 5, right++, 2);
    }
    if (!restaurant) {
        place(m_detailBox, &m_captions[kVendorCaption], 4, right);
        place(m_detailBox, &m_fields[kVendorSku], 5, right++, 2);
    }
    place(m_detailBox, &m_buttons[kCustomFields], 4, right++);

    // Price tab.
    for (int width : {150, 140, 20, 170, 140, F})
        m_priceTab.addColumn(width, -1);
    for (int i = 0; i < 6; ++i)
        m_priceTab.addRow(25, -1);
    m_priceTab.setMargins(10, 10, 10, 10);
    place(m_priceTab, &m_captions[kPriceCaption], 0, 0);
    place(m_priceTab, &m_fields[kPrice], 1, 0);
    place(m_priceTab, &m_captions[kCostCaption], 0, 1);
    place(m_priceTab, &m_fields[kCost], 1, 1);
    place(m_priceTab, &m_buttons[kCostBreakdown], 1, 2);
    place(m_priceTab, &m_captions[kWholesaleCaption], 0, 3);
    place(m_priceTab, &m_fields[kWholesale], 1, 3);
    place(m_priceTab, &m_captions[kReturnCaption], 0, 4);
    place(m_priceTab, &m_fields[kReturnPrice], 1, 4);
    if (!restaurant && !gas) {
        place(m_priceTab, &m_captions[kCommissionCaption], 3, 0);
        place(m_priceTab, &m_fields[kCommission], 4, 0);
    }
    // Consignment is offered in these editions alone; elsewhere the box is not placed but keeps
    // the product's flag through a save.
    if (software.isRetailEdition() || software.isJewelryEdition() || software.isWholesaleEdition()) {
        place(m_priceTab, &m_consignment, 3, 1, 2);
        place(m_priceTab, &m_buttons[kConsignmentDetail], 3, 2);
    }
    // applyTypeSwitch, showProduct, newProduct and saveProduct call showTab with this same text,
    // so a new caption has to be changed there too.
    m_tabs.addTab(L"Price", 0, &m_priceTab, 0, marlString());

    // Without this tab the rental length and period are out of sight, yet loadForm still fills
    // them and storeForm still reads them back.
    if (software.isRentalEdition()) {
        for (int width : {150, 140, F})
            m_rentalTab.addColumn(width, -1);
        m_rentalTab.addRow(25, -1);
        m_rentalTab.addRow(25, -1);
        m_rentalTab.setMargins(10, 10, 10, 10);
        place(m_rentalTab, &m_captions[kRentalLengthCaption], 0, 0);
        place(m_rentalTab, &m_rentalLength, 1, 0);
        place(m_rentalTab, &m_captions[kRentalPeriodCaption], 0, 1);
        place(m_rentalTab, &m_rentalPeriod, 1, 1);
        m_tabs.addTab(L"Rental Info", 1, &m_rentalTab, 0, marlString());
    }

    for (int width : {150, 140, F})
        m_taxTab.addColumn(width, -1);
    for (int i = 0; i < 3; ++i)
        m_taxTab.addRow(25, -1);
    m_taxTab.setMargins(10, 10, 10, 10);
    place(m_taxTab, &m_taxExempt, 0, 0, 2);
    place(m_taxTab, &m_vatIncluded, 0, 1, 2);
    place(m_taxTab, &m_captions[kVatCaption], 0, 2);
    place(m_taxTab, &m_fields[kVatAmount], 1, 2);
    m_tabs.addTab(L"Taxation", 2, &m_taxTab, 0, marlString());

    for (int width : {150, 140, F})
        m_countsTab.addColumn(width, -1);
    for (int i = 0; i < 5; ++i)
        m_countsTab.addRow(25, -1);
    m_countsTab.setMargins(10, 10, 10, 10);
    // The two arrays run in step: entry i gives the caption and the field of row i. The current
    // count is on row 3, with Recalculate below it on row 4.
    const Caption countCaptions[] = {kMinimumCaption, kMaximumCaption, kReorderCaption, kCurrentCaption};
    const Field countFields[] = {kMinimum, kMaximum, kReorder, kCurrent};
    for (int i = 0; i < 4; ++i) {
        place(m_countsTab, &m_captions[countCaptions[i]], 0, i);
        place(m_countsTab, &m_fields[countFields[i]], 1, i);
    }
    place(m_countsTab, &m_buttons[kRecalculate], 1, 4);
    m_tabs.addTab(L"Inventory Counts", 3, &m_countsTab, 0, marlString());

    for (int width : {170, 140, F})
        m_styleTab.addColumn(width, -1);
    for (int i = 0; i < 5; ++i)
        m_styleTab.addRow(25, -1);
    m_styleTab.setMargins(10, 10, 10, 10);
    place(m_styleTab, &m_captions[kWeightCaption], 0, 0);
    place(m_styleTab, &m_fields[kWeight], 1, 0);
    // Weight on row 0 is common to both. Below it the restaurant edition has the two button
    // colours on rows 1 and 2, and the others have size, make, style and color on rows 1 to 4.
    if (!restaurant) {
        const Caption styleCaptions[] = {kSizeCaption, kMakeCaption, kStyleCaption, kColorCaption};
        const Field styleFields[] = {kSize, kMake, kStyle, kColor};
        for (int i = 0; i < 4; ++i) {
            place(m_styleTab, &m_captions[styleCaptions[i]], 0, i + 1);
            place(m_styleTab, &m_fields[styleFields[i]], 1, i + 1);
        }
    } else {
        place(m_styleTab, &m_captions[kBackgroundCaption], 0, 1);
        place(m_styleTab, &m_background, 1, 1);
        place(m_styleTab, &m_captions[kForegroundCaption], 0, 2);
        place(m_styleTab, &m_foreground, 1, 2);
    }
    m_tabs.addTab(L"Style and Dimensions", 4, &m_styleTab, 0, marlString());

    m_imageTab.addColumn(F, -1);
    m_imageTab.addRow(F, -1);
    m_imageTab.setMargins(10, 10, 10, 10);
    place(m_imageTab, &m_picture, 0, 0);
    m_tabs.addTab(L"Product Image", 5, &m_imageTab, 0, marlString());

    m_detailCard.addColumn(F, -1);
    // The detail box has eight rows of 25, which take 200 of these 230; the rest is left for its
    // margins and titled border. Another row in the box needs more height here.
    m_detailCard.addRow(230, -1);
    m_detailCard.addRow(10, -1);
    m_detailCard.addRow(F, -1);
    m_detailCard.addComponent(&m_detailBox, 0, 0, 1, 1, -1);
    m_detailCard.addComponent(&m_tabs, 0, 2, 1, 1, -1);
}

// The frame for all editions but the restaurant one: a single page with the form between two rows
// of buttons. Select is placed only when the dialog was opened in selection mode.
void ProductDialog::layOutPlain(marlTablePanel* panel) {
    panel->setMargins(10, 10, 10, 10);
    for (int width : {130, 130, F, 130, 130, 130})
        panel->addColumn(width, -1);
    for (int height : {30, 10, F, 10, 30})
        panel->addRow(height, -1);
    place(*panel, &m_buttons[kNewProduct], 0, 0);
    place(*panel, &m_buttons[kEditProduct], 1, 0);
    place(*panel, &m_title, 2, 0, 4);
    panel->addComponent(&m_detailCard, 0, 2, 6, 1, -1);
    if (selectionMode)
        place(*panel, &m_buttons[kSelect], 0, 4);
    place(*panel, &m_buttons[kSave], 3, 4);
    place(*panel, &m_buttons[kSaveAndClose], 4, 4);
    place(*panel, &m_buttons[kClose], 5, 4);
}

// Categories stand on the left, and on the right two cards share one place: the item buttons of a
// category and the detail form. Cards are found by name; openItem and newProduct bring up
// ItemDetail, and restaurantCancel returns to CategoryItems.
void ProductDialog::layOutRestaurant(marlTablePanel* panel) {
    panel->setMargins(10, 10, 10, 10);
    for (int width : {200, 10, 150, F, 130, 130, 130})
        panel->addColumn(width, -1);
    for (int height : {30, 10, F, 30, 30, 30, 30, 10, 30})
        panel->addRow(height, -1);
    place(*panel, &m_buttons[kNewProduct], 0, 0);
    place(*panel, &m_title, 2, 0, 5);
    place(*panel, &m_categoryMenu, 0, 2);
    const Command column[] = {kAddCategory, kRenameCategory, kDeleteCategory, kRearrangeCategories};
    // The four category buttons take rows 3 to 6, beside the cards, which span rows 2 to 6.
    for (int i = 0; i < 4; ++i)
        place(*panel, &m_buttons[column[i]], 0, 3 + i);
    m_itemsCard.addColumn(F, -1);
    m_itemsCard.addRow(F, -1);
    m_itemsCard.addComponent(&m_items, 0, 0, 1, 1, -1);
    m_cards.addCard(L"CategoryItems", &m_itemsCard);
    m_cards.addCard(L"ItemDetail", &m_detailCard);
    panel->addComponent(&m_cards, 2, 2, 5, 5, -1);
    m_cards.showCard(L"CategoryItems");
    place(*panel, &m_buttons[kRearrangeItems], 2, 8);
    if (selectionMode)
        place(*panel, &m_buttons[kSelect], 3, 8);
    place(*panel, &m_buttons[kSave], 4, 8);
    place(*panel, &m_buttons[kSaveAndClose], 5, 8);
    place(*panel, &m_buttons[kClose], 6, 8);
}

// A serialized product is kept by unit under Product Parts, any other under Product Inventory. The
// two buttons share a cell, so one is hidden whenever the other is shown. A service has neither,
// which is why applyTypeSwitch and loadForm leave this call out for it.
void ProductDialog::showPartsOrInventory() {
    const bool serialized = m_serialized.isChecked() != 0;
    show(m_buttons[kProductParts], serialized);
    show(m_buttons[kProductInventory], !serialized);
}

void ProductDialog::selectionChanged(SelectionEvent&) {
    applyTypeSwitch();
}

// Fits captions and visible rows to the chosen type; a key that is neither Service nor Rental is
// treated as a product. It only shows and hides: values in hidden fields stay there and are still
// read by storeForm. Painting is off until the end, so the form changes in one go.
void ProductDialog::applyTypeSwitch() {
    const marlString type = m_type.getSelectedKey();
    const bool service = type.equalsIgnoreCaseChars(L"Service");
    const bool rental = type.equalsIgnoreCaseChars(L"Rental");
    m_detailCard.setPaintEnabled(0);
    m_captions[kNameCaption].setText(service ? L"Service Name" : L"Product Name");
    m_captions[kPriceCaption].setText(rental ? L"Rental Fee:" : L"Price:");
    m_captions[kCostCaption].setText(service  ? L"Service Cost:"
                                     : rental ? L"Rental Cost:"
                                              : L"Product Cost:");
    m_captions[kColorCaption].setText(service || rental ? L"Color Code:" : L"Color:");
    if (!service && !rental) {
        m_captions[kWholesaleCaption].setText(L"Wholesale Price:");
        m_captions[kReturnCaption].setText(L"Return Price:");
    }
    // Wholesale and return price are for goods that are sold, so a rental loses them as a service
    // does, while the rows listed in goods below stay for a rental.
    for (marlComponent* c :
         std::initializer_list<marlComponent*>{&m_captions[kWholesaleCaption], &m_fields[kWholesale],
                                               &m_captions[kReturnCaption], &m_fields[kReturnPrice]})
        show(*c, !service && !rental);
    show(m_captions[kDurationCaption], service);
    show(m_duration, service);
    // Both buttons are hidden directly, since showPartsOrInventory would bring one of them back.
    if (service) {
        show(m_buttons[kProductParts], false);
        show(m_buttons[kProductInventory], false);
    } else {
        showPartsOrInventory();
    }
    // Goods-only rows, hidden for a service.
    const marlComponent* goods[] = {
        &m_serialized,           &m_captions[kVendorCaption],
        &m_fields[kVendorSku],   &m_captions[kColorCaption],
        &m_fields[kColor],       &m_captions[kRentalLengthCaption],
        &m_rentalLength,         &m_captions[kRentalPeriodCaption],
        &m_rentalPeriod,         &m_captions[kSizeCaption],
        &m_fields[kSize],        &m_captions[kMakeCaption],
        &m_fields[kMake],        &m_captions[kStyleCaption],
        &m_fields[kStyle],       &m_captions[kWeightCaption],
        &m_fields[kWeight],      &m_captions[kReleaseCaption],
        &m_fields[kReleaseDate], &m_captions[kBackgroundCaption],
        &m_background,           &m_captions[kForegroundCaption],
        &m_foreground,           &m_captions[kMinimumCaption],
        &m_fields[kMinimum],     &m_captions[kMaximumCaption],
        &m_fields[kMaximum],     &m_captions[kReorderCaption],
        &m_fields[kReorder],     &m_captions[kCurrentCaption],
        &m_fields[kCurrent],     &m_buttons[kRecalculate],
    };
    // The const_cast takes off a const that only the array's type adds; the controls are ordinary
    // members of this dialog, so changing them is allowed.
    for (const marlComponent* c : goods)
        show(*const_cast<marlComponent*>(c), !service);
    m_detailCard.setPaintEnabled(1);
    m_tabs.showTab(L"Price");
    m_detailCard.repaint();
}

// Fills the category menu and the form's category list from the same entries, so a key taken from
// one is valid in the other. The menu then gets its selection back from currentCategoryId, if one
// is set.
void ProductDialog::loadCategories() {
    m_categoryMenu.setPaintEnabled(0);
    m_category.setPaintEnabled(0);
    m_categoryMenu.removeAllItems();
    m_category.removeAllItems();
    for (const CategoryEntry& entry : stockCategories()) {
        // Black on white is the starting point, and it is what the button gets if fromText leaves
        // the variables alone.
        marlColor background(255, 255, 255);
        marlColor foreground(0, 0, 0);
        marlColor::fromText(entry.backgroundColor, background);
        marlColor::fromText(entry.foregroundColor, foreground);
        // The picture is found by the category's name: one called Drinks uses cat_Drinks.gif in
        // the images folder.
        m_categoryMenu.addItem(entry.name, entry.key, imagePath(L"cat_" + entry.name + L".gif"), background,
                               foreground);
        m_category.addItem(entry.name, entry.key, 0);
    }
    if (!currentCategoryId.isEmpty())
        m_categoryMenu.selectItemByKey(currentCategoryId);
    m_categoryMenu.setPaintEnabled(1);
    m_category.setPaintEnabled(1);
}

// Each button carries the product's marluid, which comes back to openItem when it is pressed. A
// key whose record cannot be loaded gets no button, and the rest are still shown.
void ProductDialog::loadCategoryItems(const marlString& categoryId) {
    m_items.setPaintEnabled(0);
    m_items.removeAllButtons();
    for (const marlString& key : categoryProductKeys(categoryId)) {
        ProductRecord item;
        if (item.loadByUid(key))
            m_items.addButton(item.Name, item.marluid, imagePath(item.Picture), item.BackgroundColor,
                              item.ForegroundColor);
    }
    m_items.setPaintEnabled(1);
}

// Rebuilding the list loses its selection, so the key is noted first and chosen again afterwards.
// If that department is no longer active, its key is not in the new list.
void ProductDialog::loadDepartments() {
    const marlString remembered = m_department.getSelectedKey();
    m_department.removeAllItems();
    for (const KeyAndName& department : activeDepartments())
        m_department.addItem(department.name, department.key, 0);
    if (!remembered.isEmpty())
        m_department.selectItemByKey(remembered);
}

// Empties the record but not the controls; the callers run loadForm afterwards to bring the form
// in line.
void ProductDialog::clearRecord() {
    product.clear();
}

// Shows product in the form, whether it is a stored record or a cleared one. Callers must set
// product first, and saved then decides which controls are enabled.
void ProductDialog::loadForm() {
    const bool saved = !product.marluid.isEmpty();
    double stock = 0.0;
    // A stored product shows the count read now and not the one in its record; a stock of 12.7
    // becomes 12. If the count cannot be read, the record's own figure stays.
    if (saved && readProductCurrentInventory(product.marluid, stock))
        product.CurrentInventory = std::trunc(stock);
    // When the key is not in the list, for instance because the product has no category, the
    // choice is cleared; otherwise the category of the product shown before would stay and be
    // saved with this one.
    if (!m_category.selectItemByKey(product.CategoryID))
        m_category.setSelectedIndex(-1);
    if (!m_department.selectItemByKey(product.DepartmentID))
        m_department.setSelectedIndex(-1);
    // Rental is tested first, so a record with both flags set opens as a rental.
    const wchar_t* type = product.IsRentalProduct    ? L"Rental"
                          : product.IsServiceProduct ? L"Service"
                                                     : L"Product";
    // A different type reaches applyTypeSwitch through selectionChanged. When the type is already
    // selected there is no change to report, so the switch is called directly.
    if (m_type.getSelectedKey().equalsIgnoreCaseChars(type))
        applyTypeSwitch();
    else
        m_type.selectItemByKey(type);

    m_fields[kName].setText(product.Name);
    m_fields[kSku].setText(product.Sku);
    if (!m_skuType.selectItemByKey(product.SkuType))
        m_skuType.setSelectedIndex(-1);
    m_serialized.setChecked(product.IsSerialized);
    m_duration.setText(marlString::fromInt(product.ServiceDuration));
    m_fields[kReleaseDate].setText(product.ReleaseDate);
    m_combo.setChecked(product.IsCombo);
    // An add-on that is not in the list shows as "--", the entry at index 0.
    if (!m_addOns.selectItemByKey(product.ProductAddOn))
        m_addOns.setSelectedIndex(0);
    m_fields[kVendorSku].setText(product.ManufacturerSku);
    m_fields[kPrice].setText(money(product.Price));
    m_fields[kCost].setText(money(product.ProductCost));
    m_fields[kWholesale].setText(money(product.WholesalePrice));
    m_fields[kReturnPrice].setText(money(product.ReturnPrice));
    m_fields[kCommission].setText(money(product.CommissionRate));
    m_consignment.setChecked(product.IsConsignment);
    m_rentalLength.setValue(marlString::fromInt(product.RentalDurationLength));
    if (!m_rentalPeriod.selectItemByKey(product.RentalDurationPeriod))
        m_rentalPeriod.setSelectedIndex(-1);
    m_taxExempt.setChecked(product.IsTaxExempt);
    m_vatIncluded.setChecked(product.VATIncluded);
    m_fields[kVatAmount].setText(money(product.VATAmount));
    m_fields[kMinimum].setText(whole(product.MinimumInventory));
    m_fields[kMaximum].setText(whole(product.MaximumInventory));
    m_fields[kReorder].setText(whole(product.ReorderLevel));
    m_fields[kCurrent].setText(whole(product.CurrentInventory));
    m_fields[kWeight].setText(product.Weight);
    m_fields[kSize].setText(product.Size);
    m_fields[kMake].setText(product.Make);
    m_fields[kStyle].setText(product.Style);
    m_fields[kColor].setText(product.Color);
    m_background.setColor(product.BackgroundColor);
    m_foreground.setColor(product.ForegroundColor);

    m_buttons[kComboItems].setEnabled(product.IsCombo ? 1 : 0);
    // The SKU can be typed for a new product, or for a stored one that has none yet. After that it
    // is changed through Rename Sku.
    m_fields[kSku].setEnabled(!saved || product.Sku.isEmpty() ? 1 : 0);
    for (Command command : {kRenameSku, kProductInventory, kProductParts, kCostBreakdown})
        m_buttons[command].setEnabled(saved ? 1 : 0);
    // This has to follow the setting of the serialized box above, which decides between the two
    // buttons. A service is left out, because applyTypeSwitch has hidden both.
    if (!m_type.getSelectedKey().equalsIgnoreCaseChars(L"Service"))
        showPartsOrInventory();
    // The file is named after the product's NativeID: 25 gives product_25.gif. A product not yet
    // stored therefore shows no picture and cannot be given one.
    m_picture.setImageFile(saved ? imagePath(L"product_" + product.NativeID + L".gif") : marlString(), 1);
    m_picture.setChangeable(saved ? 1 : 0);
}

// Reads and checks all the figures before it writes the first value to product, so a refused entry
// returns false with the record unchanged. Fields are read whether or not the type or the edition
// shows them.
bool ProductDialog::storeForm() {
    // Every figure is a number of its field, none negative; a blank optional one is 0.
    double values[kFieldCount] = {};
    for (const auto& [field, caption] : kFigures) {
        NumberField rule;
        // The caption now on screen names the field, so a rental's price is checked under the name
        // "Rental Fee:".
        rule.name = m_captions[caption].getText();
        rule.emptyIsZero = true;
        // The inventory levels are counts of items.
        rule.whole = field == kMinimum || field == kMaximum || field == kReorder;
        if (!readNumberEntry(this, rule, m_fields[field].getText(), values[field]))
            return false;
    }
    double duration = 0.0;
    if (!readNumberEntry(this, {m_captions[kDurationCaption].getText(), false, true, true},
                         m_duration.getText(), duration))
        return false;
    double rentalLength = 0.0;
    if (!readNumberEntry(this, {m_captions[kRentalLengthCaption].getText(), false, true, true},
                         m_rentalLength.getValue(), rentalLength))
        return false;
    const marlString type = m_type.getSelectedKey();
    // Both flags are cleared before at most one is set again; a plain product is the case with
    // neither. Without this a service changed to a rental would keep both.
    product.IsServiceProduct = 0;
    product.IsRentalProduct = 0;
    if (type.equalsIgnoreCaseChars(L"Rental"))
        product.IsRentalProduct = 1;
    else if (type.equalsIgnoreCaseChars(L"Service"))
        product.IsServiceProduct = 1;
    product.Name = m_fields[kName].getText();
    product.CategoryID = m_category.getSelectedKey();
    product.DepartmentID = m_department.getSelectedKey();
    product.Sku = m_fields[kSku].getText();
    product.SkuType = m_skuType.getSelectedKey();
    product.IsSerialized = m_serialized.isChecked() ? 1 : 0;
    product.ServiceDuration = static_cast<int>(duration);
    product.ReleaseDate = m_fields[kReleaseDate].getText();
    product.IsCombo = m_combo.isChecked() ? 1 : 0;
    product.ProductAddOn = m_addOns.getSelectedKey();
    product.ManufacturerSku = m_fields[kVendorSku].getText();
    product.Price = values[kPrice];
    product.ProductCost = values[kCost];
    product.WholesalePrice = values[kWholesale];
    product.ReturnPrice = values[kReturnPrice];
    product.CommissionRate = values[kCommission];
    product.IsConsignment = m_consignment.isChecked() ? 1 : 0;
    product.RentalDurationLength = static_cast<int>(rentalLength);
    product.RentalDurationPeriod = m_rentalPeriod.getSelectedKey();
    product.IsTaxExempt = m_taxExempt.isChecked() ? 1 : 0;
    product.VATIncluded = m_vatIncluded.isChecked() ? 1 : 0;
    product.VATAmount = values[kVatAmount];
    // The three limits are stored, but the current count beside them is not read back: its field
    // is disabled and only displays the stock.
    product.MinimumInventory = values[kMinimum];
    product.MaximumInventory = values[kMaximum];
    product.ReorderLevel = values[kReorder];
    product.Weight = m_fields[kWeight].getText();
    product.Size = m_fields[kSize].getText();
    product.Make = m_fields[kMake].getText();
    product.Style = m_fields[kStyle].getText();
    product.Color = m_fields[kColor].getText();
    product.BackgroundColor = m_background.getColor();
    product.ForegroundColor = m_foreground.getColor();
    return true;
}

// The loop goes on after a failure, so each of these fields is validated in one pass and not one
// per attempt. The rental edition may leave the cost blank.
bool ProductDialog::checkRequiredFields() {
    bool ok = true;
    for (Field required : {kName, kSku, kPrice})
        if (!m_fields[required].validate())
            ok = false;
    if (!App_Software::getInstance().isRentalEdition() && !m_fields[kCost].validate())
        ok = false;
    return ok;
}

// The checks run in order: required fields, figures, missing cost, cost against price, commission.
// A refusal at any of them returns with the dialog open and nothing stored, though product may
// already hold the form's values in memory. With closeAfter set, a successful save closes the
// dialog with result 1; otherwise the dialog stays for the next product.
void ProductDialog::saveProduct(int closeAfter) {
    // The required fields come first because storeForm takes a blank figure as 0 and would let a
    // missing price through.
    if (!checkRequiredFields() || !storeForm())
        return;
    const marlString costCaption = m_captions[kCostCaption].getText();
    const marlString priceCaption = m_captions[kPriceCaption].getText();
    bool checkPrice = true;
    // A cost below one cent counts as not given. Yes returns to the form so it can be entered; No
    // goes on without it and skips the price comparison. The rental edition is not asked.
    if (product.ProductCost < 0.01 && !App_Software::getInstance().isRentalEdition()) {
        const int answer = ::askQuestion(
            this,
            L"You did not specify the " + costCaption +
                L", by not setting its value, the profit report will not be able to calculate the profit "
                L"correctly, would you like to enter the " +
                costCaption + L" now?",
            L"Warning", QuestionYesNo);
        if (answer == AnswerYes)
            return;
        checkPrice = false;
    }
    // Equal amounts are allowed: with a price of 10.00, a cost of 10.00 passes and 10.01 is
    // refused.
    if (checkPrice && product.Price < product.ProductCost) {
        ::showErrorMessage(this, L"The " + costCaption + L" cannot be greater than the " + priceCaption,
                           L"Invalid " + costCaption);
        return;
    }
    // A rate above 100 is refused and one above 70 has to be confirmed: 70 passes without a
    // question, 85 and 100 ask, and 100.5 is turned down.
    if (product.CommissionRate > 100) {
        ::showWarningMessage(this, L"The Commission Rate cannot exceed 100%", marlString());
        return;
    }
    if (product.CommissionRate > 70 &&
        ::askQuestion(this,
                      L"The Commission Rate seems to be fairly high, are you sure you want the commission "
                      L"rate that your employees receive to be at " +
                          money(product.CommissionRate) + L" Percent?",
                      L"Confirm Commission Rate", QuestionYesNo) != AnswerYes)
        return;
    marlString error;
    if (!product.save(error)) {
        ::showErrorMessage(this, error, L"Error saving the " + itemWord);
        return;
    }
    if (closeAfter) {
        result = 1;
        closeWindow();
        return;
    }
    if (App_Software::getInstance().isRestaurantEdition()) {
        // The view moves to the category the product was saved in; one without a category leaves
        // the current view. currentCategoryId is set before the menu's selection, so
        // chooseCategoryFromMenu, should it run, finds the same key and returns. The items are
        // then loaded once, below.
        if (!product.CategoryID.isEmpty()) {
            currentCategoryId = product.CategoryID;
            m_categoryMenu.selectItemByKey(currentCategoryId);
        }
        loadCategoryItems(currentCategoryId);
        restaurantCancel();
        return;
    }
    ::showInformationMessage(this, L"Saved!", marlString());
    // The record is cleared before loadForm shows it. With marluid empty again, the next Save is
    // for a new product and not for the one just stored.
    clearRecord();
    m_tabs.showTab(L"Price");
    loadForm();
    m_title.setText(L"New Product");
}

void ProductDialog::closeWithoutSaving() {
    result = 0;
    closeWindow();
}

void ProductDialog::onDefaultAction() {
    saveProduct(1);
}

void ProductDialog::onCancel() {
    closeWithoutSaving();
}

// Returns from the detail form to the item buttons and gives the Close button its usual caption
// back, which also restores its usual effect in runCommand.
void ProductDialog::restaurantCancel() {
    m_cards.showCard(L"CategoryItems");
    m_title.setText(marlString());
    m_buttons[kClose].setText(L"Close");
}

// Since loadForm disables the SKU field once a stored product has a SKU, this is the way to change
// it. The answer is trimmed before changeSku gets it, and the field takes the new text only if
// that call succeeds.
void ProductDialog::renameSku() {
    if (product.marluid.isEmpty())
        return;
    marlString entry;
    if (marlGetStringDialog::askString(this, L"Rename SKU [" + product.Sku + L"] to:", entry, 0,
                                       L"Rename SKU", -1, 0, ProductRecord::columnWidth(L"Sku")) != 1)
        return;
    entry.trim();
    marlString error;
    if (!ProductRecord::changeSku(product.marluid, product.Sku, entry, error)) {
        ::showErrorMessage(this, error, marlString());
        return;
    }
    m_fields[kSku].setText(entry);
}

void ProductDialog::editProduct() {
    RecordSelector selector;
    marlString key;
    marlString name;
    // Services and rental items too: no other road reopens them.
    if (!selector.SelectProduct(this, key, name, 0))
        return;
    showProduct(key);
}

// The record is loaded into a local first. If that fails, false is returned and the product being
// edited stays in the form as it was.
bool ProductDialog::showProduct(const marlString& productId) {
    ProductRecord chosen;
    if (!chosen.loadByUid(productId))
        return false;
    product = chosen;
    m_tabs.showTab(L"Price");
    loadForm();
    m_title.setText(L"Editing Product: " + product.Name);
    return true;
}

// Opens the product behind an item button in the detail card. An id that has no button is ignored;
// the caption, image and colors fetched here serve just for that test.
void ProductDialog::openItem(const marlString& productId) {
    marlString caption;
    marlString image;
    marlColor face;
    marlColor text;
    if (!m_items.getButtonInfo(productId, caption, image, face, text))
        return;
    ProductRecord chosen;
    if (!chosen.loadByUid(productId))
        return;
    // product is replaced only after a successful load, and before loadForm, which reads it.
    product = chosen;
    loadForm();
    m_cards.showCard(L"ItemDetail");
    m_title.setText(L"Editing Product: " + product.Name);
    m_buttons[kClose].setText(L"Cancel");
}

void ProductDialog::newProduct() {
    clearRecord();
    m_tabs.showTab(L"Price");
    loadForm();
    if (App_Software::getInstance().isRestaurantEdition()) {
        // This must follow loadForm, which has just set the category from the cleared record. A
        // new item starts in the category whose items are open, or with no choice if there is
        // none.
        if (!m_category.selectItemByKey(currentCategoryId))
            m_category.setSelectedIndex(-1);
        m_cards.showCard(L"ItemDetail");
        m_buttons[kClose].setText(L"Cancel");
    }
    m_title.setText(L"New Product");
}

void ProductDialog::recalculate() {
    if (product.marluid.isEmpty()) {
        ::showWarningMessage(this, L"No product is currently selected", L"Nothing selected");
        return;
    }
    setCursor(CursorArrow);
    rebuildInventoryCounts(product.marluid);
    // What the form shows when it loads: the count, or the units of a product kept by unit.
    double stock = 0.0;
    // Only the field is refreshed, not the rest of the form, so other entries not yet saved are
    // kept. If the count cannot be read, the earlier figure stays on screen.
    if (readProductCurrentInventory(product.marluid, stock))
        m_fields[kCurrent].setText(whole(stock));
    setCursor(CursorArrow);
}

// The dialog works on copies, so anything but OK leaves product as it was. The accepted texts have
// no controls in this form; they stay in product, where storeForm does not touch them, until
// saveProduct writes the record.
void ProductDialog::editCustomFields() {
    ProductCustomDataDialog dialog;
    dialog.CustomField1Label = product.CustomField1Label;
    dialog.CustomField1Value = product.CustomField1Value;
    dialog.CustomField2Label = product.CustomField2Label;
    dialog.CustomField2Value = product.CustomField2Value;
    dialog.CustomField3Label = product.CustomField3Label;
    dialog.CustomField3Value = product.CustomField3Value;
    dialog.CustomField4Label = product.CustomField4Label;
    dialog.CustomField4Value = product.CustomField4Value;
    dialog.showModal(this);
    if (dialog.result != 1)
        return;
    product.CustomField1Label = dialog.CustomField1Label;
    product.CustomField1Value = dialog.CustomField1Value;
    product.CustomField2Label = dialog.CustomField2Label;
    product.CustomField2Value = dialog.CustomField2Value;
    product.CustomField3Label = dialog.CustomField3Label;
    product.CustomField3Value = dialog.CustomField3Value;
    product.CustomField4Label = dialog.CustomField4Label;
    product.CustomField4Value = dialog.CustomField4Value;
}

void ProductDialog::rearrangeCategories() {
    if (!CategoryDialog::RearrangeCategories(this))
        return;
    loadCategories();
    m_items.removeAllButtons();
}

void ProductDialog::rearrangeItems() {
    if (currentCategoryId.isEmpty()) {
        ::showWarningMessage(this, L"Please select a category first", marlString());
        return;
    }
    // The buttons are reloaded only when the order was really changed.
    if (CategoryDialog::RearrangeCategoryItems(this, currentCategoryId))
        loadCategoryItems(currentCategoryId);
}

// The inner block ends the dialog before the lists are rebuilt and keeps only the saved id. The
// new category becomes the form's choice, while the menu stays on currentCategoryId.
void ProductDialog::addCategory() {
    marlString saved;
    {
        CategoryDialog dialog(L"STOCK", 0, 0);
        dialog.showModal(this);
        saved = dialog.resultUid;
    }
    loadCategories();
    if (!saved.isEmpty())
        m_category.selectItemByKey(saved);
}

void ProductDialog::renameCategory() {
    if (currentCategoryId.isEmpty()) {
        ::showErrorMessage(this, L"Please select the category you wish to rename.",
                           L"No category is currently selected.");
        return;
    }
    CategoryRecord category;
    if (!category.loadByUid(currentCategoryId)) {
        ::showErrorMessage(this, L"Error retrieving the selected catgegory record.", marlString());
        return;
    }
    marlString entry = category.Name;
    if (marlGetStringDialog::askString(this, L"Category New Name", entry, 0, marlString(), -1, 0,
                                       CategoryRecord::columnWidth(L"Name")) != 1)
        return;
    if (entry.equalsIgnoreCase(category.Name))
        return;
    // The old name is kept before it is overwritten, because the form's list needs it together
    // with the new one. Menu and list are then updated in place, without a reload.
    const marlString oldName = category.Name;
    category.Name = entry;
    marlString error;
    if (!category.save(error))
        return;
    m_categoryMenu.setItemCaption(category.marluid, entry);
    m_category.setItemText(entry, oldName, category.marluid);
}

void ProductDialog::deleteCategory() {
    if (currentCategoryId.isEmpty()) {
        ::showErrorMessage(this, L"Please select the category you wish to delete.",
                           L"No category is currently selected.");
        return;
    }
    // This dialog is never shown; it is created just for its deletion steps. If they answer false,
    // the category view is left as it is.
    CategoryDialog steps(L"STOCK", 0, 0);
    if (!steps.deleteStoredCategory(currentCategoryId))
        return;
    // Emptied before loadCategories, which would otherwise try to select the deleted category
    // again.
    currentCategoryId = marlString();
    loadCategories();
    m_items.removeAllButtons();
}

// Makes the chosen category the current one. Renaming, deleting and rearranging items work on it,
// and a new product starts in it.
void ProductDialog::chooseCategoryFromMenu() {
    marlString key;
    marlString caption;
    marlColor fill;
    marlColor text;
    if (!m_categoryMenu.getSelectedItem(key, caption, fill, text))
        return;
    if (key.equalsIgnoreCase(currentCategoryId))
        return;
    loadCategoryItems(key);
    currentCategoryId = key;
}

// Follows the same steps as addCategory. When the dialog is left without saving, loadDepartments
// has already put the earlier choice back.
void ProductDialog::addDepartment() {
    marlString saved;
    {
        DepartmentDialog dialog(0, 0);
        dialog.showModal(this);
        saved = dialog.resultUid;
    }
    loadDepartments();
    if (!saved.isEmpty())
        m_department.selectItemByKey(saved);
}

// Leaves the choice in selectedProductId and selectedProductName and closes with result 1. A
// product not yet stored is refused, as it has no id to hand over.
void ProductDialog::selectProduct() {
    if (product.marluid.isEmpty()) {
        ::showWarningMessage(this, L"No record is currently selected", L"Nothing selected");
        return;
    }
    selectedProductId = product.marluid;
    selectedProductName = product.Name;
    result = 1;
    closeWindow();
}

void ProductDialog::editConsignmentDetail() {
    if (product.marluid.isEmpty()) {
        ::showWarningMessage(this, L"You must select an existing product in order to edit the consignment",
                             L"No product is currently selected");
        return;
    }
    int consigned = 0;
    if (editConsignment(this, product.marluid, marlString(), consigned)) {
        // The tick is more than display: storeForm reads it, so an old one would make the next
        // save undo the flag that editConsignment has just stored.
        m_consignment.setChecked(consigned);
        product.IsConsignment = consigned;
    }
}

// The controls run their own actions.
void ProductDialog::actionPerformed(ActionEvent&) {}

// Every button arrives here with its command. The dialogs for inventory, parts, combo items and
// costing work on the product's marluid, so they are refused with a message while there is none.
// Combo Items needs this most, since a tick alone enables its button on a product not yet stored.
void ProductDialog::runCommand(Command command) {
    const bool saved = !product.marluid.isEmpty();
    switch (command) {
    case kSaveAndClose:
        saveProduct(1);
        break;
    case kSave:
        saveProduct(0);
        break;
    case kClose:
        // In the restaurant edition the button's caption is the state: "Cancel", set by openItem
        // and newProduct, means the detail card is open and leads back to the items, while "Close"
        // ends the dialog. A new wording has to be changed in all these places.
        if (App_Software::getInstance().isRestaurantEdition() &&
            m_buttons[kClose].getText().equalsIgnoreCaseChars(L"Cancel"))
            restaurantCancel();
        else
            closeWithoutSaving();
        break;
    case kRenameSku:
        renameSku();
        break;
    case kEditProduct:
        editProduct();
        break;
    case kNewProduct:
        newProduct();
        break;
    case kRecalculate:
        recalculate();
        break;
    case kConsignmentDetail:
        editConsignmentDetail();
        break;
    case kCustomFields:
        editCustomFields();
        break;
    case kRearrangeCategories:
        rearrangeCategories();
        break;
    case kRearrangeItems:
        rearrangeItems();
        break;
    // Two buttons share this step, one below the category menu and one beside the form's category
    // list.
    case kAddCategory:
    case kAddCategoryPlus:
        addCategory();
        break;
    case kRenameCategory:
        renameCategory();
        break;
    case kDeleteCategory:
        deleteCategory();
        break;
    case kAddDepartment:
        addDepartment();
        break;
    case kProductInventory:
        if (!saved) {
            ::showErrorMessage(this, L"You must select an existing product before you can enter inventory",
                               marlString());
        } else {
            ProductInventoryDialog inventory(product.marluid);
            inventory.showModal(this);
        }
        break;
    case kProductParts:
        if (!saved) {
            ::showErrorMessage(this, L"You must select an existing product before you can enter/update skus",
                               marlString());
        } else {
            ProductPartsDialog parts(product.marluid);
            parts.showModal(this);
        }
        break;
    case kComboItems:
        if (!saved) {
            ::showErrorMessage(this, L"You must select a product first", marlString());
        } else {
            ProductComboItemsDialog combo(product.marluid, product.Name);
            combo.showModal(this);
        }
        break;
    case kCostBreakdown:
        if (!saved) {
            ::showErrorMessage(this, L"You must select an existing product to specify costing information",
                               marlString());
        } else {
            ProductCostingDialog costing(product.marluid);
            costing.showModal(this);
        }
        break;
    case kSelect:
        selectProduct();
        break;
    // This is the number of commands and belongs to no button; it is listed so that the switch
    // covers the value too.
    case kCommandCount:
        break;
    }
}
