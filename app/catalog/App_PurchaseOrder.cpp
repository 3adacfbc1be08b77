/*
 * Edits a purchase order to one supplier and saves, deletes, prints or emails it. The
 * purchaseOrder member holds the order as last loaded, started or saved, while linesGrid holds the
 * lines being worked on; saveOrder carries the grid back into a record. linesModified joins the
 * grid's own edit mark with m_linesChanged, and that answer decides whether leaving asks about
 * changes and whether output is allowed. Printing and emailing read purchaseOrder, not the grid,
 * so they refuse an order with pending changes. The dialog class adds the buttons and lets the
 * panel decide whether the window may close.
 */
#include "App_PurchaseOrder.h"

#include "CatalogDialogParts.h"
#include "DocumentPages.h"
#include "EmailSettings.h"
#include "EmployeePermissionsRecord.h"
#include "FixedBusinessProfile.h"
#include "ProductRecord.h"
#include "PurchaseOrderDetailRecord.h"
#include "PurchaseOrderPrint.h"
#include "RecordSelector.h"
#include "RecordStore.h"
#include "SupplierRecord.h"
#include "UserRights.h"
#include "marlEmail.h"
#include "marlFile.h"
#include "marlMessageBox.h"
#include "marlTextDialogs.h"
#include "marlTheme.h"

#include <cmath>

namespace {

constexpr int F = marlTablePanel::FILL;
// The numbers must agree with the text keys in buildContents: "13" there is kSave here. A key with
// no matching constant falls to the default case of runMenuCommand and does nothing.
constexpr int kNewOrder = 1;
constexpr int kFindOrder = 2;
constexpr int kFindOrderByNumber = 3;
constexpr int kAddItem = 6;
constexpr int kDeleteItem = 7;
constexpr int kSave = 13;
constexpr int kPrint = 26;
constexpr int kEmail = 27;

// Drops the fraction instead of rounding: 12.9 becomes "12". Used for the quantities shown in the
// grid, which are whole numbers there.
marlString wholeText(double value) {
    return marlString::fromLong(static_cast<long>(std::trunc(value)));
}

// The whole number the text starts with; 0 for text that starts with no number.
long leadingWhole(const marlString& text) {
    // "12" gives 12 and "12.7" also gives 12, since trunc cuts toward zero.
    return static_cast<long>(std::trunc(text.toDouble(-1)));
}

// Lets saveOrder read a cell inside an argument list; hidden columns such as ProductID are read by
// name like the visible ones.
marlString cellText(marlGrid& grid, int64_t row, const wchar_t* column) {
    marlString value;
    grid.getValueByColumnName(row, column, value);
    return value;
}

// A line break in the address would let it write further commands to the mail server.
bool holdsLineBreak(const marlString& text) {
    return text.contains(L"\r", true) || text.contains(L"\n", true);
}

} // namespace

App_PurchaseOrder::App_PurchaseOrder() {
    // Starts with no order: an empty marluid is what deleteOrder and checkSavedForOutput take as
    // "not saved".
    purchaseOrder.clear();
    buildContents();
    layoutContents();
}

App_PurchaseOrder::~App_PurchaseOrder() = default;

