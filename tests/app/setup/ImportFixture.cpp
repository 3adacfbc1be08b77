/*
 * Scripts the import dialog from file choice to closing box and generates the files it reads. The
 * writers build a small Python program as text, with cell values passed through pythonQuoted, and
 * run it to create the file in the test's home. A hook set in SetUp takes the place of the
 * open-file dialog and hands over the path that chooseFile stored just before its click.
 * importFile chains these steps into one complete import, while the smaller helpers let a test
 * stop after any of them.
 */
#include "ImportFixture.h"

#include "TestProcess.h"
#include "marlApplication.h"

using platform::MessageBoxAnswer;

// The requested extension is recorded even when no file is handed over. An empty path returns
// false and adds nothing to files.
bool ChosenImportFile::showOpenFileDialog(marlComponent*, std::vector<marlString>& files, bool,
                                          const marlString&, const marlString&, const marlString& extension,
                                          const marlString&) {
    extensions.push_back(extension.toUtf8());
    if (path.empty())
        return false;
    files.push_back(marlString::fromUtf8(path));
    return true;
}

// Turns a text into a Python expression that is pure ASCII, whatever the text holds: the bytes 43
// C3 A9 become b'C\xc3\xa9'.decode('utf-8'). The input must be valid UTF-8, or the generated
// program stops at decode. The loop reads unsigned chars, since a negative char would miss the
// 0x80 test.
std::string pythonQuoted(const std::string& text) {
    std::string quoted = "'";
    for (unsigned char c : text) {
        if (c == '\\' || c == '\'')
            quoted += '\\';
        if (c >= 0x80 || c < 0x20) {
            // UTF-8 bytes and line breaks pass as a bytes literal decoded by the program.
            char escape[5];
            // Backslash, x, two hex digits and the terminator fill the five bytes exactly.
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            quoted += escape;
            continue;
        }
        quoted += static_cast<char>(c);
    }
    return "b" + quoted + "'.decode('utf-8')";
}

void ImportTest::SetUp() {
    SetupTest::SetUp();
    marlApplication::getInstance().setOpenFileDialogHook(&chosen);
}

// The hook points at a member of this fixture, so it is cleared before the fixture goes away.
void ImportTest::TearDown() {
    marlApplication::getInstance().setOpenFileDialogHook(nullptr);
    SetupTest::TearDown();
}

// A failing program is reported together with its source, and the path is returned all the same.
std::string ImportTest::writeWithPython(const std::string& fileName, const std::string& program) {
    const std::string script = m_home.path(fileName + ".py");
    const std::string target = m_home.path(fileName);
    EXPECT_TRUE(TempHome::writeFile(script, program));
    EXPECT_EQ(testsupport::runProgram({"/usr/bin/python3", script, target}), 0) << program;
    return target;
}

std::string ImportTest::writeCsv(const std::string& fileName,
                                 const std::vector<std::vector<std::string>>& rows, char delimiter,
                                 const std::string& encoding) {
    std::string program = "import csv, sys\nrows = [";
    for (const auto& row : rows) {
        program += "[";
        for (const std::string& value : row)
            program += pythonQuoted(value) + ",";
        program += "],";
    }
    // newline='' lets the writer's own CRLF reach the file untouched. The csv module quotes a
    // value that holds the delimiter, so Ray|Jr stays one field.
    program += "]\nwith open(sys.argv[1], 'w', newline='', encoding='" + encoding +
               "') as f:\n    w = csv.writer(f, delimiter='" + std::string(1, delimiter) +
               "', lineterminator='\\r\\n')\n    w.writerows(rows)\n";
    return writeWithPython(fileName, program);
}

