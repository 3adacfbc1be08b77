// The sale screen's saving, paying, settling and voiding. Settling is one transaction: the
// order with its lines and payments, its status and the change given back all go in, or none.
#include "App_SaleDialog.h"

#include "App_OrderPaymentsDialog.h"
#include "App_OrderSavelistener.h"
#include "App_OverPaymentAllocationDialog.h"
#include "App_Software.h"
#include "CardPaymentAuthorization.h"
#include "FloorLayoutItemRecord.h"
#include "GiftCertificateRecord.h"
#include "PaymentMethodRecord.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "RefundRecord.h"
#include "SaleReceipt.h"
#include "marlApplication.h"
#include "marlDates.h"

namespace {

bool isSettled(const marlString& status) {
    return status.equalsIgnoreCaseChars(L"Settled");
}

bool heldBy(const std::vector<OrderPaymentRecord>& payments, const OrderPaymentRecord& payment) {
    for (const OrderPaymentRecord& held : payments)
        if (held.GatewayTransactionID == payment.GatewayTransactionID)
            return true;
    return false;
}

} // namespace

int App_SaleDialog::paySettlesOrder() const {
    return App_Software::getInstance().isWholesaleEdition() ? 0 : 1;
}

std::vector<OrderPaymentEntry> App_SaleDialog::paymentEntries() const {
    std::vector<OrderPaymentEntry> entries;
    for (const OrderPaymentRecord& payment : payments)
        entries.push_back(payment);
    return entries;
}

void App_SaleDialog::releaseNewAuthorizations() {
    std::vector<OrderPaymentRecord> kept;
    for (const OrderPaymentRecord& payment : payments) {
        if (payment.marluid.isEmpty() && holdsCardAuthorization(payment)) {
            voidCardAuthorization(this, payment);
            continue;
        }
        kept.push_back(payment);
    }
    if (kept.size() != payments.size()) {
        payments = kept;
        cart.setAmountText(marlString::fromDouble(paymentsTotal(), 2));
        refreshBalance();
    }
}

void App_SaleDialog::releaseReplacedAuthorizations(const std::vector<OrderPaymentRecord>& before) {
    for (const OrderPaymentRecord& stored : before)
        if (holdsCardAuthorization(stored) && !heldBy(payments, stored))
            voidCardAuthorization(this, stored);
}

void App_SaleDialog::buildOrderFromCart() {
    order.CustomerID = customerId;
    order.removeAllDetails();
    double gratuityValue = 0.0;
    double gratuityAmount = 0.0;
    int percent = 0;
    marlString gratuityText;
    cart.getOrderGratuity(gratuityValue, percent, gratuityAmount, gratuityText);
    order.GratuityAmount = gratuityAmount;
    order.GratuityPaidToEmployeeNo = gratuityText;
    order.GratuityPercent = percent ? gratuityValue : 0.0;
    cart.getOrderValue(order.SurchargeAmount);
    int count = 0;
    cart.getItemCount(count);
    int lastLine = -1;
    for (int i = 0; i < count; ++i) {
        const auto* item = cart.lineAt(i);
        if (item == nullptr)
            continue;
        if (item->isChild) {
            if (lastLine >= 0)
                order.addLineAddOn(lastLine, item->name, item->unitPrice);
            continue;
        }
        marlString rentalStart;
        cart.getItemAttribute(i, L"RentalStartDateTime", rentalStart);
        const int index = order.addDetail(
            item->productId, item->sku, item->serialNumber, item->categoryId, item->name, item->quantity,
            item->unitPrice, marlString(), item->tax1Rate, item->tax2Rate, item->tax3Rate, item->discountRate,
            item->seatOrCheckNo, item->taxExempt, item->vatIncluded, rentalStart, item->itemType);
        lastLine = index;
        if (index < 0)
            continue;
        // The VAT per unit travels with the line: a VAT-included line is charged what the cart shows.
        order.details[static_cast<size_t>(index)].VATAmountPerUnit = item->vatAmountPerUnit;
        order.details[static_cast<size_t>(index)].refreshTaxAmounts();
        marlString value;
        if (cart.getItemAttribute(i, L"GiftCertificateID", value) && !value.isEmpty())
            order.setLineGiftCertificateId(index, value);
        if (cart.getItemAttribute(i, L"PromotionID", value) && !value.isEmpty())
            order.setLinePromotionId(index, value);
        order.setLineQuantityPrintedToKitchen(index, item->quantityPrintedToKitchen);
    }
}

int App_SaleDialog::checkFullyPaid(double& total, double& paid, int showMessage) {
    paid = paymentsTotal() - refundedTotal;
    double subtotal = 0, tax = 0, discount = 0, gratuity = 0, surcharge = 0;
    if (!order.computeTotals(subtotal, tax, discount, gratuity, surcharge, total)) {
        if (showMessage)
            showErrorMessage(L"Error calculating this cart total", marlString());
        return 0;
    }
    const double balance = total - paid;
    if (balance <= 0.01)
        return 1;
    if (showMessage)
        showErrorMessage(L"You must pay the balance of " + marlString::fromDouble(balance, 2) +
                             L" before you may settle this order",
                         marlString());
    return 0;
}

