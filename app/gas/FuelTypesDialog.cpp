/*
 * Runs the setup list of fuel types, translating between the record's column names and the form's
 * members with a pair of mirrored helpers. An add saves a fresh record and appends a row, while an
 * edit reloads the record by uid and rewrites its row. In both, the name must not belong to
 * another fuel type, and the grid changes only after a successful save.
 */
#include "FuelTypesDialog.h"

#include "FuelTypeDialog.h"
#include "FuelTypeRecord.h"

namespace {

// The counterpart of recordFromForm; a value missing here would show its default in the form and
// overwrite the stored one when the edit is saved.
void formFromRecord(FuelTypeDialog& form, const FuelTypeRecord& type) {
    form.name = type.Name;
    form.category = type.FuelCategory;
    form.blended = type.IsBlended;
    form.blend1 = type.Blend1ID;
    form.blend2 = type.Blend2ID;
    form.percent1 = type.Blend1Percent;
    form.percent2 = type.Blend2Percent;
    form.gradeId = type.MappedFuelGradeID;
}

void recordFromForm(FuelTypeRecord& type, const FuelTypeDialog& form) {
    type.Name = form.name;
    // Code has no field of its own and takes the name, so renaming a type changes its code as
    // well.
    type.Code = form.name;
    type.FuelCategory = form.category;
    type.IsBlended = form.blended;
    type.Blend1ID = form.blend1;
    type.Blend2ID = form.blend2;
    type.Blend1Percent = form.percent1;
    type.Blend2Percent = form.percent2;
    type.MappedFuelGradeID = form.gradeId;
}

} // namespace

FuelTypesDialog::FuelTypesDialog()
    : GasSetupListDialog({L"Fuel Types Setup", L"Fuel Types", L"fuel type", 400},
                         {{.name = L"Name", .caption = L"Grade Name", .width = 2},
                          {.name = L"IsBlended", .caption = L"Blended"},
                          {.name = L"itemid", .visible = 0}}) {
    loadList();
}

std::vector<marlString> FuelTypesDialog::cells(const FuelTypeRecord& type) {
    // The blend flag is shown as Y or N, with any nonzero value counting as Y. The order follows
    // the constructor's columns.
    return {type.Name, marlString(type.IsBlended != 0 ? L"Y" : L"N"), type.marluid};
}

void FuelTypesDialog::loadRows() {
    appendActiveRows<FuelTypeRecord>(cells);
}

RecordListDialog::Outcome FuelTypesDialog::addEntry(marlString& errorText) {
    FuelTypeDialog form;
    form.showModal(this);
    if (form.acceptedFlag != 1)
        return Outcome::Unchanged;
    FuelTypeRecord existing;
    if (existing.loadByName(form.name))
        return refuseDuplicate(L"This fuel type already exists", L"Duplicate fuel type");
    FuelTypeRecord type;
    // Members that recordFromForm does not set, marluid among them, start out cleared.
    type.clear();
    recordFromForm(type, form);
    if (!type.save(errorText))
        return Outcome::Failed;
    appendRow(cells(type));
    return Outcome::Saved;
}

RecordListDialog::Outcome FuelTypesDialog::editEntry(const marlString& uid, int64_t row,
                                                     marlString& errorText) {
    FuelTypeRecord type;
    if (!type.loadByUid(uid))
        return Outcome::Unchanged;
    FuelTypeDialog form;
    formFromRecord(form, type);
    form.showModal(this);
    if (form.acceptedFlag != 1)
        return Outcome::Unchanged;
    FuelTypeRecord existing;
    // Saving under an unchanged name finds the type itself; comparing marluid lets that through
    // and refuses only a different record.
    if (existing.loadByName(form.name) && !(existing.marluid == type.marluid))
        return refuseDuplicate(L"Another fuel type with the same name already exists",
                               L"Duplicate fuel name");
    recordFromForm(type, form);
    if (!type.save(errorText))
        return Outcome::Failed;
    // Rewrites the row in place, so a changed name or blend flag shows without reloading the list.
    writeRow(row, cells(type));
    return Outcome::Saved;
}

bool FuelTypesDialog::deleteEntry(const marlString& uid) {
    // Any nonzero result from deactivate is reported as success.
    return FuelTypeRecord::deactivate(uid) != 0;
}
