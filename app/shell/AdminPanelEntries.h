// The admin card's buttons: where each stands, what it shows, which edition offers it, the
// right it needs and the screen it opens (by the key its library registers it under).
#pragma once

#include <vector>

class App_Software;
class EmployeePermissionsRecord;

using AdminRight = bool EmployeePermissionsRecord::*;

struct AdminPopupEntry {
    const wchar_t* caption = nullptr;
    int id = 0;
    const wchar_t* screen = nullptr;
    // A separator goes before the entry when an entry of an earlier group is listed.
    int startsGroup = 0;
};

struct AdminPanelEntry {
    int column = 0;
    int row = 0;
    const wchar_t* caption = nullptr;
    // The caption in the cellular edition, when it differs.
    const wchar_t* cellularCaption = nullptr;
    const wchar_t* image = nullptr;
    bool (*shown)(const App_Software& software) = nullptr;
    // Null: open to every user.
    AdminRight right = nullptr;
    // Null for the exit and for popups.
    const wchar_t* screen = nullptr;
    std::vector<AdminPopupEntry> popup;
    int exit = 0;
};

// The screens the panel opens itself; every other key must be registered.
inline constexpr const wchar_t* kLoanCalculatorScreen = L"LoanCalculator";
inline constexpr const wchar_t* kCustomerHistoryScreen = L"App_CustomerHistoryReport";
inline constexpr const wchar_t* kSystemCalculatorScreen = L"launchCalculator";

const std::vector<AdminPanelEntry>& adminPanelEntries();