void App_PurchaseOrder::buildContents() {
    m_supplierLabel.setText(L"Selected Supplier:");
    m_supplierLabel.setAlignment(AlignLeft);
    // The supplier is shown, never typed. It is set by newOrder or comes with a loaded order.
    supplierNameField.setEnabled(0);

    marlColor fill;
    marlColor text;
    getThemeBackgroundColor(fill);
    getThemeForegroundColor(text);
    actionMenu.setItemHeight(40);
    actionMenu.setAction([this](ActionEvent& event) { runMenuCommand(event.getCode()); });
    actionMenu.addItem(L"New Order", L"1", marlString(), fill, text);
    actionMenu.addItem(L"Find Order", L"2", marlString(), fill, text);
    actionMenu.addItem(L"Find Order By Number", L"3", marlString(), fill, text);
    actionMenu.addSeparator();
    actionMenu.addItem(L"Add Item", L"6", marlString(), fill, text);
    actionMenu.addItem(L"Delete Item", L"7", marlString(), fill, text);
    actionMenu.addSeparator();
    actionMenu.addItem(L"Save", L"13", marlString(), fill, text);
    actionMenu.addItem(L"Print", L"26", marlString(), fill, text);
    actionMenu.addItem(L"Email Order", L"27", marlString(), fill, text);

    linesGrid.setTitle(L"PURCHASE ORDER");
    linesGrid.setRowHeaderShown(0);
    linesGrid.addColumn({.name = L"Sku", .caption = L"Sku", .width = 20, .editable = 1});
    linesGrid.addColumn({.name = L"SupplierSku", .caption = L"Supplier<br>Sku", .width = 20, .editable = 1});
    linesGrid.addColumn({.name = L"Name", .caption = L"Name", .width = 30, .editable = 1});
    linesGrid.addColumn({.name = L"OrderQuantity",
                         .caption = L"Ordered<br>Qty",
                         .width = 10,
                         .alignment = AlignCentre,
                         .editable = 1});
    // Received quantity is not marked editable, unlike the ordered quantity beside it: goods are
    // received elsewhere, and this editor just shows the figure.
    linesGrid.addColumn(
        {.name = L"ReceivedQuantity", .caption = L"Received<br>Qty", .width = 10, .alignment = AlignCentre});
    linesGrid.addColumn({.name = L"UnitCost",
                         .caption = L"Unit Cost",
                         .width = 10,
                         .alignment = AlignRight,
                         .editable = 1,
                         .type = kGridDecimal});
    // Hidden keys: itemid takes the stored line's marluid, and ProductID links the line to its
    // product. saveOrder needs ProductID, so the column must stay although nobody sees it.
    linesGrid.addColumn({.name = L"itemid", .caption = L"itemid", .width = 30, .visible = 0});
    linesGrid.addColumn({.name = L"ProductID", .caption = L"ProductID", .width = 30, .visible = 0});
    // Typed text is limited to what the detail table's columns hold, so a long name is stopped in
    // the cell and not at the save.
    for (const wchar_t* text : {L"Sku", L"SupplierSku", L"Name"})
        linesGrid.setColumnMaxLength(text, PurchaseOrderDetailRecord::columnWidth(text));
    // Marks the ordered quantity as a whole number; saveOrder has the grid check its number cells
    // before it reads them.
    NumberField ordered;
    ordered.whole = true;
    linesGrid.setColumnNumber(L"OrderQuantity", ordered);
}

void App_PurchaseOrder::layoutContents() {
    // The grid spans the first three columns below the supplier row, the 10 wide column is a gap,
    // and the menu takes the last one.
    for (int width : {120, 300, F, 10, 180})
        addColumn(width, -1);
    for (int height : {30, 10, F})
        addRow(height, -1);
    addComponent(&m_supplierLabel, 0, 0, 1, 1, -1);
    addComponent(&supplierNameField, 1, 0, 1, 1, -1);
    addComponent(&linesGrid, 0, 2, 3, 1, -1);
    addComponent(&actionMenu, 4, 2, 1, 1, -1);
}

// Both marks have to go together. linesModified is true if either is set, so clearing one alone
// would leave the order looking changed.
void App_PurchaseOrder::clearLinesModified() {
    linesGrid.clearModified();
    m_linesChanged = 0;
}

// The menu runs its own commands.
void App_PurchaseOrder::actionPerformed(ActionEvent&) {}

void App_PurchaseOrder::runMenuCommand(int64_t code) {
    switch (code) {
    case kNewOrder:
        newOrder();
        break;
    case kFindOrder:
        findOrder();
        break;
    case kFindOrderByNumber:
        findOrderByNumber();
        break;
    case kAddItem:
        addItem();
        break;
    case kDeleteItem:
        deleteSelectedLine();
        break;
    case kSave:
        saveOrder();
        break;
    case kPrint:
        printOrder();
        break;
    case kEmail:
        emailOrder();
        break;
    default:
        break;
    }
}

