// Every slot through which a feature library hands its own screens and forms to the shell's
// screens and to the other features'. Each library sets its slots from its start-up file
// (app/<library>/<Library>Startup.cpp); a screen reads a slot with get() or runs it with call(), and leaves
// out a command whose slot is empty. To add one: its type and a member here, a set() in the owning library's
// start-up, a call() in the screen.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SaleStartItem.h"
#include "ShellSlot.h"
#include "marlString.h"

class marlComponent;
class marlEmail;
class marlTablePanel;
class AppointmentRequestRecord;
class CollectedTaxRecord;
class CustomerChangeListener;
class FuelSaleRecord;
class GasStationPollingSettingsRecord;
class GasStationStoreSaleRecord;
class TenderInfoRecord;

// --- Sales ---------------------------------------------------------------------------------

// A new sale of the order type ("DineIn", "Pickup" or "Delivery"), modal over the parent, for the
// customer (empty: chosen on the screen), with these products in the cart (each line credited to
// its item's employee) and this reference; 1 with the saved order's marluid when the sale was
// closed accepted.
using NewSaleHook = std::function<int(
    marlComponent* parent, const marlString& orderType, marlString& orderUid, const marlString& customerId,
    const std::vector<SaleStartItem>& items, const marlString& referenceId, const marlString& referenceType)>;
// A stored sale (its marluid or its number) on a sale screen without customer, modal over the
// parent; the screen's result.
using OpenSaleHook = std::function<int(marlComponent* parent, const marlString& orderRef)>;
// Opens the quote screen over a dashboard for a new quote.
using QuoteDialogOpener = std::function<void(marlComponent& parent)>;
// Opens the layaway screen over a dashboard.
using LayawayDialogOpener = std::function<void(marlComponent& parent)>;
// Returns a rented product (the rental edition's "Return Rental") over the customer screen.
using ReturnRentalOpener = std::function<void(marlComponent& parent)>;

// What the accepted refund form kept, for the caller to store in a new refund: EmployeeID is the
// user who entered it.
struct RefundEntryValues {
    marlString CustomerID;
    marlString RefundDate;
    marlString PaymentType;
    marlString Note;
    marlString EmployeeID;
    double RefundAmount = 0.0;
};
// Runs the refund entry form for a customer (the profile panel's "Issue Refund"); 1 with the
// values when the form was accepted, 0 when cancelled.
using RefundEntryFunction =
    std::function<int(marlComponent* parent, const marlString& customerId, RefundEntryValues& values)>;

// The account of the counter's customer, shown by the retail, jewelry, rental and wholesale
// dashboards. Without a factory a dashboard leaves the panel's place empty, its customer is
// empty and its refreshes do nothing.
class CustomerProfilePanel {
public:
    virtual ~CustomerProfilePanel() = default;
    virtual marlComponent& component() = 0;
    // The customer shown; empty when none.
    virtual marlString getCustomer() = 0;
    virtual void showCustomerAccount() = 0;
    // That customer's details and account, as its own "Select Customer" shows them.
    virtual void showChosenCustomer(const marlString& uid) = 0;
    // Follows the customer chosen on the customer screen.
    virtual CustomerChangeListener& changeListener() = 0;
};
using CustomerProfilePanelFactory = std::function<std::unique_ptr<CustomerProfilePanel>()>;

// Mail and text messages to customers; the commands that need them are offered only while all
// three are set.
struct CustomerMessaging {
    // Puts the stored mail account into the mailer; false when the account cannot be read.
    std::function<bool(marlEmail& mailer)> prepareMailer;
    // A text message to the customer's phone; false, with the reason, when it did not go out.
    std::function<bool(const marlString& customerId, const marlString& message, marlString& error)> sendSms;
    // 1 when the message went to the customer's stored address.
    std::function<int(marlEmail& mailer, const marlString& customerId, const marlString& subject,
                      const marlString& body)>
        emailCustomer;

    bool isSet() const { return prepareMailer && sendSms && emailCustomer; }
};

// --- People --------------------------------------------------------------------------------

