/*
 * Runs the dialog in which an appointment is put together: a customer, a start time and length,
 * and one or more services with their providers. windowCreated picks a simple or a full layout,
 * fills the controls from the fields set beforehand and connects the buttons; the listener
 * supplies customers, the service catalogue and the check for booked times. Chosen services are
 * held twice, as grid rows and as entries of m_selected joined by a row id, so an edit or deletion
 * has to reach both. pressOk validates, copies the controls back into the fields, completes
 * m_selected and closes with result 1; cancelling gives 0.
 */
#include "AppointmentDialog.h"

#include "marlApplication.h"
#include "marlAppointmentForms.h"
#include "marlDates.h"
#include "marlNumberEntry.h"
#include "marlTablePanel.h"
#include "marlTheme.h"

namespace {

marlString imagePath(const wchar_t* fileName) {
    return marlApplication::getInstance().getImagesFolder() + L"/" + fileName;
}

// Makes 9 into "09". The fixed width matters: addService builds a start such as "0905" from it,
// and editService recognises the grid's "09:05" by its five characters.
marlString twoDigits(int value) {
    marlString text;
    text.setIntPadded(value, 2, L'0');
    return text;
}

// Each text serves as both key and caption of the status list, and pressOk returns the key in
// `status`. Rewording one therefore changes the value handed out, not just the display.
const wchar_t* const kStatuses[] = {L"ACTIVE",     L"COMPLETED", L"CANCELLED",
                                    L"INPROGRESS", L"WAITING",   L"NOSHOW"};

} // namespace

// The listener may be null: the dialog then uses the simple layout, cannot look up customers and
// skips the booking checks.
AppointmentDialog::AppointmentDialog(marlCalendarSchedulerListener* listener) : m_listener(listener) {}

AppointmentDialog::~AppointmentDialog() = default;

// The id goes into the property's name and the provider's name into its value, which is the order
// providerNameOf searches by.
void AppointmentDialog::addServiceProvider(const marlString& id, const marlString& name) {
    m_providers.emplace_back(id, name);
}

// Ids are compared ignoring case and the first match wins; an unknown id gives an empty name.
marlString AppointmentDialog::providerNameOf(const marlString& id) const {
    for (const marlProperty& provider : m_providers) {
        if (provider.getName().equalsIgnoreCase(id))
            return provider.getValue();
    }
    return marlString();
}