int App_SaleDialog::saveSale(int settle) {
    if (!editable && !payable) {
        showWarningMessage(L"This sale is read-only, you cannot make or save any changes to it",
                           L"Cannot modify an existing sale");
        return 0;
    }
    int count = 0;
    cart.getItemCount(count);
    if (count == 0) {
        showErrorMessage(L"Cart must contain at least one item", marlString());
        return 0;
    }
    if (customerId.isEmpty()) {
        showErrorMessage(L"Please select or enter a new customer information in order to save this sale",
                         marlString());
        return 0;
    }
    marlString today;
    getTodayDate(today);
    buildOrderFromCart();
    double subtotal = 0, tax = 0, discount = 0, gratuity = 0, surcharge = 0, total = 0;
    if (!order.computeTotals(subtotal, tax, discount, gratuity, surcharge, total)) {
        showErrorMessage(L"Error calculating this cart total", marlString());
        return 0;
    }
    // What the customer has paid, less the change already given back on this order.
    double paid = paymentsTotal() - refundedTotal;
    double refund = 0.0;
    if (!App_Software::getInstance().isWholesaleEdition() && paid - total >= 0.01) {
        App_OverPaymentAllocationDialog allocation(total, paid);
        allocation.showModal(this);
        if (allocation.accepted) {
            refund = allocation.refundAmount;
            if (allocation.tipAmount >= 0.01) {
                double value = 0.0;
                double amount = 0.0;
                int percent = 0;
                marlString text;
                cart.getOrderGratuity(value, percent, amount, text);
                cart.setOrderGratuity(amount + allocation.tipAmount, 0, allocation.tipEmployeeId);
                buildOrderFromCart();
                order.computeTotals(subtotal, tax, discount, gratuity, surcharge, total);
            }
        }
    }
    if (isWalkIn(customerId)) {
        for (int i = 0; i < count; ++i) {
            marlString rental;
            if (!cart.isChildItem(i) && cart.getItemAttribute(i, L"IsRentalProduct", rental) &&
                rental.equalsIgnoreCaseChars(L"Y")) {
                showErrorMessage(L"This sale cannot be saved because you have added rental product(s) which "
                                 L"requires a non-walkin customer in order to rent them",
                                 L"Cart not saved");
                return 0;
            }
        }
    }
    setCursor(4);
    double checkedTotal = 0.0;
    double checkedPaid = 0.0;
    int paidInFull = 0;
    if (settle) {
        if (!checkFullyPaid(checkedTotal, checkedPaid, 1)) {
            setCursor(0);
            return 0;
        }
        paidInFull = 1;
    } else {
        paidInFull = checkFullyPaid(checkedTotal, checkedPaid, 0);
    }
    order.ReferenceID = referenceId;
    order.ReferenceType = referenceType;
    order.OrderDate = order.OrderDate.length() == 8 ? order.OrderDate : today;
    // A new order is the logged-in user's: the receipt names them and the change joins their shift.
    if (order.marluid.isEmpty() && order.EmployeeID.isEmpty())
        order.EmployeeID = marlApplication::getInstance().getLoggedInUserId();

    // The document's keys as they were, for a retry after a failed save.
    const marlString keptUid = order.marluid;
    const marlString keptNumber = order.NativeID;
    const marlString keptStatus = order.OrderStatus;
    if (settle && paidInFull && !isSettled(order.OrderStatus))
        order.OrderStatus = L"Settled";
    marlString errorText;
    int stored = 0;
    {
        RecordTransaction transaction(RecordStore::database());
        if (transaction.isActive() && order.save(paymentEntries(), 1, errorText)) {
            stored = 1;
            if (refund >= 0.01) {
                RefundRecord change;
                change.CustomerID = order.CustomerID;
                change.EmployeeID = order.EmployeeID;
                change.OrderID = order.marluid;
                change.RefundDate = today;
                change.PaymentType = PaymentMethodRecord::paymentTypeCash();
                change.RefundAmount = roundToDecimals(refund, 2);
                change.Note = L"Change Amount";
                stored = change.save(errorText);
            }
        }
        if (stored && !transaction.commit())
            stored = 0;
    }
    if (!stored) {
        if (errorText.isEmpty())
            RecordStore::failWithDatabaseError(errorText);
        order.marluid = keptUid;
        order.NativeID = keptNumber;
        order.OrderStatus = keptStatus;
        setCursor(0);
        showErrorMessage(errorText, L"Error Saving the Cart");
        // Nothing was stored: no authorisation of this sale may stay open at the gateway.
        releaseNewAuthorizations();
        return 0;
    }
    savedOrderUid = order.marluid;
    const std::vector<OrderPaymentRecord> storedBefore = m_storedPayments;
    const marlString orderUid = order.marluid;
    const marlString orderNumber = order.NativeID;
    // The kitchen gets its ticket once the order is stored; the lines count as sent once printed.
    if (App_Software::getInstance().isRestaurantEdition() && cart.printKitchenTicket() &&
        order.markAllPrintedToKitchen()) {
        marlString ignored;
        order.save({}, 0, ignored); // the lines' printed quantities; the payments stay as stored
    }
    changed = 0;
    cart.setPaintEnabled(0);
    loadOrder(orderUid);
    cart.setPaintEnabled(1);
    cart.repaint();
    setCursor(0);
    releaseReplacedAuthorizations(storedBefore);
    if (refund >= 0.01)
        showInfoMessage(L"Change amount = " + marlString::fromDouble(refund, 2),
                        L"Amount to refund to customer");
    if (orderSaveListener != nullptr)
        orderSaveListener->orderSaved(orderUid, orderNumber);
    return 1;
}

