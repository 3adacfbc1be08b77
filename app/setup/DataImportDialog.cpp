#include "DataImportDialog.h"

#include <algorithm>
#include <cwchar>

#include "SetupImages.h"
#include "SetupRights.h"
#include "marlFile.h"
#include "marlGridColumn.h"
#include "marlLog.h"
#include "marlStringCipher.h"

namespace {

constexpr const wchar_t* kSheetName = L"Sheet1";
constexpr const wchar_t* kSelectItem = L"Select...";

// C-library rules: leading blanks, a sign and digits; anything else reads as 0.
int toNumber(const marlString& text) {
    return static_cast<int>(std::wcstol(text.str().c_str(), nullptr, 10));
}

// "Imported 9 of 10 records; line 4: Price must be a number", the first refusals by their lines.
marlString importResultText(int64_t saved, int64_t records, std::vector<ImportRefusal> refusals) {
    constexpr size_t kListed = 10;
    std::stable_sort(refusals.begin(), refusals.end(),
                     [](const ImportRefusal& a, const ImportRefusal& b) { return a.line < b.line; });
    marlString text =
        L"Imported " + marlString::fromInt64(saved) + L" of " + marlString::fromInt64(records) + L" records";
    for (size_t i = 0; i < refusals.size() && i < kListed; ++i)
        text += L"; line " + marlString::fromInt64(refusals[i].line) + L": " + refusals[i].reason;
    if (refusals.size() > kListed)
        text += L"; and " + marlString::fromInt64(static_cast<int64_t>(refusals.size() - kListed)) +
                L" more (see the log)";
    return text;
}

void addColumn(marlGrid& grid, const marlString& name, const marlString& caption, int width, int editable,
               int type = kGridText) {
    grid.addColumn({.name = name, .caption = caption, .width = width, .editable = editable, .type = type});
}

} // namespace

DataImportDialog::DataImportDialog() {
    typeChooser.addItem(kSelectItem, kSelectItem, 0);
    for (const wchar_t* type : kImportTypes)
        typeChooser.addItem(type, type, 0);
    typeChooser.setSelectedIndex(0);
    typeChooser.setSelectionAction(
        [this](SelectionEvent&) { loadTargetColumns(typeChooser.getSelectedText()); });
    delimiter.setText(L"|");

    mapping.setTitle(L"Column Mappings");
    mapping.setRowHeaderShown(0);
    addColumn(mapping, L"TargetColumnName", L"Target Column", 200, 0);
    addColumn(mapping, L"Required", L"Required", 75, 0);
    addColumn(mapping, L"SourceColumnNo", L"Source Column#", 100, 1);
    addColumn(mapping, L"DefaultValue", L"Default Value", 200, 1);
    addColumn(mapping, L"SourceColumnValue", L"Parsed Value", 100, 0);
    mapping.setChangeAction([this](ChangeEvent& event) { refreshParsedValue(event.getRow()); });
}

DataImportDialog::~DataImportDialog() = default;

