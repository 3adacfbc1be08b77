/*
 * Runs a date-filtered grid of stored entries with add, edit and delete, together with the dialogs
 * that host it and the form that edits one entry. A dialog hands its date and filter value to
 * setFilter first; its windowCreated then calls layOut, which builds the controls once and ends in
 * reload, where the panel's dates and filter value become grid filters. Adding and editing open a
 * modal DatedEntryForm, which calls the save step it was given and, after OK, closes only when
 * that step succeeds. The panel then reads the form's accepted flag to learn whether anything was
 * stored.
 */
#include "DatedEntryList.h"

#include "IDatabase.h"
#include "RecordStore.h"
#include "StaffQueries.h"
#include "marlApplication.h"
#include "marlCalendarDialogs.h"
#include "marlDates.h"
#include "marlNumberEntry.h"
#include "marlTheme.h"
#include "marlValueTypes.h"

namespace {

marlString imagePath(const wchar_t* fileName) {
    return marlApplication::getInstance().getImagesFolder() + getPathSeparator() + fileName;
}

// The calendar's choice, or false when it was cancelled.
bool askCalendarDate(marlComponent* over, marlString& date) {
    // The dialog works on a copy, so a cancelled pick leaves the caller's date as it was. The day,
    // month and year it also fills in are not used.
    marlString chosen = date;
    int day = 0, month = 0, year = 0;
    if (!marlCalendarDialog::askDate(over, chosen, day, month, year, marlString()))
        return false;
    date = chosen;
    return true;
}

} // namespace

// ---- list panel

DatedEntryListPanel::DatedEntryListPanel(DatedEntryListOptions options) : m_options(std::move(options)) {}

DatedEntryListPanel::~DatedEntryListPanel() = default;

// An empty date leaves the current range alone, while the filter value is replaced in every case,
// so an empty one removes that filter. For 20240315 both ends become 20240315, and the inclusive
// filters in reload leave just that day.
void DatedEntryListPanel::setFilter(const marlString& date, const marlString& filterValue) {
    if (!date.isEmpty()) {
        m_startDate = date;
        m_endDate = date;
    }
    m_filterValue = filterValue;
    m_startField.setText(formatDateForDisplay(m_startDate));
    m_endField.setText(formatDateForDisplay(m_endDate));
    // Before layOut the grid has no columns yet, so the values are only stored and buildContents
    // does the first load with them.
    if (m_built)
        reload();
}

