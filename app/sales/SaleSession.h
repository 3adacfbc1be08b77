// The sale being rung up, without a window: the order with its lines, its payments (as entered
// and as stored, and the stored ones to hand back), the change already given back, the customer
// and the rules of what may still be changed or paid. Each step answers with an outcome and, when
// refused or failed, the message to show; the screen asks the person its questions and shows the
// lines, and this decides.
#pragma once

#include <functional>
#include <vector>

#include "OrderHeaderRecord.h"
#include "OrderPaymentRecord.h"
#include "ProductRecord.h"
#include "QuoteHeaderRecord.h"
#include "VoidHandBack.h"
#include "marlCartLine.h"
#include "marlString.h"

// What the edition changes on the sale screen, decided here and nowhere else.
struct SaleEditionRules {
    bool restaurant = false;
    bool wholesale = false;
    bool cellular = false;

    static SaleEditionRules current();

    // Restaurant: the touch layout of categories and menu items, modifiers, the kitchen ticket.
    bool touchLayout() const { return restaurant; }
    bool addsModifiers() const { return restaurant; }
    bool printsKitchenTicket() const { return restaurant; }
    bool returnsItems() const { return !restaurant; }
    // Each line of a dine-in or pickup order is given a seat or ticket number.
    bool asksSeat(const marlString& orderType) const;
    // The type of a new order asked for as `asked`: "DineIn", "Pickup" or "Delivery", anything
    // else "Pickup". Guests are seated only in the restaurant: no other edition's order is "DineIn".
    marlString orderTypeOf(const marlString& asked) const;
    // Only the restaurant's cart shows the seat or ticket column ("CHK").
    bool showsSeatColumn() const { return restaurant; }
    // The highest seat of a dine-in order, else the highest ticket.
    static int highestSeat(const marlString& orderType);
    // The wholesale counter saves an open order on Pay and settles it with a key of its own; the
    // others settle on Pay, offer change or a tip for an overpayment, and close after it.
    bool paySettles() const { return !wholesale; }
    bool holds() const { return !wholesale; }
    bool settlesSeparately() const { return wholesale; }
    bool allocatesOverpayment() const { return !wholesale; }
    bool closesAfterPay() const { return !wholesale; }

    const wchar_t* skuCaption() const { return cellular ? L"CODE/IMEI: [Enter] " : L"CODE (SKU): [Enter] "; }
    const wchar_t* nameCaption() const {
        return restaurant ? L"ITEM NAME: [Enter] " : L"PRODUCT NAME: [Enter] ";
    }
    const wchar_t* payCaption() const { return wholesale ? L"Pay/Save" : L"Pay and Finalize"; }
    const wchar_t* voidCaption() const { return restaurant ? L"Void Ticket" : L"Void Sale"; }
};

enum class SaleResult {
    Done,
    Refused, // a rule said no; nothing changed
    NotFound,
    Failed, // the database said no; it is as it was
};

struct SaleOutcome {
    SaleResult result = SaleResult::Done;
    marlString message; // empty: nothing to tell
    marlString title;
    bool warning = false; // shown as a warning rather than an error

    bool ok() const { return result == SaleResult::Done; }
    static SaleOutcome done() { return {}; }
    static SaleOutcome refused(const marlString& message, const marlString& title = marlString(),
                               bool warning = false) {
        return {SaleResult::Refused, message, title, warning};
    }
};

// An add-on of a cart line: its name, price per unit, and 1 once a kitchen ticket listed it.
struct SaleAddOn {
    marlString name;
    double price = 0.0;
    int sentToKitchen = 0;
};

// A main line of the cart with its add-ons.
struct SaleLine {
    marlCartLine line;
    std::vector<SaleAddOn> addOns;
};

// Where a dine-in order's guests sit, as the floor seated them.
struct TableSeating {
    marlString tableName; // as the floor shows it
    marlString guestName;
    int guestCount = 0;
};

// The cart-wide values the order takes besides its lines.
struct SaleCartValues {
    double gratuityValue = 0.0;
    bool gratuityIsPercent = false;
    double gratuityAmount = 0.0;
    marlString gratuityText;
    double surcharge = 0.0;
};

