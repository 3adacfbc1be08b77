/*
 * Draws a gift certificate onto images and compares single pixels and colour counts with the
 * expected layout, first as a preview and then as a printed page. For printing, a hook hands the
 * certificate a printer that paints on an image and logs its calls. The log and the page belong to
 * the hook, because the test looks at them after print() has returned. The hook is installed
 * globally, so the tests set it before printing and clear it afterwards.
 */
#include "ChoiceFixtures.h"
#include "DrawingScreen.h"
#include "marlGiftCertificate.h"
#include "marlPrinterHook.h"

#include <memory>

namespace {

const marlColor kNavy(0, 64, 96);
const marlColor kGreen(145, 188, 14);
const marlColor kWhite(255, 255, 255);

// Builds a certificate in which only the value varies, so the tests differ in nothing but the
// amount.
marlGiftCertificate certificate(const marlString& value) {
    marlGiftCertificate gift;
    gift.setFields(L"", L"Salon Tovi", L"GC-1001", L"Ann Lee", L"Bob Lee", L"Cara", L"20251231", L"20250101",
                   value);
    return gift;
}

TEST(GiftCertificateTest, TheAmountHasADollarAndTwoDecimals) {
    struct Case {
        const wchar_t* value;
        const wchar_t* amount;
    };
    // An empty value counts as zero, and a single decimal is filled up to two.
    for (const Case c : {Case{L"25", L"$25.00"}, Case{L"", L"$0.00"}, Case{L"7.5", L"$7.50"}})
        EXPECT_EQ(certificate(c.value).getAmountText().str(), c.amount);
}

TEST(GiftCertificateTest, PanelsOfAFourHundredByTwoHundredPreview) {
    DrawingScreen screen(400, 200);
    marlGiftCertificate gift = certificate(L"25");
    gift.drawCertificate(&screen.drawable(), marlRect(0, 0, 400, 200));
    // Left panel 200 x 160, right panel 199 x 160 from column 200, band from row 159.
    EXPECT_TRUE(screen.isColor(3, 150, kNavy));
    EXPECT_TRUE(screen.isColor(198, 150, kNavy));
    // The panel's 160 rows end at row 159, but the band starts on that same row and covers it, so
    // 158 is the last navy row.
    EXPECT_TRUE(screen.isColor(3, 158, kNavy));
    EXPECT_TRUE(screen.isColor(3, 159, kGreen));
    EXPECT_TRUE(screen.isColor(3, 197, kGreen));
    // Column 200 is the first of the right panel; 198 above still lies on the left one.
    EXPECT_TRUE(screen.isColor(200, 150, kWhite));
    EXPECT_TRUE(screen.isColor(397, 150, kWhite));
    EXPECT_TRUE(screen.isColor(397, 170, kGreen));
    // The logo square is outlined even without a picture.
    EXPECT_GT(screen.count(marlColor(128, 128, 128)), 40);
    // The wording in yellow and the amount in green stand on the left panel.
    EXPECT_GT(screen.count(marlColor(255, 255, 0)), 20);
}

// A printer of the print layer stands in through its hook: pages are drawn on an image of a page
// at 100 pixels an inch, and the calls are written down.
class ImagePrinter : public IPrintDevice {
public:
    // Both pointers are borrowed from the hook, which must outlive the printer.
    ImagePrinter(std::vector<std::string>* calls, std::unique_ptr<platform::Surface>* page)
        : m_calls(calls), m_page(page) {}
    int open(const marlString& name) override {
        m_calls->push_back("open '" + name.toUtf8() + "'");
        // Leaves after logging the call but before a page is made, so a failed open keeps the
        // previous page.
        if (failOpen)
            return 0;
        *m_page = platform::Surface::createImage(850, 1100, 100, 100);
        // The context draws on the surface just made, and the drawable then gets a plain pointer
        // to the context. Hence the order of these steps, and of the members: the drawable is
        // declared last and so destroyed first.
        context = std::make_unique<platform::DrawingContext>(**m_page);
        // White paper, so that places the certificate leaves alone compare equal to kWhite.
        context->fillRect({0, 0, 850, 1100}, {255, 255, 255});
        drawable.getGraphic().attachDC(context.get());
        return 1;
    }
    int getPrintableRect(marlRect& rect, int left, int top, int right, int bottom) override {
        m_calls->push_back("rect " + std::to_string(left) + " " + std::to_string(top) + " " +
                           std::to_string(right) + " " + std::to_string(bottom));
        // The margins are percentages, worked out in whole numbers. With 5 on each side, left is
        // 4250 / 100 = 42, top is 55, the width is 850 - 85 = 765 and the height is 1100 - 110 =
        // 990.
        rect = marlRect(850 * left / 100, 1100 * top / 100, 850 - 850 * (left + right) / 100,
                        1100 - 1100 * (top + bottom) / 100);
        return 1;
    }
    int startDocument() override { return record("startDocument", !failStart); }
    int startPage() override { return record("startPage", 1); }
    int endPage() override { return record("endPage", 1); }
    int endDocument() override { return record("endDocument", 1); }
    int abortDocument() override { return record("abortDocument", 1); }
    marlDrawable* getDrawable() override { return &drawable; }