// Gives 1 when the shown order may be replaced or closed. Answering Yes makes the save decide: if
// saveOrder refuses, for instance over a bad number cell, the result is 0 and the user stays with
// the changes.
int App_PurchaseOrder::canLeavePanel() {
    if (!linesModified())
        return 1;
    // Cancel, which Escape answers, keeps the order and its changes on the screen.
    const int answer = ::askQuestion(this, L"This order has been modified, SAVE CHANGES?", L"SAVE CHANGES?",
                                     QuestionYesNoCancel);
    if (answer == AnswerNo)
        return 1;
    return answer == AnswerYes ? saveOrder() : 0;
}

void App_PurchaseOrder::newOrder() {
    // Replacing the shown order asks about its changes first.
    if (!canLeavePanel())
        return;
    // The supplier is chosen before anything is cleared, so cancelling the selector leaves the
    // shown order in place. The last argument passes on whether this user may edit suppliers.
    RecordSelector selector;
    marlString key;
    marlString name;
    if (!selector.SelectSupplier(this, key, name, getUserRights().EditSuppliers ? 1 : 0))
        return;
    // From here the order exists only in memory. It has a supplier but no marluid until saveOrder
    // stores it, and it counts as unmodified until a line is added.
    purchaseOrder.clear();
    purchaseOrder.SupplierID = key;
    linesGrid.removeAllRows();
    linesGrid.setTitle(L"O R D E R # (New Order)");
    showSupplier(purchaseOrder.SupplierID);
    clearLinesModified();
    repaint();
}

void App_PurchaseOrder::findOrder() {
    if (!canLeavePanel())
        return;
    // The question about changes has been settled by now, so loadOrder can replace the grid
    // without asking again.
    RecordSelector selector;
    marlString key;
    marlString text;
    if (selector.SelectPurchaseOrder(this, key, text))
        loadOrder(key);
}

void App_PurchaseOrder::findOrderByNumber() {
    if (!canLeavePanel())
        return;
    marlString number;
    if (marlGetStringDialog::askString(this, L"Order Number:", number, 0, marlString(), -1, -1))
        loadOrderByNumber(number);
}

int App_PurchaseOrder::loadOrder(const marlString& uid) {
    // The loaders empty their record before they search: a miss must not empty the shown order.
    PurchaseOrderHeaderRecord loaded;
    if (uid.isEmpty() || !loaded.loadByUid(uid))
        return 0;
    // The record is replaced as a whole and then drawn. showOrder reads only the purchaseOrder
    // member, so this assignment must come first.
    purchaseOrder = loaded;
    showOrder();
    return 1;
}

int App_PurchaseOrder::loadOrderByNumber(const marlString& number) {
    PurchaseOrderHeaderRecord loaded;
    if (number.isEmpty() || !loaded.loadByNativeId(number))
        return 0;
    purchaseOrder = loaded;
    showOrder();
    return 1;
}

// Rebuilds the grid from purchaseOrder, one row a detail line. Anything in the grid that was not
// saved is lost, so callers settle pending changes before they get here.
void App_PurchaseOrder::showOrder() {
    linesGrid.removeAllRows();
    linesGrid.setTitle(L"O R D E R # " + purchaseOrder.NativeID);
    for (const PurchaseOrderDetailRecord& line : purchaseOrder.details) {
        // Cells are filled by column name, so the columns can be reordered in buildContents
        // without touching this loop.
        const int64_t row = linesGrid.sourceAppendRow(0);
        linesGrid.setValueAt(row, L"itemid", line.marluid);
        linesGrid.setValueAt(row, L"ProductID", line.ProductID);
        linesGrid.setValueAt(row, L"Sku", line.Sku);
        linesGrid.setValueAt(row, L"SupplierSku", line.SupplierSku);
        linesGrid.setValueAt(row, L"Name", line.Name);
        linesGrid.setValueAt(row, L"OrderQuantity", wholeText(line.OrderQuantity));
        linesGrid.setValueAt(row, L"ReceivedQuantity", wholeText(line.ReceivedQuantity));
        linesGrid.setValueAt(row, L"UnitCost", marlString::fromDouble(line.UnitCost, 2));
    }
    showSupplier(purchaseOrder.SupplierID);
    // Comes after the rows are filled, so that an order just loaded starts out unmodified whatever
    // the filling did to the grid's mark.
    clearLinesModified();
    repaint();
}

