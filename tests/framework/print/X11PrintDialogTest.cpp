// The receipt of a station with no printer on a real X server (a private Xvfb): the print dialog
// comes up listing the queues and "Print to File", is driven with the keyboard through xdotool,
// and the receipt is written to the file named.
#include "DrawingScreen.h"
#include "PrintTestSupport.h"
#include "PrintToFileScript.h"
#include "TestProcess.h"
#include "Windowing.h"
#include "XvfbServer.h"
#include "marlRestaurantSalesReceipt.h"

#include <atomic>
#include <chrono>
#include <regex>
#include <thread>

namespace {

// Notes that the file was asked for, then names it as the scripted choice does.
class WatchedFileChoice : public IOpenFileDialogHook {
public:
    bool showOpenFileDialog(marlComponent* owner, std::vector<marlString>& files, bool multiple,
                            const marlString& title, const marlString& name, const marlString& extension,
                            const marlString& folder) override {
        asked = true;
        return ScriptedFileChoice::instance().showOpenFileDialog(owner, files, multiple, title, name,
                                                                 extension, folder);
    }
    std::atomic<bool> asked{false};
};

class X11PrintDialogTest : public printtest::PrintTest {
protected:
    void SetUp() override {
        printtest::PrintTest::SetUp();
        std::string error;
        ASSERT_TRUE(m_server.start(m_folder.path(), error)) << error;
        ASSERT_TRUE(platform::startWindowing(platform::BackendKind::X11, m_server.displayName(), error))
            << error;
    }
    void TearDown() override {
        platform::stopWindowing();
        m_server.stop();
        printtest::PrintTest::TearDown();
    }
    ScratchFolder m_folder;
    XvfbServer m_server;
};

TEST_F(X11PrintDialogTest, AStationWithNoPrinterAsksAndPrintsTheReceiptToAFile) {
    printtest::addQueue(queueName("listed"), printtest::QueueKind::Letter); // one of the queues listed
    writeRoles({role(marlPrinterRecord::kStationPrinter, "")});
    marlRestaurantSalesReceipt order;
    order.setOrderText(L"1042");
    order.appendItem(L"SALE", 2, L"Pasta", 10.00, 0);
    order.setAmountText(L"20.00");
    const std::string pdf = m_home.path("receipt.pdf");
    ScriptedFileChoice::instance().chooseNext(pdf);
    WatchedFileChoice watched;
    marlApplication::getInstance().setOpenFileDialogHook(&watched);

    const std::string shot = std::string(TOVI_BINARY_DIR) + "/x11-print-dialog.png";
    std::atomic<bool> printed{false};
    // Keys sent before the menu is there are lost: the cashier's Up and Return are repeated
    // until the file is asked for, then Return closes the box that says where it went.
    std::thread cashier([&] {
        bool shotTaken = false;
        for (int i = 0; i < 60 && !watched.asked; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            runXdotool({"key", "Up"});
            if (!shotTaken) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                shotTaken = testsupport::runProgram(
                                {"import", "-display", m_server.displayName(), "-window", "root", shot}, "",
                                "/dev/null", "/dev/null") == 0;
            }
            runXdotool({"key", "Return"});
        }
        for (int i = 0; i < 60 && !printed; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            runXdotool({"key", "Return"});
        }
    });
    const int result = order.printReceipt();
    printed = true;
    cashier.join();
    marlApplication::getInstance().setOpenFileDialogHook(nullptr);
    ASSERT_EQ(result, 1) << order.getLastPrintError().toUtf8();
    EXPECT_TRUE(watched.asked);
    const std::string text = std::regex_replace(printtest::pdfText(pdf), std::regex(" +"), " ");
    EXPECT_NE(text.find("Invoice#: 1042"), std::string::npos) << text;
    EXPECT_NE(text.find("Pasta 2 20.00"), std::string::npos);
}

} // namespace
