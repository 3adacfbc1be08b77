// The main frame's "Admin" card: the title "Settings" over a grid of icon buttons, one per
// set-up screen, history and report that this edition offers and some library registered.
// Each press checks the user's right first; "Exit Administration" hands back to the frame.
#pragma once

#include "AdminPanelEntries.h"
#include "ShellListeners.h"
#include "marlButton.h"
#include "marlHandlers.h"
#include "marlLabel.h"
#include "marlTablePanel.h"

#include <memory>
#include <vector>

class App_AdminPanel : public marlTablePanel {
public:
    struct PlacedButton {
        const AdminPanelEntry* entry = nullptr;
        std::unique_ptr<marlButton> button;
        // The popup entries whose screens are there, in order.
        std::vector<const AdminPopupEntry*> popupEntries;
    };

    App_AdminPanel();
    ~App_AdminPanel() override;

    void setExitEventListener(ExitEventListener* listener) { m_exitListener = listener; }

    marlLabel& titleLabel() { return m_title; }
    const std::vector<PlacedButton>& buttons() const { return m_buttons; }
    // The button with that caption, or null.
    marlButton* findButton(const marlString& caption) const;

private:
    void createButtons();
    void layoutAdminButtons();
    void press(const PlacedButton& placed);
    void choosePopupEntry(const PlacedButton& placed);
    void openScreen(const wchar_t* key);

    ExitEventListener* m_exitListener = nullptr;
    marlLabel m_title;
    std::vector<PlacedButton> m_buttons;
};
