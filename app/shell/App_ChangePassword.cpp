#include "App_ChangePassword.h"

#include "AdminLoginRecord.h"
#include "Authentication.h"
#include "EmployeeRecord.h"
#include "ShellImages.h"
#include "marlApplication.h"
#include "marlTablePanel.h"

#include <algorithm>

namespace {

constexpr int F = marlTablePanel::FILL;

marlString trimmedText(const marlTextField& field) {
    marlString text = field.getText();
    return text.trim();
}

} // namespace

App_ChangePassword::App_ChangePassword() {
    setTitle(L"Change Password");
    // The administrator's name is stored as typed; a new password goes to the administrator's or
    // to an employee's row, so it takes no more than the narrower column holds.
    m_userName.setMaxLength(AdminLoginRecord::columnWidth(L"UserName"));
    const int password =
        std::min(AdminLoginRecord::columnWidth(L"Password"), EmployeeRecord::columnWidth(L"Password"));
    m_newPassword.setMaxLength(password);
    m_confirmation.setMaxLength(password);
}

App_ChangePassword::~App_ChangePassword() = default;

void App_ChangePassword::windowCreated(WindowEvent&) {
    setSize(400, 240);
    setCentered(1);
    setHandlesEnterKey(1);
    setHandlesEscapeKey(1);
    result = 0;
    const wchar_t* texts[] = {L"User Name:", L"Current Password:", L"New Password:",
                              L"Confirm New Password:"};
    marlTextField* fields[] = {&m_userName, &m_currentPassword, &m_newPassword, &m_confirmation};
    for (int i = 0; i < 4; ++i) {
        m_labels[i].setText(texts[i]);
        m_labels[i].setAlignment(AlignRight);
    }
    for (int i = 1; i < 4; ++i)
        fields[i]->setPasswordMode();
    m_userName.setText(marlApplication::getInstance().getLoggedInUserName());
    m_okButton.setText(L"OK");
    m_okButton.setImage(shellImagePath(L"ok.gif"), 0);
    m_okButton.setAction([this] { changePassword(); });
    m_cancelButton.setText(L"Cancel");
    m_cancelButton.setImage(shellImagePath(L"cancel.gif"), 0);
    m_cancelButton.setAction([this] { closeWindow(); });

    marlTablePanel* panel = getContentPanel();
    if (!panel)
        return;
    panel->setMargins(20, 20, 20, 20);
    for (int width : {F, F, 90, 90})
        panel->addColumn(width, -1);
    for (int height : {30, 30, 30, 30, 10, 30})
        panel->addRow(height, -1);
    for (int row = 0; row < 4; ++row) {
        panel->addComponent(&m_labels[row], 0, row, 2, 1, -1);
        panel->addComponent(fields[row], 2, row, 2, 1, -1);
    }
    panel->addComponent(&m_okButton, 2, 5, 1, 1, -1);
    panel->addComponent(&m_cancelButton, 3, 5, 1, 1, -1);
    focusComponent(&m_currentPassword);
}

void App_ChangePassword::changePassword() {
    const marlString userName = trimmedText(m_userName);
    if (userName.isEmpty()) {
        showWarningMessage(L"You did not enter a user name.", marlString());
        return;
    }
    const bool administrator = isBuiltInAdministratorName(userName);
    AdminLoginRecord admin;
    EmployeeRecord employee;
    marlString expected;
    if (administrator) {
        // Without a row the record keeps the installation's default login.
        admin.loadActive();
        expected = admin.Password;
    } else {
        if (!employee.loadByUserName(userName)) {
            showWarningMessage(L"Error loading the information of the selected user!", L"Database Error");
            return;
        }
        expected = employee.Password;
    }
    if (!m_currentPassword.getText().equalsIgnoreCase(expected)) {
        showWarningMessage(L"Invalid password. Please re-enter your old password.", marlString());
        return;
    }
    const marlString newPassword = trimmedText(m_newPassword);
    if (newPassword.isEmpty()) {
        showWarningMessage(L"You did not enter a new password.", marlString());
        return;
    }
    if (!trimmedText(m_confirmation).equalsIgnoreCase(newPassword)) {
        showWarningMessage(L"The (confirm) password you entered does not match the new password.",
                           marlString());
        return;
    }
    marlString error;
    int saved = 0;
    if (administrator) {
        admin.UserName = userName;
        admin.Password = newPassword;
        saved = admin.save(error);
    } else {
        employee.Password = newPassword;
        saved = employee.save(error);
    }
    if (!saved) {
        showWarningMessage(L"Error updating the password.", marlString());
        return;
    }
    showInfoMessage(L"Your password has been changed. The new password becomes effective on your next login.",
                    L"Password change confirmed");
    result = 1;
    closeWindow();
}

void App_ChangePassword::onDefaultAction() {
    changePassword();
}

void App_ChangePassword::onCancel() {
    closeWindow();
}

// Each control carries its own action.
void App_ChangePassword::actionPerformed(ActionEvent&) {}
