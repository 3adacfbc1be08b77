/*
 * Follows a delimited file or a workbook through the import dialog up to the preview grid, and
 * checks what is refused on the way. A test writes its files with Python, then picks the type, the
 * file and the column mapping, and reads the grid before the dialog closes. The table-driven tests
 * clear the shown prompts on each pass, because the expected boxes are compared as a complete
 * list. Where the Customer table is counted, it must still be empty.
 */
#include "ImportFixture.h"
#include "TestProcess.h"

namespace {

using platform::MessageBoxAnswer;
using Rows = std::vector<std::vector<std::string>>;

// The third row becomes a line of bare delimiters, which the preview must drop. The csv module
// puts quotes around Ray|Jr and doubles those around Oak, so the parser has to undo both. Bob's
// empty city gives the default value a cell to fill.
const Rows kPeople = {
    {"first", "last", "address", "city"},
    {"Ann", "Lee", "1 Elm St", "Springfield"},
    {"", "", "", ""},
    {"Bob", "Ray|Jr", "2 \"Oak\" Ave", ""}, // one last name that holds the delimiter
};

// One pass of the mapping test. When a refusal is expected, columns and rows stay empty.
struct PreviewCase {
    const char* what;
    Rows file;
    int fields;
    bool excludeHeader;
    std::map<std::wstring, Mapping> mapping;
    std::wstring box; // "caption\ntext" of the refusal; empty when the preview fills
    std::vector<std::wstring> columns;
    std::vector<std::wstring> rows;
};

class ImportPreviewTest : public ImportTest {};

TEST_F(ImportPreviewTest, TheMappingChecksAndThePreviewRows) {
    const std::map<std::wstring, Mapping> names = {
        {L"FIRST NAME", {1}}, {L"LAST NAME", {2}}, {L"ADDRESS LINE 1", {3}}, {L"ADDRESS LINE 2", {4}}};
    // Works on a copy of the base mapping: a caption already in it is replaced, a new one is
    // added, and the other cases see no change.
    auto with = [&](std::map<std::wstring, Mapping> changes) {
        std::map<std::wstring, Mapping> m = names;
        for (auto& [caption, mapping] : changes)
            m[caption] = mapping;
        return m;
    };
    // A required target numbered 0 is refused without a default, but one whose number is left
    // empty passes and gets no column. Defaults are trimmed, "  Smith " to Smith, and also fill
    // empty cells: Bob's city becomes Shelbyville while Ann keeps Springfield. The field count,
    // not the first line, sets how many columns can be read, so column 5 gives an empty value in a
    // four-field line and the address in the next one. In the joined text Ray|Jr looks like two
    // values, yet it is one.
    const PreviewCase cases[] = {
        {"header, blank line, quoted delimiter and doubled quotes",
         kPeople,
         4,
         false,
         names,
         L"",
         {L"FirstName", L"LastName", L"AddressLine1", L"AddressLine2"},
         {L"first|last|address|city", L"Ann|Lee|1 Elm St|Springfield", L"Bob|Ray|Jr|2 \"Oak\" Ave|"}},
        {"the header line left out", kPeople, 4, true, names, L"", {L"FirstName"}, {L"Ann", L"Bob"}},
        {"a required target numbered 0 without a default",
         kPeople,
         4,
         false,
         with({{L"LAST NAME", {0, L"", L"0"}}}),
         L"Required Column not mapped\nColumn [LAST NAME] has not been mapped. A required column must be "
         L"mapped to a "
         L"column in the file to be imported, or a Default Value MUST be entered.",
         {},
         {}},
        {"a required target numbered 0 with a default, and a default filling empty cells",
         kPeople,
         4,
         true,
         with({{L"LAST NAME", {0, L"  Smith ", L"0"}}, {L"ADDRESS LINE 2", {4, L"Shelbyville"}}}),
         L"",
         {L"LastName", L"AddressLine2"},
         {L"Smith|Springfield", L"Smith|Shelbyville"}},
        {"a required target left empty gets no column",
         kPeople,
         4,
         true,
         with({{L"LAST NAME", {0}}}),
         L"",
         {L"FirstName"},
         {L"Ann", L"Bob"}},
        {"two targets on one column",
         kPeople,
         4,
         false,
         with({{L"MIDDLE NAME", {2}}}),
         L"\nYou have mapped more than one column to the same target column: 2",
         {},
         {}},
        {"no field count", kPeople, 0, false, names, L"\nField count must be greater than zero", {}, {}},
        {"a column past the first line's fields still gives values",
         {{"a", "b", "c", "d"}, {"Cy", "Day", "3 Ash", "Town", "cy@example.com"}},
         5,
         false,
         with({{L"EMAIL ADDRESS", {5}}}),
         L"",
         {L"FirstName", L"Email"},
         {L"a|", L"Cy|cy@example.com"}},
        {"nothing mapped",
         kPeople,
         4,
         false,
         {},
         L"Grid contains no columns\nYou did not add any columns to the grid",
         {},
         {}},
    };
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(c.what);
        platform::headless::clearShownPrompts();
        const std::string path = writeCsv("people.csv", c.file);
        DataImportDialog dialog;
        std::vector<std::wstring> rows;
        run(dialog, [&] {
            chooseType(dialog, L"CUSTOMERS");
            chooseFile(dialog, path);
            // Stops the lambda at once if the file was refused, since the steps after it need a
            // chosen file.
            ASSERT_TRUE(dialog.isFileSelected());
            dialog.fieldCount.setText(marlString::fromInt(c.fields));
            if (c.excludeHeader)
                driver.click(&dialog.excludeHeader);
            map(dialog, c.mapping);
            // An answer is queued only when a box is expected, so an unexpected one is not quietly
            // paired with it.
            if (!c.box.empty())
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(&dialog.previewButton);
            // Read while the dialog is still running, before closeWindow below.
            rows = previewRows(dialog, c.columns);
            // With nothing mapped the import button is tried too and must raise its own box, as
            // there are no rows to save.
            if (c.mapping.empty()) {
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
                driver.click(&dialog.importButton);
            }
            dialog.closeWindow();
        });
        std::vector<std::wstring> boxes = boxTexts();
        if (c.mapping.empty()) {
            ASSERT_EQ(boxes.size(), 2u);
            EXPECT_EQ(boxes[1], L"\nNo data to be saved");
            // The import's box has been checked, so it is removed and the common comparison sees
            // the preview's refusal alone.
            boxes.pop_back();
        }
        if (c.box.empty()) {
            EXPECT_TRUE(boxes.empty()) << narrow(marlString(boxes.empty() ? L"" : boxes[0]));
            EXPECT_EQ(rows, c.rows);
        } else {
            EXPECT_EQ(boxes, std::vector<std::wstring>{c.box});
            // previewRows adds a string for a grid row even when no columns are named, so an empty
            // result proves that the grid has no rows.
            EXPECT_TRUE(rows.empty());
        }
    }
    EXPECT_EQ(countRows("Customer"), 0); // the preview writes nothing
}