int App_SaleDialog::saveAndOfferReceipt(int settle) {
    if (!saveSale(settle))
        return 0;
    if (isSettled(order.OrderStatus) && askQuestion(L"Print receipt now?", L"Confirm printing", 5) == 1)
        printSaleReceipt(this, order.marluid);
    return 1;
}

int App_SaleDialog::confirmSaveChanges() {
    if (!changed || (!editable && !payable))
        return 1;
    const int answer = askQuestion(L"Save changes?", L"Confirm Save?", 6);
    if (answer == 1)
        return saveAndOfferReceipt(paySettlesOrder()) ? 1 : 0;
    if (answer != 2)
        return 0;
    int count = 0;
    cart.getItemCount(count);
    for (int i = 0; i < count; ++i) {
        if (cart.isChildItem(i))
            continue;
        marlString sku;
        marlString isNew;
        marlString certificate;
        cart.getItemSku(i, sku);
        if (sku.equalsIgnoreCaseChars(L"giftcard") && cart.getItemAttribute(i, L"ISNEW", isNew) &&
            isNew.equalsIgnoreCaseChars(L"TRUE") &&
            cart.getItemAttribute(i, L"GiftCertificateID", certificate))
            GiftCertificateRecord::removeIfUnused(certificate);
    }
    // The sale is dropped: its authorisations are released.
    releaseNewAuthorizations();
    changed = 0;
    return 1;
}

int App_SaleDialog::voidSale(const marlString& orderUid) {
    if (askQuestion(L"Are you sure you want to void this sale?", L"Confirm Void", 5) != 1)
        return 0;
    if (orderUid.isEmpty())
        return 0;
    // The void and the freed table are stored together or not at all.
    RecordTransaction transaction(RecordStore::database());
    if (!transaction.isActive() || !voidOrder(orderUid) || !FloorLayoutItemRecord::freeOrderTable(orderUid) ||
        !transaction.commit())
        return 0;
    changed = 0;
    startNewSale();
    applyOrderState();
    refreshBalance();
    return 1;
}

void App_SaleDialog::pay() {
    // A settled order that still has a balance due takes payments; its lines stay locked.
    if (!editable && !payable)
        return;
    if (customerId.isEmpty()) {
        showErrorMessage(L"You must select a customer first!", L"Nothing Saved");
        return;
    }
    const int settle = paySettlesOrder();
    if (settle && askQuestion(L"After Paying and finalizing an order, you will no longer be able to make any "
                              L"changes to it, are you sure you want to settle this order?",
                              L"Settle order?", 5) != 1)
        return;
    buildOrderFromCart();
    double subtotal = 0, tax = 0, discount = 0, gratuity = 0, surcharge = 0, total = 0;
    order.computeTotals(subtotal, tax, discount, gratuity, surcharge, total);
    refreshBalance();
    const double balance = balanceValue.getCaption().toDouble(-1);
    if (balance >= 0.01) {
        // The dialog counts what is due against all payments; change already given is due again.
        App_OrderPaymentsDialog dialog(total + refundedTotal, payments, static_cast<uint32_t>(settle));
        dialog.showModal(this);
        if (!dialog.saved) {
            focusSku();
            return;
        }
        // A replaced line that was never stored holds nothing the sale keeps.
        for (const OrderPaymentRecord& dropped : dialog.discardedPayments)
            if (dropped.marluid.isEmpty())
                voidCardAuthorization(this, dropped);
        payments.clear();
        for (const OrderPaymentRecord& line : dialog.payments)
            if (line.PaymentAmount > 0.0)
                payments.push_back(line);
        cart.setAmountText(marlString::fromDouble(paymentsTotal(), 2));
        changed = 1;
    }
    refreshBalance();
    if (!saveAndOfferReceipt(settle)) {
        focusSku();
        return;
    }
    if (App_Software::getInstance().isWholesaleEdition())
        focusSku();
    else
        closeAccepted();
}

void App_SaleDialog::holdAndClose() {
    if (!editable)
        return;
    if (saveAndOfferReceipt(0))
        closeAccepted();
    else
        focusSku();
}

void App_SaleDialog::settleOrder() {
    if (order.marluid.isEmpty() || (!editable && !payable))
        return;
    if (saveAndOfferReceipt(1))
        closeCancelled();
}

void App_SaleDialog::printReceipt() {
    if (editable || order.marluid.isEmpty())
        return;
    printSaleReceipt(this, order.marluid);
    focusSku();
}
