// A test's own installation, SQLite database, data folder and headless screen for the staff
// screens, with a frame to own their dialogs.
#pragma once

#include <string>
#include <vector>

#include "RecordTestDatabase.h"
#include "WindowTestDriver.h"
#include "marlFrame.h"

class StaffHostFrame : public marlFrame {
public:
    void windowCreated(WindowEvent&) override {}
};

class StaffTest : public RecordDatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Box captions and texts shown so far, each as caption "\n" text.
    std::vector<std::wstring> boxTexts() const;
    static void setSetting(const wchar_t* key, const std::string& value);
    std::string dataPath(const std::string& name) const { return m_home.dataFolder() + "/" + name; }

    WindowTestDriver driver;
    StaffHostFrame frame;
};