// Sets up texts, actions, menu and grid columns, settles the range and loads the list, but places
// nothing: each layOut adds the controls to its own table afterwards. Columns and menu items are
// appended, so this must run once per panel; the m_built check in layOut sees to that.
void DatedEntryListPanel::buildContents() {
    m_startLabel.setText(m_options.startLabel);
    m_endLabel.setText(m_options.endLabel);
    for (marlTextField* field : {&m_startField, &m_endField}) {
        // The fields only display the range. The values that count are m_startDate and m_endDate,
        // which the calendar buttons change, so typing is switched off.
        field->setEnabled(0);
        field->setAlignment(AlignCentre);
    }
    m_startButton.setText(L"Start Date");
    m_endButton.setText(L"End Date");
    for (marlButton* button : {&m_startButton, &m_endButton})
        button->setImage(imagePath(L"calendar.gif"), 0);
    m_startButton.setAction([this] {
        marlString date = m_startDate;
        if (askCalendarDate(this, date))
            pickStartDate(date);
    });
    m_endButton.setAction([this] {
        marlString date = m_endDate;
        if (askCalendarDate(this, date))
            pickEndDate(date);
    });
    m_filterButton.setText(L"Filter");
    m_filterButton.setImage(imagePath(L"filter.gif"), 0);
    // Applies dates that were picked while reloadOnDatePick is off. The button is prepared for
    // both kinds of panel, but DatedEntryRegisterPanel::layOut is the one that puts it on screen.
    m_filterButton.setAction([this] { reload(); });

    if (m_options.hasActionMenu) {
        m_actionMenu.setItemHeight(40);
        m_actionMenu.setAction([this](ActionEvent& event) { runMenuCommand(event.getCode()); });
        marlColor background, foreground;
        getThemeBackgroundColor(background);
        getThemeForegroundColor(foreground);
        // The codes in these items must stay equal to kAddCode, kEditCode and kDeleteCode, because
        // runMenuCommand switches on the number the event brings back.
        m_actionMenu.addItem(m_options.addCaption, L"1001", marlString(), background, foreground);
        m_actionMenu.addSeparator();
        m_actionMenu.addItem(m_options.editCaption, L"1002", marlString(), background, foreground);
        m_actionMenu.addItem(m_options.deleteCaption, L"1003", marlString(), background, foreground);
    }

    m_titleText = m_options.titleWords;
    m_grid.setTitle(m_titleText);
    m_grid.setRowHeaderShown(0);
    for (const DatedEntryColumn& c : m_options.columns) {
        m_grid.addColumn({.name = c.name,
                          .caption = c.caption,
                          .width = c.width,
                          .alignment = c.alignment,
                          .type = c.kind});
        // A column of this kind holds an employee's marluid and shows the text named by
        // lookupDisplay. Columns that point to other tables are described in m_options.lookups
        // instead.
        if (c.kind == kGridLookup)
            m_grid.setColumnLookup(c.name, L"Employee", L"marluid", c.lookupDisplay);
    }
    for (const DatedEntryListOptions::Lookup& lookup : m_options.lookups)
        m_grid.setColumnLookup(lookup.column, lookup.table, lookup.key, lookup.display);
    // Mouse clicks matter only to open the editor, which needs a form.
    if (m_options.makeForm)
        m_grid.setMouseHandler(this);

    // The opener's date, when it gave one, stands; otherwise the default range.
    if (m_startDate.isEmpty() && m_endDate.isEmpty()) {
        marlString today;
        getTodayDate(today);
        // With 30 days and today 20240315 the range runs from 20240214 to 20240414.
        if (m_options.daysAroundToday > 0) {
            m_startDate = today;
            subtractDaysFromDate(m_startDate, m_options.daysAroundToday);
            m_endDate = today;
            addDaysToDate(m_endDate, m_options.daysAroundToday);
        } else {
            // Dates are year, month and day without separators, so the start is a prefix of today
            // plus a fixed ending. For 20240315, startOfYear gives 2024 + 0101 = 20240101,
            // otherwise 202403 + 01 = 20240301.
            m_startDate =
                today.left(m_options.startOfYear ? 4 : 6) + (m_options.startOfYear ? L"0101" : L"01");
            m_endDate = today;
        }
    }
    m_startField.setText(formatDateForDisplay(m_startDate));
    m_endField.setText(formatDateForDisplay(m_endDate));
    // From here on setFilter reloads by itself and a further layOut does nothing.
    m_built = true;
    reload();
}

// Builds first, since the menu and grid must be set up before they are placed. The filter row and
// the grid share eight columns; with a menu, a gap of 10 and a column of 140 follow, which is why
// the menu sits in column 9.
void DatedEntryListPanel::layOut() {
    if (m_built)
        return;
    buildContents();
    if (m_options.hasActionMenu) {
        for (int width : {140, 120, 120, FILL, 100, FILL, 140, 140, 10, 140})
            addColumn(width, -1);
    } else {
        for (int width : {140, 120, 120, FILL, 100, FILL, 120, 120})
            addColumn(width, -1);
    }
    for (int height : {30, 10, FILL})
        addRow(height, -1);
    addComponent(&m_startLabel, 0, 0, 1, 1, -1);
    addComponent(&m_startField, 1, 0, 1, 1, -1);
    addComponent(&m_startButton, 2, 0, 1, 1, -1);
    // The label spans columns 3 to 5 and so takes in both stretching columns around the fixed one
    // of 100.
    addComponent(&m_endLabel, 3, 0, 3, 1, -1);
    addComponent(&m_endField, 6, 0, 1, 1, -1);
    addComponent(&m_endButton, 7, 0, 1, 1, -1);
    addComponent(&m_grid, 0, 2, 8, 1, -1);
    if (m_options.hasActionMenu)
        addComponent(&m_actionMenu, 9, 0, 1, 3, -1);
}

