#include "PaymentMethodDialog.h"

#include "PaymentMethodPicture.h"
#include "PaymentMethodRecord.h"
#include "RecordStore.h"
#include "SetupGridColumns.h"
#include "SetupImages.h"
#include "SetupRights.h"
#include "marlFile.h"
#include "marlPicture.h"
#include "marlTablePanel.h"
#include "marlTextDialogs.h"

#include <vector>

namespace {

constexpr int kYes = 1;
constexpr int kYesNo = 5;

bool sameType(const marlString& a, const marlString& b) {
    return !a.isEmpty() && marlString(a).toLower().str() == marlString(b).toLower().str();
}

} // namespace

PaymentMethodDialog::PaymentMethodDialog() {
    buildControls();
}

PaymentMethodDialog::~PaymentMethodDialog() = default;

void PaymentMethodDialog::buildControls() {
    const struct {
        marlButton* button;
        const wchar_t* caption;
        const wchar_t* image;
    } buttons[] = {{&addButton, L"Add Method", L"add.gif"},
                   {&deleteButton, L"Delete Method", L"delete.gif"},
                   {&renameButton, L"Rename Method", L"edit.gif"},
                   {&pictureButton, L"Assign Picture", L"picture.gif"},
                   {&closeButton, L"Close", L"close.gif"}};
    for (const auto& entry : buttons) {
        entry.button->setText(entry.caption);
        entry.button->setImage(setupImagePath(entry.image), 0);
        entry.button->setActionHandler(this);
    }
    nameLabel.setText(L"Name:");
    hintLabel.setText(L"  Cash, Credit Card, Check, Gift Card,...");
    hintLabel.setAlignment(0);
    typeLabel.setText(L"Map to Method Type:");
    grid.setRowHeaderShown(0);
    grid.addColumn(L"paymentmethodicon", marlString(), 1, 4, 0, kGridImage, marlString(), 0, 0, marlColor(),
                   marlColor(), 1, 0, 0, 0, 0, marlString(), marlString(), 0);
    addSetupTextColumn(grid, L"paymentmethodname", L"Method Name", 2, 0, 0);
    addSetupTextColumn(grid, L"paymentmethodtype", L"Method Type", 2, 0, 0);
    addSetupTextColumn(grid, L"paymentmethodid", L"methodid", 1, 0, 0, 0);
    nameField.setMaxLength(80);
    typeBox.removeAllItems();
    std::vector<marlString> types;
    listPaymentTypes(types);
    for (const marlString& type : types)
        typeBox.addItem(type, type, 0);
}

void PaymentMethodDialog::windowCreated(WindowEvent&) {
    result = 0;
    if (!holdsSetupRight(*this, &EmployeePermissionsRecord::EditPaymentMethods)) {
        closeWindow();
        return;
    }
    setTitle(L"Payment Methods Setup");
    setSize(700, 550);
    setCentered(1);
    marlTablePanel* panel = getContentPanel();
    if (panel) {
        panel->setMargins(20, 20, 20, 20);
        for (int width : {180, 180, marlTablePanel::FILL, 5, 100, 100})
            panel->addColumn(width, -1);
        for (int height : {30, 30, 30, 10, marlTablePanel::FILL, 10, 30})
            panel->addRow(height, -1);
        panel->addComponent(&nameLabel, 0, 0, 1, 1, -1);
        panel->addComponent(&nameField, 1, 0, 1, 1, -1);
        panel->addComponent(&hintLabel, 2, 0, 4, 1, -1);
        panel->addComponent(&typeLabel, 0, 1, 1, 1, -1);
        panel->addComponent(&typeBox, 1, 1, 1, 1, -1);
        panel->addComponent(&addButton, 1, 2, 1, 1, -1);
        panel->addComponent(&grid, 0, 4, 6, 1, -1);
        panel->addComponent(&deleteButton, 0, 6, 1, 1, -1);
        panel->addComponent(&renameButton, 1, 6, 1, 1, -1);
        panel->addComponent(&pictureButton, 2, 6, 3, 1, -1);
        panel->addComponent(&closeButton, 5, 6, 1, 1, -1);
    }
    reloadMethods();
}

void PaymentMethodDialog::appendRow(const PaymentMethodRecord& method) {
    const int64_t row = grid.sourceAppendRow(0);
    if (row < 0)
        return;
    grid.setValueAt(row, L"paymentmethodicon", paymentMethodPicturePath(method.Name));
    grid.setValueAt(row, L"paymentmethodname", method.Name);
    grid.setValueAt(row, L"paymentmethodtype", method.PaymentType);
    grid.setValueAt(row, L"paymentmethodid", method.marluid);
}

void PaymentMethodDialog::reloadMethods() {
    grid.setPaintEnabled(0);
    grid.sourceDeleteAllRows();
    std::vector<PaymentMethodRecord> methods;
    loadActivePaymentMethods(methods);
    for (const PaymentMethodRecord& method : methods)
        appendRow(method);
    grid.setPaintEnabled(1);
    grid.repaint();
}