void DataImportDialog::windowCreated(WindowEvent&) {
    if (!holdsSetupRight(*this, &EmployeePermissionsRecord::IsAdministrator)) {
        closeWindow();
        return;
    }
    setSize(1000, 650);
    setTitle(L"Data Import");
    setCentered(1);
    // Escape closes this dialog, unlike the other set-up screens.
    setHandlesEscapeKey(1);
    constexpr int F = marlTablePanel::FILL;

    m_typeCaption.setText(L"Type of Data to Import:");
    m_fieldCountCaption.setText(L"Number of Fields Per Line:");
    m_fieldCountHint.setText(L" [Applies to Text Files ONLY]");
    m_delimiterCaption.setText(L"Field Delimiter (Separator)");
    m_delimiterHint.setText(L" Character used to separate fields");
    excludeHeader.setText(L"Exclude header line");
    status.setFont(L"Arial", 12, 1, 0);
    for (marlLabel* label : {&m_fieldCountHint, &m_delimiterHint, &status}) {
        label->setAlignment(AlignLeft);
        label->setBackgroundColor(marlColor(158, 0, 0));
    }
    const struct {
        marlButton* button;
        const wchar_t* caption;
        const wchar_t* image;
    } buttons[] = {
        {&excelButton, L"Select Excel File (.XLS ONLY)", L"select.gif"},
        {&textButton, L"Select Text File", L"select.gif"},
        {&previewButton, L"Preview", L"go.gif"},
        {&cancelButton, L"Cancel", L"cancel.gif"},
        {&importButton, L"Import Now", L"save.gif"},
        {&backButton, L"Cancel", L"cancel.gif"},
    };
    for (const auto& entry : buttons) {
        entry.button->setText(entry.caption);
        entry.button->setImage(setupImagePath(entry.image), 0);
    }
    previewButton.setAction([this] { preview(); });
    cancelButton.setAction([this] { closeWindow(); });
    importButton.setAction([this] {
        if (saveImportedRows()) {
            showInfoMessage(m_resultText, L"Import completed");
            closeWindow();
        }
    });
    backButton.setAction([this] { cards.showCard(L"SelectFilePanel"); });
    textButton.setAction([this] { selectTextFile(); });
    excelButton.setAction([this] { selectExcelFile(); });

    for (int width : {200, 50, F, 150, 150})
        selectFilePanel.addColumn(width, -1);
    for (int height : {30, 30, 30, 10, F, 10, 30})
        selectFilePanel.addRow(height, -1);
    selectFilePanel.addComponent(&m_typeCaption, 0, 0, 1, 1, -1);
    selectFilePanel.addComponent(&typeChooser, 1, 0, 2, 1, -1);
    selectFilePanel.addComponent(&excelButton, 3, 0, 2, 1, -1);
    selectFilePanel.addComponent(&m_fieldCountCaption, 0, 1, 1, 1, -1);
    selectFilePanel.addComponent(&fieldCount, 1, 1, 1, 1, -1);
    selectFilePanel.addComponent(&m_fieldCountHint, 2, 1, 1, 1, -1);
    selectFilePanel.addComponent(&textButton, 3, 1, 2, 1, -1);
    selectFilePanel.addComponent(&m_delimiterCaption, 0, 2, 1, 1, -1);
    selectFilePanel.addComponent(&delimiter, 1, 2, 1, 1, -1);
    selectFilePanel.addComponent(&m_delimiterHint, 2, 2, 1, 1, -1);
    selectFilePanel.addComponent(&excludeHeader, 3, 2, 2, 1, -1);
    selectFilePanel.addComponent(&mapping, 0, 4, 5, 1, -1);
    selectFilePanel.addComponent(&status, 0, 6, 3, 1, -1);
    selectFilePanel.addComponent(&previewButton, 3, 6, 1, 1, -1);
    selectFilePanel.addComponent(&cancelButton, 4, 6, 1, 1, -1);

    for (int width : {F, 200, 200})
        commitDataPanel.addColumn(width, -1);
    for (int height : {F, 10, 30})
        commitDataPanel.addRow(height, -1);
    commitDataPanel.addComponent(&previewGrid, 0, 0, 3, 1, -1);
    commitDataPanel.addComponent(&importButton, 1, 2, 1, 1, -1);
    commitDataPanel.addComponent(&backButton, 2, 2, 1, 1, -1);

    cards.addCard(L"SelectFilePanel", &selectFilePanel);
    cards.addCard(L"CommitDataPanel", &commitDataPanel);
    cards.showCard(L"SelectFilePanel");
    marlTablePanel* panel = getContentPanel();
    if (!panel)
        return;
    panel->setMargins(20, 20, 20, 20);
    panel->addColumn(F, -1);
    panel->addRow(F, -1);
    panel->addComponent(&cards, 0, 0, 1, 1, -1);
}