// Reads date, start time, length, status, customer and provider from the fields, so they must be
// set before the window is created; a later change to most of them would not show in the controls.
void AppointmentDialog::windowCreated(WindowEvent&) {
    setCentered(1);
    marlTablePanel* panel = getContentPanel();
    if (!panel)
        return;
    panel->setMargins(20, 20, 20, 20);
    // Decided before anything is laid out, because the labels, the service buttons and the checks
    // in pressOk depend on it.
    m_simpleLayout = !m_listener || !m_listener->usesServiceCatalogue();
    if (m_simpleLayout)
        buildSimpleLayout();
    else
        buildFullLayout();

    m_customerLabel.setText(L"Customer:");
    m_commentLabel.setText(m_simpleLayout ? L"Description:" : L"Comment");
    m_telephoneLabel.setText(L"Telephone:");
    m_timeLabel.setText(L"Appointment Time:");
    m_lengthLabel.setText(L"Length (In Minutes):");
    m_statusLabel.setText(L"Appointment Status");
    m_showAll.setText(L"Show All Services");
    m_showAll.setChecked(1);
    // The actions capture `this`. The controls are members of the dialog, so they and their
    // actions go when it does.
    m_showAll.setAction([this] { refreshServiceButtons(); });
    struct Caption {
        marlButton* button;
        const wchar_t* text;
        const wchar_t* image;
    };
    for (const Caption& c :
         {Caption{&m_selectCustomer, L"Select Customer", L"customersetup.gif"},
          Caption{&m_newCustomer, L"New Customer", L"customersetup.gif"},
          Caption{&m_editService, L"Edit Service", L"edit.gif"},
          Caption{&m_deleteService, L"Delete Service", L"delete.gif"}, Caption{&m_ok, L"OK", L"ok.gif"},
          Caption{&m_cancel, L"Cancel", L"cancel.gif"}}) {
        c.button->setText(c.text);
        c.button->setImage(imagePath(c.image), 0);
    }
    m_selectCustomer.setAction([this] { chooseCustomer(false); });
    m_newCustomer.setAction([this] { chooseCustomer(true); });
    m_editService.setAction([this] { editService(); });
    m_deleteService.setAction([this] { deleteService(); });
    m_ok.setAction([this] { pressOk(); });
    // Answering no leaves the dialog open with its contents untouched.
    m_cancel.setAction([this] {
        if (askQuestion(L"Are you sure you want to discard changes to this appointment?", L"Confirm Cancel",
                        QuestionYesNo) == AnswerYes) {
            result = 0;
            closeWindow();
        }
    });
    // Emptied first so that creating the window again does not list the statuses twice.
    m_status.removeAllItems();
    for (const wchar_t* code : kStatuses)
        m_status.addItem(code, code, 0);
    // The 360 appears again in pressOk's readNumberEntry call; change the two together.
    m_length.setNumericRange(15, 360, 15);
    m_customer.setText(customerName);
    // The name cannot be typed: it comes from the field or from chooseCustomer, which sets
    // customerId along with it. Free typing would let the name and the id drift apart.
    m_customer.setEnabled(0);
    m_comment.setText(description);
    m_telephone.setText(telephone);
    m_timeValue.setText(twoDigits(startHour) + L":" + twoDigits(startMinute));
    m_length.setValue(marlString::fromInt(length));
    m_status.selectItemByKey(status);
    addMinutesToTime(startHour, startMinute, length, endHour, endMinute);
    // Cleared even when no provider is set, so that the filter does not use a list left from an
    // earlier opening.
    m_servicesOfProvider.clear();
    if (!providerId.isEmpty() && m_listener)
        m_listener->getServicesOfProvider(providerId, m_servicesOfProvider);
    // Has to follow the loading of the catalogue and of the provider's services, since the buttons
    // are made from the first and filtered by the second.
    if (!m_simpleLayout)
        refreshServiceButtons();
    // On the first opening the date goes in before this dialog becomes the handler, so
    // selectionChanged cannot run for it.
    m_calendar.setSelectedDate(date);
    m_calendar.setSelectionHandler(this);
    renewGridTitle();
    result = 0;
    // Comes last so that filling the controls does not count as a change by the user.
    setModified(0);
}

void AppointmentDialog::buildSimpleLayout() {
    marlTablePanel* panel = getContentPanel();
    setSize(520, 360);
    panel->addColumn(140, -1);
    panel->addColumn(marlTablePanel::FILL, -1);
    panel->addColumn(marlTablePanel::FILL, -1);
    // These are rows 0 to 7. Row 8 is a gap, row 9 holds OK and Cancel, and row 10 takes the
    // remaining height. Components name their row by number, so inserting a row shifts those below
    // it.
    for (int i = 0; i < 8; ++i)
        panel->addRow(30, -1);
    panel->addRow(10, -1);
    panel->addRow(30, -1);
    panel->addRow(marlTablePanel::FILL, -1);
    panel->addComponent(&m_selectCustomer, 1, 1, 1, 1, -1);
    panel->addComponent(&m_newCustomer, 2, 1, 1, 1, -1);
    panel->addComponent(&m_customerLabel, 0, 2, 1, 1, -1);
    panel->addComponent(&m_customer, 1, 2, 2, 1, -1);
    panel->addComponent(&m_commentLabel, 0, 3, 1, 1, -1);
    panel->addComponent(&m_comment, 1, 3, 2, 1, -1);
    panel->addComponent(&m_telephoneLabel, 0, 4, 1, 1, -1);
    panel->addComponent(&m_telephone, 1, 4, 1, 1, -1);
    panel->addComponent(&m_timeLabel, 0, 5, 1, 1, -1);
    panel->addComponent(&m_timeValue, 1, 5, 1, 1, -1);
    panel->addComponent(&m_lengthLabel, 0, 6, 1, 1, -1);
    panel->addComponent(&m_length, 1, 6, 1, 1, -1);
    panel->addComponent(&m_statusLabel, 0, 7, 1, 1, -1);
    panel->addComponent(&m_status, 1, 7, 1, 1, -1);
    panel->addComponent(&m_ok, 1, 9, 1, 1, -1);
    panel->addComponent(&m_cancel, 2, 9, 1, 1, -1);
}

