#include "RecordSelector.h"

#include "App_Software.h"
#include "CategoryRecord.h"
#include "CustomerRecord.h"
#include "EmployeePermissionsRecord.h"
#include "IDatabase.h"
#include "ProductPartRecord.h"
#include "ProductRecord.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"
#include "SearchDialogs.h"
#include "ShellSlots.h"
#include "UserRights.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlIncrementalSearchDialog.h"
#include "marlMessageBox.h"
#include "marlMultipleInputDialog.h"
#include "marlSqlText.h"

#include <initializer_list>

namespace {

struct Column {
    const wchar_t* name;
    const wchar_t* caption;
    int width;
    int kind;
    int alignment;
};

struct Field {
    const wchar_t* column;
    const wchar_t* caption;
};

const std::initializer_list<Column> kPeopleColumns = {{L"FirstName", L"First<br>Name", 150, 1, 0},
                                                      {L"LastName", L"Last<br>Name", 150, 1, 0},
                                                      {L"AddressLine1", L"Address", 200, 1, 0},
                                                      {L"Telephone", L"Telephone", 100, 1, 4}};
const std::initializer_list<Field> kPeopleFields = {{L"firstname", L"First Name"},
                                                    {L"lastname", L"Last Name"},
                                                    {L"AddressLine1", L"Address"},
                                                    {L"Telephone", L"Telephone"},
                                                    {L"email", L"Email Address"}};

int sqlDialect() {
    IDatabase* db = RecordStore::database();
    return db ? db->getSqlDialect() : 0;
}

marlString quoted(const marlString& value) {
    return sqlQuote(value, sqlDialect());
}

// The incremental picker's condition replaces the recordset's own terms, so it carries the
// active-row rule (an empty flag passes) and the current store location itself.
marlString withActiveRowsOfLocation(const marlString& condition) {
    const marlString location = RecordStore::locationId();
    // The location first and no function on the flag: the picker reads every row per keystroke.
    const marlString located = L"locationid=" + quoted(location) + L" and " + sqlActiveRow();
    return condition.isEmpty() ? located : L"(" + condition + L") and " + located;
}

marlString systemCategoryUid() {
    CategoryRecord system;
    return system.loadByNameAndType(L"System", L"STOCK") ? system.marluid : marlString();
}

void configure(marlIncrementalSearchDialog& dialog, const wchar_t* title, const wchar_t* table,
               const wchar_t* order, std::initializer_list<Column> columns,
               std::initializer_list<Field> fields, const marlString& filter, const wchar_t* keyColumn,
               const wchar_t* textColumn) {
    dialog.setTitle(title);
    dialog.setSource(table, order, 1);
    for (const Column& column : columns)
        dialog.addColumn(column.name, column.caption, column.width, column.alignment, column.kind);
    for (const Field& field : fields)
        dialog.addSearchField(field.column, field.caption);
    dialog.setFilter(withActiveRowsOfLocation(filter));
    dialog.setResultColumns(keyColumn, textColumn);
}

int runIncremental(marlIncrementalSearchDialog& dialog, marlComponent* parent, marlString& key,
                   marlString& text) {
    dialog.showModal(parent);
    marlString chosenKey;
    marlString chosenText;
    if (!dialog.getResult(chosenKey, chosenText))
        return 0;
    key = chosenKey;
    text = chosenText;
    return 1;
}

int runSearchDialog(SearchDialog& dialog, marlComponent* parent, marlString& key, marlString& text) {
    dialog.showModal(parent);
    if (!dialog.isAccepted() && dialog.chosenKey().isEmpty())
        return 0;
    key = dialog.chosenKey();
    text = dialog.chosenText();
    return 1;
}

} // namespace

int RecordSelector::SelectCustomer(marlComponent* parent, marlString& key, marlString& text, int offerNew,
                                   int offerWalkIn, int shortForm, int secondShortForm) {
    const bool quickForm = shortForm || secondShortForm;
    marlIncrementalSearchDialog dialog;
    prepareCustomerPicker(dialog, offerNew, offerWalkIn, quickForm ? 1 : 0);
    if (runIncremental(dialog, parent, key, text))
        return 1;
    marlString action;
    if (!dialog.getChosenAction(action))
        return 0;
    if (action.equalsIgnoreCaseChars(L"WalkinCustomer")) {
        getWalkInCustomerId(key);
        text = L"Walk-in Customer";
        return 1;
    }
    if (!action.equalsIgnoreCaseChars(L"NewCustomer"))
        return 0;
    if (quickForm) {
        CustomerRecord customer;
        customer.clear();
        if (!CreateQuickCustomer(parent, customer))
            return 0;
        key = customer.marluid;
        text = customer.Name;
        return 1;
    }
    marlString newKey;
    marlString newName;
    if (!shellSlots().newCustomerForm.get()(parent, newKey, newName) || newKey.isEmpty())
        return 0;
    key = newKey;
    text = newName;
    return 1;
}

