// The exports: the pipe-delimited file byte for byte, the workbooks' walk over the rows, and
// the shell's open of a written file through a stub xdg-open on PATH.
#include "GridScreen.h"
#include "PrivateFontHome.h"
#include "SpreadsheetFiles.h"
#include "TempHome.h"
#include "WindowTestDriver.h"
#include "marlFileBrowser.h"
#include "marlFileDialog.h"
#include "marlFrame.h"
#include "marlGridHooks.h"
#include "marlGridMemory.h"
#include "marlStandardDialogHooks.h"
#include "marlTablePanel.h"
#include "marlTranslationMenu.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::MessageBoxAnswer;

// Exports a grid to piped text and to workbooks and checks the cells, the file names, the
// questions asked and the files left on disk. Most tests register scripted services, which answer
// the folder question from a string and hand out workbooks that only record what they receive; the
// others write real files or go through the file dialog. The registration is global: the fixture
// sets and clears it, and a test that registers a local object puts the fixture's back before that
// object goes. Answers to message boxes are queued before the step that brings them up, since the
// export shows its boxes while it runs.
class HostFrame : public marlFrame {
public:
    explicit HostFrame(marlComponent* component) : m_component(component) {}
    void windowCreated(WindowEvent&) override {
        getContentPanel()->addColumn(marlTablePanel::FILL, -1);
        getContentPanel()->addRow(marlTablePanel::FILL, -1);
        getContentPanel()->addComponent(m_component, 0, 0, 1, 1, -1);
    }

private:
    marlComponent* m_component;
};

// What the workbooks of one export received.
struct WrittenBook {
    std::string sheet;
    // Keyed by row and column, both from 0, with the headings in row 0. Texts and numbers are kept
    // apart, so a test can tell the number 12.5 from the text "12.50".
    std::map<std::pair<int, int>, std::string> texts;
    std::map<std::pair<int, int>, double> numbers;
    // The highest row written in either form. As the headings take row 0, it equals the number of
    // data rows.
    int lastRow = 0;
    std::string path;
};

// Collects the cells in a book of its own and adds a copy to the shared list only when it is
// saved. The list therefore holds the saved workbooks in the order they were written. It belongs
// to the services object, which has to outlive the workbook.
class RecordingBook : public marlGridWorkbook {
public:
    explicit RecordingBook(std::vector<WrittenBook>* books, bool failSave)
        : m_books(books), m_failSave(failSave) {}
    int newWorkbook() override { return 1; }
    // A fixed name for any index; the tests check that the export hands this name back when it
    // writes its cells.
    marlString getSheetName(int) override { return L"Sheet1"; }
    int setCellText(const marlString& sheet, int row, int column, const marlString& text) override {
        m_book.sheet = sheet.toUtf8();
        m_book.texts[{row, column}] = text.toUtf8();
        // Takes the maximum, so the result does not depend on the order in which the cells arrive.
        m_book.lastRow = std::max(m_book.lastRow, row);
        return 1;
    }
    int setCellNumber(const marlString&, int row, int column, double value) override {
        m_book.numbers[{row, column}] = value;
        m_book.lastRow = std::max(m_book.lastRow, row);
        return 1;
    }
    int saveAs(const marlString& path) override {
        // A refused save returns 0 and leaves no entry in the list, so the export sees a failure
        // and the test sees no workbook.
        if (m_failSave)
            return 0;
        m_book.path = path.toUtf8();
        m_books->push_back(m_book);
        return 1;
    }

private:
    std::vector<WrittenBook>* m_books;
    bool m_failSave;
    WrittenBook m_book;
};