TEST_F(ImportPreviewTest, TheFileChoiceChecksTypeDelimiterAndKind) {
    const std::string csv = writeCsv("people.csv", kPeople);
    const std::string comma = writeCsv("comma.csv", kPeople, ',');
    const std::string single = writeCsv("single.csv", {{"only"}, {"one"}});
    const std::string xls = writeXls("people.xls", kPeople);
    // The same bytes under an ending in capitals, which must be accepted like the lower-case one.
    const std::string capitals = m_home.path("PEOPLE.XLS");
    ASSERT_TRUE(TempHome::writeFile(capitals, TempHome::readFile(xls)));
    const std::string otherSheet = writeXls("other.xls", kPeople, "People");
    // The content is a readable .xls workbook, so the refusal can only come from the name's
    // ending.
    const std::string newer = m_home.path("people.xlsx");
    ASSERT_TRUE(TempHome::writeFile(newer, TempHome::readFile(xls)));
    struct Case {
        const char* what;
        const wchar_t* type;
        const wchar_t* delimiter;
        std::string path;
        bool excel;
        std::wstring box; // empty when the file is taken
    };
    // The type is checked first, before the delimiter and the file. The delimiter is trimmed
    // before its length is tested, so " , " passes as a comma while "||" is refused. In single.csv
    // the first line is just "only", without the bar that was typed.
    const Case cases[] = {
        {"no type", L"Select...", L"|", csv, false, L"\nPlease select the import type first!"},
        {"no type for Excel", L"Select...", L"|", xls, true, L"\nPlease select the import type first!"},
        {"a two-character delimiter", L"CUSTOMERS", L"||", csv, false,
         L"\nThe file delimiter must be exactly 1 character"},
        {"a delimiter with blanks around it", L"SUPPLIERS", L" , ", comma, false, L""},
        {"a first line without the delimiter", L"SUPPLIERS", L"|", single, false,
         L"\nThe selected file does not contain a matching delimiter, please make sure the delimiter you "
         L"enter "
         L"matches the delimiter used to separate fields in the file you are importing."},
        {"an .xls workbook", L"PRODUCTS", L"|", xls, true, L""},
        {"an .XLS ending in capitals", L"PRODUCTS", L"|", capitals, true, L""},
        {"the newer workbook ending", L"PRODUCTS", L"|", newer, true,
         L"\nThis program can only import the old XLS format"},
        {"no sheet named Sheet1", L"PRODUCTS", L"|", otherSheet, true,
         L"\nSelected file does not contain any columns/data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::headless::clearShownPrompts();
        DataImportDialog dialog;
        bool selected = false;
        run(dialog, [&] {
            chooseType(dialog, c.type);
            dialog.delimiter.setText(c.delimiter);
            if (!c.box.empty())
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            // The sheet-name warning appears only once a type is chosen; without one the refusal
            // comes alone. chooseFile would queue an answer for the warning regardless, so the
            // steps are spelled out here. A workbook that is refused after the warning needs two
            // OKs, one from this condition and one from the check above.
            const bool warned = c.excel && std::wstring(c.type) != L"Select...";
            chosen.path = c.path;
            if (warned)
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
            driver.click(c.excel ? &dialog.excelButton : &dialog.textButton);
            // Taken before the dialog is closed, so that it reflects the file choice and nothing
            // later.
            selected = dialog.isFileSelected();
            dialog.closeWindow();
        });
        EXPECT_EQ(selected, c.box.empty());
        std::vector<std::wstring> boxes = boxTexts();
        // The warning is compared and then removed, so the remaining list holds the refusal or
        // nothing.
        if (!boxes.empty() && boxes[0].rfind(L"Warning\n", 0) == 0) {
            EXPECT_EQ(boxes[0],
                      L"Warning\nWarning: The EXCEL sheet containing the data to be imported MUST be named "
                      L"\"Sheet1\", click OK to select the .XLS file to be imported.");
            boxes.erase(boxes.begin());
        }
        EXPECT_EQ(boxes, c.box.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.box});
    }
}

