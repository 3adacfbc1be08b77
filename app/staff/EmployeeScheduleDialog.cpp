/*
 * Shows and edits weekly working hours in one grid that serves two views, with m_allEmployees
 * choosing between them. The constructor reads the employees and departments once. Each
 * loadSchedule then clears the times held in m_employees or m_days, refills them from
 * EmployeeSchedule and rebuilds the grid from them. An edited cell goes through rowEdited to
 * saveScheduleRow, which writes that one row and puts the record's key back into a hidden column.
 * Switching views sets the view state first and reloads after it.
 */
#include "EmployeeScheduleDialog.h"

#include "ActiveRows.h"
#include "EmployeeRecord.h"
#include "EmployeeScheduleRecord.h"
#include "IDatabase.h"
#include "RecordSelector.h"
#include "marlApplication.h"
#include "marlFont.h"
#include "marlGridColumn.h"
#include "marlTablePanel.h"

namespace {

const wchar_t* const kDayNames[] = {L"Sunday",   L"Monday", L"Tuesday", L"Wednesday",
                                    L"Thursday", L"Friday", L"Saturday"};

marlString imagePath(const wchar_t* fileName) {
    return marlApplication::getInstance().getImagesFolder() + getPathSeparator() + fileName;
}

// Gives Sunday 1 through Saturday 7, ignoring case: "wednesday" matches at index 3 and returns 4.
// Text that is no day name, empty text included, returns 0.
int dayNumberOf(const marlString& dayName) {
    for (int i = 0; i < 7; ++i)
        if (dayName.equalsIgnoreCaseChars(kDayNames[i]))
            return i + 1;
    return 0;
}

marlString cell(marlGrid& grid, int64_t row, const wchar_t* column) {
    marlString value;
    grid.getValueByColumnName(row, column, value);
    return value;
}

} // namespace

EmployeeScheduleDialog::EmployeeScheduleDialog() {
    buildControls();
}

EmployeeScheduleDialog::~EmployeeScheduleDialog() = default;

void EmployeeScheduleDialog::buildControls() {
    m_allEmployees = 1;
    const std::pair<marlButton*, std::pair<const wchar_t*, const wchar_t*>> buttons[] = {
        {&m_allButton, {L"All Employees", L"showall.gif"}},
        {&m_selectButton, {L"Select Employee", L"select.gif"}},
        {&m_closeButton, {L"Close", L"close.gif"}},
    };
    for (const auto& [button, look] : buttons) {
        button->setText(look.first);
        button->setImage(imagePath(look.second), 0);
    }
    m_allButton.setAction([this] { showAllEmployees(); });
    // The view changes only when the selector reports a choice; otherwise the grid stays as it is.
    m_selectButton.setAction([this] {
        marlString key, text;
        RecordSelector selector;
        if (selector.SelectEmployee(this, key, text))
            showEmployee(key);
    });
    m_closeButton.setAction([this] { closeWindow(); });
    m_titleLabel.setFont(getDefaultFontName(), 14, 0, 0);
    m_titleLabel.setAlignment(AlignLeft);
    m_titleLabel.setText(L"All Employees");
    // The day name serves as both text and key, so the chosen key can be used directly as the
    // DayName filter and as the stored value.
    for (const wchar_t* day : kDayNames)
        m_weekdays.addItem(day, day);
    m_weekdays.setAction([this] {
        if (m_allEmployees)
            loadSchedule();
    });
    // These seven entries stay for the dialog's life and only their times and keys change, so the
    // one-employee view shows seven rows even for an employee with no hours.
    for (int i = 0; i < 7; ++i) {
        ScheduleDayEntry entry;
        entry.number = i + 1;
        entry.dayName = kDayNames[i];
        m_days.push_back(entry);
    }
    // Read once, here. An employee added or renamed while the dialog is open does not show until a
    // new dialog is made.
    forEachActiveRow(L"Employee", {}, [&](IDatabase& db, uint32_t id) {
        ScheduleEmployeeEntry entry;
        entry.key = columnText(db, id, L"marluid");
        entry.name = columnText(db, id, L"FirstName") + L" " + columnText(db, id, L"LastName");
        entry.department = columnText(db, id, L"DepartmentID");
        m_employees.push_back(entry);
    });
    // A department that names no active row shows as empty.
    std::vector<std::pair<marlString, marlString>> departments;
    forEachActiveRow(L"Department", {}, [&](IDatabase& db, uint32_t id) {
        departments.emplace_back(columnText(db, id, L"marluid"), columnText(db, id, L"name"));
    });
    // Until this loop the department field holds a key; afterwards it holds the name to display.
    // It must run once only, since a second pass would look up names as if they were keys.
    for (ScheduleEmployeeEntry& entry : m_employees) {
        marlString name;
        for (const auto& [key, text] : departments)
            if (!entry.department.isEmpty() && key.equalsIgnoreCase(entry.department)) {
                name = text;
                break;
            }
        entry.department = name;
    }
}

