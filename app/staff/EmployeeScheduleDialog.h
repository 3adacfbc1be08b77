// "Employee Schedule": the weekly hours in a grid, either every employee on one weekday or the
// seven weekdays of one employee. Each changed time is written at once.
#pragma once

#include <vector>

#include "marlButton.h"
#include "marlButtonSelector.h"
#include "marlDialog.h"
#include "marlGridMemory.h"
#include "marlHandlers.h"
#include "marlLabel.h"

struct ScheduleEmployeeEntry {
    marlString key;
    marlString name;
    marlString department;
    marlString scheduleKey;
    marlString startTime;
    marlString endTime;
};

struct ScheduleDayEntry {
    int number = 0;
    marlString scheduleKey;
    marlString dayName;
    marlString startTime;
    marlString endTime;
};

class EmployeeScheduleDialog : public marlDialog, public marlDataChangeHandler {
public:
    EmployeeScheduleDialog();
    ~EmployeeScheduleDialog() override;

    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void dataChanged(ChangeEvent& event) override;

    void loadSchedule();
    int saveScheduleRow(int64_t row, marlString& message);
    // The one-employee view of this employee, as "Select Employee" would show it.
    void showEmployee(const marlString& key);
    void showAllEmployees();

    int isAllEmployeesView() const { return m_allEmployees; }
    const marlString& getEmployeeKey() const { return m_employeeKey; }
    marlGridMemory& getGrid() { return m_grid; }
    marlButtonSelector& getWeekdaySelector() { return m_weekdays; }
    marlLabel& getTitleLabel() { return m_titleLabel; }
    marlButton& getAllEmployeesButton() { return m_allButton; }
    marlButton& getSelectEmployeeButton() { return m_selectButton; }
    marlButton& getCloseButton() { return m_closeButton; }
    // How many times the grid was rebuilt.
    int getLoadCount() const { return m_loads; }

private:
    void buildControls();
    void prepareGrid(bool allEmployees);
    void rowEdited(ChangeEvent& event);
    marlString chosenWeekday() const;

    int m_allEmployees = 1;
    marlString m_employeeKey;
    marlButtonSelector m_weekdays;
    marlGridMemory m_grid;
    marlLabel m_titleLabel;
    marlButton m_allButton;
    marlButton m_selectButton;
    marlButton m_closeButton;
    std::vector<ScheduleEmployeeEntry> m_employees;
    std::vector<ScheduleDayEntry> m_days;
    int m_loads = 0;
};