// Sets up the category, service and grid controls and loads the catalogue. buildFullLayout calls
// it once per dialog, as a second run would add the grid columns again. It uses m_listener
// unchecked, because the full layout is chosen only when there is a listener.
void AppointmentDialog::loadCatalogue() {
    m_categories.setTitle(L"Categories");
    m_categories.setColumnCount(1);
    m_categories.setRowCount(10);
    m_categories.setVerticalGap(2);
    m_categories.setRaiseOnPress(1);
    // Pressing a category replaces the combined list from the opening with that category's
    // services, then rebuilds the buttons. The event's action text is the category id given to
    // addButton below.
    m_categories.setAction([this](ActionEvent& event) {
        if (m_listener) {
            m_servicesOfCategory.clear();
            m_listener->getServicesOfCategory(event.getActionText1(), m_servicesOfCategory);
        }
        refreshServiceButtons();
    });
    m_services.setTitle(L"Services");
    m_services.setColumnCount(1);
    m_services.setRowCount(10);
    m_services.setVerticalGap(2);
    m_services.setAction(
        [this](ActionEvent& event) { addService(event.getActionText1(), event.getText1()); });
    m_selectedGrid.setTitle(L"Selected Services");
    m_selectedGrid.setRowHeaderShown(0);
    // Brings double clicks on a row to mouseClicked, which opens the service for editing.
    m_selectedGrid.setMouseHandler(this);
    // Type 0: the cells show what they hold, untyped, as they always have.
    m_selectedGrid.addColumn({.name = L"serviceName", .caption = L"Service", .width = 200, .type = 0});
    m_selectedGrid.addColumn(
        {.name = L"appointmentDate", .caption = L"Date", .width = 100, .type = kGridDate});
    m_selectedGrid.addColumn({.name = L"startTime", .caption = L"Time", .width = 100, .type = 0});
    m_selectedGrid.addColumn({.name = L"duration", .caption = L"Duration", .width = 100, .type = 0});
    m_selectedGrid.addColumn(
        {.name = L"serviceProviderName", .caption = L"Service<br>Provider", .width = 100, .type = 0});
    m_selectedGrid.addColumn(
        {.name = L"serviceID", .caption = L"ServiceID", .width = 100, .type = 0, .visible = 0});
    // Hidden columns carry what the code needs but the user should not see: rowID leads from a
    // grid row to its entry in m_selected, and serviceProviderId preselects the provider when the
    // row is edited.
    for (const wchar_t* hidden : {L"serviceProviderId", L"rowID"})
        m_selectedGrid.addColumn({.name = hidden, .caption = hidden, .width = 100, .type = 0, .visible = 0});
    std::vector<marlProperty> categories;
    m_listener->getServiceCategories(categories);
    marlColor face;
    marlColor text;
    getThemeBackgroundColor(face);
    getThemeForegroundColor(text);
    // Until a category is pressed the list holds the services of every category, so that "Show
    // All Services", ticked as the dialog opens, shows them.
    m_servicesOfCategory.clear();
    for (const marlProperty& category : categories) {
        // The services of this category are left out too, since the loop moves on before fetching
        // them.
        if (category.getValue().equalsIgnoreCaseChars(L"System"))
            continue;
        m_categories.addButton(category.getValue(), category.getName(), marlString(), face, text);
        // Fetched into a fresh vector and then appended, so the combined list is right whether or
        // not the listener clears the vector it is given.
        std::vector<marlProperty> services;
        m_listener->getServicesOfCategory(category.getName(), services);
        m_servicesOfCategory.insert(m_servicesOfCategory.end(), services.begin(), services.end());
    }
    m_catalogueLoaded = 1;
}

