#include "App_PromotionDialog.h"

#include "EmployeePermissionsRecord.h"
#include "EntryDates.h"
#include "ProductRecord.h"
#include "PromotionRecord.h"
#include "RecordSelector.h"
#include "SalesScreenParts.h"
#include "UserRights.h"
#include "marlDates.h"
#include "marlMessageBox.h"
#include "marlNumberEntry.h"
#include "marlTablePanel.h"
#include "marlTextDialogs.h"

namespace {

const wchar_t* const kNeverExpires = L"20991231";
const wchar_t* const kNeverExpiresText = L"12/31/2099";

marlString trimmed(marlString text) {
    text.trim();
    return text;
}

} // namespace

App_PromotionDialog::App_PromotionDialog(int fullMode, const marlString& promotionNativeId)
    : mode(fullMode), openPromotionId(promotionNativeId) {
    buildControls();
    numberField.setMaxLength(PromotionRecord::columnWidth(L"PromotionNumber"));
    nameField.setMaxLength(PromotionRecord::columnWidth(L"PromotionName"));
    rateField.setHoldsNumber(1);
}

App_PromotionDialog::~App_PromotionDialog() = default;

void App_PromotionDialog::open(marlComponent& parent) {
    if (!getUserRights().DiscountOrders) {
        ::showErrorMessage(&parent, kUnauthorizedText, kUnauthorizedTitle);
        return;
    }
    App_PromotionDialog dialog(1, marlString());
    dialog.showModal(&parent);
}

void App_PromotionDialog::buildControls() {
    setTitle(L"Promotion Entry");
    setCentered(1);
    setHandlesEnterKey(1);
    setHandlesEscapeKey(1);
    setUpButtons({
        {&saveButton, L"Save", L"ok.gif", [this] { save(); }},
        {&closeButton, L"Close", L"close.gif", [this] { close(); }},
        {&selectButton, L"Select Promotion", L"find.gif", [this] { selectPromotion(); }},
        {&findButton, L"Find Promotion#", L"find.gif", [this] { findPromotion(); }},
        {&newButton, L"New Promotion", L"find.gif", [this] { newPromotion(); }},
        {&deleteButton, L"Delete Promotion", L"delete.gif", [this] { deletePromotion(); }},
        {&attachButton, L"Attach to Product", L"select.gif", [this] { attachProduct(); }},
        {&detachButton, L"Detach from Product", L"delete.gif", [this] { detachProduct(); }},
    });
    numberLabel.setText(L"Promotion Number.:");
    nameLabel.setText(L"Promotion Name:");
    effectiveLabel.setText(L"Effective Date:");
    expirationLabel.setText(L"Expiration Date:");
    rateLabel.setText(L"Discount Rate:");
    productLabel.setText(L"Limit to Product:");
    // Shown and read month first whatever the display format, so what is shown is what is stored.
    effectiveField.setMask(L"##/##/####");
    effectiveField.setText(todayEntryText());
    expirationField.setMask(L"##/##/####");
    expirationField.setText(kNeverExpiresText);
    percentageBox.setText(L"Discount Rate is Percentage");
    productField.setEnabled(0);
}

