// Draws every ready-made control picture on one sheet and saves it as a PNG in the build folder,
// so that a person can look the pictures over.
#include "DrawingScreen.h"
#include "marlTheme.h"

#include <gtest/gtest.h>

namespace {

// Lays the pictures out in rows of up to five cells, 180 pixels apart. The fifth cell starts at 10
// + 4 * 180 = 730 and its 170-pixel label ends at 900, inside the 910-pixel sheet. Sheet keeps
// only a reference, so the drawable has to outlive it.
class Sheet {
public:
    explicit Sheet(marlDrawable& drawable) : m_d(drawable) {}

    // A caption over the cell that follows.
    void label(int x, int y, const wchar_t* text) {
        // Font and colour are state of the drawable and stay set after the call. The small font
        // and the theme's ink serve the label alone; Arial 10 and black are put back below, so the
        // picture that follows starts from the same state in every cell.
        m_d.setFont(L"Arial", 8, 0, 0, 0);
        marlColor ink;
        m_d.setForegroundColor(getThemeForegroundColor(ink));
        m_d.drawText(text, marlRect(x, y, 170, 14), 0, 1, 0);
        m_d.setFont(L"Arial", 10, 0, 0, 0);
        m_d.setForegroundColor(marlColor(0, 0, 0));
    }

