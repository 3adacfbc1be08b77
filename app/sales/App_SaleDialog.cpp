// The sale screen: layout, the meaning of its state, opening and loading, and the customer.
#include "App_SaleDialog.h"

#include "SaleQueries.h"
#include "SaleScreenSelectors.h"
#include "marlApplication.h"
#include "marlMessageBox.h"
#include "marlNumberText.h"
#include "marlTextDialogs.h"

namespace {

// Passed to customerHistoryLines once for services and once for products, so neither list uses up
// the room of the other.
constexpr int kHistoryLimit = 101;

marlString imageFile(const wchar_t* name) {
    return marlApplication::getInstance().getImagesFolder() + L"/" + name;
}

// Two decimals for display. A small negative remainder such as -0.004 would round to "-0.00", so
// that text is replaced by "0.00".
marlString money(double value) {
    marlString text = marlString::fromDouble(value, 2);
    return text == marlString(L"-0.00") ? marlString(L"0.00") : text;
}

} // namespace

// The session has to exist before the body runs, because createControls reads its rules and
// applyOrderState asks it for the sale's state. The controls come before applyOrderState in turn,
// since that switches the command buttons on and off. Whether a customer was given is remembered
// here, because the session may get one later and offersCustomerChoice needs to know how the sale
// began.
App_SaleDialog::App_SaleDialog(const marlString& customer) : session(SaleEditionRules::current(), customer) {
    startedWithoutCustomer = customer.isEmpty() ? 1 : 0;
    // Made with the dialog, so that the counter is whole also when it is not shown.
    createControls();
    applyOrderState();
    session.findSystemCategory();
}

App_SaleDialog::~App_SaleDialog() = default;

// Sets captions, colours, columns and actions but places nothing; windowCreated puts the controls
// into panels. What differs between editions is read from the session's rules.
void App_SaleDialog::createControls() {
    const SaleEditionRules& rules = session.rules();
    skuLabel.setText(rules.skuCaption());
    nameLabel.setText(rules.nameCaption());
    productCountLabel.setText(L"Product Count");
    serviceCountLabel.setText(L"Service Count");
    balanceLabel.setText(L"Balance");
    for (marlLabel* value : {&productCountValue, &serviceCountValue, &balanceValue}) {
        value->setAlignment(AlignRight);
        value->setFrameShown(1);
    }
    balanceLabel.setTextColor(marlColor(255, 0, 0));
    cart.setShowSeatOrCheckNo(rules.showsSeatColumn() ? 1 : 0);
    balanceValue.setTextColor(marlColor(255, 0, 0));
    userLabel.setText(marlApplication::getInstance().getLoggedInUserName());
    userLabel.setAlignment(AlignRight);
    userLabel.setFrameShown(1);
    userLabel.setFillColor(marlColor(136, 202, 98));
    userLabel.setTextColor(marlColor(0, 0, 0));
    lookupProductButton.setText(L"Lookup Product");
    lookupProductButton.setImage(imageFile(L"find.gif"), 1);
    lookupServiceButton.setText(L"Lookup Service");
    lookupServiceButton.setImage(imageFile(L"find.gif"), 1);
    selectCustomerButton.setText(L"Select Customer");
    walkInButton.setText(L"Select Walk-In Customer");
    customerNoteButton.setText(L"Customer Note");
    categoryMenu.setTitle(L"CATEGORY");
    categoryMenu.setSelectable(1);
    categoryMenu.setItemHeight(40);
    menuItemGrid.setTitle(L"MENU ITEMS");
    if (rules.touchLayout()) {
        menuItemGrid.setColumnCount(1);
        menuItemGrid.setRowCount(8);
    } else {
        menuItemGrid.setColumnCount(3);
    }
    addHistoryColumns(serviceHistory, L"CUSTOMER SERVICE HISTORY", L"Service");
    addHistoryColumns(productHistory, L"CUSTOMER PRODUCT HISTORY", L"Product");
    addCommands();
    bindActions();
}

// Where the called method tests isEditable itself, as selectCustomer and lookupAndAdd do, the
// control is bound to it directly. The note button, the category menu and the cart's double click
// make the test here.
void App_SaleDialog::bindActions() {
    skuField.setAction([this] { skuEntered(); });
    nameField.setAction([this] { nameEntered(); });
    selectCustomerButton.setAction([this] { selectCustomer(); });
    walkInButton.setAction([this] { selectWalkInCustomer(); });
    customerNoteButton.setAction([this] {
        if (session.isEditable())
            editCustomerNote();
    });
    lookupProductButton.setAction([this] { lookupAndAdd(false); });
    lookupServiceButton.setAction([this] { lookupAndAdd(true); });
    categoryMenu.setAction([this](ActionEvent& event) {
        if (session.isEditable())
            showCategoryProducts(event.getText1(), event.getActionText1());
    });
    menuItemGrid.setAction([this](ActionEvent& event) { menuItemChosen(event.getActionText1()); });
    // A changed quantity or a deleted line.
    cart.setChangeAction([this](ChangeEvent&) {
        session.cartChanged();
        refreshBalance();
    });
    cart.setMouseAction([this](MouseEvent& event) {
        if (event.getClickCount() >= 2 && session.isEditable())
            changeSelectedItemPrice();
    });
    // The lambda takes grid by value: a reference to the loop variable would dangle once the loop
    // is over, and both histories need their own pointer.
    for (marlGridMemory* grid : {&serviceHistory, &productHistory})
        grid->setMouseAction([this, grid](MouseEvent& event) {
            if (event.getClickCount() >= 2)
                addFromHistory(*grid);
        });
}

