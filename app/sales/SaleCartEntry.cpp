// The sale screen's item entry: finding products, turning a product into a cart line, returns,
// prices, the cart-wide discount, gift cards, modifiers and the surcharge.
#include "App_SaleDialog.h"

#include "ProductAddOnsDialog.h"
#include "RecordSelector.h"
#include "RentalRules.h"
#include "SaleQueries.h"
#include "SaleScreenHooks.h"
#include "SaleScreenSelectors.h"
#include "marlApplication.h"
#include "marlDates.h"
#include "marlTextDialogs.h"

namespace {

// Takes the text by value, so trim() changes this copy and the caller's string keeps its blanks.
marlString trimmedText(marlString text) {
    text.trim();
    return text;
}

// Money as the cashier types it, taken to the cent as it is stored.
double typedMoney(const marlString& text) {
    // Both steps matter: the text becomes a number, then the number is rounded to two decimals, so
    // "1.499" gives 1.50.
    return roundToDecimals(text.toDouble(-1), 2);
}

} // namespace

void App_SaleDialog::keepForNextScan(marlTextField& field) {
    // The text stays for correction, selected whole, so the next scan replaces it.
    field.selectAllText();
    // Focus moves only when the dialog has a window handle; the text is selected either way.
    if (getHandle() != 0)
        setFocusTo(&field);
}

// Tries the narrowest match first: in the cellular edition an exact SKU, then a unit's IMEI, and
// after that the general product search that the other editions go to directly. A failure at any
// stage leaves through keepForNextScan with the text selected; a successful add ends in focusSku,
// ready for the next scan.
void App_SaleDialog::skuEntered() {
    if (!session.isEditable())
        return;
    const marlString text = trimmedText(skuField.getText());
    // The cellular counter's code is a SKU or, when no SKU is the code, a unit's IMEI.
    bool found = false;
    // The assignment inside the condition is deliberate. In the other editions it is never
    // reached, so found stays 0 and the general search below runs.
    if (!text.isEmpty() && session.rules().cellular &&
        !(found = loadProductBySkuExact(text, session.systemCategoryId(), lookedUpProduct))) {
        marlString serialNumber;
        marlString refusal;
        // Found passes the unit's serial number on, so addProduct does not ask for one. Refused
        // stops here with its reason. None means the text is no known unit, and the general search
        // gets its turn.
        switch (findUnitForEntry(text, session.systemCategoryId(), lookedUpProduct, serialNumber, refusal)) {
        case ScannedUnit::Found:
            if (!addProduct(lookedUpProduct, marlString(), 1, serialNumber)) {
                keepForNextScan(skuField);
                return;
            }
            focusSku();
            return;
        case ScannedUnit::Refused:
            showErrorMessage(refusal, marlString());
            keepForNextScan(skuField);
            return;
        case ScannedUnit::None:
            break;
        }
    }
    int cancelled = 0;
    // A SKU found above is not looked up again.
    if (!found &&
        (text.isEmpty() || !findProductForEntry(this, text, marlString(), session.systemCategoryId(),
                                                lookedUpProduct, cancelled))) {
        // An empty field or a search the cashier cancelled is not a failed lookup, so neither
        // shows a message.
        if (!text.isEmpty() && !cancelled)
            showErrorMessage(L"No matching SKU found", marlString());
        keepForNextScan(skuField);
        return;
    }
    skuField.setText(lookedUpProduct.Sku);
    nameField.setText(lookedUpProduct.Name);
    if (!addProduct(lookedUpProduct, marlString(), 1)) {
        // The search may have turned a partial entry into a full SKU. After a refused add the
        // field gets back what was typed, and the name that belonged to the found product is
        // cleared.
        skuField.setText(text);
        nameField.setText(marlString());
        keepForNextScan(skuField);
        return;
    }
    focusSku();
}

// Works like skuEntered, but the text goes to the search as the name with the SKU left empty, and
// no unit lookup is tried.
void App_SaleDialog::nameEntered() {
    if (!session.isEditable())
        return;
    const marlString text = trimmedText(nameField.getText());
    int cancelled = 0;
    if (text.isEmpty() || !findProductForEntry(this, marlString(), text, session.systemCategoryId(),
                                               lookedUpProduct, cancelled)) {
        if (!text.isEmpty() && !cancelled)
            showErrorMessage(L"No matching product found", marlString());
        keepForNextScan(nameField);
        return;
    }
    skuField.setText(lookedUpProduct.Sku);
    nameField.setText(lookedUpProduct.Name);
    if (!addProduct(lookedUpProduct, marlString(), 1)) {
        keepForNextScan(nameField);
        return;
    }
    focusSku();
}