// The full customer form for a new customer; 1 with the saved customer's key and display name.
using NewCustomerForm = std::function<int(marlComponent* parent, marlString& key, marlString& name)>;
// The full customer form for a stored customer; 1 when the customer was saved.
using EditCustomerForm = std::function<int(marlComponent* parent, const marlString& uid)>;
// The supplier form in its select mode; 1 with the saved supplier's key and name.
using NewSupplierForm = std::function<int(marlComponent* parent, marlString& key, marlString& name)>;
// The department list, modal; 1 when it closed after saving a department.
using DepartmentDialogFunction = std::function<int(marlComponent& parent)>;
// The generic types list for one type ("JobTitleType") with its caption, item label and size.
using GenericTypesDialogFunction =
    std::function<void(marlComponent& parent, const marlString& typeName, const marlString& caption,
                       const marlString& itemLabel, int width, int height)>;

// --- Money and shifts ----------------------------------------------------------------------

// The "Start Cashier Shift" and "Close Cashier Shift" dialogs (commands 1006 and 1007 of the
// customer screen's "Shift Opening/Closing" menu).
using StartCashierShiftFunction = std::function<void(marlComponent& parent)>;
using CloseCashierShiftFunction = std::function<void(marlComponent& parent)>;
// Opens the cash drawer (the restaurant dashboard's "Open Cash Drawer").
using OpenCashDrawerFunction = std::function<void(const marlString& name, const marlString& reason)>;
// Records a paid-out without the expenses list. The date given (empty for none) presets the
// form's. 1 and the expense's payment date when one was saved; else 0 and the save's message
// (empty when the form was cancelled).
using EnterNewExpenseFunction =
    std::function<int(marlComponent* parent, marlString& date, marlString& error)>;
// The expenses history of one payee and day; the dialog checks the user's right itself.
using ExpensesHistoryFunction =
    std::function<void(marlComponent& parent, const marlString& date, const marlString& payeeId)>;
// The logged-in employee reports a cash tip: 1 and the tip's date when one was saved; else 0 and
// a message for the caller to show (empty when there is nothing more to say).
using ReportCashTipsFunction = std::function<int(marlComponent* parent, marlString& date, marlString& error)>;

// --- Editions ------------------------------------------------------------------------------

// The cellular store's forms over the parent for the record with that id (empty: a new one); 1
// when it saved.
using AirtimePaymentForm = std::function<int(marlComponent* parent, const marlString& id)>;
using RepairOrderForm = std::function<int(marlComponent* parent, const marlString& id)>;
// The jewelry counter's repair-order screen: the repair order's id and the customer's (both empty
// for a new order without a customer).
using GeneralRepairOpener =
    std::function<void(marlComponent& parent, const marlString& repairOrderId, const marlString& customerId)>;
// The salon's request form for a new request: 1 when it ended accepted, with the request's values
// filled in (not yet stored); 0 when it was cancelled or booked the appointment itself.
using AppointmentRequestForm = std::function<int(marlComponent* parent, AppointmentRequestRecord& request)>;
// The salon's waiting list.
using RequestedAppointmentsScreen = std::function<void(marlComponent* parent)>;

// The restaurant's kitchen monitor, reservations and list of open orders (1 and the chosen
// order's sale number when one was chosen; else 0).
using KitchenMonitorOpener = std::function<void(marlComponent& parent)>;
using ReservationsDialogOpener = std::function<void(marlComponent& parent)>;
using OpenOrdersDialogOpener = std::function<int(marlComponent& parent, marlString& saleNumber)>;
// The restaurant's floor of tables, hosted by its dashboard.
class TableSelector {
public:
    virtual ~TableSelector() = default;
    virtual marlTablePanel& component() = 0;
    virtual void reloadTables() = 0;
};
using TableSelectorFactory = std::function<std::unique_ptr<TableSelector>()>;