// Finds the control an incoming event names, or null when the id is not in this list. The command
// grid is left out on purpose of this lookup, as actionPerformed handles it by key code.
marlComponent* App_SaleDialog::controlWithId(int id) {
    for (marlComponent* control : std::initializer_list<marlComponent*>{
             &skuField, &nameField, &lookupProductButton, &lookupServiceButton, &selectCustomerButton,
             &walkInButton, &customerNoteButton, &categoryMenu, &menuItemGrid, &cart, &serviceHistory,
             &productHistory}) {
        if (control->getId() == id)
            return control;
    }
    return nullptr;
}

void App_SaleDialog::addHistoryColumns(marlGridMemory& grid, const wchar_t* title,
                                       const wchar_t* nameCaption) {
    grid.setTitle(title);
    grid.setRowHeaderShown(0);
    // The name twice as wide as the others; the grid gives the date and the price the room their
    // figures need, and the product's key, which a double click reads, is kept out of sight.
    grid.addColumn({.name = L"LastUpdateDate", .caption = L"Date", .width = 2, .type = kGridDate});
    grid.addColumn({.name = L"Name", .caption = nameCaption, .width = 4});
    grid.addColumn({.name = L"OrderQuantity", .caption = L"Qty", .width = 2, .alignment = AlignRight});
    grid.addColumn({.name = L"UnitPrice",
                    .caption = L"Unit Price",
                    .width = 2,
                    .alignment = AlignRight,
                    .type = kGridDecimal});
    grid.addColumn({.name = L"ItemType", .caption = L"Type", .width = 2});
    grid.addColumn({.name = L"ProductID", .caption = L"ProductID", .visible = 0});
}

// Builds the command column in the order of the add calls, leaving out what the edition does not
// offer. Each command is registered twice under the same key: in the grid for a tap, and in
// m_commands for runCommand.
void App_SaleDialog::addCommands() {
    const SaleEditionRules& rules = session.rules();
    const marlColor black(0, 0, 0);
    const marlColor white(255, 255, 255);
    auto add = [&](int key, const wchar_t* caption, marlColor face, marlColor text,
                   std::function<void()> run) {
        commandGrid.addButton(caption, marlString::fromInt(key), marlString(), face, text);
        // The grid gets a copy here; the move into m_commands must stay last, since run can't be
        // relied on after it.
        commandGrid.setKeyAction(marlString::fromInt(key), run);
        m_commands[key] = std::move(run);
    };
    // The commands that change the lines do nothing on a locked sale, and give the SKU field the
    // focus back.
    auto onLines = [this](std::function<void()> step, bool refocus = true) {
        // The step is moved into the returned lambda, because the wrapper outlives this function.
        // The editable test is made at each tap, not when the button is built, so a sale that
        // becomes locked later is covered.
        return [this, step = std::move(step), refocus] {
            if (!session.isEditable())
                return;
            step();
            if (refocus)
                focusSku();
        };
    };
    if (rules.addsModifiers())
        add(kAddModifier, L"Add Item Modifier", marlColor(141, 204, 173), black,
            onLines([this] { addItemModifier(); }));
    add(kDiscount, L"Apply Discount", marlColor(69, 173, 168), black, onLines([this] { applyDiscount(); }));
    add(kPromotion, L"Apply Promotion", marlColor(240, 120, 24), black,
        onLines([this] { applyPromotion(); }));
    if (rules.returnsItems())
        add(kReturnItem, L"Return Item", marlColor(240, 214, 172), black, onLines([this] { returnItem(); }));
    add(kGiftCard, L"Sell Gift Card", marlColor(252, 233, 175), black, onLines([this] { sellGiftCard(); }));
    // Passes false for refocus, so the focus stays wherever addSurcharge leaves it.
    add(kSurcharge, L"Add Surcharge", marlColor(193, 179, 152), black,
        onLines([this] { addSurcharge(); }, false));
    if (rules.holds())
        add(kHold, L"Hold and Close", marlColor(238, 230, 171), black, [this] { holdAndClose(); });
    // Not wrapped in onLines: a sale with locked lines may still have a balance due, and
    // applyOrderState keeps this button on for it.
    add(kPay, rules.payCaption(), marlColor(238, 194, 144), black, [this] { pay(); });
    if (rules.settlesSeparately())
        add(kSettle, L"Settle Order", marlColor(130, 112, 133), white, [this] { settleOrder(); });
    add(kPrint, L"Print", marlColor(130, 112, 133), white, [this] { printReceipt(); });
    add(kVoid, rules.voidCaption(), marlColor(160, 202, 181), black, [this] {
        // A sale that was never stored has nothing to void, so the command then just returns the
        // focus to the SKU field.
        if (session.isStored())
            voidSale(session.order().marluid);
        focusSku();
    });
    add(kExit, L"Exit", marlColor(205, 233, 202), black, [this] { closeCancelled(); });
    // The committing keys act once per deliberate tap; a double tap is not two sales.
    for (int id : {kPay, kHold, kSettle, kVoid})
        commandGrid.setButtonSinglePress(marlString::fromInt(id), 1);
    commandGrid.setColumnCount(1);
    // One row for each button, so the count is taken after the last add; an edition with fewer
    // commands gets fewer rows.
    commandGrid.setRowCount(commandGrid.getButtonCount());
}