void DataImportDialog::onCancel() {
    closeWindow();
}

// Each control carries its own action; the two handlers below forward to the same work.
void DataImportDialog::actionPerformed(ActionEvent&) {}

void DataImportDialog::selectionChanged(SelectionEvent&) {
    loadTargetColumns(typeChooser.getSelectedText());
}

void DataImportDialog::loadTargetColumns(const marlString& type) {
    marlString title;
    std::vector<ImportTargetColumn> targets;
    if (!importTargetsFor(type, targets, title))
        return;
    m_targets = targets;
    mapping.setTitle(title);
    mapping.setPaintEnabled(0);
    mapping.removeAllRows();
    for (const ImportTargetColumn& target : m_targets) {
        const int64_t row = mapping.sourceAppendRow(0);
        if (row < 0)
            continue;
        mapping.setValueAt(row, L"TargetColumnName", target.caption);
        mapping.setValueAt(row, L"Required", target.required ? L"Yes" : L"");
        mapping.sourceCommitRow();
    }
    mapping.setSelectedRow(0);
    mapping.setPaintEnabled(1);
    mapping.repaint();
    m_importType = type;
}

void DataImportDialog::dataChanged(ChangeEvent& event) {
    refreshParsedValue(event.getRow());
}

void DataImportDialog::refreshParsedValue(int64_t row) {
    if (m_sourceColumnNames.empty()) {
        showErrorMessage(
            L"You have not selected the file to be imported yet, please do so before setting the column "
            L"numbers",
            L"No file selected");
        return;
    }
    marlString text;
    mapping.getValueByColumnName(row, L"SourceColumnNo", text);
    const int n = toNumber(text);
    const int count = static_cast<int>(m_sourceColumnNames.size());
    if (n >= 1 && n <= count)
        mapping.setValueAt(row, L"SourceColumnValue", m_sourceColumnNames[static_cast<size_t>(n - 1)]);
    else if (text.isEmpty())
        mapping.setValueAt(row, L"SourceColumnValue", marlString());
    else
        mapping.setValueAt(row, L"SourceColumnValue",
                           L"Column# must be in the range 1-" + marlString::fromInt(count));
}

bool DataImportDialog::typeChosen() {
    if (typeChooser.getSelectedIndex() < 0 ||
        typeChooser.getSelectedText().equalsIgnoreCaseChars(kSelectItem)) {
        showErrorMessage(L"Please select the import type first!", marlString());
        return false;
    }
    return true;
}

bool DataImportDialog::chooseFile(const wchar_t* extension, marlString& path) {
    std::vector<marlString> files;
    if (!marlFile::showOpenFileDialog(this, files, true, nullptr, nullptr, extension, nullptr) ||
        files.empty())
        return false;
    path = files.front();
    return true;
}

void DataImportDialog::selectTextFile() {
    marlString separator = delimiter.getText();
    separator.trim();
    if (separator.length() != 1) {
        showErrorMessage(L"The file delimiter must be exactly 1 character", marlString());
        return;
    }
    if (!typeChosen())
        return;
    marlString path;
    if (!chooseFile(L"csv", path))
        return;
    m_fileSelected = 0;
    m_filePath = path;
    marlDataImport reader;
    reader.readTextHeader(m_filePath, separator.str()[0], m_sourceColumnNames);
    if (m_sourceColumnNames.size() < 2) {
        showErrorMessage(
            L"The selected file does not contain a matching delimiter, please make sure the delimiter "
            L"you enter matches the delimiter used to separate fields in the file you are importing.",
            marlString());
        return;
    }
    m_fileKind = 0;
    m_sourceColumnCount = static_cast<int>(m_sourceColumnNames.size());
    m_fileSelected = 1;
}

