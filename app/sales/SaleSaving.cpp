// The sale screen's saving, paying, settling and voiding. Settling is one transaction: the
// order with its lines and payments, its status and the change given back all go in, or none.
#include "App_SaleDialog.h"

#include "App_OrderPaymentsDialog.h"
#include "App_OrderSavelistener.h"
#include "App_OverPaymentAllocationDialog.h"
#include "CardPaymentAuthorization.h"
#include "SaleReceipt.h"

int App_SaleDialog::paySettlesOrder() const {
    return session.rules().paySettles() ? 1 : 0;
}

void App_SaleDialog::releaseNewAuthorizations() {
    const std::vector<OrderPaymentRecord> dropped = session.dropUnstoredAuthorizations();
    for (const OrderPaymentRecord& payment : dropped)
        voidCardAuthorization(this, payment);
    if (!dropped.empty()) {
        cart.setAmountText(marlString::fromDouble(paymentsTotal(), 2));
        refreshBalance();
    }
}

void App_SaleDialog::buildOrderFromCart() {
    session.buildOrder(cartLines(), cartValues());
}

int App_SaleDialog::checkFullyPaid(double& total, double& paid, int showMessage) {
    const SaleOutcome outcome = session.checkFullyPaid(total, paid);
    return showMessage ? told(outcome) : outcome.ok();
}

int App_SaleDialog::saveSale(int settle) {
    int count = 0;
    cart.getItemCount(count);
    if (!told(session.checkSavable(count)))
        return 0;
    buildOrderFromCart();
    OrderTotals totals;
    if (!told(session.countTotals(totals)))
        return 0;
    // Returns outweighing what is bought hand money out: the right is asked before anything is offered.
    if (!told(SaleSession::checkHandBack(totals, settle != 0 || session.overpayment(totals) > 0.0)))
        return 0;
    // Paid beyond the total: the person gives it back as change or keeps some as a tip.
    double change = 0.0;
    if (const double over = session.overpayment(totals); over > 0.0) {
        App_OverPaymentAllocationDialog allocation(totals.total, session.paidNet());
        allocation.showModal(this);
        if (allocation.accepted) {
            change = allocation.refundAmount;
            SaleCartValues values = cartValues();
            if (SaleSession::addTip(values, allocation.tipAmount, allocation.tipEmployeeId)) {
                cart.setOrderGratuity(values.gratuityValue, values.gratuityIsPercent ? 1 : 0,
                                      values.gratuityText);
                buildOrderFromCart();
            }
        }
    }
    if (!told(session.checkRentals(cartLines())))
        return 0;
    setCursor(CursorWait);
    const std::vector<OrderPaymentRecord> storedBefore = session.storedPayments();
    if (!told(session.save(settle != 0, change))) {
        setCursor(CursorArrow);
        // Nothing was stored: no authorisation of this sale may stay open at the gateway, and the
        // screen shows the payments the order still holds.
        releaseNewAuthorizations();
        cart.setAmountText(marlString::fromDouble(paymentsTotal(), 2));
        refreshBalance();
        return 0;
    }
    const marlString orderUid = session.order().marluid;
    const marlString orderNumber = session.order().NativeID;
    // The kitchen gets its ticket once the order is stored (a new order has its number only now),
    // naming the table and its guests, or a take-away's type; the lines and add-ons count as
    // sent once printed.
    cart.setOrderText(orderNumber);
    cart.setOrderTypeText(session.order().OrderType);
    cart.setTableNameText(session.order().TableName);
    cart.setGuestCount(session.order().GuestCount);
    if (session.rules().printsKitchenTicket() && cart.printKitchenTicket())
        session.markSentToKitchen();
    cart.setPaintEnabled(0);
    loadOrder(orderUid);
    cart.setPaintEnabled(1);
    cart.repaint();
    setCursor(CursorArrow);
    for (const OrderPaymentRecord& replaced : session.replacedAuthorizations(storedBefore))
        voidCardAuthorization(this, replaced);
    if (change >= 0.01)
        showInfoMessage(L"Change amount = " + marlString::fromDouble(change, 2),
                        L"Amount to refund to customer");
    if (orderSaveListener != nullptr)
        orderSaveListener->orderSaved(orderUid, orderNumber);
    return 1;
}

