#include "App_CustomerDashboard.h"

#include "App_ChangePassword.h"
#include "App_ClockCardDialog.h"
#include "App_Dashboard_Cellphone.h"
#include "App_Dashboard_Gas.h"
#include "App_Dashboard_Jewelry.h"
#include "App_Dashboard_Restaurant.h"
#include "App_Dashboard_Salon.h"
#include "App_Dashboard_TitleRental.h"
#include "App_Dashboard_Wholesale.h"
#include "App_Software.h"
#include "AppointmentRecord.h"
#include "CustomerRecord.h"
#include "FixedBusinessProfile.h"
#include "IDatabase.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"
#include "ShellImages.h"
#include "ShellSlots.h"
#include "ShellStartup.h"
#include "marlApplication.h"
#include "marlCalendarDialogs.h"
#include "marlDatabase.h"
#include "marlDates.h"
#include "marlEmail.h"
#include "marlGlobalServices.h"
#include "marlIniFile.h"
#include "marlTextDialogs.h"
#include "marlTheme.h"
#include "marlWindow.h"

namespace {

constexpr int F = marlTablePanel::FILL;

enum Command : int64_t {
    kSettings = 1001,
    kChangePassword = 1002,
    kLogout = 1003,
    kClockIn = 1004,
    kClockOut = 1005,
    kStartShift = 1006,
    kCloseShift = 1007,
    kKitchenMonitor = 1008,
    kMainMenu = 1009,
    kSendReminders = 1010,
    kClockPopup = 880,
    kShiftPopup = 890,
    kReturnRental = 9001,
};

const wchar_t* const kThemes[] = {L"silver", L"white", L"taupe", L"green", L"blue", L"flat"};

bool isWalkIn(const marlString& id) {
    marlString walkIn;
    getWalkInCustomerId(walkIn);
    return id.equalsIgnoreCase(walkIn);
}

} // namespace

App_CustomerDashboard::App_CustomerDashboard() = default;

App_CustomerDashboard::~App_CustomerDashboard() {
    m_dayTimer.stop();
}

void App_CustomerDashboard::onLogin() {
    if (!m_built) {
        getTodayDate(m_shownDay);
        selectEditionDashboard();
        m_built = 1;
    } else {
        followClock();
        // The main card shows again: what other stations did while nobody was logged in shows too.
        refreshEditionDashboard();
    }
    if (!m_dayTimer.isRunning())
        m_dayTimer.start(this, kDayWatchMs);
    // The salon's reminder item is appended once, whatever the number of logins; it needs the
    // messaging of the set-up library.
    if (m_restaurant && !m_restaurantItemsAdded) {
        m_toolBar.addSeparator(20);
        if (shellSlots().kitchenMonitor.isSet()) {
            m_toolBar.addButton(L"Kitchen Monitor", kKitchenMonitor, shellImagePath(L"kitchenmonitor.gif"), 1,
                                2, 0);
            m_toolBar.addSeparator(10);
        }
        m_toolBar.addButton(L"Main Menu", kMainMenu, shellImagePath(L"home.gif"), 1, 2, 0);
        m_restaurantItemsAdded = 1;
    }
    if (m_salon && !m_salonItemsAdded && shellSlots().customerMessaging.isSet()) {
        m_toolBar.addSeparator(20);
        m_toolBar.addButton(L"Send Reminders", kSendReminders, shellImagePath(L"sendsms.gif"), 1, 2, 0);
        m_salonItemsAdded = 1;
    }
    repaint();
}

