// Employees' vacations and other absences: "Employees Vacation/Time-off" lists them by the day
// they start, for everyone or one employee, and "Timeoff Entry" adds and edits one.
#pragma once

#include "DatedEntryList.h"
#include "marlCheckBox.h"
#include "marlTextArea.h"

class App_TimeoffEntryDialog : public DatedEntryForm, public marlSelectionHandler {
public:
    App_TimeoffEntryDialog();
    ~App_TimeoffEntryDialog() override;

    void selectionChanged(SelectionEvent& event) override;
    void initFields();

    // As the calendar and the employee picker would set them.
    void pickReturnDate(const marlString& date);
    void pickEmployee(const marlString& key, const marlString& name);

    marlTextField& getDaysField() { return m_daysField; }
    marlTextField& getEmployeeField() { return m_employeeField; }
    marlTextField& getReturnField() { return m_returnField; }
    marlTextArea& getNoteArea() { return m_noteArea; }
    marlCheckBox& getTakenBox() { return m_takenBox; }

    marlString returnDate;
    int days = 0;
    marlString employeeKey;
    marlString note;
    int taken = 0;

protected:
    void layOutFields(marlTablePanel& panel) override;
    void showValues() override;
    bool checkFields() override;
    void takeValues() override;

private:
    marlLabel m_returnLabel;
    marlLabel m_daysLabel;
    marlLabel m_employeeLabel;
    marlLabel m_noteLabel;
    marlTextField m_returnField;
    marlTextField m_daysField;
    marlTextField m_employeeField;
    marlTextArea m_noteArea;
    marlCheckBox m_takenBox;
    marlButton m_selectReturnButton;
    marlButton m_selectEmployeeButton;
};

DatedEntryListOptions timeOffOptions();

// The list with the chosen employee's row between the date filter and the grid.
class TimeoffListPanel : public DatedEntryListPanel {
public:
    TimeoffListPanel();
    void layOut() override;
    // Lists only this employee's absences; 0 when the employee is not found.
    int filterEmployee(const marlString& key);

    marlLabel& getEmployeeLabel() { return m_employeeLabel; }
    marlButton& getSelectEmployeeButton() { return m_selectEmployeeButton; }
    const marlString& getEmployeeFilter() const { return m_filterValue; }

private:
    marlLabel m_employeeLabel;
    marlButton m_selectEmployeeButton;
};

class App_TimeoffDialog : public marlDialog {
public:
    App_TimeoffDialog();
    ~App_TimeoffDialog() override;

    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void reload() { m_panel.reload(); }

    TimeoffListPanel& getPanel() { return m_panel; }
    marlButton& getAddButton() { return m_addButton; }
    marlButton& getEditButton() { return m_editButton; }
    marlButton& getDeleteButton() { return m_deleteButton; }
    marlButton& getCloseButton() { return m_closeButton; }

    int result = 0;

private:
    TimeoffListPanel m_panel;
    marlButton m_editButton;
    marlButton m_deleteButton;
    marlButton m_addButton;
    marlButton m_closeButton;
};
