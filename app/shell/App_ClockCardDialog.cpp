#include "App_ClockCardDialog.h"

#include "Authentication.h"
#include "ClockInOutRecord.h"
#include "EmployeeRecord.h"
#include "ShellImages.h"
#include "marlDates.h"
#include "marlTablePanel.h"

namespace {

constexpr int F = marlTablePanel::FILL;

} // namespace

App_ClockCardDialog::App_ClockCardDialog(int mode) : m_mode(mode ? 1 : 0) {
    setTitle(m_mode ? L"Clock In..." : L"Clock Out...");
}

App_ClockCardDialog::~App_ClockCardDialog() = default;

void App_ClockCardDialog::windowCreated(WindowEvent&) {
    setSize(300, 250);
    setCentered(1);
    m_userNameLabel.setText(L"User Name:");
    m_userNameLabel.setAlignment(AlignLeft);
    m_passwordLabel.setText(L"Password:");
    m_passwordLabel.setAlignment(AlignLeft);
    m_password.setPasswordMode();
    m_actionButton.setText(m_mode ? L"Clock In" : L"Clock Out");
    m_actionButton.setAction([this] { clockInOrOut(); });
    m_cancelButton.setText(L"Cancel");
    m_cancelButton.setImage(shellImagePath(L"cancel.gif"), 0);
    m_cancelButton.setAction([this] { closeWindow(); });

    marlTablePanel* panel = getContentPanel();
    if (!panel)
        return;
    panel->setMargins(20, 20, 20, 20);
    for (int width : {F, 90, 90})
        panel->addColumn(width, -1);
    for (int height : {25, 25, 25, 25, 15, 30})
        panel->addRow(height, -1);
    panel->addComponent(&m_userNameLabel, 0, 0, 3, 1, -1);
    panel->addComponent(&m_userName, 0, 1, 3, 1, -1);
    panel->addComponent(&m_passwordLabel, 0, 2, 3, 1, -1);
    panel->addComponent(&m_password, 0, 3, 3, 1, -1);
    panel->addComponent(&m_actionButton, 1, 5, 1, 1, -1);
    panel->addComponent(&m_cancelButton, 2, 5, 1, 1, -1);
}

void App_ClockCardDialog::clockIn(const marlString& employeeId, const marlString& today,
                                  const marlString& now, bool closeOnFailure) {
    ClockInOutRecord row;
    row.ClockInDate = today;
    row.ClockInTime = now;
    row.ClockedInEmployeeID = employeeId;
    marlString error;
    if (row.save(error)) {
        showInfoMessage(L"You are now clocked-in", L"Successful");
        closeWindow();
        return;
    }
    showErrorMessage(error, L"Error clocking in the user");
    if (closeOnFailure)
        closeWindow();
}

void App_ClockCardDialog::clockInOrOut() {
    const marlString userName = m_userName.getText();
    if (userName.isEmpty()) {
        showWarningMessage(L"Please select/enter your user name", L"Error");
        return;
    }
    if (isBuiltInAdministratorName(userName)) {
        marlString name = builtInAdministratorName();
        showWarningMessage(L"The " + name.toUpper() + L" user cannot clock in or out", marlString());
        return;
    }
    EmployeeRecord employee;
    if (!authenticateUser(userName, m_password.getText(), employee)) {
        showErrorMessage(L"Invalid password", L"User/Password mismatch");
        return;
    }
    // Date and time of one clock reading, so a clock-in at midnight never gets the wrong day.
    marlString stamp;
    getCurrentTimestamp(stamp);
    const marlString today = stamp.left(8);
    const marlString time = stamp.str().size() > 8 ? marlString(stamp.str().substr(8)) : marlString();
    if (time.length() < 6) {
        showWarningMessage(L"Error retrieving the current system time!", L"System Error");
        return;
    }
    const marlString now = time.left(4);

    ClockInOutRecord row;
    if (!row.loadTodayByEmployee(employee.marluid)) {
        if (m_mode) {
            clockIn(employee.marluid, today, now, true);
        } else {
            showErrorMessage(L"This user is not clocked in.", L"Cannot clock out user");
        }
        return;
    }
    if (m_mode) {
        if (row.ClockOutTime.isEmpty()) {
            showErrorMessage(L"This user has already clocked in", marlString());
            closeWindow();
        } else {
            clockIn(employee.marluid, today, now, false);
        }
        return;
    }
    if (row.isClockedOut()) {
        showErrorMessage(L"This user is not currently clocked in", marlString());
        closeWindow();
        return;
    }
    row.ClockOutDate = today;
    row.ClockOutTime = now;
    marlString error;
    if (!row.save(error)) {
        showErrorMessage(error, L"Error clocking out the user");
        return;
    }
    showInfoMessage(L"You are now clocked-out", L"Successful");
    closeWindow();
}

// Each control carries its own action.
void App_ClockCardDialog::actionPerformed(ActionEvent&) {}