// Adds without any search: the SKU must load as it stands. Uses its own record, so lookedUpProduct
// keeps the last product the cashier entered. Focus returns to the SKU field even when addProduct
// refuses; the result tells the caller which it was.
int App_SaleDialog::addProductBySku(const marlString& sku, const marlString& giftCertificateId,
                                    int quantity) {
    if (!session.isEditable())
        return 0;
    ProductRecord product;
    if (!product.loadBySku(sku))
        return 0;
    const int added = addProduct(product, giftCertificateId, quantity);
    focusSku();
    return added;
}

// The one way a product being sold gets into the cart. It first collects the answers in a
// SaleLineChoice, then lets the session turn product and choice into a SaleLine, and only then
// touches the cart. Every return of 0 therefore leaves the cart as it was. A new question belongs
// before productLine, or its answer will not reach the line.
int App_SaleDialog::addProduct(const ProductRecord& product, const marlString& giftCertificateId,
                               int quantity, const marlString& serialNumber, const marlString& employeeId) {
    if (!session.isEditable())
        return 0;
    SaleLineChoice choice;
    choice.quantity = quantity;
    choice.giftCertificateId = giftCertificateId;
    choice.employeeId = employeeId;
    int cancelled = 0;
    choice.serialNumber = serialNumber;
    // Asks for a unit only if the caller gave none; a scanned IMEI arrives with its serial number
    // already known.
    if (product.IsSerialized && serialNumber.isEmpty() &&
        !pickSerialNumber(this, product.marluid, choice.serialNumber, cancelled))
        return 0;
    // Needs the serial number picked above, and comes before the rental, add-on and seat questions
    // so that a unit already on the order is turned down before they are asked.
    if (!told(SaleSession::checkUnitNotOnOrder(cartLines(), product, choice.serialNumber)))
        return 0;
    if (product.IsRentalProduct) {
        marlString warning;
        if (!checkRentalProductForOrder(this, product.IsRentalProduct, product.marluid, choice.serialNumber,
                                        session.customerId(), warning))
            return 0;
        // A warning alone does not stop the item; only the 0 handled above does.
        if (!warning.isEmpty())
            showWarningMessage(warning, L"Warning");
    }
    // Trimmed so that a text of blanks opens no dialog. Result 0 gives up the whole item, not just
    // its add-ons.
    if (!trimmedText(product.ProductAddOn).isEmpty()) {
        ProductAddOnsDialog dialog(product.ProductAddOn);
        dialog.showModal(this);
        if (dialog.result == 0)
            return 0;
        for (const marlMultiOptionsCheckedRow& addOn : dialog.getSelectedAddOns())
            choice.addOns.emplace_back(addOn.key, addOn.amount);
    }
    if (session.rules().asksSeat(session.orderType())) {
        const bool dineIn = session.orderType().equalsIgnoreCaseChars(L"DineIn");
        marlString picked;
        // Cancelling here does not drop the item: it goes on with seatOrCheckNo empty. A picked
        // number is passed through an int, so it is kept as whole-number text, such as "3".
        if (marlGetNumberDialog::askNumber(this, 1, SaleEditionRules::highestSeat(session.orderType()), 0,
                                           dineIn ? L"Seat" : L"Ticket", picked,
                                           dineIn ? L"Seat Selection" : L"Ticket Selection") &&
            !picked.isEmpty())
            choice.seatOrCheckNo = marlString::fromInt(static_cast<int>(picked.toDouble(-1)));
    }
    SaleLine line;
    if (!told(session.productLine(product, choice, line)))
        return 0;
    const int index = appendToCart(line);
    if (index < 0)
        return 0;
    // Selecting the new line lets the commands that act on the selected item, such as price,
    // promotion and modifiers, apply to it at once.
    cart.selectItem(index);
    skuField.setText(marlString());
    nameField.setText(marlString());
    // Each change to the cart in these methods ends with this pair: the session is told first,
    // then the balance is shown anew.
    session.cartChanged();
    refreshBalance();
    return 1;
}

// Asks nothing itself. The price and the unit must be settled by the caller, as returnItem does
// before it calls this.
int App_SaleDialog::addReturnItem(const ProductRecord& product, int quantity,
                                  const marlString& serialNumber) {
    const int index = appendToCart(session.returnLine(product, quantity, serialNumber));
    if (index < 0)
        return 0;
    cart.selectItem(index);
    session.cartChanged();
    refreshBalance();
    return 1;
}