marlString DatedEntryListPanel::titlePrefix() const {
    return m_options.titleWords + L"  -  ";
}

// Rebuilds the filters from the panel's state, reads the rows again and refreshes the title.
// Painting is off meanwhile so that no half-updated grid appears, and it must be switched on again
// at the end. An empty date leaves that side of the range open.
void DatedEntryListPanel::reload() {
    m_grid.setPaintEnabled(0);
    // Without this the filters of the previous load would still narrow the new one.
    m_grid.removeAllFilters();
    if (!m_startDate.isEmpty())
        m_grid.addFilter(m_options.dateColumn, L">=", m_startDate, 0, 0);
    if (!m_endDate.isEmpty())
        m_grid.addFilter(m_options.dateColumn, L"<=", m_endDate, 0, 0);
    if (!m_options.filterColumn.isEmpty() && !m_filterValue.isEmpty())
        m_grid.addFilter(m_options.filterColumn, L"=", m_filterValue, 0, 0);
    // This is a complete condition, not a value to compare, so it goes in without column or
    // operator and with 1 as the last argument, where the column filters pass 0.
    if (!m_options.standingCondition.isEmpty())
        m_grid.addFilter(marlString(), marlString(), m_options.standingCondition, 0, 1);
    m_grid.openRecordset(m_options.table, m_options.orderByDate ? m_options.dateColumn : marlString(),
                         m_options.newestFirst ? 0 : 1);
    // Shows the end of the list where the newest entry lies. Oldest first by date puts it in the
    // last row; newest first, or no date order with its latest change first, puts it in the first.
    m_grid.showNewestRow(m_options.newestFirst || !m_options.orderByDate ? marlGrid::NewestRow::First
                                                                         : marlGrid::NewestRow::Last);
    m_titleText = m_options.titleShowsRange ? titlePrefix() + formatDateForDisplay(m_startDate) + L"-" +
                                                  formatDateForDisplay(m_endDate)
                                            : m_options.titleWords;
    m_grid.setTitle(m_titleText);
    m_grid.setPaintEnabled(1);
}

// With reloadOnDatePick off, the field changes at once, but the rows and the title keep the old
// range until reload runs.
void DatedEntryListPanel::pickStartDate(const marlString& date) {
    m_startDate = date;
    m_startField.setText(formatDateForDisplay(date));
    if (m_options.reloadOnDatePick)
        reload();
}

void DatedEntryListPanel::pickEndDate(const marlString& date) {
    m_endDate = date;
    m_endField.setText(formatDateForDisplay(date));
    if (m_options.reloadOnDatePick)
        reload();
}

// Writes date only on success. No reload happens here: the caller gets the date and decides
// whether the new entry belongs in the list shown.
int DatedEntryListPanel::addEntry(marlString& date, marlString& error) {
    error = marlString();
    if (!m_options.makeForm || !m_options.saveEntry)
        return 0;
    std::unique_ptr<DatedEntryForm> form = m_options.makeForm();
    marlString savedDate;
    // The save runs while showModal is active, when OK is pressed. The lambda may therefore hold
    // references to form and savedDate, which live until this method returns.
    form->setSaveStep(
        [&](marlString& saveError) { return m_options.saveEntry(marlString(), *form, savedDate, saveError); },
        m_options.addErrorPrefix);
    form->showModal(this);
    if (!form->accepted)
        return 0;
    date = savedDate;
    return 1;
}

// Does nothing unless the options can make, load and save a form, so a double click on a list
// without those callbacks has no effect.
void DatedEntryListPanel::editSelectedEntry() {
    if (!m_options.makeForm || !m_options.loadEntry || !m_options.saveEntry)
        return;
    if (m_grid.getSelectedRow() < 0) {
        showErrorMessage(m_options.selectToEditText, marlString());
        return;
    }
    marlString uid;
    if (!m_grid.getValueByColumnName(m_grid.getSelectedRow(), L"marluid", uid) || uid.isEmpty())
        return;
    std::unique_ptr<DatedEntryForm> form = m_options.makeForm();
    // The form is filled before its window exists; its windowCreated later shows the loaded values
    // through showValues.
    if (!m_options.loadEntry(uid, *form)) {
        showErrorMessage(m_options.retrieveErrorText, marlString());
        return;
    }
    marlString savedDate;
    form->setSaveStep(
        [&](marlString& saveError) { return m_options.saveEntry(uid, *form, savedDate, saveError); },
        m_options.updateErrorPrefix);
    form->showModal(this);
    // An edit can change the entry's date, and with it its place in the list or whether it is in
    // the range at all, so the rows are read again without comparing dates.
    if (form->accepted)
        reload();
}

