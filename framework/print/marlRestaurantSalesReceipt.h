// The order being rung up on the sale screen: its lines with their add-ons, the texts above them
// and the running totals. It paints itself as the cart, and prints the customer receipt and the
// kitchen ticket.
#pragma once

#include "marlCartLine.h"
#include "marlComponent.h"
#include "marlString.h"
#include "marlValueTypes.h"

#include <utility>
#include <vector>

class marlDrawable;
class marlPrinter;
struct marlPrinterRecord;

marlString makeRestaurantSalesReceiptTypeName();

class marlRestaurantSalesReceipt : public marlComponent {
public:
    struct TextLine {
        marlString text;
        int style = AlignCentre; // a marlAlign
        marlRect rect;
    };

    // A line as the cart shows it: its data, and where the last paint laid out its boxes.
    struct CartItem : marlCartLine {
        marlRect rowRect;
        marlRect seatRect;
        marlRect minusRect;
        marlRect plusRect;
        marlRect quantityRect;
        marlRect deleteRect;
    };

    marlRestaurantSalesReceipt();
    ~marlRestaurantSalesReceipt() override;

    // Order-level texts and values.
    void setOrderHeaderTexts(const marlString& customerId, const marlString& customerName,
                             const marlString& firstName, const marlString& lastName,
                             const marlString& telephone, const marlString& address1,
                             const marlString& address2, const marlString& extra1, const marlString& extra2,
                             const marlString& email);
    void setOrderHeaderTexts(const marlOrderHeaderTexts& texts);
    void setEmployeeTexts(const marlString& number, const marlString& name);
    void setOrderText(const marlString& orderNumber);
    void setOrderTypeText(const marlString& text);
    void setOrderStatusText(const marlString& text);
    void setTableNameText(const marlString& text) { m_tableName = text; }
    // The guests seated at the table, named on the kitchen ticket when there are any.
    void setGuestCount(int count) { m_guestCount = count; }
    void setAmountText(const marlString& paidAmount) { m_paidAmountText = paidAmount; }
    // What became of a stored sale's over-payment, for its receipt: the change handed back and,
    // where the rest stays on the customer's account (hasAccount), that account's balance. Until
    // set, the receipt takes the whole of an over-payment for change.
    void setSettlement(double changeGiven, bool hasAccount, double accountBalance);
    void setRestaurantFlag(int flag);
    void setShowSeatOrCheckNo(int flag);
    int getShowSeatOrCheckNo() const { return m_showSeatOrCheckNo; }
    const marlString& getOrderTypeText() const { return m_orderType; }
    const marlString& getOrderStatusText() const { return m_orderStatus; }
    void setOrderGratuity(double value, int isPercent, const marlString& text);
    void getOrderGratuity(double& value, int& isPercent, double& amount, marlString& text);
    void setOrderValue(double surcharge);
    void getOrderValue(double& surcharge);
    void setDiscountRateOnAllItems(double rate);
    void getOrderTotals(double& subtotal, double& tax, double& discount, double& gratuity, double& surcharge,
                        double& total);
    void addHeaderLine(const marlString& text, int style);
    const std::vector<TextLine>& getHeaderLines() const { return m_headerLines; }
    void addFooterLine(const marlString& text, int style);
    void clearChangedFlag() { m_changed = 0; }
    void clearCart();

    // Lines.
    int appendItem(const marlString& itemType, int quantity, const marlString& name, double unitPrice,
                   int kitchenExclusion);
    int insertItemAt(int position, const marlString& itemType, int quantity, const marlString& name,
                     double unitPrice, int kitchenExclusion);
    // A line of the caller's making, given the cart's next line id; its index, -1 when refused.
    int appendLine(const marlCartLine& line);
    int addChildItem(const marlString& name, const marlString& priceText, int parentLineId,
                     int kitchenExclusion, int spare);
    void removeItemAt(int index);

    void setItemProductId(int index, const marlString& text);
    void setItemSku(int index, const marlString& text);
    void setItemSerialNumber(int index, const marlString& text);
    void setItemName(int index, const marlString& text);
    void setItemCategoryIds(int index, const marlString& first, const marlString& second);
    void setItemFlag(int index, int serviceFlag);
    void setItemDate(int index, const marlString& text);
    void setItemTime(int index, const marlString& text);
    void setItemSecondDate(int index, const marlString& text);
    void setItemWeight(int index, const marlString& text);
    void setItemSeatOrCheckNo(int index, const marlString& text);
    void setItemDetailKey(int index, const marlString& text);
    void setItemQuantityPrintedToKitchen(int index, int quantity);
    void setItemPrice(int index, double price);
    void setItemTaxInfo(int index, int taxExempt, int vatIncluded, double vatAmountPerUnit, double tax1Rate,
                        double tax2Rate, double tax3Rate);
    void setItemDiscountRate(int index, double rate);
    void setItemQuantityEditable(int index, int flag);
    void setItemAttribute(int index, const marlString& name, const marlString& value);
    void setItemPromotionId(int index, const marlString& id);
    void selectItem(int index);
    int incrementSelectedItemQuantity();
    int decrementSelectedItemQuantity();