    // The rows start at 0, 90, 160, 240 and 290 below top, and the deepest picture, a design tile,
    // ends at 290 + 14 + 50 = 354. A new row or a larger step has to be matched by the band height
    // in the test below.
    void drawAll(int top, const marlString& image) {
        const marlColor black(0, 0, 0);
        marlDrawable& d = m_d;
        // These receive the rectangles that the fields and design tiles hand back. The sheet
        // doesn't read them, so one pair is reused throughout.
        marlRect a, b;
        int x = 10, y = top;
        const int step = 180;

        label(x, y, L"button face");
        // Black for both colours counts as having no colours of its own, and the face then takes
        // those of the theme's panel. The disabled cell further on passes real colours instead.
        d.drawWrappedText(marlRect(x, y + 14, 160, 36), L"Pay Now", 1, 0, 0, 1, L"", 0, black, black, 0);
        x += step;
        label(x, y, L"highlighted, boxed");
        d.drawWrappedText(marlRect(x, y + 14, 160, 36), L"Selected", 1, 1, 1, 1, L"", 0, black, black, 0);
        x += step;
        label(x, y, L"disabled, own colours");
        d.drawWrappedText(marlRect(x, y + 14, 160, 36), L"Void", 0, 0, 1, 0, L"", 0, marlColor(120, 200, 120),
                          marlColor(0, 60, 0), 0);
        x += step;
        label(x, y, L"image beside");
        d.drawWrappedText(marlRect(x, y + 14, 160, 36), L"Products", 1, 0, 0, 1, image, 0, black, black, 0);
        x += step;
        label(x, y, L"image above");
        d.drawWrappedText(marlRect(x, y + 14, 100, 70), L"Customers", 1, 0, 0, 1, image, 1, black, black, 0);

        x = 10;
        // The tallest cell above is the one with the image over its caption: 14 + 70 = 84 rows,
        // which leaves 6 free before the next label.
        y += 90;
        label(x, y, L"calendar tile");
        d.drawCalendarTile(marlRect(x, y + 14, 70, 40), L"14", 1, 0, 0, 0, L"", 0, black, black, 0);
        d.drawCalendarTile(marlRect(x + 75, y + 14, 70, 40), L"15", 1, 1, 0, 0, L"", 0, black, black, 0);
        x += step;
        label(x, y, L"tile disabled, with image");
        d.drawCalendarTile(marlRect(x, y + 14, 70, 40), L"16", 0, 0, 0, 0, L"", 0, black, black, 0);
        d.drawCalendarTile(marlRect(x + 75, y + 14, 80, 40), L"Day", 1, 0, 0, 0, image, 0, black, black, 0);
        x += step;
        label(x, y, L"raised frame, caption");
        // The frames start 8 pixels lower than the other pictures, which leaves room under the
        // label for a caption sitting on the frame's top edge.
        d.drawButtonFrame(marlRect(x, y + 22, 160, 36), 1, L"Totals", 0);
        x += step;
        label(x, y, L"sunken frame");
        d.drawButtonFrame(marlRect(x, y + 22, 160, 36), 0, L"", 0);
        x += step;
        label(x, y, L"rounded group frame");
        d.drawRoundedGroupFrame(marlRect(x, y + 22, 160, 36), marlColor(53, 102, 151), L"Group", 4);

        x = 10;
        y += 70;
        label(x, y, L"tick boxes");
        d.drawTickBox(marlRect(x, y + 14, 20, 20), 1, 1, 0, 0, 1);
        d.drawTickBox(marlRect(x + 25, y + 14, 20, 20), 1, 0, 0, 0, 1);
        d.drawTickBox(marlRect(x + 50, y + 14, 20, 20), 0, 1, 0, 0, 1);
        d.drawTickBox(marlRect(x + 75, y + 14, 20, 20), 1, 1, 0, 0, 0);
        x += step;
        label(x, y, L"check boxes");
        d.drawCheckBoxWithText(marlRect(x, y + 14, 80, 22), L"Taxable", 1, 1, 0, 1, 0, 0, 0);
        d.drawCheckBoxWithText(marlRect(x + 85, y + 14, 80, 22), L"Off", 0, 0, 0, 0, 0, 0, 0);
        d.drawCheckBoxWithText(marlRect(x, y + 40, 160, 22), L"Right aligned", 1, 1, 0, 0, 0, 2, 1);
        x += step;
        label(x, y, L"radio buttons");
        d.drawRadioButtonWithText(marlRect(x, y + 14, 80, 22), L"Cash", 1, 1, 0, 0, 0, 0);
        d.drawRadioButtonWithText(marlRect(x + 85, y + 14, 80, 22), L"Card", 0, 1, 0, 0, 0, 0);
        d.drawRadioButtonWithText(marlRect(x, y + 40, 80, 22), L"Off", 1, 0, 0, 0, 0, 0);
        x += step;
        label(x, y, L"header strip and cells");
        d.drawHeaderText(marlRect(x, y + 14, 160, 22), L"  Description", 0);
        d.drawHeaderCell(marlRect(x, y + 40, 80, 22));
        d.drawHeaderCell(marlRect(x + 80, y + 40, 80, 22));
        x += step;
        label(x, y, L"effect and turned text");
        d.drawEffectText(L"Shadow", marlRect(x, y + 14, 80, 22), 0, 1);
        d.drawEffectText(L"Outline", marlRect(x, y + 40, 80, 22), 0, 0);
        d.drawVerticalText(L"Turned", marlRect(x + 110, y + 2, 30, 76), 1);

        x = 10;
        // The turned text sets this step: it starts at y + 2 and is 76 high, so it reaches y + 78
        // of the 80 rows.
        y += 80;
        label(x, y, L"drop-down: enabled");
        d.drawDropDownField(marlRect(x, y + 14, 160, 24), L"Visa", a, 1, 0);
        x += step;
        label(x, y, L"drop-down: selected");
        d.drawDropDownField(marlRect(x, y + 14, 160, 24), L"Mastercard", a, 1, 1);
        x += step;
        label(x, y, L"drop-down: disabled");
        d.drawDropDownField(marlRect(x, y + 14, 160, 24), L"Cash", a, 0, 0);
        x += step;
        label(x, y, L"left-right field");
        d.drawLeftRightField(marlRect(x, y + 14, 160, 24), L"12", a, b, 1, 0);
        x += step;
        label(x, y, L"left-right selected");
        d.drawLeftRightField(marlRect(x, y + 14, 160, 24), L"13", a, b, 1, 1);

        x = 10;
        y += 50;
        label(x, y, L"arrow buttons: left right up down");
        d.drawLeftButton(marlRect(x, y + 14, 18, 22), 1);
        d.drawRightButton(marlRect(x + 22, y + 14, 18, 22), 1);
        d.drawUpButton(marlRect(x + 44, y + 14, 18, 22), 1, 0);
        d.drawDownButton(marlRect(x + 66, y + 14, 18, 22), 1, 0);
        d.drawUpButton(marlRect(x + 88, y + 14, 18, 22), 1, 1);
        d.drawDownButton(marlRect(x + 110, y + 14, 18, 22), 0, 0);
        x += step;
        label(x, y, L"page up/down, top, bottom");
        d.drawPageUpButton(marlRect(x, y + 14, 18, 22), 1, 0);
        d.drawPageDownButton(marlRect(x + 22, y + 14, 18, 22), 1, 0);
        d.drawTopButton(marlRect(x + 44, y + 14, 18, 22), 1, 0);
        d.drawBottomButton(marlRect(x + 66, y + 14, 18, 22), 1, 1);
        d.drawBottomButton(marlRect(x + 88, y + 14, 18, 22), 0, 0);
        x += step;
        label(x, y, L"folder and file icons");
        d.drawFolderIcon(marlRect(x, y + 14, 20, 20));
        d.drawFileIcon(marlRect(x + 25, y + 14, 20, 20));
        x += step;
        label(x, y, L"design tiles");
        d.drawDesignTile(marlRect(x, y + 14, 70, 50), L"T1", 0, 0, a);
        d.drawDesignTile(marlRect(x + 80, y + 14, 70, 50), L"T2", 0, 1, a);
        x += step;
        label(x, y, L"gradients: pale red blue");
        d.fillPaleGradient(marlRect(x, y + 14, 50, 40));
        d.fillRedGradient(marlRect(x + 55, y + 14, 50, 40));
        d.fillBlueGradient(marlRect(x + 110, y + 14, 50, 40));
    }

private:
    marlDrawable& m_d;
};

} // namespace

