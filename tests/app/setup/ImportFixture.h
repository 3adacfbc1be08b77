// The import dialog over a test's own database, with the file choice scripted and the import
// files written at test time by the system's Python (csv module, xlwt, gnumeric's ssconvert).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "DataImportDialog.h"
#include "SetupFixture.h"
#include "marlApplicationHooks.h"

class ChosenImportFile : public IOpenFileDialogHook {
public:
    bool showOpenFileDialog(marlComponent*, std::vector<marlString>& files, bool, const marlString&,
                            const marlString&, const marlString& extension, const marlString&) override;
    std::string path;
    std::vector<std::string> extensions;
};

struct Mapping {
    Mapping(int sourceColumn = 0, std::wstring typedDefault = {}, std::wstring typedNumber = {})
        : column(sourceColumn), defaultValue(std::move(typedDefault)), number(std::move(typedNumber)) {}
    int column = 0; // 0: "Source Column#" left empty
    std::wstring defaultValue;
    std::wstring number; // typed as is when set, in place of the column
};

class ImportTest : public SetupTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the Python program with the path of a new file in the test's home as its argument.
    std::string writeWithPython(const std::string& fileName, const std::string& program);
    // A CSV file of the rows, written by the csv module with the delimiter and CRLF line ends.
    std::string writeCsv(const std::string& fileName, const std::vector<std::vector<std::string>>& rows,
                         char delimiter = '|', const std::string& encoding = "utf-8");
    // An .xls workbook with the rows on one sheet, written by xlwt.
    std::string writeXls(const std::string& fileName, const std::vector<std::vector<std::string>>& rows,
                         const std::string& sheetName = "Sheet1");

    // Inside a running dialog: the type, the file (by the text or the Excel button) and the mapping
    // of captions to source columns.
    void chooseType(DataImportDialog& dialog, const wchar_t* type);
    void chooseFile(DataImportDialog& dialog, const std::string& path, bool excel = false);
    void map(DataImportDialog& dialog, const std::map<std::wstring, Mapping>& byCaption);
    // The preview grid's rows, each value of the named columns joined by "|".
    std::vector<std::wstring> previewRows(DataImportDialog& dialog, const std::vector<std::wstring>& columns);

    // A whole import of a delimited file: type, file, field count, mapping, preview, Import Now
    // answered Yes and the closing box answered. The closing box's text comes back.
    // With the header line left out; the status line's last text goes to status when given.
    std::wstring importFile(const wchar_t* type, const std::string& path, int fields,
                            const std::map<std::wstring, Mapping>& byCaption, std::wstring* status = nullptr);

    ChosenImportFile chosen;
};

std::string pythonQuoted(const std::string& text);
