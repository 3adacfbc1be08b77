#include "marlFileDialog.h"

#include "marlTablePanel.h"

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
    if (m_saveMode) {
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

void marlFileDialog::acceptSelection() {
    if (m_saveMode) {
        marlString name = fileNameField.getText();
        name.trim();
        // One name in the folder shown: a typed path could lead anywhere unseen.
        if (name.isEmpty() || name.str() == L"." || name.str() == L".." || name.indexOf(L"/", 0, true) >= 0) {
            showWarningMessage(L"Please enter the name of the file.", L"No file name");
            return;
        }
        const marlString ending = L"." + m_extension;
        if (!m_extension.isEmpty() && !name.endsWith(ending.c_str(), false))
            name += ending;
        marlString folder = browser.getDirectory();
        if (!folder.endsWith(L"/", false))
            folder += L"/";
        m_savePath = folder + name;
        closeWith(1);
        return;
    }
    std::vector<marlString> files;
    getSelectedFiles(files);
    if (!files.empty()) {
        closeWith(1);
        return;
    }
    showWarningMessage(L"No file(s) selected.", L"No selected file(s)");
}