TEST_F(ImportPreviewTest, ChoosingSelectKeepsThePreviousMappingAndTheParsedValueFollowsTheNumber) {
    const std::string path = writeCsv("people.csv", kPeople);
    DataImportDialog dialog;
    std::vector<std::wstring> parsed;
    run(dialog, [&] {
        chooseType(dialog, L"SUPPLIERS");
        EXPECT_EQ(dialog.mapping.sourceGetRowCount(), 9);
        // Asking for a parsed value before a file is chosen raises a box, whose text is checked at
        // the end.
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        dialog.refreshParsedValue(0); // no file yet
        // Going back to "Select..." must change neither the type nor the nine mapping rows.
        chooseType(dialog, L"Select...");
        EXPECT_EQ(dialog.importType().str(), L"SUPPLIERS");
        EXPECT_EQ(dialog.mapping.sourceGetRowCount(), 9);
        chooseType(dialog, L"SUPPLIERS");
        chooseFile(dialog, path);
        // The value comes from the file's first line, first|last|address|city: 2 gives "last" and
        // an empty number gives an empty value. 9 lies past the four fields and x is no number,
        // and both give the same range message.
        for (const wchar_t* number : {L"2", L"", L"9", L"x"}) {
            dialog.mapping.setValueAt(0, L"SourceColumnNo", number);
            dialog.refreshParsedValue(0);
            marlString value;
            dialog.mapping.getValueByColumnName(0, L"SourceColumnValue", value);
            parsed.push_back(value.str());
        }
        dialog.closeWindow();
    });
    EXPECT_EQ(parsed, (std::vector<std::wstring>{L"last", L"", L"Column# must be in the range 1-4",
                                                 L"Column# must be in the range 1-4"}));
    EXPECT_EQ(boxTexts()[0],
              L"No file selected\nYou have not selected the file to be imported yet, please do so "
              L"before setting the column numbers");
}