// Overrides only the folder question and the making of workbooks. The file name is settled by the
// base class, which reaches chooseFolder too: both kinds of export raise the count.
class ScriptedExport : public marlGridExportServices {
public:
    bool chooseFolder(marlComponent*, marlString& chosen) override {
        // Counted before the answer is decided, so a cancelled question counts as asked.
        ++asked;
        // An empty folder plays the user who cancels.
        if (folder.empty())
            return false;
        chosen = marlString::fromUtf8(folder);
        return true;
    }
    std::unique_ptr<marlGridWorkbook> createWorkbook() override {
        // The failure flag is copied into the workbook as it is made, so a test has to set it
        // before the export starts.
        return std::make_unique<RecordingBook>(&books, failSave);
    }
    std::string folder;
    int asked = 0;
    bool failSave = false;
    std::vector<WrittenBook> books;
};

// Every test starts with five columns, no rows, and an output folder that exists under the
// temporary home.
class GridExportTest : public TempHomeTest {
protected:
    void SetUp() override {
        addGridColumn(grid, L"Name", 2, kGridText);
        // The heading holds a "<br>" to show that exports write it as it stands, without turning
        // it into a line break.
        addGridColumn(grid, L"Amount", 1, kGridAmount, 1, 2, 1, L"Amount<br>Due");
        addGridColumn(grid, L"Pin", 1, kGridConcealed);
        // The last argument hides the column, and the one below it. Workbooks contain hidden
        // columns all the same, which the tests check by their position.
        addGridColumn(grid, L"Key", 1, kGridText, 0, 0, 0);
        addGridColumn(grid, L"Text", 1, kGridDecimal, 1, 2, 0);
        setGridExportServices(&services);
        services.folder = m_home.path("out");
        std::filesystem::create_directories(services.folder);
        frame.setSize(600, 300);
        ASSERT_EQ(frame.showFrame(), 1);
    }
    // The services are a member of the fixture, so the global registration is cleared before they
    // are destroyed.
    void TearDown() override { setGridExportServices(nullptr); }
    // Fills the cells by column name. The piped test's grid has no "Text" column; the result of
    // that last call is not looked at, so the same helper serves both layouts.
    void addRow(const wchar_t* name, const wchar_t* amount, const wchar_t* pin, const wchar_t* key,
                const wchar_t* text = L"") {
        const int64_t row = grid.sourceAppendRow(0);
        grid.setValueAt(row, L"Name", name);
        grid.setValueAt(row, L"Amount", amount);
        grid.setValueAt(row, L"Pin", pin);
        grid.setValueAt(row, L"Key", key);
        grid.setValueAt(row, L"Text", text);
    }
    // Joins caption and text of the latest box as "caption: text", or gives an empty text when no
    // box was shown.
    std::wstring lastText() const {
        const auto* prompt = driver.lastPrompt();
        return prompt ? prompt->caption + L": " + prompt->text : L"";
    }

    WindowTestDriver driver;
    marlGridMemory grid;
    HostFrame frame{&grid};
    ScriptedExport services;
};

TEST_F(GridExportTest, ThePipeFileMatchesTheHandWrittenFixture) {
    // Drops the columns from SetUp, so that the file holds just the four the fixture file was
    // written for.
    grid.reset();
    addGridColumn(grid, L"Name", 2, kGridText);
    addGridColumn(grid, L"Amount", 1, kGridAmount, 1, 2, 1, L"Amount<br>Due");
    addGridColumn(grid, L"Pin", 1, kGridConcealed);
    addGridColumn(grid, L"Key", 1, kGridText, 0, 0, 0);
    // The rows cover a letter outside ASCII, empty cells, a value containing the delimiter itself
    // together with a character beyond the basic plane, and a row with nothing in it.
    addRow(L"Zo\u00eb", L"12.50", L"1234", L"k1");
    addRow(L"", L"3", L"", L"k2");
    addRow(L"a|b \U0001F600", L"", L"", L"");
    addRow(L"", L"", L"", L"");
    // A folder path longer than 253 characters is used whole.
    std::string folder = services.folder;
    // Each round adds 41 characters, a slash and a name of 40, until the path has at least 300.
    // The single names stay short; only the whole path is long.
    while (folder.size() < 300)
        folder += "/" + std::string(40, 'f');
    std::filesystem::create_directories(folder);
    services.folder = folder;
    // Declines the offer to open the file, so no other program is started.
    driver.answerNextMessageBox(MessageBoxAnswer::No);
    grid.exportToPipeDelimitedText();
    const std::string written = TempHome::readFile(folder + "/TableData_Piped.txt");
    const std::string expected = TempHome::readFile(std::string(TOVI_SOURCE_DIR) +
                                                    "/tests/framework/grids/fixtures/TableData_Piped.txt");
    // Two empty texts would compare equal, so an empty fixture has to fail here.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(written, expected);
    EXPECT_EQ(driver.lastPrompt()->caption, L"View output file");
    EXPECT_EQ(driver.lastPrompt()->text,
              marlString::fromUtf8("File(s) saved as : " + folder +
                                   "/TableData_Piped.txt\nWould you like to open it now?")
                  .str());
}