void App_PurchaseOrder::showSupplier(const marlString& supplierId) {
    // Blanked first, so an unknown or empty supplier leaves the field empty instead of showing the
    // supplier of the order before.
    supplierNameField.setText(marlString());
    SupplierRecord supplier;
    if (!supplierId.isEmpty() && supplier.loadByUid(supplierId))
        supplierNameField.setText(supplier.Name);
}

void App_PurchaseOrder::addItem() {
    RecordSelector selector;
    marlString key;
    marlString name;
    // Only stock goods are ordered from a supplier.
    if (!selector.SelectProduct(this, key, name, 1))
        return;
    // The selector hands back only a key and a name; the Skus for the new line come from the
    // product record.
    ProductRecord product;
    if (!product.loadByUid(key)) {
        ::showErrorMessage(this, L"Error loading the selected product profile", marlString());
        return;
    }
    // The line is added to the grid alone and reaches the database with saveOrder. Quantity and
    // cost start at 0 for the user to fill in.
    const int64_t row = linesGrid.sourceAppendRow(0);
    linesGrid.setValueAt(row, L"Sku", product.Sku);
    // A product without a ManufacturerSku uses its own Sku for the supplier too: Sku "A10" with an
    // empty ManufacturerSku gives "A10" in both columns.
    linesGrid.setValueAt(row, L"SupplierSku",
                         product.ManufacturerSku.isEmpty() ? product.Sku : product.ManufacturerSku);
    linesGrid.setValueAt(row, L"ProductID", product.marluid);
    linesGrid.setValueAt(row, L"Name", product.Name);
    linesGrid.setValueAt(row, L"OrderQuantity", L"0");
    linesGrid.setValueAt(row, L"UnitCost", L"0");
    // Set by hand so that an added row counts as a change even before a cell in it is edited.
    m_linesChanged = 1;
}

void App_PurchaseOrder::deleteSelectedLine() {
    const int64_t row = linesGrid.getSelectedRow();
    // Covers both no selection, which is negative, and a row number past the end of the grid.
    if (row < 0 || row >= linesGrid.sourceGetRowCount())
        return;
    if (::askQuestion(this, L"Delete selected item?", L"Confirm Deletion", QuestionYesNo) != AnswerYes)
        return;
    // The stored order still has the line until the next save. The change is marked only if the
    // grid did remove the row.
    if (linesGrid.deleteRow(row))
        m_linesChanged = 1;
}

int App_PurchaseOrder::saveOrder() {
    // Has to pass before the cells are converted, because the conversions below report no bad text
    // themselves.
    if (!linesGrid.checkNumberCells())
        return 0;
    // The record is rebuilt from the grid; on a refused save the shown order stays as it was.
    PurchaseOrderHeaderRecord order = purchaseOrder;
    // The copy keeps the header, with its key and supplier, while its lines are dropped and added
    // again in grid order. A line deleted from the grid is simply not added back.
    order.removeAllDetails();
    for (int64_t row = 0; row < linesGrid.sourceGetRowCount(); ++row)
        order.addDetail(cellText(linesGrid, row, L"ProductID"), cellText(linesGrid, row, L"Sku"),
                        cellText(linesGrid, row, L"SupplierSku"), cellText(linesGrid, row, L"Name"),
                        static_cast<double>(leadingWhole(cellText(linesGrid, row, L"OrderQuantity"))),
                        cellText(linesGrid, row, L"UnitCost").toDouble(-1));
    marlString error;
    if (!order.save(error)) {
        ::showErrorMessage(this, error, L"Error Saving the Order");
        return 0;
    }
    // What was received stays with the stored lines; the loaded order shows it.
    PurchaseOrderHeaderRecord stored;
    // The order is read again after the save. If that read fails, the copy just saved is used, so
    // purchaseOrder matches the save either way.
    purchaseOrder = stored.loadByUid(order.marluid) ? stored : order;
    clearLinesModified();
    // An order saved for the first time gets its number into the title here, in place of "(New
    // Order)".
    linesGrid.setTitle(L"O R D E R # " + purchaseOrder.NativeID);
    ::showInformationMessage(this, L"Purchase order saved!", marlString());
    return 1;
}