void DataImportDialog::selectExcelFile() {
    if (!typeChosen())
        return;
    showInfoMessage(
        L"Warning: The EXCEL sheet containing the data to be imported MUST be named \"Sheet1\", click "
        L"OK to select the .XLS file to be imported.",
        L"Warning");
    marlString path;
    if (!chooseFile(L"xls", path))
        return;
    m_fileSelected = 0;
    m_filePath = path;
    if (!m_filePath.right(4).equalsIgnoreCaseChars(L".xls")) {
        showErrorMessage(L"This program can only import the old XLS format", marlString());
        return;
    }
    marlDataImport reader;
    reader.readExcelHeader(m_filePath, kSheetName, m_sourceColumnNames);
    if (m_sourceColumnNames.empty()) {
        showErrorMessage(L"Selected file does not contain any columns/data", marlString());
        return;
    }
    m_fileKind = 1;
    m_sourceColumnCount = static_cast<int>(m_sourceColumnNames.size());
    m_fileSelected = 1;
}

void DataImportDialog::preview() {
    if (!m_fileSelected) {
        showErrorMessage(L"Please select the file you wish to import", L"No file selected");
        return;
    }
    if (m_targets.empty()) {
        showErrorMessage(L"Please select the data to import", L"Data to Import Selection missing");
        return;
    }
    previewGrid.reset();
    m_rowLines.clear();
    m_readRefusals.clear();
    for (ImportTargetColumn& target : m_targets) {
        target.sourceColumn = -1;
        target.defaultValue = marlString();
        target.useDefault = 0;
    }
    const int64_t rows = mapping.sourceGetRowCount();
    for (int64_t row = 0; row < rows; ++row) {
        marlString number;
        marlString caption;
        marlString defaultValue;
        mapping.getValueByColumnName(row, L"SourceColumnNo", number);
        if (number.isEmpty())
            continue;
        mapping.getValueByColumnName(row, L"TargetColumnName", caption);
        ImportTargetColumn* target = nullptr;
        for (ImportTargetColumn& candidate : m_targets) {
            if (candidate.caption.equalsIgnoreCase(caption)) {
                target = &candidate;
                break;
            }
        }
        if (!target)
            continue;
        target->sourceColumn = toNumber(number);
        mapping.getValueByColumnName(row, L"DefaultValue", defaultValue);
        defaultValue.trim();
        if (target->required && target->sourceColumn < 1 && defaultValue.isEmpty()) {
            showErrorMessage(
                L"Column [" + target->caption +
                    L"] has not been mapped. A required column must be mapped to a column in the file "
                    L"to be imported, or a Default Value MUST be entered.",
                L"Required Column not mapped");
            return;
        }
        target->defaultValue = defaultValue;
        // A default fills the target's empty cells, whether the target is required or not.
        target->useDefault = defaultValue.isEmpty() ? 0 : 1;
        const bool concealed = isConcealedImportTarget(target->name);
        addColumn(previewGrid, target->name, target->caption, 100, concealed ? 0 : 1,
                  concealed ? kGridConcealed : kGridText);
    }
    // Without columns there is no table: the grid says so, and the preview goes on to an empty card.
    previewGrid.createCacheTable();
    for (size_t i = 0; i < m_targets.size(); ++i) {
        const int source = m_targets[i].sourceColumn;
        if (source <= 0)
            continue;
        for (size_t j = 0; j < m_targets.size(); ++j) {
            if (j != i && m_targets[j].sourceColumn == source) {
                showErrorMessage(L"You have mapped more than one column to the same target column: " +
                                     marlString::fromInt(source),
                                 marlString());
                return;
            }
        }
    }
    status.setText(L"Preparing Preview, Please wait...");
    repaint();
    // Card columns are enciphered for every row read.
    marlCipherKeyHold keyHold;
    marlDataImport reader;
    if (m_fileKind == 0) {
        marlString separator = delimiter.getText();
        separator.trim();
        if (separator.length() != 1) {
            showErrorMessage(L"The file delimiter must be exactly 1 character", marlString());
            status.setText(marlString());
            return;
        }
        marlString countText = fieldCount.getText();
        const int count = toNumber(countText.trim());
        if (count < 1) {
            showErrorMessage(L"Field count must be greater than zero", marlString());
            status.setText(marlString());
            return;
        }
        cards.showCard(L"CommitDataPanel");
        previewGrid.setPaintEnabled(0);
        setCursor(CursorWait);
        reader.importTextRows(m_filePath, separator.str()[0], count, excludeHeader.isChecked(), this);
    } else {
        cards.showCard(L"CommitDataPanel");
        previewGrid.setPaintEnabled(0);
        setCursor(CursorWait);
        reader.importExcelRows(m_filePath, kSheetName, excludeHeader.isChecked(), this);
    }
    setCursor(CursorArrow);
    previewGrid.setPaintEnabled(1);
    previewGrid.repaint();
    status.setText(marlString());
}

