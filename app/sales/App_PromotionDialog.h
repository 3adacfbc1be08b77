// "Promotion Entry": creates a promotion (number, name, dates, a percentage or an amount off,
// optionally one product), finds stored ones and deletes them. Promotions are never edited.
#pragma once

#include "marlButton.h"
#include "marlCheckBox.h"
#include "marlDialog.h"
#include "marlLabel.h"
#include "marlMaskedField.h"
#include "marlTextField.h"

class PromotionRecord;

class App_PromotionDialog : public marlDialog {
public:
    App_PromotionDialog(int mode, const marlString& promotionNativeId);
    ~App_PromotionDialog() override;

    // Full mode over the parent for a user who may discount orders; else says why not.
    static void open(marlComponent& parent);

    void windowCreated(WindowEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;

    void setEditable(int flag);
    // 1 when the promotion was stored (the dialog then closes).
    int save();
    void close();
    void showPromotion(const PromotionRecord& promotion);
    void newPromotion();
    void selectPromotion();
    void findPromotion();
    void attachProduct();
    void detachProduct();
    void deletePromotion();

    int mode = 1;
    marlString openPromotionId;
    marlString currentPromotionUid;
    marlString productUid;

    marlLabel numberLabel;
    marlLabel nameLabel;
    marlLabel effectiveLabel;
    marlLabel expirationLabel;
    marlLabel rateLabel;
    marlLabel productLabel;
    marlTextField numberField;
    marlTextField nameField;
    marlTextField rateField;
    marlTextField productField;
    marlMaskedField effectiveField;
    marlMaskedField expirationField;
    marlCheckBox percentageBox;
    marlButton newButton;
    marlButton selectButton;
    marlButton findButton;
    marlButton saveButton;
    marlButton closeButton;
    marlButton deleteButton;
    marlButton attachButton;
    marlButton detachButton;

    int saved = 0;
    marlString savedPromotionNumber;

private:
    void buildControls();
    void showFound(const PromotionRecord& promotion, int found, const wchar_t* missingTitle);
};