// The first edition test that answers yes wins; an edition without a dashboard of its own gets the
// generic screen.
void App_CustomerDashboard::selectEditionDashboard() {
    const App_Software& software = App_Software::getInstance();
    auto host = [this](auto& owner, auto* listener) {
        owner->setCustomerDashboard(this);
        m_editionDashboard = owner.get();
        m_saleDialogListener = listener;
    };
    if (software.isRestaurantEdition()) {
        if (!m_restaurant)
            m_restaurant = std::make_unique<App_Dashboard_Restaurant>();
        host(m_restaurant, m_restaurant.get());
    } else if (software.isGasStationEdition()) {
        if (!m_gasStation)
            m_gasStation = std::make_unique<App_Dashboard_Gas>();
        host(m_gasStation, static_cast<App_SaleDialogListener*>(nullptr));
    } else if (software.isCellularEdition()) {
        if (!m_cellular)
            m_cellular = std::make_unique<App_Dashboard_Cellphone>();
        host(m_cellular, m_cellular.get());
    } else if (software.isRetailEdition()) {
        if (!m_retail)
            m_retail = std::make_unique<App_Dashboard_Pos>();
        host(m_retail, m_retail.get());
    } else if (software.isJewelryEdition()) {
        if (!m_jewelry)
            m_jewelry = std::make_unique<App_Dashboard_Jewelry>();
        host(m_jewelry, m_jewelry.get());
    } else if (software.isSalonEdition()) {
        if (!m_salon)
            m_salon = std::make_unique<App_Dashboard_Salon>();
        host(m_salon, static_cast<App_SaleDialogListener*>(nullptr));
    } else if (software.isRentalEdition()) {
        if (!m_rental)
            m_rental = std::make_unique<App_Dashboard_TitleRental>();
        host(m_rental, m_rental.get());
    } else if (software.isWholesaleEdition()) {
        if (!m_wholesale)
            m_wholesale = std::make_unique<App_Dashboard_Wholesale>();
        host(m_wholesale, m_wholesale.get());
    }
    m_lastNameLabel.setText(L"Last Name:");
    m_firstNameLabel.setText(L"First Name:");
    m_telephoneLabel.setText(L"Telephone:");
    buildToolBar();

    addColumn(F, -1);
    addRow(50, -1);
    addRow(10, -1);
    addRow(F, -1);
    addComponent(&m_toolBar, 0, 0, 1, 1, -1);
    addComponent(&m_content, 0, 2, 1, 1, -1);
    if (m_editionDashboard) {
        m_content.addColumn(F, -1);
        m_content.addRow(F, -1);
        m_content.addComponent(m_editionDashboard, 0, 0, 1, 1, -1);
    } else {
        layOutGeneric();
    }

    m_giftCard.setText(L"Gift Card");
    m_giftCard.setImage(shellImagePath(L"giftcard.gif"), 1);
    m_giftCard.setFillColor(marlColor(226, 213, 158));
    m_giftCard.setTextColor(marlColor(0, 0, 0));
    m_sendEmail.setText(L"Send Email");
    m_sendEmail.setImage(shellImagePath(L"sendemail.gif"), 1);
    m_sendEmail.setAction([this] {
        if (shellSlots().customerMessaging.isSet())
            sendEmail();
    });
    for (marlTextField* field : {&m_lastName, &m_firstName, &m_telephone})
        field->setChangeAction([this, field](ChangeEvent&) { searchFrom(field); });

    m_results.setTitle(L"SEARCH RESULTS");
    m_results.setRowHeaderShown(0);
    m_results.addColumn({.name = L"marluid", .caption = L"marluid", .width = 0, .visible = 0});
    for (const auto& [name, caption, width] :
         {std::tuple{L"FirstName", L"First Name", 30}, std::tuple{L"LastName", L"Last Name", 30},
          std::tuple{L"Telephone", L"Telephone", 20}})
        m_results.addColumn({.name = name, .caption = caption, .width = width});
    m_results.addColumn({.name = L"Select",
                         .caption = L"Select",
                         .width = 10,
                         .alignment = AlignCentre,
                         .type = kGridAction});
    m_results.setAction([this](ActionEvent& event) {
        marlString uid;
        if (event.getActionText1().equalsIgnoreCaseChars(L"Select") &&
            m_results.getSelectedValueByColumnName(L"marluid", uid))
            setSelectedCustomer(uid);
    });
    showSelectedLines(L"No Customer Is Selected", {}, 12);
}

