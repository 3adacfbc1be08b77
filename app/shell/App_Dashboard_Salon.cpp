#include "App_Dashboard_Salon.h"

#include "App_ClockCardDialog.h"
#include "App_CustomerHistoryReport.h"
#include "AppointmentRecord.h"
#include "AppointmentRequestRecord.h"
#include "Authentication.h"
#include "BusinessSettingsRecord.h"
#include "CatalogQueries.h"
#include "ClockInOutRecord.h"
#include "DashboardQueries.h"
#include "EmployeeRecord.h"
#include "EmployeeScheduleRecord.h"
#include "IDatabase.h"
#include "ProductRecord.h"
#include "RecordSelector.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"
#include "ShellSlots.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlDates.h"
#include "marlMessageBox.h"
#include "marlSqlText.h"
#include "marlTextDialogs.h"
#include "marlTheme.h"
#include "marlWindow.h"

namespace {

using Hours = marlString BusinessSettingsRecord::*;
// Opening and closing hour and minute, Sunday first.
const Hours kOpeningHours[7][4] = {
    {&BusinessSettingsRecord::SundayStartHour, &BusinessSettingsRecord::SundayStartMinute,
     &BusinessSettingsRecord::SundayEndHour, &BusinessSettingsRecord::SundayEndMinute},
    {&BusinessSettingsRecord::MondayStartHour, &BusinessSettingsRecord::MondayStartMinute,
     &BusinessSettingsRecord::MondayEndHour, &BusinessSettingsRecord::MondayEndMinute},
    {&BusinessSettingsRecord::TuesdayStartHour, &BusinessSettingsRecord::TuesdayStartMinute,
     &BusinessSettingsRecord::TuesdayEndHour, &BusinessSettingsRecord::TuesdayEndMinute},
    {&BusinessSettingsRecord::WednesdayStartHour, &BusinessSettingsRecord::WednesdayStartMinute,
     &BusinessSettingsRecord::WednesdayEndHour, &BusinessSettingsRecord::WednesdayEndMinute},
    {&BusinessSettingsRecord::ThursdayStartHour, &BusinessSettingsRecord::ThursdayStartMinute,
     &BusinessSettingsRecord::ThursdayEndHour, &BusinessSettingsRecord::ThursdayEndMinute},
    {&BusinessSettingsRecord::FridayStartHour, &BusinessSettingsRecord::FridayStartMinute,
     &BusinessSettingsRecord::FridayEndHour, &BusinessSettingsRecord::FridayEndMinute},
    {&BusinessSettingsRecord::SaturdayStartHour, &BusinessSettingsRecord::SaturdayStartMinute,
     &BusinessSettingsRecord::SaturdayEndHour, &BusinessSettingsRecord::SaturdayEndMinute},
};
const wchar_t* const kWeekdays[7] = {L"Sunday",   L"Monday", L"Tuesday", L"Wednesday",
                                     L"Thursday", L"Friday", L"Saturday"};

marlString weekdayOf(const marlString& date) {
    int year = 0;
    int month = 0;
    int day = 0;
    parseDateYYYYMMDD(date, year, month, day);
    return getWeekdayName(year, month, day);
}

marlString imagePath(const wchar_t* file) {
    return marlApplication::getInstance().getImagesFolder() + getPathSeparator() + marlString(file);
}

} // namespace

App_Dashboard_Salon::App_Dashboard_Salon() : App_SalonAppointments(this) {
    build();
    layOut();
}

App_Dashboard_Salon::~App_Dashboard_Salon() {
    m_refreshTimer.stop();
}

void App_Dashboard_Salon::layOut() {
    addColumn(FILL, 300);
    addColumn(10, -1);
    addColumn(FILL, -1);
    addRow(60, -1);
    addRow(FILL, -1);
    addRow(5, -1);
    addRow(FILL, -1);
    addComponent(&m_calendar, 0, 0, 1, 2, 0);
    addComponent(&m_buttons, 0, 3, 1, 1, 0);
    addComponent(&m_scheduler, 2, 0, 1, 4, 0);
}