// Runs a command by its key without a tap on the grid. A key that the edition did not register,
// such as the return of an item where rules.returnsItems() is false, is ignored.
void App_SaleDialog::runCommand(int key) {
    const auto found = m_commands.find(key);
    if (found == m_commands.end())
        return;
    const std::function<void()> run = found->second; // a command may rebuild the grid
    run();
}

namespace {
// Below this width the touch layout's lists are narrower.
constexpr int kWideScreen = 1200;
} // namespace

void App_SaleDialog::windowCreated(WindowEvent&) {
    // Starts as cancelled, so newOrder, openOrder and convertQuote report 0 unless a close sets it
    // to 1.
    result = 0;
    setMaximized();
    setCentered(1);
    marlTablePanel* panel = getContentPanel();
    if (panel != nullptr) {
        panel->setMargins(20, 20, 20, 20);
    }
    if (panel != nullptr && session.rules().touchLayout()) {
        // Touch layout: categories, their menu items, the order and the commands side by side; on
        // a narrow screen the three lists give up some of their room to the order's columns.
        const int F = marlTablePanel::FILL;
        // Narrow or wide is decided once, after the window was maximized. Columns and gaps of
        // fixed width take 160+10+170+10+10+170 = 530 on a narrow screen and 650 on a wide one, so
        // the cart's FILL column gains 120 on the narrow one.
        const bool narrow = getWidth() < kWideScreen;
        panel->addColumn(narrow ? 160 : 200, -1);
        panel->addColumn(10, -1);
        panel->addColumn(narrow ? 170 : 220, -1);
        panel->addColumn(10, -1);
        panel->addColumn(F, -1);
        panel->addColumn(10, -1);
        panel->addColumn(narrow ? 170 : 200, -1);
        // A take-away begun without a customer chooses one above the order, as the other
        // editions do: a walk-in, or a named customer found or added.
        const bool choosing = offersCustomerChoice();
        // Without a choice to offer, the two top rows are still added, with height 0. Categories
        // and menu items can therefore span three rows in both cases, while the cart and the
        // commands start at row 2 below the buttons, or at row 0 across all three.
        panel->addRow(choosing ? 40 : 0, -1);
        panel->addRow(choosing ? 10 : 0, -1);
        panel->addRow(F, -1);
        panel->addComponent(&categoryMenu, 0, 0, 1, 3, -1);
        panel->addComponent(&menuItemGrid, 2, 0, 1, 3, -1);
        // The buttons take the commands' width too, so that "Select Walk-In Customer" has room
        // on a narrow screen.
        if (choosing) {
            addCustomerButtons();
            panel->addComponent(&customerPanel, 4, 0, 3, 1, -1);
        }
        panel->addComponent(&cart, 4, choosing ? 2 : 0, 1, choosing ? 1 : 3, -1);
        panel->addComponent(&commandGrid, 6, choosing ? 2 : 0, 1, choosing ? 1 : 3, -1);
    } else if (panel != nullptr) {
        const int F = marlTablePanel::FILL;
        panel->addColumn(260, -1);
        panel->addColumn(10, -1);
        panel->addColumn(F, -1);
        panel->addColumn(10, -1);
        panel->addColumn(200, -1);
        // In this branch touchLayout is false, so offersCustomerChoice below comes down to
        // startedWithoutCustomer and agrees with the height chosen here. Changing one test without
        // the other would leave an empty strip or buttons without height.
        panel->addRow(startedWithoutCustomer ? 40 : 0, -1);
        panel->addRow(F, -1);
        panel->addRow(10, -1);
        panel->addRow(200, -1);

        itemPanel.setTitledBorder(L"ADD TO CART");
        itemPanel.addColumn(F, -1);
        // Thirteen rows, numbered 0 to 12 in the calls below. Row 6, 15 high, holds no control and
        // is the gap between the lookup buttons and the counts; the FILL row after them takes up
        // the remaining height.
        for (int height : {25, 30, 25, 30, 35, 35, 15, 25, 25, 25, 25, 25, 30})
            itemPanel.addRow(height, -1);
        itemPanel.addRow(F, -1);
        itemPanel.addComponent(&skuLabel, 0, 0, 1, 1, -1);
        itemPanel.addComponent(&skuField, 0, 1, 1, 1, -1);
        itemPanel.addComponent(&nameLabel, 0, 2, 1, 1, -1);
        itemPanel.addComponent(&nameField, 0, 3, 1, 1, -1);
        itemPanel.addComponent(&lookupProductButton, 0, 4, 1, 1, -1);
        itemPanel.addComponent(&lookupServiceButton, 0, 5, 1, 1, -1);
        itemPanel.addComponent(&productCountLabel, 0, 7, 1, 1, -1);
        itemPanel.addComponent(&productCountValue, 0, 8, 1, 1, -1);
        itemPanel.addComponent(&serviceCountLabel, 0, 9, 1, 1, -1);
        itemPanel.addComponent(&serviceCountValue, 0, 10, 1, 1, -1);
        itemPanel.addComponent(&balanceLabel, 0, 11, 1, 1, -1);
        itemPanel.addComponent(&balanceValue, 0, 12, 1, 1, -1);
        // The history runs under the item panel too, so that its two grids have room for a
        // customer's dates, names and prices on a 1024-pixel screen.
        panel->addComponent(&itemPanel, 0, 0, 1, 2, -1);

        if (offersCustomerChoice()) {
            addCustomerButtons();
            panel->addComponent(&customerPanel, 2, 0, 1, 1, -1);
            panel->addComponent(&cart, 2, 1, 1, 1, -1);
        } else {
            panel->addComponent(&cart, 2, 0, 1, 2, -1);
        }
        historyPanel.addColumn(F, -1);
        historyPanel.addColumn(10, -1);
        historyPanel.addColumn(F, -1);
        historyPanel.addRow(F, -1);
        historyPanel.addComponent(&serviceHistory, 0, 0, 1, 1, -1);
        historyPanel.addComponent(&productHistory, 2, 0, 1, 1, -1);
        panel->addComponent(&historyPanel, 0, 3, 3, 1, -1);

        sidePanel.addColumn(F, -1);
        sidePanel.addRow(30, -1);
        sidePanel.addRow(10, -1);
        sidePanel.addRow(F, -1);
        sidePanel.addComponent(&userLabel, 0, 0, 1, 1, -1);
        sidePanel.addComponent(&commandGrid, 0, 2, 1, 1, -1);
        panel->addComponent(&sidePanel, 4, 0, 1, 4, -1);
    }
    loadCategories();
    // A customer the session already has, from the constructor or from a sale loaded before the
    // window was shown, is displayed again here. showCustomer empties both history grids first, so
    // no line appears twice.
    if (!session.customerId().isEmpty())
        setCustomer(session.customerId());
    applyOrderState();
    refreshBalance();
    focusSku();
}

