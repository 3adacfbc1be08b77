// The dated entry list shared by the back office's lists of simple dated entries (payments, tips,
// time off, payroll, labor, expenses, refunds): a list panel with its date filter, grid and
// Add/Edit/Delete menu, the history dialog that hosts it, and the base of their entry forms.
// Each list states its choices in a DatedEntryListOptions; the rules live here once.
#pragma once

#include "marlButton.h"
#include "marlButtonMenu.h"
#include "marlComboBox.h"
#include "marlDialog.h"
#include "marlGridDatabase.h"
#include "marlHandlers.h"
#include "marlLabel.h"
#include "marlTablePanel.h"
#include "marlTextField.h"

#include <functional>
#include <memory>
#include <vector>

class DatedEntryForm;

struct DatedEntryColumn {
    marlString name;
    marlString caption;
    int width = 1;
    int alignment = AlignLeft;
    int kind = kGridText; // kGridLookup: an employee lookup
    marlString lookupDisplay = L"FirstName+LastName";
};

struct DatedEntryListOptions {
    // 1: the table and its date column; the record operations below.
    marlString table;
    marlString dateColumn;
    // 2; without ordering by the date the data layer lists the latest change first.
    bool newestFirst = true;
    bool orderByDate = true;
    // The grid's title: the title words and the range, else the words alone.
    bool titleShowsRange = true;
    // 3: the first day of the year, else of the month; the end is always today.
    bool startOfYear = true;
    // When above 0 the range runs from this many days before today to as many after it instead.
    int daysAroundToday = 0;
    // 4
    marlString startLabel = L"Filter Start Date:";
    marlString endLabel = L"Filter End Date:";
    // 5: else only the Filter button reloads.
    bool reloadOnDatePick = true;
    // 6: compared with the opener's value; empty for none.
    marlString filterColumn;
    // A condition every listed row meets, as the records word it (program SQL); empty for none.
    marlString standingCondition;
    // 7: no menu for view-only lists (they delete through the history dialog's Delete button).
    bool hasActionMenu = true;
    marlString addCaption = L"Add Entry";
    marlString editCaption = L"Edit Entry";
    marlString deleteCaption = L"Delete Entry";
    // 8
    marlString selectToEditText = L"Please select the entry you wish to modify";
    marlString selectToDeleteText = L"Please select the entry you wish to delete";
    marlString deleteQuestion = L"Are you sure you want to delete the selected entry?";
    marlString retrieveErrorText = L"Error retrieving the selected entry record from the database";
    marlString addErrorPrefix = L"Error adding entry to the database: ";
    marlString updateErrorPrefix = L"Error updating the entry: ";
    marlString deleteErrorPrefix = L"Error deleting the selected entry: ";
    // 9: the spaced title words ("T A X   P A Y M E N T S") and the grid's columns.
    marlString titleWords;
    std::vector<DatedEntryColumn> columns;
    // Columns shown through a lookup of another table: column, table, key and shown column(s).
    struct Lookup {
        marlString column;
        marlString table;
        marlString key;
        marlString display;
    };
    std::vector<Lookup> lookups;

    // A fresh form; null for view-only lists.
    std::function<std::unique_ptr<DatedEntryForm>()> makeForm;
    // Fills the form from the stored entry; 0 when it is not found.
    std::function<int(const marlString& uid, DatedEntryForm& form)> loadEntry;
    // Stores the form's values (a new entry when uid is empty); 1 and the entry's date, or 0 and
    // the record's message.
    std::function<int(const marlString& uid, DatedEntryForm& form, marlString& date, marlString& error)>
        saveEntry;
    // A hard delete; 0 when refused.
    std::function<int(const marlString& uid)> removeEntry;
};

class DatedEntryListPanel : public marlTablePanel, public marlActionHandler, public marlMouseHandler {
public:
    static constexpr int kAddCode = 1001;
    static constexpr int kEditCode = 1002;
    static constexpr int kDeleteCode = 1003;

    explicit DatedEntryListPanel(DatedEntryListOptions options);
    ~DatedEntryListPanel() override;

    // A non-empty date makes the range that one day; the value (empty: none) filters the filter
    // column. Reloads once the panel is laid out.
    void setFilter(const marlString& date, const marlString& filterValue);
    // Builds the controls, places them and loads the list; call once the panel is in its window.
    virtual void layOut();
    void buildContents();
    void reload();

    // 1 and the new entry's date when one was saved; 0 otherwise, the error text empty (the form
    // shows a refused save itself and stays open until saved or cancelled).
    int addEntry(marlString& date, marlString& error);
    void editSelectedEntry();
    void deleteSelectedEntry();

    // The menu and the buttons run their own actions.
    void actionPerformed(ActionEvent& event) override;
    // The action menu's entry by its code: add, edit or delete.
    void runMenuCommand(int64_t code);
    void mouseClicked(MouseEvent& event) override;

    const DatedEntryListOptions& getOptions() const { return m_options; }
    const marlString& getStartDate() const { return m_startDate; }
    const marlString& getEndDate() const { return m_endDate; }
    // The grid's title as last set.
    const marlString& getTitleText() const { return m_titleText; }
    // Sets a filter date as a pick from the calendar would.
    void pickStartDate(const marlString& date);
    void pickEndDate(const marlString& date);