int App_SaleDialog::saveAndOfferReceipt(int settle) {
    if (!saveSale(settle))
        return 0;
    if (session.order().OrderStatus.equalsIgnoreCaseChars(L"Settled") &&
        askQuestion(L"Print receipt now?", L"Confirm printing", QuestionYesNo) == AnswerYes)
        printSaleReceipt(this, session.order().marluid);
    return 1;
}

int App_SaleDialog::confirmSaveChanges() {
    if (!session.hasUnsavedChanges())
        return 1;
    const int answer = askQuestion(L"Save changes?", L"Confirm Save?", QuestionYesNoCancel);
    if (answer == AnswerYes)
        return saveAndOfferReceipt(paySettlesOrder()) ? 1 : 0;
    if (answer != AnswerNo)
        return 0;
    // The sale is dropped: its new gift certificates and its authorisations are released.
    SaleSession::dropNewGiftCertificates(cartLines());
    releaseNewAuthorizations();
    session.discardChanges();
    return 1;
}

int App_SaleDialog::voidSale(const marlString& orderUid) {
    if (!told(SaleSession::checkVoid(orderUid)))
        return 0;
    // The person confirms what goes back, by method, as stored now; the void is refused if the
    // order changes before it is stored.
    VoidHandBack handBack;
    if (!told(session.readHandBack(orderUid, handBack)))
        return 0;
    marlString question = handBack.statement();
    if (!question.isEmpty())
        question += L"\n";
    question += L"Are you sure you want to void this sale?";
    if (askQuestion(question, L"Confirm Void", QuestionYesNo) != AnswerYes)
        return 0;
    if (!told(session.voidSale(orderUid, handBack.stamp)))
        return 0;
    startNewSale();
    applyOrderState();
    refreshBalance();
    return 1;
}

void App_SaleDialog::pay() {
    // A settled order that still has a balance due takes payments; its lines stay locked.
    if (!told(session.checkPay()))
        return;
    const int settle = paySettlesOrder();
    if (settle && askQuestion(L"After Paying and finalizing an order, you will no longer be able to make any "
                              L"changes to it, are you sure you want to settle this order?",
                              L"Settle order?", QuestionYesNo) != AnswerYes)
        return;
    buildOrderFromCart();
    const double total = session.totals().total;
    refreshBalance();
    if (session.owes(total)) {
        App_OrderPaymentsDialog dialog(session.paymentsDue(total), session.payments(),
                                       static_cast<uint32_t>(settle));
        dialog.showModal(this);
        if (!dialog.saved) {
            focusSku();
            return;
        }
        for (const OrderPaymentRecord& dropped : SaleSession::neverStored(dialog.discardedPayments))
            voidCardAuthorization(this, dropped);
        session.takePayments(dialog.payments, dialog.handedBackPayments);
        cart.setAmountText(marlString::fromDouble(paymentsTotal(), 2));
    }
    refreshBalance();
    if (!saveAndOfferReceipt(settle)) {
        focusSku();
        return;
    }
    if (session.rules().closesAfterPay())
        closeAccepted();
    else
        focusSku();
}

void App_SaleDialog::holdAndClose() {
    if (!session.isEditable())
        return;
    if (saveAndOfferReceipt(0))
        closeAccepted();
    else
        focusSku();
}

void App_SaleDialog::settleOrder() {
    if (!session.maySettle())
        return;
    if (saveAndOfferReceipt(1))
        closeCancelled();
}

void App_SaleDialog::printReceipt() {
    if (!session.mayPrint())
        return;
    printSaleReceipt(this, session.order().marluid);
    focusSku();
}