bool PaymentMethodDialog::isProtectedRow(int64_t row) {
    marlString type;
    grid.getValueByColumnName(row, L"paymentmethodtype", type);
    PaymentMethodRecord cash;
    PaymentMethodRecord giftCard;
    const marlString cashType = findCashPaymentMethod(cash) ? cash.PaymentType : marlString();
    const marlString giftCardType = findGiftCardPaymentMethod(giftCard) ? giftCard.PaymentType : marlString();
    return sameType(cashType, type) || sameType(giftCardType, type);
}

void PaymentMethodDialog::addMethod() {
    marlString name = nameField.getText();
    name.trim();
    if (name.isEmpty()) {
        showErrorMessage(L"Please enter the name of the payment method you wish to add", L"No name entered");
        return;
    }
    const marlString type = typeBox.getSelectedKey();
    if (typeBox.getSelectedIndex() < 0 || type.isEmpty()) {
        showErrorMessage(L"Please select the method name to associate with this new payment method",
                         L"No method type selected");
        return;
    }
    PaymentMethodRecord method;
    method.Name = name;
    method.PaymentType = type;
    marlString errorText;
    if (!method.save(errorText)) {
        showErrorMessage(errorText, L"Error");
        return;
    }
    appendRow(method);
    grid.repaint();
    nameField.setText(marlString());
    typeBox.setSelectedIndex(-1);
}

void PaymentMethodDialog::deactivateMethod() {
    const int64_t row = grid.getSelectedRow();
    if (row < 0) {
        showErrorMessage(L"Please select the payment method you wish to deactivate", L"Nothing selected");
        return;
    }
    if (isProtectedRow(row)) {
        showErrorMessage(L"You cannot deactivate the CASH and/or GiftCard payment methods.", L"Warning");
        return;
    }
    if (askQuestion(L"Are you sure you want to deactivate the selected payment method?",
                    L"Confirm Deactivation", kYesNo) != kYes)
        return;
    marlString uid;
    grid.getValueByColumnName(row, L"paymentmethodid", uid);
    if (!PaymentMethodRecord::deactivate(uid)) {
        marlString databaseText;
        RecordStore::failWithDatabaseError(databaseText);
        showErrorMessage(L"Error deactivating selected payment method: " + databaseText, L"Error");
        return;
    }
    grid.deleteRow(row);
    grid.repaint();
    nameField.setText(marlString());
}

void PaymentMethodDialog::renameMethod() {
    const int64_t row = grid.getSelectedRow();
    if (row < 0) {
        showErrorMessage(L"Please select the payment method you wish to rename", L"Nothing selected");
        return;
    }
    if (isProtectedRow(row)) {
        showErrorMessage(L"You cannot rename the CASH and/or GiftCard payment methods.", L"Warning");
        return;
    }
    marlString newName;
    if (!marlGetStringDialog::askString(this, L"New Name", newName, 0, L"Please enter the new name", -1, 400))
        return;
    marlString uid;
    grid.getValueByColumnName(row, L"paymentmethodid", uid);
    PaymentMethodRecord method;
    if (!method.loadByUid(uid)) {
        showErrorMessage(L"Error loading selected payment method info", L"Error");
        return;
    }
    method.Name = newName;
    marlString errorText;
    if (!method.save(errorText)) {
        showErrorMessage(errorText, L"Error");
        return;
    }
    grid.setValueAt(row, L"paymentmethodname", method.Name);
    grid.repaint();
    nameField.setText(marlString());
}

void PaymentMethodDialog::assignPicture() {
    const int64_t row = grid.getSelectedRow();
    if (row < 0) {
        showErrorMessage(L"Please select the payment method to which you wish to assign a picture",
                         L"Nothing selected");
        return;
    }
    std::vector<marlString> files;
    if (!marlFile::showOpenFileDialog(this, files, true, nullptr, nullptr, L"gif", nullptr) ||
        files.empty() || files[0].isEmpty())
        return;
    if (!marlString(files[0]).toLower().str().ends_with(L".gif")) {
        showErrorMessage(L"Only GIF type image files are supported", L"Invalid image type");
        return;
    }
    marlString uid;
    grid.getValueByColumnName(row, L"paymentmethodid", uid);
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
    grid.setValueAt(row, L"paymentmethodicon", target);
    grid.repaint();
}

void PaymentMethodDialog::actionPerformed(ActionEvent& event) {
    const int64_t source = event.getSourceId();
    if (source == addButton.getId())
        addMethod();
    else if (source == deleteButton.getId())
        deactivateMethod();
    else if (source == renameButton.getId())
        renameMethod();
    else if (source == pictureButton.getId())
        assignPicture();
    else if (source == closeButton.getId()) {
        result = 0;
        closeWindow();
    }
}

void PaymentMethodDialog::onDefaultAction() {
    result = 1;
    closeWindow();
}

void PaymentMethodDialog::onCancel() {
    result = 0;
    closeWindow();
}
