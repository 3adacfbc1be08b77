/*
 * Keeps the employees' vacation and time-off entries: an entry form, the options that tie it to
 * EmployeeTimeOffRecord, a list panel with an employee filter, and the dialog around that panel.
 * Values go from the record into the form's members, from there into the fields, and back to a
 * record on saving. The return date and the employee are chosen through buttons, which write the
 * member at once while a disabled field displays it; days, taken mark and note are read from their
 * controls when the form takes its values.
 */
#include "TimeOff.h"

#include "EmployeeRecord.h"
#include "EmployeeTimeOffRecord.h"
#include "RecordSelector.h"
#include "marlApplication.h"
#include "marlCalendarDialogs.h"
#include "marlDates.h"

namespace {

marlString imagePath(const wchar_t* fileName) {
    return marlApplication::getInstance().getImagesFolder() + getPathSeparator() + fileName;
}

// An empty key or an employee that cannot be loaded gives an empty name and no message, so a
// caller can show the result as it comes.
marlString employeeName(const marlString& key) {
    EmployeeRecord employee;
    if (key.isEmpty() || !employee.loadByUid(key))
        return marlString();
    return employee.FirstName + L" " + employee.LastName;
}

} // namespace

// ---- entry form

App_TimeoffEntryDialog::App_TimeoffEntryDialog() : DatedEntryForm(L"Timeoff Entry", 500, 340) {
    initFields();
    m_noteArea.setMaxLength(EmployeeTimeOffRecord::columnWidth(L"Note"));
    m_daysField.setHoldsNumber(1);
}

App_TimeoffEntryDialog::~App_TimeoffEntryDialog() = default;

// A new entry starts with zero days and not taken. showValues then displays "0", which checkFields
// refuses until the user enters a number above it.
void App_TimeoffEntryDialog::initFields() {
    days = 0;
    taken = 0;
}

void App_TimeoffEntryDialog::selectionChanged(SelectionEvent&) {}

void App_TimeoffEntryDialog::layOutFields(marlTablePanel& panel) {
    m_dateLabel.setText(L"Start Date:");
    m_returnLabel.setText(L"Return Date:");
    m_daysLabel.setText(L"Number of Days:");
    m_employeeLabel.setText(L"Employee:");
    m_noteLabel.setText(L"Note:");
    m_selectDateButton.setText(L"Select Start Date");
    m_selectReturnButton.setText(L"Select End Date");
    m_selectReturnButton.setImage(imagePath(L"calendar.gif"), 0);
    m_selectEmployeeButton.setText(L"Select Employee");
    m_selectEmployeeButton.setImage(imagePath(L"select.gif"), 0);
    m_selectReturnButton.setAction([this] {
        // The calendar works on a copy, so a cancelled choice leaves returnDate unchanged.
        marlString date = returnDate;
        int day = 0, month = 0, year = 0;
        if (marlCalendarDialog::askDate(this, date, day, month, year, marlString()))
            pickReturnDate(date);
    });
    // As with the date, key and name are locals, and nothing changes in the form unless the
    // selector reports a choice.
    m_selectEmployeeButton.setAction([this] {
        marlString key, name;
        RecordSelector selector;
        if (selector.SelectEmployee(this, key, name))
            pickEmployee(key, name);
    });
    m_takenBox.setText(L"Already Taken");
    // This field and the employee field are for display; typing is shut off because the members
    // behind them are set by the pick methods.
    m_returnField.setEnabled(0);
    m_returnField.setAlignment(AlignCentre);
    m_employeeField.setEnabled(0);

    for (int width : {180, 120, marlTablePanel::FILL, 80, 80})
        panel.addColumn(width, -1);
    // Row 6 stays empty as a gap between the note and the buttons in row 7.
    for (int height : {30, 30, 30, 30, 30, 60, 15, 30})
        panel.addRow(height, -1);
    panel.addComponent(&m_employeeLabel, 0, 0, 1, 1, -1);
    panel.addComponent(&m_employeeField, 1, 0, 2, 1, -1);
    panel.addComponent(&m_selectEmployeeButton, 3, 0, 2, 1, -1);
    panel.addComponent(&m_dateLabel, 0, 1, 1, 1, -1);
    panel.addComponent(&m_dateField, 1, 1, 1, 1, -1);
    panel.addComponent(&m_selectDateButton, 2, 1, 3, 1, -1);
    panel.addComponent(&m_returnLabel, 0, 2, 1, 1, -1);
    panel.addComponent(&m_returnField, 1, 2, 1, 1, -1);
    panel.addComponent(&m_selectReturnButton, 2, 2, 3, 1, -1);
    panel.addComponent(&m_daysLabel, 0, 3, 1, 1, -1);
    panel.addComponent(&m_daysField, 1, 3, 1, 1, -1);
    panel.addComponent(&m_takenBox, 1, 4, 4, 1, -1);
    panel.addComponent(&m_noteLabel, 0, 5, 1, 1, -1);
    panel.addComponent(&m_noteArea, 1, 5, 4, 1, -1);
    panel.addComponent(&m_okButton, 3, 7, 1, 1, -1);
    panel.addComponent(&m_cancelButton, 4, 7, 1, 1, -1);
}