void EmployeeScheduleDialog::windowCreated(WindowEvent&) {
    setTitle(L"Employee Schedule");
    setSize(800, 600);
    setCentered(1);
    // The layout is skipped when there is no content panel, but the schedule is still loaded
    // below.
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(20, 20, 20, 20);
        for (int width : {100, 100, marlTablePanel::FILL, 140, 120, 120})
            panel->addColumn(width, -1);
        // The grid goes into row 4, the FILL row, so it takes the height the fixed rows leave
        // over. Row 5 is a gap of 10 above the close button.
        for (int height : {30, 30, 25, 30, marlTablePanel::FILL, 10, 30})
            panel->addRow(height, -1);
        panel->addComponent(&m_titleLabel, 0, 0, 4, 2, -1);
        panel->addComponent(&m_allButton, 4, 0, 2, 1, -1);
        panel->addComponent(&m_selectButton, 4, 1, 2, 1, -1);
        panel->addComponent(&m_weekdays, 0, 3, 6, 1, -1);
        panel->addComponent(&m_grid, 0, 4, 6, 1, -1);
        panel->addComponent(&m_closeButton, 5, 6, 1, 1, -1);
    }
    loadSchedule();
}

// Empty when no weekday is selected, which loadSchedule takes as "show no rows".
marlString EmployeeScheduleDialog::chosenWeekday() const {
    marlString text, key;
    if (!m_weekdays.getSelectedItem(text, key))
        return marlString();
    return key;
}

// Turns painting off and leaves it off; loadSchedule turns it on again once the rows are in. The
// columns differ between the two views, so they are set up anew on each load, together with the
// change action.
void EmployeeScheduleDialog::prepareGrid(bool allEmployees) {
    m_weekdays.setVisible(allEmployees ? 1 : 0);
    m_grid.setPaintEnabled(0);
    m_grid.reset();
    m_grid.setTitle(L"Employee Schedule");
    m_grid.setRowHeaderShown(0);
    if (allEmployees) {
        m_grid.addColumn({.name = L"EmployeeName", .caption = L"Employee Name", .width = 40});
        m_grid.addColumn({.name = L"Department", .caption = L"Department", .width = 30});
    } else {
        m_grid.addColumn({.name = L"DayName", .caption = L"Day", .width = 50});
    }
    // The visible widths add up to 100 in both views: 40 + 30 + 15 + 15 for all employees, 50 + 25
    // + 25 for one.
    const int timeWidth = allEmployees ? 15 : 25;
    m_grid.addColumn({.name = L"StartTime",
                      .caption = L"Start Time",
                      .width = timeWidth,
                      .alignment = AlignCentre,
                      .editable = 1,
                      .type = kGridTime});
    m_grid.addColumn({.name = L"EndTime",
                      .caption = L"End Time",
                      .width = timeWidth,
                      .alignment = AlignCentre,
                      .editable = 1,
                      .type = kGridTime});
    // The two hidden columns carry the keys saveScheduleRow needs, so a row can be saved from the
    // grid alone.
    m_grid.addColumn({.name = L"employeeid", .caption = L"employeeid", .width = 10, .visible = 0});
    m_grid.addColumn({.name = L"scheduleentryid", .caption = L"scheduleentryid", .width = 10, .visible = 0});
    m_grid.setChangeAction([this](ChangeEvent& event) { rowEdited(event); });
}

void EmployeeScheduleDialog::loadSchedule() {
    ++m_loads;
    if (m_allEmployees) {
        prepareGrid(true);
        const marlString day = chosenWeekday();
        // With no weekday chosen the grid keeps its columns but gets no rows.
        if (!day.isEmpty()) {
            // Clears what the previous weekday left. Otherwise an employee without hours on the
            // new day would show the old ones, and the old record's key would make an edit
            // overwrite that other day.
            for (ScheduleEmployeeEntry& entry : m_employees)
                entry.scheduleKey = entry.startTime = entry.endTime = marlString();
            forEachActiveRow(L"EmployeeSchedule", {{L"DayName", day}}, [&](IDatabase& db, uint32_t id) {
                const marlString employee = columnText(db, id, L"EmployeeID");
                // The break ends only the search for the employee. If two rows exist for the same
                // employee and day, the one read later replaces the earlier. Rows of employees not
                // in the list match nothing and are dropped.
                for (ScheduleEmployeeEntry& entry : m_employees)
                    if (entry.key.equalsIgnoreCase(employee)) {
                        entry.scheduleKey = columnText(db, id, L"marluid");
                        entry.startTime = columnText(db, id, L"StartTime");
                        entry.endTime = columnText(db, id, L"EndTime");
                        break;
                    }
            });
            // Employees without a stored entry get a row too, with empty times and an empty entry
            // key, so their hours can be typed in.
            for (const ScheduleEmployeeEntry& entry : m_employees) {
                const int64_t row = m_grid.sourceAppendRow(0);
                m_grid.setValueAt(row, L"EmployeeName", entry.name);
                m_grid.setValueAt(row, L"Department", entry.department);
                m_grid.setValueAt(row, L"StartTime", entry.startTime);
                m_grid.setValueAt(row, L"EndTime", entry.endTime);
                m_grid.setValueAt(row, L"employeeid", entry.key);
                m_grid.setValueAt(row, L"scheduleentryid", entry.scheduleKey);
            }
        }
    } else {
        prepareGrid(false);
        // As in the other view, keys and times of the employee shown before must go, or an edit
        // would reach that employee's record.
        for (ScheduleDayEntry& entry : m_days)
            entry.scheduleKey = entry.startTime = entry.endTime = marlString();
        forEachActiveRow(
            L"EmployeeSchedule", {{L"EmployeeID", m_employeeKey}},
            [&](IDatabase& db, uint32_t id) {
                const marlString dayName = columnText(db, id, L"DayName");
                for (ScheduleDayEntry& entry : m_days)
                    if (entry.dayName.equalsIgnoreCase(dayName)) {
                        entry.scheduleKey = columnText(db, id, L"marluid");
                        entry.startTime = columnText(db, id, L"StartTime");
                        entry.endTime = columnText(db, id, L"EndTime");
                        break;
                    }
            },
            L"DayNumber");
        // The grid follows the order of m_days, Sunday first, whatever order the stored rows
        // arrived in.
        for (const ScheduleDayEntry& entry : m_days) {
            const int64_t row = m_grid.sourceAppendRow(0);
            m_grid.setValueAt(row, L"DayName", entry.dayName);
            m_grid.setValueAt(row, L"StartTime", entry.startTime);
            m_grid.setValueAt(row, L"EndTime", entry.endTime);
            m_grid.setValueAt(row, L"employeeid", m_employeeKey);
            m_grid.setValueAt(row, L"scheduleentryid", entry.scheduleKey);
        }
    }
    m_grid.setPaintEnabled(1);
    m_grid.repaint();
}