void App_Dashboard_Salon::build() {
    marlString today;
    getTodayDate(today);
    setShownDate(today);
    m_buttons.setColumnCount(2);
    m_buttons.setRowCount(4);
    m_buttons.setLayoutMode(1);
    marlColor face;
    marlColor text;
    getThemeBackgroundColor(face);
    getThemeForegroundColor(text);
    // The sale buttons come with the sale screen's hooks.
    if (shellSlots().openSale.isSet())
        m_buttons.addButton(L"Lookup Sale", L"LookupSale", imagePath(L"select.gif"), face, text);
    if (shellSlots().newSale.isSet())
        m_buttons.addButton(L"New Sale", L"NewSale", imagePath(L"order.gif"), face, text);
    if (shellSlots().openSale.isSet())
        m_buttons.addButton(L"Lookup Sale By #", L"LookupSaleByNumber", imagePath(L"select.gif"), face, text);
    m_buttons.addButton(L"Lookup Customer", L"LookupCustomer", imagePath(L"find.gif"), face, text);
    m_buttons.addButton(L"Lookup Product", L"LookupProduct", imagePath(L"scan.gif"), face, text);
    m_buttons.addButton(L"Lookup Service", L"LookupService", imagePath(L"scan.gif"), face, text);
    m_buttons.addButton(L"Settings", L"Settings", imagePath(L"administration.gif"), face, text);
    m_buttons.addButton(L"Clock In/Out", L"ClockInOut", imagePath(L"clockin.gif"), face, text);
    if (shellSlots().appointmentRequestForm.isSet())
        m_buttons.addButton(L"Request Appointment", L"RequestAppointment", imagePath(L"appointment.gif"),
                            face, text);
    if (shellSlots().requestedAppointments.isSet())
        m_buttons.addButton(L"Requested Appointments", L"RequestedAppointments",
                            imagePath(L"appointment.gif"), face, text);
    m_buttons.setAction([this](ActionEvent& event) { runButton(event.getActionText1()); });
    m_calendar.setSelectionAction([this](SelectionEvent&) { showChosenDay(); });
    m_scheduler.setListener(this);
    m_scheduler.setAppointmentTextLimits(AppointmentRecord::columnWidth(L"Telephone"),
                                         AppointmentRecord::columnWidth(L"Description"));
    m_scheduler.setHeading(getTodayDateForDisplay() + L" Appointments");
    m_scheduler.setDragEnabled(1);
    refresh();
}

void App_Dashboard_Salon::showHeading() {
    m_scheduler.setHeading(formatDateForDisplay(shownDate()) + L" Appointments");
}

void App_Dashboard_Salon::refresh() {
    const marlString selected = m_scheduler.getSelectedAppointmentUid();
    loadServiceProviders();
    loadAppointments(shownDate());
    m_scheduler.selectAppointment(selected);
    // The main window that carries the timer may come after the dashboard.
    if (!m_refreshTimer.isRunning())
        m_refreshTimer.start(this, kRefreshMs);
}

void App_Dashboard_Salon::timerFired(int64_t) {
    marlWindow* window = getOwnerWindow();
    if (window == nullptr || window->isHeldByDialog() || !isVisible())
        return;
    refresh();
}

// The rows follow the opening hours of the shown day's weekday, so a day with other hours shows
// all its bookings.
void App_Dashboard_Salon::loadServiceProviders() {
    setPaintEnabled(0);
    m_scheduler.setPaintEnabled(0);
    m_scheduler.removeAll();
    const marlString weekday = weekdayOf(shownDate());
    showHeading();
    BusinessSettingsRecord settings;
    settings.loadOrCreate();
    for (int day = 0; day < 7; ++day) {
        if (!weekday.equalsIgnoreCaseChars(kWeekdays[day]))
            continue;
        const Hours* hours = kOpeningHours[day];
        m_scheduler.setDayHours(
            static_cast<int>((settings.*hours[0]).toLong()), static_cast<int>((settings.*hours[1]).toLong()),
            static_cast<int>((settings.*hours[2]).toLong()), static_cast<int>((settings.*hours[3]).toLong()));
    }
    RecordsetHandle recordset(RecordStore::database());
    if (recordset.isValid()) {
        IDatabase* db = recordset.database();
        db->RecordsetAddFilterColumn(recordset.id(), marlString(L"IsServiceStaff"), marlString(L"="),
                                     marlString(L"Y"), 0, 0);
        if (db->RecordsetOpen(recordset.id(), EmployeeRecord::tableName(), marlString(L"FirstName"), 1)) {
            for (int more = db->RecordsetMoveFirst(recordset.id()); more;
                 more = db->RecordsetMoveNext(recordset.id())) {
                EmployeeRecord employee;
                employee.readFrom(recordset.id());
                m_scheduler.addServiceProvider(employee.marluid,
                                               employee.FirstName + L" " + employee.LastName, shownDate(),
                                               employee.BackgroundColor, employee.ForegroundColor);
                EmployeeScheduleRecord schedule;
                if (schedule.loadByEmployeeAndDay(employee.marluid, weekday))
                    m_scheduler.setTimeRange(employee.marluid, schedule.StartTime, schedule.EndTime);
                else
                    m_scheduler.setTimeRange(employee.marluid, L"0000", L"2359");
            }
        }
    }
    m_scheduler.setPaintEnabled(1);
    setPaintEnabled(1);
    repaint();
}