void App_PromotionDialog::windowCreated(WindowEvent&) {
    const bool full = mode == 1;
    setSize(750, full ? 400 : 375);
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(20, 20, 20, 20);
        for (int width : {180, 160, 160, 80, 80})
            panel->addColumn(width, -1);
        if (full) {
            const int top = panel->addRow(30, -1);
            panel->addComponent(&newButton, 1, top, 1, 1, -1);
            panel->addComponent(&selectButton, 2, top, 1, 1, -1);
            panel->addComponent(&findButton, 3, top, 2, 1, -1);
        }
        int at = panel->addRow(30, -1);
        panel->addComponent(&numberLabel, 0, at, 1, 1, -1);
        panel->addComponent(&numberField, 1, at, 2, 1, -1);
        at = panel->addRow(30, -1);
        panel->addComponent(&nameLabel, 0, at, 1, 1, -1);
        panel->addComponent(&nameField, 1, at, 4, 1, -1);
        at = panel->addRow(30, -1);
        panel->addComponent(&productLabel, 0, at, 1, 1, -1);
        panel->addComponent(&productField, 1, at, 1, 1, -1);
        panel->addComponent(&attachButton, 2, at, 1, 1, -1);
        panel->addComponent(&detachButton, 3, at, 2, 1, -1);
        at = panel->addRow(30, -1);
        panel->addComponent(&effectiveLabel, 0, at, 1, 1, -1);
        panel->addComponent(&effectiveField, 1, at, 1, 1, -1);
        at = panel->addRow(30, -1);
        panel->addComponent(&expirationLabel, 0, at, 1, 1, -1);
        panel->addComponent(&expirationField, 1, at, 1, 1, -1);
        at = panel->addRow(30, -1);
        panel->addComponent(&rateLabel, 0, at, 1, 1, -1);
        panel->addComponent(&rateField, 1, at, 1, 1, -1);
        at = panel->addRow(30, -1);
        panel->addComponent(&percentageBox, 1, at, 4, 1, -1);
        panel->addRow(10, -1);
        at = panel->addRow(30, -1);
        if (full)
            panel->addComponent(&deleteButton, 1, at, 1, 1, -1);
        panel->addComponent(&saveButton, 3, at, 1, 1, -1);
        panel->addComponent(&closeButton, 4, at, 1, 1, -1);
    }
    if (!full)
        for (marlButton* hidden : {&newButton, &selectButton, &findButton, &deleteButton})
            hidden->setVisible(0);
    saved = 0;
    percentageBox.setChecked(1);
    currentPromotionUid = marlString();
    if (!openPromotionId.isEmpty()) {
        PromotionRecord promotion;
        if (promotion.loadByNativeId(openPromotionId))
            showPromotion(promotion);
    }
    deleteButton.setEnabled(currentPromotionUid.isEmpty() ? 0 : 1);
    setFocusTo(&numberField);
}

void App_PromotionDialog::onDefaultAction() {
    save();
}

void App_PromotionDialog::onCancel() {
    close();
}

void App_PromotionDialog::setEditable(int flag) {
    for (marlComponent* entry :
         std::initializer_list<marlComponent*>{&numberField, &nameField, &effectiveField, &expirationField,
                                               &rateField, &percentageBox, &productField})
        entry->setEnabled(flag);
    // The product is chosen with its buttons, never typed.
    productField.setEnabled(0);
    deleteButton.setEnabled(currentPromotionUid.isEmpty() ? 0 : 1);
}

int App_PromotionDialog::save() {
    const marlString number = trimmed(numberField.getText());
    if (!currentPromotionUid.isEmpty()) {
        showErrorMessage(L"You may not update existing Promotion", marlString());
        return 0;
    }
    if (number.isEmpty()) {
        showErrorMessage(L"You must enter the Promotion number", marlString());
        return 0;
    }
    PromotionRecord existing;
    if (existing.loadByPromotionNumber(number)) {
        showErrorMessage(L"The Promotion number you have entered is already in use.",
                         L"Duplicate Promotion number found");
        return 0;
    }
    PromotionRecord promotion;
    marlString today;
    getTodayDate(today);
    // A promotion whose start is left open starts today, not in 2099.
    if (!entryDateToStoredDate(effectiveField.getValue(), today, promotion.EffectiveDate) ||
        !entryDateToStoredDate(expirationField.getValue(), kNeverExpires, promotion.ExpirationDate)) {
        showErrorMessage(kInvalidEntryDateText, marlString());
        return 0;
    }
    promotion.PromotionNumber = number;
    promotion.PromotionName = nameField.getText();
    NumberField rate;
    rate.name = rateLabel.getText();
    rate.emptyIsZero = true; // the record says a rate is wanted
    if (!readNumberEntry(this, rate, rateField.getText(), promotion.DiscountRate))
        return 0;
    promotion.DiscountRateIsPercentagePoint = percentageBox.isChecked() ? 1 : 0;
    promotion.ProductID = trimmed(productUid);
    marlString error;
    if (!promotion.save(error)) {
        showErrorMessage(error, marlString());
        return 0;
    }
    currentPromotionUid = promotion.marluid;
    setEditable(0);
    numberField.setEnabled(0);
    savedPromotionNumber = number;
    saved = 1;
    closeWindow();
    return 1;
}

