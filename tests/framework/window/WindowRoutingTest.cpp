/*
 * Checks on the headless backend how a window hands focus, keys and commands to its components,
 * and how it places itself. The fixture shows a frame with up to three recording components; a
 * test then sends keys through the driver and compares the shared log or the focus holder with
 * what it expects. The log is compared whole, so an extra call fails a test just as a lost one
 * does. Tests clear it between phases to keep only the calls of the step under test.
 */
#include "WindowFixtures.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlWindowProcedure.h"

namespace {

namespace vk = platform::vk;

struct WindowRoutingTest : ::testing::Test {
    // The driver is declared first, so it is built before the frame and the components and
    // outlives them. The log likewise comes before the components that keep its address.
    WindowTestDriver driver;
    ScriptedFrame frame;
    CallLog log;
    RecordingComponent first{&log, "first"};
    RecordingComponent second{&log, "second"};
    RecordingComponent third{&log, "third"};

    void show(const std::vector<marlComponent*>& components) {
        // The list is captured by value, because the callback stays in the frame after show has
        // returned and the caller's braced list is gone.
        frame.onCreated = [components](ScriptedFrame& f) {
            stackComponents(f.getContentPanel(), components);
        };
        ASSERT_EQ(frame.showFrame(), 1);
        // Drops the calls made while the frame was being shown, such as the first component's
        // focusGained, so tests start from an empty log.
        log.clear();
    }
    // Turns the focused id held by the application into a component pointer, which tests compare
    // with the address of a fixture member.
    marlComponent* holder() { return driver.find(marlApplication::getInstance().getFocusedComponentId()); }
};

TEST_F(WindowRoutingTest, TheWindowGivesTheFocusToItsFirstFocusableComponent) {
    show({&first, &second});
    // Shown, the frame took the native focus and its first component the keyboard focus.
    EXPECT_EQ(holder(), &first);
    EXPECT_TRUE(first.hasFocus());
    frame.setFocusTo(&second);
    EXPECT_EQ(log, (CallLog{"first focusLost", "second focusGained"}));
    log.clear();
    frame.setFocusTo(&second); // already there: nothing is sent
    EXPECT_TRUE(log.empty());
}

TEST_F(WindowRoutingTest, TabWalksForwardAndBackSkippingWhatCannotTakeTheFocus) {
    show({&first, &second, &third});
    // With the middle component disabled, one Tab from first must land on third.
    second.setEnabled(0);
    driver.pressKey(vk::Tab);
    EXPECT_EQ(holder(), &third);
    driver.pressKey(vk::Tab);
    EXPECT_EQ(holder(), &first); // wraps to the start
    driver.pressKey(vk::Tab, false, true);
    EXPECT_EQ(holder(), &third); // Shift+Tab from the first goes to the last
}

TEST_F(WindowRoutingTest, TabWithOneComponentOrNoneFocusableChangesNothing) {
    show({&first});
    driver.pressKey(vk::Tab);
    EXPECT_EQ(holder(), &first);
    // The holder itself stops being focusable here, so Tab finds no candidate at all and the focus
    // stays where it was.
    first.setFocusable(0);
    driver.pressKey(vk::Tab);
    EXPECT_EQ(holder(), &first);
}

TEST_F(WindowRoutingTest, KeysGoToTheHolderOnlyWhenItMayTakeThem) {
    show({&first});
    first.setEnabled(0);
    driver.pressKey(vk::Up);
    driver.pressKey(vk::Left);
    driver.typeText(L"a");
    driver.pressKey(vk::Delete);
    // Function key codes follow each other, so F1 + 4 is F5.
    driver.pressKey(vk::F1 + 4);
    // Arrows reach a disabled but visible component; typing, Delete and function keys do not.
    EXPECT_EQ(log, (CallLog{"first keyArrowUp", "first keyArrowLeft"}));
    log.clear();
    first.setEnabled(1);
    driver.typeText(L"a\t`");
    driver.pressKey(vk::F1 + 4, true);
    // Tab is a key, not a typed character; the back quote is printable and typed.
    EXPECT_EQ(log, (CallLog{"first keyTyped 97", "first keyTyped 96", "first keyF5 ctrl"}));
}

TEST_F(WindowRoutingTest, EnterAndEscapeGoToTheWindowWhenItAskedForThem) {
    show({&first});
    ScriptedDialog dialog;
    RecordingComponent area(&log, "area");
    dialog.onCreated = [&](ScriptedDialog& d) { stackComponents(d.getContentPanel(), {&area}); };
    int defaults = 0;
    dialog.onDefault = [&] { ++defaults; };
    // Queued before showModal, which does not return until the dialog closes; the keys are
    // therefore pressed while the dialog's own loop runs.
    driver.whenIdle([&] {
        driver.pressKey(vk::Return);
        driver.pressKey(vk::Escape);
        // The frame lost the focus to the dialog, whose one component took it.
        EXPECT_EQ(log, (CallLog{"first focusLost", "area focusGained", "area keyEnter", "area keyEscape"}));
        log.clear();
        dialog.setHandlesEnterKey(1);
        dialog.setHandlesEscapeKey(1);
        driver.pressKey(vk::Return); // never reaches the component, even one that wants Enter
        EXPECT_EQ(defaults, 1);
        // This Escape ends in onCancel, which sets the result to 2 and closes the dialog. It has
        // to come last, since it lets showModal return.
        driver.pressKey(vk::Escape); // cancels whatever has the focus
    });
    log.clear();
    dialog.showModal(&frame);
    EXPECT_EQ(dialog.result, 2);
    // The callback cleared the log after its first check, so only the focus moving back to the
    // frame is left. A keyEnter or keyEscape line here would mean that the component still got the
    // key.
    EXPECT_EQ(log, (CallLog{"area focusLost", "first focusGained"}));
}

TEST_F(WindowRoutingTest, CtrlLettersArriveAsUpperCaseLettersWithCtrl) {
    show({&first});
    driver.pressKey(vk::KeyA, true);
    // 'h' - 'a' is 7, so the key is 65 + 7 = 72, the code of upper-case H that the log shows.
    driver.pressKey(vk::KeyA + ('h' - 'a'), true);
    EXPECT_EQ(log, (CallLog{"first keyTyped 65 ctrl", "first keyTyped 72 ctrl"}));
}

TEST_F(WindowRoutingTest, CtrlShiftHShowsTheAboutBoxAndIsNoTypedKey) {
    show({&first});
    // The answer is queued first, because the key press below opens the box.
    driver.answerNextMessageBox(platform::MessageBoxAnswer::Ok);
    driver.pressKey(vk::KeyA + ('h' - 'a'), true, true);
    // The box took the focus for a while; no key was typed.
    EXPECT_EQ(log, (CallLog{"first focusLost", "first focusGained"}));
    const platform::headless::ShownPrompt* box = driver.lastPrompt();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->caption, L"marl");
    EXPECT_EQ(box->icon, platform::MessageBoxIcon::None);
    EXPECT_EQ(box->buttons, platform::MessageBoxButtons::Ok);
    // One line break means that the text has exactly two lines.
    EXPECT_EQ(std::count(box->text.begin(), box->text.end(), L'\n'), 1);
}

