/*
 * Keeps the current colour theme and answers colours for it. setThemeNumber and setThemeByName
 * change the shared state, which is marlThemeNumber and the ThemeState behind theme(), and the
 * getters read it afresh on each call. A getter that depends on the theme ends in customOr, which
 * takes either a field of the custom palette or the current column of the getter's own table.
 * Neither setter repaints, so a new theme shows when the windows next paint.
 */
#include "marlTheme.h"

#include <algorithm>
#include <cmath>

namespace {

// Filled by deriveCustom from one base colour. The contrast fields are black or white, whichever
// getContrastColor picks for the colour beside them.
struct CustomPalette {
    marlColor light, lightContrast;
    marlColor panel, panelContrast;
    marlColor step2, step2Contrast;
    marlColor step3, step3Contrast;
    marlColor pale, paleContrast, paleShade;
    marlColor accent, accentContrast;
    marlColor line;
};

// 1 at program start; -1 while a custom theme is shown.
int marlThemeNumber = 1;

struct ThemeState {
    bool customValid = false;
    CustomPalette custom;
};

// Built on the first call, so it exists for any caller, even one that runs during static
// initialisation.
ThemeState& theme() {
    static ThemeState state;
    return state;
}

// Both setters clear customValid before anything else, so a palette left over from an earlier
// custom theme is not used again.
bool isCustom() {
    return marlThemeNumber == -1 && theme().customValid;
}

// Columns of the fixed themes, in the order taupe, silver, white, green, blue, flat.
int column() {
    // The numbers skip 4, so they cannot serve as table indexes directly: 5 is column 3.
    // Reordering the columns means changing each table in this file.
    switch (marlThemeNumber) {
    case 2:
        return 1;
    case 3:
        return 2;
    case 5:
        return 3;
    case 6:
        return 4;
    case 7:
        return 5;
    default:
        return 0;
    }
}

struct Rgb {
    int r, g, b;
};

// The reference to an array of six rejects a table of another length when compiling, so the index
// from column() stays in range.
marlColor& pick(marlColor& color, const Rgb (&columns)[6]) {
    const Rgb& c = columns[column()];
    color = marlColor(c.r, c.g, c.b);
    return color;
}

marlColor darker(const marlColor& color, int step) {
    return marlColor(std::max(0, color.getRed() - step), std::max(0, color.getGreen() - step),
                     std::max(0, color.getBlue() - step));
}

marlColor contrastOf(const marlColor& color) {
    return getContrastColor(color.getRed(), color.getGreen(), color.getBlue());
}

// Writes to out only after the text has parsed, so a false answer leaves it untouched.
bool deriveCustom(const marlString& text, CustomPalette& out) {
    marlColor base;
    if (!marlColor::fromText(text, base))
        return false;
    int r = base.getRed(), g = base.getGreen(), b = base.getBlue();
    const int m = std::max({r, g, b});
    // A tenth of the strongest channel: base 200,150,100 gives step 20, so light stays
    // 200,150,100, panel is 180,130,80 and step2 160,110,60.
    int step = (10 * m) / 100;
    if (m < 125) {
        // Below 125 a tenth is at most 12, so the step is 20 here and each channel gains 80. Black
        // becomes 80,80,80, which leaves room for three steps down to 20,20,20, and no channel
        // exceeds 204.
        step = std::max(step, 20);
        r += 4 * step;
        g += 4 * step;
        b += 4 * step;
    }
    out.light = marlColor(r, g, b);
    out.lightContrast = contrastOf(out.light);
    out.panel = darker(out.light, step);
    out.panelContrast = contrastOf(out.panel);
    out.step2 = darker(out.panel, step);
    out.step2Contrast = contrastOf(out.step2);
    out.step3 = darker(out.step2, step);
    out.step3Contrast = contrastOf(out.step3);
    // Moves a channel 60 percent of the way to 255 and drops the fraction: 102 gives 193.8, thus
    // 193. It is applied to the base colour, not to the lightened one.
    auto towardsWhite = [](int c) { return static_cast<int>(std::trunc((255 - c) * 0.6 + c)); };
    out.pale =
        marlColor(towardsWhite(base.getRed()), towardsWhite(base.getGreen()), towardsWhite(base.getBlue()));
    out.paleContrast = contrastOf(out.pale);
    const bool paleIsDark = out.paleContrast.getRed() == 255;
    out.accent = paleIsDark ? marlColor(255, 255, 204) : marlColor(140, 140, 140);
    out.accentContrast = contrastOf(out.accent);
    const int paleMax = std::max({out.pale.getRed(), out.pale.getGreen(), out.pale.getBlue()});
    out.paleShade = darker(out.pale, (10 * paleMax) / 100);
    // All three channels must be below 50: 60,0,0 still gets the line colour 128,128,128.
    const bool veryDark = base.getRed() < 50 && base.getGreen() < 50 && base.getBlue() < 50;
    out.line = veryDark ? marlColor(88, 88, 88) : marlColor(128, 128, 128);
    return true;
}

// The member pointer selects the palette field for a custom theme. The caller's own reference
// comes back, so a getter can stand as an argument inside a drawing call.
marlColor& customOr(marlColor& color, const marlColor CustomPalette::*member, const Rgb (&columns)[6]) {
    if (isCustom()) {
        color = theme().custom.*member;
        return color;
    }
    return pick(color, columns);
}

constexpr Rgb kBlack = {0, 0, 0};
constexpr Rgb kWhite = {255, 255, 255};
constexpr Rgb kAccent = {53, 102, 151};
constexpr Rgb kLine = {128, 128, 128};

} // namespace

