// One picture of the choice controls, saved for a look by eye: build/choice-controls.png.
#include "ChoiceFixtures.h"
#include "DrawingScreen.h"
#include "marlButtonGrid.h"
#include "marlButtonSelector.h"
#include "marlCheckBox.h"
#include "marlColorChart.h"
#include "marlComboBox.h"
#include "marlFileBrowser.h"
#include "marlGiftCertificate.h"
#include "marlIconGrid.h"
#include "marlRadioButton.h"
#include "marlSwitch.h"

#include <fstream>

namespace {

// Paints one window full of choice controls in varied states and saves it as a picture. The
// controls are filled first, then placed at hand-set bounds, and show() comes last because it
// takes over only what was placed before it. The assertions are coarse: the image file and the
// picture could be written, and the picture isn't trivially small. Whether a control looks right
// is left to the eye.
TEST(ChoiceSheetTest, EveryControlDrawsItsPicture) {
    ScratchFolder folder;
    // Declared before the controls, so it outlives those that read the image or list the
    // directory.
    const std::string gif = folder.path() + "/coffee.gif";
    ASSERT_TRUE(writeTestGif(gif));

    marlCheckBox check;
    check.setText(L"Taxable");
    check.setChecked(1);
    marlCheckBox disabled;
    disabled.setText(L"Disabled");
    disabled.setEnabled(0);
    marlRadioButton radio;
    // The value 0 is shared by all options, which is enough here because the selection goes by
    // text.
    for (const wchar_t* text : {L"Cash", L"Card", L"Check", L"Gift card"})
        radio.addOption(text, 0);
    radio.selectOptionByText(L"Card");
    marlRadioButton row;
    row.setHorizontal(1);
    for (const wchar_t* text : {L"Dine in", L"Pickup", L"Delivery"})
        row.addOption(text, 0);
    row.selectOptionByText(L"Pickup");
    marlSwitch toggle;
    toggle.setOptions(L"Starts with", L"Contains");
    toggle.setValue(L"Contains");
    marlComboBox combo;
    combo.setSideButtonShown(1);
    combo.addItem(L"Supplier A", L"", 0);
    combo.selectItemByText(L"Supplier A");
    marlButtonSelector days;
    // S and T each occur twice among the letters, so the keys 1 to 7 are what tells the items
    // apart.
    for (int i = 0; i < 7; ++i)
        days.addItem(std::wstring(1, L"SMTWTFS"[i]).c_str(), marlString::fromInt(i + 1));
    marlButtonGrid grid;
    grid.setTitle(L"Drinks");
    grid.setRowCount(2);
    grid.setColumnCount(3);
    // Eight buttons for 2 x 3 cells, two more than fit at once. The green part climbs from 90 to
    // 195, so neighbours differ in shade, and only the first button carries the image.
    for (int i = 0; i < 8; ++i)
        grid.addButton(marlString(L"Drink ") + marlString::fromInt(i), marlString::fromInt(i),
                       i == 0 ? marlString::fromUtf8(gif) : marlString(), marlColor(40, 90 + 15 * i, 140),
                       marlColor(255, 255, 255));
    marlIconGrid floor;
    floor.setRowCount(4);
    floor.setColumnCount(6);
    floor.setHorizontalGap(5);
    floor.setVerticalGap(5);
    floor.setCellOutlinesShown(1);
    floor.addTile(L"1", L"Table 1", L"", 0, 0, 2, 1, L"", marlColor(), marlColor());
    floor.addTile(L"2", L"Table 2", L"", 3, 1, 2, 2, L"", marlColor(), marlColor());
    floor.addTileText(L"2", L"4 guests");
    marlColorChart chart;
    marlColorChooserField swatch;
    swatch.setColor(marlColor(1, 125, 189));
    marlFileBrowser browser;
    browser.setDirectory(marlString::fromUtf8(folder.path()));
    marlGiftCertificate gift;
    gift.setFields(L"", L"Salon Tovi", L"GC-1001", L"Ann Lee", L"Bob Lee", L"Cara", L"20251231", L"", L"25");

    // Created after the controls and so destroyed before them, while the pointers it holds are
    // still valid.
    ControlFrame frame;
    frame.place(&check, 10, 10, 200, 24);
    frame.place(&disabled, 10, 40, 200, 24);
    frame.place(&radio, 10, 70, 200, 110);
    frame.place(&row, 220, 10, 330, 30);
    frame.place(&toggle, 220, 50, 240, 30);
    frame.place(&combo, 220, 90, 240, 26);
    frame.place(&days, 220, 130, 330, 30);
    frame.place(&grid, 10, 190, 420, 260);
    frame.place(&floor, 440, 190, 420, 260);
    frame.place(&chart, 870, 10, 250, 250);
    frame.place(&swatch, 870, 270, 60, 24);
    frame.place(&browser, 10, 460, 560, 240);
    frame.place(&gift, 580, 460, 400, 200);
    frame.show();
    const std::string path = std::string(TOVI_BINARY_DIR) + "/choice-controls.png";
    EXPECT_TRUE(frame.driver().saveWindowPng(&frame.frame(), path));
    // Opened at its end, so the position is the file size; a file that can't be opened gives -1
    // and fails the check too.
    std::ifstream saved(path, std::ios::binary | std::ios::ate);
    EXPECT_GT(static_cast<long>(saved.tellg()), 10000L);
}

} // namespace