TEST_F(GridExportTest, NothingToExportAndACancelledFolderChoice) {
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    grid.exportToExcel();
    EXPECT_EQ(lastText(), L"Nothing to export: No data to export");
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    grid.exportToPipeDelimitedText();
    // Without rows the export stops at its message, before it asks for a folder.
    EXPECT_EQ(services.asked, 0);
    addRow(L"a", L"1", L"", L"");
    services.folder.clear();
    const size_t prompts = driver.shownPrompts().size();
    grid.exportToPipeDelimitedText();
    grid.exportToExcel();
    // Each of the two exports asked once and was cancelled. The unchanged number of boxes shows
    // that a cancel ends the export silently.
    EXPECT_EQ(services.asked, 2);
    EXPECT_EQ(driver.shownPrompts().size(), prompts);
}

// 12001 rows are split at 5000 a workbook into 5000, 5000 and 2001. Each workbook repeats the
// headings and starts again at row 1.
TEST_F(GridExportTest, TwelveThousandAndOneRowsMakeThreeWorkbooks) {
    // Filled as the screens fill a list: with painting off.
    grid.setPaintEnabled(0);
    for (int r = 0; r < 12001; ++r)
        addRow(marlString::fromInt(r).c_str(), L"12.50", L"abc", L"key", L"12.50");
    grid.setPaintEnabled(1);
    // Data row 1 stands in worksheet row 2, below the headings. That is the place the last check
    // looks at.
    grid.setValueAt(1, L"Amount", L"");
    for (int i = 0; i < 3; ++i)
        driver.answerNextMessageBox(MessageBoxAnswer::No);
    // Four answers in the order of the boxes: an offer to open for each of the three workbooks,
    // then the closing message.
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    grid.exportToExcel();
    ASSERT_EQ(services.books.size(), 3u);
    const std::string folder = services.folder + "/";
    EXPECT_EQ(lastText(),
              marlString::fromUtf8("Export completed: 3 file(s) exported to folder: " + folder).str());
    const int dataRows[] = {5000, 5000, 2001};
    for (int f = 0; f < 3; ++f) {
        const WrittenBook& book = services.books[f];
        // The name given, then the same with the workbook's number.
        EXPECT_EQ(book.path,
                  folder + (f == 0 ? std::string("output.xls") : "output_" + std::to_string(f + 1) + ".xls"));
        EXPECT_EQ(book.sheet, "Sheet1");
        EXPECT_EQ(book.lastRow, dataRows[f]);
        EXPECT_EQ(book.texts.at({0, 1}), "Amount<br>Due");
        EXPECT_EQ(book.texts.at({0, 3}), "Key"); // hidden columns too
        // The first data row of each workbook must read 0, 5000 and 10000, so no row is lost or
        // written twice where one ends and the next begins.
        EXPECT_EQ(book.texts.at({1, 0}), std::to_string(f * 5000));
    }
    const WrittenBook& first = services.books[0];
    // The amount arrives as a number and not as text. The hidden decimal column with the same
    // content arrives as the text "12.50", and the concealed one only as stars.
    EXPECT_EQ(first.numbers.at({1, 1}), 12.5);
    EXPECT_EQ(first.texts.count({1, 1}), 0u);
    EXPECT_EQ(first.texts.at({1, 4}), "12.50");
    EXPECT_EQ(first.texts.at({1, 2}), "***");
    EXPECT_EQ(first.numbers.count({2, 1}) + first.texts.count({2, 1}), 0u); // an empty amount
}