// What the person chose for a product line before it is added.
struct SaleLineChoice {
    int quantity = 1;
    marlString serialNumber;
    marlString seatOrCheckNo = L"1";
    marlString giftCertificateId;
    std::vector<std::pair<marlString, double>> addOns;
    marlString employeeId; // credited with the line; empty: the user who saves the sale
};

// What a promotion makes of a line: a percentage keeps the regular price and takes the rate as
// the line's discount; an amount lowers the price (never below zero).
struct SalePromotion {
    bool percentage = false;
    double unitPrice = 0.0;
    double discountRate = 0.0;
    marlString lineName;
    marlString promotionId;
};

class SaleSession {
public:
    // The customer, when given, is the sale's from the start; its texts are read by loadCustomer.
    explicit SaleSession(SaleEditionRules rules = SaleEditionRules::current(),
                         const marlString& customerId = marlString());

    const SaleEditionRules& rules() const { return m_rules; }

    // A new, empty sale, editable and payable, of the type a new sale of the edition takes; the
    // customer stays.
    void reset();
    // The new order's type (SaleEditionRules::orderTypeOf), customer and the record it was made
    // from.
    void beginOrder(const marlString& type, const marlString& reference, const marlString& referenceKind);
    // The order's table and guests; a walk-in's order is then named after its guests.
    void seatAt(const TableSeating& seating);
    // A stored order (its marluid or number) with its payments and refunds; its lines for the cart.
    SaleOutcome load(const marlString& orderRef, std::vector<SaleLine>& lines);
    // The quote (its marluid or number), checked: NotFound without a message, Refused when a
    // line's quantity is not whole.
    static SaleOutcome readQuote(const marlString& quoteRef, QuoteHeaderRecord& quote);
    // The read quote as this new "Pickup" order: its customer, surcharge and lines in quoted order.
    void takeQuote(const QuoteHeaderRecord& quote, std::vector<SaleLine>& lines);

    // Editable and payable from the order's status and its balance.
    void applyOrderState();
    bool isEditable() const { return m_editable; }
    bool isPayable() const { return m_payable; }
    bool isReadOnly() const { return !m_editable && !m_payable; }
    // What the commands may do: the lines change and the sale is held while it is editable; a
    // stored order may be voided, printed once locked, and settled while not read-only.
    bool isStored() const { return !m_order.marluid.isEmpty(); }
    bool mayPrint() const { return !m_editable && isStored(); }
    bool maySettle() const { return isStored() && !isReadOnly(); }
    // Payments need a customer and an order that is not read-only (Refused without a message).
    SaleOutcome checkPay() const;
    // Changes worth the question of saving them.
    bool hasUnsavedChanges() const { return m_changed && !isReadOnly(); }
    bool isChanged() const { return m_changed; }
    // A line added, removed or changed, or a cart-wide value changed: there is something to save.
    // The lines of a locked order take no change.
    void cartChanged();
    // The person chose not to save: nothing is left to save.
    void discardChanges() { m_changed = false; }

    // Lines. A product line is charged the customer's price (ProductRecord::priceFor).
    SaleOutcome productLine(const ProductRecord& product, const SaleLineChoice& choice, SaleLine& out) const;
    // After the customer's price rule changed from `wholesaleBefore`: the lines (by index) whose
    // price the rule before gave, each with the price the customer's rule gives. A return, a gift
    // card, a promoted line and an add-on keep theirs, as does every line of a locked order.
    std::vector<std::pair<int, double>> repricedLines(const std::vector<const marlCartLine*>& lines,
                                                      bool wholesaleBefore) const;
    // A return of the product; of a product kept by unit, the unit named.
    SaleLine returnLine(const ProductRecord& product, int quantity,
                        const marlString& serialNumber = marlString()) const;
    // An order holds a serial-numbered unit once: a unit already sold on one of the lines is refused.
    static SaleOutcome checkUnitNotOnOrder(const std::vector<const marlCartLine*>& lines,
                                           const ProductRecord& product, const marlString& serialNumber);
    // Units of the main lines, products and services apart; a returned unit takes one off.
    struct UnitCounts {
        int products = 0;
        int services = 0;
    };
    static UnitCounts unitCounts(const std::vector<const marlCartLine*>& lines);
    // An order line as a cart line: the one way a stored, quoted or chosen line reaches the cart.
    static SaleLine lineFromDetail(const OrderDetailRecord& detail, bool isService);

