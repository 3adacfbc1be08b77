// The framework's own dialog for choosing files or, in folder mode, a folder.
#pragma once

#include "marlFileBrowser.h"
#include "marlLabel.h"
#include "marlStandardDialog.h"
#include "marlTextField.h"

#include <vector>

class marlFileDialog : public marlStandardDialog {
public:
    marlFileDialog();
    ~marlFileDialog() override;
    void windowCreated(WindowEvent& event) override;

    int setMultiSelect(int flag);
    // Before the dialog is shown: the layout depends on it.
    void setFolderMode(int flag);
    int isFolderMode() const { return m_folderMode; }
    void getSelectedFiles(std::vector<marlString>& out) const;
    void acceptSelection();

    marlFileBrowser browser;
    marlLabel fileNameLabel;
    // Shown for the look of a file dialog; its text is not read.
    marlTextField fileNameField;

protected:
    void accept() override { acceptSelection(); }
    void otherAction(ActionEvent& event) override;

private:
    int m_folderMode = 0;
};