TEST_F(GridExportTest, AFailedSaveStopsTheExport) {
    addRow(L"a", L"1", L"", L"");
    // Set before the export makes its workbook. One answer is queued, for the error box: after a
    // failed save there is no offer to open and no closing message.
    services.failSave = true;
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    grid.exportToExcel();
    EXPECT_EQ(lastText(),
              marlString::fromUtf8("Make sure the specified folder exists and/or accessible: Error saving "
                                   "output file: " +
                                   services.folder + "/output.xls")
                  .str());
}

TEST_F(GridExportTest, YesOpensTheFileWithXdgOpen) {
    const std::string bin = m_home.path("bin");
    std::filesystem::create_directories(bin);
    const std::string record = m_home.path("opened.txt");
    // The stub writes the number of its arguments and then each on a line of its own. It writes to
    // a ".part" file and renames it, so the waiting loop cannot find the record half written.
    ASSERT_TRUE(TempHome::writeFile(bin + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" +
                                                           record + ".part' && mv '" + record + ".part' '" +
                                                           record + "'\n"));
    std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // Copied into a string before PATH is changed, as setenv may invalidate what getenv returned.
    // The stub's folder goes in front, so it is found before any installed xdg-open.
    const std::string savedPath = oldPath ? oldPath : "";
    ::setenv("PATH", (bin + ":" + savedPath).c_str(), 1);
    addRow(L"a; rm -rf x", L"1", L"", L"");
    // The space in the path is the point of the test: the path has to reach the program as one
    // argument, which the record shows as a count of 1.
    services.folder = m_home.path("out/with space");
    std::filesystem::create_directories(services.folder);
    driver.answerNextMessageBox(MessageBoxAnswer::Yes);
    grid.exportToPipeDelimitedText();
    ::setenv("PATH", savedPath.c_str(), 1);
    // The opener runs as a process of its own, so its record may come after the export has
    // returned. The loop waits up to 500 times 10 milliseconds, five seconds in all.
    for (int i = 0; i < 500 && !TempHome::fileExists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(TempHome::readFile(record), "1\n" + services.folder + "/TableData_Piped.txt\n");
}

} // namespace

