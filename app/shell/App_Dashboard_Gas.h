// The gas station's day book: for the chosen day, the fuel, store, expense, tender and tax
// entries summed per grade, item, payee, tender and tax, with the entry screens behind each list.
#pragma once

#include "DashboardInterfaces.h"
#include "marlButton.h"
#include "marlHandlers.h"
#include "marlLabel.h"
#include "marlMultiGrid.h"
#include "marlSeparator.h"
#include "marlTablePanel.h"
#include "marlVerticalCalendar.h"

#include <cstdint>

class CollectedTaxRecord;
class FuelSaleRecord;
class GasStationStoreSaleRecord;
class TenderInfoRecord;

class App_Dashboard_Gas : public marlTablePanel,
                          public marlActionHandler,
                          public marlMultiGridListener,
                          public marlSelectionHandler,
                          public IDashboard {
public:
    App_Dashboard_Gas();
    ~App_Dashboard_Gas() override;

    void setCustomerDashboard(ICustomerDashboard* customerDashboard) {
        m_customerDashboard = customerDashboard;
    }
    void refresh();
    void reloadDay();
    void loadFuelSales(int32_t suspendPainting);
    void loadFuelPurchases(int32_t suspendPainting);
    void loadStoreSales(int32_t suspendPainting);
    void loadStorePurchases(int32_t suspendPainting);
    void loadTenderInfo(int32_t suspendPainting);
    void loadExpenses(int32_t suspendPainting);
    void loadCollectedTaxes(int32_t suspendPainting);

    // An "Add" form's confirmed values, booked to the shown day: saved, a failure reported, the
    // list reloaded. 1 when saved.
    int addFuelSale(FuelSaleRecord values);
    int addStoreSale(GasStationStoreSaleRecord values);
    int addTenderInfo(TenderInfoRecord values);
    int addCollectedTax(CollectedTaxRecord values);
    // The expense form, preset with the shown day; its own date and payer are saved.
    int addExpense();

    void actionPerformed(ActionEvent& event) override;
    int rowActionRequested(int gridId, const marlString& action, const marlString& tableTitle, int tableId,
                           int row) override;
    int cellClicked(int, const marlString&, const marlString&, int, int) override { return 0; }
    void selectionChanged(SelectionEvent& event) override;
    void refreshDashboard() override {}
    // A day chosen on the calendar stays; the day that was today moves on to the new one.
    void dayChanged(const marlString& previousDay, const marlString& today) override;

    marlMultiGrid& dayGrid() { return m_dayGrid; }
    marlVerticalCalendar& dayCalendar() { return m_dayCalendar; }
    marlButton& liveMonitorButton() { return m_liveMonitorButton; }
    const marlLabel& titleLabel() const { return m_titleLabel; }
    const marlLabel& todayLabel() const { return m_todayLabel; }
    int fuelSalesGridId() const { return m_fuelSalesGridId; }
    int fuelPurchasesGridId() const { return m_fuelPurchasesGridId; }
    int storeSalesGridId() const { return m_storeSalesGridId; }
    int storePurchasesGridId() const { return m_storePurchasesGridId; }
    int tenderInfoGridId() const { return m_tenderInfoGridId; }
    int collectedTaxesGridId() const { return m_collectedTaxesGridId; }
    int expensesGridId() const { return m_expensesGridId; }

private:
    void build();
    void layOut();
    marlString day() const;
    void loadFuel(int gridId, int purchases);
    // The store lines of the day grouped by POS code; purchases also show the cost per unit.
    void loadStoreItems(int gridId, const marlString& table, const wchar_t* dateColumn, bool costPerUnit);
    void runAdd(int gridId);
    void runEdit(int gridId, int row);
    void showAddError(const marlString& error);
    // A new row of the shown day: saved, a failure reported, its list reloaded. 1 when saved.
    template <class Record> int addDayEntry(Record& values, void (App_Dashboard_Gas::*reload)(int32_t));
    void openLiveMonitor();

    marlTablePanel m_headerPanel;
    marlSeparator m_headerSeparator;
    marlLabel m_titleLabel;
    marlVerticalCalendar m_dayCalendar;
    marlButton m_liveMonitorButton;
    marlMultiGrid m_dayGrid;
    ICustomerDashboard* m_customerDashboard = nullptr;
    marlLabel m_todayLabel;
    int32_t m_fuelSalesGridId = 0;
    int32_t m_fuelPurchasesGridId = 0;
    int32_t m_storeSalesGridId = 0;
    int32_t m_storePurchasesGridId = 0;
    int32_t m_tenderInfoGridId = 0;
    int32_t m_collectedTaxesGridId = 0;
    int32_t m_expensesGridId = 0;
    // While the live monitor's pass refreshes the day, its own list names the unmapped grades.
    bool m_unmappedGradesQuiet = false;
};
