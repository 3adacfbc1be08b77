// The point-of-sale counter: one modal, full-screen dialog in which a cashier rings up one sale,
// takes its payments and settles, holds, voids or prints it. The sale itself (its order, lines,
// payments, customer and rules) is the SaleSession; the dialog asks the person its questions,
// shows the lines in the cart and forwards to the session. State and operations are public so
// the counter can be run without being shown.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "OrderHeaderRecord.h"
#include "OrderPaymentRecord.h"
#include "ProductRecord.h"
#include "SaleSession.h"
#include "SaleStartItem.h"
#include "marlButton.h"
#include "marlButtonGrid.h"
#include "marlButtonMenu.h"
#include "marlDialog.h"
#include "marlGridMemory.h"
#include "marlHandlers.h"
#include "marlLabel.h"
#include "marlRestaurantSalesReceipt.h"
#include "marlTablePanel.h"
#include "marlTextField.h"

class App_OrderSavelistener;

// Each control carries its own actions; the window's handlers hand an event to the control it names.
class App_SaleDialog : public marlDialog, public marlDataChangeHandler, public marlMouseHandler {
public:
    // Command grid keys.
    enum Command {
        kDiscount = 6,
        kVoid = 14,
        kPrint = 15,
        kAddModifier = 17,
        kSurcharge = 19,
        kPromotion = 21,
        kReturnItem = 22,
        kPay = 23,
        kHold = 24,
        kGiftCard = 25,
        kExit = 26,
        kSettle = 27,
    };

    explicit App_SaleDialog(const marlString& customer);
    ~App_SaleDialog() override;