// The gas dashboard's entries. For fuel sales, store sales, tenders and collected taxes "Add"
// runs the entry form empty and hands back its values in a cleared record (1 when accepted; the
// dashboard stores it with EntryDate = the day); "Edit" opens the day's list for one key (the fuel
// type's marluid, the POS code, the tender name, the tax id). Fuel and store purchases open their
// invoice desk for the day, answering its acceptedFlag.
template <class Values> struct GasEntryHooks {
    std::function<int(marlComponent& parent, Values& values)> openForm;
    std::function<void(marlComponent& parent, const marlString& entryDate, const marlString& key)> openList;
    // Each member is offered on its own.
    bool isSet() const { return openForm || openList; }
};
using GasFuelSalesHooks = GasEntryHooks<FuelSaleRecord>;
using GasStoreSalesHooks = GasEntryHooks<GasStationStoreSaleRecord>;
using GasTenderInfoHooks = GasEntryHooks<TenderInfoRecord>;
using GasCollectedTaxesHooks = GasEntryHooks<CollectedTaxRecord>;
using GasFuelSalesFormOpener = decltype(GasFuelSalesHooks::openForm);
using GasFuelSalesListOpener = decltype(GasFuelSalesHooks::openList);
using GasStoreSalesFormOpener = decltype(GasStoreSalesHooks::openForm);
using GasStoreSalesListOpener = decltype(GasStoreSalesHooks::openList);
using GasTenderInfoFormOpener = decltype(GasTenderInfoHooks::openForm);
using GasTenderInfoListOpener = decltype(GasTenderInfoHooks::openList);
using GasCollectedTaxesFormOpener = decltype(GasCollectedTaxesHooks::openForm);
using GasCollectedTaxesListOpener = decltype(GasCollectedTaxesHooks::openList);
using GasFuelPurchasesOpener = std::function<int(marlComponent& parent, const marlString& day)>;
using GasStorePurchasesOpener = std::function<int(marlComponent& parent, const marlString& day)>;
// The journal import's transaction monitor with the stored polling settings; `imported` is called
// after each import that stored rows. The answer is the monitor's accepted flag.
using GasLiveMonitorOpener = std::function<int(
    marlComponent& parent, const GasStationPollingSettingsRecord& settings, std::function<void()> imported)>;

// --- Admin panel ---------------------------------------------------------------------------

// A set-up screen the admin panel opens, registered under the screen's class name.
using AdminScreenOpener = std::function<void(marlComponent& parent)>;

struct ShellSlots {
    ShellSlot<NewSaleHook> newSale;
    ShellSlot<OpenSaleHook> openSale;
    ShellSlot<QuoteDialogOpener> quoteDialog;
    ShellSlot<LayawayDialogOpener> layawayDialog;
    ShellSlot<ReturnRentalOpener> returnRental;
    ShellSlot<RefundEntryFunction> refundEntry;
    ShellSlot<CustomerProfilePanelFactory> customerProfilePanel;
    ShellSlot<CustomerMessaging> customerMessaging;

    ShellSlot<NewCustomerForm> newCustomerForm;
    ShellSlot<EditCustomerForm> editCustomerForm;
    ShellSlot<NewSupplierForm> newSupplierForm;
    ShellSlot<DepartmentDialogFunction> departmentDialog;
    ShellSlot<GenericTypesDialogFunction> genericTypesDialog;

    ShellSlot<StartCashierShiftFunction> startCashierShift;
    ShellSlot<CloseCashierShiftFunction> closeCashierShift;
    ShellSlot<OpenCashDrawerFunction> openCashDrawer;
    ShellSlot<EnterNewExpenseFunction> enterNewExpense;
    ShellSlot<ExpensesHistoryFunction> expensesHistory;
    ShellSlot<ReportCashTipsFunction> reportCashTips;

    ShellSlot<AirtimePaymentForm> airtimePaymentForm;
    ShellSlot<RepairOrderForm> repairOrderForm;
    ShellSlot<GeneralRepairOpener> generalRepair;
    ShellSlot<AppointmentRequestForm> appointmentRequestForm;
    ShellSlot<RequestedAppointmentsScreen> requestedAppointments;
    ShellSlot<KitchenMonitorOpener> kitchenMonitor;
    ShellSlot<ReservationsDialogOpener> reservationsDialog;
    ShellSlot<OpenOrdersDialogOpener> openOrdersDialog;
    ShellSlot<TableSelectorFactory> tableSelector;
    ShellSlot<GasFuelSalesHooks> gasFuelSales;
    ShellSlot<GasStoreSalesHooks> gasStoreSales;
    ShellSlot<GasTenderInfoHooks> gasTenderInfo;
    ShellSlot<GasCollectedTaxesHooks> gasCollectedTaxes;
    ShellSlot<GasFuelPurchasesOpener> gasFuelPurchases;
    ShellSlot<GasStorePurchasesOpener> gasStorePurchases;
    ShellSlot<GasLiveMonitorOpener> gasLiveMonitor;

    // Keyed by the screen's class name; see registerAdminScreen.
    std::map<std::wstring, ShellSlot<AdminScreenOpener>> adminScreens;
};

// The program's one set of slots.
ShellSlots& shellSlots();

// A later registration under the same key replaces the earlier one; an empty opener removes it.
void registerAdminScreen(const marlString& screenClass, AdminScreenOpener open);
// Null when no library registered the screen.
const AdminScreenOpener* findAdminScreen(const marlString& screenClass);