void App_CustomerDashboard::buildToolBar() {
    const App_Software& software = App_Software::getInstance();
    m_toolBar.addButton(L"Settings", kSettings, shellImagePath(L"administration.gif"), 1, 2, 0);
    m_toolBar.addSeparatorLine();
    m_toolBar.addButton(L"Change Password", kChangePassword, shellImagePath(L"changepassword.gif"), 1, 2, 0);
    if (m_rental && shellSlots().returnRental.isSet()) {
        m_toolBar.addSeparator(10);
        m_toolBar.addSeparatorLine();
        m_toolBar.addButton(L"Return Rental", kReturnRental, shellImagePath(L"returnrental.gif"), 1, 2, 0);
    }
    m_toolBar.addSeparator(10);
    m_toolBar.addSeparatorLine();
    m_toolBar.addButton(L"Logout", kLogout, shellImagePath(L"logout.gif"), 1, 2, 0);
    m_toolBar.addSeparator(10);
    m_toolBar.addSeparatorLine();
    m_toolBar.addPopupButton(L"Clock In/Out", kClockPopup, shellImagePath(L"clockin.gif"), 1, 2);
    m_toolBar.addPopupMenuItem(kClockPopup, L"Clock In", kClockIn);
    m_toolBar.addPopupMenuItem(kClockPopup, L"Clock Out", kClockOut);
    const bool shiftEdition = software.isCellularEdition() || software.isJewelryEdition() ||
                              software.isRetailEdition() || software.isRestaurantEdition() ||
                              software.isSalonEdition() || software.isRentalEdition();
    // Not for the gas station, wholesale or an unknown edition; each entry needs its screen.
    if (shiftEdition && (shellSlots().startCashierShift.isSet() || shellSlots().closeCashierShift.isSet())) {
        m_toolBar.addSeparatorLine();
        m_toolBar.addSeparator(10);
        m_toolBar.addPopupButton(L"Shift Opening/Closing", kShiftPopup, shellImagePath(L"cashier_inout.gif"),
                                 1, 2);
        if (shellSlots().startCashierShift.isSet())
            m_toolBar.addPopupMenuItem(kShiftPopup, L"Start Cashier Shift", kStartShift);
        if (shellSlots().closeCashierShift.isSet())
            m_toolBar.addPopupMenuItem(kShiftPopup, L"Close Cashier Shift", kCloseShift);
        m_toolBar.addSeparatorLine();
    }
    m_toolBar.setAction([this](ActionEvent& event) { runCommand(event.getCode()); });
    m_toolBar.setSpinner(this, 1);
    for (const wchar_t* theme : kThemes)
        m_toolBar.addSpinnerValue(theme);
}

void App_CustomerDashboard::layOutGeneric() {
    for (int height : {20, 50, 50, 20, 15, F, 35, F, 50})
        m_content.addRow(height, -1);
    for (int width : {120, 120, 210, 10, F, F, F, F, F})
        m_content.addColumn(width, -1);
    m_content.addComponent(&m_searchPanel, 0, 0, 3, 4, -1);
    if (shellSlots().customerMessaging.isSet())
        m_content.addComponent(&m_sendEmail, 7, 0, 1, 2, -1);
    m_content.addComponent(&m_giftCard, 8, 2, 1, 2, -1);
    m_separator.setHorizontal(1);
    m_content.addComponent(&m_separator, 0, 4, 9, 1, -1);
    m_content.addComponent(&m_results, 0, 5, 3, 2, -1);
    m_content.addComponent(&m_selectedPanel, 0, 7, 3, 2, -1);

    m_searchPanel.setTitledBorder(L"CUSTOMER SEARCH");
    for (int i = 0; i < 3; ++i)
        m_searchPanel.addRow(25, -1);
    m_searchPanel.addColumn(120, -1);
    m_searchPanel.addColumn(F, -1);
    m_searchPanel.addColumn(F, -1);
    m_searchPanel.addComponent(&m_lastNameLabel, 0, 0, 1, 1, -1);
    m_searchPanel.addComponent(&m_lastName, 1, 0, 2, 1, -1);
    m_searchPanel.addComponent(&m_firstNameLabel, 0, 1, 1, 1, -1);
    m_searchPanel.addComponent(&m_firstName, 1, 1, 2, 1, -1);
    m_searchPanel.addComponent(&m_telephoneLabel, 0, 2, 1, 1, -1);
    m_searchPanel.addComponent(&m_telephone, 1, 2, 1, 1, -1);

    m_selectedPanel.setTitledBorder(L"SELECTED CUSTOMER");
    m_selectedPanel.addColumn(F, -1);
    m_selectedPanel.addRow(F, -1);
    m_selectedPanel.addComponent(&m_selectedGrid, 0, 0, 1, 1, -1);
}