int getThemeNumber() {
    return marlThemeNumber;
}

void setThemeNumber(int number) {
    theme().customValid = false;
    switch (number) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
        marlThemeNumber = number;
        break;
    default:
        marlThemeNumber = 1;
        break;
    }
}

void setThemeByName(const marlString& name) {
    ThemeState& state = theme();
    state.customValid = false;
    const std::pair<const wchar_t*, int> names[] = {{L"taupe", 1}, {L"white", 3},  {L"green", 5},
                                                    {L"blue", 6},  {L"silver", 2}, {L"flat", 7}};
    // Names are tried before the text is read as a colour. Each pair carries its theme number, so
    // the order of the list is free.
    for (const auto& [themeName, number] : names) {
        if (name.equalsIgnoreCaseChars(themeName)) {
            marlThemeNumber = number;
            return;
        }
    }
    if (deriveCustom(name, state.custom)) {
        state.customValid = true;
        marlThemeNumber = -1;
    } else {
        marlThemeNumber = 1;
    }
}

bool isFlatTheme() {
    return marlThemeNumber == 7;
}

// The weights add up to 1000, so luma stays within 0 to 255 for channels in that range. Pure green
// gives 149 and thus black; pure red gives 76 and thus white.
marlColor getContrastColor(int red, int green, int blue) {
    const int luma = (299 * red + 587 * green + 114 * blue) / 1000;
    return luma < 128 ? marlColor(255, 255, 255) : marlColor(0, 0, 0);
}

marlColor& getThemeFaceColor(marlColor& color) {
    static constexpr Rgb columns[6] = {{206, 202, 199}, {229, 228, 226}, {255, 255, 255},
                                       {229, 250, 226}, {239, 246, 250}, {254, 254, 254}};
    return customOr(color, &CustomPalette::light, columns);
}

// Belongs on getThemeFaceColor: in a custom theme it is the contrast of that colour, so the two
// tables should be changed together.
marlColor& getThemeTextColor(marlColor& color) {
    static constexpr Rgb columns[6] = {kBlack, kBlack, kBlack, kBlack, kBlack, {34, 34, 34}};
    return customOr(color, &CustomPalette::lightContrast, columns);
}

marlColor& getThemeAccentColor(marlColor& color) {
    static constexpr Rgb columns[6] = {kAccent, kAccent, kAccent, kAccent, kAccent, kAccent};
    return customOr(color, &CustomPalette::accent, columns);
}

