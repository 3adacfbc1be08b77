// The editing core through the masked field that owns it: kinds, masks, keys and clipboard.
#include "ControlFixtures.h"
#include "Windowing.h"
#include "marlMaskedField.h"
#include "marlTextField.h"

#include <gtest/gtest.h>

namespace vk = platform::vk;

namespace {

struct MaskedFieldTest : ::testing::Test {
    WindowTestDriver driver;
    FormFrame frame;
    marlMaskedField field;
    marlTextField other;
    static constexpr int kCaseFields = 20;
    // One field a case of the table, so that each starts with the plain kind.
    marlMaskedField caseFields[kCaseFields];
    marlMaskedField* current = &field;
    EventLog log;

    void SetUp() override {
        field.setActionHandler(&log);
        field.setDataChangeHandler(&log);
        frame.onCreated = [&](FormFrame& f) {
            std::vector<marlComponent*> all{&field, &other};
            for (marlMaskedField& c : caseFields)
                all.push_back(&c);
            stackControls(f.getContentPanel(), all);
        };
        ASSERT_EQ(frame.showFrame(), 1);
        driver.pump();
        focus(other);
    }
    void focus(marlComponent& target) {
        frame.setFocusTo(&target);
        driver.pump();
    }
    void key(int virtualKey, bool ctrl = false, bool shift = false) {
        driver.pressKey(virtualKey, ctrl, shift);
    }
    void keys(int virtualKey, int times) {
        for (int i = 0; i < times; ++i)
            key(virtualKey);
    }
    void ctrl(char letter) { key(vk::KeyA + (letter - 'A'), true); }
    void popup(int command) {
        driver.chooseNextPopupItem(command);
        driver.rightClick(current);
    }
};

using Setup = std::function<void(marlMaskedField&)>;
using Steps = std::function<void(MaskedFieldTest&)>;

const Setup plain = [](marlMaskedField&) {};
const Setup phone = [](marlMaskedField& f) { f.setPhoneMode(); };
const Setup date = [](marlMaskedField& f) { f.setMask(L"##/##/####"); };
const Setup money = [](marlMaskedField& f) { f.setDecimalPlaces(2); };
const Setup email = [](marlMaskedField& f) { f.setEmailMode(); };

struct CoreCase {
    const char* name;
    Setup kind;
    std::wstring start;
    std::wstring clip;
    Steps steps;
    std::wstring shown;
    std::wstring value;
};

TEST_F(MaskedFieldTest, KindsMasksKeysAndClipboard) {
    const CoreCase cases[] = {
        {"an empty telephone field shows the mask with blanks", phone, L"", L"", [](MaskedFieldTest&) {},
         L"(   )    -    ", L""},
        {"ten digits fill the telephone groups in order", phone, L"", L"",
         [](MaskedFieldTest& t) { t.driver.typeText(L"5551234567"); }, L"(555) 123-4567", L"5551234567"},
        {"a pasted telephone text keeps only its digits", phone, L"", L"tel. (555) 123-4567",
         [](MaskedFieldTest& t) { t.ctrl('V'); }, L"(555) 123-4567", L"5551234567"},
        {"Backspace after the fourth digit closes the gap at the next paint", date, L"12/34/5678", L"",
         [](MaskedFieldTest& t) {
             t.key(vk::Home);
             t.keys(vk::Right, 5);
             t.key(vk::Back);
         },
         L"12/35/678 ", L"1235678"},
        {"Delete clears a pattern field wherever the caret is", date, L"12/34/5678", L"",
         [](MaskedFieldTest& t) {
             t.key(vk::Home);
             t.key(vk::Right);
             t.key(vk::Delete);
         },
         L"  /  /    ", L""},
        {"a letter typed into a date is refused", date, L"", L"",
         [](MaskedFieldTest& t) { t.driver.typeText(L"1a2"); }, L"12/  /    ", L"12"},
        {"the first character after focus replaces the content", money, L"12.50", L"",
         [](MaskedFieldTest& t) { t.driver.typeText(L"7"); }, L"7", L"7"},
        {"two places after the point, digits before it still go in", money, L"1.25", L"",
         [](MaskedFieldTest& t) {
             t.key(vk::End);
             t.driver.typeText(L"9.");
             t.key(vk::Home);
             t.driver.typeText(L"3");
         },
         L"31.25", L"31.25"},
        {"a second @ and dots at the start or side by side are refused", email, L"", L"",
         [](MaskedFieldTest& t) { t.driver.typeText(L".a@b@c..d"); }, L"a@bc.d", L"a@bc.d"},
        {"a decimal field refuses a pasted number with a comma, whole", money, L"5.00", L"1,234.50",
         [](MaskedFieldTest& t) {
             t.ctrl('V');
             t.key(vk::Insert, false, true);
             t.popup(2026);
         },
         L"5.00", L"5.00"},
        {"a decimal field takes a pasted plain number", money, L"5.00", L"1234.50",
         [](MaskedFieldTest& t) { t.ctrl('V'); }, L"1234.50", L"1234.50"},
        {"an e-mail field refuses a pasted address with a blank", email, L"a@b.c", L"x y@z.com",
         [](MaskedFieldTest& t) { t.popup(2026); }, L"a@b.c", L"a@b.c"},
        {"the popup's Paste replaces the whole text", plain, L"abc", L"xyz",
         [](MaskedFieldTest& t) {
             t.key(vk::End);
             t.popup(2026);
         },
         L"xyz", L"xyz"},
        {"a pasted line keeps no control characters; line breaks and tabs become spaces", plain, L"",
         L"Main\x1b St\x07\x7f\r\nSuite\t4\n", [](MaskedFieldTest& t) { t.ctrl('V'); }, L"Main St Suite 4 ",
         L"Main St Suite 4 "},
        {"the popup's Paste keeps no control characters either", plain, L"abc", L"\x1b[2Jx\x85y",
         [](MaskedFieldTest& t) { t.popup(2026); }, L"[2Jxy", L"[2Jxy"},
        {"Ctrl+Left from inside the second word goes before it", plain, L"ab  cd", L"",
         [](MaskedFieldTest& t) {
             t.key(vk::End);
             t.key(vk::Left);
             t.key(vk::Left, true);
             t.driver.typeText(L"X");
         },
         L"ab  Xcd", L"ab  Xcd"},
        {"Ctrl+Right from the start goes before the second word", plain, L"ab  cd", L"",
         [](MaskedFieldTest& t) {
             t.key(vk::Home);
             t.key(vk::Right, true);
             t.driver.typeText(L"X");
         },
         L"ab  Xcd", L"ab  Xcd"},
        {"Ctrl+X on the selection changes nothing", plain, L"keep", L"",
         [](MaskedFieldTest& t) { t.ctrl('X'); }, L"keep", L"keep"},
    };
    int index = 0;
    for (const CoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LT(index, kCaseFields);
        current = &caseFields[index++];
        c.kind(*current);
        current->setText(marlString(c.start));
        setClipboard(c.clip.empty() ? L"<nothing>" : c.clip);
        focus(*current);
        c.steps(*this);
        current->repaint();
        EXPECT_EQ(current->getText().str(), c.shown);
        EXPECT_EQ(current->getValue().str(), c.value);
        focus(other);
    }
    current = &field;
}

TEST_F(MaskedFieldTest, TheMenusCutKeepsTheTextOnTheClipboard) {
    field.setText(L"cut me");
    setClipboard(L"<nothing>");
    popup(2025);
    EXPECT_EQ(field.getText().str(), L"");
    EXPECT_EQ(clipboard(), L"cut me");
    field.setText(L"copy me");
    popup(2024);
    EXPECT_EQ(clipboard(), L"copy me");
}

TEST_F(MaskedFieldTest, ChangeEventsAndTheModifiedMarkFollowTheEditingTable) {
    field.setMask(L"##/##/####");
    field.setText(L"01/02/2024");
    focus(field);
    frame.setModified(0);
    driver.typeText(L"x"); // refused, but reported
    ASSERT_EQ(log.changes.size(), 1u);
    EXPECT_EQ(log.changes[0].oldText, log.changes[0].newText);
    EXPECT_EQ(log.changes[0].source, field.getId());
    EXPECT_EQ(frame.isModified(), 1);

    frame.setModified(0);
    setClipboard(L"<nothing>");
    key(vk::Insert, true); // Ctrl+Insert copies, reports, and marks nothing
    EXPECT_EQ(log.changes.size(), 2u);
    EXPECT_EQ(frame.isModified(), 0);
    EXPECT_EQ(clipboard(), L"01/02/2024");

    key(vk::Left); // moving raises nothing
    key(vk::End);
    EXPECT_EQ(log.changes.size(), 2u);

    focus(other); // unchanged: no change on leaving
    EXPECT_EQ(log.changes.size(), 2u);
}

TEST_F(MaskedFieldTest, LeavingReportsAChangeOnceButNotOneOfLetterCaseOnly) {
    field.setText(L"Shop");
    focus(field);
    key(vk::End);
    key(vk::Back);
    driver.typeText(L"P");
    log.changes.clear();
    focus(other);
    EXPECT_TRUE(log.changes.empty());
    focus(field);
    key(vk::End);
    driver.typeText(L"s");
    log.changes.clear();
    focus(other);
    ASSERT_EQ(log.changes.size(), 1u);
    EXPECT_EQ(log.changes[0].oldText, L"Shop");
    EXPECT_EQ(log.changes[0].newText, L"ShoPs");
    focus(field);
    focus(other);
    EXPECT_EQ(log.changes.size(), 1u);
}

TEST_F(MaskedFieldTest, TheValueIsTheInputCharactersPaintedOrNot) {
    marlMaskedField unpainted;
    unpainted.setPhoneMode();
    unpainted.setText(L"5551234567");
    EXPECT_EQ(unpainted.getValue().str(), L"5551234567");
    field.setPhoneMode();
    field.setText(L"5551234567");
    EXPECT_EQ(field.getText().str(), L"(555) 123-4567");
    EXPECT_EQ(field.getValue().str(), L"5551234567");
    // Reading the value leaves the shown pattern for the next key.
    EXPECT_EQ(field.getText().str(), L"(555) 123-4567");
}

TEST_F(MaskedFieldTest, EnterActsOnlyOnAFilledField) {
    focus(field);
    key(vk::Return);
    EXPECT_TRUE(log.actions.empty());
    driver.typeText(L"42");
    key(vk::Return);
    ASSERT_EQ(log.actions.size(), 1u);
    EXPECT_EQ(log.actions[0].text, L"42");
    EXPECT_EQ(log.actions[0].code, field.getId());
}

TEST_F(MaskedFieldTest, ARequiredBlankMaskIsHighlightedOnlyAfterValidation) {
    field.setPhoneMode();
    field.setRequired(1);
    field.setText(L"");
    EXPECT_EQ(field.validate(), 0);
    EXPECT_EQ(field.isValidated(), 1);
    field.setText(L"5551234567");
    EXPECT_EQ(field.isValidated(), 0);
    EXPECT_EQ(field.validate(), 1);
}

} // namespace