void App_CustomerDashboard::followClock() {
    marlString today;
    getTodayDate(today);
    if (today == m_shownDay)
        return;
    const marlString previousDay = m_shownDay;
    m_shownDay = today;
    if (auto* dashboard = dynamic_cast<IDashboard*>(m_editionDashboard))
        dashboard->dayChanged(previousDay, today);
}

void App_CustomerDashboard::timerFired(int64_t) {
    followClock();
}

void App_CustomerDashboard::refreshEditionDashboard() {
    if (m_salon)
        m_salon->refresh();
    else if (m_restaurant)
        m_restaurant->refresh();
    else if (m_gasStation)
        m_gasStation->refresh();
}

void App_CustomerDashboard::showSelectedLines(const marlString& name, const std::vector<marlString>& lines,
                                              int nameSize) {
    marlColor text;
    marlColor face;
    getThemeTextColor(text);
    getThemeFaceColor(face);
    m_selectedGrid.setPaintEnabled(0);
    m_selectedGrid.clear();
    m_selectedGrid.addColumn(100);
    m_selectedGrid.addRow(15);
    m_selectedGrid.addRow(15);
    m_selectedGrid.setCell(1, 0, name, 4, 1, 0, marlString(), nameSize, 0, face, text);
    int row = 2;
    for (const marlString& line : lines) {
        m_selectedGrid.addRow(15);
        m_selectedGrid.setCell(row++, 0, line, 4, 0, 0, marlString(), 0, 0, face, text);
    }
    m_selectedGrid.setPaintEnabled(1);
    m_selectedGrid.repaint();
}

void App_CustomerDashboard::tellCustomerListener(const marlString& name) {
    if (m_customerListener)
        m_customerListener->customerChanged(m_selectedId, name, isWalkIn(m_selectedId) ? 1 : 0);
}

void App_CustomerDashboard::setSelectedCustomer(const marlString& customerId) {
    if (customerId.isEmpty() || customerId.equalsIgnoreCase(m_selectedId))
        return;
    if (isWalkIn(customerId)) {
        m_selectedId = customerId;
        m_selectedName = L"Walk-in Customer";
        showSelectedLines(m_selectedName, {L"Address Unknown", L"Telephone Unknown"}, 12);
        tellCustomerListener(marlString());
        return;
    }
    CustomerRecord customer;
    if (!customer.loadByUid(customerId))
        return;
    m_selectedId = customerId;
    m_selectedName = customer.FirstName + L" " + customer.LastName;
    std::vector<marlString> lines;
    for (const marlString* line : {&customer.AddressLine1, &customer.AddressLine2, &customer.Telephone})
        if (!line->isEmpty())
            lines.push_back(*line);
    showSelectedLines(m_selectedName, lines, 12);
    tellCustomerListener(m_selectedName);
}

int App_CustomerDashboard::getSelectedCustomer(marlString& customerId, marlString& customerName,
                                               int& walkIn) {
    if (m_selectedId.isEmpty())
        return 0;
    customerId = m_selectedId;
    customerName = m_selectedName;
    walkIn = isWalkIn(m_selectedId) ? 1 : 0;
    return 1;
}

