// A test's own installation, SQLite database with every table, headless screen and a host frame
// that the set-up screens open over; the built-in administrator is logged in.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "EmployeePermissionsRecord.h"
#include "RecordTestDatabase.h"
#include "WindowTestDriver.h"
#include "marlDialog.h"
#include "marlFrame.h"

class SetupHostFrame : public marlFrame {
public:
    void windowCreated(WindowEvent&) override {}
};

class SetupTest : public RecordDatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the dialog modally over the host frame with the steps inside its loop.
    void run(marlDialog& dialog, std::function<void()> steps);
    void typeInto(marlComponent* field, const std::wstring& text);
    // Empties a field by selecting its text and deleting it.
    void clearField(marlComponent* field);

    void logInAdministrator();
    // An employee whose permissions row grants only the named right (or none for null).
    void logInEmployee(bool EmployeePermissionsRecord::*right);

    // Captions and texts of the boxes shown so far, as "caption\ntext".
    std::vector<std::wstring> boxTexts() const;

    WindowTestDriver driver;
    SetupHostFrame frame;
};
