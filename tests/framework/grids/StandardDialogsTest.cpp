// The single-value dialogs and the multiple-input dialog through their windows: what OK refuses
// and what it accepts, the layouts, and the ask-and-return helpers against Cancel.
#include "DialogTestSupport.h"
#include "marlCalendarDialogs.h"
#include "marlColorFontDialogs.h"
#include "marlInstalledFonts.h"
#include "marlLanguageLabelValuesDialog.h"
#include "marlMultipleInputDialog.h"
#include "marlTextDialogs.h"

#include <memory>
#include <set>

namespace {

struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<marlStandardDialog>()> make;
    // Fills the dialog's controls once it is up.
    std::function<void(marlStandardDialog&)> fill;
    // The box OK brings up, or "" when OK must close with 1.
    std::wstring box;
};

template <typename D> D& as(marlStandardDialog& dialog) {
    return dynamic_cast<D&>(dialog);
}

std::unique_ptr<marlStandardDialog> numberDialog(double low, double high) {
    auto dialog = std::make_unique<marlGetNumberDialog>();
    dialog->setRange(low, high, 2);
    dialog->prompt = L"Amount";
    return dialog;
}

void typeColour(marlStandardDialog& d, const wchar_t* r, const wchar_t* g, const wchar_t* b) {
    auto& colour = as<marlGetColorDialog>(d);
    colour.red.setText(r);
    colour.green.setText(g);
    colour.blue.setText(b);
}

std::unique_ptr<marlStandardDialog> fontDialog(const wchar_t* size) {
    auto dialog = std::make_unique<marlGetFontDialog>();
    if (!listInstalledFonts().empty())
        dialog->fontName = listInstalledFonts().front();
    dialog->size = static_cast<int>(marlString(size).toLong());
    return dialog;
}

using Dialog = marlStandardDialog;
const auto nothing = [](Dialog&) {};

TEST_F(DialogTest, OkRefusesBadInputWithItsBoxAndKeepsWhatWasTyped) {
    const std::wstring range = L"Value is outside of the allowed range. | Please enter a new value.";
    const DialogCase cases[] = {
        {"number at the top of its range", [] { return numberDialog(0, 100); },
         [](Dialog& d) { as<marlGetNumberDialog>(d).field.setText(L"100"); }, L""},
        {"number just over", [] { return numberDialog(0, 100); },
         [](Dialog& d) { as<marlGetNumberDialog>(d).field.setText(L"100.01"); },
         L"Amount cannot be more than 100 | "},
        {"number under", [] { return numberDialog(0, 100); },
         [](Dialog& d) { as<marlGetNumberDialog>(d).field.setText(L"-1"); }, L"Amount cannot be negative | "},
        {"pick number, nothing pressed",
         [] { return std::make_unique<marlPickNumberDialog>(1, 12, L"", L""); }, nothing,
         L"Please select a number | Nothing selected"},
        {"pick number, noun from the title",
         [] { return std::make_unique<marlPickNumberDialog>(1, 12, L"table", L""); }, nothing,
         L"Please select a table | Nothing selected"},
        {"date range of one day", [] { return std::make_unique<marlGetDateRangeDialog>(); }, nothing, L""},
        {"date range the wrong way round", [] { return std::make_unique<marlGetDateRangeDialog>(); },
         [](Dialog& d) {
             as<marlGetDateRangeDialog>(d).startCalendar.setDate(2024, 3, 2);
             as<marlGetDateRangeDialog>(d).endCalendar.setDate(2024, 3, 1);
         },
         L"Start date cannot be after the end date | Invalid date range"},
        {"drive not chosen", [] { return std::make_unique<marlGetDriveDialog>(); }, nothing,
         L"Please select a drive | No drive selected"},
        {"drive chosen", [] { return std::make_unique<marlGetDriveDialog>(); },
         [](Dialog& d) { as<marlGetDriveDialog>(d).list.selectItemByText(L"E"); }, L""},
        {"colour typed as zeros", [] { return std::make_unique<marlGetColorDialog>(); },
         [](Dialog& d) { typeColour(d, L"0", L"0", L"0"); }, L""},
        {"colour left empty", [] { return std::make_unique<marlGetColorDialog>(); }, nothing,
         L"No color selected | "},
        {"colour over 255", [] { return std::make_unique<marlGetColorDialog>(); },
         [](Dialog& d) { typeColour(d, L"255", L"0", L"256"); }, L"No color selected | "},
        {"colour below 0", [] { return std::make_unique<marlGetColorDialog>(); },
         [](Dialog& d) { typeColour(d, L"-1", L"0", L"0"); }, L"No color selected | "},
        {"font without a name", [] { return std::make_unique<marlGetFontDialog>(); }, nothing,
         L"Please select a font name | "},
        {"font of size 7", [] { return fontDialog(L"8"); },
         [](Dialog& d) { as<marlGetFontDialog>(d).sizeField.setText(L"7"); },
         L"Please select a font size that is greater than 7 | "},
        {"font of size abc", [] { return fontDialog(L"8"); },
         [](Dialog& d) { as<marlGetFontDialog>(d).sizeField.setText(L"abc"); },
         L"Please select a font size that is greater than 7 | "},
        {"font of size 8", [] { return fontDialog(L"8"); }, nothing, L""},
        {"required lines left empty or blank",
         [] {
             auto d = std::make_unique<marlMultipleInputDialog>(300);
             d->addInputLine(L"First Name", L"", 1, 6);
             d->addInputLine(L"Nickname", L"", 0, 6);
             d->addInputLine(L"Last Name", L"   ", 1, 6);
             return d;
         },
         nothing, L"The following fields are required:\nFirst Name\nLast Name | Required Data is Missing"},
        {"no lines at all", [] { return std::make_unique<marlMultipleInputDialog>(0); }, nothing, L""},
    };
    ASSERT_FALSE(listInstalledFonts().empty());
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = c.make();
        dialog->result = 7;
        std::wstring shown;
        int openAfterBox = 0;
        run(*dialog, [&] {
            EXPECT_EQ(dialog->result, 0);
            c.fill(*dialog);
            shown = c.box.empty() ? L"" : pressAnswered(&dialog->getOkButton());
            openAfterBox = !dialog->isClosed();
            if (c.box.empty())
                driver.click(&dialog->getOkButton());
        });
        EXPECT_EQ(shown, c.box);
        if (c.box.empty()) {
            EXPECT_EQ(dialog->result, 1);
        } else {
            EXPECT_EQ(openAfterBox, 1);
            EXPECT_EQ(dialog->result, 0);
        }
    }
}