// Having begun without a customer is not enough in the touch layout: newOrder can give the session
// one through prepareNewOrder before the window is laid out, and then the choice is not offered.
// The other layout offers it whenever the dialog was constructed without a customer.
bool App_SaleDialog::offersCustomerChoice() const {
    if (!startedWithoutCustomer)
        return false;
    // The floor opens its table orders for the walk-in or the order's own customer; only a sale
    // begun without one has to choose.
    return !session.rules().touchLayout() || session.customerId().isEmpty();
}

void App_SaleDialog::addCustomerButtons() {
    const int F = marlTablePanel::FILL;
    for (int i = 0; i < 3; ++i)
        customerPanel.addColumn(F, -1);
    customerPanel.addRow(F, -1);
    customerPanel.addComponent(&selectCustomerButton, 0, 0, 1, 1, -1);
    customerPanel.addComponent(&walkInButton, 1, 0, 1, 1, -1);
    customerPanel.addComponent(&customerNoteButton, 2, 0, 1, 1, -1);
}

// Returns 1 to let the window go, and 0 to keep it open when confirmSaveChanges does not give a
// positive answer. closeAccepted and closeCancelled set result before they call closeWindow.
int App_SaleDialog::canClose(WindowEvent&) {
    return confirmSaveChanges() > 0 ? 1 : 0;
}

void App_SaleDialog::onDefaultAction() {
    closeAccepted();
}

void App_SaleDialog::onCancel() {
    closeCancelled();
}

void App_SaleDialog::closeAccepted() {
    result = 1;
    closeWindow();
}

void App_SaleDialog::closeCancelled() {
    result = 0;
    closeWindow();
}