// Also runs from the history dialog's Delete button, so it must not depend on the menu being
// there.
void DatedEntryListPanel::deleteSelectedEntry() {
    if (m_grid.getSelectedRow() < 0) {
        showErrorMessage(m_options.selectToDeleteText, marlString());
        return;
    }
    if (askQuestion(m_options.deleteQuestion, L"Confirm Deletion", QuestionYesNo) != AnswerYes)
        return;
    marlString uid;
    if (!m_grid.getValueByColumnName(m_grid.getSelectedRow(), L"marluid", uid) || uid.isEmpty())
        return;
    if (m_options.removeEntry && m_options.removeEntry(uid)) {
        reload();
        return;
    }
    // A list without removeEntry ends up here too. With no database open the message is the prefix
    // alone.
    marlString error;
    if (IDatabase* db = RecordStore::database())
        db->getLastError(error);
    showErrorMessage(m_options.deleteErrorPrefix + error, marlString());
}

void DatedEntryListPanel::actionPerformed(ActionEvent&) {}

void DatedEntryListPanel::runMenuCommand(int64_t code) {
    switch (code) {
    case kAddCode: {
        marlString date, error;
        if (addEntry(date, error)) {
            // Dates compare as numbers. In the range 20240101 to 20240315 an entry of 20240310
            // triggers a reload, while one of 20231231 does not, because the filters would hide it
            // anyway.
            const long added = date.toLong();
            if (m_startDate.toLong() <= added && added <= m_endDate.toLong())
                reload();
        } else if (!error.isEmpty()) {
            showErrorMessage(m_options.addErrorPrefix + error, marlString());
        }
        break;
    }
    case kEditCode:
        editSelectedEntry();
        break;
    case kDeleteCode:
        deleteSelectedEntry();
        break;
    default:
        break;
    }
}

// Edits the grid's selected row and does not look at the click's position.
void DatedEntryListPanel::mouseClicked(MouseEvent& event) {
    if (m_options.makeForm && event.getClickCount() >= 2)
        editSelectedEntry();
}

// ---- history dialog

DatedEntryHistoryDialog::DatedEntryHistoryDialog(const marlString& title, DatedEntryListOptions options,
                                                 const marlString& date, const marlString& filterValue)
    : m_panel(std::move(options)) {
    setTitle(title);
    setSize(1200, 720);
    setCentered(1);
    // The panel is not laid out yet, so this only stores the values. A date given here keeps
    // buildContents from applying the default range; an empty one lets it.
    m_panel.setFilter(date, filterValue);
}

DatedEntryHistoryDialog::~DatedEntryHistoryDialog() = default;

void DatedEntryHistoryDialog::windowCreated(WindowEvent&) {
    result = 0;
    m_closeButton.setText(L"Close");
    m_closeButton.setImage(imagePath(L"close.gif"), 0);
    m_closeButton.setAction([this] {
        // Only this button gives 1; a window closed in another way keeps the 0 set above.
        result = 1;
        closeWindow();
    });
    const bool viewOnly = !m_panel.getOptions().hasActionMenu;
    marlTablePanel* panel = getContentPanel();
    if (!panel)
        return;
    panel->setMargins(20, 20, 20, 20);
    if (viewOnly) {
        m_deleteButton.setText(L"Delete");
        m_deleteButton.setImage(imagePath(L"delete.gif"), 0);
        m_deleteButton.setAction([this] { m_panel.deleteSelectedEntry(); });
        for (int width : {120, marlTablePanel::FILL, 120})
            panel->addColumn(width, -1);
    } else {
        for (int width : {marlTablePanel::FILL, 120})
            panel->addColumn(width, -1);
    }
    for (int height : {marlTablePanel::FILL, 15, 30})
        panel->addRow(height, -1);
    // The list spans all columns of the dialog: three when Delete and Close stand at the two ends
    // of the bottom row, two when only Close stands there.
    panel->addComponent(&m_panel, 0, 0, viewOnly ? 3 : 2, 1, -1);
    if (viewOnly) {
        panel->addComponent(&m_deleteButton, 0, 2, 1, 1, -1);
        panel->addComponent(&m_closeButton, 2, 2, 1, 1, -1);
    } else {
        panel->addComponent(&m_closeButton, 1, 2, 1, 1, -1);
    }
    // Comes last because the list must already be in the window's table when it builds and loads.
    m_panel.layOut();
}

