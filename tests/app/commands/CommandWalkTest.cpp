// Every command the program offers, in each edition, pressed once by the administrator: each
// toolbar button of the customer screen and of the edition's dashboard, each admin panel button
// and each entry of its menus. Each must open a window, show a message or change the screen;
// none may be offered without an action, and none may bring the program down.
#include "App_CustomerDashboard.h"
#include "App_Software.h"
#include "ProgramLibraries.h"
#include "ShellStartupSteps.h"
#include "ShellTestFixture.h"
#include "ToviPOSMainFrame.h"
#include "marlButton.h"
#include "marlContainer.h"
#include "marlGrid.h"
#include "marlInstallation.h"
#include "marlToolBar.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class EditionForTest : public App_Software {
public:
    static void set(const wchar_t* name) {
        void (App_Software::*setter)(const marlString&) = &EditionForTest::setEditionName;
        (App_Software::getInstance().*setter)(marlString(name));
    }
};

const wchar_t* const kEditions[] = {L"ToviSalon",  L"ToviRetail",    L"ToviRestaurant", L"ToviGasStation",
                                    L"ToviRental", L"ToviWholesale", L"ToviJewelry",    L"ToviCellular"};

// What one press brought up.
struct Outcome {
    std::vector<std::string> windows;
    std::vector<std::string> messages; // boxes and menus the press showed, and loops left waiting
    bool screenChanged = false;
    bool acted() const { return screenChanged || !windows.empty() || !messages.empty(); }
    std::string text() const {
        std::string out;
        for (const std::string& w : windows)
            out += "[" + w + "] ";
        for (const std::string& m : messages)
            out += "<" + m + "> ";
        return out + (screenChanged ? "(screen changed)" : "");
    }
};

struct Command {
    std::string name;
    std::function<void()> press;
};

class CommandWalkTest : public ShellDatabaseTest {
protected:
    void SetUp() override {
        ShellDatabaseTest::SetUp();
        installEveryLibrary();
        runStartupSteps();
        // No desktop calculator here: its command says so.
        marlInstallation::getInstance().setValue(L"CalculatorProgram", L"no-such-calculator");
    }
    void TearDown() override {
        frame.reset();
        platform::headless::setFailureHandler([](const std::string& text) { ADD_FAILURE() << text; });
        EditionForTest::set(L"ToviSalon");
        ShellDatabaseTest::TearDown();
    }
    void start(const wchar_t* edition) {
        frame.reset();
        EditionForTest::set(edition);
        frame = std::make_unique<ToviPOSMainFrame>();
        ASSERT_EQ(frame->showFrame(), 1);
        logIn();
    }
    void logIn() {
        frame->loginPanel().userNameField().setText(L"TOVIADMIN");
        frame->loginPanel().passwordField().setText(L"TOVIADMIN");
        driver.click(&frame->loginPanel().loginButton());
        ASSERT_EQ(frame->isLoggedIn(), 1);
    }
    std::string card() { return narrow(frame->cardPanel().getCurrentName()); }
    // Back on the main card, logged in, after a press that led elsewhere.
    void backToMain(const std::string& mainCard) {
        if (!frame->isLoggedIn())
            logIn();
        if (card() != mainCard)
            frame->exitRequested(frame->adminPanel().getId());
    }

    // Runs the press; every window it opens is noted and closed, every box and menu noted and
    // dismissed.
    Outcome run(const std::function<void()>& press) {
        Outcome outcome;
        platform::headless::clearScript();
        platform::headless::setFailureHandler(
            [&outcome](const std::string& text) { outcome.messages.push_back(text); });
        const std::string before = card();
        const int loggedIn = frame->isLoggedIn();
        std::vector<std::string> titlesBefore;
        gridTitles(&frame->customerScreen(), titlesBefore);
        std::function<void()> closeWhatOpened;
        closeWhatOpened = [&] {
            for (marlWindow* window : driver.windows()) {
                if (window == frame.get())
                    continue;
                marlString title;
                window->getTitle(title);
                outcome.windows.push_back(narrow(title));
                driver.whenIdle(closeWhatOpened); // for what closing it opens
                driver.closeWindow(window);
                return;
            }
        };
        driver.whenIdle(closeWhatOpened);
        press();
        driver.pump();
        platform::headless::clearScript();
        platform::headless::setFailureHandler([](const std::string& text) { ADD_FAILURE() << text; });
        std::vector<std::string> titlesAfter;
        gridTitles(&frame->customerScreen(), titlesAfter);
        outcome.screenChanged =
            card() != before || frame->isLoggedIn() != loggedIn || titlesAfter != titlesBefore;
        // A loop left waiting with nothing to do was told to quit: that is the window noted.
        return outcome;
    }

