/*
 * Shows a file browser with a name field below it and turns what the user typed or picked into the
 * dialog's answer. OK and the browser's own action both end in acceptSelection, which tries the
 * typed text first and the browser's selection last. An accepted path goes into m_savePath before
 * the dialog closes, and getSelectedFiles reads it from there. Folder and save mode must be set
 * before windowCreated runs.
 */
#include "marlFileDialog.h"

#include "marlFile.h"
#include "marlMessageBox.h"
#include "marlTablePanel.h"

#include <filesystem>

namespace {
constexpr int kFill = marlTablePanel::FILL;
} // namespace

marlFileDialog::marlFileDialog() = default;

marlFileDialog::~marlFileDialog() = default;

int marlFileDialog::setMultiSelect(int flag) {
    browser.setMultiSelect(flag);
    return flag;
}

void marlFileDialog::setFolderMode(int flag) {
    m_folderMode = flag;
    browser.setFolderMode(flag);
}

void marlFileDialog::setSaveMode(const marlString& fileName, const marlString& extension) {
    m_saveMode = true;
    m_extension = extension;
    fileNameField.setText(fileName);
}

void marlFileDialog::getSelectedFiles(std::vector<marlString>& out) const {
    out.clear();
    // In save mode the browser's selection is never an answer, so the list stays empty until a
    // path is accepted.
    if (m_saveMode || !m_savePath.isEmpty()) {
        if (!m_savePath.isEmpty())
            out.push_back(m_savePath);
        return;
    }
    browser.getSelectedPaths(out);
}

void marlFileDialog::windowCreated(WindowEvent&) {
    beginContents(800, 520);
    setTitle(m_title);
    fileNameLabel.setText(L"File Name:");
    layoutPanel({20, 20, 20, 20}, {120, kFill, 20, 100, 5, 100}, {kFill, 10, 30});
    place(&browser, 0, 0, 6);
    if (!m_folderMode) {
        place(&fileNameLabel, 0, 2);
        place(&fileNameField, 1, 2);
    }
    place(&m_okButton, 3, 2);
    place(&m_cancelButton, 5, 2);
    browser.setAction([this] { acceptSelection(); });
}

// Text starting with a slash is a full path; "a.txt" with "/home" shown gives "/home/a.txt", and
// blank text stays empty so that callers can tell nothing was typed.
marlString marlFileDialog::typedPath() const {
    marlString name = fileNameField.getText();
    name.trim();
    if (name.isEmpty() || name.getCharAt(0) == L'/')
        return name;
    marlString folder = browser.getDirectory();
    if (!folder.endsWith(L"/", false))
        folder += L"/";
    return folder + name;
}

void marlFileDialog::acceptSelection() {
    std::error_code error;
    const marlString typed = typedPath();
    // A typed folder is browsed to, as a double click on it would.
    if (!typed.isEmpty() && std::filesystem::is_directory(typed.toUtf8(), error)) {
        browser.setDirectory(typed);
        // With the field emptied, the next OK acts on the selection instead of browsing to the
        // same folder again.
        fileNameField.setText(marlString());
        browser.repaint();
        return;
    }
    if (m_saveMode) {
        marlString name = fileNameField.getText();
        name.trim();
        const marlString last = marlFile::getFileName(typed);
        if (name.isEmpty() || last.isEmpty() || last.str() == L"." || last.str() == L"..") {
            showWarningMessage(L"Please enter the name of the file.", L"No file name");
            return;
        }
        // The ending is added before the folder and replace checks, so both see the final path:
        // "report" with extension "xls" is checked as "report.xls".
        marlString path = typed;
        const marlString ending = L"." + m_extension;
        if (!m_extension.isEmpty() && !path.endsWith(ending.c_str(), false))
            path += ending;
        const std::filesystem::path folder = std::filesystem::path(path.toUtf8()).parent_path();
        if (!std::filesystem::is_directory(folder, error)) {
            showWarningMessage(marlString(L"The folder ") + marlString::fromUtf8(folder.string()) +
                                   L" does not exist.",
                               L"No such folder");
            return;
        }
        // No leaves the dialog open for another name.
        if (!mayReplaceFile(this, path, m_title))
            return;
        m_savePath = path;
        closeWith(1);
        return;
    }
    if (!typed.isEmpty() && !m_folderMode) {
        // A typed name or path of a file is taken as it is.
        if (std::filesystem::is_regular_file(typed.toUtf8(), error)) {
            m_savePath = typed;
            closeWith(1);
            return;
        }
        showWarningMessage(marlString(L"The file ") + typed + L" does not exist.", L"No such file");
        return;
    }
    // Reached with an empty field, or in folder mode with text that is no folder; m_savePath is
    // normally empty here, so the browser answers.
    std::vector<marlString> files;
    getSelectedFiles(files);
    if (!files.empty()) {
        closeWith(1);
        return;
    }
    showWarningMessage(L"No file(s) selected.", L"No selected file(s)");
}
