/*
 * Checks the colours that the theme functions give for the fixed themes, for a custom theme built
 * from one colour, and for names or numbers that match no theme. The theme is shared state set by
 * name or number, and the colour getters answer for whichever one is in force. Colours are
 * compared as "red,green,blue" text, so a mismatch reads plainly.
 */
#include "DrawingScreen.h"
#include "marlTheme.h"

#include <gtest/gtest.h>

namespace {

// The theme in force outlives a test, so it is put back to 1 (taupe) after each one; without this,
// later tests that count on taupe would depend on the run order.
class Theme : public testing::Test {
protected:
    void TearDown() override { setThemeNumber(1); }
};

// Takes the getters whose one argument is the colour to fill. The local colour lives until
// describe has turned it into text, so the returned reference is still good there.
std::string of(marlColor& (*getter)(marlColor&)) {
    marlColor color;
    return describe(getter(color));
}

} // namespace

TEST_F(Theme, FixedThemesGiveTheirColumns) {
    struct Case {
        const wchar_t* name;
        int number;
        const char *face, *text, *shade, *background, *defaultBackground, *defaultText, *gridLine;
    };
    const Case cases[] = {
        {L"taupe", 1, "206,202,199", "0,0,0", "230,226,214", "251,250,247", "250,250,250", "0,0,0",
         "206,202,199"},
        {L"silver", 2, "229,228,226", "0,0,0", "230,230,230", "250,250,250", "255,255,255", "0,0,0",
         "229,228,226"},
        {L"white", 3, "255,255,255", "0,0,0", "248,248,248", "240,240,240", "255,255,255", "0,0,0",
         "255,255,255"},
        {L"green", 5, "229,250,226", "0,0,0", "229,229,229", "216,250,216", "255,255,255", "0,0,0",
         "229,250,226"},
        {L"blue", 6, "239,246,250", "0,0,0", "189,205,208", "234,241,245", "244,251,255", "0,0,0",
         "239,246,250"},
        {L"flat", 7, "254,254,254", "34,34,34", "229,229,229", "229,229,229", "254,254,254", "34,34,34",
         "230,230,230"},
    };
    for (const Case& c : cases) {
        setThemeByName(c.name);
        EXPECT_EQ(getThemeNumber(), c.number);
        EXPECT_EQ(of(getThemeFaceColor), c.face) << c.number;
        EXPECT_EQ(of(getThemeTextColor), c.text) << c.number;
        EXPECT_EQ(of(getThemeShadeColor), c.shade) << c.number;
        EXPECT_EQ(of(getThemeBackgroundColor), c.background) << c.number;
        EXPECT_EQ(of(getDefaultBackgroundColor), c.defaultBackground) << c.number;
        EXPECT_EQ(of(getDefaultForegroundColor), c.defaultText) << c.number;
        EXPECT_EQ(of(getGridLineColor), c.gridLine) << c.number;
        // From here to the foreground colour the values are the same for every fixed theme, so
        // they are not in the table. Note that flat's text is 34,34,34 while its foreground stays
        // black.
        EXPECT_EQ(of(getThemeAccentColor), "53,102,151");
        EXPECT_EQ(of(getThemeAccentTextColor), "255,255,255");
        EXPECT_EQ(of(getThemeHeaderColor), "53,102,151");
        EXPECT_EQ(of(getThemeHeaderTextColor), "255,255,255");
        EXPECT_EQ(of(getThemeLineColor), "128,128,128");
        EXPECT_EQ(of(getThemeForegroundColor), "0,0,0");
        EXPECT_EQ(isFlatTheme(), c.number == 7);

        // Going to theme 1 first makes the lookup by number do the work, rather than finding the
        // colours left by the name.
        setThemeNumber(1);
        setThemeNumber(c.number);
        EXPECT_EQ(of(getThemeFaceColor), c.face) << "by number " << c.number;
    }
    setThemeByName(L"flat");
    EXPECT_EQ(of(getGridDarkColor), "0,0,0");
    setThemeByName(L"taupe");
    EXPECT_EQ(of(getGridDarkColor), "0,0,0");
}

