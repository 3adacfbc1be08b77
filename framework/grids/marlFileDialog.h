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
    // Before the dialog is shown: the file name field names the file to write in the browser's
    // folder, with the extension added when missing.
    void setSaveMode(const marlString& fileName, const marlString& extension);
    void setDialogTitle(const marlString& title) { m_title = title; }
    void getSelectedFiles(std::vector<marlString>& out) const;
    void acceptSelection();

    marlFileBrowser browser;
    marlLabel fileNameLabel;
    // A name (in the folder shown) or a path: a folder is browsed to, a file taken; in save mode the
    // file to write, with the extension added when missing. It holds the keyboard when the dialog
    // opens, and its Return is OK's.
    marlTextField fileNameField;

protected:
    void accept() override { acceptSelection(); }

private:
    // The field's text as a path: a name joins the folder shown.
    marlString typedPath() const;

    int m_folderMode = 0;
    bool m_saveMode = false;
    marlString m_extension;
    marlString m_title = L"Browse";
    // The file to write, or the typed file to open.
    marlString m_savePath;
};