    void getItemCount(int& count) const { count = static_cast<int>(m_lines.size()); }
    int getSelectedItemIndex() const;
    int getItemId(int index) const;
    int getItemParentId(int index) const;
    int isChildItem(int index) const;
    void getItemType(int index, marlString& type) const;
    void getItemProductId(int index, marlString& text) const;
    void getItemSku(int index, marlString& text) const;
    void getItemSerialNumber(int index, marlString& text) const;
    void getItemName(int index, marlString& text) const;
    void getItemExtraTexts(int index, marlString& first, marlString& second) const;
    void getItemCategoryIds(int index, marlString& first, marlString& second) const;
    void getItemQuantity(int index, int& quantity) const;
    int getItemFlag(int index) const;
    void getItemQuantityPrintedToKitchen(int index, int& quantity) const;
    void getItemPrice(int index, double& price) const;
    void getItemDiscountRate(int index, double& rate) const;
    void getItemSeatOrCheckNo(int index, marlString& text) const;
    int getItemAttribute(int index, const marlString& name, marlString& value) const;
    void computeItemTaxes(int index, int& taxExempt, int& vatIncluded, double& vatAmountPerUnit,
                          double& tax1Rate, double& tax2Rate, double& tax3Rate, double& lineTax) const;

    void recomputeTotals();

    // Printing: 1 when printed or when there was nothing to print, 0 with the reason kept (none
    // when the print dialog was cancelled). The receipt brings up the print dialog when its role
    // has no printer or the printer has gone; the kitchen ticket, printed on every save, does not.
    int printReceipt();
    int printKitchenTicket();
    const marlString& getLastPrintError() const { return m_lastPrintError; }
    // Said of a receipt that went to the printer but had not printed when the wait ended.
    const marlString& getLastPrintNotice() const { return m_lastPrintNotice; }

    // Cart view.
    void paint(marlDrawable* drawable, const marlRect& content) override;
    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void mouseWheel(MouseEvent& event) override;
    // Over a text cut short with "…" (a long name, the customer's), its whole text shows under it.
    void mouseMoved(MouseEvent& event) override;
    void keyArrowUp(KeyEvent& event) override;
    void keyArrowDown(KeyEvent& event) override;
    void keyPageUp(KeyEvent& event) override;
    void keyPageDown(KeyEvent& event) override;
    void keyHome(KeyEvent& event) override;
    void keyEnd(KeyEvent& event) override;

    int getFirstVisibleItem() const { return m_firstVisible; }
    int getLastVisibleItem() const { return m_lastVisible; }
    int getPageSize() const { return m_pageSize; }
    const marlRect& getScrollUpRect() const { return m_scrollUpRect; }
    const marlRect& getScrollDownRect() const { return m_scrollDownRect; }
    // A line's data and the hit rectangles as the last paint laid them out; empty rectangles out of range.
    const CartItem* lineAt(int index) const;

private:
    CartItem* item(int index);
    int insertLine(int position, CartItem& line);
    const CartItem* item(int index) const;
    void totalsChanged();
    void ensureTotals();
    // Common tail of the line setters.
    void touched(bool recompute, bool paint);
    void scrollDownTo(int line);
    void fireChanged();
    // Money as printed and shown: 2 decimals, and never "-0.00".
    static marlString money(double value);
    static marlString stampText();
    // Subtotal + tax + gratuity + surcharge - discount, in cents.
    double centsTotal() const;
    int failPrint(const marlString& reason);
    // The printer of the receipt or of the kitchen ticket, its job named by the title and the
    // order's number, and its printable rectangle.
    bool openPrinter(marlPrinter& printer, const marlPrinterRecord& settings, const marlString& title,
                     bool askWhenMissing, marlRect& printable);

    int m_nextLineId = 1;
    std::vector<TextLine> m_headerLines;
    std::vector<TextLine> m_footerLines;
    std::vector<CartItem> m_lines;
    int m_changed = 0;
    marlString m_employeeNumber;
    marlString m_employeeName;
    marlString m_customerTexts[10];
    marlString m_orderNumber;
    marlString m_orderType;
    marlString m_orderStatus;
    marlString m_tableName;
    int m_guestCount = 0;
    int m_restaurantFlag = 1;
    int m_showSeatOrCheckNo = 1;
    int m_firstVisible = 0;
    int m_lastVisible = -1;
    int m_selected = 0;
    int m_pageSize = 0;
    int m_wheelRemainder = 0;
    // The texts the last paint cut short: where each stands and what it says whole.
    std::vector<std::pair<marlRect, marlString>> m_elided;
    int m_hinted = -1;
    marlRect m_scrollUpRect;
    marlRect m_scrollDownRect;
    double m_gratuityValue = 0.0;
    int m_gratuityIsPercent = 0;
    marlString m_gratuityText;
    double m_surcharge = 0.0;
    double m_gratuityAmount = 0.0;
    double m_subtotal = 0.0;
    double m_taxTotal = 0.0;
    double m_discountTotal = 0.0;
    int m_totalsStale = 0;
    marlString m_paidAmountText = L"0.00";
    marlString m_secondAmountText = L"0.00";
    bool m_settlementKnown = false;
    double m_changeGiven = 0.0;
    bool m_hasAccount = false;
    double m_accountBalance = 0.0;
    marlString m_lastPrintError;
    marlString m_lastPrintNotice;
};
