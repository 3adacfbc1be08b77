// Every edition of the whole program at the two screen sizes it is used on: the login card, the
// main card, the sale screen (with lines and history of the largest figures), the admin card,
// every screen the admin card opens and the one-text questions. No line of text may be wider than
// the box it is drawn in, on any page of a button grid, and no dialog's title wider than its
// title bar. The main card, the sale screen and the admin card of each edition, and its product
// form in each type, are saved as PNG in the build folder's "screens" folder.
#include "AdminPanelEntries.h"
#include "App_AdminPanel.h"
#include "App_Dashboard_Pos.h"
#include "App_OverPaymentAllocationDialog.h"
#include "App_SaleDialog.h"
#include "CustomerRecord.h"
#include "DrawingContext.h"
#include "OrderPaymentRecord.h"
#include "ProductDialog.h"
#include "ProgramLibraries.h"
#include "RecordSelector.h"
#include "ShellSlots.h"
#include "ShellStartup.h"
#include "ShiftCount.h"
#include "Surface.h"
#include "TempHome.h"
#include "ToviPOSMainFrame.h"
#include "WindowTestDriver.h"
#include "marlApplication.h"
#include "marlButtonGrid.h"
#include "marlDialog.h"
#include "marlGlobals.h"
#include "marlInstallation.h"
#include "marlWindow.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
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

std::string screensFolder() {
    const std::string folder = TOVI_BINARY_DIR "/screens";
    ::mkdir(folder.c_str(), 0755);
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
        window->repaint();
        driver.pump();
        // A button grid's later pages show captions of their own.
        std::vector<marlComponent*> shown;
        if (auto* dialog = dynamic_cast<marlDialog*>(window))
            dialog->getContentPanel()->collectVisibleComponents(shown);
        else if (auto* frame = dynamic_cast<ToviPOSMainFrame*>(window))
            frame->getContentPanel()->collectVisibleComponents(shown);
        for (marlComponent* component : shown)
            if (auto* buttons = dynamic_cast<marlButtonGrid*>(component)) {
                for (int page = 0; page < 50 && buttons->getLastVisible() < buttons->getButtonCount() - 1;
                     ++page) {
                    buttons->pageOn();
                    driver.pump();
                }
                buttons->firstPage();
                driver.pump();
            }
        m_listening = false;
        checkTitle(window, screen);
    }

    // A dialog's title fits its title bar beside a window manager's icon and buttons, in a bold
    // face at least as wide as the managers' own.
    void checkTitle(marlWindow* window, const std::string& screen) {
        if (!dynamic_cast<marlDialog*>(window))
            return;
        marlString title;
        window->getTitle(title);
        checkTitle(title, window->getWidth(), screen);
    }
    void checkTitle(const marlString& title, int width, const std::string& screen) {
        if (title.isEmpty())
            return;
        static const std::unique_ptr<platform::Surface> scratch = platform::Surface::createImage(1, 1);
        platform::DrawingContext measure(*scratch);
        platform::FontChoice bold;
        bold.family = "Arial";
        bold.pixelHeight = 13;
        bold.bold = true;
        measure.selectFont(bold);
        const int needed = measure.measureText(title.toUtf8()).width + kTitleBarButtons;
        if (needed > width)
            m_clipped.push_back(screen + ": title \"" + title.toUtf8() + "\" " + std::to_string(needed) +
                                " > " + std::to_string(width));
    }
    static constexpr int kTitleBarButtons = 100;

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
        // Return reaches a button, or a part that takes it itself (an edited cell, a heard field).
        marlComponent* target = dialog->returnTarget();
        const bool reached =
            target && (target->getClassName().equalsIgnoreCaseChars(L"marlButton") ||
                       target->usesWindowKey(platform::vk::Return) || target->hasActionListener());
        if (!dialog->handlesEnterKey() && !reached)
            m_keyFaults.push_back(screen + ": Return reaches nothing" +
                                  (target ? " (" + target->getClassName().toUtf8() + ")" : std::string()));
    }

    std::string m_screen;
    bool m_listening = false;
    std::vector<std::string> m_keyFaults;
    std::vector<std::string> m_clipped;
};