void RecordSelector::prepareCustomerPicker(marlIncrementalSearchDialog& dialog, int offerNew, int offerWalkIn,
                                           int quickForm) {
    // The full form comes with the customer editor; until it is there only the short form is offered.
    if (offerNew && (quickForm || shellSlots().newCustomerForm.isSet()))
        dialog.addActionButton(L"New Customer", L"NewCustomer");
    if (offerWalkIn)
        dialog.addActionButton(L"Walk-in Customer", L"WalkinCustomer");
    configure(dialog, L"Customer Selection", L"Customer", L"Name", kPeopleColumns, kPeopleFields,
              marlString(), L"marluid", L"name");
}

int RecordSelector::SelectSupplier(marlComponent* parent, marlString& key, marlString& text, int offerNew) {
    const bool cellular = App_Software::getInstance().isCellularEdition();
    marlIncrementalSearchDialog dialog;
    if (offerNew && shellSlots().newSupplierForm.isSet())
        dialog.addActionButton(L"New Supplier", L"NewSupplier");
    configure(
        dialog, cellular ? L"Supplier/Carrier Selection" : L"Supplier Selection", L"Supplier", L"Name",
        {{L"name", cellular ? L"Supplier/Carrier<br>Name" : L"Supplier<br>Name", 200, 1, 0},
         {L"addressline1", L"Address", 300, 1, 0}},
        {{L"name", L"Supplier Name"}, {L"addressline1", L"Address"}, {L"contacttelephone", L"Telephone"}},
        marlString(), L"marluid", L"name");
    if (runIncremental(dialog, parent, key, text))
        return 1;
    marlString action;
    if (!dialog.getChosenAction(action) || !action.equalsIgnoreCaseChars(L"NewSupplier"))
        return 0;
    // Adding a supplier is what the supplier right governs.
    if (!getUserRights().EditSuppliers) {
        showErrorMessage(parent, kUnauthorizedText, kUnauthorizedTitle);
        return 0;
    }
    marlString newKey;
    marlString newName;
    if (!shellSlots().newSupplierForm.get()(parent, newKey, newName) || newKey.isEmpty())
        return 0;
    key = newKey;
    text = newName;
    return 1;
}

int RecordSelector::SelectEmployee(marlComponent* parent, marlString& key, marlString& text) {
    marlIncrementalSearchDialog dialog;
    configure(dialog, L"Employee Selection", L"Employee", L"LastName", kPeopleColumns, kPeopleFields,
              marlString(), L"marluid", L"lastname");
    return runIncremental(dialog, parent, key, text);
}

void RecordSelector::prepareProductPicker(marlIncrementalSearchDialog& dialog, int goodsOnly) {
    marlString filter =
        goodsOnly ? marlString(L"IsServiceProduct<>'Y' and IsRentalProduct<>'Y'") : marlString();
    if (!filter.isEmpty())
        filter += L" and ";
    filter += sqlActiveRow();
    const marlString system = systemCategoryUid();
    if (!system.isEmpty())
        filter += L" and CategoryID<>" + quoted(system);
    configure(dialog, L"Product Selection", L"Product", L"Name",
              {{L"Name", L"Product<br>Name", 250, 1, 0},
               {L"Sku", L"Sku", 150, 1, 0},
               {L"Price", L"Price", 100, 18, 2}},
              {{L"name", L"Name"}, {L"sku", L"Sku"}, {L"ManufacturerSku", L"Manufacturer Sku"}}, filter,
              L"marluid", L"name");
}

int RecordSelector::SelectProduct(marlComponent* parent, marlString& key, marlString& text, int goodsOnly) {
    marlIncrementalSearchDialog dialog;
    prepareProductPicker(dialog, goodsOnly);
    return runIncremental(dialog, parent, key, text);
}

int RecordSelector::SelectService(marlComponent* parent, marlString& key, marlString& text) {
    marlIncrementalSearchDialog dialog;
    configure(dialog, L"Service Selection", L"Product", L"Name",
              {{L"Name", L"Service<br>Name", 250, 1, 0},
               {L"Sku", L"Sku", 150, 1, 0},
               {L"Price", L"Price", 100, 18, 2}},
              {{L"name", L"Name"}, {L"sku", L"Sku"}}, L"IsServiceProduct='Y' and " + sqlActiveRow(),
              L"marluid", L"name");
    return runIncremental(dialog, parent, key, text);
}