marlColor& getThemeAccentTextColor(marlColor& color) {
    static constexpr Rgb columns[6] = {kWhite, kWhite, kWhite, kWhite, kWhite, kWhite};
    return customOr(color, &CustomPalette::accentContrast, columns);
}

marlColor& getThemeShadeColor(marlColor& color) {
    static constexpr Rgb columns[6] = {{230, 226, 214}, {230, 230, 230}, {248, 248, 248},
                                       {229, 229, 229}, {189, 205, 208}, {229, 229, 229}};
    return customOr(color, &CustomPalette::paleShade, columns);
}

marlColor& getThemeLineColor(marlColor& color) {
    static constexpr Rgb columns[6] = {kLine, kLine, kLine, kLine, kLine, kLine};
    return customOr(color, &CustomPalette::line, columns);
}

// The custom palette has no header colours of its own: the second step down keeps its text readable.
marlColor& getThemeHeaderColor(marlColor& color) {
    static constexpr Rgb columns[6] = {kAccent, kAccent, kAccent, kAccent, kAccent, kAccent};
    return customOr(color, &CustomPalette::step2, columns);
}

marlColor& getThemeHeaderTextColor(marlColor& color) {
    static constexpr Rgb columns[6] = {kWhite, kWhite, kWhite, kWhite, kWhite, kWhite};
    return customOr(color, &CustomPalette::step2Contrast, columns);
}

marlColor& getThemeBackgroundColor(marlColor& color) {
    static constexpr Rgb columns[6] = {{251, 250, 247}, {250, 250, 250}, {240, 240, 240},
                                       {216, 250, 216}, {234, 241, 245}, {229, 229, 229}};
    return customOr(color, &CustomPalette::panel, columns);
}

marlColor& getThemeForegroundColor(marlColor& color) {
    static constexpr Rgb columns[6] = {kBlack, kBlack, kBlack, kBlack, kBlack, kBlack};
    return customOr(color, &CustomPalette::panelContrast, columns);
}

// A custom theme uses the pale colour here, with getDefaultForegroundColor as its contrast.
marlColor& getDefaultBackgroundColor(marlColor& color) {
    static constexpr Rgb columns[6] = {{250, 250, 250}, {255, 255, 255}, {255, 255, 255},
                                       {255, 255, 255}, {244, 251, 255}, {254, 254, 254}};
    return customOr(color, &CustomPalette::pale, columns);
}

marlColor& getDefaultForegroundColor(marlColor& color) {
    static constexpr Rgb columns[6] = {kBlack, kBlack, kBlack, kBlack, kBlack, {34, 34, 34}};
    return customOr(color, &CustomPalette::paleContrast, columns);
}

// The flat theme has grid colours of its own; the others, a custom theme included, reuse the face
// and text colours.
marlColor& getGridLineColor(marlColor& color) {
    if (isFlatTheme()) {
        color = marlColor(230, 230, 230);
        return color;
    }
    return getThemeFaceColor(color);
}

marlColor& getGridDarkColor(marlColor& color) {
    if (isFlatTheme()) {
        color = marlColor(0, 0, 0);
        return color;
    }
    return getThemeTextColor(color);
}

marlColor& getGridTextColor(marlColor& color) {
    color = marlColor(0, 0, 0);
    return color;
}

marlColor& getInputTextColor(marlColor& color) {
    color = marlColor(0, 0, 0);
    return color;
}

marlColor& getHeaderCellColor(marlColor& color) {
    color = marlColor(229, 229, 229);
    return color;
}

// Enabled fields are white in any theme, which suits the fixed black of getInputTextColor;
// disabled ones follow the theme.
marlColor& getFieldBackgroundColor(marlColor& color, int enabled) {
    if (enabled) {
        color = marlColor(255, 255, 255);
        return color;
    }
    return getThemeShadeColor(color);
}

marlColor& getThemeFieldBorderColor(marlColor& color, int flag) {
    if (flag) {
        color = marlColor(0, 0, 0);
        return color;
    }
    return getThemeLineColor(color);
}

marlColor& getRequiredFieldColor(marlColor& color) {
    color = marlColor(255, 255, 192);
    return color;
}