int App_PurchaseOrder::deleteOrder() {
    // An order that was never saved has no marluid, so there is nothing in the database to delete.
    if (purchaseOrder.marluid.isEmpty()) {
        ::showErrorMessage(this, L"No purchase order is currently selected", marlString());
        return 0;
    }
    if (::askQuestion(this, L"Are you sure you want to permanently delete this order?", L"Confirm Deletion",
                      QuestionYesNo) != AnswerYes)
        return 0;
    if (!PurchaseOrderHeaderRecord::removeWithDetails(purchaseOrder.marluid)) {
        ::showErrorMessage(this, L"Error deleteing selected order", marlString());
        return 0;
    }
    // Once the record is gone, the panel goes back to an empty state. The change marks are cleared
    // as well, so closing the window doesn't offer to save the deleted order.
    linesGrid.removeAllRows();
    linesGrid.setTitle(L"No order is currently selected");
    purchaseOrder.clear();
    supplierNameField.setText(marlString());
    clearLinesModified();
    repaint();
    ::showErrorMessage(this, L"Order Deleted", marlString());
    return 1;
}

// The caller supplies both texts, so printing and emailing can share the rule. The missing key is
// tested first: a new order with lines added gets the "unsaved" message, not the "modified" one.
bool App_PurchaseOrder::checkSavedForOutput(const wchar_t* unsavedText, const wchar_t* modifiedText) {
    if (purchaseOrder.marluid.isEmpty()) {
        ::showErrorMessage(this, unsavedText, marlString());
        return false;
    }
    if (linesModified()) {
        ::showErrorMessage(this, modifiedText, marlString());
        return false;
    }
    return true;
}

// Builds the page, finds the folder and writes the bytes in turn; a failure at any step gives an
// empty path, which emailOrder takes as a reason to stop.
marlString App_PurchaseOrder::writeOrderPage() {
    const marlString html = buildPurchaseOrderHtml(purchaseOrder);
    if (html.isEmpty())
        return marlString();
    const marlString folder = marlFile::getTempFolder();
    if (folder.isEmpty())
        return marlString();
    const marlString path = folder + L"PORDER.html";
    // The text is turned into bytes before writing, so the length passed on is that of the encoded
    // page, not its number of characters.
    const std::string bytes = documentPageBytes(html);
    if (!marlFile::writeFileBytes(path, bytes.data(), static_cast<uint32_t>(bytes.size())))
        return marlString();
    return path;
}

void App_PurchaseOrder::printOrder() {
    if (!checkSavedForOutput(L"Only saved orders can be printed",
                             L"Only saved orders can be printed, please save the current order first."))
        return;
    marlString error;
    // A false result with no error text ends quietly; a box appears only when there is something
    // to say.
    if (!printPurchaseOrder(purchaseOrder, error) && !error.isEmpty())
        ::showErrorMessage(this, error, L"Print");
}

