// Every edition of the whole program at the two screen sizes it is used on, over a shop with rows
// in it: the login card, the main card, the sale screen (with lines of the largest figures and the
// customer's history), a stored sale and its discount question, the change box, every window the
// edition's dashboard opens (the layaway screen with the customer's items and their payments, the
// repair forms with her repair), the admin card, every screen the admin card opens (every report
// shown over the day, the add-on set-up with a set, the receiving screen with an order's lines),
// and the shared pickers and one-text questions. No line of text may be wider than the box it is
// drawn in, run into another text or lie under a picture, on any page of a button grid; no two
// columns of a grid share a caption, and no dialog's title may be wider than its title bar. Every
// screen is saved as PNG in the build folder's "screens" folder, those at 1024 x 768 in its
// "1024x768" folder.
#include "AdminPanelEntries.h"
#include "App_AdminPanel.h"
#include "App_AirtimePaymentDialog.h"
#include "App_CloseCashierShiftDialog.h"
#include "App_CustomerHistoryReport.h"
#include "App_Dashboard_Jewelry.h"
#include "App_Dashboard_Pos.h"
#include "App_Dashboard_Salon.h"
#include "App_GeneralRepair.h"
#include "App_InventoryAdjustments.h"
#include "App_LayawayDialog.h"
#include "App_LayawayPanelPaymentsDialog.h"
#include "App_OverPaymentAllocationDialog.h"
#include "App_PaymentHistoryDialog.h"
#include "App_ReceivedInventoryDialog.h"
#include "App_RepairOrderDialog.h"
#include "App_SaleDialog.h"
#include "CustomerRecord.h"
#include "DrawingContext.h"
#include "FilteredReports.h"
#include "OrderPaymentRecord.h"
#include "ProductAddOnSetupDialog.h"
#include "ProductDialog.h"
#include "ProgramLibraries.h"
#include "RecordSelector.h"
#include "ReportCatalog.h"
#include "ReportPickers.h"
#include "ReportViewerDialog.h"
#include "ShellSlots.h"
#include "ShellStartup.h"
#include "ShiftCount.h"
#include "ShopRows.h"
#include "Surface.h"
#include "TempHome.h"
#include "TextOverlaps.h"
#include "ToviPOSMainFrame.h"
#include "WindowTestDriver.h"
#include "marlApplication.h"
#include "marlButtonGrid.h"
#include "marlDates.h"
#include "marlDialog.h"
#include "marlGlobals.h"
#include "marlGrid.h"
#include "marlIncrementalSearchDialog.h"
#include "marlInstallation.h"
#include "marlTextArea.h"
#include "marlToolBar.h"
#include "marlWindow.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::MessageBoxAnswer;

const char* const kEditions[] = {"retail", "restaurant", "gas",     "salon",
                                 "rental", "wholesale",  "jewelry", "cellular"};

struct ScreenSize {
    int width;
    int height;
};

const ScreenSize kSizes[] = {{1280, 1024}, {1024, 768}};

// The build folder's "screens", or a folder of its own for one size.
std::string screensFolder(const std::string& size) {
    std::string folder = TOVI_BINARY_DIR "/screens";
    ::mkdir(folder.c_str(), 0755);
    if (!size.empty()) {
        folder += "/" + size;
        ::mkdir(folder.c_str(), 0755);
    }
    return folder;
}

