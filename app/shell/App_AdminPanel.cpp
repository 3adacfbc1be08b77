/*
 * Shows the admin card and opens the screen behind each button. The constructor filters the entry
 * table by edition and by available screens, then places the surviving buttons in a grid. A click
 * goes through press, which checks the right and then exits, shows a popup menu or opens a screen.
 * The set of buttons is fixed at construction, whereas rights and registered openers are looked up
 * again at each press.
 */
#include "App_AdminPanel.h"

#include "App_CustomerHistoryReport.h"
#include "App_Software.h"
#include "EmployeePermissionsRecord.h"
#include "LoanCalculator.h"
#include "ShellImages.h"
#include "ShellSlots.h"
#include "UserRights.h"
#include "marlGlobalServices.h"
#include "marlPopupMenu.h"
#include "marlValueTypes.h"
#include "marlWindow.h"

namespace {

constexpr int F = marlTablePanel::FILL;

// Compared as marlString because == on two wchar_t pointers would compare addresses, not text.
bool isBuiltIn(const wchar_t* key) {
    const marlString screen(key);
    return screen == marlString(kLoanCalculatorScreen) || screen == marlString(kCustomerHistoryScreen) ||
           screen == marlString(kSystemCalculatorScreen);
}

bool isAvailable(const wchar_t* key) {
    return key != nullptr && (isBuiltIn(key) || findAdminScreen(marlString(key)) != nullptr);
}

} // namespace

App_AdminPanel::App_AdminPanel() {
    // The buttons must exist first, since the layout walks m_buttons.
    createButtons();
    layoutAdminButtons();
}

App_AdminPanel::~App_AdminPanel() = default;

void App_AdminPanel::createButtons() {
    m_title.setText(L"Settings");
    m_title.setAlignment(AlignCentre);
    m_title.setFont(marlString(), 24, 1, 0);
    const App_Software& software = App_Software::getInstance();
    for (const AdminPanelEntry& entry : adminPanelEntries()) {
        if (!entry.shown(software))
            continue;
        PlacedButton placed;
        placed.entry = &entry;
        for (const AdminPopupEntry& item : entry.popup)
            if (isAvailable(item.screen))
                placed.popupEntries.push_back(&item);
        // An exit is offered as it is, a plain entry when its screen can be opened, and a popup
        // when at least one item can. An item that cannot be opened is missing from the menu.
        const bool offered =
            entry.exit || (entry.popup.empty() ? isAvailable(entry.screen) : !placed.popupEntries.empty());
        if (!offered)
            continue;
        placed.button = std::make_unique<marlButton>();
        marlButton& button = *placed.button;
        const bool cellular = entry.cellularCaption && software.isCellularEdition();
        button.setText(cellular ? entry.cellularCaption : entry.caption);
        button.setImage(shellImagePath(entry.image), 1);
        // One press, one screen: the second click of a double click must not open it again.
        button.setSinglePress(1);
        // The size is read before push_back, so it is the index this button is about to get. An
        // index is captured because a reference into the vector would dangle when it grows.
        button.setAction([this, index = m_buttons.size()] { press(m_buttons[index]); });
        m_buttons.push_back(std::move(placed));
    }
}

void App_AdminPanel::layoutAdminButtons() {
    setGaps(0, 0);
    // Eleven columns: the odd ones fill and hold buttons, the even ones are gaps and margins. The
    // rows follow suit: row 0 is the title, then ten filling rows at 1, 3 and so on to 19 with
    // 5-high gaps between them, and a last filling row at 20.
    for (int width : {25, F, 10, F, 10, F, 10, F, 10, F, 25})
        addColumn(width, -1);
    addRow(80, -1);
    for (int row = 0; row < 10; ++row) {
        addRow(F, -1);
        if (row < 9)
            addRow(5, -1);
    }
    addRow(F, -1);
    addComponent(&m_title, 0, 0, 11, 1, -1);
    for (PlacedButton& placed : m_buttons)
        addComponent(placed.button.get(), placed.entry->column, placed.entry->row, 1, 1, -1);
}

// Compares the text shown, ignoring case, so in the cellular edition the supplier button is found
// under its cellular caption. The panel keeps ownership of the button.
marlButton* App_AdminPanel::findButton(const marlString& caption) const {
    for (const PlacedButton& placed : m_buttons)
        if (placed.button->getText().equalsIgnoreCase(caption))
            return placed.button.get();
    return nullptr;
}

void App_AdminPanel::press(const PlacedButton& placed) {
    const AdminPanelEntry& entry = *placed.entry;
    // Read afresh at each press: the shell drops the cached rights at every login and log-out.
    if (entry.right != nullptr && getUserRights().*entry.right == 0) {
        showErrorMessage(kUnauthorizedText, kUnauthorizedTitle);
        return;
    }
    if (entry.exit) {
        if (m_exitListener)
            m_exitListener->exitRequested(getId());
        return;
    }
    if (!entry.popup.empty()) {
        choosePopupEntry(placed);
        return;
    }
    openScreen(entry.screen);
}

void App_AdminPanel::choosePopupEntry(const PlacedButton& placed) {
    marlPopupMenu menu;
    bool listed = false;
    for (const AdminPopupEntry* item : placed.popupEntries) {
        // A separator needs an item above it: if Setup is not available, Schedule comes first in
        // the Employees menu and gets none.
        if (item->startsGroup && listed)
            menu.addSeparator();
        menu.addItem(item->caption, item->id, 1);
        listed = true;
    }
    const marlButton& button = *placed.button;
    // The menu opens at the button's lower left corner: with y 100 and height 40 that is 140,
    // converted to screen coordinates before show.
    marlPoint corner(button.getX(), button.getY() + button.getHeight());
    clientToScreen(corner);
    const int chosen = menu.show(corner.getX(), corner.getY(), getOwnerWindow());
    for (const AdminPopupEntry* item : placed.popupEntries)
        if (chosen != 0 && item->id == chosen)
            openScreen(item->screen);
}

// The panel's own screens are tried before the registry. A key whose opener has been removed since
// the button was made does nothing.
void App_AdminPanel::openScreen(const wchar_t* key) {
    const marlString screen(key);
    if (screen == marlString(kLoanCalculatorScreen)) {
        LoanCalculator calculator;
        calculator.showModal(this);
    } else if (screen == marlString(kCustomerHistoryScreen)) {
        // Braces are needed: with round brackets this line would declare a function instead of a
        // report.
        App_CustomerHistoryReport report{marlString()};
        report.showModal(this);
    } else if (screen == marlString(kSystemCalculatorScreen)) {
        marlString program;
        if (!launchCalculator(program))
            showWarningMessage(L"The calculator program \"" + program +
                                   L"\" could not be started. The setting CalculatorProgram of the "
                                   L"Installation section names the one to use.",
                               L"Standard Calculator");
    } else if (const AdminScreenOpener* open = findAdminScreen(screen)) {
        (*open)(*this);
    }
}