void App_PurchaseOrder::emailOrder() {
    if (!checkSavedForOutput(L"Only saved orders can be emailed",
                             L"Only saved orders can be emailed, please save the current order first."))
        return;
    // The page is written and the mail settings are loaded before the user is asked for an
    // address, so nobody types one for a mail that can't be prepared.
    const marlString path = writeOrderPage();
    if (path.isEmpty())
        return;
    EmailProfile profile;
    if (!LoadEmailSettings(profile))
        return;
    SupplierRecord supplier;
    marlString recipient;
    if (supplier.loadByUid(purchaseOrder.SupplierID))
        recipient = supplier.ContactEmail;
    else
        ::showErrorMessage(this,
                           L"Error retrieving the email address of the selected supplier, you will next be "
                           L"prompted to enter the email address manually",
                           L"Database Retrieval Error");
    // The prompt serves two cases: the supplier could not be loaded, or it was loaded but has no
    // ContactEmail. With an address on file the user isn't asked.
    if (recipient.isEmpty() &&
        !marlGetStringDialog::askString(this, L"Supplier Email Address:", recipient, 0, marlString(), -1, -1))
        return;
    if (recipient.isEmpty())
        return;
    // Tested after both sources have come together, so an address from the supplier record is
    // checked as well as a typed one.
    if (holdsLineBreak(recipient)) {
        ::showErrorMessage(this, L"The email address is not valid", L"Error sending email");
        return;
    }
    // Stays empty when there is no SQL database. The mail still goes out, with nothing after
    // "from" in its subject.
    marlString companyName;
    if (marlDatabase* database = RecordStore::sqlDatabase()) {
        FixedBusinessProfile business;
        // Cleared before the read because the outcome of getBusinessProfile isn't looked at;
        // fields that it leaves alone then hold no leftover bytes.
        clearFixedBusinessProfile(business);
        getBusinessProfile(*database, business);
        companyName = marlString(business.companyName);
    }
    marlEmail mailer;
    // The profile is applied to the mailer before the page is attached and the mail is sent, as
    // the sending depends on those settings.
    applyEmailProfile(profile, mailer);
    mailer.addAttachment(path);
    if (mailer.send(recipient, L"Purchase order from " + companyName, L"Purchase Order attached"))
        ::showErrorMessage(this, L"Email sent to " + recipient, L"Email sent...");
    else
        ::showErrorMessage(this, mailer.getErrorText(), L"Error sending email");
}

App_PurchaseOrderDialog::App_PurchaseOrderDialog() {
    setTitle(L"Purchase Order");
    // Deleting leaves the window open on an empty panel; the other two buttons close it.
    prepareCatalogButton(m_delete, L"Delete Order", L"delete.gif", [this] { orderPanel.deleteOrder(); });
    prepareCatalogButton(m_saveAndClose, L"Save and Close", L"ok.gif", [this] { saveAndClose(); });
    prepareCatalogButton(m_close, L"Close", L"cancel.gif", [this] { closeWithoutSaving(); });
}

App_PurchaseOrderDialog::~App_PurchaseOrderDialog() = default;

void App_PurchaseOrderDialog::windowCreated(WindowEvent&) {
    setHandlesEnterKey(1);
    setHandlesEscapeKey(1);
    result = 0;
    if (marlTablePanel* content = getContentPanel()) {
        content->setMargins(20, 20, 20, 20);
        for (int width : {180, F, 180, 100})
            content->addColumn(width, -1);
        for (int height : {F, 15, 30})
            content->addRow(height, -1);
        // The order panel spans all four columns. The buttons sit in the bottom row, with the
        // stretching column keeping Delete apart from the two that close.
        content->addComponent(&orderPanel, 0, 0, 4, 1, -1);
        content->addComponent(&m_delete, 0, 2, 1, 1, -1);
        content->addComponent(&m_saveAndClose, 2, 2, 1, 1, -1);
        content->addComponent(&m_close, 3, 2, 1, 1, -1);
    }
    setSize(1200, 720);
    setCentered(1);
}

// Hands the decision to the panel, so closing the window follows the same save question as
// switching to another order.
int App_PurchaseOrderDialog::canClose(WindowEvent&) {
    return orderPanel.canLeavePanel();
}

void App_PurchaseOrderDialog::onDefaultAction() {
    saveAndClose();
}

void App_PurchaseOrderDialog::onCancel() {
    closeWithoutSaving();
}

void App_PurchaseOrderDialog::saveAndClose() {
    // A refused save keeps the window open with the lines as typed. After a successful one the
    // change marks are clear, so canLeavePanel has nothing left to ask.
    if (!orderPanel.saveOrder())
        return;
    result = 1;
    closeWindow();
}

// Doesn't throw changes away by itself: the question about unsaved lines is left to canClose.
void App_PurchaseOrderDialog::closeWithoutSaving() {
    result = 0;
    closeWindow();
}

// The buttons run their own actions.
void App_PurchaseOrderDialog::actionPerformed(ActionEvent&) {}