void AppointmentDialog::buildFullLayout() {
    if (!m_catalogueLoaded)
        loadCatalogue();
    marlTablePanel* panel = getContentPanel();
    setSize(1100, 650);
    // Columns 0 to 9. The fixed ones add up to 630 of the 1100 width, and columns 4 and 5 share
    // what the margins leave of the rest. The columns of 5 and 20 are gaps.
    for (int width : {140, 5, 140, 5, marlTablePanel::FILL, marlTablePanel::FILL, 140, 20, 90, 90})
        panel->addColumn(width, -1);
    // Rows 0 to 10: 2, 7 and 9 are gaps, 8 stretches with the grid of selected services, and 10
    // holds the buttons.
    for (int height : {30, 100, 5, 30, 30, 30, 30, 5, marlTablePanel::FILL, 10, 30})
        panel->addRow(height, -1);
    panel->addComponent(&m_categories, 0, 0, 1, 12, -1);
    panel->addComponent(&m_calendar, 2, 0, 8, 2, -1);
    panel->addComponent(&m_showAll, 2, 3, 1, 1, -1);
    panel->addComponent(&m_services, 2, 4, 1, 7, -1);
    panel->addComponent(&m_customerLabel, 4, 3, 2, 1, -1);
    panel->addComponent(&m_customer, 6, 3, 1, 1, -1);
    panel->addComponent(&m_commentLabel, 4, 4, 2, 1, -1);
    panel->addComponent(&m_comment, 6, 4, 1, 1, -1);
    panel->addComponent(&m_telephoneLabel, 4, 5, 2, 1, -1);
    panel->addComponent(&m_telephone, 6, 5, 1, 1, -1);
    panel->addComponent(&m_statusLabel, 4, 6, 2, 1, -1);
    panel->addComponent(&m_status, 6, 6, 1, 1, -1);
    panel->addComponent(&m_selectCustomer, 8, 3, 2, 2, -1);
    panel->addComponent(&m_newCustomer, 8, 5, 2, 2, -1);
    panel->addComponent(&m_selectedGrid, 4, 8, 6, 1, -1);
    panel->addComponent(&m_editService, 4, 10, 1, 1, -1);
    panel->addComponent(&m_deleteService, 5, 10, 1, 1, -1);
    panel->addComponent(&m_ok, 8, 10, 1, 1, -1);
    panel->addComponent(&m_cancel, 9, 10, 1, 1, -1);
}

// The title repeats the date, so it has to be renewed wherever `date` changes while the window is
// open.
void AppointmentDialog::renewGridTitle() {
    m_selectedGrid.setTitle(marlString(L"Selected Services - Appointment Date: ") +
                            formatDateForDisplay(date));
}

// Rebuilds the service buttons from m_servicesOfCategory. With the box ticked, or with no provider
// set, each service gets a button; otherwise just those whose id is also in m_servicesOfProvider.
// With services 1, 2, 3 and a provider offering 2, unticking the box leaves one button.
void AppointmentDialog::refreshServiceButtons() {
    m_services.removeAllButtons();
    marlColor face;
    marlColor text;
    getThemeBackgroundColor(face);
    getThemeForegroundColor(text);
    for (const marlProperty& service : m_servicesOfCategory) {
        bool shown = m_showAll.isChecked() || providerId.isEmpty();
        for (size_t i = 0; i < m_servicesOfProvider.size() && !shown; ++i)
            shown = m_servicesOfProvider[i].equalsIgnoreCase(service.getName());
        if (!shown)
            continue;
        m_services.addButton(service.getValue(), service.getName(), marlString(), face, text);
        // Keeps the duration on the button under the service id, where addService reads it back to
        // propose a length.
        m_services.setButtonProperty(service.getName(), L"ServiceDuration",
                                     marlString::fromInt(service.getIntValue()));
    }
}