void App_SaleDialog::focusSku() {
    // Before the window exists there is no handle and nothing to focus, so the call does nothing;
    // windowCreated calls this at its end.
    if (getHandle() != 0)
        setFocusTo(&skuField);
}

// Opening.

int App_SaleDialog::newOrder(marlComponent* parent, const marlString& type, marlString& orderUid,
                             const marlString& customer, const std::vector<SaleStartItem>& items,
                             const marlString& reference, const marlString& referenceKind) {
    prepareNewOrder(items, type, customer, reference, referenceKind);
    setTitle(L"New Order");
    showModal(parent);
    // After a cancel the caller's orderUid is left as it was; it is written only for an accepted
    // sale.
    if (result == 0)
        return 0;
    orderUid = session.savedOrderUid();
    return 1;
}

int App_SaleDialog::newPickupOrder(marlComponent* parent, marlString& orderUid,
                                   const std::vector<SaleStartItem>& items, const marlString& reference,
                                   const marlString& referenceKind) {
    return newOrder(parent, L"Pickup", orderUid, marlString(), items, reference, referenceKind);
}

// Returns 0 without showing the window when the order can't be loaded; otherwise returns the
// result the dialog was closed with.
int App_SaleDialog::openOrder(marlComponent* parent, const marlString& orderRef) {
    if (!loadOrder(orderRef))
        return 0;
    showModal(parent);
    return result;
}

int App_SaleDialog::openOrderByNumber(marlComponent* parent, const marlString& number) {
    if (!loadOrderByNumber(number))
        return 0;
    showModal(parent);
    return result;
}

// State and balance.

double App_SaleDialog::paymentsTotal() const {
    return session.paymentsTotal();
}

void App_SaleDialog::applyOrderState() {
    // The session brings its own state up to date first, because the tests below all ask it.
    session.applyOrderState();
    cart.setEnabled(session.isEditable());
    categoryMenu.setEnabled(session.isEditable());
    for (marlComponent* control :
         std::initializer_list<marlComponent*>{&skuField, &nameField, &lookupProductButton,
                                               &lookupServiceButton, &selectCustomerButton, &walkInButton})
        control->setEnabled(session.isEditable());
    // The flag for all buttons has to come first, as it would overwrite the exceptions that
    // follow. For a stored sale that is locked but not read-only, everything goes off here, then
    // Void, Exit and Pay come back on, and Print follows mayPrint.
    commandGrid.setAllButtonsFlag(session.isEditable());
    commandGrid.setButtonFlagByKey(marlString::fromInt(kPrint), session.mayPrint() ? 1 : 0);
    commandGrid.setButtonFlagByKey(marlString::fromInt(kVoid), session.isStored() ? 1 : 0);
    commandGrid.setButtonFlagByKey(marlString::fromInt(kExit), 1);
    // A settled order that still has a balance due can be paid; its lines stay locked.
    if (!session.isReadOnly())
        commandGrid.setButtonFlagByKey(marlString::fromInt(kPay), 1);
}

// The cart hands out its six figures together; only the total is passed on, and the session turns
// it into the balance.
double App_SaleDialog::computeBalance() {
    double subtotal = 0, tax = 0, discount = 0, gratuity = 0, surcharge = 0, total = 0;
    cart.getOrderTotals(subtotal, tax, discount, gratuity, surcharge, total);
    return session.balanceOf(total);
}

void App_SaleDialog::refreshBalance() {
    showCartCounts();
    // The counts are refreshed for any sale, but one that is not payable keeps the balance text it
    // had.
    if (!session.isPayable())
        return;
    const double balance = computeBalance();
    // Comparing with 0.01 and not with zero keeps a rounding remainder of floating sums from being
    // called a balance: 12.50 shows as "Balance", while -5.00 shows as "Refund Amount" with its
    // sign.
    balanceLabel.setText(balance > 0.01 ? L"Balance" : L"Refund Amount");
    balanceValue.setText(money(balance));
}

void App_SaleDialog::showCartCounts() {
    const SaleSession::UnitCounts counts = SaleSession::unitCounts(cartLines());
    productCountValue.setText(marlString::fromInt(counts.products));
    serviceCountValue.setText(marlString::fromInt(counts.services));
}

// Shows what a session step has to say and returns whether it succeeded. The two are independent:
// a step may succeed and still carry a warning, which is shown before true is returned, and a step
// that fails with an empty message gives false without a box.
bool App_SaleDialog::told(const SaleOutcome& outcome) {
    if (!outcome.message.isEmpty()) {
        if (outcome.warning)
            showWarningMessage(outcome.message, outcome.title);
        else
            showErrorMessage(outcome.message, outcome.title);
    }
    return outcome.ok();
}

