// The catalogue's product editor: goods, services and rental items (menu items in the
// restaurant edition) in one form, with the commands that open the product's sub-dialogs.
#pragma once

#include "ProductRecord.h"
#include "marlButton.h"
#include "marlButtonGrid.h"
#include "marlButtonMenu.h"
#include "marlCardPanel.h"
#include "marlCheckBox.h"
#include "marlColorChart.h"
#include "marlComboBox.h"
#include "marlDialog.h"
#include "marlHandlers.h"
#include "marlLabel.h"
#include "marlMaskedField.h"
#include "marlPicture.h"
#include "marlSpinner.h"
#include "marlTabbedPane.h"
#include "marlTablePanel.h"
#include "marlTextField.h"

#include <set>

// Edits one product record through a form that covers several kinds of item. One set of controls
// serves two arrangements, layOutPlain and layOutRestaurant, so code must reach a control through
// its accessor and ask isShown whether the user can see it, rather than rely on its existence. The
// form and the record are separate copies of the data: loadForm and storeForm move values between
// them, and storeForm can fail. Toolbar and form commands are meant to go through runCommand,
// keyed by the Command enum. The dialog also handles selection events itself, for the product
// type.
class ProductDialog : public marlDialog, public marlSelectionHandler {
public:
    explicit ProductDialog(int selectionMode);
    ~ProductDialog() override;

    void windowCreated(WindowEvent& event) override;
    // Closing is never refused at this point: the answer is 1 whatever the form holds, so a
    // question about unsaved edits has no place to stop the window here.
    int canClose(WindowEvent&) override { return 1; }
    void onDefaultAction() override;
    void onCancel() override;
    void actionPerformed(ActionEvent& event) override;
    // The product-type switch.
    void selectionChanged(SelectionEvent& event) override;

    void loadForm();
    // False after a figure was refused.
    bool storeForm();
    void loadCategories();
    // Takes the category's key, not its caption; compare currentCategoryId, which is kept as text
    // in the same way.
    void loadCategoryItems(const marlString& categoryId);
    void loadDepartments();
    bool checkRequiredFields();
    void saveProduct(int closeAfter);
    void closeWithoutSaving();
    // What "Edit Product" does once a product is chosen: load it, fill the form on "Price".
    bool showProduct(const marlString& productId);

    int selectionMode = 0;
    marlString itemWord;
    marlString currentCategoryId;
    // Starts at 0, the value that this dialog's siblings use for a cancelled window.
    int result = 0;
    marlString selectedProductId;
    marlString selectedProductName;

    // A read-only view of the live record, not a snapshot: a reference kept by the caller changes
    // with later loads and edits, and dies with the dialog.
    const ProductRecord& workingRecord() const { return product; }
    // Shown: visible and placed by the edition's layout.
    bool isShown(const marlComponent& component) const;

    // Indexes m_fields, so the values must stay consecutive from 0 and kFieldCount must stay last.
    // It is the array size, here 19, and not a valid argument for field().
    enum Field {
        kName,
        kSku,
        kReleaseDate,
        kVendorSku,
        kPrice,
        kCost,
        kWholesale,
        kReturnPrice,
        kCommission,
        kVatAmount,
        kMinimum,
        kMaximum,
        kReorder,
        kCurrent,
        kWeight,
        kSize,
        kMake,
        kStyle,
        kColor,
        kFieldCount
    };
    // Numbered independently of Field: kPrice is 4 while kPriceCaption is 10. Never cast one to
    // the other to find the caption of a field; name both. Some captions, such as kTypeCaption,
    // belong to controls outside m_fields.
    enum Caption {
        kTypeCaption,
        kNameCaption,
        kCategoryCaption,
        kDepartmentCaption,
        kSkuCaption,
        kSkuTypeCaption,
        kDurationCaption,
        kReleaseCaption,
        kAddOnsCaption,
        kVendorCaption,
        kPriceCaption,
        kCostCaption,
        kWholesaleCaption,
        kReturnCaption,
        kCommissionCaption,
        kRentalLengthCaption,
        kRentalPeriodCaption,
        kVatCaption,
        kMinimumCaption,
        kMaximumCaption,
        kReorderCaption,
        kCurrentCaption,
        kWeightCaption,
        kSizeCaption,
        kMakeCaption,
        kStyleCaption,
        kColorCaption,
        kBackgroundCaption,
        kForegroundCaption,
        kCaptionCount
    };
    // Each value is both an index into m_buttons and the argument of runCommand. A new command
    // goes before kCommandCount, which gives it a button slot at once; the button still has to be
    // prepared and the command handled.
    enum Command {
        kEditProduct,
        kNewProduct,
        kAddCategory,
        kRenameCategory,
        kDeleteCategory,
        kRearrangeCategories,
        kRearrangeItems,
        kSave,
        kSaveAndClose,
        kClose,
        kAddDepartment,
        kComboItems,
        kCostBreakdown,
        kProductInventory,
        kProductParts,
        kRenameSku,
        kSelect,
        kRecalculate,
        kConsignmentDetail,
        kCustomFields,
        kAddCategoryPlus,
        kCommandCount
    };