void App_PromotionDialog::close() {
    saved = 0;
    closeWindow();
}

void App_PromotionDialog::showPromotion(const PromotionRecord& promotion) {
    numberField.setText(promotion.PromotionNumber);
    nameField.setText(promotion.PromotionName);
    effectiveField.setText(storedDateToEntryText(promotion.EffectiveDate));
    expirationField.setText(storedDateToEntryText(promotion.ExpirationDate));
    rateField.setText(marlString::fromDouble(promotion.DiscountRate, 2));
    percentageBox.setChecked(promotion.DiscountRateIsPercentagePoint ? 1 : 0);
    productUid = promotion.ProductID;
    productField.setText(promotion.ProductID);
    ProductRecord product;
    if (!productUid.isEmpty() && product.loadByUid(productUid))
        productField.setText(product.Name);
    currentPromotionUid = promotion.marluid;
    setEditable(0);
}

void App_PromotionDialog::newPromotion() {
    for (marlTextField* field : {&numberField, &nameField, &rateField, &productField})
        field->setText(marlString());
    // The opening texts, so that a promotion saved untouched starts today and never expires.
    effectiveField.setText(todayEntryText());
    expirationField.setText(kNeverExpiresText);
    percentageBox.setChecked(1);
    openPromotionId = currentPromotionUid = productUid = marlString();
    setEditable(1);
}

void App_PromotionDialog::showFound(const PromotionRecord& promotion, int found,
                                    const wchar_t* missingTitle) {
    if (!found) {
        showErrorMessage(L"Not found!", missingTitle);
        return;
    }
    showPromotion(promotion);
}

void App_PromotionDialog::selectPromotion() {
    RecordSelector selector;
    marlString number;
    marlString text;
    if (!selector.SelectPromotion(this, number, text, marlString()))
        return;
    PromotionRecord promotion;
    showFound(promotion, promotion.loadByPromotionNumber(number), L"Promotion Number not found");
}

void App_PromotionDialog::findPromotion() {
    marlString number;
    if (!marlGetStringDialog::askString(this, L"Promotion Number", number, 0, L"Promotion Number", -1, -1))
        return;
    number.trim();
    if (number.isEmpty()) {
        showErrorMessage(L"Invalid promotion number", marlString());
        return;
    }
    PromotionRecord promotion;
    showFound(promotion, promotion.loadByPromotionNumber(number), L"Promotion not found");
}

void App_PromotionDialog::attachProduct() {
    RecordSelector selector;
    marlString uid;
    marlString name;
    if (!selector.SelectProduct(this, uid, name, 1))
        return;
    productUid = uid;
    productField.setText(name);
}

void App_PromotionDialog::detachProduct() {
    productUid = marlString();
    productField.setText(marlString());
}

void App_PromotionDialog::deletePromotion() {
    if (currentPromotionUid.isEmpty())
        return;
    if (askQuestion(L"Are you sure you want to delete this promotion from the system?", L"Confirm Deletion",
                    QuestionYesNo) != AnswerYes)
        return;
    if (!PromotionRecord::remove(currentPromotionUid)) {
        showErrorMessage(L"Error deleting this promotion", marlString());
        return;
    }
    newPromotion();
}
