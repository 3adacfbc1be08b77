/*
 * Checks that code which knows only the hooks still reaches the real printers: one hook lists the
 * installed queues, the other lets a gift certificate print. registerPrinterHooks has to run
 * before either is used.
 */
#include "PrintTestSupport.h"
#include "marlApplication.h"
#include "marlApplicationHooks.h"
#include "marlGiftCertificate.h"
#include "marlPrinter.h"
#include "marlPrinterHook.h"

#include <algorithm>
#include <unistd.h>

namespace {

class PrinterHooksTest : public printtest::PrintTest {
protected:
    // The hooks are global to the test program, so both are cleared before the queues go.
    void TearDown() override {
        marlApplication::getInstance().setPrinterListHook(nullptr);
        setPrintDeviceHook(nullptr);
        printtest::PrintTest::TearDown();
    }
};

TEST_F(PrinterHooksTest, TheLayersBelowReachThePrinters) {
    std::string out;
    const std::string queue = printtest::addQueue(queueName("report"), printtest::QueueKind::Letter, &out);
    registerPrinterHooks();
    IPrinterListHook* list = marlApplication::getInstance().getPrinterListHook();
    ASSERT_NE(list, nullptr);
    // The stale entry shows that the hook replaces the caller's list instead of adding to it.
    std::vector<marlString> names{L"stale"};
    list->listInstalledPrinters(names);
    EXPECT_EQ(
        std::count_if(names.begin(), names.end(), [&](const marlString& n) { return n.toUtf8() == queue; }),
        1);
    EXPECT_EQ(
        std::count_if(names.begin(), names.end(), [](const marlString& n) { return n.str() == L"stale"; }),
        0);

    // The gift certificate prints on the report printer through the controls' hook.
    writeRoles({role(marlPrinterRecord::kReportPrinter, queue)});
    marlGiftCertificate gift;
    gift.setFields(L"", L"Salon Tovi", L"GC-1001", L"Ann Lee", L"Bob Lee", L"Cara", L"20251231", L"20250101",
                   L"25");
    // The loop after this waits at most 200 * 10 ms, about two seconds, for both the file and an
    // empty queue, since a file may exist before it is fully written.
    gift.print();
    // The job is handed over without waiting for the spooler.
    for (int i = 0; i < 200 && (!TempHome::fileExists(out) || !printtest::pendingJobs(queue).empty()); ++i)
        usleep(10000);
    // After a timeout the text may be empty, and the checks below then fail.
    const std::string text = printtest::pdfText(out);
    EXPECT_NE(text.find("GC-1001"), std::string::npos) << text;
    EXPECT_NE(text.find("$25.00"), std::string::npos) << text;
    EXPECT_NE(text.find("PURCHASED"), std::string::npos) << text;
}

} // namespace
