/*
 * Supplies a shared list dialog with payment methods: the base class runs the add, edit and delete
 * steps, while the overrides here provide the rows, the checks and the record writes. cells()
 * builds a row in the order of the columns given to the constructor, and the hidden id column
 * leads from a row back to its record. Adding, renaming and deactivating write to the database at
 * once and then adjust the grid or the form. A picture works differently: it is a file located by
 * the method's name, which assignPicture() copies into place without saving a record.
 */
#include "PaymentMethodDialog.h"

#include "PaymentMethodPicture.h"
#include "PaymentMethodRecord.h"
#include "SetupImages.h"
#include "SetupRights.h"
#include "marlFile.h"
#include "marlPicture.h"
#include "marlTablePanel.h"
#include "marlTextDialogs.h"

#include <vector>

namespace {

// Compares two payment types without regard to case, so CASH matches Cash. An empty first argument
// matches nothing: mayChange() passes one when it finds no cash or gift card method, and a row
// with an empty type must not count as protected then. Lowercasing is done on copies, which leaves
// the caller's strings as they were.
bool sameType(const marlString& a, const marlString& b) {
    return !a.isEmpty() && marlString(a).toLower().str() == marlString(b).toLower().str();
}

} // namespace

// The order of the columns here is the order in which cells() must return its values. The id
// column is hidden but needed: it is the key column, and assignPicture() reads the uid of the
// selected row from it. Other methods address cells by these column names, so a renamed column has
// to be renamed there too.
PaymentMethodDialog::PaymentMethodDialog()
    : RecordListDialog({.title = L"Payment Methods Setup",
                        .editUnselected = L"Please select the payment method you wish to rename",
                        .deleteUnselected = L"Please select the payment method you wish to deactivate",
                        .deleteQuestion = L"Are you sure you want to deactivate the selected payment method?",
                        .deleteQuestionTitle = L"Confirm Deactivation",
                        .failureTitle = L"Error",
                        .keyColumn = L"paymentmethodid",
                        .width = 700,
                        .height = 550,
                        .doubleClickEdits = false},
                       {{.name = L"paymentmethodicon", .alignment = AlignCentre, .type = kGridImage},
                        {.name = L"paymentmethodname", .caption = L"Method Name", .width = 2},
                        {.name = L"paymentmethodtype", .caption = L"Method Type", .width = 2},
                        {.name = L"paymentmethodid", .caption = L"methodid", .visible = 0}},
                       {.add = L"Add Method", .edit = L"Rename Method", .remove = L"Delete Method"}) {
    buildControls();
}

PaymentMethodDialog::~PaymentMethodDialog() = default;

// The list's buttons and columns are its own; here the picture button, the add form's controls
// and the types to map to.
void PaymentMethodDialog::buildControls() {
    // The action captures this, which is sound because the button is a member and goes when the
    // dialog goes.
    pictureButton.setText(L"Assign Picture");
    pictureButton.setImage(setupImagePath(L"picture.gif"), 0);
    pictureButton.setAction([this] { assignPicture(); });
    nameLabel.setText(L"Name:");
    hintLabel.setText(L"  Cash, Credit Card, Check, Gift Card,...");
    hintLabel.setAlignment(AlignLeft);
    typeLabel.setText(L"Map to Method Type:");
    // The field takes no more characters than the Name column holds; editEntry() gives its prompt
    // the same limit.
    nameField.setMaxLength(PaymentMethodRecord::columnWidth(L"Name"));
    typeBox.removeAllItems();
    std::vector<marlString> types;
    listPaymentTypes(types);
    // The type serves as both key and text, so the key that addEntry() reads back is the very
    // value stored in PaymentType.
    for (const marlString& type : types)
        typeBox.addItem(type, type, 0);
}

// The result is cleared before the base class runs, so a window closed during its creation already
// reports 0.
void PaymentMethodDialog::windowCreated(WindowEvent& event) {
    result = 0;
    RecordListDialog::windowCreated(event);
}

bool PaymentMethodDialog::mayOpen() {
    return holdsSetupRight(*this, &EmployeePermissionsRecord::EditPaymentMethods);
}