void DatedEntryHistoryDialog::actionPerformed(ActionEvent&) {}

// ---- one-dialog form

DatedEntryRegisterPanel::DatedEntryRegisterPanel(DatedEntryListOptions options, int dateButtonWidth)
    : DatedEntryListPanel(std::move(options)), m_dateButtonWidth(dateButtonWidth) {}

// Replaces the base layout but must keep its m_built check and its call to buildContents. The menu
// covers rows 0 to 2 beside the filter row and grid, and Close stands below it in row 4.
void DatedEntryRegisterPanel::layOut() {
    if (m_built)
        return;
    buildContents();
    for (int width : {120, 120, m_dateButtonWidth, 120, 120, m_dateButtonWidth, FILL, 120, 10, 140})
        addColumn(width, -1);
    for (int height : {30, 10, FILL, 15, 30})
        addRow(height, -1);
    addComponent(&m_startLabel, 0, 0, 1, 1, -1);
    addComponent(&m_startField, 1, 0, 1, 1, -1);
    addComponent(&m_startButton, 2, 0, 1, 1, -1);
    addComponent(&m_endLabel, 3, 0, 1, 1, -1);
    addComponent(&m_endField, 4, 0, 1, 1, -1);
    addComponent(&m_endButton, 5, 0, 1, 1, -1);
    addComponent(&m_filterButton, 7, 0, 1, 1, -1);
    addComponent(&m_grid, 0, 2, 8, 1, -1);
    addComponent(&m_actionMenu, 9, 0, 1, 3, -1);
    addComponent(&m_closeButton, 9, 4, 1, 1, -1);
}

DatedEntryRegisterDialog::DatedEntryRegisterDialog(const marlString& title, DatedEntryListOptions options,
                                                   int dateButtonWidth)
    : m_panel(std::move(options), dateButtonWidth) {
    setTitle(title);
    setSize(1200, 720);
    setCentered(1);
    // Both values empty: the default range applies and no column filter is set.
    m_panel.setFilter(marlString(), marlString());
}

DatedEntryRegisterDialog::~DatedEntryRegisterDialog() = default;

void DatedEntryRegisterDialog::windowCreated(WindowEvent&) {
    result = 0;
    // The panel owns this button and its layOut places it; the dialog supplies text and action,
    // since it is the dialog that must close.
    marlButton& close = m_panel.getCloseButton();
    close.setText(L"Close");
    close.setImage(imagePath(L"close.gif"), 0);
    close.setAction([this] { closeWithResultZero(); });
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(20, 20, 20, 20);
        panel->addColumn(marlTablePanel::FILL, -1);
        panel->addRow(marlTablePanel::FILL, -1);
        panel->addComponent(&m_panel, 0, 0, 1, 1, -1);
    }
    m_panel.layOut();
}

void DatedEntryRegisterDialog::closeWithResultZero() {
    result = 0;
    closeWindow();
}

// ---- entry form

DatedEntryForm::DatedEntryForm(const marlString& title, int width, int height) {
    setTitle(title);
    setSize(width, height);
    setCentered(1);
}

DatedEntryForm::~DatedEntryForm() = default;

// Must be called before showModal. The step returns 0 to refuse, with the reason in error; a form
// without a step accepts its values without storing them.
void DatedEntryForm::setSaveStep(std::function<int(marlString& error)> save, const marlString& errorPrefix) {
    m_save = std::move(save);
    m_saveErrorPrefix = errorPrefix;
}