void App_TimeoffEntryDialog::showValues() {
    // A new entry has no return date yet, so the field is left blank instead of formatting an
    // empty text.
    if (!returnDate.isEmpty())
        m_returnField.setText(formatDateForDisplay(returnDate));
    // An employee no longer active keeps the entry; only the name is then missing.
    if (!employeeKey.isEmpty())
        m_employeeField.setText(employeeName(employeeKey));
    m_daysField.setText(marlString::fromLong(days));
    m_takenBox.setChecked(taken ? 1 : 0);
    m_noteArea.setText(note);
}

// The member keeps the date as it was given, for the comparison in checkFields and for saving; the
// display format goes to the field alone.
void App_TimeoffEntryDialog::pickReturnDate(const marlString& date) {
    returnDate = date;
    m_returnField.setText(formatDateForDisplay(date));
}

// The selector has already supplied the name, so no record is loaded here, unlike in showValues.
void App_TimeoffEntryDialog::pickEmployee(const marlString& key, const marlString& name) {
    employeeKey = key;
    m_employeeField.setText(name);
}

// Stops at the first problem, so the user sees one message at a time. Employee and both dates are
// checked in the form's members, the number of days in its field.
bool App_TimeoffEntryDialog::checkFields() {
    if (employeeKey.isEmpty()) {
        showFieldError(L"Employee not selected");
        return false;
    }
    if (dateValue.length() != 8) {
        showFieldError(L"Start date is not set");
        return false;
    }
    if (returnDate.length() != 8) {
        showFieldError(L"Return date is not set");
        return false;
    }
    // Compares the dates as whole numbers, which follows the calendar for texts written year,
    // month, day. Equal dates are refused: a start of 20300105 needs a return of 20300106 or
    // later.
    if (dateValue.toLong() >= returnDate.toLong()) {
        showFieldError(L"Return date must be later than the Start date");
        return false;
    }
    if (!checkNumberField(L"Number of Days", m_daysField.getText(), true))
        return false;
    // Runs on text that has passed the number check above. The days are as typed and are not
    // compared with the span between the two dates.
    if (m_daysField.getText().toLong() <= 0) {
        showFieldError(L"Number of Days is not set");
        return false;
    }
    return true;
}

// Employee, start date and return date are missing here because the form's members already hold
// them.
void App_TimeoffEntryDialog::takeValues() {
    days = static_cast<int>(m_daysField.getText().toLong());
    taken = m_takenBox.isChecked() ? 1 : 0;
    note = m_noteArea.getText();
}

// ---- list

