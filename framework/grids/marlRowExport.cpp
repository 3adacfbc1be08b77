#include "marlRowExport.h"

#include "marlComponent.h"
#include "marlFile.h"
#include "marlGridHooks.h"
#include "marlMessageBox.h"
#include "marlShellOpen.h"
#include "marlUtf16.h"

#include <memory>
#include <string>

namespace {

constexpr int64_t kRowsPerWorkbook = 5000;

bool chooseExportFolder(marlComponent* owner, marlString& folder) {
    marlGridExportServices* services = getGridExportServices();
    if (!services || !services->chooseFolder(owner, folder) || folder.isEmpty())
        return false;
    if (!folder.endsWith(L"/", true))
        folder += L"/";
    return true;
}

// One line of the pipe-delimited file with its line end; row -1 is the header.
marlString pipeDelimitedLine(marlExportRows& rows, int64_t row) {
    marlString line;
    const int columns = rows.exportColumnCount();
    for (int i = 0; i < columns; ++i) {
        if (i)
            line += L"|";
        line += row < 0 ? rows.exportCaption(i) : rows.exportValue(row, i);
    }
    return line + L"\r\n";
}

} // namespace

void exportRowsToExcel(marlComponent* owner, marlExportRows& rows) {
    const int64_t count = rows.exportRowCount();
    if (count <= 0) {
        owner->showErrorMessage(L"No data to export", L"Nothing to export");
        return;
    }
    marlGridExportServices* services = getGridExportServices();
    marlString first;
    if (!services || !services->chooseExportFile(owner, L"output", L"xls", first) || first.isEmpty())
        return;
    // More rows than a workbook takes go on in "<name>_2.xls", "<name>_3.xls", ...
    const std::wstring& whole = first.str();
    const std::size_t slash = whole.rfind(L'/');
    const std::size_t dot = whole.rfind(L'.');
    const bool dotted = dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash);
    const marlString stem(dotted ? whole.substr(0, dot) : whole);
    const marlString ending(dotted ? whole.substr(dot) : std::wstring());
    const marlString folder(slash == std::wstring::npos ? std::wstring() : whole.substr(0, slash + 1));
    const int columns = rows.exportColumnCount();
    int64_t written = 0;
    int files = 0;
    while (written < count) {
        std::unique_ptr<marlGridWorkbook> book = services->createWorkbook();
        const marlString path = files == 0 ? first : stem + L"_" + marlString::fromInt(files + 1) + ending;
        if (!book) {
            owner->showErrorMessage(marlString(L"Error saving output file: ") + path,
                                    L"Make sure the specified folder exists and/or accessible");
            return;
        }
        book->newWorkbook();
        const marlString sheet = book->getSheetName(0);
        for (int i = 0; i < columns; ++i)
            book->setCellText(sheet, 0, i, rows.exportCaption(i));
        for (int r = 1; r <= kRowsPerWorkbook && written < count; ++r, ++written) {
            for (int i = 0; i < columns; ++i) {
                const marlString value = rows.exportValue(written, i);
                if (value.isEmpty())
                    continue;
                if (rows.exportIsNumber(i))
                    book->setCellNumber(sheet, r, i, value.toDouble(-1));
                else
                    book->setCellText(sheet, r, i, value);
            }
        }
        files += 1;
        if (!book->saveAs(path)) {
            owner->showErrorMessage(marlString(L"Error saving output file: ") + path,
                                    L"Make sure the specified folder exists and/or accessible");
            return;
        }
        if (owner->askQuestion(L"Would you like the program to automatically open the exported file",
                               L"View output file", QuestionYesNo) == AnswerYes)
            openWithShell(path);
    }
    if (files > 0)
        owner->showInfoMessage(marlString::fromInt(files) + L" file(s) exported to folder: " + folder,
                               L"Export completed");
}

void exportRowsToPipeDelimitedText(marlComponent* owner, marlExportRows& rows) {
    if (rows.exportRowCount() <= 0 || rows.exportColumnCount() <= 0) {
        owner->showErrorMessage(L"No data to export", L"Nothing to export");
        return;
    }
    marlString folder;
    marlString path;
    // A file left by an earlier export is replaced only when the user says so; No asks for the
    // folder again.
    do {
        if (!chooseExportFolder(owner, folder))
            return;
        path = folder + L"TableData_Piped.txt";
    } while (!mayReplaceFile(owner, path, L"Export"));
    marlFile file;
    if (!file.create(path, false)) {
        owner->showErrorMessage(L"Error creating the output file", L"");
        return;
    }
    // Line by line, as the rows are read.
    std::string bytes;
    auto writeLine = [&](const marlString& line) {
        bytes.clear();
        appendUtf16LeBytes(bytes, line);
        return file.write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    };
    bool ok = writeLine(pipeDelimitedLine(rows, -1));
    const int64_t count = rows.exportRowCount();
    for (int64_t row = 0; ok && row < count; ++row)
        ok = writeLine(pipeDelimitedLine(rows, row));
    file.close();
    if (!ok) {
        owner->showErrorMessage(L"Error creating the output file", L"");
        return;
    }
    if (owner->askQuestion(marlString(L"File(s) saved as : ") + path + L"\nWould you like to open it now?",
                           L"View output file", 5) == 1)
        openWithShell(path);
}