    marlGridDatabase& getGrid() { return m_grid; }
    marlButtonMenu& getActionMenu() { return m_actionMenu; }
    marlButton& getStartButton() { return m_startButton; }
    marlButton& getEndButton() { return m_endButton; }
    marlButton& getFilterButton() { return m_filterButton; }
    marlTextField& getStartField() { return m_startField; }
    marlTextField& getEndField() { return m_endField; }

protected:
    marlString titlePrefix() const;

    DatedEntryListOptions m_options;
    marlString m_startDate;
    marlString m_endDate;
    marlString m_filterValue;
    marlString m_titleText;
    bool m_built = false;
    marlLabel m_startLabel;
    marlLabel m_endLabel;
    marlTextField m_startField;
    marlTextField m_endField;
    marlButton m_startButton;
    marlButton m_endButton;
    marlButton m_filterButton;
    marlButtonMenu m_actionMenu;
    marlGridDatabase m_grid;
};

// The modal window around a list: the panel, Close, and for view-only lists Delete.
class DatedEntryHistoryDialog : public marlDialog {
public:
    DatedEntryHistoryDialog(const marlString& title, DatedEntryListOptions options, const marlString& date,
                            const marlString& filterValue);
    ~DatedEntryHistoryDialog() override;

    void windowCreated(WindowEvent& event) override;
    // The buttons run their own actions.
    void actionPerformed(ActionEvent& event) override;

    DatedEntryListPanel& getPanel() { return m_panel; }
    marlButton& getCloseButton() { return m_closeButton; }
    marlButton& getDeleteButton() { return m_deleteButton; }

    int result = 0;

private:
    DatedEntryListPanel m_panel;
    marlButton m_closeButton;
    marlButton m_deleteButton;
};

// The one-dialog form of the list: the panel itself is the dialog's content, with the action menu
// and Close beside the grid (the payroll register and the labor records).
class DatedEntryRegisterPanel : public DatedEntryListPanel {
public:
    // The width of the two columns that hold the date buttons.
    DatedEntryRegisterPanel(DatedEntryListOptions options, int dateButtonWidth);
    void layOut() override;
    marlButton& getCloseButton() { return m_closeButton; }

private:
    int m_dateButtonWidth = 120;
    marlButton m_closeButton;
};

class DatedEntryRegisterDialog : public marlDialog {
public:
    DatedEntryRegisterDialog(const marlString& title, DatedEntryListOptions options,
                             int dateButtonWidth = 120);
    ~DatedEntryRegisterDialog() override;

    void windowCreated(WindowEvent& event) override;
    void closeWithResultZero();

    DatedEntryRegisterPanel& getPanel() { return m_panel; }

    int result = 0;

private:
    DatedEntryRegisterPanel m_panel;
};

// The entry form's common part: the date row, OK and Cancel. OK checks the fields, takes the
// values and, when the form has a save step, saves before it closes: a refused save shows its
// box over the form, which stays open with its input.
class DatedEntryForm : public marlDialog {
public:
    DatedEntryForm(const marlString& title, int width, int height);
    ~DatedEntryForm() override;

    void windowCreated(WindowEvent& event) override;
    // The buttons run their own actions.
    void actionPerformed(ActionEvent& event) override;

    void acceptIfValid();
    void closeWithResultZero();

    // The save step and the prefix of its error box.
    void setSaveStep(std::function<int(marlString& error)> save, const marlString& errorPrefix);

    marlTextField& getDateField() { return m_dateField; }
    marlButton& getOkButton() { return m_okButton; }
    marlButton& getCancelButton() { return m_cancelButton; }
    marlButton& getSelectDateButton() { return m_selectDateButton; }
    // Sets the date as a pick from the calendar would.
    void pickDate(const marlString& date);

    int accepted = 0;
    marlString dateValue;

protected:
    // "Select Date": the calendar, then the picked day.
    virtual void chooseDate();
    // Places the fields (the date row and the buttons come from the members below).
    virtual void layOutFields(marlTablePanel& panel) = 0;
    // Shows the values in the controls.
    virtual void showValues() = 0;
    // The instance's checks in its order; false after the first failure's box.
    virtual bool checkFields() = 0;
    // Takes the remaining values from the controls.
    virtual void takeValues() = 0;
    void showFieldError(const wchar_t* text);
    // False after the box "<name> must be a number" (or must be a whole number); a blank field or
    // a negative passes, for the form's own checks to judge.
    bool checkNumberField(const wchar_t* name, const marlString& text, bool whole = false);

    marlLabel m_dateLabel;
    marlTextField m_dateField;
    marlButton m_okButton;
    marlButton m_cancelButton;
    marlButton m_selectDateButton;

private:
    std::function<int(marlString& error)> m_save;
    marlString m_saveErrorPrefix;
};

// Fills the list with the active employees (first and last name, ordered by that text) and
// selects the stored key; a key that names an employee no longer active gets its own entry
// (the name, else the key) so that the entry keeps its employee.
void loadEmployees(marlComboBox& list, const marlString& selectedKey);
// The amount typed into a two-decimal field, unrounded.
double enteredAmount(const marlString& text);