// Six columns by seven rows. Column 3 and rows 3 and 5 are narrow gaps, which is why the picture
// button spans columns 2 to 4 and the close button stands in column 5. Adding a row or column
// means renumbering the positions below it.
void PaymentMethodDialog::layOut(marlTablePanel& panel) {
    panel.setMargins(20, 20, 20, 20);
    for (int width : {180, 180, marlTablePanel::FILL, 5, 100, 100})
        panel.addColumn(width, -1);
    for (int height : {30, 30, 30, 10, marlTablePanel::FILL, 10, 30})
        panel.addRow(height, -1);
    panel.addComponent(&nameLabel, 0, 0, 1, 1, -1);
    panel.addComponent(&nameField, 1, 0, 1, 1, -1);
    panel.addComponent(&hintLabel, 2, 0, 4, 1, -1);
    panel.addComponent(&typeLabel, 0, 1, 1, 1, -1);
    panel.addComponent(&typeBox, 1, 1, 1, 1, -1);
    panel.addComponent(&addButton(), 1, 2, 1, 1, -1);
    // Return in the name adds the method.
    setDefaultButton(&addButton());
    panel.addComponent(&grid(), 0, 4, 6, 1, -1);
    panel.addComponent(&deleteButton(), 0, 6, 1, 1, -1);
    panel.addComponent(&renameButton(), 1, 6, 1, 1, -1);
    panel.addComponent(&pictureButton, 2, 6, 3, 1, -1);
    panel.addComponent(&closeButton(), 5, 6, 1, 1, -1);
}

void PaymentMethodDialog::opened() {
    reloadMethods();
}

// Values in column order: picture, name, type, id. The picture path is worked out from the name
// alone, so two methods of the same name show the same picture.
std::vector<marlString> PaymentMethodDialog::cells(const PaymentMethodRecord& method) {
    return {paymentMethodPicturePath(method.Name), method.Name, method.PaymentType, method.marluid};
}

// Appends without clearing, so the grid has to be empty beforehand; reloadMethods() sees to that.
void PaymentMethodDialog::loadRows() {
    std::vector<PaymentMethodRecord> methods;
    loadActivePaymentMethods(methods);
    for (const PaymentMethodRecord& method : methods)
        appendRow(cells(method));
}

// Painting is off while the rows are replaced, so the half-filled list is not drawn. The two
// setPaintEnabled() calls belong together: a return added between them would leave the grid
// unpainted.
void PaymentMethodDialog::reloadMethods() {
    grid().setPaintEnabled(0);
    grid().sourceDeleteAllRows();
    loadList();
    grid().setPaintEnabled(1);
    grid().repaint();
}

// Protection goes by payment type, not by name or uid: each row mapped to the same type as the
// cash or gift card method is refused, even if it is a second method under another name. Both
// methods are looked up afresh on each call, and one that is not found protects nothing.
bool PaymentMethodDialog::mayChange(int64_t row, Change change) {
    marlString type;
    grid().getValueByColumnName(row, L"paymentmethodtype", type);
    PaymentMethodRecord cash;
    PaymentMethodRecord giftCard;
    const marlString cashType = findCashPaymentMethod(cash) ? cash.PaymentType : marlString();
    const marlString giftCardType = findGiftCardPaymentMethod(giftCard) ? giftCard.PaymentType : marlString();
    if (!sameType(cashType, type) && !sameType(giftCardType, type))
        return true;
    showErrorMessage(change == Change::Edit
                         ? L"You cannot rename the CASH and/or GiftCard payment methods."
                         : L"You cannot deactivate the CASH and/or GiftCard payment methods.",
                     L"Warning");
    return false;
}