void App_CustomerDashboard::openAdminPanel() {
    if (m_adminPanelListener)
        m_adminPanelListener->openAdminPanel();
}

void App_CustomerDashboard::dataChanged(ChangeEvent& event) {
    for (marlTextField* field : {&m_lastName, &m_firstName, &m_telephone})
        if (event.getSourceId() == field->getId())
            searchFrom(field);
}

void App_CustomerDashboard::searchFrom(marlTextField* source) {
    if (source->getText().isEmpty())
        return;
    auto filterFor = [this](marlTextField* field) {
        if (field == &m_lastName)
            m_results.addFilter(L"LastName", L"StartsWith", field->getText(), 0, 0);
        else if (field == &m_firstName)
            m_results.addFilter(L"FirstName", L"StartsWith", field->getText(), 0, 0);
        else
            m_results.addFilter(L"Telephone", L"Contains", field->getText(), 0, 0);
    };
    filterFor(source);
    marlTextField* const others[3][2] = {
        {&m_firstName, &m_telephone}, {&m_lastName, &m_telephone}, {&m_firstName, &m_lastName}};
    const int leading = source == &m_lastName ? 0 : source == &m_firstName ? 1 : 2;
    for (marlTextField* other : others[leading])
        if (!other->getText().isEmpty())
            filterFor(other);
    m_results.openRecordset(L"Customer", marlString(), 1);
    m_results.removeAllFilters();
    m_results.repaint();
}

void App_CustomerDashboard::actionPerformed(ActionEvent& event) {
    runCommand(event.getCode());
}

// Command codes count only from the toolbar: a button's own event carries its id as code.
void App_CustomerDashboard::runCommand(int code) {
    switch (code) {
    case kSettings:
        // The admin panel checks each function's right itself.
        openAdminPanel();
        break;
    case kChangePassword: {
        App_ChangePassword dialog;
        dialog.showModal(this);
        break;
    }
    case kLogout:
        if (m_appController)
            m_appController->logOut();
        break;
    case kClockIn:
    case kClockOut: {
        App_ClockCardDialog dialog(code == kClockIn ? 1 : 0);
        dialog.showModal(this);
        break;
    }
    case kMainMenu:
        if (auto* dashboard = dynamic_cast<IDashboard*>(m_editionDashboard))
            dashboard->refreshDashboard();
        break;
    case kKitchenMonitor:
        shellSlots().kitchenMonitor.call(*this);
        break;
    case kReturnRental:
        shellSlots().returnRental.call(*this);
        // A unit the shown customer brought back leaves the customer's rented items. The rental
        // counter's panel shows the customer it chose itself, which this screen does not know.
        if (m_rental && m_rental->customerProfilePanel())
            m_rental->customerProfilePanel()->showCustomerAccount();
        break;
    case kStartShift:
        shellSlots().startCashierShift.call(*this);
        break;
    case kCloseShift:
        shellSlots().closeCashierShift.call(*this);
        break;
    case kSendReminders:
        if (m_salon && shellSlots().customerMessaging.isSet())
            sendReminders();
        break;
    default:
        break;
    }
}

void App_CustomerDashboard::spinnerValueChanged(int toolBarId, const marlString& text) {
    if (toolBarId != m_toolBar.getId())
        return;
    marlIniFile ini;
    ini.setValue(L"Theme", L"AvailableColors", L"silver|gold|244,250,210|197,188,142|214,225,199|60,98,143");
    ini.setValue(L"Theme", L"DefaultColor", text);
    ini.saveAs(shellDataFolder() + L"/AppTheme.ini", true);
    setThemeByName(text);
    setCurrentThemeName(text);
    if (marlWindow* window = getOwnerWindow())
        window->repaint();
    else
        repaint();
}

