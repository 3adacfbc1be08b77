// The one way screens let the user choose a stored record: each Select opens a modal picker over
// the parent and answers 1 with the chosen row's key and display text, or 0 with both untouched.
#pragma once

#include "marlString.h"

class CustomerRecord;
class ProductPartRecord;
class ProductRecord;
class marlComponent;
class marlIncrementalSearchDialog;

// Which units of a product a unit picker lists: all of them, those in stock (to sell) or those
// sold (to take back in a return).
enum PartsListed : int { kAllParts = 0, kPartsInStock = 1, kPartsSold = 2 };

class RecordSelector {
public:
    RecordSelector() = default;
    virtual ~RecordSelector() = default;

    int SelectCustomer(marlComponent* parent, marlString& key, marlString& text, int offerNew,
                       int offerWalkIn, int shortForm, int secondShortForm);
    int SelectSupplier(marlComponent* parent, marlString& key, marlString& text, int offerNew);
    int SelectEmployee(marlComponent* parent, marlString& key, marlString& text);
    int SelectProduct(marlComponent* parent, marlString& key, marlString& text, int goodsOnly);
    int SelectService(marlComponent* parent, marlString& key, marlString& text);
    int SelectCategory(marlComponent* parent, marlString& key, marlString& text,
                       const marlString& categoryType);
    int SelectPromotion(marlComponent* parent, marlString& key, marlString& text,
                        const marlString& productId);

    int SelectProductBySkuPart(marlComponent* parent, marlString& key, marlString& text,
                               const marlString& skuPart);
    int SelectProductByNamePart(marlComponent* parent, marlString& key, marlString& text,
                                const marlString& namePart);
    int SelectProductPart(marlComponent* parent, marlString& key, marlString& text,
                          const marlString& productId, int listed);
    int SelectOrder(marlComponent* parent, marlString& key, marlString& text, bool includeVoided);
    int SelectQuote(marlComponent* parent, marlString& key, marlString& text);
    int SelectPurchaseOrder(marlComponent* parent, marlString& key, marlString& text);
    int SelectGiftCertificate(marlComponent* parent, marlString& key, marlString& text);
    int SelectDepartment(marlComponent* parent, marlString& key, marlString& text);
    int SelectFuelTank(marlComponent* parent, marlString& key, marlString& text);

    // One product from a SKU or else a name fragment, a picker deciding among several; a
    // serialized product must have parts. cancelled is 1 when the user declined to choose.
    static int SelectProductAndPart(marlComponent* parent, const marlString& skuPart,
                                    const marlString& namePart, ProductRecord& product, int& cancelled);
    // The part of a product to sell or take back: none when it has no parts, the one it has if
    // `listed` (PartsListed) takes it, or the one chosen among those listed.
    static int SelectPartOfProduct(marlComponent* parent, const marlString& productId,
                                   ProductPartRecord& part, int& cancelled, int listed);
    // The customer picker as SelectCustomer shows it: its buttons, columns, five search fields and
    // the active rows of the current store location.
    static void prepareCustomerPicker(marlIncrementalSearchDialog& dialog, int offerNew, int offerWalkIn,
                                      int quickForm);
    // The product picker as SelectProduct shows it: its columns, three search fields and the
    // active products but the "System" category's (goods only: no services or rental items).
    static void prepareProductPicker(marlIncrementalSearchDialog& dialog, int goodsOnly);
    // The short new-customer form; 1 when the customer was saved into the record.
    static int CreateQuickCustomer(marlComponent* parent, CustomerRecord& customer);
};