void DatedEntryForm::windowCreated(WindowEvent&) {
    // Anything but a completed OK must read as cancelled, so the flag starts at 0.
    accepted = 0;
    m_okButton.setText(L"OK");
    m_okButton.setImage(imagePath(L"ok.gif"), 0);
    m_cancelButton.setText(L"Cancel");
    m_cancelButton.setImage(imagePath(L"cancel.gif"), 0);
    m_selectDateButton.setText(L"Select Date");
    m_selectDateButton.setImage(imagePath(L"calendar.gif"), 0);
    m_okButton.setAction([this] { acceptIfValid(); });
    m_cancelButton.setAction([this] { closeWithResultZero(); });
    m_selectDateButton.setAction([this] { chooseDate(); });
    m_dateField.setEnabled(0);
    m_dateField.setAlignment(AlignCentre);
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(20, 20, 20, 20);
        layOutFields(*panel);
    }
    if (!dateValue.isEmpty())
        m_dateField.setText(formatDateForDisplay(dateValue));
    // Runs after layOutFields, so a derived form can rely on its controls being placed.
    showValues();
}

void DatedEntryForm::pickDate(const marlString& date) {
    dateValue = date;
    m_dateField.setText(formatDateForDisplay(date));
}

void DatedEntryForm::showFieldError(const wchar_t* text) {
    showErrorMessage(text, marlString());
}

// Tests the text only. The number read is dropped, and the derived form reads the field again for
// its value.
bool DatedEntryForm::checkNumberField(const wchar_t* name, const marlString& text, bool whole) {
    NumberField field;
    field.name = name;
    field.emptyIsZero = true;
    field.whole = whole;
    double ignored = 0.0;
    return readNumberEntry(this, field, text, ignored) != 0;
}

// The order matters: takeValues runs before the save step because that step reads the values from
// the form. A refused save returns with accepted still 0 and the window open.
void DatedEntryForm::acceptIfValid() {
    if (!checkFields())
        return;
    takeValues();
    if (m_save) {
        marlString error;
        if (!m_save(error)) {
            showErrorMessage(m_saveErrorPrefix + error, marlString());
            return;
        }
    }
    accepted = 1;
    closeWindow();
}

void DatedEntryForm::closeWithResultZero() {
    accepted = 0;
    closeWindow();
}

void DatedEntryForm::actionPerformed(ActionEvent&) {}

void DatedEntryForm::chooseDate() {
    marlString date = dateValue;
    if (askCalendarDate(this, date))
        pickDate(date);
}

// ---- shared helpers

void loadEmployees(marlComboBox& list, const marlString& selectedKey) {
    // Without a database the list ends up empty, apart from an entry for selectedKey if one was
    // given.
    list.removeAllItems();
    IDatabase* db = RecordStore::database();
    uint32_t id = 0;
    if (db && db->RecordsetCreate(id)) {
        // Every value other than N counts as active, not just an explicit yes.
        db->RecordsetAddFilterColumn(id, L"isActive", L"<>", L"N", 0, 0);
        if (db->RecordsetOpen(id, L"Employee", marlString(), 1) && db->RecordsetMoveFirst(id)) {
            do {
                marlString first, last, key;
                db->RecordsetGetColumnValue(id, L"FirstName", first);
                db->RecordsetGetColumnValue(id, L"LastName", last);
                db->RecordsetGetColumnValue(id, L"marluid", key);
                list.addItem(first + L" " + last, key, 1);
            } while (db->RecordsetMoveNext(id));
        }
        // Runs even when opening failed, since RecordsetCreate has already handed out the id.
        db->RecordsetClose(id);
    }
    if (selectedKey.isEmpty())
        return;
    if (list.selectItemByKey(selectedKey))
        return;
    // An employee no longer active: one entry of its own keeps the entry's employee.
    marlString shown = selectedKey;
    marlString name;
    // A name made only of blanks counts as none, and the key itself is shown.
    if (readEmployeeName(selectedKey, name) && !marlString(name).trim().isEmpty())
        shown = name;
    list.addItem(shown, selectedKey, 1);
    list.selectItemByKey(selectedKey);
}

double enteredAmount(const marlString& text) {
    return text.toDouble(-1);
}