    bool failOpen = false;
    bool failStart = false;
    std::unique_ptr<platform::DrawingContext> context;
    marlDrawable drawable;

private:
    // Logs the call before answering, so a call that fails appears in the list too.
    int record(const char* call, int answer) {
        m_calls->push_back(call);
        return answer;
    }
    std::vector<std::string>* m_calls;
    std::unique_ptr<platform::Surface>* m_page;
};

class ImagePrinterHook : public IPrintDeviceHook {
public:
    // The failure switches are copied when the printer is made, so a test has to set them before
    // it calls print().
    std::unique_ptr<IPrintDevice> createPrinter() override {
        auto printer = std::make_unique<ImagePrinter>(&calls, &page);
        printer->failOpen = failOpen;
        printer->failStart = failStart;
        return printer;
    }
    // Grows from one print to the next; a test clears it before it compares a new run.
    std::vector<std::string> calls;
    // The last page printed; it outlives its printer.
    std::unique_ptr<platform::Surface> page;
    bool failOpen = false;
    bool failStart = false;
};

marlColor pagePixel(const platform::Surface& page, int x, int y) {
    const platform::Rgb rgb = page.pixelAt(x, y);
    return marlColor(rgb.red, rgb.green, rgb.blue);
}

TEST(GiftCertificatePrintTest, WithoutAPrinterNothingPrints) {
    setPrintDeviceHook(nullptr);
    marlGiftCertificate gift = certificate(L"25");
    gift.print(); // nothing to reach, nothing happens
    SUCCEED();
}

TEST(GiftCertificatePrintTest, OneCertificateFillsTheTopThirdOfThePrintableRectangle) {
    ImagePrinterHook hook;
    setPrintDeviceHook(&hook);
    marlGiftCertificate gift = certificate(L"25");
    gift.print();
    ASSERT_NE(hook.page, nullptr);
    EXPECT_EQ(hook.calls, (std::vector<std::string>{"open ''", "rect 5 5 5 5", "startDocument", "startPage",
                                                    "endPage", "endDocument"}));
    // Printable rectangle: (42, 55, 766, 990); the certificate is 330 high from row 55.
    const platform::Surface& page = *hook.page;
    // Three pixels inside the corner at (42, 55).
    EXPECT_TRUE(sameColor(pagePixel(page, 45, 58), kNavy));
    // 80 percent of 330 is 264, so this is row 317, just above the band. The next two checks are
    // row 380, inside the band, and row 390, below the certificate's end at 385.
    EXPECT_TRUE(sameColor(pagePixel(page, 45, 55 + 330 * 80 / 100 - 2), kNavy));
    EXPECT_TRUE(sameColor(pagePixel(page, 45, 55 + 330 - 5), kGreen));
    EXPECT_TRUE(sameColor(pagePixel(page, 45, 55 + 330 + 5), kWhite));
    EXPECT_TRUE(sameColor(pagePixel(page, 40, 58), kWhite)); // the left margin stays free

    hook.calls.clear();
    hook.failStart = true;
    gift.print();
    // When the document does not start, no page is begun, and neither endDocument nor
    // abortDocument is called.
    EXPECT_EQ(hook.calls, (std::vector<std::string>{"open ''", "rect 5 5 5 5", "startDocument"}));
    hook.calls.clear();
    // failStart is still set but plays no part, as a failed open ends the printing before the
    // rectangle is even asked for.
    hook.failOpen = true;
    gift.print();
    EXPECT_EQ(hook.calls, (std::vector<std::string>{"open ''"}));
    // The hook is a local object, so the global pointer to it must be gone before the test
    // returns.
    setPrintDeviceHook(nullptr);
}

} // namespace