void App_Dashboard_Salon::loadAppointments(const marlString& date) {
    const marlString selected = m_scheduler.getSelectedAppointmentUid();
    m_scheduler.setPaintEnabled(0);
    m_scheduler.removeAllAppointments();
    RecordsetHandle recordset(RecordStore::database());
    if (recordset.isValid()) {
        IDatabase* db = recordset.database();
        db->RecordsetSetWhereGroupByAndOrderByClause(recordset.id(), appointmentDayCondition(date));
        if (db->RecordsetOpen(recordset.id(), AppointmentRecord::tableName(), marlString(), 1)) {
            for (int more = db->RecordsetMoveFirst(recordset.id()); more;
                 more = db->RecordsetMoveNext(recordset.id())) {
                AppointmentRecord appointment;
                appointment.readFrom(recordset.id());
                int hour = 0;
                int minute = 0;
                int endHour = 0;
                int endMinute = 0;
                parseTimeHHMM(appointment.AppointmentTime, hour, minute);
                addMinutesToTime(hour, minute, appointment.AppointmentLengthInMinutes, endHour, endMinute);
                m_scheduler.addAppointment(appointment.AppointmentDate, appointment.marluid,
                                           appointment.ScheduleeID, appointment.CustomerID, appointment.Name,
                                           appointment.ServiceName, hour, minute, endHour, endMinute,
                                           appointment.AppointmentStatus, marlColor(52, 102, 153),
                                           marlColor(255, 255, 255));
            }
        }
    }
    m_scheduler.selectAppointment(selected);
    m_scheduler.setPaintEnabled(1);
    m_scheduler.repaint();
}

void App_Dashboard_Salon::selectionChanged(SelectionEvent&) {
    showChosenDay();
}

void App_Dashboard_Salon::dayChanged(const marlString& previousDay, const marlString& today) {
    if (shownDate() != previousDay)
        return;
    m_calendar.setSelectedDate(today);
    m_calendar.repaint();
    showChosenDay();
}

void App_Dashboard_Salon::showChosenDay() {
    setShownDate(m_calendar.getSelectedDate());
    loadServiceProviders();
    loadAppointments(shownDate());
}

void App_Dashboard_Salon::actionPerformed(ActionEvent& event) {
    runButton(event.getActionText1());
}

// The grid's button by its name; any press ends a pending move.
void App_Dashboard_Salon::runButton(const marlString& name) {
    clearMovePending();
    if (name.equalsIgnoreCaseChars(L"LookupCustomer"))
        lookUpCustomer();
    else if (name.equalsIgnoreCaseChars(L"LookupProduct"))
        lookUpProduct();
    else if (name.equalsIgnoreCaseChars(L"LookupService"))
        lookUpService();
    else if (name.equalsIgnoreCaseChars(L"ClockInOut"))
        clockInOrOut();
    else if (name.equalsIgnoreCaseChars(L"NewSale"))
        newSale();
    else if (name.equalsIgnoreCaseChars(L"LookupSale"))
        lookUpSale();
    else if (name.equalsIgnoreCaseChars(L"LookupSaleByNumber"))
        lookUpSaleByNumber();
    else if (name.equalsIgnoreCaseChars(L"RequestAppointment"))
        requestAppointment();
    else if (name.equalsIgnoreCaseChars(L"RequestedAppointments"))
        showRequestedAppointments();
    else if (name.equalsIgnoreCaseChars(L"Settings") && m_customerDashboard)
        m_customerDashboard->openAdminPanel();
}

void App_Dashboard_Salon::lookUpSale() {
    const OpenSaleHook& hook = shellSlots().openSale.get();
    if (!hook)
        return;
    RecordSelector selector;
    marlString key;
    marlString text;
    // Voided orders are listed too.
    if (!selector.SelectOrder(this, key, text, true))
        return;
    hook(this, key);
    // A void or a sale on that screen changes the day's statuses.
    loadAppointments(shownDate());
}