// A name that doesn't match exactly, apart from case, falls back to theme 1 and does not keep the
// last theme: the trailing blank takes silver from 2 to 1.
TEST_F(Theme, NamesIgnoreCaseButNotBlanks) {
    setThemeByName(L"SiLvEr");
    EXPECT_EQ(getThemeNumber(), 2);
    setThemeByName(L"silver ");
    EXPECT_EQ(getThemeNumber(), 1);
    setThemeByName(L"gold");
    EXPECT_EQ(getThemeNumber(), 1) << "another colour word shows taupe";
    // 300 is more than a colour channel holds, so the text is refused as a whole and no custom
    // theme (-1) comes of it.
    setThemeByName(L"300,0,0");
    EXPECT_EQ(getThemeNumber(), 1);
    // The fixed numbers skip 4, which falls back to 1 like an unknown name.
    setThemeNumber(4);
    EXPECT_EQ(getThemeNumber(), 1);
}

// The values step from the face colour 60,98,143. The background is 14 lower per channel (60 to
// 46) and the header 28 lower (60 to 32). The default background lies three fifths of the way to
// white (60 to 177), and the shade is 21 below that (177 to 156). Text on the dark face is white,
// and on the light default background black.
TEST_F(Theme, CustomThemeIsDerivedFromOneColour) {
    setThemeByName(L"60,98,143");
    EXPECT_EQ(getThemeNumber(), -1);
    EXPECT_EQ(of(getThemeFaceColor), "60,98,143");
    EXPECT_EQ(of(getThemeTextColor), "255,255,255");
    EXPECT_EQ(of(getThemeBackgroundColor), "46,84,129");
    EXPECT_EQ(of(getDefaultBackgroundColor), "177,192,210");
    EXPECT_EQ(of(getDefaultForegroundColor), "0,0,0");
    EXPECT_EQ(of(getThemeShadeColor), "156,171,189");
    EXPECT_EQ(of(getThemeAccentColor), "140,140,140");
    EXPECT_EQ(of(getThemeAccentTextColor), "0,0,0");
    EXPECT_EQ(of(getThemeLineColor), "128,128,128");
    EXPECT_EQ(of(getThemeHeaderColor), "32,70,115") << "the second step down";
    EXPECT_EQ(of(getThemeHeaderTextColor), "255,255,255");
    EXPECT_EQ(of(getGridLineColor), "60,98,143");

    // Blanks around the numbers are accepted, unlike blanks in a theme name. So dark a colour is
    // first raised, here by 80 per channel: 10,20,30 gives a face of 90,100,110.
    setThemeByName(L" 10 , 20 ,30");
    EXPECT_EQ(of(getThemeFaceColor), "90,100,110");
    EXPECT_EQ(of(getThemeLineColor), "88,88,88");

    setThemeByName(L"20,20,20");
    EXPECT_EQ(of(getThemeAccentColor), "140,140,140") << "pale of a dark colour is still light";

    // Back to a fixed theme: its own face and shade must return, with nothing derived left over.
    setThemeByName(L"blue");
    EXPECT_EQ(getThemeNumber(), 6);
    EXPECT_EQ(of(getThemeFaceColor), "239,246,250");
    EXPECT_EQ(of(getThemeShadeColor), "189,205,208");
}

TEST_F(Theme, ContrastAndFixedElements) {
    // The switch from white to black lies between grey 127 and 128. Blue and green have the same
    // channel average, 85, yet get opposite answers, so the channels are weighted by how bright
    // they look.
    EXPECT_EQ(describe(getContrastColor(128, 128, 128)), "0,0,0");
    EXPECT_EQ(describe(getContrastColor(127, 127, 127)), "255,255,255");
    EXPECT_EQ(describe(getContrastColor(0, 0, 255)), "255,255,255");
    EXPECT_EQ(describe(getContrastColor(0, 255, 0)), "0,0,0");
    marlColor c;
    EXPECT_EQ(describe(getFieldBackgroundColor(c, 1)), "255,255,255");
    // A flag of 0 gives the shade of the theme in force, here taupe's 230,226,214, so this line
    // needs theme 1.
    EXPECT_EQ(describe(getFieldBackgroundColor(c, 0)), "230,226,214");
    EXPECT_EQ(describe(getThemeFieldBorderColor(c, 1)), "0,0,0");
    EXPECT_EQ(describe(getThemeFieldBorderColor(c, 0)), "128,128,128");
    EXPECT_EQ(describe(getRequiredFieldColor(c)), "255,255,192");
    EXPECT_EQ(describe(getHeaderCellColor(c)), "229,229,229");
    EXPECT_EQ(describe(getGridTextColor(c)), "0,0,0");
    EXPECT_EQ(describe(getInputTextColor(c)), "0,0,0");
}