void App_CustomerDashboard::sendEmail() {
    if (m_selectedId.isEmpty()) {
        showErrorMessage(L"There is no customer currently selected", L"No customer selected");
        return;
    }
    const CustomerMessaging& messaging = shellSlots().customerMessaging.get();
    marlEmail mailer;
    if (!messaging.prepareMailer(mailer))
        return;
    marlString address;
    if (isWalkIn(m_selectedId)) {
        const int plain = 0;
        if (!marlGetStringDialog::askString(this, L"Email Address:", address, plain,
                                            L"Please enter the email address", -1, 0))
            return;
    } else {
        CustomerRecord customer;
        if (!customer.loadByUid(m_selectedId)) {
            showErrorMessage(L"Error retrieving the email address of the currently selected customer",
                             L"Database Retrieval Error");
            return;
        }
        address = customer.Email;
    }
    if (address.isEmpty()) {
        showErrorMessage(L"Selected customer does not have an email address setup",
                         L"Email address not configured");
        return;
    }
    marlString message = L"Type the email message here...";
    if (!marlGetNoteDialog::askNote(this, L"Send Email To: " + address, message, marlString()))
        return;
    if (!mailer.send(address, L"Email", message)) {
        showErrorMessage(mailer.getErrorText(), L"Error sending email");
        return;
    }
    showInfoMessage(L"Email sent to " + address, L"Email sent...");
}

void App_CustomerDashboard::sendReminders() {
    marlString date;
    int day = 0;
    int month = 0;
    int year = 0;
    if (!marlCalendarDialog::askDate(this, date, day, month, year, L"Select Appointments Date"))
        return;
    marlString today;
    getTodayDate(today);
    if (date.compareIgnoreCase(today) < 0) {
        showErrorMessage(
            L"You have selected a past date, reminders cannot be sent for dates that have passed",
            marlString());
        return;
    }
    const CustomerMessaging& messaging = shellSlots().customerMessaging.get();
    long count = 0;
    RecordsetHandle recordset(RecordStore::database());
    if (recordset.isValid()) {
        IDatabase* db = recordset.database();
        const uint32_t id = recordset.id();
        db->RecordsetAddFilterColumn(id, marlString(L"AppointmentDate"), marlString(L"="), date, 0, 0);
        db->RecordsetAddFilterColumn(id, marlString(L"AppointmentStatus"), marlString(L"="),
                                     marlString(L"ACTIVE"), 0, 0);
        if (db->RecordsetOpen(id, AppointmentRecord::tableName(), marlString(), 1) &&
            db->RecordsetMoveFirst(id)) {
            marlEmail mailer;
            if (!messaging.prepareMailer(mailer)) {
                // No account, no reminders: a total would only mislead.
                showErrorMessage(L"Error retrieving the email profile", marlString());
                return;
            }
            setCursor(CursorWait);
            FixedBusinessProfile profile;
            if (marlDatabase* database = RecordStore::sqlDatabase())
                getBusinessProfile(*database, profile);
            const marlString company(profile.companyName);
            const marlString shownDate = formatDateForDisplay(date);
            for (int more = 1; more; more = db->RecordsetMoveNext(id)) {
                marlString customerId;
                marlString service;
                marlString time;
                db->RecordsetGetColumnValue(id, marlString(L"CustomerID"), customerId);
                db->RecordsetGetColumnValue(id, marlString(L"ServiceName"), service);
                db->RecordsetGetColumnValue(id, marlString(L"AppointmentTime"), time);
                const marlString text = L"This is a reminder that you have an appointment for a " + service +
                                        L" on " + shownDate + L" at " + formatTimeForDisplay(time) +
                                        L" with " + company;
                marlString error;
                const bool texted = messaging.sendSms(customerId, text, error);
                const int mailed = messaging.emailCustomer(mailer, customerId, L"Appointment Reminder", text);
                // Only a reminder that reached the customer counts.
                if (texted || mailed == 1)
                    ++count;
            }
            setCursor(CursorArrow);
        }
    }
    showInfoMessage(L"A total of " + marlString::fromLong(count) + L" reminders were processed!",
                    marlString());
}