// Collects product, unit and price in that order, and giving up at any of them ends the return
// with the cart unchanged. The return price on record is only the suggestion; the cashier
// overwrites it with the one on the receipt.
void App_SaleDialog::returnItem() {
    marlString id;
    marlString name;
    RecordSelector selector;
    const int goodsOnly = 0; // any product may be returned
    if (!selector.SelectProduct(this, id, name, goodsOnly))
        return;
    ProductRecord product;
    if (!product.loadByUid(id)) {
        showErrorMessage(L"Error retrieving the selected product information", marlString());
        return;
    }
    // A product kept by unit comes back by the unit the customer brings, one of those sold.
    marlString serialNumber;
    int cancelled = 0;
    if (product.keepsStockByUnit() &&
        !pickReturnedSerialNumber(this, product.marluid, serialNumber, cancelled))
        return;
    marlString text = marlString::fromDouble(product.ReturnPrice, 2);
    double price = 0.0;
    if (!marlGetStringDialog::askNumberText(this, L"Enter the item price from the receipt:", {L"Price"}, text,
                                            price, L"Return Price..."))
        return;
    // Rounded before the check, so the price that is confirmed is exactly the one that goes on the
    // line.
    price = roundToDecimals(price, 2);
    if (!confirmReturnPrice(product, price))
        return;
    // Changes this local record only, to carry the agreed price into the return line; the product
    // is not saved here.
    product.Price = price;
    addReturnItem(product, 1, serialNumber);
}

// The question is asked only if the session finds the price needs it. Otherwise the result is 1
// straight away; once asked, anything but Yes gives 0.
int App_SaleDialog::confirmReturnPrice(const ProductRecord& product, double price) {
    return !SaleSession::returnPriceNeedsConfirmation(product, price) ||
           askQuestion(L"The return price you specified is larger than the current regular price of the "
                       L"returned product, are you sure you want to use the price you have entered?",
                       L"Confirm return price", QuestionYesNo) == AnswerYes;
}

void App_SaleDialog::changeSelectedItemPrice() {
    if (!session.isEditable())
        return;
    const int index = cart.getSelectedItemIndex();
    if (index < 0) {
        showErrorMessage(L"Please select an item first!", L"Nothing selected.");
        return;
    }
    double price = 0.0;
    cart.getItemPrice(index, price);
    marlString text = marlString::fromDouble(price, 2);
    double typed = 0.0;
    if (!marlGetStringDialog::askNumberText(this, L"New price:", {L"Price"}, text, typed, L"Item Price...") ||
        !told(SaleSession::checkPriceChange(price, typed)))
        return;
    // A return's price is money back: above the regular price it asks as Return Item does.
    if (const marlCartLine* line = cart.lineAt(index); line != nullptr && line->isReturn()) {
        ProductRecord product;
        // The comparison with the regular price needs the product record, which is loaded afresh
        // by the line's product id. If it cannot be loaded the price stays as it was.
        if (!product.loadByUid(line->productId)) {
            showErrorMessage(L"Error retrieving the selected product information", marlString());
            return;
        }
        if (!confirmReturnPrice(product, roundToDecimals(typed, 2)))
            return;
    }
    cart.setItemPrice(index, roundToDecimals(typed, 2));
    session.cartChanged();
    refreshBalance();
}

// Three gates come before the cart changes: the session's check with the item count, the check of
// the typed rate, and the question. The rate is a percentage, so 10 stands for 10%, not 0.10.
void App_SaleDialog::applyDiscount() {
    int count = 0;
    cart.getItemCount(count);
    if (!told(session.checkDiscount(count)))
        return;
    marlString text;
    double rate = 0.0;
    if (!marlGetStringDialog::askNumberText(this, L"Discount Percent:", {L"Discount Percent"}, text, rate,
                                            L"Please enter the discount rate...") ||
        !told(SaleSession::checkDiscountRate(rate)))
        return;
    if (askQuestion(L"Are you sure you want to apply " + text + L"% discount to all items in the cart?",
                    L"Confirm Discount", QuestionYesNo) != AnswerYes)
        return;
    cart.setDiscountRateOnAllItems(rate);
    session.cartChanged();
    refreshBalance();
}