    static void addToolBar(std::vector<Command>& commands, const std::string& where, marlToolBar& toolBar) {
        marlToolBar* bar = &toolBar;
        const auto send = [bar](int code) {
            return [bar, code] {
                ActionEvent event;
                event.setSourceId(bar->getId());
                event.setCode(code);
                bar->fireActionEvent(event);
            };
        };
        for (const auto& item : toolBar.getItems()) {
            if (!item.enabled || item.commandId == 0)
                continue;
            const std::string name = where + " \"" + narrow(item.caption) + "\"";
            if (item.kind == marlToolBar::kButton)
                commands.push_back({name, send(item.commandId)});
            else if (item.kind == marlToolBar::kPopupButton)
                for (const auto& entry : item.entries)
                    if (entry.enabled)
                        commands.push_back(
                            {name + " > \"" + narrow(entry.text) + "\"", send(entry.commandId)});
        }
    }
    // Every button inside the component, with its caption.
    static void findButtons(marlComponent* component, std::vector<marlButton*>& buttons) {
        if (auto* button = dynamic_cast<marlButton*>(component))
            buttons.push_back(button);
        if (auto* container = dynamic_cast<marlContainer*>(component))
            for (marlComponent* child : container->getChildren())
                findButtons(child, buttons);
    }
    // The titles of the lists the screen shows: a command that switches the view changes one.
    static void gridTitles(marlComponent* component, std::vector<std::string>& titles) {
        if (auto* grid = dynamic_cast<marlGrid*>(component))
            titles.push_back(narrow(grid->getTitle()));
        if (auto* container = dynamic_cast<marlContainer*>(component))
            for (marlComponent* child : container->getChildren())
                gridTitles(child, titles);
    }
    // Every marlToolBar inside the component.
    static void findToolBars(marlComponent* component, std::vector<marlToolBar*>& bars) {
        if (auto* bar = dynamic_cast<marlToolBar*>(component))
            bars.push_back(bar);
        if (auto* container = dynamic_cast<marlContainer*>(component))
            for (marlComponent* child : container->getChildren())
                findToolBars(child, bars);
    }

    std::unique_ptr<ToviPOSMainFrame> frame;
};

TEST_F(CommandWalkTest, EveryOfferedCommandActsInEveryEdition) {
    for (const wchar_t* edition : kEditions) {
        SCOPED_TRACE(narrow(marlString(edition)));
        ASSERT_NO_FATAL_FAILURE(start(edition));
        const std::string mainCard = card();
        std::vector<Command> commands;
        std::vector<marlToolBar*> bars;
        findToolBars(&frame->customerScreen(), bars);
        for (marlToolBar* bar : bars)
            addToolBar(commands, "toolbar", *bar);
        std::vector<marlButton*> buttons;
        findButtons(&frame->customerScreen(), buttons);
        for (marlButton* button : buttons)
            if (button->isEnabled() && !button->getText().isEmpty())
                commands.push_back({"button \"" + narrow(button->getText()) + "\"",
                                    [this, button] { driver.click(button); }});
        const size_t toolbarCommands = commands.size();
        for (const auto& placed : frame->adminPanel().buttons()) {
            marlButton* button = placed.button.get();
            const std::string caption = narrow(button->getText());
            if (caption == "Exit Administration")
                continue;
            if (placed.popupEntries.empty()) {
                commands.push_back({"admin \"" + caption + "\"", [this, button] { driver.click(button); }});
                continue;
            }
            for (const AdminPopupEntry* entry : placed.popupEntries) {
                const int id = entry->id;
                commands.push_back(
                    {"admin \"" + caption + "\" > \"" + narrow(marlString(entry->caption)) + "\"",
                     [this, button, id] {
                         driver.chooseNextPopupItem(id);
                         driver.click(button);
                     }});
            }
        }
        EXPECT_GT(toolbarCommands, 0u);
        EXPECT_GT(commands.size(), toolbarCommands);
        for (size_t i = 0; i < commands.size(); ++i) {
            const Command& command = commands[i];
            // The admin panel's buttons are pressed on its own card.
            if (i >= toolbarCommands && card() == mainCard)
                frame->openAdminPanel();
            const Outcome outcome = run(command.press);
            // "Main Menu" brings back the dashboard the screen already shows, reloaded.
            const bool reloadsOnly = command.name == "toolbar \"Main Menu\"";
            EXPECT_TRUE(outcome.acted() || reloadsOnly)
                << command.name << " is offered without an action: " << outcome.text();
            if (i < toolbarCommands)
                backToMain(mainCard);
            else if (!frame->isLoggedIn())
                logIn();
        }
    }
}

} // namespace
