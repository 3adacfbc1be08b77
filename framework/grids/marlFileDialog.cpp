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

void marlFileDialog::getSelectedFiles(std::vector<marlString>& out) const {
    out.clear();
    browser.getSelectedPaths(out);
}

void marlFileDialog::windowCreated(WindowEvent&) {
    beginContents(800, 520);
    setTitle(L"Browse");
    fileNameLabel.setText(L"File Name:");
    layoutPanel({20, 20, 20, 20}, {120, kFill, 20, 100, 5, 100}, {kFill, 10, 30});
    place(&browser, 0, 0, 6);
    if (!m_folderMode) {
        place(&fileNameLabel, 0, 2);
        place(&fileNameField, 1, 2);
    }
    place(&m_okButton, 3, 2);
    place(&m_cancelButton, 5, 2);
    browser.setActionHandler(this);
}

void marlFileDialog::otherAction(ActionEvent& event) {
    if (event.getSourceId() == browser.getId())
        acceptSelection();
}

void marlFileDialog::acceptSelection() {
    std::vector<marlString> files;
    getSelectedFiles(files);
    if (!files.empty()) {
        closeWith(1);
        return;
    }
    showWarningMessage(L"No file(s) selected.", L"No selected file(s)");
}
