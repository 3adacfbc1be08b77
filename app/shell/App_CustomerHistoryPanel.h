// One customer's most recent transactions of each kind, side by side in a sectioned grid:
// summary, purchases, payments, returns, refunds, layaway items and payments, and by edition
// the rentals still out, items delivered, open repairs or appointments. Read-only.
#pragma once

#include "marlHandlers.h"
#include "marlMultiGrid.h"
#include "marlTablePanel.h"

class App_CustomerHistoryPanel : public marlTablePanel,
                                 public marlMultiGridListener,
                                 public marlActionHandler {
public:
    enum Grid {
        Summary,
        Purchases,
        Payments,
        Returns,
        Refunds,
        ItemsDelivered,
        LayawayPurchases,
        LayawayPayments,
        Rentals,
        Repairs,
        Appointments,
        GridCount
    };

    App_CustomerHistoryPanel();
    ~App_CustomerHistoryPanel() override;

    void loadCustomer(const marlString& customerId);

    int rowActionRequested(int, const marlString&, const marlString&, int, int) override { return 0; }
    int cellClicked(int, const marlString&, const marlString&, int, int) override { return 0; }
    void actionPerformed(ActionEvent&) override {}

    // -1 when the edition has no such grid.
    int gridId(Grid grid) const { return m_gridIds[grid]; }
    marlMultiGrid& multiGrid() { return m_grid; }
    const marlString& customerId() const { return m_customerId; }
    // The name of the customer shown; empty when none is.
    const marlString& customerName() const { return m_customerName; }

    static constexpr int kRowsPerGrid = 10;

private:
    void buildGrids();
    void layOut();
    void loadPayments();
    void loadReturns();
    void loadRefunds();
    void loadPurchases();
    void loadItemsDelivered();
    void loadLayawayPurchases();
    void loadRentals();
    void loadRepairs();
    void loadAppointments();
    void loadSummary();

    int m_gridIds[GridCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    marlString m_customerId;
    marlString m_customerName;
    marlMultiGrid m_grid;
};