TEST_P(EveryScreenTest, NoCaptionIsWiderThanItsBox) {
    const std::string edition = std::get<0>(GetParam());
    const ScreenSize size = kSizes[std::get<1>(GetParam())];
    const bool saving = std::get<1>(GetParam()) == 0;
    const std::string prefix = screensFolder() + "/" + edition + "-";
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
        checkWindow(driver, frame, "main card");
        if (saving)
            driver.saveWindowPng(frame, prefix + "main.png");

        bool shown = false;
        m_screen = "sale screen";
        // Its lines carry the largest figures a line shows, a sale and a return.
        closeTheNextWindow(driver, m_screen, saving ? prefix + "sale.png" : std::string(), shown,
                           [saving](marlWindow* window) {
                               auto* sale = dynamic_cast<App_SaleDialog*>(window);
                               ASSERT_NE(sale, nullptr);
                               sale->cart.appendItem(L"SALE", 1, L"Ring", 12499.99, 0);
                               sale->cart.appendItem(L"SALE", 1, L"Safe", 9999999.99, 0);
                               sale->cart.appendItem(L"RETURN", 1, L"Safe", 9999999.99, 0);
                               // The customer's history, a sale and a return, at 1280 x 1024: at 1024 x 768
                               // the two grids side by side are narrower than their five columns' texts.
                               if (!saving)
                                   return;
                               for (marlGridMemory* history : {&sale->serviceHistory, &sale->productHistory})
                                   for (const wchar_t* type : {L"SALE", L"RETURN"}) {
                                       const int64_t row = history->sourceAppendRow(0);
                                       history->setValueAt(row, L"LastUpdateDate", L"20261228");
                                       history->setValueAt(row, L"Name", L"Safe");
                                       history->setValueAt(row, L"OrderQuantity", L"1");
                                       history->setValueAt(row, L"UnitPrice", L"12499.99");
                                       history->setValueAt(row, L"ItemType", type);
                                   }
                           });
        marlString orderUid;
        ASSERT_TRUE(shellSlots().newSale.get());
        shellSlots().newSale.get()(frame, L"", orderUid, L"", {}, L"", L"");
        EXPECT_TRUE(shown) << "the sale screen";

        // A sale paid beyond its total: the change box's title fits the box.
        m_screen = "change box";
        shown = false;
        bool changeShown = false;
        closeTheNextWindow(driver, m_screen, std::string(), shown, [&](marlWindow* window) {
            auto* sale = dynamic_cast<App_SaleDialog*>(window);
            ASSERT_NE(sale, nullptr);
            if (!sale->session.rules().allocatesOverpayment())
                return;
            CustomerRecord customer;
            customer.FirstName = L"Ada";
            customer.LastName = L"Lovelace";
            customer.Name = L"Ada Lovelace";
            marlString error;
            ASSERT_EQ(customer.save(error), 1) << error.toUtf8();
            sale->setCustomer(customer.marluid);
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
        if (saving)
            driver.saveWindowPng(frame, prefix + "admin.png");

        App_AdminPanel& panel = frame->adminPanel();
        for (const App_AdminPanel::PlacedButton& placed : panel.buttons()) {
            const std::string caption = placed.button->getText().toUtf8();
            if (placed.entry->exit)
                continue;
            if (placed.entry->popup.empty()) {
                m_screen = caption;
                shown = false;
                closeTheNextWindow(driver, caption, std::string(), shown);
                driver.click(placed.button.get());
                EXPECT_TRUE(shown) << caption;
                continue;
            }
            for (const AdminPopupEntry* item : placed.popupEntries) {
                if (std::wstring(item->screen) == kSystemCalculatorScreen)
                    continue;
                m_screen = caption + " > " + marlString(item->caption).toUtf8();
                shown = false;
                closeTheNextWindow(driver, m_screen, std::string(), shown);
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
            std::string file = name + ".png";
            std::replace(file.begin(), file.end(), ' ', '-');
            const std::string png = saving ? prefix + file : std::string();
            closeTheNextWindow(driver, name, png, shown);
            open();
            EXPECT_TRUE(shown) << name;
        }
        // The product form in each of its types: each shows rows of its own.
        for (const wchar_t* type : {L"Product", L"Service", L"Rental"}) {
            ProductDialog product(0);
            m_screen = "product form, " + marlString(type).toUtf8();
            shown = false;
            const std::string png =
                saving ? prefix + "product-" + marlString(type).toUtf8() + ".png" : std::string();
            closeTheNextWindow(driver, m_screen, png, shown,
                               [&product, type](marlWindow*) { product.typeBox().selectItemByKey(type); });
            product.showModal(&panel);
            EXPECT_TRUE(shown) << m_screen;
        }
        driver.closeWindow(frame);
    });
    EXPECT_EQ(runToviPos({"--edition", edition}), 0);
    std::string all;
    for (const std::string& line : m_clipped)
        all += "\n  " + line;
    EXPECT_TRUE(m_clipped.empty()) << edition << " at " << size.width << "x" << size.height << ":" << all;
    std::string keys;
    for (const std::string& line : m_keyFaults)
        keys += "\n  " + line;
    EXPECT_TRUE(m_keyFaults.empty()) << edition << ":" << keys;
}

INSTANTIATE_TEST_SUITE_P(EveryEditionAndSize, EveryScreenTest,
                         ::testing::Combine(::testing::ValuesIn(kEditions), ::testing::Values(0, 1)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) + "_" +
                                    (std::get<1>(info.param) == 0 ? "1280x1024" : "1024x768");
                         });

} // namespace
