/*
 * Shows the business's contact details and its locations in a panel, and writes the details back
 * when the user saves a change. The panel loads and lays out everything in its constructor, so its
 * contents exist before the dialog's windowCreated checks the user's right and places the panel.
 * Loading and saving both go through entries(), which pairs each text field with its place in a
 * profile; the texts remembered at loading decide later whether there is anything to save.
 */
#include "CompanyProfileDialog.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "BusinessProfileStore.h"
#include "FixedBusinessProfile.h"
#include "RecordStore.h"
#include "SetupGridColumns.h"
#include "SetupImages.h"
#include "SetupRights.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlFont.h"

namespace {

marlDatabase* applicationDatabase() {
    return RecordStore::sqlDatabase();
}

} // namespace

CompanyProfilePanel::CompanyProfilePanel() {
    buildContents();
}

CompanyProfilePanel::~CompanyProfilePanel() = default;

// The entries point into p and into this panel, so p must outlive the returned array. The lambda
// takes each text by reference to keep its array type: std::size then gives the capacity in
// characters, which the plain pointer in Entry no longer carries. The order matters, because
// captions and m_loaded use the same index.
std::array<CompanyProfilePanel::Entry, CompanyProfilePanel::kFieldCount>
CompanyProfilePanel::entries(FixedBusinessProfile& p) {
    const auto entry = [](const wchar_t* caption, marlTextField& field, auto& text, const wchar_t* column) {
        return Entry{caption, &field, text, static_cast<int>(std::size(text)), column};
    };
    return {entry(L"Company Name:", companyName, p.companyName, L"companyname"),
            entry(L"Address:", address, p.address, L"companyaddress"),
            entry(L"Address Line 2:", address2, p.address2, L"companyaddress2"),
            entry(L"City:", city, p.city, L"companycity"),
            entry(L"State:", state, p.state, L"companystate"),
            entry(L"Zip Code:", zipCode, p.zipCode, L"companyzipcode"),
            entry(L"Telephone:", telephone, p.telephone, L"companytelephone"),
            entry(L"Fax:", fax, p.fax, L"companyfax"),
            entry(L"Email Address:", email, p.email, L"companyemail"),
            entry(L"Web Site:", webSite, p.webSite, L"companywebsite")};
}

void CompanyProfilePanel::buildContents() {
    saveButton.setText(L"Save");
    saveButton.setImage(setupImagePath(L"save.gif"), 0);
    saveButton.setAction([this] { saveContactDetails(); });
    cancelButton.setText(L"Cancel");
    cancelButton.setImage(setupImagePath(L"cancel.gif"), 0);
    cancelButton.setAction([this] { closeWindow(); });
    note.setText(L"You can edit the information below");
    note.setTextColor(marlColor(0, 0, 255));

    for (int width : {130, 100, 60, FILL, 100, 100})
        addColumn(width, -1);
    addRow(30, -1);
    for (int i = 0; i < kFieldCount; ++i)
        addRow(28, -1);
    for (int height : {10, 30, 20, FILL})
        addRow(height, -1);
    addComponent(&note, 0, 0, 6, 1, -1);

    // Clearing first gives the fields defined texts even when there is no database to read from.
    FixedBusinessProfile profile;
    clearFixedBusinessProfile(profile);
    marlDatabase* database = applicationDatabase();
    if (database)
        getBusinessProfile(*database, profile);
    const auto fields = entries(profile);
    for (int i = 0; i < kFieldCount; ++i) {
        const Entry& entry = fields[static_cast<size_t>(i)];
        captions[i].setText(entry.caption);
        // The form keeps two code units back and the stored row its column's width, so a longer
        // entry is stopped at the field.
        entry.field->setMaxLength(std::min(entry.capacity - 2, businessProfileColumnWidth(entry.column)));
        entry.field->setText(fixedFieldText(entry.text));
        // Remembered as the field returns it, not as stored, so a text the field itself shortened
        // does not count as an edit.
        m_loaded[i] = entry.field->getText();
        // The span counts grid columns from column 1. A capacity of 50 gives 2 columns, 100 + 60 =
        // 160 wide; a capacity of 100 gives 3 and adds the filling column; the name, the addresses
        // and capacities from 250 take all 5.
        const int span = entry.capacity >= 250 || entry.field == &companyName || entry.field == &address ||
                                 entry.field == &address2
                             ? 5
                             : (entry.capacity >= 100 ? 3 : 2);
        addComponent(&captions[i], 0, 1 + i, 1, 1, -1);
        addComponent(entry.field, 1, 1 + i, span, 1, -1);
    }
    // Row 0 holds the note and rows 1 to 10 the fields, so kFieldCount + 2 = 12 is the row of
    // height 30 between two spacers, and row 14 is the filling one for the grid.
    addComponent(&saveButton, 4, kFieldCount + 2, 1, 1, -1);
    addComponent(&cancelButton, 5, kFieldCount + 2, 1, 1, -1);
    addComponent(&locations, 0, kFieldCount + 4, 6, 1, -1);

    locations.setTitle(L"Locations");
    locations.setRowHeaderShown(0);
    addSetupTextColumn(locations, L"LocationNumber", L"Location<br>Number", 1, 4, 0);
    addSetupTextColumn(locations, L"Address", L"Address", 3, 0, 0);
    addSetupTextColumn(locations, L"Telephone", L"Telephone", 1, 4, 0);
    addSetupTextColumn(locations, L"Email", L"Email", 2, 4, 0);
    locations.removeAllRows();
    if (!database)
        return;
    std::vector<BusinessLocation> stored;
    getBusinessLocations(*database, stored);
    for (const BusinessLocation& location : stored) {
        const int64_t row = locations.sourceAppendRow(0);
        // A location that gets no row is skipped, and the rest are still listed.
        if (row < 0)
            continue;
        locations.setValueAt(row, L"LocationNumber", location.code);
        locations.setValueAt(row, L"Address", location.address);
        locations.setValueAt(row, L"Telephone", location.telephone);
        locations.setValueAt(row, L"Email", location.email);
    }
}