namespace {

struct ClickCase {
    const char* name;
    Setup kind;
    std::wstring start;
    int clickX; // from the field's left edge
    std::wstring typed;
    std::wstring shown;
    std::wstring value;
};

// Wherever the click lands in the blank part of a mask, typing fills the slots from the first
// empty one, so that every typed digit is kept.
TEST_F(MaskedFieldTest, TypingAfterAClickAnywhereFillsTheFirstEmptySlot) {
    const ClickCase cases[] = {
        {"empty telephone, click at the left", phone, L"", 6, L"3155550123", L"(315) 555-0123",
         L"3155550123"},
        {"empty telephone, click in the middle", phone, L"", 60, L"3155550123", L"(315) 555-0123",
         L"3155550123"},
        {"empty telephone, click at the right", phone, L"", 280, L"3155550123", L"(315) 555-0123",
         L"3155550123"},
        {"half-filled telephone, click at the right", phone, L"315", 280, L"5550123", L"(315) 555-0123",
         L"3155550123"},
        {"empty date, click at the left", date, L"", 6, L"12252026", L"12/25/2026", L"12252026"},
        {"empty date, click in the middle", date, L"", 45, L"12252026", L"12/25/2026", L"12252026"},
        {"empty date, click at the right", date, L"", 280, L"12252026", L"12/25/2026", L"12252026"},
        {"a click on a typed digit still types over it", date, L"12252026", 6, L"0", L"02/25/2026",
         L"02252026"},
    };
    int index = 0;
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        current = &caseFields[index++];
        c.kind(*current);
        current->setText(marlString(c.start));
        current->repaint();
        driver.pump();
        driver.clickAt(&frame, current->getX() + c.clickX, current->getY() + current->getHeight() / 2);
        driver.typeText(c.typed);
        current->repaint();
        driver.pump();
        EXPECT_EQ(current->getText().str(), c.shown);
        EXPECT_EQ(current->getValue().str(), c.value);
        focus(other);
    }
    current = &field;
}

} // namespace