// Returns 1 when the row is stored, or 0 with the reason in message. The whole row is written, not
// just the changed cell.
int EmployeeScheduleDialog::saveScheduleRow(int64_t row, marlString& message) {
    if (row < 0 || row > m_grid.sourceGetRowCount() - 1) {
        message = L"Invalid Row Index";
        return 0;
    }
    // The all-employees grid has no DayName column, so there the day comes from the selector that
    // the rows were loaded for.
    const marlString dayName = m_allEmployees ? chosenWeekday() : cell(m_grid, row, L"DayName");
    const marlString entryKey = cell(m_grid, row, L"scheduleentryid");
    EmployeeScheduleRecord record;
    record.clear();
    // A key that no longer loads is treated like an empty one: the record is blanked and filled
    // from the grid alone.
    if (!entryKey.isEmpty() && !record.loadByUid(entryKey))
        record.clear();
    record.DayName = dayName;
    // Name and number are stored together and must agree; "Monday" is saved with 2.
    record.DayNumber = dayNumberOf(dayName);
    record.EmployeeID = cell(m_grid, row, L"employeeid");
    record.StartTime = cell(m_grid, row, L"StartTime");
    record.EndTime = cell(m_grid, row, L"EndTime");
    if (!record.save(message))
        return 0;
    // Without the key in the row, typing a start time and then an end time would begin a second
    // blank record instead of loading the first.
    m_grid.setValueAt(row, L"scheduleentryid", record.marluid);
    return 1;
}

// The grid saves its own edits.
void EmployeeScheduleDialog::dataChanged(ChangeEvent&) {}

void EmployeeScheduleDialog::rowEdited(ChangeEvent& event) {
    marlString message;
    if (saveScheduleRow(event.getRow(), message))
        return;
    showErrorMessage(message, L"Error saving the selected employee schedule");
    // The grid shows what is stored, not the refused time.
    const int64_t row = event.getRow();
    const int column = static_cast<int>(event.getColumn());
    // The row may be the very thing saveScheduleRow refused, so it is checked again before the
    // cell is written. The column index is checked too, because it is turned into a name to
    // address the cell.
    if (row >= 0 && row < m_grid.sourceGetRowCount() && column >= 0 && column < m_grid.getColumnCount()) {
        m_grid.setValueAt(row, m_grid.getColumn(column).name, event.getChangeText1());
        m_grid.repaint();
    }
}

void EmployeeScheduleDialog::showEmployee(const marlString& key) {
    // Choosing the employee already shown does nothing. From the all-employees view the same key
    // does reload, since the view itself has to change.
    if (key.isEmpty() || (!m_allEmployees && key.equalsIgnoreCase(m_employeeKey)))
        return;
    // Both fields must be set before loadSchedule, which reads them to pick the view and filter
    // the rows.
    m_allEmployees = 0;
    m_employeeKey = key;
    EmployeeRecord employee;
    if (employee.loadByUid(key))
        m_titleLabel.setText(L"Schedule of " + employee.FirstName + L" " + employee.LastName);
    loadSchedule();
}

void EmployeeScheduleDialog::showAllEmployees() {
    if (m_allEmployees)
        return;
    m_allEmployees = 1;
    // Emptied so that getEmployeeKey names no one while all employees are shown.
    m_employeeKey = marlString();
    m_titleLabel.setText(L"All Employees");
    loadSchedule();
}

// The controls run their own actions.
void EmployeeScheduleDialog::actionPerformed(ActionEvent&) {}
