// The salon edition's main screen: a month calendar to pick the day, the command buttons and the
// day's scheduler with one column per stylist. The day is read again every 30 seconds, so that
// what other stations booked or checked out shows.
#pragma once

#include "App_SalonAppointments.h"
#include "DashboardInterfaces.h"
#include "marlButtonGrid.h"
#include "marlCalendarScheduler.h"
#include "marlHandlers.h"
#include "marlTablePanel.h"
#include "marlTimer.h"
#include "marlVerticalCalendar.h"

class App_Dashboard_Salon : public marlTablePanel,
                            public marlActionHandler,
                            public marlSelectionHandler,
                            public App_SalonAppointments,
                            public IDashboard,
                            public marlTimerHandler {
public:
    static constexpr int64_t kRefreshMs = 30000;

    App_Dashboard_Salon();
    ~App_Dashboard_Salon() override;

    void setCustomerDashboard(ICustomerDashboard* customerDashboard) {
        m_customerDashboard = customerDashboard;
    }
    // The shown day's stylists and bookings read again; the selected appointment stays selected.
    void refresh();
    void loadServiceProviders();
    void loadAppointments(const marlString& date);
    void actionPerformed(ActionEvent& event) override;
    void selectionChanged(SelectionEvent& event) override;
    void refreshDashboard() override {}
    // A day chosen on the calendar stays; the day that was today moves on to the new one.
    void dayChanged(const marlString& previousDay, const marlString& today) override;
    // Not while a box or dialog holds the dashboard's window.
    void timerFired(int64_t timerId) override;
    // The clock card for the logged-in employee, in the mode its day's record calls for.
    void clockInOrOut();
    // The "Customer History" report for that customer, modal over the dashboard.
    void showCustomerHistory(const marlString& customerId);
    // A customer picked, then that customer's history report.
    void lookUpCustomer();
    const marlString& lookedUpCustomerId() const { return m_lookedUpCustomerId; }
    // A new pickup sale through the sale screen's hook.
    void newSale();
    // A stored sale, picked (voided ones too) or typed by its number, on the sale screen.
    void lookUpSale();
    void lookUpSaleByNumber();
    // A product or a service picked, then its quantity and price in a box.
    void lookUpProduct();
    void lookUpService();
    // The request form; an accepted request is stored with the logged-in user, then the day reloads.
    void requestAppointment();
    void showRequestedAppointments();

    marlVerticalCalendar& calendar() { return m_calendar; }
    marlButtonGrid& buttons() { return m_buttons; }
    marlCalendarScheduler& scheduler() { return m_scheduler; }

protected:
    void reloadServiceProviders() override { loadServiceProviders(); }
    void reloadAppointments() override { loadAppointments(shownDate()); }

private:
    void runButton(const marlString& name);
    void showChosenDay();
    void build();
    void layOut();
    void showHeading();

    marlVerticalCalendar m_calendar;
    marlButtonGrid m_buttons;
    marlCalendarScheduler m_scheduler;
    marlTimer m_refreshTimer;
    ICustomerDashboard* m_customerDashboard = nullptr;
    marlString m_lookedUpCustomerId;
};