void App_Dashboard_Salon::lookUpSaleByNumber() {
    const OpenSaleHook& hook = shellSlots().openSale.get();
    if (!hook)
        return;
    marlString number;
    const int plain = 0;
    if (!marlGetStringDialog::askString(this, L"Sale Number:", number, plain,
                                        L"Enter the sale number you want to view", 2, 0) ||
        number.trim().isEmpty())
        return;
    hook(this, number);
    loadAppointments(shownDate());
}

void App_Dashboard_Salon::newSale() {
    const NewSaleHook& hook = shellSlots().newSale.get();
    if (!hook)
        return;
    marlString orderUid;
    hook(this, L"Pickup", orderUid, marlString(), {}, marlString(), marlString());
    loadAppointments(shownDate());
}

namespace {

// The quantity on hand is shown whole, the fraction cut off.
marlString quantityAndPriceLines(const ProductRecord& product, double onHand) {
    return L"\n\nAvailable Quantity:\n     " + marlString::fromLong(static_cast<long>(onHand)) +
           L"\n\nPrice Per Unit:\n     " + marlString::fromDouble(product.Price, 2);
}

} // namespace

void App_Dashboard_Salon::lookUpCustomer() {
    RecordSelector selector;
    marlString key;
    marlString text;
    // "New Customer" with the full form, no walk-in choice.
    if (!selector.SelectCustomer(this, key, text, 1, 0, 0, 0))
        return;
    m_lookedUpCustomerId = key;
    showCustomerHistory(key);
}

void App_Dashboard_Salon::lookUpProduct() {
    RecordSelector selector;
    marlString key;
    marlString text;
    if (!selector.SelectProduct(this, key, text, 1))
        return;
    ProductRecord product;
    double onHand = 0.0;
    if (!product.loadByUid(key) || !readProductOnHand(product.marluid, onHand)) {
        showErrorMessage(L"Unable to lookup the product for the entered Sku ", marlString());
        return;
    }
    showInfoMessage(L"Product Name:\n     " + product.Name + quantityAndPriceLines(product, onHand),
                    L"Product Information");
}

void App_Dashboard_Salon::lookUpService() {
    RecordSelector selector;
    marlString key;
    marlString text;
    if (!selector.SelectService(this, key, text))
        return;
    ProductRecord product;
    if (!product.loadByUid(key)) {
        showErrorMessage(L"Unable to lookup the service for the entered Sku ", marlString());
        return;
    }
    if (!product.IsServiceProduct) {
        showErrorMessage(L"The sku you have entered is not for a service.", marlString());
        return;
    }
    showInfoMessage(L"Service Name:\n     " + product.Name +
                        quantityAndPriceLines(product, product.CurrentInventory),
                    L"Service Information");
}

void App_Dashboard_Salon::clockInOrOut() {
    const marlApplication& application = marlApplication::getInstance();
    if (application.getLoggedInUserId() == marlString(L"0") ||
        isBuiltInAdministratorName(application.getLoggedInUserName())) {
        marlComponent::showWarningMessage(
            L"You are logged in as the TOVIADMIN user, you cannot clock in or out using the "
            L"TOVIADMIN system user",
            marlString());
        return;
    }
    ClockInOutRecord record;
    const int clockOut =
        record.loadTodayByEmployee(application.getLoggedInUserId()) && !record.isClockedOut();
    App_ClockCardDialog dialog(clockOut ? 0 : 1);
    dialog.showModal(this);
}

void App_Dashboard_Salon::showCustomerHistory(const marlString& customerId) {
    App_CustomerHistoryReport report(customerId);
    report.showModal(this);
}

void App_Dashboard_Salon::requestAppointment() {
    const AppointmentRequestForm& form = shellSlots().appointmentRequestForm.get();
    if (!form)
        return;
    AppointmentRequestRecord request;
    if (form(this, request)) {
        request.EmployeeID = marlApplication::getInstance().getLoggedInUserId();
        marlString error;
        if (!request.save(error))
            showErrorMessage(error, marlString());
    }
    // The form may have booked the appointment itself.
    loadAppointments(shownDate());
}

void App_Dashboard_Salon::showRequestedAppointments() {
    const RequestedAppointmentsScreen& screen = shellSlots().requestedAppointments.get();
    if (!screen)
        return;
    screen(this);
    loadAppointments(shownDate());
}
