/*
 * Edits the settings of three printer roles through one shared set of controls per role.
 * windowCreated() checks the user's right, has buildRole() fill each role with defaults, and then
 * lets showRecord() lay the stored records over them, so a role without a record keeps the
 * defaults. Saving runs the other way: the entries of all three roles are checked, recordFrom()
 * turns each role into a record, and the records go to the manager in one call. The role's code
 * decides in both directions whether port, receipt and paper width values apply, so it must be set
 * before either is used.
 */
#include "PrintersSetupDialog.h"

#include "App_Software.h"
#include "SetupImages.h"
#include "SetupRights.h"
#include "marlColorFontDialogs.h"
#include "marlFont.h"
#include "marlNumberEntry.h"
#include "marlPrinter.h"
#include "marlPrinterRecordManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Each name is both key and text in the port lists, and a stored port is found again by its text.
const wchar_t* const kPorts[] = {L"COM1", L"COM2", L"COM3", L"COM4", L"LPT1", L"LPT2", L"LPT3", L"LPT4"};

marlString wholeNumber(double value) {
    return marlString::fromInt(static_cast<int>(std::lround(value)));
}

double numberOf(const marlString& text) {
    return text.toDouble(2);
}

// Clears the selection when there is no text or the lookup gives zero or less, so the box does not
// keep showing an earlier choice that has nothing to do with the record.
void selectByText(marlComboBox& box, const marlString& text) {
    if (text.isEmpty() || box.selectItemByText(text) <= 0)
        box.setSelectedIndex(-1);
}

} // namespace

// The codes are set here, before anything is loaded, because showRecord() and recordFrom() branch
// on them.
PrintersSetupDialog::PrintersSetupDialog() {
    station.code = marlPrinterRecord::kStationPrinter;
    report.code = marlPrinterRecord::kReportPrinter;
    kitchen.code = marlPrinterRecord::kKitchenPrinter;
    // Only the restaurant prints kitchen tickets.
    kitchenRoleShown = App_Software::getInstance().isRestaurantEdition() ? 1 : 0;
}

PrintersSetupDialog::~PrintersSetupDialog() = default;