    // A modifier goes under a selected main line (-1: none selected).
    static SaleOutcome checkModifierTarget(int selectedIndex, bool selectedIsModifier);
    // A return above the product's regular price needs the cashier's word.
    static bool returnPriceNeedsConfirmation(const ProductRecord& product, double price) {
        return price > product.Price;
    }
    // A product of the "System" category (the gift card) is sold through its own command only.
    bool isSystemProduct(const ProductRecord& product) const;
    bool isSystemCategory(const marlString& categoryId) const;
    // The "System" stock category, when there is one.
    void findSystemCategory();
    const marlString& systemCategoryId() const { return m_systemCategoryId; }
    // The category whose menu items are shown: the lines chosen then take it. Empty or the System
    // category is not taken (false, the one before stays).
    bool selectCategory(const marlString& categoryId);
    void clearCategory() { m_selectedCategoryId = marlString(); }
    const marlString& selectedCategoryId() const { return m_selectedCategoryId; }

    // A cart-wide discount needs its right and a line to discount; the rate at most 100 %.
    SaleOutcome checkDiscount(int lineCount) const;
    static SaleOutcome checkDiscountRate(double rate);
    // A line's price lowered is a discount, under the same right; a price kept or raised is not.
    static SaleOutcome checkPriceChange(double price, double newPrice);
    // The promotion of that number on a line of the product, as of today.
    static SaleOutcome promotionFor(const marlString& promotionNumber, const marlString& productId,
                                    SalePromotion& out);
    // The product a gift card is sold as, made (under the "System" category) when missing.
    SaleOutcome giftCardProduct(ProductRecord& product);
    // The gift card product priced at the value of the certificate of that number; its marluid.
    static SaleOutcome priceGiftCard(const marlString& certificateNumber, ProductRecord& product,
                                     marlString& certificateId);

    // Money.
    double paymentsTotal() const;
    // What the customer has paid, less the change already given back.
    double paidNet() const { return paymentsTotal() - m_refundedTotal; }
    // Change already given back on the stored order: its Refund rows count against its payments.
    // A refund that handed a stored payment back counts in neither: the payment is no longer held.
    double refundedTotal() const { return m_refundedTotal; }
    // The balance of a total; 0 once nothing is payable.
    double balanceOf(double total) const { return m_payable ? total - paidNet() : 0.0; }
    // A cent or more of the total is still to be paid.
    bool owes(double total) const;
    // What the payments screen counts all payments against: change already given is due again.
    double paymentsDue(double total) const { return total + m_refundedTotal; }
    // The order's own totals, summed once per call.
    OrderTotals totals() const { return m_order.computeTotals(); }
    // Replaces the payments by the positive lines. A stored payment is money received: one that
    // the lines leave out stays, unless it is among those handed back, which the next save books
    // as refunds.
    void takePayments(const std::vector<OrderPaymentRecord>& lines,
                      const std::vector<OrderPaymentRecord>& handedBack = {});
    // The payments held: stored ones (with their marluid) and those taken since.
    const std::vector<OrderPaymentRecord>& payments() const { return m_payments; }
    // The stored payments that the next save hands back.
    const std::vector<OrderPaymentRecord>& handingBack() const { return m_handingBack; }
    // The payments held as loaded or last saved, to tell which authorisations a re-save releases.
    const std::vector<OrderPaymentRecord>& storedPayments() const { return m_storedPayments; }
    // Of the payment lines the cashier replaced, those never stored: nothing the sale keeps holds
    // their authorisations.
    static std::vector<OrderPaymentRecord> neverStored(const std::vector<OrderPaymentRecord>& replaced);