int RecordSelector::SelectCategory(marlComponent* parent, marlString& key, marlString& text,
                                   const marlString& /*categoryType*/) {
    marlIncrementalSearchDialog dialog;
    configure(dialog, L"Category Selection", L"Category", L"Name",
              {{L"Name", L"Category Name", 200, 1, 0}, {L"CategoryType", L"Category Type", 100, 1, 0}},
              {{L"name", L"Category Name"}}, L"Name<>'System' and Name<>'system'", L"marluid", L"name");
    return runIncremental(dialog, parent, key, text);
}

int RecordSelector::SelectPromotion(marlComponent* parent, marlString& key, marlString& text,
                                    const marlString& productId) {
    // Bracketed, so the typed search narrows all three alternatives.
    const marlString filter =
        productId.isEmpty() ? marlString()
                            : L"(ProductID is NULL or ProductID='' or ProductID=" + quoted(productId) + L")";
    marlIncrementalSearchDialog dialog;
    configure(dialog, L"Promotion Selection", L"Promotion", L"PromotionNumber",
              {{L"PromotionNumber", L"Promotion Number", 150, 1, 0},
               {L"PromotionName", L"Promotion Name", 300, 1, 0},
               {L"EffectiveDate", L"Effective Date", 100, 1, 4},
               {L"ExpirationDate", L"Expiration Date", 100, 1, 4},
               {L"DiscountRate", L"Discount Rate", 100, 1, 2}},
              {{L"PromotionNumber", L"Promotion Number"}, {L"PromotionName", L"Promotion Name"}}, filter,
              L"PromotionNumber", L"PromotionName");
    return runIncremental(dialog, parent, key, text);
}

int RecordSelector::SelectProductBySkuPart(marlComponent* parent, marlString& key, marlString& text,
                                           const marlString& skuPart) {
    ProductPartialSkuSearchDialog dialog(skuPart);
    return runSearchDialog(dialog, parent, key, text);
}

int RecordSelector::SelectProductByNamePart(marlComponent* parent, marlString& key, marlString& text,
                                            const marlString& namePart) {
    ProductPartialNameSearchDialog dialog(namePart);
    return runSearchDialog(dialog, parent, key, text);
}

int RecordSelector::SelectProductPart(marlComponent* parent, marlString& key, marlString& text,
                                      const marlString& productId, int listed) {
    ProductPartSearchDialog dialog(productId, listed);
    return runSearchDialog(dialog, parent, key, text);
}

int RecordSelector::SelectOrder(marlComponent* parent, marlString& key, marlString& text,
                                bool includeVoided) {
    OrderSearchDialog dialog(includeVoided);
    return runSearchDialog(dialog, parent, key, text);
}

int RecordSelector::SelectQuote(marlComponent* parent, marlString& key, marlString& text) {
    QuoteSearchDialog dialog;
    return runSearchDialog(dialog, parent, key, text);
}

int RecordSelector::SelectPurchaseOrder(marlComponent* parent, marlString& key, marlString& text) {
    PurchaseOrderSearchDialog dialog;
    return runSearchDialog(dialog, parent, key, text);
}

int RecordSelector::SelectGiftCertificate(marlComponent* parent, marlString& key, marlString& text) {
    GiftCertificateSearchDialog dialog;
    return runSearchDialog(dialog, parent, key, text);
}

int RecordSelector::SelectDepartment(marlComponent* parent, marlString& key, marlString& text) {
    DepartmentSearchDialog dialog;
    return runSearchDialog(dialog, parent, key, text);
}

int RecordSelector::SelectFuelTank(marlComponent* parent, marlString& key, marlString& text) {
    FuelTankSearchDialog dialog;
    return runSearchDialog(dialog, parent, key, text);
}

