// The grid's export of every row: Excel workbooks of at most 5000 rows each, and one
// pipe-delimited text file in UTF-16LE.
#include "marlGrid.h"

#include "marlFile.h"
#include "marlGridHooks.h"
#include "marlShellOpen.h"
#include "marlUtf16.h"

#include <string>

namespace {

constexpr int64_t kRowsPerWorkbook = 5000;

// Concealed values leave the grid as one star per character.
marlString exportedValue(const marlGridColumn& column, const marlString& value) {
    if (column.type != kGridConcealed)
        return value;
    marlString stars;
    stars.assignRepeated(L'*', value.length());
    return stars;
}

bool chooseExportFolder(marlComponent* owner, marlString& folder) {
    marlGridExportServices* services = getGridExportServices();
    if (!services || !services->chooseFolder(owner, folder) || folder.isEmpty())
        return false;
    if (!folder.endsWith(L"/", true))
        folder += L"/";
    return true;
}

} // namespace

marlString marlGrid::pipeDelimitedLine(int64_t row) {
    marlString line;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (i)
            line += L"|";
        if (row < 0) {
            line += m_columns[i].caption;
            continue;
        }
        marlString value;
        getValueByColumnName(row, m_columns[i].name, value);
        line += exportedValue(m_columns[i], value);
    }
    return line + L"\r\n";
}

void marlGrid::exportToExcel() {
    const int64_t count = sourceGetRowCount();
    if (count <= 0) {
        showErrorMessage(L"No data to export", L"Nothing to export");
        return;
    }
    marlString folder;
    if (!chooseExportFolder(this, folder))
        return;
    marlGridExportServices* services = getGridExportServices();
    int64_t written = 0;
    int files = 0;
    while (written < count) {
        std::unique_ptr<marlGridWorkbook> book = services->createWorkbook();
        marlString path;
        path.format(L"%soutput_%d.xls", folder.c_str(), files + 1);
        if (!book) {
            showErrorMessage(marlString(L"Error saving output file: ") + path,
                             L"Make sure the specified folder exists and/or accessible");
            return;
        }
        book->newWorkbook();
        const marlString sheet = book->getSheetName(0);
        for (size_t i = 0; i < m_columns.size(); ++i)
            book->setCellText(sheet, 0, static_cast<int>(i), m_columns[i].caption);
        for (int r = 1; r <= kRowsPerWorkbook && written < count; ++r, ++written) {
            for (size_t i = 0; i < m_columns.size(); ++i) {
                marlString value;
                getValueByColumnName(written, m_columns[i].name, value);
                if (value.isEmpty())
                    continue;
                if (m_columns[i].type == kGridAmount)
                    book->setCellNumber(sheet, r, static_cast<int>(i), value.toDouble(-1));
                else
                    book->setCellText(sheet, r, static_cast<int>(i), exportedValue(m_columns[i], value));
            }
        }
        files += 1;
        if (!book->saveAs(path)) {
            showErrorMessage(marlString(L"Error saving output file: ") + path,
                             L"Make sure the specified folder exists and/or accessible");
            return;
        }
        if (askQuestion(L"Would you like the program to automatically open the exported file",
                        L"View output file", 5) == 1)
            openWithShell(path);
    }
    if (files > 0)
        showInfoMessage(marlString::fromInt(files) + L" file(s) exported to folder: " + folder,
                        L"Export completed");
}

void marlGrid::exportToPipeDelimitedText() {
    if (sourceGetRowCount() <= 0 || m_columns.empty()) {
        showErrorMessage(L"No data to export", L"Nothing to export");
        return;
    }
    marlString folder;
    if (!chooseExportFolder(this, folder))
        return;
    const marlString path = folder + L"TableData_Piped.txt";
    marlFile file;
    if (!file.create(path, false)) {
        showErrorMessage(L"Error creating the output file", L"");
        return;
    }
    // Line by line, as the rows are read.
    std::string bytes;
    auto writeLine = [&](const marlString& line) {
        bytes.clear();
        appendUtf16LeBytes(bytes, line);
        return file.write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    };
    bool ok = writeLine(pipeDelimitedLine(-1));
    const int64_t count = sourceGetRowCount();
    for (int64_t row = 0; ok && row < count; ++row)
        ok = writeLine(pipeDelimitedLine(row));
    file.close();
    if (!ok) {
        showErrorMessage(L"Error creating the output file", L"");
        return;
    }
    if (askQuestion(marlString(L"File(s) saved as : ") + path + L"\nWould you like to open it now?",
                    L"View output file", 5) == 1)
        openWithShell(path);
}