std::string ImportTest::writeXls(const std::string& fileName,
                                 const std::vector<std::vector<std::string>>& rows,
                                 const std::string& sheetName) {
    // Values arrive as Python strings, so xlwt stores "4.50" as text and not as a number.
    std::string program =
        "import sys, xlwt\nbook = xlwt.Workbook()\nsheet = book.add_sheet('" + sheetName + "')\nrows = [";
    for (const auto& row : rows) {
        program += "[";
        for (const std::string& value : row)
            program += pythonQuoted(value) + ",";
        program += "],";
    }
    program +=
        "]\nfor r, row in enumerate(rows):\n    for c, value in enumerate(row):\n        sheet.write(r, c, "
        "value)\nbook.save(sys.argv[1])\n";
    return writeWithPython(fileName, program);
}

void ImportTest::chooseType(DataImportDialog& dialog, const wchar_t* type) {
    dialog.typeChooser.selectItemByKey(type);
}

void ImportTest::chooseFile(DataImportDialog& dialog, const std::string& path, bool excel) {
    // The hook reads the path while the click is being handled, so it has to be set first.
    chosen.path = path;
    if (excel) {
        driver.answerNextMessageBox(MessageBoxAnswer::Ok); // the sheet-name warning
        driver.click(&dialog.excelButton);
    } else {
        driver.click(&dialog.textButton);
    }
}

// Grid rows whose caption is not in the map keep what they have, and a caption that matches no row
// is passed over without a failure.
void ImportTest::map(DataImportDialog& dialog, const std::map<std::wstring, Mapping>& byCaption) {
    for (int64_t row = 0; row < dialog.mapping.sourceGetRowCount(); ++row) {
        marlString caption;
        dialog.mapping.getValueByColumnName(row, L"TargetColumnName", caption);
        const auto found = byCaption.find(caption.str());
        if (found == byCaption.end())
            continue;
        const Mapping& m = found->second;
        // A typed number wins over the column. {2} types "2", {0} leaves the cell empty, and only
        // an explicit L"0" types a zero, which the dialog treats differently from an empty cell.
        const std::wstring number = !m.number.empty() ? m.number
                                    : m.column > 0    ? std::to_wstring(m.column)
                                                      : L"";
        dialog.mapping.setValueAt(row, L"SourceColumnNo", marlString(number));
        dialog.mapping.setValueAt(row, L"DefaultValue", marlString(m.defaultValue));
    }
}

std::vector<std::wstring> ImportTest::previewRows(DataImportDialog& dialog,
                                                  const std::vector<std::wstring>& columns) {
    std::vector<std::wstring> rows;
    for (int64_t row = 0; row < dialog.previewGrid.sourceGetRowCount(); ++row) {
        std::wstring line;
        for (const std::wstring& column : columns) {
            marlString value;
            dialog.previewGrid.getValueByColumnName(row, marlString(column), value);
            // Only the first column goes without a separator, even when its value is empty, so ""
            // and "b" give "|b" and positions stay readable.
            line += (line.empty() && &column == &columns.front() ? L"" : L"|") + value.str();
        }
        rows.push_back(line);
    }
    return rows;
}

std::wstring ImportTest::importFile(const wchar_t* type, const std::string& path, int fields,
                                    const std::map<std::wstring, Mapping>& byCaption, std::wstring* status) {
    DataImportDialog dialog;
    std::wstring closing;
    run(dialog, [&] {
        chooseType(dialog, type);
        chooseFile(dialog, path);
        dialog.fieldCount.setText(marlString::fromInt(fields));
        driver.click(&dialog.excludeHeader);
        map(dialog, byCaption);
        driver.click(&dialog.previewButton);
        // Both answers are queued after the preview click and just before the import: Yes for the
        // question, OK for the closing box.
        driver.answerNextMessageBox(MessageBoxAnswer::Yes);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog.importButton);
        if (!dialog.isClosed())
            dialog.closeWindow();
    });
    if (status)
        *status = dialog.status.getText().str();
    const auto boxes = boxTexts();
    // The last box raised counts as the closing one; without any box the result is empty.
    return boxes.empty() ? L"" : boxes.back();
}