    void windowCreated(WindowEvent& event) override;
    int canClose(WindowEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;
    void actionPerformed(ActionEvent& event) override;
    void dataChanged(ChangeEvent& event) override;
    void mouseClicked(MouseEvent& event) override;

    void setOrderSaveListener(App_OrderSavelistener* listener) { orderSaveListener = listener; }
    // The table the floor opens this screen for: a new order is seated there, and an order stored
    // without its table takes it.
    void seatAt(const TableSeating& table) { seating = table; }

    // Opening.
    int newOrder(marlComponent* parent, const marlString& type, marlString& orderUid,
                 const marlString& customer, const std::vector<SaleStartItem>& items,
                 const marlString& reference, const marlString& referenceKind);
    int newPickupOrder(marlComponent* parent, marlString& orderUid, const std::vector<SaleStartItem>& items,
                       const marlString& reference, const marlString& referenceKind);
    int openOrder(marlComponent* parent, const marlString& orderRef);
    int openOrderByNumber(marlComponent* parent, const marlString& number);
    // A quote (its marluid or number) as a new "Pickup" sale with its surcharge; 0 without a
    // message when none, 0 with a warning over messageOwner (else this) when a line's quantity is
    // not whole.
    int convertQuote(marlComponent* parent, const marlString& quoteRef);
    int loadQuote(const marlString& quoteRef, marlComponent* messageOwner = nullptr);

    // State, loading and the balance.
    void applyOrderState();
    double paymentsTotal() const;
    double computeBalance();
    void refreshBalance();
    // "Product Count" and "Service Count": the cart's units of each kind.
    void showCartCounts();
    int loadOrder(const marlString& orderRef);
    int loadOrderByNumber(const marlString& number);
    int startNewSale();
    int prepareNewOrder(const std::vector<SaleStartItem>& items, const marlString& type,
                        const marlString& customer, const marlString& reference,
                        const marlString& referenceKind);
    int prepareOrderOfType(const marlString& type, const marlString& customer);
    marlString getOrderNumber() const { return session.order().NativeID; }

    // Customer.
    void setCustomer(const marlString& id);
    void showCustomer(const marlString& id);
    void selectCustomer();
    void selectWalkInCustomer();
    void editCustomerNote();

    // Cart entry.
    // A serial-numbered product takes the unit given, or the one the cashier picks when none is.
    // The line is credited to employeeId (empty: the user who saves the sale).
    int addProduct(const ProductRecord& product, const marlString& giftCertificateId, int quantity,
                   const marlString& serialNumber = marlString(),
                   const marlString& employeeId = marlString());
    int addProductBySku(const marlString& sku, const marlString& giftCertificateId, int quantity);
    int addReturnItem(const ProductRecord& product, int quantity,
                      const marlString& serialNumber = marlString());
    // The SKU and name fields' actions.
    void skuEntered();
    void nameEntered();
    void changeSelectedItemPrice();
    void applyDiscount();
    void applyPromotion();
    void addSurcharge();
    void returnItem();
    void sellGiftCard();
    void addItemModifier();
    // The restaurant layout's category menu and the menu items of one category.
    void loadCategories();
    void refreshCategories() { loadCategories(); }
    void showCategoryProducts(const marlString& categoryId, const marlString& title);

    // Saving, paying and voiding.
    void buildOrderFromCart();
    int saveSale(int settle);
    int saveAndOfferReceipt(int settle);
    int confirmSaveChanges();
    int checkFullyPaid(double& total, double& paid, int showMessage);
    int voidSale(const marlString& orderUid);
    int paySettlesOrder() const;
    void pay();
    void holdAndClose();
    void settleOrder();
    void printReceipt();
    void closeAccepted();
    void closeCancelled();

    // The sale: its order, payments, customer and rules.
    SaleSession session;
    int startedWithoutCustomer = 0;
    // Whether the screen shows "Select Customer", "Select Walk-In Customer" and "Customer Note".
    bool offersCustomerChoice() const;
    ProductRecord lookedUpProduct;
    App_OrderSavelistener* orderSaveListener = nullptr;
    std::optional<TableSeating> seating;
    int result = 0;

    // Controls.
    marlRestaurantSalesReceipt cart;
    marlButtonGrid commandGrid;
    marlButtonMenu categoryMenu;
    marlButtonGrid menuItemGrid;
    marlGridMemory serviceHistory;
    marlGridMemory productHistory;
    marlTablePanel itemPanel;
    marlTablePanel customerPanel;
    marlTablePanel historyPanel;
    marlTablePanel sidePanel;
    marlLabel skuLabel;
    marlLabel nameLabel;
    marlLabel productCountLabel;
    marlLabel productCountValue;
    marlLabel serviceCountLabel;
    marlLabel serviceCountValue;
    marlLabel balanceLabel;
    marlLabel balanceValue;
    marlLabel userLabel;
    marlTextField skuField;
    marlTextField nameField;
    marlButton lookupProductButton;
    marlButton lookupServiceButton;
    marlButton selectCustomerButton;
    marlButton walkInButton;
    marlButton customerNoteButton;

private:
    void createControls();
    void addCommands();
    void addCustomerButtons();
    void bindActions();
    // Runs the command grid's key; nothing for a key it does not have.
    void runCommand(int key);
    // The control of that id, or null.
    marlComponent* controlWithId(int id);
    void addHistoryColumns(marlGridMemory& grid, const wchar_t* title, const wchar_t* nameCaption);
    // The cart's lines priced by the rule before take the customer's price rule.
    void takeCustomerPrices(bool wholesaleBefore);
    void loadHistory(marlGridMemory& grid, bool services);
    void addFromHistory(marlGridMemory& grid);
    void lookupAndAdd(bool service);
    void menuItemChosen(const marlString& productId);
    // After a scan that added nothing the text stays, selected whole, for the next scan to replace.
    void keepForNextScan(marlTextField& field);
    // A return priced above the product's regular price needs the cashier's Yes; 1 when it may stand.
    int confirmReturnPrice(const ProductRecord& product, double price);
    void focusSku();
    // Shows an outcome's message; true when it is done.
    bool told(const SaleOutcome& outcome);
    // The session's lines shown in the cart.
    int appendToCart(const SaleLine& line);
    std::vector<const marlCartLine*> cartLines() const;
    SaleCartValues cartValues();
    void showPaymentsTotal();
    // Voids every authorisation held by a line that is not stored; drops those lines.
    void releaseNewAuthorizations();
    bool isWalkIn(const marlString& id) const { return session.isWalkIn(id); }

    // The command grid's keys and what each runs.
    std::map<int, std::function<void()>> m_commands;
};
