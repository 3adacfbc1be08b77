// Scripts "Print to File" for the next print: the print dialog's command, the file named in the
// file dialog, and the box that says where the file went.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "WindowTestDriver.h"
#include "marlApplication.h"
#include "marlApplicationHooks.h"
#include "marlPrinter.h"

class ScriptedFileChoice : public IOpenFileDialogHook {
public:
    static ScriptedFileChoice& instance() {
        static ScriptedFileChoice choice;
        return choice;
    }
    void chooseNext(const std::string& path) {
        m_paths.push_back(path);
        marlApplication::getInstance().setOpenFileDialogHook(this);
    }
    bool showOpenFileDialog(marlComponent*, std::vector<marlString>& files, bool, const marlString&,
                            const marlString& initialFileName, const marlString&,
                            const marlString& initialFolder) override {
        lastProposal = (initialFolder + L"/" + initialFileName).toUtf8();
        if (m_paths.empty()) {
            ADD_FAILURE() << "a file dialog that no test step expected";
            return false;
        }
        files.push_back(marlString::fromUtf8(m_paths.front()));
        m_paths.pop_front();
        return true;
    }
    std::string lastProposal; // the folder and name the dialog was opened with

private:
    std::deque<std::string> m_paths;
};

// `written`: the file is expected to be written, so the box that says where comes and is answered.
inline void printNextToFile(WindowTestDriver& driver, const std::string& path, bool written = true) {
    driver.chooseNextPopupItem(kPrintToFileCommand);
    ScriptedFileChoice::instance().chooseNext(path);
    if (written)
        driver.answerNextMessageBox(platform::MessageBoxAnswer::Ok);
}