TEST_F(DialogTest, WhatIsTypedStaysAfterARefusalAndGoodValuesAreStored) {
    marlGetNumberDialog number;
    number.setRange(0, 100, 2);
    number.prompt = L"Amount";
    run(number, [&] {
        number.field.setText(L"250");
        EXPECT_EQ(pressAnswered(&number.getOkButton()).substr(0, 30), L"Amount cannot be more than 100");
        EXPECT_EQ(number.field.getValue().str(), L"250");
    });
    marlGetColorDialog colour;
    run(colour, [&] {
        for (auto [field, text] :
             {std::pair{&colour.red, L"10"}, {&colour.green, L"20"}, {&colour.blue, L"300"}}) {
            driver.click(field);
            driver.typeText(text);
        }
        pressAnswered(&colour.getOkButton());
        EXPECT_EQ(colour.blue.getText().str(), L"300");
        driver.click(&colour.blue);
        driver.pressKey(platform::vk::End);
        driver.pressKey(platform::vk::Back);
        driver.click(&colour.getOkButton());
    });
    EXPECT_EQ(colour.result, 1);
    EXPECT_EQ(colour.color.getBlue(), 30);
    // The preview is the label's fill.
    marlColor fill;
    colour.preview.getFillColor(fill);
    EXPECT_EQ(fill.getRed(), 10);
    EXPECT_EQ(fill.getGreen(), 20);
    EXPECT_EQ(fill.getBlue(), 30);
}

TEST_F(DialogTest, TheNumberRangeIsOnlyTakenTheRightWayRound) {
    marlGetNumberDialog dialog;
    dialog.setRange(5, 1, 0);
    EXPECT_EQ(dialog.minimum, -1999999999.0);
    EXPECT_EQ(dialog.maximum, 1999999999.0);
    EXPECT_TRUE(dialog.rangeText.isEmpty());
    dialog.setRange(0.5, 12, 0);
    EXPECT_EQ(dialog.rangeText.str(), L"[Min Value = 0.50]  [Max Value = 12.00]");
    dialog.field.setText(L"7");
    EXPECT_EQ(dialog.field.getValue().str(), L"7");
}

