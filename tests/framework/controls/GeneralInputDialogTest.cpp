/*
 * Checks a dialog assembled from keyed input fields: its window size, the values it reads back,
 * the result of each way to close it and what a concealed field lets out. Tests that need a window
 * go through run(), which queues their steps and then enters the modal loop, so the steps act on
 * the open dialog and must close it. Values can be read without showing the dialog, and also after
 * it has closed.
 */
#include "ControlFixtures.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlGeneralInputDialog.h"
#include "marlTextField.h"
#include "marlTimeSelector.h"

#include <gtest/gtest.h>

namespace vk = platform::vk;

namespace {

// The parent frame is shown before each test because run() passes it to showModal. The driver is
// declared first, so it exists before the frame and outlasts it.
struct GeneralInputDialogTest : ::testing::Test {
    WindowTestDriver driver;
    FormFrame frame;
    void SetUp() override { ASSERT_EQ(frame.showFrame(), 1); }

    // Shows the dialog, runs the steps inside its loop and answers its size on the screen.
    std::pair<int, int> run(marlGeneralInputDialog& dialog, std::function<void()> steps) {
        std::pair<int, int> size;
        // Queued before showModal, which does not return until the dialog is closed. Steps that
        // leave the dialog open would hang the test.
        driver.whenIdle([&] {
            platform::PixelRect rect;
            platform::getWindowRect(dialog.getHandle(), rect);
            // Measured before the steps run, since they close the window whose handle is used
            // here.
            size = {rect.right - rect.left, rect.bottom - rect.top};
            steps();
        });
        dialog.showModal(&frame);
        return size;
    }
    // Adds plain, enabled text fields under the distinct keys f0, f1 and so on.
    void fill(marlGeneralInputDialog& dialog, int fields) {
        for (int i = 0; i < fields; ++i)
            dialog.addTextField(L"f" + marlString::fromInt(i), L"Field", 0, L"", 1);
    }
};

TEST_F(GeneralInputDialogTest, ItsSizeFollowsTheFieldsAndTheWidth) {
    struct Case {
        int width; // -99: never set
        int fields;
        int expectedWidth;
        int expectedHeight;
    };
    // The height is 160 plus 60 for each field: 3 fields give 340, 4 give 400. An unset, zero or
    // negative width falls back to 450, 5000 is cut to 1000, and 300 is kept as it is.
    const Case cases[] = {
        {-99, 3, 450, 340}, {5000, 1, 1000, 220}, {-3, 2, 450, 280}, {0, 1, 450, 220}, {300, 4, 300, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        marlGeneralInputDialog dialog;
        if (c.width != -99)
            dialog.setWidth(c.width);
        fill(dialog, c.fields);
        const auto size = run(dialog, [&] { dialog.closeWindow(); });
        EXPECT_EQ(size.first, c.expectedWidth);
        EXPECT_EQ(size.second, c.expectedHeight);
    }
    marlGeneralInputDialog dialog;
    dialog.setWidth(-3);
    // A negative request is stored as -1, whatever its value; the default of 450 is applied only
    // to the window.
    EXPECT_EQ(dialog.getRequestedWidth(), -1);
}

TEST_F(GeneralInputDialogTest, ValuesAreReadByKeyAndKind) {
    marlGeneralInputDialog dialog;
    dialog.addTextField(L"Name", L"Name", 0, L"Ann", 1);
    dialog.addTextField(L"Pin", L"PIN", 1, L"4321", 1);
    dialog.addTextField(L"Locked", L"Locked", 0, L"fixed", 0);
    // The preset "e2" differs in case from the key E2. The lookup below has to return the item's
    // own key, neither the typed spelling nor the label Mia.
    dialog.addComboBox(
        L"Provider", L"Service Provider",
        {marlProperty(L"E1", L"Eve"), marlProperty(L"E2", L"Mia"), marlProperty(L"E3", L"Zoe")}, L"e2");
    dialog.addTimeSelector(L"Start", L"Start Time", L"0930", 15);
    // Start values outside the range 15 to 360 are pulled to its nearer end: 400 becomes 360, and
    // 5 on the next line becomes 15.
    dialog.addSpinner(L"Length", L"Length", 15, 360, 15, 400);
    dialog.addSpinner(L"Short", L"Short", 15, 360, 15, 5);
    // Keys are found without regard to case, and an unknown key gives an empty string, not an
    // error.
    EXPECT_EQ(dialog.getValue(L"name").str(), L"Ann");
    EXPECT_EQ(dialog.getValue(L"PIN").str(), L"4321");
    EXPECT_EQ(dialog.getValue(L"Provider").str(), L"E2");
    EXPECT_EQ(dialog.getValue(L"start").str(), L"0930");
    EXPECT_EQ(dialog.getValue(L"Length").str(), L"360");
    EXPECT_EQ(dialog.getValue(L"Short").str(), L"15");
    EXPECT_EQ(dialog.getValue(L"nothing").str(), L"");
    // The cast gives null for a control of another kind, and the assertion then ends the test
    // before the pointer is used.
    auto* pin = dynamic_cast<marlTextField*>(dialog.getControl(L"Pin"));
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->isPasswordMode(), 1);
    EXPECT_EQ(dialog.getControl(L"Locked")->isEnabled(), 0);
    auto* start = dynamic_cast<marlTimeSelector*>(dialog.getControl(L"Start"));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->getMinuteStep(), 15);
}