// Fills one role's controls and lays out its tab. It adds columns and rows to the role's panel, so
// it runs once per role, and before showRecord(), whose values it would otherwise replace with
// defaults. Controls without a place on the panel are filled all the same, because saving reads
// some of them.
void PrintersSetupDialog::buildRole(PrinterRoleControls& role, const wchar_t* title,
                                    const wchar_t* captionText, bool hasPort,
                                    const std::vector<marlString>& printers) {
    role.printerLabel.setText(L"Printer: ");
    role.portLabel.setText(L"Port:");
    role.fontNameLabel.setText(L"Font Name:");
    role.fontSizeLabel.setText(L"Font Size:");
    role.fontSize.setHoldsNumber(1);
    const wchar_t* marginCaptions[] = {L"Margins-Left:", L"Top:", L"Right:", L"Bottom:"};
    for (int i = 0; i < 4; ++i)
        role.marginLabels[i].setText(marginCaptions[i]);
    role.receiptBox.setText(L"Is Receipt Printer");
    role.paperWidthLabel.setText(L"Paper Width:");
    role.paperWidthUnit.setText(L"dots at 203 dpi (576: 80 mm)");
    role.paperWidth.setDecimalPlaces(0);
    role.activeBox.setText(L"Is Active");
    // The name cannot be typed; it changes through chooseFont(), which keeps misspelt font names
    // out.
    role.fontName.setEnabled(0);
    role.selectFont.setText(L"Select Font");
    role.selectFont.setImage(setupImagePath(L"select.gif"), 0);
    role.selectFont.setTextColor(marlColor(0, 128, 128));
    role.selectFont.setFillColor(marlColor(255, 255, 255));
    // The action keeps a reference to the role, so the role must live as long as its button. The
    // three roles are members of the dialog, which ensures it.
    role.selectFont.setAction([this, &role] { chooseFont(role); });

    role.printerList.removeAllItems();
    // The first entry stands for no printer. recordFrom() recognises it by its text and stores an
    // empty name, so a change of wording here has to be made there too.
    role.printerList.addItem(L"No Selection", L"NOSELECTION", 0);
    for (const marlString& name : printers)
        role.printerList.addItem(name, name, 0);
    // A role without a printer, as on a fresh install, shows that it has none.
    role.printerList.setSelectedIndex(0);
    role.portList.removeAllItems();
    for (const wchar_t* port : kPorts)
        role.portList.addItem(port, port, 1);
    role.caption.setText(captionText);
    role.caption.setFont(getDefaultFontName(), getDefaultFontSize() + 2, 1, 0);

    marlTablePanel& panel = role.panel;
    panel.setTitledBorder(title);
    for (int width : {100, 100, marlTablePanel::FILL, 100})
        panel.addColumn(width, -1);
    for (int height : {25, 25, 25, 30, 30, 25, 25, 25, marlTablePanel::FILL})
        panel.addRow(height, -1);
    panel.addComponent(&role.printerLabel, 0, 0, 1, 1, -1);
    panel.addComponent(&role.printerList, 1, 0, 3, 1, -1);
    // The report role has no port, receipt box or paper width on its tab; rows 1 and 2 stay empty
    // there, so the font and margin rows have the same position on each tab.
    if (hasPort) {
        panel.addComponent(&role.portLabel, 0, 1, 1, 1, -1);
        panel.addComponent(&role.portList, 1, 1, 1, 1, -1);
        panel.addComponent(&role.receiptBox, 2, 1, 2, 1, -1);
        panel.addComponent(&role.paperWidthLabel, 0, 2, 1, 1, -1);
        panel.addComponent(&role.paperWidth, 1, 2, 1, 1, -1);
        panel.addComponent(&role.paperWidthUnit, 2, 2, 2, 1, -1);
    }
    panel.addComponent(&role.fontNameLabel, 0, 3, 1, 1, -1);
    panel.addComponent(&role.fontName, 1, 3, 3, 1, -1);
    panel.addComponent(&role.fontSizeLabel, 0, 4, 1, 1, -1);
    panel.addComponent(&role.fontSize, 1, 4, 1, 1, -1);
    panel.addComponent(&role.selectFont, 2, 4, 2, 1, -1);
    // Places the four margins two by two, each label followed by its spinner. For i = 3, Bottom,
    // the label goes to column 2 and the spinner to column 3, both in row 7; for i = 0, Left, it
    // is columns 0 and 1 in row 6.
    for (int i = 0; i < 4; ++i) {
        panel.addComponent(&role.marginLabels[i], (i % 2) * 2, 6 + i / 2, 1, 1, -1);
        panel.addComponent(&role.margins[i], (i % 2) * 2 + 1, 6 + i / 2, 1, 1, -1);
    }
    panel.addComponent(&role.caption, 0, 8, 4, 1, -1);

    // Defaults for a role that has no record yet; if saved unchanged, they become its first
    // record.
    role.fontName.setText(getDefaultFontName());
    role.fontSize.setText(marlString::fromInt(getDefaultFontSize()));
    role.paperWidth.setText(marlString::fromInt(marlPrinter::kDefaultReceiptWidth));
    // What the printing code assumes of a role that has no record.
    role.activeBox.setChecked(1);
    role.extraBox.setChecked(0);
}