    // Saving. The order is filled from the cart's lines (main lines, each followed by its children).
    void buildOrder(const std::vector<const marlCartLine*>& lines, const SaleCartValues& values);
    SaleOutcome checkSavable(int lineCount) const;
    // The built order's totals; Failed for an order without lines.
    SaleOutcome countTotals(OrderTotals& totals) const;
    // A rental line needs a customer of record.
    SaleOutcome checkRentals(const std::vector<const marlCartLine*>& lines) const;
    // What is paid beyond the total, when the edition offers it back; else 0.
    double overpayment(const OrderTotals& totals) const;
    // A tip of a cent or more kept from an overpayment joins the gratuity as an amount, paid to
    // the employee chosen; false (the values as they were) for less.
    static bool addTip(SaleCartValues& values, double tip, const marlString& employeeId);
    SaleOutcome checkFullyPaid(double& total, double& paid) const;
    // A total below zero is money to the customer beyond what he paid: settling the sale, or
    // giving money back on it, needs the right that Issue Refund asks for.
    static SaleOutcome checkHandBack(const OrderTotals& totals, bool settlesOrGivesBack);
    // Stores the built order with its payments, settled when asked and paid in full, and the
    // change given back; a failure leaves the database and the order's keys as they were. Money
    // handed back beyond what was paid is refused without the refund right (checkHandBack).
    SaleOutcome save(bool settle, double change);
    // The marluid of the order the last successful save stored.
    const marlString& savedOrderUid() const { return m_savedOrderUid; }
    // A void hands back what the order was paid, as a refund does: an order with payments (as
    // stored now, whoever took them) needs the refund right; one without is voided by anyone.
    static SaleOutcome checkVoid(const marlString& orderUid);
    // What voiding the stored order would hand back, read from its stored rows; refused
    // (kOrderChangedElsewhere) when this screen shows an older state of that order than the stored.
    SaleOutcome readHandBack(const marlString& orderUid, VoidHandBack& handBack) const;
    // Voids the stored order (this one, or another by its marluid) and frees its table; refused
    // when the stored order is no longer as it was when its stamp was seen (readHandBack's).
    SaleOutcome voidSale(const marlString& orderUid, const marlString& seenStamp = marlString());
    // Once the kitchen has the ticket, the stored lines count as sent (the payments stay).
    void markSentToKitchen();

    // The payments that are not stored and hold a card authorisation, taken out of the sale.
    std::vector<OrderPaymentRecord> dropUnstoredAuthorizations();
    // The stored payments (as loaded before a save) whose authorisations the payments no longer hold.
    std::vector<OrderPaymentRecord>
    replacedAuthorizations(const std::vector<OrderPaymentRecord>& before) const;
    // The new gift certificate lines of a dropped sale: their certificates go if unused.
    static void dropNewGiftCertificates(const std::vector<const marlCartLine*>& lines);

    // Customer.
    bool isWalkIn(const marlString& id) const;
    // A note belongs to a customer of record.
    SaleOutcome checkCustomerNote() const;
    // The customer of the sale and its texts; Failed (with its message) when the record cannot be
    // read, the customer kept without them. An empty id: no customer.
    SaleOutcome loadCustomer(const marlString& id);
    const marlString& customerId() const { return m_customerId; }
    const marlString& customerName() const { return m_customerName; }
    const marlString& customerNote() const { return m_customerNote; }
    // The customer buys at wholesale prices.
    bool chargesWholesalePrices() const { return m_chargesWholesale; }
    void setCustomerNote(const marlString& note) { m_customerNote = note; }
    const marlOrderHeaderTexts& headerTexts() const { return m_headerTexts; }

    const OrderHeaderRecord& order() const { return m_order; }
    // One of "DineIn", "Pickup", "Delivery".
    const marlString& orderType() const { return m_orderType; }

private:
    SaleEditionRules m_rules;
    OrderHeaderRecord m_order;
    std::vector<OrderPaymentRecord> m_payments;
    std::vector<OrderPaymentRecord> m_storedPayments;
    std::vector<OrderPaymentRecord> m_handingBack;
    double m_refundedTotal = 0.0;
    marlString m_customerId;
    marlString m_customerName;
    marlString m_customerAddress1;
    marlString m_customerAddress2;
    marlString m_customerTelephone;
    marlString m_customerNote;
    bool m_chargesWholesale = false;
    marlOrderHeaderTexts m_headerTexts;
    marlString m_orderType = L"Pickup";
    marlString m_referenceId;
    marlString m_referenceType;
    marlString m_systemCategoryId;
    marlString m_selectedCategoryId;
    marlString m_savedOrderUid;
    // Decided by the order's status and balance (applyOrderState), never set from outside.
    bool m_editable = true;
    bool m_payable = true;
    bool m_changed = false;
};