// The buttons, the grids and the check box carry their own actions; the window's own events
// go to the plain dialog.
void AppointmentDialog::actionPerformed(ActionEvent& event) {
    marlDialog::actionPerformed(event);
}

void AppointmentDialog::chooseCustomer(bool create) {
    if (!m_listener)
        return;
    marlString id;
    marlString name;
    // Both calls fill id and name and answer zero when nobody was chosen, in which case the dialog
    // stays as it was.
    const int chosen = create ? m_listener->createCustomer(id, name) : m_listener->chooseRecord(id, name);
    if (!chosen)
        return;
    m_customer.setText(name);
    // Takes effect at once, whereas customerName is copied from its control when OK is pressed.
    customerId = id;
    // A number already typed for this appointment wins over the customer's own.
    marlString typed = m_telephone.getText();
    // Trims a copy, so a field holding just blanks counts as empty and is filled with the
    // customer's number.
    typed.trim();
    if (typed.isEmpty())
        m_telephone.setText(m_listener->customerTelephone(id));
}

// Adds a service once its details are entered and any double booking is confirmed. Nothing is
// stored before that, so leaving at either question changes neither the grid nor m_selected.
void AppointmentDialog::addService(const marlString& serviceId, const marlString& serviceName) {
    // Hour and minute without a colon, such as "0905"; editService brings the grid's text to the
    // same form before opening the same form window.
    marlString start = twoDigits(startHour) + twoDigits(startMinute);
    marlString duration = m_services.getButtonProperty(serviceId, L"ServiceDuration");
    marlAppointmentInfo info;
    if (!showAppointmentInfoForm(this, m_providers, providerId, marlString(), start, duration, info))
        return;
    if (m_listener && m_listener->isTimeBooked(marlString(), date, info.providerId, info.startHour,
                                               info.startMinute, info.length)) {
        // The yes is not recorded here. pressOk repeats the check for the final date and sets
        // doubleBookingAgreed from that answer.
        if (askQuestion(kDoubleBookingQuestion, L"Confirm Booking", QuestionYesNo) != AnswerYes)
            return;
    }
    // A counter, not the row's position, identifies the service: deleting row 0 moves the others
    // up, while their ids stay the same.
    const marlString rowId = marlString::fromInt(m_nextRowId++);
    const int64_t row = m_selectedGrid.sourceAppendRow(0);
    m_selectedGrid.setValueAt(row, L"rowID", rowId);
    m_selectedGrid.setValueAt(row, L"serviceID", serviceId);
    m_selectedGrid.setValueAt(row, L"serviceName", serviceName);
    m_selectedGrid.setValueAt(row, L"appointmentDate", date);
    m_selectedGrid.setValueAt(row, L"startTime",
                              twoDigits(info.startHour) + L":" + twoDigits(info.startMinute));
    m_selectedGrid.setValueAt(row, L"duration", marlString::fromInt(info.length));
    m_selectedGrid.setValueAt(row, L"serviceProviderId", info.providerId);
    m_selectedGrid.setValueAt(row, L"serviceProviderName", info.providerName);
    // Holds the same values as the grid row above. The end time is left out because pressOk works
    // it out from start and length.
    SelectedService service;
    service.rowId = rowId;
    service.date = date;
    service.serviceId = serviceId;
    service.serviceName = serviceName;
    service.providerId = info.providerId;
    service.providerName = info.providerName;
    service.startHour = info.startHour;
    service.startMinute = info.startMinute;
    service.length = info.length;
    m_selected.push_back(service);
}