// Returns Unchanged when the input is incomplete, after showing its own message, and Failed when
// the save was refused, with the reason in errorText. In both cases the form keeps what was typed.
RecordListDialog::Outcome PaymentMethodDialog::addEntry(marlString& errorText) {
    marlString name = nameField.getText();
    // Outer blanks are dropped before the test, so a name of blanks counts as empty and is not
    // stored.
    name.trim();
    if (name.isEmpty()) {
        showErrorMessage(L"Please enter the name of the payment method you wish to add", L"No name entered");
        return Outcome::Unchanged;
    }
    const marlString type = typeBox.getSelectedKey();
    if (typeBox.getSelectedIndex() < 0 || type.isEmpty()) {
        showErrorMessage(L"Please select the method name to associate with this new payment method",
                         L"No method type selected");
        return Outcome::Unchanged;
    }
    // The row is appended after the save succeeds, so the list shows no method that was not
    // stored, and marluid is read from the saved record.
    PaymentMethodRecord method;
    method.Name = name;
    method.PaymentType = type;
    if (!method.save(errorText))
        return Outcome::Failed;
    appendRow(cells(method));
    nameField.setText(marlString());
    // Clearing the type as well makes the user choose one again for the next method, rather than
    // inherit the last.
    typeBox.setSelectedIndex(-1);
    return Outcome::Saved;
}

// Only the name cell changes: the picture stays under the old name until the list is filled again.
RecordListDialog::Outcome PaymentMethodDialog::editEntry(const marlString& uid, int64_t row,
                                                         marlString& errorText) {
    marlString newName;
    if (!marlGetStringDialog::askString(this, L"New Name", newName, 0, L"Please enter the new name", -1, 400,
                                        PaymentMethodRecord::columnWidth(L"Name")))
        return Outcome::Unchanged;
    // The record is loaded again by its uid rather than built from the grid, so the save writes
    // back its other fields as they were stored.
    PaymentMethodRecord method;
    if (!method.loadByUid(uid)) {
        showErrorMessage(L"Error loading selected payment method info", L"Error");
        return Outcome::Unchanged;
    }
    method.Name = newName;
    if (!method.save(errorText))
        return Outcome::Failed;
    grid().setValueAt(row, L"paymentmethodname", method.Name);
    grid().repaint();
    nameField.setText(marlString());
    return Outcome::Saved;
}

// The form is cleared on success; the grid row is not touched here. A deactivated method is
// missing from the next fill, since loadRows() asks for active methods.
bool PaymentMethodDialog::deleteEntry(const marlString& uid) {
    if (!PaymentMethodRecord::deactivate(uid))
        return false;
    nameField.setText(marlString());
    return true;
}

marlString PaymentMethodDialog::deleteFailureText(const marlString& databaseText) {
    return L"Error deactivating selected payment method: " + databaseText;
}

// Gives the selected method a GIF by copying the chosen file to the path that belongs to the
// method's name.
void PaymentMethodDialog::assignPicture() {
    const int64_t row = grid().getSelectedRow();
    if (row < 0) {
        showErrorMessage(L"Please select the payment method to which you wish to assign a picture",
                         L"Nothing selected");
        return;
    }
    std::vector<marlString> files;
    if (!marlFile::showOpenFileDialog(this, files, true, nullptr, nullptr, L"gif", nullptr) ||
        files.empty() || files[0].isEmpty())
        return;
    // The dialog is asked for gif files, but the name is tested again before copying. It is
    // lowercased first, so LOGO.GIF passes and logo.png is refused.
    if (!marlString(files[0]).toLower().str().ends_with(L".gif")) {
        showErrorMessage(L"Only GIF type image files are supported", L"Invalid image type");
        return;
    }
    // The path is derived from the stored name, not from the grid cell, so the record is loaded
    // first. It is not saved afterwards, as nothing in it changes.
    marlString uid;
    grid().getValueByColumnName(row, L"paymentmethodid", uid);
    PaymentMethodRecord method;
    if (!method.loadByUid(uid)) {
        showErrorMessage(L"Error updating the payment method record", marlString());
        return;
    }
    const marlString target = paymentMethodPicturePath(method.Name);
    marlString error;
    // A copy that cannot be made changes nothing and, as before, says nothing.
    if (target.isEmpty() || !marlPicture::replaceFileWithCopy(files[0], target, error))
        return;
    grid().setValueAt(row, L"paymentmethodicon", target);
    grid().repaint();
}

// Nothing is saved here: additions, renames and deactivations were written when they were made.
void PaymentMethodDialog::onDefaultAction() {
    result = 1;
    closeWindow();
}

// Closing with 0 undoes none of the changes already made in the list.
void PaymentMethodDialog::onCancel() {
    result = 0;
    closeWindow();
}