namespace {

// The standard export services with the folder question answered: the workbooks are real files.
class FolderGivenExport : public marlStandardGridExportServices {
public:
    bool chooseFolder(marlComponent*, marlString& chosen) override {
        chosen = marlString::fromUtf8(folder);
        return true;
    }
    // The name offered, in that folder, without the dialog.
    bool chooseExportFile(marlComponent* owner, const marlString& name, const marlString& extension,
                          marlString& path) override {
        // Names the common base class on purpose, passing over the standard services' own version
        // that opens the dialog. The base gets its folder from chooseFolder above.
        return marlGridExportServices::chooseExportFile(owner, name, extension, path);
    }
    std::string folder;
};

// The export asks for the workbook's name in the file dialog, offering "output.xls".
TEST_F(GridExportTest, TheExportAsksForTheFilesName) {
    marlStandardGridExportServices standard;
    setGridExportServices(&standard);
    addRow(L"Ann", L"12.50", L"", L"k1");
    std::wstring offered;
    // The steps wait until the export has its file dialog open and then run inside the dialog's
    // loop, so they are queued before the export is called.
    driver.whenIdle([&] {
        auto* dialog = dynamic_cast<marlFileDialog*>(driver.activeWindow());
        ASSERT_NE(dialog, nullptr);
        // Read before the field is overwritten below, as the name offered is one of the things
        // checked.
        offered = dialog->fileNameField.getText().str();
        dialog->browser.setDirectory(marlString::fromUtf8(services.folder));
        // Typed without an extension; the file is expected as "april sales.xls".
        dialog->fileNameField.setText(L"april sales");
        driver.answerNextMessageBox(MessageBoxAnswer::No);
        driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        driver.click(&dialog->getOkButton());
    });
    grid.exportToExcel();
    EXPECT_EQ(offered, L"output.xls");
    EXPECT_TRUE(std::filesystem::is_regular_file(services.folder + "/april sales.xls"));
    EXPECT_FALSE(std::filesystem::exists(services.folder + "/output_1.xls"));
    // The registered object is local to this test, so the fixture's services are put back before
    // it is destroyed.
    setGridExportServices(&services);
}

// 5001 rows make two workbooks, of 5000 data rows and of 1. With the headings the reader must find
// 5001 and 2 rows.
TEST_F(GridExportTest, TheWrittenWorkbooksAreReadBackByXlrd) {
    FolderGivenExport real;
    real.folder = services.folder;
    setGridExportServices(&real);
    grid.setPaintEnabled(0);
    for (int r = 0; r < 5001; ++r)
        addRow(marlString::fromInt(r).c_str(), L"12.50", L"abc", L"key", L"12.50");
    grid.setPaintEnabled(1);
    driver.answerNextMessageBox(MessageBoxAnswer::No);
    driver.answerNextMessageBox(MessageBoxAnswer::No);
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    grid.exportToExcel();
    // Prints one line for each workbook. In xlrd cell type 1 is text and 2 a number, so "2 12.5 1
    // 12.50" shows that the amount was stored as a number and the decimal column as text.
    const char* script = R"(
import sys, xlrd
for path in sys.argv[1:]:
    s = xlrd.open_workbook(path).sheet_by_index(0)
    print(s.name, s.nrows, s.cell_type(1, 1), s.cell_value(1, 1), s.cell_type(1, 4), s.cell_value(1, 4),
          s.cell_value(0, 1))
)";
    int code = 0;
    const std::string out = spreadsheet_test::runPython(
        script, {real.folder + "/output.xls", real.folder + "/output_2.xls"}, code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_EQ(out, "Sheet1 5001 2 12.5 1 12.50 Amount<br>Due\nSheet1 2 2 12.5 1 12.50 Amount<br>Due\n");
    setGridExportServices(&services);
}

// Both exports in the program's own dialogs: a file left by an earlier export asks before it is
// replaced. No returns to the dialog (the workbook's name, or the folder of the piped file) with
// the file as it was; Yes replaces it.
TEST_F(GridExportTest, AnExportAsksBeforeItReplacesAFile) {
    // Puts the program's own dialogs in place of the scripted services, so the questions below are
    // asked in real dialogs.
    registerStandardDialogs();
    // The file dialog opens in the remembered directory. It is shared by the whole program, so it
    // is emptied again at the end.
    marlFileBrowser::setRememberedDirectory(marlString::fromUtf8(services.folder));
    addRow(L"a", L"1", L"", L"");
    const std::string book = services.folder + "/output.xls";
    const std::string piped = services.folder + "/TableData_Piped.txt";
    ASSERT_TRUE(TempHome::writeFile(book, "an earlier workbook"));
    ASSERT_TRUE(TempHome::writeFile(piped, "an earlier export"));
    // The next file dialog's steps; each box they bring up is answered in the order given.
    const auto inDialog = [&](std::vector<MessageBoxAnswer> answers,
                              const std::function<void(marlFileDialog&)>& steps) {
        // The answers and steps are captured by value, because the lambda runs after this helper
        // has returned. What the steps refer to are locals of the test, which are still there
        // then.
        driver.whenIdle([&, answers, steps] {
            auto* dialog = dynamic_cast<marlFileDialog*>(driver.activeWindow());
            ASSERT_NE(dialog, nullptr);
            for (MessageBoxAnswer answer : answers)
                driver.answerNextMessageBox(answer);
            steps(*dialog);
        });
    };

    // The workbook: No, then Cancel in the dialog that stayed open.
    inDialog({MessageBoxAnswer::No}, [&](marlFileDialog& dialog) {
        driver.click(&dialog.getOkButton());
        // No has only closed the question. The dialog has to be cancelled as well, or the export
        // would go on waiting for a name.
        EXPECT_FALSE(dialog.isClosed());
        driver.click(&dialog.getCancelButton());
    });
    grid.exportToExcel();
    EXPECT_EQ(TempHome::readFile(book), "an earlier workbook");
    // Yes: written (and not opened).
    inDialog({MessageBoxAnswer::Yes, MessageBoxAnswer::No, MessageBoxAnswer::Ok},
             [&](marlFileDialog& dialog) { driver.click(&dialog.getOkButton()); });
    grid.exportToExcel();
    // The planted text starts with "an e", so four other bytes show that the file was written
    // anew.
    EXPECT_EQ(TempHome::readFile(book).substr(0, 4), "\xD0\xCF\x11\xE0");

    // The piped file: No brings the folder dialog back; the other folder holds no such file.
    const std::string other = m_home.path("other");
    std::filesystem::create_directories(other);
    // Two dialogs are prepared for one export. After No the piped export asks for the folder again
    // in a second dialog, where the workbook's dialog had stayed open.
    inDialog({MessageBoxAnswer::No}, [&](marlFileDialog& dialog) {
        EXPECT_EQ(dialog.isFolderMode(), 1);
        driver.click(&dialog.getOkButton());
    });
    // The No here belongs to the offer to open the file: the other folder holds nothing to
    // replace, so no such question comes up.
    inDialog({MessageBoxAnswer::No}, [&](marlFileDialog& dialog) {
        dialog.browser.setDirectory(marlString::fromUtf8(other));
        driver.click(&dialog.getOkButton());
    });
    grid.exportToPipeDelimitedText();
    EXPECT_EQ(TempHome::readFile(piped), "an earlier export");
    EXPECT_TRUE(TempHome::fileExists(other + "/TableData_Piped.txt"));
    // Yes replaces it.
    inDialog({MessageBoxAnswer::Yes, MessageBoxAnswer::No}, [&](marlFileDialog& dialog) {
        // Set explicitly, so that the export returns to the folder with the planted file after the
        // last one went elsewhere.
        dialog.browser.setDirectory(marlString::fromUtf8(services.folder));
        driver.click(&dialog.getOkButton());
    });
    grid.exportToPipeDelimitedText();
    // Both files come from the same unchanged grid, so the replaced one must equal the one written
    // to the other folder.
    EXPECT_EQ(TempHome::readFile(piped), TempHome::readFile(other + "/TableData_Piped.txt"));

    std::vector<std::wstring> asked;
    for (const auto& prompt : driver.shownPrompts())
        if (prompt.text.find(L"already exists") != std::wstring::npos)
            asked.push_back(prompt.caption + L": " + prompt.text);
    const auto question = [](const std::wstring& name) {
        return L"Export: \"" + name + L"\" already exists. Do you want to replace it?";
    };
    // Four questions in all, a No and a Yes for each kind of export. A question about the other
    // folder's file would make a fifth.
    EXPECT_EQ(asked, (std::vector<std::wstring>{question(L"output.xls"), question(L"output.xls"),
                                                question(L"TableData_Piped.txt"),
                                                question(L"TableData_Piped.txt")}));
    marlFileBrowser::setRememberedDirectory(marlString());
    unregisterStandardDialogs();
}

} // namespace