    // What the command's button does.
    void runCommand(Command command);

    // No range check: the enum value goes straight into the array, so kFieldCount would reach one
    // element past its end. The same holds for caption() and button().
    marlTextField& field(Field which) { return m_fields[which]; }
    marlLabel& caption(Caption which) { return m_captions[which]; }
    marlButton& button(Command which) { return m_buttons[which]; }
    marlLabel& titleLabel() { return m_title; }
    marlComboBox& typeBox() { return m_type; }
    marlComboBox& categoryBox() { return m_category; }
    marlComboBox& departmentBox() { return m_department; }
    marlComboBox& skuTypeBox() { return m_skuType; }
    marlComboBox& addOnsBox() { return m_addOns; }
    marlComboBox& rentalPeriodBox() { return m_rentalPeriod; }
    marlCheckBox& serializedBox() { return m_serialized; }
    // Returns the check box m_combo, despite a name that reads like a drop-down list; the
    // drop-downs have accessors of their own.
    marlCheckBox& comboBox() { return m_combo; }
    marlCheckBox& consignmentBox() { return m_consignment; }
    marlCheckBox& taxExemptBox() { return m_taxExempt; }
    marlCheckBox& vatIncludedBox() { return m_vatIncluded; }
    marlMaskedField& durationField() { return m_duration; }
    marlSpinner& rentalLengthField() { return m_rentalLength; }
    marlColorChooserField& backgroundChooser() { return m_background; }
    marlColorChooserField& foregroundChooser() { return m_foreground; }
    marlPicture& picture() { return m_picture; }
    marlButtonMenu& categoryMenu() { return m_categoryMenu; }
    marlButtonGrid& itemsGrid() { return m_items; }
    marlCardPanel& cards() { return m_cards; }
    marlTabbedPane& tabs() { return m_tabs; }

private:
    void buildControls();
    void layOutPlain(marlTablePanel* panel);
    void layOutRestaurant(marlTablePanel* panel);
    void layOutForm();
    // A component spans one column unless told otherwise. The panel is passed by reference and
    // must exist, while the component comes as a pointer.
    void place(marlTablePanel& panel, marlComponent* component, int column, int row, int columnSpan = 1);
    void show(marlComponent& component, bool shown);
    void applyTypeSwitch();
    void showPartsOrInventory();
    void clearRecord();

    void renameSku();
    void editProduct();
    void openItem(const marlString& productId);
    void newProduct();
    void recalculate();
    void editCustomFields();
    void rearrangeCategories();
    void rearrangeItems();
    void addCategory();
    void renameCategory();
    void deleteCategory();
    void chooseCategoryFromMenu();
    void addDepartment();
    void selectProduct();
    void editConsignmentDetail();
    void restaurantCancel();

    ProductRecord product;
    // Visibility is tracked in two sets, as a control can be missing from a layout or be placed
    // and then switched off. Both hold plain addresses of controls and own nothing; the addresses
    // stay valid because the controls are members of the dialog and never move.
    std::set<const marlComponent*> placed;
    std::set<const marlComponent*> hidden;

    marlLabel m_title;
    // Sized by the enum count, so adding a Command, Caption or Field value enlarges its array
    // without a change here.
    marlButton m_buttons[kCommandCount];
    marlLabel m_captions[kCaptionCount];
    marlTextField m_fields[kFieldCount];
    marlComboBox m_type;
    marlComboBox m_category;
    marlComboBox m_department;
    marlComboBox m_skuType;
    marlComboBox m_addOns;
    marlComboBox m_rentalPeriod;
    marlCheckBox m_serialized;
    marlCheckBox m_combo;
    marlCheckBox m_consignment;
    marlCheckBox m_taxExempt;
    marlCheckBox m_vatIncluded;
    marlMaskedField m_duration;
    marlSpinner m_rentalLength;
    marlColorChooserField m_background;
    marlColorChooserField m_foreground;
    marlPicture m_picture;
    marlButtonMenu m_categoryMenu;
    marlButtonGrid m_items;
    // The panels come after the controls they arrange. Members are destroyed in reverse order, so
    // these panels go before the buttons, fields and boxes above; moving a declaration changes
    // that order.
    marlCardPanel m_cards;
    marlTablePanel m_itemsCard;
    marlTablePanel m_detailCard;
    marlTablePanel m_detailBox;
    marlTabbedPane m_tabs;
    marlTablePanel m_priceTab;
    marlTablePanel m_rentalTab;
    marlTablePanel m_taxTab;
    marlTablePanel m_countsTab;
    marlTablePanel m_styleTab;
    marlTablePanel m_imageTab;
};