DatedEntryListOptions timeOffOptions() {
    DatedEntryListOptions options;
    options.table = L"EmployeeTimeOff";
    options.dateColumn = L"StartDate";
    options.orderByDate = false;
    options.titleShowsRange = false;
    options.daysAroundToday = 180;
    options.reloadOnDatePick = false;
    options.filterColumn = L"EmployeeID";
    options.hasActionMenu = false;
    options.selectToEditText = L"Please select the record you wish to modify";
    options.selectToDeleteText = L"Please select the record you wish to delete";
    options.deleteQuestion = L"Are you sure you want to delete the selected record?";
    options.retrieveErrorText = L"Error fetching the selected record from the database";
    // Nothing is put in front of the error text of a failed add or update, so the messages set in
    // saveEntry have to read well alone.
    options.addErrorPrefix = marlString();
    options.updateErrorPrefix = marlString();
    options.deleteErrorPrefix = L"Error deleting the selected record: ";
    options.titleWords = L"Vacations/Time-off";
    options.columns = {{L"EmployeeID", L"Employee", 150, AlignLeft, kGridLookup},
                       {L"StartDate", L"Start Date", 100, AlignCentre, kGridDate},
                       {L"ReturnDate", L"Return Date", 100, AlignCentre, kGridDate},
                       {L"VacationDays", L"Leave Days", 100, AlignCentre, kGridText},
                       {L"IsTaken", L"Already<br>Taken", 100, AlignCentre, kGridText},
                       {L"Note", L"Note", 300, AlignLeft, kGridText}};
    options.makeForm = [] { return std::make_unique<App_TimeoffEntryDialog>(); };
    options.loadEntry = [](const marlString& uid, DatedEntryForm& form) {
        auto& entry = static_cast<App_TimeoffEntryDialog&>(form);
        EmployeeTimeOffRecord record;
        if (!record.loadByUid(uid))
            return 0;
        // The start date goes into the base form's dateValue, the rest into this form's own
        // members. A failed load returns before this, leaving the form untouched.
        entry.dateValue = record.StartDate;
        entry.returnDate = record.ReturnDate;
        entry.days = record.VacationDays;
        entry.employeeKey = record.EmployeeID;
        entry.note = record.Note;
        entry.taken = record.IsTaken;
        return 1;
    };
    options.saveEntry = [](const marlString& uid, DatedEntryForm& form, marlString& date, marlString& error) {
        auto& entry = static_cast<App_TimeoffEntryDialog&>(form);
        EmployeeTimeOffRecord record;
        // A new entry is saved from this cleared record; for an existing one the load below brings
        // in the stored row, so that members not set here keep their values.
        record.clear();
        if (!uid.isEmpty() && !record.loadByUid(uid)) {
            error = L"Error fetching the selected record from the database";
            return 0;
        }
        record.EmployeeID = entry.employeeKey;
        record.StartDate = entry.dateValue;
        record.ReturnDate = entry.returnDate;
        record.VacationDays = entry.days;
        record.IsTaken = entry.taken;
        record.Note = entry.note;
        if (!record.save(error))
            return 0;
        // Tells the caller the start date of the entry just saved; a failed save returns earlier
        // and leaves date alone.
        date = record.StartDate;
        return 1;
    };
    options.removeEntry = [](const marlString& uid) { return EmployeeTimeOffRecord::remove(uid); };
    return options;
}

TimeoffListPanel::TimeoffListPanel() : DatedEntryListPanel(timeOffOptions()) {}

void TimeoffListPanel::layOut() {
    // Once the panel is built, a further call does nothing; otherwise the columns, rows and
    // controls would be added again.
    if (m_built)
        return;
    buildContents();
    m_employeeLabel.setAlignment(AlignLeft);
    m_employeeLabel.setFrameShown(1);
    m_selectEmployeeButton.setText(L"Select Employee");
    m_selectEmployeeButton.setImage(imagePath(L"select.gif"), 0);
    m_selectEmployeeButton.setAction([this] {
        marlString key, name;
        RecordSelector selector;
        // The name is not passed on, since filterEmployee reads it from the employee's record.
        if (selector.SelectEmployee(this, key, name))
            filterEmployee(key);
    });
    for (int width : {120, 120, 120, 120, 120, 120, FILL, 120})
        addColumn(width, -1);
    // Row 2 is a gap of 5; the grid takes row 3 across the eight columns and gets the spare
    // height.
    for (int height : {30, 30, 5, FILL})
        addRow(height, -1);
    addComponent(&m_startLabel, 0, 0, 1, 1, -1);
    addComponent(&m_startField, 1, 0, 1, 1, -1);
    addComponent(&m_startButton, 2, 0, 1, 1, -1);
    addComponent(&m_endLabel, 3, 0, 1, 1, -1);
    addComponent(&m_endField, 4, 0, 1, 1, -1);
    addComponent(&m_endButton, 5, 0, 1, 1, -1);
    addComponent(&m_filterButton, 7, 0, 1, 1, -1);
    addComponent(&m_employeeLabel, 0, 1, 2, 1, -1);
    addComponent(&m_selectEmployeeButton, 2, 1, 2, 1, -1);
    addComponent(&m_grid, 0, 3, 8, 1, -1);
}