// Adds a line and its add-ons, and returns the line's index, or a negative value when the cart did
// not take it; the add-ons are then left out too.
int App_SaleDialog::appendToCart(const SaleLine& line) {
    const int index = cart.appendLine(line.line);
    if (index < 0)
        return index;
    // Add-ons are attached by the parent's item id, not by its index, so the id is fetched before
    // the first one is added.
    const int parent = cart.getItemId(index);
    for (const SaleAddOn& addOn : line.addOns) {
        const int child = cart.addChildItem(addOn.name, marlString::fromDouble(addOn.price, 2), parent, 0, 0);
        cart.setItemQuantityPrintedToKitchen(child, addOn.sentToKitchen);
    }
    return index;
}

// Collects pointers obtained from the cart, in cart order, so a position in the vector is also the
// line's index in the cart. Use them at once and don't keep them across a change to the cart.
std::vector<const marlCartLine*> App_SaleDialog::cartLines() const {
    int count = 0;
    cart.getItemCount(count);
    std::vector<const marlCartLine*> lines;
    lines.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        lines.push_back(cart.lineAt(i));
    return lines;
}

SaleCartValues App_SaleDialog::cartValues() {
    SaleCartValues values;
    // percent is a flag, not a rate: nonzero says that gratuityValue is a percentage, zero that it
    // is an amount. setOrderGratuity takes the same flag as its second argument.
    int percent = 0;
    cart.getOrderGratuity(values.gratuityValue, percent, values.gratuityAmount, values.gratuityText);
    values.gratuityIsPercent = percent != 0;
    cart.getOrderValue(values.surcharge);
    return values;
}

void App_SaleDialog::showPaymentsTotal() {
    cart.setAmountText(money(paymentsTotal()));
}

int App_SaleDialog::loadOrder(const marlString& orderRef) {
    if (confirmSaveChanges() <= 0 || !startNewSale())
        return 0;
    std::vector<SaleLine> lines;
    // startNewSale has already emptied the cart, so a failed load leaves a blank new sale on
    // screen and not the previous order.
    if (!told(session.load(orderRef, lines)))
        return 0;
    // A table name stored with the order wins; the seating given to the dialog is used only when
    // the order has none.
    if (seating && session.order().TableName.isEmpty())
        session.seatAt(*seating);
    // From here to the end there must be no early return: it would leave the cart unpainted and
    // the wait cursor showing. Painting is off so that the lines appear together, not one after
    // another.
    setCursor(CursorWait);
    cart.setPaintEnabled(0);
    cart.setOrderStatusText(session.order().OrderStatus);
    // A stored percentage takes precedence over an amount. With GratuityPercent 18 the cart gets
    // 18 and the flag 1; with 0 it gets GratuityAmount and the flag 0.
    if (session.order().GratuityPercent >= 0.01)
        cart.setOrderGratuity(session.order().GratuityPercent, 1, session.order().GratuityPaidToEmployeeNo);
    else
        cart.setOrderGratuity(session.order().GratuityAmount, 0, session.order().GratuityPaidToEmployeeNo);
    cart.setOrderValue(session.order().SurchargeAmount);
    for (const SaleLine& line : lines)
        appendToCart(line);
    cart.selectItem(0);
    skuField.setText(marlString());
    nameField.setText(marlString());
    cart.setOrderText(session.order().NativeID);
    // The title names the order on screen, whichever way it was opened.
    setTitle(L"Order Number: " + getOrderNumber());
    // showCustomer and not setCustomer, because setCustomer returns at once for an empty id and
    // the session would not be asked to load it.
    showCustomer(session.customerId());
    cart.setOrderTypeText(session.orderType());
    showPaymentsTotal();
    // Stays after the last step that fills the cart, so that loading an order does not count as a
    // change by the user.
    cart.clearChangedFlag();
    cart.setPaintEnabled(1);
    cart.repaint();
    applyOrderState();
    refreshBalance();
    setCursor(CursorArrow);
    return 1;
}

// Looks up the number first and continues with the marluid. An unknown number is reported before
// anything is cleared, so the sale on screen survives a typing mistake.
int App_SaleDialog::loadOrderByNumber(const marlString& number) {
    OrderHeaderRecord found;
    if (!found.loadByNativeId(number)) {
        showErrorMessage(L"Unable to retrieve sale number " + number,
                         L"The sale number you have entered is invalid");
        return 0;
    }
    return loadOrder(found.marluid);
}

// Empties the session, the cart and both histories for a blank sale. When confirmSaveChanges does
// not give a positive answer, it returns 0 with nothing cleared. The session is reset before the
// cart's texts are set, because the order type shown is read from it.
int App_SaleDialog::startNewSale() {
    if (confirmSaveChanges() <= 0)
        return 0;
    session.reset();
    cart.clearCart();
    cart.clearChangedFlag();
    cart.setOrderText(marlString());
    setTitle(L"New Order");
    // An emptied cart is no stored order: the status of the last one (a voided sale) goes with it,
    // and the next sale's type shows.
    cart.setOrderStatusText(marlString());
    cart.setOrderTypeText(session.orderType());
    cart.setOrderHeaderTexts(marlOrderHeaderTexts());
    serviceHistory.removeAllRows();
    productHistory.removeAllRows();
    refreshBalance();
    return 1;
}