void AppointmentDialog::mouseClicked(MouseEvent& event) {
    if (event.getClickCount() >= 2)
        editService();
}

// Reopens the details of the selected row and writes the result to both the row and its entry in
// m_selected. Dismissing the form, finding no entry or declining a double booking leaves both
// unchanged.
void AppointmentDialog::editService() {
    const int64_t row = m_selectedGrid.getSelectedRow();
    if (row < 0)
        return;
    marlString rowId;
    marlString start;
    marlString duration;
    marlString rowProvider;
    marlString rowProviderName;
    m_selectedGrid.getValueByColumnName(row, L"rowID", rowId);
    m_selectedGrid.getValueByColumnName(row, L"startTime", start);
    m_selectedGrid.getValueByColumnName(row, L"duration", duration);
    m_selectedGrid.getValueByColumnName(row, L"serviceProviderId", rowProvider);
    m_selectedGrid.getValueByColumnName(row, L"serviceProviderName", rowProviderName);
    // Turns "09:05" into "0905" for the form; a text of any other length is passed as it is.
    if (start.length() == 5)
        start = start.left(2) + start.right(2);
    marlAppointmentInfo info;
    if (!showAppointmentInfoForm(this, m_providers, rowProvider, rowProviderName, start, duration, info))
        return;
    // Points into m_selected, so nothing may be added to or removed from that vector before its
    // last use below.
    SelectedService* service = nullptr;
    for (SelectedService& s : m_selected) {
        if (s.rowId.equalsIgnoreCase(rowId)) {
            service = &s;
            break;
        }
    }
    if (!service)
        return;
    // Uses the date stored with the service, which may differ from `date` if the calendar was
    // changed after the service was added. An empty one falls back to the dialog's date.
    const marlString serviceDate = service->date.isEmpty() ? date : service->date;
    if (m_listener && m_listener->isTimeBooked(marlString(), serviceDate, info.providerId, info.startHour,
                                               info.startMinute, info.length)) {
        if (askQuestion(kDoubleBookingQuestion, L"Confirm Booking", QuestionYesNo) != AnswerYes)
            return;
    }
    m_selectedGrid.setValueAt(row, L"appointmentDate", serviceDate);
    m_selectedGrid.setValueAt(row, L"startTime",
                              twoDigits(info.startHour) + L":" + twoDigits(info.startMinute));
    m_selectedGrid.setValueAt(row, L"duration", marlString::fromInt(info.length));
    m_selectedGrid.setValueAt(row, L"serviceProviderId", info.providerId);
    m_selectedGrid.setValueAt(row, L"serviceProviderName", info.providerName);
    service->date = serviceDate;
    service->providerId = info.providerId;
    service->providerName = info.providerName;
    service->startHour = info.startHour;
    service->startMinute = info.startMinute;
    service->length = info.length;
}

void AppointmentDialog::deleteService() {
    const int64_t row = m_selectedGrid.getSelectedRow();
    if (row < 0) {
        showWarningMessage(L"Please select the service you wish to delete", marlString());
        return;
    }
    if (askQuestion(L"Are you sure you want to delete the selected service?", L"Confirm Deletion",
                    QuestionYesNo) != AnswerYes)
        return;
    marlString rowId;
    // Read before the row is deleted; afterwards the same index would mean the next row or none.
    m_selectedGrid.getValueByColumnName(row, L"rowID", rowId);
    m_selectedGrid.deleteRow(row);
    for (size_t i = 0; i < m_selected.size(); ++i) {
        if (m_selected[i].rowId.equalsIgnoreCase(rowId)) {
            m_selected.erase(m_selected.begin() + static_cast<std::ptrdiff_t>(i));
            // Row ids are unique, so one match is enough, and stopping here avoids stepping over
            // the element that moved into the erased place.
            break;
        }
    }
}