int RecordSelector::SelectProductAndPart(marlComponent* parent, const marlString& skuPart,
                                         const marlString& namePart, ProductRecord& product, int& cancelled) {
    cancelled = 0;
    if (skuPart.isEmpty() && namePart.isEmpty())
        return 0;
    int64_t count = 0;
    {
        RecordsetHandle recordset(RecordStore::database());
        if (recordset.isValid()) {
            IDatabase* db = recordset.database();
            const uint32_t id = recordset.id();
            if (!skuPart.isEmpty())
                db->RecordsetAddFilterColumn(id, marlString(L"Sku"), marlString(L"CONTAINS"), skuPart, 0, 0);
            else
                db->RecordsetAddFilterColumn(id, marlString(L"Name"), marlString(L"CONTAINS"), namePart, 0,
                                             0);
            const marlString system = systemCategoryUid();
            if (!system.isEmpty())
                db->RecordsetAddFilterColumn(id, marlString(L"CategoryID"), marlString(L"<>"), system, 0, 0);
            if (db->RecordsetOpen(id, ProductRecord::tableName(), marlString(), 1) &&
                db->RecordsetGetRecordCount(id, count) && count > 0 && db->RecordsetMoveFirst(id)) {
                marlString sku;
                db->RecordsetGetColumnValue(id, marlString(L"Sku"), sku);
                product.loadBySku(sku);
            } else {
                count = 0;
            }
        }
    }
    if (count == 0)
        return 0;
    if (count > 1) {
        RecordSelector selector;
        marlString key;
        marlString text;
        const int chosen = !skuPart.isEmpty() ? selector.SelectProductBySkuPart(parent, key, text, skuPart)
                                              : selector.SelectProductByNamePart(parent, key, text, namePart);
        if (!chosen) {
            cancelled = 1;
            return 0;
        }
        if (!product.loadByUid(key))
            return 0;
    }
    if (!product.IsSerialized)
        return 1;
    RecordsetHandle parts(RecordStore::database());
    if (parts.isValid()) {
        IDatabase* db = parts.database();
        db->RecordsetAddFilterColumn(parts.id(), marlString(L"ProductID"), marlString(L"="), product.marluid,
                                     0, 0);
        if (db->RecordsetOpen(parts.id(), ProductPartRecord::tableName(), marlString(), 1) &&
            db->RecordsetMoveFirst(parts.id()))
            return 1;
    }
    showErrorMessage(
        parent,
        L"The product [" + product.Name +
            L"] was setup as serialized, but NO parts were added. To fix this problem, either mark "
            L"the product as Non-serialized, or add at least 1 part to this product under product "
            L"setup.",
        L"Invalid product setup");
    cancelled = 1;
    return 0;
}

int RecordSelector::SelectPartOfProduct(marlComponent* parent, const marlString& productId,
                                        ProductPartRecord& part, int& cancelled, int listed) {
    cancelled = 0;
    part.clear();
    int64_t count = 0;
    marlString serial;
    {
        RecordsetHandle recordset(RecordStore::database());
        if (recordset.isValid()) {
            IDatabase* db = recordset.database();
            db->RecordsetAddFilterColumn(recordset.id(), marlString(L"ProductID"), marlString(L"="),
                                         productId, 0, 0);
            if (db->RecordsetOpen(recordset.id(), ProductPartRecord::tableName(), marlString(), 1) &&
                db->RecordsetGetRecordCount(recordset.id(), count) && count == 1 &&
                db->RecordsetMoveFirst(recordset.id()))
                db->RecordsetGetColumnValue(recordset.id(), marlString(L"SerialNumber"), serial);
        }
    }
    if (count <= 0)
        return 1;
    if (count == 1) {
        const int loaded = part.loadByProductAndSerial(productId, serial);
        // A unit the picker would leave out is not taken either: the picker then lists none.
        const bool taken = listed == kPartsInStock ? part.IsInStock
                           : listed == kPartsSold  ? !part.IsInStock
                                                   : true;
        if (!loaded || taken)
            return loaded;
        part.clear();
    }
    RecordSelector selector;
    marlString key;
    marlString text;
    if (!selector.SelectProductPart(parent, key, text, productId, listed)) {
        cancelled = 1;
        return 0;
    }
    return part.loadByProductAndSerial(productId, key);
}

int RecordSelector::CreateQuickCustomer(marlComponent* parent, CustomerRecord& customer) {
    marlMultipleInputDialog form(-1);
    const struct {
        const wchar_t* label;
        int required;
    } lines[] = {
        {L"First Name:", 1}, {L"Last Name:", 1},     {L"Street Address:", 1}, {L"City/State/Zipcode:", 1},
        {L"Telephone:", 1},  {L"Email Address:", 0}, {L"Website:", 0}};
    for (const auto& line : lines)
        form.addInputLine(line.label, marlString(), line.required, -1);
    // Each line stops taking keys where its column ends, so the save keeps all that was typed.
    const wchar_t* const columns[] = {L"FirstName", L"LastName", L"AddressLine1", L"AddressLine2",
                                      L"Telephone", L"Email",    L"Website"};
    for (int i = 0; i < 7; ++i)
        form.getLine(i).field.setMaxLength(CustomerRecord::columnWidth(columns[i]));
    form.setTitle(L"Create a New Customer");
    if (!form.runOver(parent))
        return 0;
    marlString* const fields[] = {&customer.FirstName,    &customer.LastName,  &customer.AddressLine1,
                                  &customer.AddressLine2, &customer.Telephone, &customer.Email,
                                  &customer.Website};
    for (int i = 0; i < 7; ++i)
        form.getValue(i, *fields[i]);
    marlString error;
    if (!customer.save(error)) {
        showErrorMessage(parent, error, L"Error adding the new customer");
        return 0;
    }
    return 1;
}