void PrintersSetupDialog::windowCreated(WindowEvent&) {
    result = 0;
    // Checked before anything is built or loaded: without the right the window closes with a
    // result of 0.
    if (!holdsSetupRight(*this, &EmployeePermissionsRecord::EditBusinessSettings)) {
        closeWindow();
        return;
    }
    setSize(480, 460);
    setTitle(L"Printer Setup");
    setCentered(1);
    saveButton.setText(L"Save");
    saveButton.setImage(setupImagePath(L"save.gif"), 0);
    cancelButton.setText(L"Cancel");
    cancelButton.setImage(setupImagePath(L"cancel.gif"), 0);
    saveButton.setAction([this] { savePrinterSettings(); });
    cancelButton.setAction([this] { cancel(); });

    std::vector<marlString> installed;
    listInstalledPrinters(installed);
    // Drops repeated names but keeps the order of the first appearances. The comparison is exact,
    // so names differing only in case both stay.
    std::vector<marlString> printers;
    for (const marlString& name : installed)
        if (std::none_of(printers.begin(), printers.end(),
                         [&](const marlString& seen) { return seen.str() == name.str(); }))
            printers.push_back(name);
    // The kitchen role is built even when its tab is not shown, because saving reads and writes it
    // regardless; its stored settings thus pass through a save.
    buildRole(station, L"Station Printer", L"Settings for Customer Receipts", true, printers);
    buildRole(report, L"Report Printer", L"Settings for Back-office Reports", false, printers);
    buildRole(kitchen, L"Kitchen Printer", L"Settings for Kitchen Printouts", true, printers);
    tabs.addTab(L"Station Printer", 1, &station.panel, 0, marlString());
    tabs.addTab(L"Report Printer", 2, &report.panel, 0, marlString());
    if (kitchenRoleShown)
        tabs.addTab(L"Kitchen Printer", 3, &kitchen.panel, 0, marlString());

    marlTablePanel* panel = getContentPanel();
    if (panel) {
        panel->setMargins(20, 20, 20, 20);
        for (int width : {marlTablePanel::FILL, 100, 100})
            panel->addColumn(width, -1);
        for (int height : {marlTablePanel::FILL, 15, 30})
            panel->addRow(height, -1);
        panel->addComponent(&tabs, 0, 0, 3, 1, -1);
        panel->addComponent(&saveButton, 1, 2, 1, 1, -1);
        panel->addComponent(&cancelButton, 2, 2, 1, 1, -1);
    }

    // Loaded last, since showRecord() selects entries in lists that buildRole() has to fill first.
    // Records of other types are ignored, and if two records share a type, the later one is what
    // the tab shows.
    marlPrinterRecordManager manager;
    std::vector<marlPrinterRecord> records;
    manager.loadPrinters(records);
    for (const marlPrinterRecord& record : records) {
        if (record.printerType == marlPrinterRecord::kReportPrinter)
            showRecord(report, record);
        else if (record.printerType == marlPrinterRecord::kStationPrinter)
            showRecord(station, record);
        else if (record.printerType == marlPrinterRecord::kKitchenPrinter)
            showRecord(kitchen, record);
    }
}

// Copies a stored record into the role's controls; recordFrom() is its counterpart, and a field
// added to one is needed in the other or it is lost on saving.
void PrintersSetupDialog::showRecord(PrinterRoleControls& role, const marlPrinterRecord& record) {
    // An empty name selects the "No Selection" entry, while a name that is not in the list leaves
    // nothing selected. recordFrom() turns both into an empty name.
    if (record.printerName.isEmpty())
        role.printerList.setSelectedIndex(0);
    else
        selectByText(role.printerList, record.printerName);
    role.fontName.setText(record.fontName);
    role.fontSize.setText(wholeNumber(record.fontSize));
    const double margins[] = {record.marginLeft, record.marginTop, record.marginRight, record.marginBottom};
    for (int i = 0; i < 4; ++i)
        role.margins[i].setValue(wholeNumber(margins[i]));
    // These two boxes are on no tab, yet must be set here, or a save would replace the stored
    // flags with the defaults.
    role.activeBox.setChecked(record.isActive ? 1 : 0);
    role.extraBox.setChecked(record.extraFlag ? 1 : 0);
    if (role.code != marlPrinterRecord::kReportPrinter) {
        role.receiptBox.setChecked(record.isReceiptPrinter ? 1 : 0);
        selectByText(role.portList, record.portName);
        // A width of zero or less counts as not set and is shown as the default.
        role.paperWidth.setText(marlString::fromInt(
            record.paperWidth > 0 ? record.paperWidth : marlPrinter::kDefaultReceiptWidth));
    }
}