class EveryScreenTest : public TempHomeTest,
                        public ::testing::WithParamInterface<std::tuple<const char*, int>> {
protected:
    void TearDown() override {
        platform::DrawingContext::setClippedLineListener(nullptr);
        marlApplication::getInstance().setDatabase(nullptr, nullptr);
        settingsFilePath() = marlString();
    }

    // Inside the next loop that waits: notes what is drawn, saves the window when asked, closes it.
    void closeTheNextWindow(WindowTestDriver& driver, const std::string& screen, const std::string& png,
                            bool& shown, std::function<void(marlWindow*)> prepare = {}) {
        driver.whenIdle([this, &driver, screen, png, &shown, prepare] {
            marlWindow* window = driver.activeWindow();
            shown = window != nullptr;
            if (!window)
                return;
            if (prepare)
                prepare(window);
            checkWindow(driver, window, screen);
            checkKeys(window, screen);
            if (!png.empty())
                driver.saveWindowPng(window, png);
            driver.closeWindow(window);
        });
    }

    // Lines are checked on a repaint of the laid-out window only: a window's first paints come
    // before its layout has given each part its size.
    void checkWindow(WindowTestDriver& driver, marlWindow* window, const std::string& screen) {
        m_screen = screen;
        m_listening = true;
        paintWhole(driver, window);
        checkNotes(window);
        // A button grid's later pages show captions of their own.
        std::vector<marlComponent*> shown;
        if (auto* dialog = dynamic_cast<marlDialog*>(window))
            dialog->getContentPanel()->collectVisibleComponents(shown);
        else if (auto* frame = dynamic_cast<ToviPOSMainFrame*>(window))
            frame->getContentPanel()->collectVisibleComponents(shown);
        for (marlComponent* component : shown)
            if (auto* grid = dynamic_cast<marlGrid*>(component))
                checkColumnCaptions(*grid);
        for (marlComponent* component : shown)
            if (auto* buttons = dynamic_cast<marlButtonGrid*>(component)) {
                for (int page = 0; page < 50 && buttons->getLastVisible() < buttons->getButtonCount() - 1;
                     ++page) {
                    buttons->pageOn();
                    paintWhole(driver, window);
                }
                buttons->firstPage();
                driver.pump();
            }
        m_listening = false;
        checkTitle(window, screen);
    }

    // One paint of the whole window, whose texts may neither run into each other nor lie under a
    // picture.
    void paintWhole(WindowTestDriver& driver, marlWindow* window) {
        m_overlaps.begin();
        window->repaint();
        driver.pump();
        for (const std::string& overlap : m_overlaps.end()) {
            const std::string line = m_screen + ": " + overlap;
            if (std::find(m_overlapping.begin(), m_overlapping.end(), line) == m_overlapping.end())
                m_overlapping.push_back(line);
        }
        for (const TextOverlaps::Line& line : m_overlaps.lines())
            checkNoKey(line.text);
        checkCutTexts(driver, window, m_overlaps.lines());
    }

    // Two columns of one grid are told apart by their captions.
    void checkColumnCaptions(const marlGrid& grid) {
        std::vector<std::string> seen;
        for (int c = 0; c < grid.getColumnCount(); ++c) {
            const marlGridColumn& column = grid.getColumn(c);
            marlString caption = column.caption;
            if (!column.visible || caption.trim().isEmpty())
                continue;
            if (std::find(seen.begin(), seen.end(), caption.toUtf8()) == seen.end()) {
                seen.push_back(caption.toUtf8());
                continue;
            }
            const std::string line = m_screen + ": two columns are captioned \"" + caption.toUtf8() + "\"";
            if (std::find(m_overlapping.begin(), m_overlapping.end(), line) == m_overlapping.end())
                m_overlapping.push_back(line);
        }
    }

    // A person reads names and numbers: a run of 20 digits or more is a record's key.
    void checkNoKey(const std::string& text) {
        int run = 0;
        for (const char c : text) {
            run = std::isdigit(static_cast<unsigned char>(c)) ? run + 1 : 0;
            if (run == kKeyDigits) {
                const std::string line = m_screen + ": \"" + text + "\"";
                if (std::find(m_keysShown.begin(), m_keysShown.end(), line) == m_keysShown.end())
                    m_keysShown.push_back(line);
                return;
            }
        }
    }
    static constexpr int kKeyDigits = 20;

    // A text cut short with "…" shows whole under the pointer, and a figure or a date is never
    // cut short.
    void checkCutTexts(WindowTestDriver& driver, marlWindow* window,
                       const std::vector<TextOverlaps::Line>& lines) {
        const std::string mark = "\u2026";
        auto trimmed = [](std::string text) {
            while (!text.empty() && text.front() == ' ')
                text.erase(text.begin());
            while (!text.empty() && text.back() == ' ')
                text.pop_back();
            return text;
        };
        for (const TextOverlaps::Line& line : lines) {
            const size_t at = line.text.find(mark);
            if (at == std::string::npos)
                continue;
            const std::string before = trimmed(line.text.substr(0, at));
            const std::string after = trimmed(line.text.substr(at + mark.size()));
            auto fault = [&](const std::string& what) {
                const std::string text = m_screen + ": \"" + line.text + "\" " + what;
                if (std::find(m_cutFaults.begin(), m_cutFaults.end(), text) == m_cutFaults.end())
                    m_cutFaults.push_back(text);
            };
            driver.moveTo(window, (line.ink.left + line.ink.right) / 2, (line.ink.top + line.ink.bottom) / 2);
            const std::string hint =
                window->getTooltip().isShowing() ? window->getTooltipText().toUtf8() : std::string();
            driver.moveTo(window, -1, -1);
            checkNoKey(hint); // a key cut short shows whole there
            if (isFigure(before + after) && !holdsKey(hint)) {
                fault("is a figure cut short");
                continue;
            }
            // The hint is the whole value; the line may start with a caption of its own.
            size_t from = 0;
            while (from < before.size() && !hint.starts_with(before.substr(from)))
                ++from;
            const size_t kept = before.size() - from + after.size();
            const bool whole =
                !hint.empty() && (kept > 0 || before.empty()) && hint.size() > kept && hint.ends_with(after);
            if (!whole)
                fault("shows \"" + hint + "\" under the pointer");
            // A planted text cut short shows under the pointer exactly as it was saved.
            for (const std::string& planted : m_planted)
                if (kept > 0 && planted.starts_with(before) && planted.ends_with(after) && hint != planted)
                    fault("shows \"" + hint + "\" under the pointer, not \"" + planted + "\"");
        }
    }
    // Digits and the signs of amounts, quantities, dates and times.
    static bool isFigure(const std::string& text) {
        bool digits = false;
        for (const char c : text) {
            if (std::isdigit(static_cast<unsigned char>(c)))
                digits = true;
            else if (!std::strchr(" .,-+()/:$%", c))
                return false;
        }
        return digits;
    }
    // A record key, a run of twenty digits or more, is no figure.
    static bool holdsKey(const std::string& text) {
        int run = 0;
        for (const char c : text)
            if ((run = std::isdigit(static_cast<unsigned char>(c)) ? run + 1 : 0) >= 20)
                return true;
        return false;
    }

    // The main card's customer, as its own "Select Customer" shows one: the name, address and
    // e-mail in its fields.
    static void showChosenCustomer(ToviPOSMainFrame* frame, const marlString& customerId) {
        marlTablePanel* dashboard = frame->customerScreen().editionDashboard();
        CustomerProfilePanel* profile = nullptr;
        if (auto* pos = dynamic_cast<App_Dashboard_Pos*>(dashboard))
            profile = pos->customerProfilePanel();
        else if (auto* jewelry = dynamic_cast<App_Dashboard_Jewelry*>(dashboard))
            profile = jewelry->customerProfilePanel();
        if (profile)
            profile->showChosenCustomer(customerId);
    }

    // Every command of the edition's dashboard that opens a window, each window with the shop's
    // rows in it: the layaway screen with the customer's items and a search's results, and the
    // payments of her item from there; the repair forms with her repair.
    void walkDashboardCommands(WindowTestDriver& driver, ToviPOSMainFrame* frame, const ShopRows& shop) {
        marlTablePanel* dashboard = frame->customerScreen().editionDashboard();
        if (!dashboard)
            return;
        std::vector<marlComponent*> shown;
        dashboard->collectVisibleComponents(shown);
        for (marlComponent* component : shown) {
            auto* toolBar = dynamic_cast<marlToolBar*>(component);
            if (!toolBar)
                continue;
            std::vector<std::pair<int, std::string>> commands;
            for (const marlToolBar::marlToolbarButton& item : toolBar->getItems())
                if (item.commandId > 0 && !item.caption.isEmpty() &&
                    !kWalkedElsewhere.contains(item.caption.toUtf8()))
                    commands.emplace_back(item.commandId, item.caption.toUtf8());
            for (const auto& [command, caption] : commands)
                checkWhatOpens(driver, shop, "dashboard > " + caption, [toolBar, command] {
                    ActionEvent event;
                    event.setCode(command);
                    event.setSourceId(toolBar->getId());
                    toolBar->fireActionEvent(event);
                });
        }
        // The salon's keys, each where it is drawn.
        if (auto* salon = dynamic_cast<App_Dashboard_Salon*>(dashboard)) {
            const marlButtonGrid& keys = salon->buttons();
            for (int i = 0; i < keys.getButtonCount(); ++i) {
                const marlButtonGrid::Button* key = keys.getButton(i);
                const std::string caption =
                    key->captionLines.empty() ? std::string() : key->captionLines[0].toUtf8();
                if (kWalkedElsewhere.contains(caption) || key->hitRect.getWidth() <= 0)
                    continue;
                const marlRect r = key->hitRect;
                checkWhatOpens(driver, shop, "dashboard > " + caption, [&driver, frame, r] {
                    driver.clickAt(frame, r.getX() + r.getWidth() / 2, r.getY() + r.getHeight() / 2);
                });
            }
        }
        m_screen = "main card";
    }
    // The sale screen and the admin card are walked on their own; cash tips are reported, and the
    // clock punched, by an employee's login only, which the administrator's is not.
    inline static const std::set<std::string> kWalkedElsewhere = {
        "New Order", "Sale", "New Sale", "Settings", "Report Cash Tips", "Clock In/Out"};

    // The window that `open` shows, if any, with the shop's rows in it, checked, saved and closed.
    void checkWhatOpens(WindowTestDriver& driver, const ShopRows& shop, const std::string& screen,
                        const std::function<void()>& open) {
        m_screen = screen;
        // A command that opens no window leaves no step behind for a later one.
        auto armed = std::make_shared<bool>(true);
        driver.whenIdle([this, &driver, &shop, armed, screen] {
            if (!*armed)
                return;
            *armed = false;
            marlWindow* window = driver.activeWindow();
            if (!window)
                return;
            fillWithRows(driver, window, shop, screen);
            checkWindow(driver, window, screen);
            checkKeys(window, screen);
            driver.saveWindowPng(window, png(screen));
            driver.closeWindow(window);
        });
        open();
        *armed = false;
    }

    // The rows a window from the dashboard shows once something is chosen in it.
    void fillWithRows(WindowTestDriver& driver, marlWindow* window, const ShopRows& shop,
                      const std::string& screen) {
        if (auto* repair = dynamic_cast<App_GeneralRepair*>(window)) {
            EXPECT_EQ(repair->loadRepairOrder(shop.repairOrderNumber), 1) << screen;
            return;
        }
        if (auto* repair = dynamic_cast<App_RepairOrderDialog*>(window)) {
            EXPECT_EQ(repair->loadRepairOrder(shop.repairOrderNumber), 1) << screen;
            return;
        }
        auto* layaway = dynamic_cast<App_LayawayDialog*>(window);
        if (!layaway)
            return;
        App_LayawayPanel& panel = layaway->panel;
        EXPECT_EQ(panel.showCustomer(shop.customerId), 1) << screen;
        panel.nameBox.setText(L"Ring");
        panel.searchProducts();
        EXPECT_GT(panel.resultsGrid.sourceGetRowCount(), 0) << screen;
        EXPECT_GT(panel.itemsGrid.sourceGetRowCount(), 0) << screen;
        panel.itemsGrid.setSelectedRow(0);
        driver.pump();
        bool shown = false;
        const std::string payments = screen + " > item payments";
        closeTheNextWindow(driver, payments, png(payments), shown);
        panel.showSelectedItemPayments();
        EXPECT_TRUE(shown) << payments;
        m_screen = screen;
    }

    // The restaurant's kitchen board, with the shop's open lines and their long names.
    void walkKitchenBoard(WindowTestDriver& driver, ToviPOSMainFrame* frame) {
        if (!frame->customerScreen().restaurantDashboard())
            return;
        bool shown = false;
        m_screen = "kitchen board";
        closeTheNextWindow(driver, m_screen, png(m_screen), shown);
        ActionEvent kitchen;
        kitchen.setCode(kKitchenMonitorCommand);
        kitchen.setSourceId(frame->customerScreen().toolBar().getId());
        frame->customerScreen().toolBar().fireActionEvent(kitchen);
        EXPECT_TRUE(shown) << m_screen;
    }
    static constexpr int kKitchenMonitorCommand = 1008;

    // A note area shows its text wrapped between words, every row that fits: what the last paint
    // drew inside it is the text's words from the first on, each row whole, and all of them unless
    // the area is full.
    void checkNotes(marlWindow* window) {
        std::vector<marlComponent*> shown;
        if (auto* dialog = dynamic_cast<marlDialog*>(window))
            dialog->getContentPanel()->collectVisibleComponents(shown);
        else if (auto* frame = dynamic_cast<ToviPOSMainFrame*>(window))
            frame->getContentPanel()->collectVisibleComponents(shown);
        auto words = [](const std::string& text) {
            std::vector<std::string> out;
            std::istringstream in(text);
            for (std::string word; in >> word;)
                out.push_back(word);
            return out;
        };
        for (marlComponent* component : shown) {
            auto* area = dynamic_cast<marlTextArea*>(component);
            if (!area || area->getText().trim().isEmpty())
                continue;
            const platform::PixelRect box{area->getX(), area->getY(), area->getX() + area->getWidth(),
                                          area->getY() + area->getHeight()};
            std::vector<TextOverlaps::Line> rows;
            for (const TextOverlaps::Line& line : m_overlaps.lines())
                if (line.ink.left >= box.left && line.ink.right <= box.right && line.ink.top >= box.top &&
                    line.ink.bottom <= box.bottom)
                    rows.push_back(line);
            std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
                return a.ink.top != b.ink.top ? a.ink.top < b.ink.top : a.ink.left < b.ink.left;
            });
            std::vector<std::string> drawn;
            std::string joined;
            for (const TextOverlaps::Line& row : rows) {
                for (const std::string& word : words(row.text))
                    drawn.push_back(word);
                joined += (joined.empty() ? "" : " / ") + row.text;
            }
            const std::vector<std::string> all = words(area->getText().toUtf8());
            const bool fromTheStart =
                drawn.size() <= all.size() && std::equal(drawn.begin(), drawn.end(), all.begin());
            const bool full = static_cast<int>(rows.size()) >= area->getVisibleLineCount();
            if (!fromTheStart || (drawn.size() < all.size() && !full))
                m_clipped.push_back(m_screen + ": note \"" + area->getText().toUtf8() + "\" shows \"" +
                                    joined + "\"");
        }
    }

    // The forms whose notes a shop fills, each with a note longer than a row.
    void walkNoteForms(WindowTestDriver& driver, marlComponent& panel, const std::string& edition) {
        const marlString repairNote = L"Screen cracked across the top left corner, touch dead in lower half; "
                                      L"customer wants the old glass back and a call before ten.";
        auto open = [&](const std::string& name, marlDialog& form, marlTextArea& area,
                        const marlString& text) {
            bool shown = false;
            closeTheNextWindow(driver, name, png(name), shown,
                               [&area, text](marlWindow*) { area.setText(text); });
            form.showModal(&panel);
            EXPECT_TRUE(shown) << name;
        };
        App_CloseCashierShiftDialog closing;
        open("shift closing", closing, closing.getNote(),
             L"Drawer counted twice with the manager; one twenty went to the safe at noon, the slip is in "
             L"the envelope.");
        if (edition == "jewelry") {
            App_GeneralRepair repair{marlString(), marlString()};
            open("repair form", repair, repair.noteArea, repairNote);
        }
        if (edition == "cellular") {
            App_RepairOrderDialog repair{marlString()};
            open("repair order form", repair, repair.noteArea, repairNote);
            App_AirtimePaymentDialog airtime{marlString()};
            open("airtime payment form", airtime, airtime.noteArea,
                 L"Top-up for the family plan; receipt kept at the counter");
        }
    }

    // A dialog's title fits its title bar beside a window manager's icon and buttons, in a bold
    // face as wide as the widest managers' own (DejaVu Sans at 12 points).
    void checkTitle(marlWindow* window, const std::string& screen) {
        if (!dynamic_cast<marlDialog*>(window))
            return;
        marlString title;
        window->getTitle(title);
        checkTitle(title, window->getWidth(), screen);
        checkNoKey(title.toUtf8());
    }
    void checkTitle(const marlString& title, int width, const std::string& screen) {
        if (title.isEmpty())
            return;
        static const std::unique_ptr<platform::Surface> scratch = platform::Surface::createImage(1, 1);
        platform::DrawingContext measure(*scratch);
        platform::FontChoice bold;
        bold.family = "DejaVu Sans";
        bold.pixelHeight = 16;
        bold.bold = true;
        measure.selectFont(bold);
        const int needed = measure.measureText(title.toUtf8()).width + kTitleBarButtons;
        if (needed > width)
            m_clipped.push_back(screen + ": title \"" + title.toUtf8() + "\" " + std::to_string(needed) +
                                " > " + std::to_string(width));
    }
    static constexpr int kTitleBarButtons = 140;

    // A dialog opens with a part holding the keyboard, and Return there reaches a button.
    void checkKeys(marlWindow* window, const std::string& screen) {
        auto* dialog = dynamic_cast<marlDialog*>(window);
        if (!dialog)
            return;
        marlComponent* holder = dialog->focusedComponent();
        if (!holder || !holder->isVisible() || !holder->isEnabled()) {
            m_keyFaults.push_back(screen + ": nothing holds the keyboard");
        } else if (holder->getClassName().equalsIgnoreCaseChars(L"marlButton")) {
            // A button holds it only where there is nothing else to type into.
            std::vector<marlComponent*> shown;
            dialog->getContentPanel()->collectVisibleComponents(shown);
            for (marlComponent* c : shown)
                if (c->isFocusable() && c->isEnabled() &&
                    !c->getClassName().equalsIgnoreCaseChars(L"marlButton")) {
                    m_keyFaults.push_back(screen + ": a button holds the keyboard before " +
                                          c->getClassName().toUtf8());
                    break;
                }
        }
        // Return reaches a button, or a part that takes it itself (an edited cell, a heard field, a
        // note, where it starts a line).
        marlComponent* target = dialog->returnTarget();
        const bool reached =
            target && (target->getClassName().equalsIgnoreCaseChars(L"marlButton") ||
                       target->getClassName().equalsIgnoreCaseChars(L"marlTextArea") ||
                       target->usesWindowKey(platform::vk::Return) || target->hasActionListener());
        if (!dialog->handlesEnterKey() && !reached)
            m_keyFaults.push_back(screen + ": Return reaches nothing" +
                                  (target ? " (" + target->getClassName().toUtf8() + ")" : std::string()));
    }

    // The PNG file of a screen: its name in lower case, a dash for each run of other signs.
    std::string png(const std::string& screen) const {
        std::string file;
        for (const char c : screen) {
            if (std::isalnum(static_cast<unsigned char>(c)))
                file += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            else if (!file.empty() && file.back() != '-')
                file += '-';
        }
        while (!file.empty() && file.back() == '-')
            file.pop_back();
        return m_prefix + file + ".png";
    }

    // Every report of the list, shown with the shop's rows over today; a report that asks for a
    // record first is given the first one its picker lists.
    void walkReports(WindowTestDriver& driver, marlWindow* window) {
        auto* reports = dynamic_cast<ReportViewerDialog*>(window);
        ASSERT_NE(reports, nullptr);
        const std::string screen = m_screen;
        marlString today;
        getTodayDate(today);
        // Each picker the reports ask through is the shell's own, answered with its first row.
        ReportPickers& pickers = reportPickers();
        const ReportPickers shells = pickers;
        auto firstRow = [&driver](const ReportRecordPicker& picker) -> ReportRecordPicker {
            if (!picker)
                return picker;
            return [&driver, picker](marlComponent& owner, marlString& id, marlString& name) {
                driver.whenIdle([&driver] {
                    marlWindow* window = driver.activeWindow();
                    auto* search = dynamic_cast<marlIncrementalSearchDialog*>(window);
                    if (search)
                        driver.click(&search->showAllButton);
                    if (!search || search->grid.sourceGetRowCount() == 0) {
                        driver.closeWindow(window); // nothing of the kind in the shop
                        return;
                    }
                    search->grid.setSelectedRow(0);
                    driver.click(&search->selectButton);
                });
                return picker(owner, id, name);
            };
        };
        for (ReportRecordPicker* picker :
             {&pickers.customer, &pickers.supplier, &pickers.fuelTank, &pickers.employee})
            *picker = firstRow(*picker);
        for (const marlString& name : listedReportNames()) {
            m_screen = screen + " > " + name.toUtf8();
            const size_t boxes = driver.shownPrompts().size();
            reports->runSelectedReport(name, today, today, reports->viewer());
            if (!reports->viewer().isPreviewShown())
                continue;
            checkWindow(driver, window, m_screen);
            driver.saveWindowPng(window, png(m_screen));
            EXPECT_EQ(driver.shownPrompts().size(), boxes) << m_screen;
        }
        pickers = shells;
        m_screen = screen;
    }

    // Every type of the exportable reports, listed whole.
    void walkExportableReports(WindowTestDriver& driver, marlWindow* window) {
        auto* reports = dynamic_cast<FilteredReports*>(window);
        ASSERT_NE(reports, nullptr);
        const std::string screen = m_screen;
        for (int i = 0; i < reports->getReportTypeList().getItemCount(); ++i) {
            reports->getReportTypeList().setSelectedIndex(i);
            reports->getFilterByList().setSelectedIndex(-1);
            reports->showReport();
            m_screen = screen + " > " + reports->getReportTypeList().getSelectedText().toUtf8();
            checkWindow(driver, window, m_screen);
            driver.saveWindowPng(window, png(m_screen));
        }
        m_screen = screen;
    }

    // The adjustments of the shop's product that has some, chosen through the product picker.
    void chooseAdjustedProduct(WindowTestDriver& driver, marlWindow* window) {
        auto* adjustments = dynamic_cast<App_InventoryAdjustmentsDialog*>(window);
        ASSERT_NE(adjustments, nullptr);
        driver.whenIdle([&driver] {
            auto* search = dynamic_cast<marlIncrementalSearchDialog*>(driver.activeWindow());
            ASSERT_NE(search, nullptr);
            driver.click(&search->showAllButton);
            for (int64_t row = 0; row < search->grid.sourceGetRowCount(); ++row) {
                marlString name;
                search->grid.getValueByColumnName(row, L"Name", name);
                if (name == kAdjustedGood)
                    search->grid.setSelectedRow(row);
            }
            driver.click(&search->selectButton);
        });
        adjustments->panel().selectProduct();
        EXPECT_GT(adjustments->panel().grid().sourceGetRowCount(), 0) << m_screen;
    }
    static constexpr const wchar_t* kAdjustedGood = L"Coffee Mug";

    std::string m_prefix;
    std::string m_screen;
    bool m_listening = false;
    std::vector<std::string> m_keyFaults;
    std::vector<std::string> m_cutFaults;
    // Long texts of the shop that the screens cut short.
    std::vector<std::string> m_planted;
    std::vector<std::string> m_clipped;
    TextOverlaps m_overlaps;
    std::vector<std::string> m_overlapping;
    std::vector<std::string> m_keysShown;
};

