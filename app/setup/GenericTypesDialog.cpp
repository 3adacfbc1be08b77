/*
 * Shows one named list in the grid of a RecordListDialog and stores each change through
 * GenericTypeRecord. The constructor hands the base class its texts and three columns, then loads
 * the rows through loadItems. Adding and editing both ask for a text, save the record and only
 * then touch the grid, so a save that fails leaves the displayed rows as they were. The row values
 * built by cells() have to stay in the order of the columns declared in the constructor.
 */
#include "GenericTypesDialog.h"

#include "GenericTypeRecord.h"
#include "IDatabase.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"
#include "marlTextDialogs.h"

// No title or size in the list's texts: the title comes with the loaded list, and the opener may
// give another size before the window opens.
GenericTypesDialog::GenericTypesDialog(const marlString& listName, const marlString& title,
                                       const marlString& entryWord)
    : RecordListDialog({.editUnselected = L"Please select the item you wish to edit",
                        .deleteUnselected = L"Please select the item you wish to delete",
                        .deleteQuestion = L"Are you sure you want to delete the selected item?"},
                       {{.name = L"itemid", .caption = L"itemid", .width = 0, .visible = 0},
                        {.name = L"typename", .caption = L"typename", .width = 0, .visible = 0},
                        {.name = L"TypeText", .caption = entryWord}}),
      m_listName(listName), m_title(title), m_entryWord(entryWord) {
    setSize(600, 400);
    setTitle(marlString());
    // Runs after the members are set, because loading needs the list name and title. Virtual calls
    // made during construction reach this class's overrides, not those of a class derived from it.
    loadItems();
}

GenericTypesDialog::~GenericTypesDialog() = default;

void GenericTypesDialog::loadItems() {
    setTitle(m_title);
    loadList();
}

// Same order as the constructor's columns: the two hidden ones, itemid and typename, then the
// visible text.
std::vector<marlString> GenericTypesDialog::cells(const GenericTypeRecord& record) {
    return {record.marluid, record.TypeName, record.TypeText};
}

void GenericTypesDialog::loadRows() {
    RecordsetHandle recordset(RecordStore::database());
    // Oldest first: the order the entries were made in.
    if (RecordStore::openMatching(recordset, GenericTypeRecord::tableName(), RecordScope::Location,
                                  {{marlString(L"TypeName"), m_listName}}, marlString(L"NativeID"),
                                  1) != RecordLookup::Found)
        return;
    // Found means a record is already current, so it is read before the first move; moving first
    // would skip it.
    do {
        GenericTypeRecord record;
        record.readFrom(recordset.id());
        appendRow(cells(record));
    } while (recordset.database()->RecordsetMoveNext(recordset.id()));
}

RecordListDialog::Outcome GenericTypesDialog::addEntry(marlString& errorText) {
    marlString text;
    if (!marlGetStringDialog::askString(this, m_entryWord, text, 0, L"Add " + m_entryWord, -1, 400,
                                        GenericTypeRecord::columnWidth(L"TypeText")))
        return Outcome::Unchanged;
    GenericTypeRecord record;
    record.TypeName = m_listName;
    record.TypeText = text;
    if (!record.save(errorText))
        return Outcome::Failed;
    appendRow(cells(record));
    return Outcome::Saved;
}

RecordListDialog::Outcome GenericTypesDialog::editEntry(const marlString& uid, int64_t row,
                                                        marlString& errorText) {
    // The record is loaded again by its uid, so fields other than the text are saved back as
    // stored. A record that can no longer be loaded ends the edit as Unchanged.
    GenericTypeRecord record;
    if (!record.loadByUid(uid))
        return Outcome::Unchanged;
    marlString text;
    grid().getValueByColumnName(row, L"TypeText", text);
    if (!marlGetStringDialog::askString(this, m_entryWord, text, 0, L"Edit " + m_entryWord, -1, 400,
                                        GenericTypeRecord::columnWidth(L"TypeText")))
        return Outcome::Unchanged;
    record.TypeText = text;
    if (!record.save(errorText))
        return Outcome::Failed;
    writeRow(row, cells(record));
    return Outcome::Saved;
}

bool GenericTypesDialog::deleteEntry(const marlString& uid) {
    return GenericTypeRecord::remove(uid) != 0;
}

// No unsaved edits are held here, so there is nothing to write before closing.
void GenericTypesDialog::onDefaultAction() {
    closeWindow();
}