TEST_F(DialogTest, PickNumberGridsFollowTheCount) {
    struct Case {
        int low, high;
        const wchar_t* prefix;
        int columns, rows;
        const wchar_t* firstCaption;
    };
    const Case cases[] = {
        {1, 12, L"Table", 4, 3, L"Table 1"}, {1, 6, L"", 3, 2, L"1"},     {1, 30, L"", 6, 5, L"1"},
        {3, 3, L"Table", 1, 1, L"3"},        {1, 150, L"", 10, 10, L"1"}, {-4, 9, L"", 4, 3, L"0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.high);
        marlPickNumberDialog dialog(c.low, c.high, L"", c.prefix);
        run(dialog, [&] {
            std::set<int> xs;
            std::set<int> ys;
            for (int i = 0; i < dialog.grid.getButtonCount(); ++i) {
                xs.insert(dialog.grid.getButton(i)->hitRect.getX());
                ys.insert(dialog.grid.getButton(i)->hitRect.getY());
            }
            EXPECT_EQ(static_cast<int>(xs.size()), c.columns);
            EXPECT_EQ(static_cast<int>(ys.size()), c.rows);
            ASSERT_GT(dialog.grid.getButtonCount(), 0);
            EXPECT_EQ(dialog.grid.getButton(0)->captionLines.at(0).str(), c.firstCaption);
        });
    }
    marlPickNumberDialog three(3, 3, L"", L"");
    run(three, [&] {
        const marlRect r = three.grid.getButton(0)->hitRect;
        driver.clickAt(&three, r.getX() + r.getWidth() / 2, r.getY() + r.getHeight() / 2);
        EXPECT_EQ(three.picked, 3);
        EXPECT_FALSE(three.isClosed());
        driver.click(&three.getOkButton());
    });
    EXPECT_EQ(three.result, 1);
}

TEST_F(DialogTest, SizesAndPlacesOfSomeLayouts) {
    marlGetStringDialog wide(800);
    std::pair<int, int> size;
    run(wide, [&] {
        size = sizeOf(wide);
        // Two right-hand columns of six.
        EXPECT_GT(wide.getOkButton().getX(), 800 / 2);
        EXPECT_GT(wide.getCancelButton().getX(), wide.getOkButton().getX());
        savePng(wide, "string");
    });
    EXPECT_EQ(size, std::make_pair(800, 180));
    marlGetStringDialog narrow(0);
    narrow.prompt = L"Line one\r\nline two";
    run(narrow, [&] {
        size = sizeOf(narrow);
        EXPECT_EQ(narrow.promptLabel.getText().str(), L"Line one  line two");
        EXPECT_LT(narrow.getOkButton().getX(), 40);
        EXPECT_NEAR(narrow.getOkButton().getWidth(), narrow.getCancelButton().getWidth(), 2);
    });
    EXPECT_EQ(size, std::make_pair(300, 180));

    struct Case {
        int width, lines;
        std::pair<int, int> size;
    };
    for (const Case& c : {Case{0, 0, {400, 120}}, Case{300, 3, {400, 270}}, Case{640, 2, {640, 220}}}) {
        marlMultipleInputDialog dialog(c.width);
        for (int i = 0; i < c.lines; ++i)
            dialog.addInputLine(L"Line\nlabel", L"", 0, i == 0 ? 0 : i == 1 ? 7 : 2);
        run(dialog, [&] {
            size = sizeOf(dialog);
            if (c.lines == 3) {
                EXPECT_EQ(dialog.getLine(0).label.getText().str(), L"Line label");
                EXPECT_EQ(dialog.getLine(0).field.getWidth(), dialog.getLine(1).field.getWidth());
                EXPECT_LT(dialog.getLine(2).field.getWidth(), dialog.getLine(0).field.getWidth() / 2);
                savePng(dialog, "multiple");
            }
        });
        EXPECT_EQ(size, c.size);
    }
}

TEST_F(DialogTest, MultipleInputValuesAreReadAsTyped) {
    marlMultipleInputDialog dialog(400);
    dialog.addInputLine(L"Name", L"", 1, 6);
    run(dialog, [&] {
        dialog.focusComponent(&dialog.getLine(0).field);
        driver.typeText(L"  abc");
        driver.pressKey(platform::vk::Return);
    });
    EXPECT_EQ(dialog.result, 1);
    marlString value = L"old";
    EXPECT_EQ(dialog.getValue(0, value).str(), L"  abc");
    EXPECT_TRUE(dialog.getValue(-1, value).isEmpty());
    EXPECT_TRUE(dialog.getValue(1, value).isEmpty());
}

TEST_F(DialogTest, EnterAndEscapeWhereTheDialogTakesThem) {
    marlGetStringDialog string(300);
    run(string, [&] {
        string.focusComponent(&string.field);
        driver.typeText(L"Bar");
        driver.pressKey(platform::vk::Escape);
    });
    EXPECT_EQ(string.result, 0);
    EXPECT_TRUE(string.isClosed());
    // The note's Enter is a line break, and Cancel empties the note.
    marlGetNoteDialog note;
    note.note = L"kept?";
    run(note, [&] {
        note.focusComponent(&note.area);
        driver.typeText(L"one");
        driver.pressKey(platform::vk::Return);
        driver.typeText(L"two");
        EXPECT_FALSE(note.isClosed());
        EXPECT_EQ(note.area.getText().str(), L"one\ntwo");
        driver.click(&note.getCancelButton());
    });
    EXPECT_EQ(note.result, 0);
    EXPECT_TRUE(note.note.isEmpty());
}

// ---- the ask-and-return helpers

TEST_F(DialogTest, HelpersWriteBackOnlyAfterOk) {
    for (int ok : {1, 0}) {
        SCOPED_TRACE(ok);
        marlString value = L"before";
        const int hidden = 1;
        inNextDialog<marlGetStringDialog>([&](marlGetStringDialog& d) {
            EXPECT_EQ(d.field.isPasswordMode(), 1);
            EXPECT_EQ(d.field.getText().str(), L"before");
            d.field.setText(L"s3cret");
            driver.click(ok ? &d.getOkButton() : &d.getCancelButton());
        });
        EXPECT_EQ(marlGetStringDialog::askString(&frame, L"PIN", value, hidden, L"Sign in", -1, 0), ok);
        EXPECT_EQ(value.str(), ok ? L"s3cret" : L"before");

        marlString date = L"19990101";
        int day = 1, month = 1, year = 1999;
        inNextDialog<marlCalendarDialog>([&](marlCalendarDialog& d) {
            d.calendar.setDate(2024, 2, 29);
            driver.click(ok ? &d.getOkButton() : &d.getCancelButton());
        });
        EXPECT_EQ(marlCalendarDialog::askDate(&frame, date, day, month, year, L"Day"), ok);
        EXPECT_EQ(date.str(), ok ? L"20240229" : L"19990101");
        EXPECT_EQ(day * 10000 + month * 100 + (year % 100), ok ? 290224 : 10199);

        marlString time = L"0915";
        inNextDialog<marlGetTimeDialog>([&](marlGetTimeDialog& d) {
            EXPECT_EQ(d.selector.getTime().str(), L"0915");
            d.selector.setTime(L"1745");
            driver.click(ok ? &d.getOkButton() : &d.getCancelButton());
        });
        EXPECT_EQ(marlGetTimeDialog::askTime(&frame, L"Start", time, L"Time"), ok);
        EXPECT_EQ(time.str(), ok ? L"1745" : L"0915");

        marlString first = L"a";
        marlString second = L"b";
        inNextDialog<marlMultipleInputDialog>([&](marlMultipleInputDialog& d) {
            d.getLine(0).field.setText(L"");
            d.getLine(1).field.setText(L"");
            driver.click(ok ? &d.getOkButton() : &d.getCancelButton());
        });
        EXPECT_EQ(
            marlMultipleInputDialog::askTwoValues(&frame, L"One", first, L"Two", second, L"Two", 6, 6, 0),
            ok);
        EXPECT_EQ(first.str() + second.str(), ok ? L"" : L"ab");
    }
}

TEST_F(DialogTest, PickNumberAndFontHelpersKeepToTheirBounds) {
    int number = -5;
    inNextDialog<marlPickNumberDialog>([&](marlPickNumberDialog& d) {
        EXPECT_EQ(d.grid.getButtonCount(), 100);
        const marlRect r = d.grid.getButton(99)->hitRect;
        driver.clickAt(&d, r.getX() + r.getWidth() / 2, r.getY() + r.getHeight() / 2);
        driver.click(&d.getOkButton());
    });
    EXPECT_EQ(marlPickNumberDialog::pickNumber(&frame, 1, 150, number, L"Seat", L""), 1);
    EXPECT_EQ(number, 100);

    marlString name = listInstalledFonts().front();
    double size = 11.7;
    int bold = 1, italic = 0, underline = 1;
    inNextDialog<marlGetFontDialog>([&](marlGetFontDialog& d) {
        EXPECT_EQ(d.sizeField.getText().str(), L"11");
        EXPECT_EQ(d.names.getSelectedText().str(), name.str());
        EXPECT_EQ(d.boldBox.isChecked(), 1);
        driver.click(&d.italicBox);
        driver.click(&d.getOkButton());
    });
    EXPECT_EQ(marlGetFontDialog::askFont(&frame, name, size, bold, italic, underline), 1);
    EXPECT_EQ(size, 11.0);
    EXPECT_EQ(italic, 1);
    // A stored size under 8 shows 10; a null parent shows nothing and writes nothing.
    marlGetFontDialog small;
    small.size = 6;
    run(small, [&] { EXPECT_EQ(small.sizeField.getText().str(), L"10"); });
    marlColor colour(1, 2, 3);
    EXPECT_EQ(marlGetColorDialog::askColor(nullptr, colour), 0);
    EXPECT_EQ(marlGetFontDialog::askFont(nullptr, name, size, bold, italic, underline), 0);
    EXPECT_EQ(colour.getRed(), 1);
}

TEST_F(DialogTest, LabelTranslationsShowTheKeyAndHandBackEachLanguageAfterEnter) {
    for (int ok : {1, 0}) {
        marlLanguageLabelValuesDialog dialog;
        dialog.setLabelText(L"Total");
        dialog.setTranslation(L"Spanish", L"Total");
        dialog.setTranslation(L"klingon", L"ignored");
        run(dialog, [&] {
            marlString title;
            dialog.getTitle(title);
            EXPECT_EQ(title.str(), L"Label Translations");
            EXPECT_EQ(sizeOf(dialog), std::make_pair(550, 450));
            EXPECT_EQ(dialog.labelField.isEnabled(), 0);
            EXPECT_EQ(dialog.captions[10].getText().str(), L"Other Translation:");
            dialog.focusComponent(&dialog.fields[2]);
            driver.typeText(L"Totale");
            if (ok)
                savePng(dialog, "translations");
            driver.pressKey(ok ? platform::vk::Return : platform::vk::Escape);
        });
        EXPECT_EQ(dialog.result, ok);
        EXPECT_EQ(dialog.getTranslation(L"FRENCH").str(), L"Totale");
        EXPECT_EQ(dialog.getTranslation(L"spanish").str(), L"Total");
        EXPECT_EQ(dialog.getTranslation(L"klingon").str(), L"");
        EXPECT_EQ(dialog.getLabelText().str(), L"Total");
    }
}

TEST_F(DialogTest, AFontSizeNoIntCanHoldCountsAsNone) {
    marlString name = listInstalledFonts().front();
    double size = 1e300;
    int bold = 0, italic = 0, underline = 0;
    inNextDialog<marlGetFontDialog>([&](marlGetFontDialog& d) {
        EXPECT_EQ(d.sizeField.getText().str(), L"10");
        driver.click(&d.getCancelButton());
    });
    EXPECT_EQ(marlGetFontDialog::askFont(&frame, name, size, bold, italic, underline), 0);
    EXPECT_EQ(size, 1e300);
}

TEST_F(DialogTest, PicturesOfTheDialogs) {
    marlGetNumberDialog number;
    number.prompt = L"How many?";
    number.setRange(0, 100, 2);
    run(number, [&] { savePng(number, "number"); });
    marlGetDateRangeDialog range;
    run(range, [&] { savePng(range, "daterange"); });
    marlGetColorDialog colour;
    run(colour, [&] { savePng(colour, "colour"); });
    marlGetFontDialog font;
    run(font, [&] { savePng(font, "font"); });
    marlPickNumberDialog pick(1, 12, L"", L"Table");
    pick.setTitle(L"Table");
    run(pick, [&] { savePng(pick, "pick"); });
    marlCalendarDialog calendar;
    run(calendar, [&] { savePng(calendar, "calendar"); });
    EXPECT_TRUE(calendar.isClosed());
}

} // namespace