// Stands in for the export: it answers the permission question from a flag and notes the window of
// each run, so a test sees both how often it ran and for which window.
struct ExportHook : marlDatabaseExportHook {
    bool allowed = false;
    std::vector<marlWindow*> runs;
    bool isExportAllowed() override { return allowed; }
    void runExportDialog(marlWindow* window) override { runs.push_back(window); }
};

TEST_F(WindowRoutingTest, OnlyCtrlShiftF12OpensTheExportAndOnlyForAnAllowedUser) {
    show({&first});
    ExportHook hook;
    driver.pressKey(vk::F12, true, true); // no hook yet: refused
    setDatabaseExportHook(&hook);
    driver.pressKey(vk::F12, true, true); // not allowed: refused
    hook.allowed = true;
    driver.pressKey(vk::F12, true, true);
    driver.pressKey(vk::F12, true);
    driver.pressKey(vk::F12, false, true);
    // The hook is a local object, so it is unregistered before the test ends.
    setDatabaseExportHook(nullptr);
    EXPECT_EQ(hook.runs, (std::vector<marlWindow*>{&frame}));
    // Of the five presses, only the third runs the export. The two refused ones leave no line
    // either: Ctrl+Shift+F12 never arrives as a key, while F12 with a single modifier does.
    EXPECT_EQ(log, (CallLog{"first keyF12 ctrl", "first keyF12 shift"}));
}

