/*
 * Checks a group of small free functions: parsing a card track, computing a loan payment,
 * filtering typed characters, the clipboard, the theme name and the message handler. The clipboard
 * test has to start windowing with the headless backend first and stops it at the end. The message
 * handler is registered by pointer and stays set between calls, so the tests that depend on it set
 * or clear it themselves.
 */
#include "marlGlobalServices.h"
#include "Windowing.h"
#include "marlMessageHook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TrackCase {
    const wchar_t* track;
    bool ok;
    const char* account;
    const char* expiry;
    const char* name;
};

TEST(CardTrack, ParsesTrackOneAndRefusesEverythingElse) {
    // The fields are filled even when the track is refused, so callers must go by the result. An
    // expiry of 25 is too short, yet it is handed back. Blanks around the fields are trimmed, and
    // the slash in a name becomes a space in the accepted track, while the refused DOE/JANE keeps
    // it.
    const TrackCase cases[] = {
        {L"%B4111111111111111^DOE/JOHN Q^2512101000000?", true, "4111111111111111", "2512", "DOE JOHN Q"},
        {L"%B 5500 ^ SMITH ^2601", true, "5500", "2601", "SMITH"},
        {L"%B4111^DOE/JANE^25^1010", false, "4111", "25", "DOE/JANE"},
        {L";4111111111111111=2512101?", false, "", "", ""},
        {L"%A4111^DOE^2512", false, "", "", ""},
        {L"%B^DOE^2512", false, "", "2512", "DOE"},
        {L"%B4111^^2512", false, "4111", "2512", ""},
        {L"", false, "", "", ""},
    };
    for (const TrackCase& c : cases) {
        // Preset to x, so that a field the parser left untouched would show up, even for an empty
        // track.
        marlString account(L"x"), expiry(L"x"), name(L"x");
        EXPECT_EQ(parseCardTrack1(marlString(c.track), account, expiry, name), c.ok)
            << marlString(c.track).toUtf8();
        EXPECT_EQ(account.toUtf8(), c.account);
        EXPECT_EQ(expiry.toUtf8(), c.expiry);
        EXPECT_EQ(name.toUtf8(), c.name);
    }
}

TEST(LoanPayment, FormulaAndItsEdges) {
    double payment = 0;
    EXPECT_DOUBLE_EQ(computeLoanPayment(1000, 0, 10, payment), 100);
    EXPECT_DOUBLE_EQ(payment, 100);
    // A rate this small counts as none: 1000 over 10 payments is exactly 100, where the formula
    // would give about 100.004. At 12 percent a year the monthly rate is 0.01, and 1000 * 0.01 /
    // (1 - 1.01^-12) is 88.8488. With zero payments the whole amount is due.
    EXPECT_DOUBLE_EQ(computeLoanPayment(1000, 0.009, 10, payment), 100);
    EXPECT_NEAR(computeLoanPayment(1000, 12, 12, payment), 88.8488, 0.0001);
    EXPECT_DOUBLE_EQ(computeLoanPayment(1000, 12, 0, payment), 1000);
}

TEST(TypedCharacters, EveryPrintableCharacterOfAnyScriptButNoControl) {
    // Letters of French, Danish, Polish and Turkish, CJK, symbols and the back quote.
    for (wchar_t c : std::wstring(L"aZ09 ~!@#$%^&*()-_=+{}[]\\|:;?/,.<>'\"`"
                                  L"\u00e8\u00fb\u00c6\u00f8\u0141\u00f3\u017a\u011e\u015f\u00e7"
                                  L"\u65e5\u672c\u20ac\u00a0\U0001F600")) {
        EXPECT_TRUE(isAllowedTypedChar(c)) << static_cast<int>(c);
    }
    // Next to the ASCII controls stand 0x85 and 0x9f from the second control block, a lone
    // surrogate, the first value past the end of Unicode, and a negative one.
    for (int c : {int('\t'), int('\n'), int('\r'), 0, 8, 27, 127, 0x85, 0x9f, 0xd800, 0x110000, -1}) {
        EXPECT_FALSE(isAllowedTypedChar(c)) << c;
    }
}

TEST(Clipboard, TextRoundTripsAndAnEmptyCopyChangesNothing) {
    std::string error;
    ASSERT_TRUE(platform::startWindowing(platform::BackendKind::Headless, std::string(), error)) << error;
    marlString pasted(L"kept");
    // Nothing has been copied yet. A failed paste leaves the caller's text as it was.
    EXPECT_FALSE(pasteFromClipboard(pasted));
    EXPECT_EQ(pasted.toUtf8(), "kept");
    EXPECT_TRUE(copyToClipboard(marlString(L"Gr\u00fc\u00dfe \"1\"")));
    EXPECT_FALSE(copyToClipboard(marlString()));
    EXPECT_TRUE(pasteFromClipboard(pasted));
    EXPECT_EQ(pasted.toUtf8(), "Gr\u00fc\u00dfe \"1\"");
    platform::stopWindowing();
}

class NoteRecorder : public marlMessageHandler {
public:
    int show(marlMessageKind kind, const marlString& title, const marlString& text) override {
        kinds.push_back(kind);
        titles.push_back(title.toUtf8());
        texts.push_back(text.toUtf8());
        return kMessageAnswerOk;
    }
    std::vector<marlMessageKind> kinds;
    std::vector<std::string> titles;
    std::vector<std::string> texts;
};

TEST(SmallServices, ReencryptionNoteAndThemeName) {
    NoteRecorder recorder;
    setMessageHandler(&recorder);
    showReencryptionNote();
    // Cleared before the first ASSERT, which may leave the test early while recorder is about to
    // go out of scope.
    setMessageHandler(nullptr);
    ASSERT_EQ(recorder.texts.size(), 1u);
    EXPECT_EQ(recorder.kinds[0], marlMessageKind::Plain);
    EXPECT_EQ(recorder.titles[0], "");
    EXPECT_EQ(recorder.texts[0],
              "Change the logic so newly added records using the new encryption do not get re-encrypted");
    // This is the name in force until one has been set. The setter changes it for later callers
    // too.
    EXPECT_EQ(getCurrentThemeName().toUtf8(), "silver");
    setCurrentThemeName(marlString(L"taupe"));
    EXPECT_EQ(getCurrentThemeName().toUtf8(), "taupe");
}

TEST(MessageHook, WithoutAHandlerAQuestionIsNotAnsweredYes) {
    // With nobody there to ask, a question must not pass for consent, so it gets the other answer.
    // An error needs only to be acknowledged and gets OK.
    setMessageHandler(nullptr);
    EXPECT_EQ(showMessage(marlMessageKind::Question, marlString(L"t"), marlString(L"q")),
              kMessageAnswerOther);
    EXPECT_EQ(showMessage(marlMessageKind::Error, marlString(L"t"), marlString(L"e")), kMessageAnswerOk);
}

} // namespace