// Builds a fresh record from the controls. It reports no bad input, so savePrinterSettings()
// checks the entries before calling it.
marlPrinterRecord PrintersSetupDialog::recordFrom(PrinterRoleControls& role) {
    marlPrinterRecord record;
    marlString name =
        role.printerList.getSelectedIndex() < 0 ? marlString() : role.printerList.getSelectedText();
    // Compared in capitals and in both spellings, so the entry's text and its key are each taken
    // to mean no printer.
    const marlString upper = marlString(name).toUpper();
    if (upper.str() == L"NO SELECTION" || upper.str() == L"NOSELECTION")
        name = marlString();
    record.printerName = name;
    record.printerType = role.code;
    record.isActive = role.activeBox.isChecked() ? 1 : 0;
    record.extraFlag = role.extraBox.isChecked() ? 1 : 0;
    // For the report role these fields keep the values of a new record.
    if (role.code != marlPrinterRecord::kReportPrinter) {
        record.isReceiptPrinter = role.receiptBox.isChecked() ? 1 : 0;
        record.portName =
            role.portList.getSelectedIndex() < 0 ? marlString() : role.portList.getSelectedText();
        record.paperWidth = static_cast<int>(numberOf(role.paperWidth.getText()));
    }
    record.fontName = role.fontName.getText();
    record.fontSize = numberOf(role.fontSize.getText());
    record.marginLeft = numberOf(role.margins[0].getValue());
    record.marginTop = numberOf(role.margins[1].getValue());
    record.marginRight = numberOf(role.margins[2].getValue());
    record.marginBottom = numberOf(role.margins[3].getValue());
    return record;
}

// Writes nothing until the entries of all three roles have passed: a bad figure on the last role
// checked leaves the earlier ones unsaved as well.
void PrintersSetupDialog::savePrinterSettings() {
    // Sizes and margins are numbers, none negative, before any printer is written.
    for (PrinterRoleControls* role : {&station, &kitchen, &report}) {
        // Each text is paired with its caption, so that the number check is given the name of the
        // field it concerns.
        const std::pair<const wchar_t*, marlString> figures[] = {
            {L"Font Size", role->fontSize.getText()}, {L"Margins-Left", role->margins[0].getValue()},
            {L"Top", role->margins[1].getValue()},    {L"Right", role->margins[2].getValue()},
            {L"Bottom", role->margins[3].getValue()},
        };
        for (const auto& [name, text] : figures) {
            // Only the verdict counts here; recordFrom() reads the same text again for the value.
            double ignored = 0.0;
            if (!readNumberEntry(this, {name, false, true}, text, ignored))
                return;
        }
        // The report role goes through this check too. Its field is on no tab and showRecord()
        // leaves it alone, so it still holds the default from buildRole().
        double dots = 0.0;
        if (!readNumberEntry(this, {L"Paper Width", false, true, true}, role->paperWidth.getText(), dots))
            return;
        if (dots > marlPrinterRecord::kMaxPaperWidth) {
            showErrorMessage(marlString(L"Paper Width must be at most ") +
                                 marlString::fromInt(marlPrinterRecord::kMaxPaperWidth) + L" dots",
                             L"Printer Setup");
            return;
        }
    }
    const std::vector<marlPrinterRecord> records = {recordFrom(station), recordFrom(kitchen),
                                                    recordFrom(report)};
    marlPrinterRecordManager manager;
    // When the save fails, the window stays open with the entries in place, so the user can try
    // again.
    if (!manager.savePrinters(records)) {
        showErrorMessage(L"Error saving printer settings", L"Unknown error");
        return;
    }
    result = 1;
    closeWindow();
}

void PrintersSetupDialog::cancel() {
    result = 0;
    closeWindow();
}

// Starts the font dialog from the current name and size and takes over those two values;
// cancelling changes nothing. The choice reaches the printer record when the user saves.
void PrintersSetupDialog::chooseFont(PrinterRoleControls& role) {
    marlString name = role.fontName.getText();
    // The fraction is cut off, not rounded: 10.75 opens the dialog at 10.
    double size = static_cast<double>(static_cast<int>(numberOf(role.fontSize.getText())));
    // The dialog requires these three, but a printer role stores no style, so what comes back is
    // dropped.
    int bold = 0;
    int italic = 0;
    int underline = 0;
    if (!marlGetFontDialog::askFont(this, name, size, bold, italic, underline))
        return;
    role.fontName.setText(name);
    role.fontSize.setText(wholeNumber(size));
}

// Each button carries its own action.
void PrintersSetupDialog::actionPerformed(ActionEvent&) {}

// Goes through the same checks as the Save button.
void PrintersSetupDialog::onDefaultAction() {
    savePrinterSettings();
}