int DataImportDialog::refuseRow(long line, const marlString& reason) {
    m_readRefusals.push_back({line, reason});
    return 1;
}

int DataImportDialog::importRow(std::vector<marlString> values, long line) {
    bool blank = true;
    for (marlString& value : values)
        blank = blank && value.trim().isEmpty();
    if (values.empty() || blank)
        return 1;
    if (!previewGrid.isOpen())
        return 1;
    const int64_t row = previewGrid.sourceAppendRow(0);
    if (row < 0)
        return 1;
    if (static_cast<size_t>(row) >= m_rowLines.size())
        m_rowLines.resize(static_cast<size_t>(row) + 1);
    m_rowLines[static_cast<size_t>(row)] = line;
    const int fields = static_cast<int>(values.size());
    for (const ImportTargetColumn& target : m_targets) {
        if (previewGrid.findColumn(target.name) < 0 ||
            (target.sourceColumn == -1 && target.defaultValue.isEmpty()))
            continue;
        marlString value;
        if (target.sourceColumn >= 1 && target.sourceColumn <= fields)
            value = values[static_cast<size_t>(target.sourceColumn - 1)];
        if (value.isEmpty() && target.useDefault)
            value = target.defaultValue;
        // Card data never rests in the scratch file in the clear.
        if (isConcealedImportTarget(target.name) && !value.isEmpty())
            encryptText(value);
        previewGrid.setValueAt(row, target.name, value);
    }
    previewGrid.sourceCommitRow();
    return 1;
}

int DataImportDialog::saveImportedRows() {
    m_saved = 0;
    m_resultText = marlString();
    if (m_targets.empty())
        return 0;
    if (previewGrid.sourceGetRowCount() == 0) {
        showErrorMessage(L"No data to be saved", marlString());
        return 0;
    }
    if (askQuestion(L"Are you sure you want to import this data?", L"Confirm Import", QuestionYesNo) !=
        AnswerYes)
        return 0;
    status.setText(L"Saving the Imported Data, Please wait...");
    repaint();
    const int64_t records = previewGrid.sourceGetRowCount() + static_cast<int64_t>(m_readRefusals.size());
    ImportOutcome outcome =
        writeImportedRows(m_importType, m_targets, m_sourceColumnCount, previewGrid, m_rowLines);
    if (!outcome.written) {
        if (!outcome.failureText.isEmpty()) {
            status.setText(marlString());
            showErrorMessage(outcome.failureText, marlString());
        } else {
            status.setText(L"Nothing Imported!");
        }
        return 0;
    }
    m_saved = outcome.saved;
    for (const ImportRefusal& refusal : m_readRefusals)
        writeLog(L"Import: line " + marlString::fromInt64(refusal.line) + L" not read: " + refusal.reason);
    outcome.refusals.insert(outcome.refusals.end(), m_readRefusals.begin(), m_readRefusals.end());
    m_resultText = importResultText(m_saved, records, outcome.refusals);
    status.setText(m_importType.equalsIgnoreCaseChars(L"EMPLOYEES") ? L"Import Completed."
                                                                    : L"Import Completed");
    repaint();
    return 1;
}