void App_SaleDialog::applyPromotion() {
    const int index = cart.getSelectedItemIndex();
    if (index < 0) {
        showErrorMessage(L"Please select the item you wish to apply the promotion to", L"Nothing selected.");
        return;
    }
    marlString productId;
    cart.getItemProductId(index, productId);
    RecordSelector selector;
    marlString number;
    marlString name;
    // The selected line's product id goes to the selector and again to promotionFor, so both judge
    // the promotion for this product.
    if (!selector.SelectPromotion(this, number, name, productId))
        return;
    SalePromotion promotion;
    if (!told(SaleSession::promotionFor(number, productId, promotion)))
        return;
    // A percentage promotion sets a unit price and a discount rate beside it. Any other kind puts
    // its result straight into the unit price, so the new price is shown and confirmed first.
    // Answering No leaves price, name and promotion id untouched.
    if (promotion.percentage) {
        cart.setItemPrice(index, promotion.unitPrice);
        cart.setItemDiscountRate(index, promotion.discountRate);
    } else {
        if (askQuestion(
                L"Applying the selected promotion to the selected item, will result in the item price of " +
                    marlString::fromDouble(promotion.unitPrice, 2) +
                    L" , are you sure you want to apply this discount?",
                L"Confirm Discount", QuestionYesNo) != AnswerYes)
            return;
        cart.setItemPrice(index, promotion.unitPrice);
    }
    cart.setItemName(index, promotion.lineName);
    // The applied promotion is recorded on the order line.
    cart.setItemPromotionId(index, promotion.promotionId);
    session.cartChanged();
    refreshBalance();
}

// The typed amount replaces the surcharge and is not added to it: with 5.00 in the field, typing 8
// makes it 8.00, not 13.00.
void App_SaleDialog::addSurcharge() {
    double surcharge = 0.0;
    cart.getOrderValue(surcharge);
    marlString text = marlString::fromDouble(surcharge, 2);
    double amount = 0.0;
    if (!marlGetStringDialog::askNumberText(this, L"Amount:", {L"Amount"}, text, amount, marlString()))
        return;
    cart.setOrderValue(roundToDecimals(amount, 2));
    session.cartChanged();
    refreshBalance();
}

void App_SaleDialog::sellGiftCard() {
    ProductRecord product;
    // Checked before the certificate dialog opens, because that dialog saves a certificate and
    // there must be a product to sell it under.
    if (!told(session.giftCardProduct(product)))
        return;
    const GiftCertificateSaleHook& hook = getGiftCertificateSaleHook();
    marlString number;
    // The hook is tested before it is called, since calling an empty std::function throws. No
    // number means no certificate to sell.
    if (!hook || !hook(this, number) || number.isEmpty())
        return;
    marlString certificateId;
    if (told(SaleSession::priceGiftCard(number, product, certificateId)))
        addProduct(product, certificateId, 1);
}

void App_SaleDialog::loadCategories() {
    // Painting is off while the menu is rebuilt, so the steps in between are not drawn. Any early
    // return added here must turn it back on.
    categoryMenu.setPaintEnabled(0);
    categoryMenu.removeAllItems();
    session.clearCategory();
    // The system category is left out of the menu.
    for (const CategoryRecord& category : saleStockCategories())
        if (!session.isSystemCategory(category.marluid))
            categoryMenu.addItem(category.Name, category.marluid, marlString(), category.BackgroundColor,
                                 category.ForegroundColor);
    categoryMenu.setPaintEnabled(1);
    categoryMenu.repaint();
}

// The old buttons go and the title changes even when the session does not accept the category,
// which leaves an empty grid. A button's picture is found by the product's NativeID: 1042 gives
// Product_1042.gif in the images folder.
void App_SaleDialog::showCategoryProducts(const marlString& categoryId, const marlString& title) {
    menuItemGrid.setPaintEnabled(0);
    menuItemGrid.removeAllButtons();
    menuItemGrid.setTitle(title);
    if (session.selectCategory(categoryId)) {
        const marlString images = marlApplication::getInstance().getImagesFolder();
        for (const ProductRecord& product : productsOfCategory(categoryId))
            menuItemGrid.addButton(product.Name, product.marluid,
                                   images + L"/Product_" + product.NativeID + L".gif",
                                   product.BackgroundColor, product.ForegroundColor);
    }
    menuItemGrid.setPaintEnabled(1);
    menuItemGrid.repaint();
}

void App_SaleDialog::addItemModifier() {
    const int index = cart.getSelectedItemIndex();
    // The test for index >= 0 keeps isChildItem from being asked about row -1 when nothing is
    // selected.
    if (!told(SaleSession::checkModifierTarget(index, index >= 0 && cart.isChildItem(index))))
        return;
    const ModifierSelectionHook& hook = getModifierSelectionHook();
    std::vector<std::pair<marlString, marlString>> modifiers;
    if (!hook || !hook(this, modifiers))
        return;
    // Modifiers hang on the parent's item id, not on its row index. Each price text is normalised
    // on the way, so "1.5" is stored as "1.50".
    const int parent = cart.getItemId(index);
    for (const auto& [name, price] : modifiers)
        cart.addChildItem(name, marlString::fromDouble(typedMoney(price), 2), parent, 0, 0);
    session.cartChanged();
    refreshBalance();
}