TEST(CompositeSheet, WritesEveryPictureInThreeThemes) {
    ScratchFolder folder;
    const std::string icon = folder.path() + "/icon.png";
    ASSERT_TRUE(writeTestPng(icon, 24, 24));
    DrawingScreen screen(910, 1160);
    Sheet sheet(screen.drawable());
    // The first string selects the theme and the second is only drawn as the band's heading. The
    // last theme is given as a colour triple instead of a name.
    const std::pair<const wchar_t*, const wchar_t*> themes[] = {
        {L"taupe", L"Theme: taupe"}, {L"flat", L"Theme: flat"}, {L"60,98,143", L"Theme: custom 60,98,143"}};
    int top = 10;
    for (const auto& [name, caption] : themes) {
        // The theme has to be switched before the background colour is fetched and before anything
        // is drawn, because the pictures take their colours from the theme current at the time of
        // the call.
        setThemeByName(name);
        marlColor background;
        // Bands start at 10, 394 and 778. The last one ends at 778 + 382 = 1160, exactly the
        // sheet's height, so a fourth theme needs a taller DrawingScreen.
        screen.drawable().fillRectWithColor(marlRect(0, top, 911, 382), getThemeBackgroundColor(background));
        screen.drawable().setFont(L"Arial", 12, 1, 0, 0);
        screen.drawable().drawText(caption, marlRect(10, top, 400, 20), 0, 1, 0);
        // The heading takes 20 rows and 4 stay free. The pictures then end at 24 + 354 = 378,
        // within the band's 382.
        sheet.drawAll(top + 24, marlString::fromUtf8(icon));
        top += 384;
    }
    // The theme is shared with the other tests, so it is put back before the ASSERT below, which
    // would leave the test at once if the PNG could not be written.
    setThemeNumber(1);
    const std::string out = std::string(TOVI_BINARY_DIR) + "/drawable-composites-sheet.png";
    ASSERT_TRUE(screen.surface().writePng(out)) << out;
    // A coarse guard against an almost empty sheet: 100000 is less than a tenth of its 910 * 1160
    // = 1055600 pixels. Whether the pictures look right is left to the person viewing them.
    EXPECT_GT(screen.inked(), 100000);
}