TEST_F(WindowRoutingTest, AWindowWithoutItsObjectIsDestroyedOnCloseAndEndsTheLoop) {
    show({&first});
    // Created straight through the platform layer, so no frame or dialog object belongs to this
    // handle.
    const platform::WindowHandle loose =
        platform::createWindow(L"MARLFrame", L"loose", platform::WindowKind::Frame, 0, 0, 50, 50, 0);
    ASSERT_NE(loose, 0);
    platform::headless::closeWindow(loose);
    driver.pump();
    EXPECT_FALSE(platform::isWindow(loose));
    EXPECT_TRUE(driver.takeQuit());
}

// Centring splits the free space: x is (1280 - 400) / 2 = 440 and y is (989 - 300) / 2 = 344,
// rounded down. At height 940 the gap would be (989 - 940) / 2 = 24, which is not above 31, so the
// window goes to the top at 0. Full height gives 959, the second argument of place, while a window
// that is merely too large is cut to 989.
TEST_F(WindowRoutingTest, PlacementFlagsDecideWhereTheWindowGoes) {
    struct Case {
        const char* name;
        std::function<void(marlWindow&)> flags;
        int width;
        int height;
        marlRect expected;
    };
    // Screen 1280 x 1024: usable height 989.
    const std::vector<Case> cases = {
        {"centred", [](marlWindow&) {}, 400, 300, marlRect(440, 344, 400, 300)},
        {"centred wins over vertically", [](marlWindow& w) { w.setVerticallyCentered(1); }, 400, 300,
         marlRect(440, 344, 400, 300)},
        {"gap above 31 rows or none", [](marlWindow&) {}, 400, 940, marlRect(440, 0, 400, 940)},
        {"horizontally only",
         [](marlWindow& w) {
             // Centring is on by default, as the first case shows, and must be switched off for
             // the other flags to count. Only x is then computed; y keeps the 7 from setLocation.
             w.setCentered(0);
             w.setHorizontallyCentered(1);
             w.setLocation(5, 7);
         },
         400, 300, marlRect(440, 7, 400, 300)},
        {"full width and height, cut to the screen",
         [](marlWindow& w) {
             w.setCentered(0);
             w.setFullWidth(1);
             w.setFullHeight(1);
         },
         400, 300, marlRect(0, 0, 1280, 959)},
        {"too large", [](marlWindow& w) { w.setCentered(0); }, 2000, 2000, marlRect(0, 0, 1280, 989)},
    };
    for (const Case& c : cases) {
        // A new dialog for each case, so that no flag carries over from the one before.
        ScriptedDialog dialog;
        dialog.setSize(c.width, c.height);
        c.flags(dialog);
        dialog.place(marlRect(0, 0, 1280, 1024), 959);
        EXPECT_EQ(dialog.getX(), c.expected.getX()) << c.name;
        EXPECT_EQ(dialog.getY(), c.expected.getY()) << c.name;
        EXPECT_EQ(dialog.getWidth(), c.expected.getWidth()) << c.name;
        EXPECT_EQ(dialog.getHeight(), c.expected.getHeight()) << c.name;
    }
}

TEST_F(WindowRoutingTest, ATitleSetBeforeTheWindowExistsIsOnlyStored) {
    ScriptedDialog dialog;
    dialog.setTitle(L"Later");
    marlString title;
    dialog.getTitle(title);
    EXPECT_EQ(title, L"Later");
    EXPECT_FALSE(dialog.hasNativeWindow());
}

} // namespace