// Checks the input in turn and stops at the first problem, leaving the window open. Fields such as
// customerName are overwritten along the way, so they count as the outcome only when result is 1.
void AppointmentDialog::pressOk() {
    customerName = m_customer.getText();
    customerName.trim();
    if (customerName.isEmpty()) {
        showErrorMessage(L"Please select a customer", marlString());
        return;
    }
    description = m_comment.getText();
    description.trim();
    // Required only in the simple layout, where the description also becomes the name of the
    // single service.
    if (m_simpleLayout && description.isEmpty()) {
        showErrorMessage(L"Please enter a description for the appointment", marlString());
        return;
    }
    double minutes = 0.0;
    if (!readNumberEntry(this, {L"Length (In Minutes)", false, true, true, 360.0}, m_length.getValue(),
                         minutes))
        return;
    // The cast drops a fraction: 0.5 would become 0 and be refused by the check that follows.
    length = static_cast<int>(minutes);
    if (length <= 0) {
        showErrorMessage(L"Please enter the appointment length", marlString());
        return;
    }
    telephone = m_telephone.getText();
    telephone.trim();
    status = m_status.getSelectedKey();
    if (m_simpleLayout) {
        addMinutesToTime(startHour, startMinute, length, endHour, endMinute);
        SelectedService only;
        only.date = date;
        only.serviceId = L"0";
        only.serviceName = description;
        only.startHour = startHour;
        only.startMinute = startMinute;
        only.endHour = endHour;
        only.endMinute = endMinute;
        only.length = length;
        // Replaces the whole list, so pressing OK again after declining a double booking still
        // leaves one service and not two.
        m_selected.assign(1, only);
    } else if (m_selected.empty()) {
        // An appointment without a service would close as booked and book nothing.
        showErrorMessage(L"Please select at least one service", marlString());
        return;
    }
    // Moves each service to the date now chosen and checks it again, because the date may have
    // changed since it was added. Declining one conflict stops the closing; the next press starts
    // over from the first service.
    for (SelectedService& service : m_selected) {
        service.date = date;
        // An earlier yes may have been for another date, so agreement is asked for anew.
        service.doubleBookingAgreed = 0;
        if (m_listener && m_listener->isTimeBooked(marlString(), service.date, service.providerId,
                                                   service.startHour, service.startMinute, service.length)) {
            const marlString text =
                marlString(L"The appointment for service ") + service.serviceName + L" at " +
                marlString::fromInt(service.startHour) + L":" + marlString::fromInt(service.startMinute) +
                L" conflicts with another appointment, are you sure you want to double-book "
                L"this spot?";
            if (askQuestion(text, L"Confirm Booking", QuestionYesNo) != AnswerYes)
                return;
            service.doubleBookingAgreed = 1;
        }
        // In the full layout this is where a service first gets its end time, computed from its
        // own start and length and not from the dialog's.
        addMinutesToTime(service.startHour, service.startMinute, service.length, service.endHour,
                         service.endMinute);
    }
    // Set before the window closes, so that code reacting to the close already finds the outcome.
    result = 1;
    closeWindow();
}

// Nothing is tracked while typing; pressOk reads the controls when it needs them.
void AppointmentDialog::dataChanged(ChangeEvent&) {}

// Takes over a date picked in the calendar unless it lies before today. Services already chosen
// keep their stored date until pressOk gives them the new one.
void AppointmentDialog::selectionChanged(SelectionEvent& event) {
    const marlString chosen = event.getSelectionText2();
    marlString today;
    getTodayDate(today);
    // Compares texts, so it needs dates whose text order is their date order, as with fixed-width
    // ones that put the year first. Today itself compares as 0 and is allowed.
    if (today.compare(chosen) > 0) {
        // `date` still holds the last accepted day, so the calendar can be put back from it.
        m_calendar.setSelectedDate(date);
        showErrorMessage(L"You may not change the date to an earlier date than today",
                         L"Reverting back to previous date");
        return;
    }
    date = chosen;
    renewGridTitle();
}