// Returns 1 on every path, so the outcome shows in the window: it closes after a successful save
// and otherwise stays open.
int CompanyProfilePanel::saveContactDetails() {
    FixedBusinessProfile profile;
    clearFixedBusinessProfile(profile);
    const auto fields = entries(profile);
    // Exact comparison: a change of letter case is a change the user asked for.
    bool changed = false;
    for (int i = 0; i < kFieldCount; ++i)
        changed = changed || fields[static_cast<size_t>(i)].field->getText().str() != m_loaded[i].str();
    if (!changed)
        return 1;
    // A name of blanks alone counts as missing. The trimming affects this copy, while the field's
    // text is stored as typed.
    marlString name = companyName.getText();
    name.trim();
    if (name.isEmpty()) {
        showWarningMessage(L"Please enter the company name: receipts and documents print it.",
                           L"Business Profile");
        return 1;
    }
    marlDatabase* database = applicationDatabase();
    if (!database)
        return 1;
    for (const Entry& entry : fields)
        setFixedFieldText(entry.text, entry.capacity, entry.field->getText());
    // On failure the typed texts and m_loaded stay as they are, so pressing Save again still finds
    // the change and retries.
    if (!saveFixedBusinessProfile(*database, profile)) {
        showWarningMessage(L"Error saving the information to the database", L"Database error");
        return 1;
    }
    closeWindow();
    return 1;
}

// Each button carries its own action.
void CompanyProfilePanel::actionPerformed(ActionEvent&) {}

CompanyProfileDialog::CompanyProfileDialog() = default;

CompanyProfileDialog::~CompanyProfileDialog() = default;

void CompanyProfileDialog::windowCreated(WindowEvent&) {
    result = 0;
    // Checked before the panel is added to the window, so a user without the right gets a closed
    // dialog with result 0.
    if (!holdsSetupRight(*this, &EmployeePermissionsRecord::EditBusinessSettings)) {
        closeWindow();
        return;
    }
    setSize(700, 600);
    setCentered(1);
    setTitle(L"Business Profile");
    marlTablePanel* content = getContentPanel();
    if (!content)
        return;
    content->setMargins(10, 10, 10, 10);
    content->addColumn(marlTablePanel::FILL, -1);
    content->addRow(marlTablePanel::FILL, -1);
    content->addComponent(&panel, 0, 0, 1, 1, -1);
}

void CompanyProfileDialog::accept() {
    result = 1;
    closeWindow();
}

void CompanyProfileDialog::actionPerformed(ActionEvent& event) {
    if (event.getCode() == 1)
        accept();
    else if (event.getCode() == 2)
        closeWindow();
}

void CompanyProfileDialog::onDefaultAction() {
    accept();
}

void CompanyProfileDialog::onCancel() {
    closeWindow();
}
