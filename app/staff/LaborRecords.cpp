/*
 * Supplies the labor-specific parts of a general dated-entry list: an entry form for one clock-in
 * and clock-out pair, the options describing table, columns and texts, and a dialog that computes
 * each shift's length. The callbacks in the options copy a ClockInOutRecord into the form's public
 * fields and back again. Inside the form, showValues fills the controls from those fields,
 * checkFields validates and already stores the clock-in, and takeValues collects the rest, so
 * checkFields has to come before takeValues.
 */
#include "LaborRecords.h"

#include "ClockInOutRecord.h"
#include "marlApplication.h"
#include "marlDates.h"

namespace {} // namespace

ClockInOutEntryDialog::ClockInOutEntryDialog() : DatedEntryForm(L"Labor Record Entry", 600, 220) {
    m_employeeLabel.setText(L"Employee:");
    m_inLabel.setText(L"Clock-In Date/Time:");
    m_outLabel.setText(L"Clock-Out Date/Time:");
    for (marlLabel* dash : {&m_inDash, &m_outDash}) {
        dash->setText(L" - ");
        dash->setAlignment(AlignCentre);
    }
    // A clock-out touched is a clock-out set.
    for (marlComponent* selector : std::initializer_list<marlComponent*>{&m_outDate, &m_outTime})
        selector->setAction([this] {
            // Touching either selector clears both flags, so a date picked alone is saved together
            // with the time its selector holds.
            m_outDateEmpty = false;
            m_outTimeEmpty = false;
        });
    loadEmployees(m_employeeBox, marlString());
}

ClockInOutEntryDialog::~ClockInOutEntryDialog() = default;

void ClockInOutEntryDialog::windowCreated(WindowEvent& event) {
    DatedEntryForm::windowCreated(event);
    // Set after the base class has done its part, so the height ends as 250 and not the 220 given
    // to the constructor.
    setSize(600, 250);
}

void ClockInOutEntryDialog::layOutFields(marlTablePanel& panel) {
    for (int width : {180, 120, marlTablePanel::FILL, 20, 80, 80})
        panel.addColumn(width, -1);
    // Rows 1 and 4 hold nothing and act as gaps between the employee, the times and the buttons.
    for (int height : {25, 25, 25, 25, 25, 25})
        panel.addRow(height, -1);
    panel.addComponent(&m_employeeLabel, 0, 0, 1, 1, -1);
    panel.addComponent(&m_employeeBox, 1, 0, 5, 1, -1);
    panel.addComponent(&m_inLabel, 0, 2, 1, 1, -1);
    panel.addComponent(&m_inDate, 1, 2, 2, 1, -1);
    panel.addComponent(&m_inDash, 3, 2, 1, 1, -1);
    panel.addComponent(&m_inTime, 4, 2, 2, 1, -1);
    panel.addComponent(&m_outLabel, 0, 3, 1, 1, -1);
    panel.addComponent(&m_outDate, 1, 3, 2, 1, -1);
    panel.addComponent(&m_outDash, 3, 3, 1, 1, -1);
    panel.addComponent(&m_outTime, 4, 3, 2, 1, -1);
    panel.addComponent(&m_okButton, 4, 5, 1, 1, -1);
    panel.addComponent(&m_cancelButton, 5, 5, 1, 1, -1);
}

void ClockInOutEntryDialog::showValues() {
    // Only an eight-character date is passed on; anything else clears the selector. A time that is
    // not four characters long leaves its selector untouched, so the selector may show a time the
    // row does not have. The flags below keep that apart.
    m_inDate.setDate(clockInDate.length() == 8 ? clockInDate : marlString());
    m_outDate.setDate(clockOutDate.length() == 8 ? clockOutDate : marlString());
    if (clockInTime.length() == 4)
        m_inTime.setTime(clockInTime);
    if (clockOutTime.length() == 4)
        m_outTime.setTime(clockOutTime);
    // Worked out after the selectors are filled, so the flags end up right even if filling them
    // runs the action that clears both. For a new entry keepEmptyClockOut is false, so both are
    // false and the clock-out is taken from the selectors.
    m_outDateEmpty = keepEmptyClockOut && clockOutDate.isEmpty();
    m_outTimeEmpty = keepEmptyClockOut && clockOutTime.isEmpty();
    loadEmployees(m_employeeBox, employeeId);
}

// Besides checking, this stores the clock-in date and time in the fields, which takeValues relies
// on. The clock-out is not checked here.
bool ClockInOutEntryDialog::checkFields() {
    clockInDate = m_inDate.getDate();
    if (clockInDate.isEmpty()) {
        showFieldError(L"Clock-In date is not set");
        return false;
    }
    clockInTime = m_inTime.getTime();
    if (clockInTime.isEmpty()) {
        showFieldError(L"Clock-In time is not set");
        return false;
    }
    // An item with an empty key counts as no selection, since a labor record must name an
    // employee.
    if (m_employeeBox.getSelectedIndex() < 0 || m_employeeBox.getSelectedKey().isEmpty()) {
        showFieldError(L"Please select an employee");
        return false;
    }
    return true;
}

void ClockInOutEntryDialog::takeValues() {
    // An entry is dated by its clock-in, so a shift running past midnight belongs to the day it
    // began.
    dateValue = clockInDate;
    employeeId = m_employeeBox.getSelectedKey();
    // An open shift stays open unless the clock-out was set.
    const bool open = m_outDateEmpty && m_outTimeEmpty;
    // Both parts must have been empty and untouched for the shift to stay open. A stored row with
    // a clock-out time but no date is not open, so both values are read from the selectors.
    clockOutDate = open ? marlString() : m_outDate.getDate();
    clockOutTime = open ? marlString() : m_outTime.getTime();
}