// Starts a sale of the given type with optional first items. Type, reference and seat are set
// after startNewSale, which resets the session and would otherwise discard them.
int App_SaleDialog::prepareNewOrder(const std::vector<SaleStartItem>& items, const marlString& type,
                                    const marlString& customer, const marlString& reference,
                                    const marlString& referenceKind) {
    if (confirmSaveChanges() <= 0 || !startNewSale())
        return 0;
    session.beginOrder(type, reference, referenceKind);
    if (seating)
        session.seatAt(*seating);
    cart.setOrderTypeText(session.orderType());
    for (const SaleStartItem& item : items) {
        // An item without a product id, or whose product can't be loaded, is skipped without a
        // message; the remaining items are still added.
        if (item.productId.isEmpty())
            continue;
        ProductRecord product;
        if (product.loadByUid(item.productId))
            addProduct(product, marlString(), 1, marlString(), item.employeeId);
    }
    // Comes after the items: they are rung before the customer is known, and takeCustomerPrices,
    // reached through showCustomer, then reprices them if the price rule differs. An empty
    // customer changes nothing.
    setCustomer(customer);
    applyOrderState();
    refreshBalance();
    return 1;
}

int App_SaleDialog::convertQuote(marlComponent* parent, const marlString& quoteRef) {
    if (!loadQuote(quoteRef, parent))
        return 0;
    // The quote becomes a new sale, named as any new sale is.
    setTitle(L"New Order");
    showModal(parent);
    return result;
}

int App_SaleDialog::loadQuote(const marlString& quoteRef, marlComponent* messageOwner) {
    QuoteHeaderRecord quote;
    // The quote is read before the current sale is touched, so a quote that can't be used leaves
    // that sale as it was.
    const SaleOutcome read = SaleSession::readQuote(quoteRef, quote);
    if (!read.ok()) {
        // The dialog may not be on screen yet when a quote is converted, so the message goes over
        // the caller's window if one was given.
        if (!read.message.isEmpty())
            ::showWarningMessage(messageOwner != nullptr ? messageOwner : this, read.message, read.title);
        return 0;
    }
    setCursor(CursorWait);
    cart.setPaintEnabled(0);
    startNewSale();
    prepareOrderOfType(L"Pickup", quote.CustomerID);
    std::vector<SaleLine> lines;
    // Follows prepareOrderOfType, which begins with an empty session and cart; taken earlier, the
    // quote's lines and surcharge would be lost again.
    session.takeQuote(quote, lines);
    cart.setOrderValue(session.order().SurchargeAmount);
    for (const SaleLine& line : lines)
        appendToCart(line);
    showCustomer(session.customerId());
    cart.setPaintEnabled(1);
    cart.repaint();
    applyOrderState();
    refreshBalance();
    setCursor(CursorArrow);
    return 1;
}

int App_SaleDialog::prepareOrderOfType(const marlString& type, const marlString& customer) {
    return prepareNewOrder({}, type, customer, marlString(), marlString());
}

// Customer.

void App_SaleDialog::setCustomer(const marlString& id) {
    // An empty id means that no customer was given, and the one the session has stays.
    if (id.isEmpty())
        return;
    showCustomer(id);
}

void App_SaleDialog::showCustomer(const marlString& id) {
    serviceHistory.setPaintEnabled(0);
    productHistory.setPaintEnabled(0);
    serviceHistory.removeAllRows();
    productHistory.removeAllRows();
    // Read before loadCustomer, which may change the price rule; takeCustomerPrices needs the old
    // rule to tell which lines have to be repriced.
    const bool wholesaleBefore = session.chargesWholesalePrices();
    const SaleOutcome loaded = session.loadCustomer(id);
    // Lines rung before the customer was chosen take the customer's prices too.
    takeCustomerPrices(wholesaleBefore);
    if (told(loaded) && !id.isEmpty()) {
        cart.setOrderHeaderTexts(session.headerTexts());
        // For the walk-in customer both histories stay empty, as cleared above.
        if (!isWalkIn(id)) {
            loadHistory(serviceHistory, true);
            loadHistory(productHistory, false);
        }
    }
    serviceHistory.setPaintEnabled(1);
    productHistory.setPaintEnabled(1);
    serviceHistory.repaint();
    productHistory.repaint();
}

// Gives lines already in the cart the new customer's prices. The session works out pairs of line
// index and price first, and the cart is changed afterwards; setting a price moves no line, so the
// indexes stay valid throughout the loop.
void App_SaleDialog::takeCustomerPrices(bool wholesaleBefore) {
    const std::vector<std::pair<int, double>> repriced = session.repricedLines(cartLines(), wholesaleBefore);
    for (const auto& [index, price] : repriced)
        cart.setItemPrice(index, price);
    // When no line was repriced, the sale is not reported as changed merely because a customer was
    // shown.
    if (repriced.empty())
        return;
    session.cartChanged();
    refreshBalance();
}

