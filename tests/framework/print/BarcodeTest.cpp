// Symbols drawn by the renderer and read back by real scanners; the encoders' own vectors.
#include "BarcodeEan13.h"
#include "BarcodeSurface.h"
#include "TempHome.h"
#include "marlBarcode.h"
#include "marlLinearBarcodes.h"

#include <gtest/gtest.h>

namespace {

// One symbol to draw and the text its reader must print. The two texts differ where the encoder
// adds a check digit, pads or changes case.
struct ScanCase {
    int symbology;
    const wchar_t* text;
    std::vector<std::string> reader; // zbar symbologies; empty: Data Matrix through dmtxread
    std::string decoded;
};

class ScannedSymbols : public ::testing::TestWithParam<ScanCase> {
protected:
    TempHome m_home;
};

TEST_P(ScannedSymbols, ReaderDecodesWhatWasDrawn) {
    const ScanCase& c = GetParam();
    // 1 (Data Matrix) and 2 (QR) get a square target; the linear symbologies get a wide one. Both
    // targets leave a white border of at least 50 pixels, because scanners need a quiet zone
    // around the symbol.
    const bool square = c.symbology == 1 || c.symbology == 2;
    BarcodeSurface page(square ? 400 : 1400, square ? 400 : 300);
    const marlRect target = square ? marlRect(50, 50, 300, 300) : marlRect(100, 50, 1200, 200);
    marlBarcode barcode;
    ASSERT_EQ(barcode.draw(&page.drawable(), marlString(c.text), c.symbology, target), 1);
    const std::string read = c.reader.empty() ? page.dmtx(m_home.root()) : page.zbar(m_home.root(), c.reader);
    EXPECT_EQ(read, c.decoded);
}

// Worked checks: code-39 sums to 12+24+13+14+36+3+9 = 111, and 111 mod 43 = 25, which is P. For
// 1234 in Interleaved 2 of 5, 4*3+3+2*3+1 = 22 gives check 8; 12348 has five digits and the code
// needs pairs, so a 0 goes in front. UPC-E 0234567 expands to 02345600007, whose weighted sum of
// 57 gives check 3.
INSTANTIATE_TEST_SUITE_P(
    Symbologies, ScannedSymbols,
    ::testing::Values(
        ScanCase{1, L"12345", {}, "12345"}, ScanCase{1, L"Grüße – ok", {}, "Grüße – ok"},
        ScanCase{2, L"https://example.com/ü", {"qrcode"}, "https://example.com/ü"},
        ScanCase{3, L"A12345", {"code128"}, "A12345"}, ScanCase{3, L"ab\tc", {"code128"}, "ab\tc"},
        ScanCase{4, L"Sku-0042", {"code128"}, "Sku-0042"}, ScanCase{5, L"123456", {"code128"}, "123456"},
        ScanCase{6, L"code-39", {"code39"}, "CODE-39P"}, ScanCase{7, L"Tovi 93k", {"code93"}, "Tovi 93k"},
        ScanCase{8, L"9638507", {"ean8"}, "96385074"}, ScanCase{8, L"96385074", {"ean8"}, "96385074"},
        ScanCase{9, L"400638133393", {"ean13"}, "4006381333931"},
        ScanCase{9, L"4006381333931", {"ean13"}, "4006381333931"},
        ScanCase{10, L"03600029145", {"ean13", "upca"}, "036000291452"},
        ScanCase{11, L"0234567", {"upce"}, "02345673"}, ScanCase{12, L"12345", {"codabar"}, "A123451A"},
        ScanCase{13, L"1234", {"i25"}, "012348"}));

// A long Code 128 text keeps its stop character: the surface grows with the pattern.
TEST(BarcodeRenderer, LongCode128KeepsItsStop) {
    TempHome home;
    // 94 characters without digits, so each takes one symbol of 11 modules. With start, check and
    // the 13-module stop that is 96*11+13 = 1069 modules, and the 4000 pixels leave more than
    // three for each.
    const std::wstring text = L"LONG-TEXT-" + std::wstring(80, L'x') + L"-END";
    BarcodeSurface page(4200, 260);
    marlBarcode barcode;
    barcode.draw(&page.drawable(), marlString(text.c_str()), 4, marlRect(100, 30, 4000, 200));
    EXPECT_EQ(page.zbar(home.root(), {"code128"}), wstringToUtf8(text));
}

TEST(BarcodeRenderer, TwoDimensionalSymbolsGoInTheCentredSquare) {
    // 0, -1 and 16 lie outside the numbers 1 to 15 that symbologyFromName() gives, yet they too
    // draw in the centred square. In a 300 by 100 rectangle that square covers x from 100 to 199.
    for (int symbology : {1, 2, 0, -1, 16}) {
        BarcodeSurface page(300, 100);
        marlBarcode barcode;
        ASSERT_EQ(barcode.draw(&page.drawable(), marlString(L"12345"), symbology, marlRect(0, 0, 300, 100)),
                  1);
        EXPECT_EQ(page.inkedIn(marlRect(0, 0, 100, 100)), 0) << symbology;
        EXPECT_EQ(page.inkedIn(marlRect(200, 0, 100, 100)), 0) << symbology;
        EXPECT_GT(page.inkedIn(marlRect(100, 0, 100, 100)), 1000) << symbology;
    }
}

TEST(BarcodeRenderer, DataMatrixOf12345Is18By18) {
    TempHome home;
    // 20 modules with the margin, 10 pixels each.
    BarcodeSurface page(260, 260);
    marlBarcode barcode;
    ASSERT_EQ(barcode.draw(&page.drawable(), marlString(L"12345"), 1, marlRect(30, 30, 200, 200)), 1);
    // Samples module centres. The margin module covers pixels 30 to 39, so the first symbol module
    // starts at 40 with its centre at 45; the 18th row starts at 210 with its centre at 215.
    for (int i = 0; i < 18; ++i) {
        EXPECT_TRUE(page.isBlack(45, 45 + 10 * i)) << "left finder bar, module " << i;
        EXPECT_TRUE(page.isBlack(45 + 10 * i, 215)) << "bottom finder bar, module " << i;
    }
    EXPECT_TRUE(page.isWhite(35, 100)) << "one white module of margin";
    EXPECT_EQ(page.dmtx(home.root(), "18x18"), "12345");
}

TEST(BarcodeRenderer, RefusedLinearTextsPaintTheRectangleWhite) {
    const struct {
        int symbology;
        const wchar_t* text;
    } refused[] = {{5, L"123"},           {6, L"A*B"},          {14, L"12A4"},       {9, L"12345"},
                   {9, L"4006381333932"}, {9, L"40063813339x"}, {10, L"0360002914"}, {8, L"96385075"},
                   {11, L"02345670"},     {13, L"12-4"},        {15, L"12G"},        {4, L"tab\there"}};
    // Covers an odd digit count for 128C, characters outside the set, wrong lengths and wrong
    // check digits: 400638133393 needs 1, not 2. The tab is refused by 4 (128B) but accepted by 3,
    // which can shift to code set A.
    for (const auto& r : refused) {
        BarcodeSurface page(300, 120);
        // Red makes the painting visible: on a white page an untouched rectangle would pass as
        // well. draw() answers 1 even though no bars appear.
        page.fill(marlColor(255, 0, 0));
        marlBarcode barcode;
        EXPECT_EQ(barcode.draw(&page.drawable(), marlString(r.text), r.symbology, marlRect(10, 10, 280, 100)),
                  1);
        EXPECT_EQ(page.inkedIn(marlRect(10, 10, 280, 100)), 0)
            << r.symbology << " " << marlString(r.text).toUtf8();
        EXPECT_FALSE(page.isWhite(9, 9)) << "only the rectangle is painted";
    }
}

// Unlike a refused linear text, this one makes draw() return 0 and paint nothing: all 40000 pixels
// stay red.
TEST(BarcodeRenderer, DataMatrixThatDoesNotFitLeavesTheRectangleAsItWas) {
    BarcodeSurface page(200, 200);
    page.fill(marlColor(255, 0, 0));
    marlBarcode barcode;
    const std::wstring text(2000, L'q');
    EXPECT_EQ(barcode.draw(&page.drawable(), marlString(text.c_str()), 1, marlRect(0, 0, 200, 200)), 0);
    EXPECT_FALSE(page.isWhite(100, 100));
    EXPECT_EQ(page.inkedIn(marlRect(0, 0, 200, 200)), 200 * 200);
}

// Case does not matter. An empty name and one that is not recognized, such as EAN-13 with its
// hyphen, both give 3.
TEST(BarcodeRenderer, SymbologyNames) {
    const struct {
        const wchar_t* name;
        int number;
    } names[] = {{L"DATAMATRIX", 1}, {L"qrcode", 2},     {L"128A", 3},   {L"", 3},         {L"EAN-13", 3},
                 {L"128b", 4},       {L"128C", 5},       {L"Code39", 6}, {L"CODE93", 7},   {L"EAN8", 8},
                 {L"EAN13", 9},      {L"UPCA", 10},      {L"upce", 11},  {L"CODABAR", 12}, {L"I25", 13},
                 {L"MSI", 14},       {L"PLESSEY_UK", 15}};
    for (const auto& n : names)
        EXPECT_EQ(symbologyFromName(marlString(n.name)), n.number) << marlString(n.name).toUtf8();
}

std::vector<int> code128Values(const char* text) {
    std::vector<int> values;
    EXPECT_TRUE(code128SymbolValues(text, values));
    return values;
}

TEST(LinearEncoders, Code128Values) {
    // Two digits fit in one symbol of code set C (start 105). The check is (105 + 1*12) mod 103 =
    // 14, and 106 is the stop.
    EXPECT_EQ(code128Values("12"), (std::vector<int>{105, 12, 14, 106}));
    // With five digits the first stays in code set B as 17, then 99 switches to C for 23 and 45.
    // Check: 104+33+2*17+3*99+4*23+5*45 = 785, and 785 mod 103 = 64.
    EXPECT_EQ(code128Values("A12345"), (std::vector<int>{104, 33, 17, 99, 23, 45, 64, 106}));
    // 98 shifts a single character to code set A, where the tab is 73; the c after it is in B
    // again.
    EXPECT_EQ(code128Values("ab\tc"), (std::vector<int>{104, 65, 66, 98, 73, 67, 89, 106}));
    EXPECT_EQ(code128Values(""), (std::vector<int>{104, 1, 106}));
    const std::vector<int> v123 = code128Values("123");
    // Three digits stay in B, while four at the start already choose C. Just the leading values
    // are compared, without check and stop.
    EXPECT_EQ(std::vector<int>(v123.begin(), v123.begin() + 4), (std::vector<int>{104, 17, 18, 19}));
    const std::vector<int> v1234 = code128Values("1234");
    EXPECT_EQ(std::vector<int>(v1234.begin(), v1234.begin() + 3), (std::vector<int>{105, 12, 34}));
    std::vector<int> values;
    EXPECT_FALSE(code128SymbolValues("caf\xc3\xa9", values)) << "bytes above 127 are refused";
}

TEST(LinearEncoders, PatternsAndRefusals) {
    marlString pattern;
    // Empty data still gives a full symbol: the check is the start value alone, 105 mod 103 = 2.
    ASSERT_EQ(encodeCode128C("", pattern), 1);
    // start C, check 2, stop
    EXPECT_EQ(pattern.toUtf8(), "0"
                                "211232"
                                "222221"
                                "2331112");
    marlString untouched(L"keep");
    // Code set C takes digits in pairs, so an odd count is refused, and the output keeps its
    // earlier content.
    EXPECT_EQ(encodeCode128C("12345", untouched), 0);
    EXPECT_EQ(untouched.toUtf8(), "keep");

    marlString withCheck;
    marlString upperWithCheck;
    ASSERT_EQ(encodeCode39("code-39", withCheck, 1), 1);
    // The last argument switches the added check character on or off, so a text that already
    // carries its check must give the same pattern with 0. The pairs below use the same
    // comparison.
    ASSERT_EQ(encodeCode39("CODE-39P", upperWithCheck, 0), 1);
    EXPECT_EQ(withCheck.toUtf8(), upperWithCheck.toUtf8()) << "small letters as capitals, check P";
    EXPECT_EQ(encodeCode39("*", pattern, 1), 0) << "the start/stop character is no data";

    marlString i25;
    marlString i25Given;
    ASSERT_EQ(encodeInterleaved2of5("1234", i25, 1), 1);
    ASSERT_EQ(encodeInterleaved2of5("012348", i25Given, 0), 1);
    EXPECT_EQ(i25.toUtf8(), i25Given.toUtf8());

    marlString msi;
    marlString msiGiven;
    // Doubling every second digit from the right gives 8+3+4+1 = 16, and 4 more reach 20. In the
    // pattern each digit is four bits, high bit first, with 13 for 0 and 31 for 1.
    ASSERT_EQ(encodeMsi("1234", msi, 1), 1);
    ASSERT_EQ(encodeMsi("12344", msiGiven, 0), 1);
    EXPECT_EQ(msi.toUtf8(), msiGiven.toUtf8()) << "check digit 4";
    EXPECT_EQ(msi.toUtf8(), "031"
                            "13131331"
                            "13133113"
                            "13133131"
                            "13311313"
                            "13311313"
                            "131");
    EXPECT_EQ(encodeMsi("A1", pattern, 1), 0);

    marlString codabar;
    marlString codabarGiven;
    // Start and stop count as 16 each: 16+1+2+3+4+5+16 = 47, and 1 more makes a multiple of 16. T
    // is another name for A, which is why the scanner case above reads A at both ends.
    ASSERT_EQ(encodeCodabar("12345", codabar, 1), 1);
    ASSERT_EQ(encodeCodabar("A123451T", codabarGiven, 0), 1);
    EXPECT_EQ(codabar.toUtf8(), codabarGiven.toUtf8()) << "check 1 between A and T";

    marlString upce;
    marlString upceGiven;
    // Ending in 1, the number expands to 16510000432; its weighted sum is 3*12+10 = 46, so the
    // check is 4. The refusals below are a wrong check, number system 2 and an empty text.
    ASSERT_EQ(encodeUpcE("1654321", upce), 1);
    ASSERT_EQ(encodeUpcE("16543214", upceGiven), 1);
    EXPECT_EQ(upce.toUtf8(), upceGiven.toUtf8()) << "number system 1, check digit 4";
    EXPECT_EQ(encodeUpcE("16543215", pattern), 0);
    EXPECT_EQ(encodeUpcE("26543214", pattern), 0);
    EXPECT_EQ(encodeUpcE("", pattern), 0);

    EXPECT_EQ(plesseyCrcBits("1234"), "00001011");
    EXPECT_EQ(plesseyCrcBits("12345678"), "10111001");
    EXPECT_EQ(encodePlessey("12G", pattern), 0);
}

TEST(LinearEncoders, UpcEDigitBarsStopAtThreeQuarters) {
    BarcodeSurface page(80, 170);
    marlString pattern;
    ASSERT_EQ(encodeUpcE("0234567", pattern), 1);
    marlRect bounds;
    // Height 159 means rows 0 to 159, so the bounds are 160 high. The width is 3 guard modules, 6
    // digits of 7 and 6 closing modules, 51 in all.
    drawBarPattern(&page.drawable(), 0, 0, 159, pattern, bounds, 1);
    EXPECT_EQ(bounds.getWidth(), 51);
    EXPECT_EQ(bounds.getHeight(), 160);
    EXPECT_TRUE(page.isBlack(0, 159)) << "guard bar to the bottom row";
    EXPECT_TRUE(page.isWhite(0, 160));
    int digitBar = -1;
    // Columns 3 to 44 hold the digits, so the first black one is a digit bar and not a guard. It
    // must end at row 119, after 120 of the 160 rows.
    for (int x = 3; x < 45 && digitBar < 0; ++x)
        if (page.isBlack(x, 0))
            digitBar = x;
    ASSERT_GE(digitBar, 0);
    EXPECT_TRUE(page.isBlack(digitBar, 119));
    EXPECT_TRUE(page.isWhite(digitBar, 120));
}

// The weights 3 and 1 alternate, with 3 on the last digit before the check. For 9638507 that is
// 27+6+9+8+15+0+21 = 86, so the check is 4.
TEST(EanSymbols, CheckDigitsAndGroups) {
    EXPECT_EQ(BarcodeEan13::checkDigit(marlString(L"123456789012")), '8');
    EXPECT_EQ(BarcodeEan13::checkDigit(marlString(L"400638133393")), '1');
    EXPECT_EQ(BarcodeEan13::checkDigit(marlString(L"9638507")), '4');
    EXPECT_EQ(upcACheckDigit("03600029145"), 2);
    BarcodeEan13 symbol;
    // The first digit stands apart from the two groups of six. The 95 modules are 3+42+5+42+3;
    // EAN-8 has four digits a side, 3+28+5+28+3 = 67.
    ASSERT_EQ(symbol.build("123456789012"), 1);
    EXPECT_EQ(symbol.getFirstDigitText().toUtf8(), "1");
    EXPECT_EQ(symbol.getLeftGroupText().toUtf8(), "234567");
    EXPECT_EQ(symbol.getRightGroupText().toUtf8(), "890128");
    EXPECT_EQ(symbol.getModules().size(), 95u);
    EXPECT_EQ(symbol.build("1234567890129"), 0) << "a wrong check digit is refused, not replaced";
    // A failed build also drops the modules of the earlier successful one, so no old symbol can be
    // drawn by mistake.
    EXPECT_TRUE(symbol.getModules().empty());
    EXPECT_EQ(symbol.build("12345"), 0) << "short texts are not padded";
    ASSERT_EQ(symbol.buildEan8("9638507"), 1);
    EXPECT_EQ(symbol.getModules().size(), 67u);
}

TEST(EanSymbols, Ean13GuardsRunLongerThanTheDigitBars) {
    BarcodeSurface page(140, 170);
    BarcodeEan13 symbol;
    ASSERT_EQ(symbol.build("400638133393"), 1);
    marlRect bounds;
    symbol.draw(&page.drawable(), 0, 0, 120, 160, marlColor(0, 0, 0), marlColor(255, 255, 255), bounds);
    EXPECT_EQ(bounds.getHeight(), 161);
    int guard = -1;
    for (int x = 0; x < 40 && guard < 0; ++x)
        if (page.isBlack(x, 0))
            guard = x;
    ASSERT_GE(guard, 0);
    EXPECT_TRUE(page.isBlack(guard, 160));
    EXPECT_EQ(bounds.getWidth(), guard + 95 + 1);
    // The first digit bar after the start guard (101) ends at row 120.
    int digitBar = -1;
    // Searches the seven modules of the first digit, right after the three guard modules.
    for (int x = guard + 3; x < guard + 10 && digitBar < 0; ++x)
        if (page.isBlack(x, 0))
            digitBar = x;
    ASSERT_GE(digitBar, 0);
    EXPECT_TRUE(page.isBlack(digitBar, 120));
    // Fails when rows 121, 140 and 159 are all black, as they would be under a bar as long as the
    // guard; other ink in some of these rows is tolerated.
    EXPECT_FALSE(page.isBlack(digitBar, 140) && page.isBlack(digitBar, 121) && page.isBlack(digitBar, 159));
}

TEST(EanSymbols, UpcABoundsOnTheRendererSurface) {
    BarcodeSurface page(140, 170);
    marlRect bounds;
    ASSERT_EQ(drawUpcAModules(&page.drawable(), 0, 0, 159, "03600029145", bounds), 1);
    EXPECT_EQ(bounds.getWidth(), 122);
    EXPECT_EQ(bounds.getHeight(), 160);
    EXPECT_TRUE(page.isBlack(13, 159)) << "left guard";
    EXPECT_EQ(drawUpcAModules(&page.drawable(), 0, 0, 159, "", bounds), 0);
}

} // namespace