// The controls run their own actions.
void ClockInOutEntryDialog::actionPerformed(ActionEvent&) {}

marlString shiftLengthText(const marlString& inDate, const marlString& inTime, const marlString& outDate,
                           const marlString& outTime) {
    int hours = 0, minutes = 0, seconds = 0, fourth = 0;
    // Only hours and minutes are used. Minutes are not padded: eight hours and five minutes read
    // "8h-5m".
    getElapsedTime(inDate, inTime, outDate, outTime, hours, minutes, seconds, fourth);
    return marlString::fromLong(hours) + L"h-" + marlString::fromLong(minutes) + L"m";
}

DatedEntryListOptions laborOptions() {
    DatedEntryListOptions options;
    options.table = L"ClockInOutRecord";
    options.dateColumn = L"ClockInDate";
    options.newestFirst = false;
    options.startOfYear = false;
    options.reloadOnDatePick = false;
    options.selectToEditText = L"Please select the labor record you wish to modify";
    options.selectToDeleteText = L"Please select the labor record you wish to delete";
    options.deleteQuestion = L"Are you sure you want to delete the selected labor record?";
    options.retrieveErrorText = L"Error retrieving the selected labor record from the database";
    options.addErrorPrefix = L"Error adding entry to the database: ";
    options.updateErrorPrefix = L"Error updating the labor record: ";
    options.deleteErrorPrefix = L"Error deleting the selected labor record: ";
    options.titleWords = L"L A B O R   R E C O R D S";
    // TotalMinutes is a computed column: its text comes from ClockInOutDialog::computeColumnValue
    // and is not part of what saveEntry writes.
    options.columns = {{L"ClockedInEmployeeID", L"Employee", 40, AlignLeft, kGridLookup, L"FirstName"},
                       {L"ClockInDate", L"In-Date", 15, AlignCentre, kGridDate},
                       {L"ClockInTime", L"In-Time", 15, AlignCentre, kGridTime},
                       {L"ClockOutDate", L"Out-Date", 15, AlignCentre, kGridDate},
                       {L"ClockOutTime", L"Out-Time", 15, AlignCentre, kGridTime},
                       {L"TotalMinutes", L"Total Minutes", 15, AlignCentre, kGridComputed}};
    // The load and save callbacks cast the form to this type without a check, so the form made
    // here must stay a ClockInOutEntryDialog.
    options.makeForm = [] { return std::make_unique<ClockInOutEntryDialog>(); };
    options.loadEntry = [](const marlString& uid, DatedEntryForm& form) {
        auto& entry = static_cast<ClockInOutEntryDialog&>(form);
        ClockInOutRecord record;
        // On failure the form's fields are left as they were and 0 is returned.
        if (!record.loadByUid(uid))
            return 0;
        entry.employeeId = record.ClockedInEmployeeID;
        entry.clockInDate = record.ClockInDate;
        entry.clockOutDate = record.ClockOutDate;
        entry.clockInTime = record.ClockInTime;
        entry.clockOutTime = record.ClockOutTime;
        entry.keepEmptyClockOut = true;
        return 1;
    };
    // An empty uid means a new entry. For an existing one the record is loaded first, so columns
    // the form does not cover keep their stored values.
    options.saveEntry = [](const marlString& uid, DatedEntryForm& form, marlString& date, marlString& error) {
        auto& entry = static_cast<ClockInOutEntryDialog&>(form);
        ClockInOutRecord record;
        record.clear();
        if (!uid.isEmpty() && !record.loadByUid(uid)) {
            error = L"Error retrieving the selected labor record from the database";
            return 0;
        }
        record.ClockedInEmployeeID = entry.employeeId;
        // Each save, of a new entry or a changed one, puts the logged-in user here, whoever the
        // shift belongs to.
        record.ClockedOutEmployeeID = marlApplication::getInstance().getLoggedInUserId();
        record.ClockInDate = entry.clockInDate;
        record.ClockInTime = entry.clockInTime;
        record.ClockOutDate = entry.clockOutDate;
        record.ClockOutTime = entry.clockOutTime;
        if (!record.save(error))
            return 0;
        // Hands the entry's date back to the caller, taken from the record after the save.
        date = record.ClockInDate;
        return 1;
    };
    options.removeEntry = [](const marlString& uid) { return ClockInOutRecord::remove(uid); };
    return options;
}

ClockInOutDialog::ClockInOutDialog() : DatedEntryRegisterDialog(L"Labor Records", laborOptions(), 140) {
    // Without this registration the grid would have no source for the TotalMinutes text.
    getPanel().getGrid().setComputedColumnListener(this);
}

// Works from the row's displayed values each time it is asked, so a corrected time needs no stored
// total to be updated. Any other column gets empty text.
marlString ClockInOutDialog::computeColumnValue(int, int64_t row, const marlString& columnName) {
    if (!columnName.equalsIgnoreCaseChars(L"TotalMinutes"))
        return marlString();
    marlGridDatabase& grid = getPanel().getGrid();
    marlString inDate, inTime, outDate, outTime;
    grid.getValueByColumnName(row, L"ClockInDate", inDate);
    grid.getValueByColumnName(row, L"ClockInTime", inTime);
    grid.getValueByColumnName(row, L"ClockOutDate", outDate);
    grid.getValueByColumnName(row, L"ClockOutTime", outTime);
    return shiftLengthText(inDate, inTime, outDate, outTime);
}