void App_SaleDialog::loadHistory(marlGridMemory& grid, bool services) {
    for (const CustomerHistoryLine& line :
         customerHistoryLines(session.customerId(), services, kHistoryLimit)) {
        const int64_t row = grid.sourceAppendRow(0);
        // A negative row means the grid took no more; the lines added so far stay.
        if (row < 0)
            break;
        grid.setValueAt(row, L"LastUpdateDate", line.lastUpdateDate);
        grid.setValueAt(row, L"Name", line.name);
        grid.setValueAt(row, L"OrderQuantity", quantityForDisplay(line.orderQuantity.toDouble(-1)));
        grid.setValueAt(row, L"UnitPrice", line.unitPrice);
        grid.setValueAt(row, L"ItemType", line.itemType);
        grid.setValueAt(row, L"ProductID", line.productId);
    }
    // The lines come newest first.
    grid.showNewestRow(marlGrid::NewestRow::First);
}

void App_SaleDialog::selectWalkInCustomer() {
    if (!session.isEditable())
        return;
    marlString walkIn;
    getWalkInCustomerId(walkIn);
    showCustomer(walkIn);
    focusSku();
}

void App_SaleDialog::selectCustomer() {
    if (!session.isEditable())
        return;
    marlString id;
    marlString name;
    // A cancelled picker keeps the present customer, and the SKU field gets the focus back either
    // way.
    if (pickSaleCustomer(this, id, name) && !id.isEmpty())
        setCustomer(id);
    focusSku();
}

void App_SaleDialog::editCustomerNote() {
    if (told(session.checkCustomerNote())) {
        // The dialog edits a copy, which goes back to the session only when the user confirms, so
        // a cancelled edit leaves the note as it was.
        marlString note = session.customerNote();
        if (marlGetNoteDialog::askNote(this, L"Customer Note:", note, L"Note for " + session.customerName()))
            session.setCustomerNote(note);
    }
    focusSku();
}

// Sells an earlier item again, as a single unit whatever the quantity was then. The product is
// read anew by the key in the hidden ProductID column, and the history's price is not passed on. A
// product that can't be loaded, or a system product, is ignored without a message.
void App_SaleDialog::addFromHistory(marlGridMemory& grid) {
    if (!session.isEditable())
        return;
    const int64_t row = grid.getSelectedRow();
    if (row < 0)
        return;
    marlString productId;
    marlString name;
    grid.getValueByColumnName(row, L"ProductID", productId);
    grid.getValueByColumnName(row, L"Name", name);
    ProductRecord product;
    if (!product.loadByUid(productId) || session.isSystemProduct(product))
        return;
    if (askQuestion(L"Add the item [ " + name + L" ] to the cart?", L"Confirm adding of item",
                    QuestionYesNo) == AnswerYes)
        addProduct(product, marlString(), 1);
}

// Events: each control runs its own action; an event handed in goes to the control it names.

void App_SaleDialog::dataChanged(ChangeEvent& event) {
    // An event whose source is not one of the listed controls is dropped.
    if (marlComponent* control = controlWithId(event.getSourceId()))
        control->fireDataChangeEvent(event);
}

void App_SaleDialog::mouseClicked(MouseEvent& event) {
    if (marlComponent* control = controlWithId(event.getSourceId()))
        control->fireMouseEvent(event);
}

// Shared by both lookup buttons; service selects the picker's list and the wording of the error.
// The picker returns just a key and a name, so the full record is loaded before it is added. A
// cancelled picker adds nothing.
void App_SaleDialog::lookupAndAdd(bool service) {
    if (!session.isEditable())
        return;
    marlString id;
    marlString name;
    if (pickSaleProduct(this, service, id, name)) {
        ProductRecord product;
        if (product.loadByUid(id))
            addProduct(product, marlString(), 1);
        else
            showErrorMessage(service ? L"Error retrieving the selected service information"
                                     : L"Error retrieving the selected product information",
                             marlString());
    }
    focusSku();
}

void App_SaleDialog::menuItemChosen(const marlString& productId) {
    if (!session.isEditable())
        return;
    // The menu item carries a marluid while addProductBySku needs the SKU, so the record is read
    // first to get it.
    ProductRecord product;
    if (product.loadByUid(productId))
        addProductBySku(product.Sku, marlString(), 1);
    else
        showErrorMessage(L"Error retrieving the selected product information", L"Database Error");
}

void App_SaleDialog::actionPerformed(ActionEvent& event) {
    // The command grid runs a key's action on a tap; an event handed in names the key by its code.
    if (event.getSourceId() == commandGrid.getId())
        runCommand(static_cast<int>(event.getCode()));
    else if (marlComponent* control = controlWithId(event.getSourceId()))
        control->fireActionEvent(event);
}
