// Letters of many scripts typed with xdotool into a text field on a real X server (a private
// Xvfb), under a US and a French keyboard layout.
#include "ControlFixtures.h"
#include "DesktopUnderX.h"
#include "DrawingScreen.h"
#include "TestProcess.h"
#include "Windowing.h"
#include "XvfbServer.h"
#include "marlTextField.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xlib.h>

namespace {

// Puts each keysym that the layout lacks on a free key of its own, as a keyboard of that
// language would have it, so that xdotool presses a real key instead of rebinding one for a
// moment. Answers false when there are not enough free keys.
bool addMissingKeys(const std::string& display, const std::vector<const char*>& names) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return false;
    int low = 0;
    int high = 0;
    XDisplayKeycodes(x, &low, &high);
    int perCode = 0;
    KeySym* map = XGetKeyboardMapping(x, static_cast<KeyCode>(low), high - low + 1, &perCode);
    std::vector<int> free;
    for (int code = low; code <= high; ++code) {
        bool empty = true;
        for (int i = 0; i < perCode; ++i)
            empty = empty && map[(code - low) * perCode + i] == NoSymbol;
        if (empty)
            free.push_back(code);
    }
    XFree(map);
    size_t next = 0;
    bool ok = true;
    for (const char* name : names) {
        const KeySym sym = XStringToKeysym(name);
        if (sym == NoSymbol || XKeysymToKeycode(x, sym) != 0)
            continue;
        if (next >= free.size()) {
            ok = false;
            break;
        }
        KeySym syms[2] = {sym, sym};
        XChangeKeyboardMapping(x, free[next++], 2, syms, 1);
    }
    // A key whose release a busy machine sends late is still one key.
    XKeyboardControl control{};
    control.auto_repeat_mode = AutoRepeatModeOff;
    XChangeKeyboardControl(x, KBAutoRepeatMode, &control);
    XSync(x, False);
    XCloseDisplay(x);
    return ok;
}

// The keyboard layout the server runs with.
class X11TypingTest : public ::testing::TestWithParam<std::string> {};

TEST_P(X11TypingTest, LettersOfEveryScriptReachTheFieldAsTyped) {
    ScratchFolder folder;
    XvfbServer server;
    std::string error;
    ASSERT_TRUE(server.start(folder.path(), error)) << error;
    ASSERT_EQ(testsupport::runProgram({"setxkbmap", "-display", server.displayName(), GetParam()}), 0);
    // Latin-1, the legacy Latin-2 and Latin-3 keysyms, and Unicode keysyms for the ideographs.
    ASSERT_TRUE(addMissingKeys(server.displayName(),
                               {"egrave", "ucircumflex", "eacute", "AE", "oslash", "Lstroke", "oacute",
                                "zacute", "Gbreve", "udiaeresis", "scedilla", "ccedilla", "odiaeresis",
                                "U65E5", "U672C", "dead_circumflex", "dead_diaeresis"}));
    ASSERT_TRUE(platform::startWindowing(platform::BackendKind::X11, server.displayName(), error)) << error;
    {
        marlTextField field;
        marlTextField other;
        FormFrame frame;
        frame.setTitle(L"Typing");
        frame.onCreated = [&](FormFrame& f) { stackControls(f.getContentPanel(), {&field, &other}); };
        frame.setSize(500, 200);
        ASSERT_EQ(frame.showFrame(), 1);
        // Keys before the window holds the keyboard would go astray.
        ASSERT_TRUE(testsupport::waitForFocus("Typing", 30, [] {
            pumpWindowMessages(50, [] { return false; });
        })) << "waited 30 s for the window \"Typing\" to hold the input focus";
        const std::wstring words[] = {L"Cr\u00e8me br\u00fbl\u00e9e", L"\u00c6r\u00f8",
                                      L"\u0141\u00f3d\u017a", L"\u011e\u00fc\u015fi\u00e7\u00f6",
                                      L"\u65e5\u672c"};
        for (const std::wstring& word : words) {
            const std::string utf8 = marlString(word).toUtf8();
            SCOPED_TRACE(utf8);
            frame.setFocusTo(&other);
            frame.setFocusTo(&field);
            field.setText(marlString());
            pumpWindowMessages(200, [] { return false; });
            std::thread typist([utf8] { runXdotool({"type", "--delay", "40", utf8}); });
            pumpWindowMessages(30000, [&] { return field.getText().str() == word; });
            typist.join();
            pumpWindowMessages(300, [] { return false; });
            EXPECT_EQ(field.getText().toUtf8(), utf8) << "waited 30 s for the field to hold the typed word";
        }
        // Dead keys, as a French keyboard types the circumflex and the diaeresis.
        field.setText(marlString());
        pumpWindowMessages(200, [] { return false; });
        std::thread typist([] {
            runXdotool({"type", "--delay", "40", "br"});
            runXdotool({"key", "--delay", "40", "dead_circumflex", "u", "l", "dead_diaeresis", "e", "e"});
        });
        const std::wstring composed = L"br\u00fbl\u00eb"
                                      L"e";
        pumpWindowMessages(30000, [&] { return field.getText().str() == composed; });
        typist.join();
        pumpWindowMessages(300, [] { return false; });
        EXPECT_EQ(field.getText().toUtf8(), marlString(composed).toUtf8())
            << "waited 30 s for the dead keys to compose in the field";
    }
    platform::stopWindowing();
    server.stop();
}

INSTANTIATE_TEST_SUITE_P(UsAndFrench, X11TypingTest, ::testing::Values("us", "fr"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