TEST_F(ImportPreviewTest, EscapeClosesTheDialogWithoutWriting) {
    DataImportDialog dialog;
    run(dialog, [&] {
        chooseType(dialog, L"CUSTOMERS");
        // Escape has to close the dialog by itself, as nothing else in this run does.
        driver.pressKey(platform::vk::Escape);
    });
    EXPECT_TRUE(dialog.isClosed());
    EXPECT_EQ(countRows("Customer"), 0);
}

TEST_F(ImportPreviewTest, AccentedNamesReadTheSameFromLatin1AndUtf8Files) {
    // The letters are given as UTF-8 bytes, and Python encodes them again for the file: the e with
    // two dots is the single byte EB in Latin-1 and the pair C3 AB in UTF-8.
    const Rows rows = {{"Zo\xc3\xab", "Mu\xc3\xb1oz", "1 Rue", "Paris"}};
    const std::string latin = writeCsv("latin.csv", rows, '|', "latin-1");
    const std::string utf8 = writeCsv("utf8.csv", rows, '|', "utf-8");
    const std::string bom = writeCsv("bom.csv", rows, '|', "utf-8-sig");
    // Makes sure that the mark really is in the file; otherwise the third pass would only repeat
    // the second.
    ASSERT_EQ(TempHome::readFile(bom).substr(0, 3), "\xEF\xBB\xBF");
    for (const std::string& path : {latin, utf8, bom}) {
        SCOPED_TRACE(path);
        DataImportDialog dialog;
        std::vector<std::wstring> shown;
        run(dialog, [&] {
            chooseType(dialog, L"CUSTOMERS");
            chooseFile(dialog, path);
            dialog.fieldCount.setText(L"4");
            map(dialog, {{L"FIRST NAME", {1}}, {L"LAST NAME", {2}}});
            driver.click(&dialog.previewButton);
            shown = previewRows(dialog, {L"FirstName", L"LastName"});
            dialog.closeWindow();
        });
        // The first name is the first field of the file, so a byte order mark left in place would
        // show up in front of Zo.
        EXPECT_EQ(shown, std::vector<std::wstring>{L"Zo\u00eb|Mu\u00f1oz"});
    }
}

TEST_F(ImportPreviewTest, WorkbooksFromXlwtAndSsconvertPreviewTheirRows) {
    const Rows rows = {
        {"sku", "name", "price"}, {"A-1", "Caf\xc3\xa9 Mug", "4.50"}, {"B-2", "Tea Pot", "12"}};
    const std::string xlwt = writeXls("products.xls", rows);
    const std::string csv = writeCsv("products.csv", rows, ',');
    const std::string converted = m_home.path("converted.xls");
    // Without the converted workbook the next script has nothing to read, so a failed conversion
    // ends the test here.
    ASSERT_EQ(
        testsupport::runProgram({"ssconvert", "--export-type=Gnumeric_Excel:excel_biff8", csv, converted}, "",
                                m_home.path("ssconvert.log"), m_home.path("ssconvert.err")),
        0);
    // ssconvert names the sheet after the file; the import wants "Sheet1".
    const std::string renamed = writeWithPython(
        "renamed.xls", "import sys, xlrd, xlwt\nsrc = xlrd.open_workbook(" + pythonQuoted(converted) +
                           ").sheet_by_index(0)\nbook = xlwt.Workbook()\nsheet = book.add_sheet('Sheet1')\n"
                           "for r in range(src.nrows):\n    for c in range(src.ncols):\n        "
                           "sheet.write(r, c, src.cell_value(r, c))\nbook.save(sys.argv[1])\n");
    for (const std::string& path : {xlwt, renamed}) {
        SCOPED_TRACE(path);
        DataImportDialog dialog;
        std::vector<std::wstring> shown;
        run(dialog, [&] {
            chooseType(dialog, L"PRODUCTS");
            // The last argument selects the Excel button and queues the OK for the sheet-name
            // warning.
            chooseFile(dialog, path, true);
            driver.click(&dialog.excludeHeader);
            map(dialog, {{L"SKU", {1}}, {L"PRODUCT NAME", {2}}, {L"PRICE", {3}}});
            driver.click(&dialog.previewButton);
            shown = previewRows(dialog, {L"Sku", L"Name"});
            dialog.closeWindow();
        });
        // Both workbooks must give the same two rows: the heading line is left out and the
        // accented letter survives.
        EXPECT_EQ(shown, (std::vector<std::wstring>{L"A-1|Caf\u00e9 Mug", L"B-2|Tea Pot"}));
    }
}

} // namespace