TEST_P(EveryScreenTest, NoTextIsCutOrRunsIntoAnother) {
    const std::string edition = std::get<0>(GetParam());
    const ScreenSize size = kSizes[std::get<1>(GetParam())];
    m_prefix = screensFolder(std::get<1>(GetParam()) == 0 ? "" : "1024x768") + "/" + edition + "-";
    installEveryLibrary();
    platform::DrawingContext::setClippedLineListener([this](const std::string& text, int width, int box) {
        if (!m_listening)
            return;
        const std::string line =
            m_screen + ": \"" + text + "\" " + std::to_string(width) + " > " + std::to_string(box);
        for (const std::string& known : m_clipped)
            if (known == line)
                return;
        m_clipped.push_back(line);
    });

    WindowTestDriver driver;
    // A box or loop that no step answers names the screen it came from.
    platform::headless::setFailureHandler(
        [this](const std::string& text) { ADD_FAILURE() << m_screen << ": " << text; });
    platform::headless::setScreenSize(size.width, size.height);
    driver.answerNextMessageBox(MessageBoxAnswer::Ok); // the first start's rebuild
    driver.whenIdle([&] {
        auto* frame = dynamic_cast<ToviPOSMainFrame*>(marlApplication::getInstance().getMainFrame());
        ASSERT_NE(frame, nullptr);
        checkWindow(driver, frame, "login card");
        frame->loginPanel().userNameField().setText(L"TOVIADMIN");
        frame->loginPanel().passwordField().setText(
            marlInstallation::getInstance().getValue(L"AdminPassword"));
        driver.click(&frame->loginPanel().loginButton());
        ASSERT_EQ(frame->isLoggedIn(), 1);
        ShopRows shop;
        std::string failed;
        ASSERT_TRUE(plantShopRows(shop, failed)) << failed;
        ASSERT_TRUE(plantRowsThatNameOthers(shop, failed)) << failed;
        m_planted = {shop.customerName.toUtf8(), shop.categoryName.toUtf8()};
        frame->customerScreen().refreshEditionDashboard();
        frame->customerScreen().setSelectedCustomer(shop.customerId);
        showChosenCustomer(frame, shop.customerId);
        checkWindow(driver, frame, "main card");
        driver.saveWindowPng(frame, png("main"));
        walkKitchenBoard(driver, frame);
        walkDashboardCommands(driver, frame, shop);

        bool shown = false;
        m_screen = "sale screen";
        // Its lines carry the largest figures a line shows, a sale and a return; the customer's
        // history shows what the shop sold her.
        closeTheNextWindow(driver, m_screen, png("sale"), shown, [&shop](marlWindow* window) {
            auto* sale = dynamic_cast<App_SaleDialog*>(window);
            ASSERT_NE(sale, nullptr);
            sale->setCustomer(shop.customerId);
            sale->showCategoryProducts(shop.categoryId, shop.categoryName);
            sale->cart.appendItem(L"SALE", 1, L"Ring", 12499.99, 0);
            sale->cart.appendItem(L"SALE", 1, L"Safe", 9999999.99, 0);
            sale->cart.appendItem(L"RETURN", 1, L"Safe", 9999999.99, 0);
        });
        marlString orderUid;
        ASSERT_TRUE(shellSlots().newSale.get());
        shellSlots().newSale.get()(frame, L"", orderUid, L"", {}, L"", L"");
        EXPECT_TRUE(shown) << "the sale screen";

        // The stored sale, with its number, status and customer in the cart's head, and the
        // question of a discount rate over it.
        m_screen = "stored sale";
        shown = false;
        closeTheNextWindow(driver, m_screen, png("stored-sale"), shown, [&](marlWindow* window) {
            auto* sale = dynamic_cast<App_SaleDialog*>(window);
            ASSERT_NE(sale, nullptr);
            ASSERT_EQ(sale->loadOrderByNumber(shop.openOrderNumber), 1);
            checkWindow(driver, window, m_screen);
            sale->cart.appendItem(L"SALE", 1, L"Ring", 12499.99, 0);
            bool asked = false;
            closeTheNextWindow(driver, "discount rate question", png("discount-question"), asked);
            sale->applyDiscount();
            EXPECT_TRUE(asked) << "discount rate question";
            m_screen = "stored sale";
        });
        shellSlots().newSale.get()(frame, L"", orderUid, L"", {}, L"", L"");
        EXPECT_TRUE(shown) << m_screen;

        // A sale paid beyond its total: the change box's title fits the box.
        m_screen = "change box";
        shown = false;
        bool changeShown = false;
        closeTheNextWindow(driver, m_screen, std::string(), shown, [&](marlWindow* window) {
            auto* sale = dynamic_cast<App_SaleDialog*>(window);
            ASSERT_NE(sale, nullptr);
            if (!sale->session.rules().allocatesOverpayment())
                return;
            sale->setCustomer(shop.otherCustomerId);
            sale->cart.appendItem(L"SALE", 1, L"Ring", 21.76, 0);
            OrderPaymentRecord cash;
            cash.PaymentType = L"Cash";
            cash.PaymentAmount = 30.00;
            sale->session.takePayments({cash});
            driver.whenIdle([&] {
                auto* allocation = dynamic_cast<App_OverPaymentAllocationDialog*>(
                    driver.findWindow(L"Overpayment Allocation"));
                ASSERT_NE(allocation, nullptr);
                driver.answerNextMessageBox(MessageBoxAnswer::Ok);
                driver.click(&allocation->okButton);
            });
            EXPECT_EQ(sale->saveSale(0), 1);
            for (const platform::headless::ShownPrompt& prompt : driver.shownPrompts())
                if (prompt.caption == L"Amount to refund to customer") {
                    changeShown = true;
                    checkTitle(marlString(prompt.caption.c_str()), prompt.rect.width(), m_screen);
                }
        });
        shellSlots().newSale.get()(frame, L"", orderUid, L"", {}, L"", L"");
        EXPECT_TRUE(shown) << m_screen;
        EXPECT_TRUE(changeShown || edition == "wholesale") << m_screen;

        ActionEvent settings;
        settings.setCode(1001);
        settings.setSourceId(frame->customerScreen().toolBar().getId());
        frame->customerScreen().toolBar().fireActionEvent(settings);
        checkWindow(driver, frame, "admin card");
        driver.saveWindowPng(frame, png("admin"));

        // The screens that show rows only once something is chosen are shown with it.
        const std::map<std::string, std::function<void(marlWindow*)>> filled = {
            {"Payment History",
             [&shop](marlWindow* window) {
                 auto* payments = dynamic_cast<App_PaymentHistoryDialog*>(window);
                 ASSERT_NE(payments, nullptr);
                 payments->setCustomerFilter(shop.customerId, shop.customerName);
             }},
            {"Reports > Customer Activity Report",
             [&shop](marlWindow* window) {
                 auto* history = dynamic_cast<App_CustomerHistoryReport*>(window);
                 ASSERT_NE(history, nullptr);
                 history->showCustomer(shop.customerId);
                 EXPECT_EQ(history->customerField().getText().toUtf8(), shop.customerName.toUtf8());
             }},
            {"Reports > Other Reports", [&](marlWindow* window) { walkReports(driver, window); }},
            {"Reports > Exportable Reports",
             [&](marlWindow* window) { walkExportableReports(driver, window); }},
            {"Stock Adjustment(s)", [&](marlWindow* window) { chooseAdjustedProduct(driver, window); }},
            {"Receive Inventory",
             [&](marlWindow* window) {
                 auto* receiving = dynamic_cast<App_ReceivedInventoryDialog*>(window);
                 ASSERT_NE(receiving, nullptr);
                 driver.whenIdle([&driver, &shop] {
                     driver.typeText(shop.purchaseOrderNumber.str());
                     driver.pressKey(platform::vk::Return);
                 });
                 receiving->choosePurchaseOrder();
                 EXPECT_GT(receiving->grid().sourceGetRowCount(), 0);
             }},
            {"Product Add-ons",
             [](marlWindow* window) {
                 auto* addOns = dynamic_cast<ProductAddOnSetupDialog*>(window);
                 ASSERT_NE(addOns, nullptr);
                 ASSERT_GT(addOns->addOnCombo.getItemCount(), 0);
                 addOns->addOnCombo.setSelectedIndex(0);
                 addOns->loadAddOn();
                 EXPECT_GT(addOns->groupsTable.getRowCount(), 0);
             }},
        };
        App_AdminPanel& panel = frame->adminPanel();
        for (const App_AdminPanel::PlacedButton& placed : panel.buttons()) {
            const std::string caption = placed.button->getText().toUtf8();
            if (placed.entry->exit)
                continue;
            auto prepared = [&filled](const std::string& screen) {
                const auto found = filled.find(screen);
                return found == filled.end() ? std::function<void(marlWindow*)>() : found->second;
            };
            if (placed.entry->popup.empty()) {
                m_screen = caption;
                shown = false;
                closeTheNextWindow(driver, caption, png(caption), shown, prepared(caption));
                driver.click(placed.button.get());
                EXPECT_TRUE(shown) << caption;
                continue;
            }
            for (const AdminPopupEntry* item : placed.popupEntries) {
                if (std::wstring(item->screen) == kSystemCalculatorScreen)
                    continue;
                m_screen = caption + " > " + marlString(item->caption).toUtf8();
                shown = false;
                closeTheNextWindow(driver, m_screen, png(m_screen), shown, prepared(m_screen));
                driver.chooseNextPopupItem(item->id);
                driver.click(placed.button.get());
                EXPECT_TRUE(shown) << m_screen;
            }
        }
        // The pickers that the screens share, and the questions that ask for one text.
        const std::vector<std::pair<std::string, std::function<void()>>> pickers = {
            {"order number question", [&] { App_Dashboard_Pos::editOrderByNumber(&panel); }},
            {"cashier password question", [&] { checkCashierPassword(panel); }},
            {"customer picker",
             [&] {
                 RecordSelector selector;
                 marlString key, text;
                 selector.SelectCustomer(&panel, key, text, 1, 0, 0, 0);
             }},
            {"product picker",
             [&] {
                 RecordSelector selector;
                 marlString key, text;
                 selector.SelectProduct(&panel, key, text, 0);
             }},
        };
        for (const auto& [name, open] : pickers) {
            shown = false;
            closeTheNextWindow(driver, name, png(name), shown);
            open();
            EXPECT_TRUE(shown) << name;
        }
        // The product form in each of its types: each shows rows of its own.
        for (const wchar_t* type : {L"Product", L"Service", L"Rental"}) {
            ProductDialog product(0);
            m_screen = "product form, " + marlString(type).toUtf8();
            shown = false;
            closeTheNextWindow(driver, m_screen, png("product-" + marlString(type).toUtf8()), shown,
                               [&product, type](marlWindow*) { product.typeBox().selectItemByKey(type); });
            product.showModal(&panel);
            EXPECT_TRUE(shown) << m_screen;
        }
        walkNoteForms(driver, panel, edition);
        driver.closeWindow(frame);
    });
    EXPECT_EQ(runToviPos({"--edition", edition}), 0);
    std::string all;
    for (const std::string& line : m_clipped)
        all += "\n  " + line;
    EXPECT_TRUE(m_clipped.empty()) << edition << " at " << size.width << "x" << size.height << ":" << all;
    std::string overlapping;
    for (const std::string& line : m_overlapping)
        overlapping += "\n  " + line;
    EXPECT_TRUE(m_overlapping.empty())
        << edition << " at " << size.width << "x" << size.height << ":" << overlapping;
    std::string cutShort;
    for (const std::string& line : m_cutFaults)
        cutShort += "\n  " + line;
    EXPECT_TRUE(m_cutFaults.empty()) << edition << " at " << size.width << "x" << size.height << ":"
                                     << cutShort;
    std::string keys;
    for (const std::string& line : m_keyFaults)
        keys += "\n  " + line;
    EXPECT_TRUE(m_keyFaults.empty()) << edition << ":" << keys;
    std::string shownKeys;
    for (const std::string& line : m_keysShown)
        shownKeys += "\n  " + line;
    EXPECT_TRUE(m_keysShown.empty()) << edition << " shows record keys:" << shownKeys;
}

INSTANTIATE_TEST_SUITE_P(EveryEditionAndSize, EveryScreenTest,
                         ::testing::Combine(::testing::ValuesIn(kEditions), ::testing::Values(0, 1)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) + "_" +
                                    (std::get<1>(info.param) == 0 ? "1280x1024" : "1024x768");
                         });

} // namespace