// Label and filter change after the employee has been found, so a failed lookup shows a message,
// returns 0 and leaves the list on its former filter.
int TimeoffListPanel::filterEmployee(const marlString& key) {
    EmployeeRecord employee;
    if (!employee.loadByUid(key)) {
        showErrorMessage(L"Selected Employee Record not Found", marlString());
        return 0;
    }
    m_employeeLabel.setText(employee.FirstName + L" " + employee.LastName);
    setFilter(marlString(), employee.marluid);
    return 1;
}

// Runs before windowCreated calls layOut, so the panel has to accept a filter while its controls
// are not yet placed.
App_TimeoffDialog::App_TimeoffDialog() {
    // The range shows in its fields from the start.
    m_panel.setFilter(marlString(), marlString());
}

App_TimeoffDialog::~App_TimeoffDialog() = default;

void App_TimeoffDialog::windowCreated(WindowEvent&) {
    setSize(1000, 600);
    setTitle(L"Employees Vacation/Time-off");
    result = 0;
    // Pairs a button with its caption and picture, so one loop dresses the four alike; another
    // button needs a line here as well as an action and a place below.
    const std::pair<marlButton*, std::pair<const wchar_t*, const wchar_t*>> buttons[] = {
        {&m_closeButton, {L"Close", L"close.gif"}},
        {&m_editButton, {L"Edit", L"edit.gif"}},
        {&m_deleteButton, {L"Delete", L"delete.gif"}},
        {&m_addButton, {L"Add", L"add.gif"}},
    };
    for (const auto& [button, look] : buttons) {
        button->setText(look.first);
        button->setImage(imagePath(look.second), 0);
    }
    m_addButton.setAction([this] {
        marlString date, error;
        // The list is read again when addEntry reports success; after a cancelled or failed add it
        // stays as it is. The date and error filled in by the call are not used further.
        if (m_panel.addEntry(date, error))
            m_panel.reload();
    });
    m_editButton.setAction([this] { m_panel.editSelectedEntry(); });
    m_deleteButton.setAction([this] { m_panel.deleteSelectedEntry(); });
    m_closeButton.setAction([this] { closeWindow(); });
    // Without a content panel the placing is skipped, while the captions and actions set above
    // stay in force.
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(10, 10, 10, 10);
        // The same widths as in TimeoffListPanel::layOut, so the buttons follow the columns of the
        // list above them; change both together.
        for (int width : {120, 120, 120, 120, 120, 120, marlTablePanel::FILL, 120})
            panel->addColumn(width, -1);
        for (int height : {marlTablePanel::FILL, 5, 30})
            panel->addRow(height, -1);
        panel->addComponent(&m_panel, 0, 0, 8, 1, -1);
        panel->addComponent(&m_addButton, 0, 2, 1, 1, -1);
        panel->addComponent(&m_editButton, 1, 2, 1, 1, -1);
        panel->addComponent(&m_deleteButton, 2, 2, 1, 1, -1);
        panel->addComponent(&m_closeButton, 7, 2, 1, 1, -1);
    }
    // Builds the list's own controls after the panel has been given its place in the window.
    m_panel.layOut();
}

// The buttons run their own actions.
void App_TimeoffDialog::actionPerformed(ActionEvent&) {}