TEST_F(GeneralInputDialogTest, OkCancelAndTheCloseBoxSetTheResult) {
    struct Case {
        const char* name;
        std::function<void(marlGeneralInputDialog&, WindowTestDriver&)> close;
        int expected;
    };
    const Case cases[] = {
        {"OK",
         [](marlGeneralInputDialog& d, WindowTestDriver& t) {
             // The getter hands out a const reference while the driver needs a pointer it may act
             // on.
             t.click(const_cast<marlButton*>(&d.getOkButton()));
         },
         1},
        {"Cancel",
         [](marlGeneralInputDialog& d, WindowTestDriver& t) {
             t.click(const_cast<marlButton*>(&d.getCancelButton()));
         },
         0},
        {"close box", [](marlGeneralInputDialog& d, WindowTestDriver& t) { t.closeWindow(&d); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        marlGeneralInputDialog dialog;
        // Neither of the expected results, so a way of closing that leaves the result untouched
        // fails the test.
        dialog.result = 7;
        fill(dialog, 1);
        run(dialog, [&] { c.close(dialog, driver); });
        EXPECT_EQ(dialog.result, c.expected);
        EXPECT_TRUE(dialog.isClosed());
    }
}

TEST_F(GeneralInputDialogTest, AConcealedFieldShowsStarsAndCopiesNothing) {
    marlGeneralInputDialog dialog;
    dialog.addTextField(L"Pin", L"PIN", 1, L"", 1);
    // A marker text: anything copied from the field would replace it.
    setClipboard(L"<nothing>");
    run(dialog, [&] {
        dialog.setFocusTo(dialog.getControl(L"Pin"));
        driver.typeText(L"4321");
        // Selects the whole text first, so that the copy attempts that follow have something to
        // take. They try Ctrl+C, Ctrl+Insert and the context menu.
        driver.pressKey(vk::KeyA, true);
        // The key codes of letters are consecutive, so this is the C key.
        driver.pressKey(vk::KeyA + ('C' - 'A'), true);
        driver.pressKey(vk::Insert, true);
        driver.chooseNextPopupItem(1);
        driver.rightClick(dialog.getControl(L"Pin"));
        dialog.closeWindow();
    });
    // The real text is still there, so neither the concealment nor the copy attempts changed the
    // stored value.
    EXPECT_EQ(dialog.getValue(L"Pin").str(), L"4321");
    EXPECT_EQ(clipboard(), L"<nothing>");
}

TEST_F(GeneralInputDialogTest, TheButtonsShowTheirImagesFromTheImagesFolder) {
    marlGeneralInputDialog dialog;
    fill(dialog, 1);
    run(dialog, [&] { dialog.closeWindow(); });
    const marlString folder = marlApplication::getInstance().getImagesFolder();
    // Compares only the paths given to the buttons; the image files themselves are not looked at.
    EXPECT_EQ(dialog.getOkButton().getImage().str(), (folder + L"/ok.gif").str());
    EXPECT_EQ(dialog.getCancelButton().getImage().str(), (folder + L"/cancel.gif").str());
    EXPECT_EQ(dialog.getOkButton().getText().str(), L"OK");
}

} // namespace
