// "Data Import": customers, employees, suppliers, products and product units from a delimited
// text file or the sheet "Sheet1" of an .xls workbook. The user maps the file's columns to the
// record's fields, looks at the parsed rows in a preview and imports them.
#pragma once

#include <vector>

#include "ImportTargets.h"
#include "ImportedRowsWriter.h"
#include "marlButton.h"
#include "marlCardPanel.h"
#include "marlCheckBox.h"
#include "marlComboBox.h"
#include "marlDataImport.h"
#include "marlDialog.h"
#include "marlGridCache.h"
#include "marlGridMemory.h"
#include "marlHandlers.h"
#include "marlLabel.h"
#include "marlTablePanel.h"
#include "marlTextField.h"

class DataImportDialog : public marlDialog,
                         public marlSelectionHandler,
                         public marlDataImportListener,
                         public marlDataChangeHandler {
public:
    DataImportDialog();
    ~DataImportDialog() override;

    void windowCreated(WindowEvent& event) override;
    void onCancel() override;
    void actionPerformed(ActionEvent& event) override;
    void selectionChanged(SelectionEvent& event) override;
    void dataChanged(ChangeEvent& event) override;
    int importRow(std::vector<marlString> values, long line) override;
    int refuseRow(long line, const marlString& reason) override;

    void loadTargetColumns(const marlString& type);
    void refreshParsedValue(int64_t row);
    void selectTextFile();
    void selectExcelFile();
    void preview();
    int saveImportedRows();

    const std::vector<ImportTargetColumn>& targets() const { return m_targets; }
    const marlString& importType() const { return m_importType; }
    int isFileSelected() const { return m_fileSelected; }
    // The file line of each preview row.
    const std::vector<long>& previewRowLines() const { return m_rowLines; }
    // Rows stored by the last import.
    int64_t savedRowCount() const { return m_saved; }
    // The closing message of the last import: how many of the file's records were stored, and
    // the line and reason of each that was not.
    const marlString& resultText() const { return m_resultText; }

    marlCardPanel cards;
    marlTablePanel selectFilePanel;
    marlTablePanel commitDataPanel;
    marlComboBox typeChooser;
    marlTextField fieldCount;
    marlTextField delimiter;
    marlCheckBox excludeHeader;
    marlButton excelButton;
    marlButton textButton;
    marlButton previewButton;
    marlButton cancelButton;
    marlButton importButton;
    marlButton backButton;
    marlGridMemory mapping;
    marlGridCache previewGrid;
    marlLabel status;

private:
    bool typeChosen();
    bool chooseFile(const wchar_t* extension, marlString& path);

    marlLabel m_typeCaption;
    marlLabel m_fieldCountCaption;
    marlLabel m_fieldCountHint;
    marlLabel m_delimiterCaption;
    marlLabel m_delimiterHint;

    std::vector<ImportTargetColumn> m_targets;
    marlString m_importType;
    int m_fileSelected = 0;
    int m_fileKind = 0;
    int m_sourceColumnCount = 0;
    std::vector<marlString> m_sourceColumnNames;
    marlString m_filePath;
    int64_t m_saved = 0;
    // The file line of each preview row, and the records of the file that could not be read.
    std::vector<long> m_rowLines;
    std::vector<ImportRefusal> m_readRefusals;
    marlString m_resultText;
};
