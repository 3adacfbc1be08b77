// One fuel purchases desk for the side-by-side station tests: once a start file appears, enters
// and saves the invoices "INV_1" … "INV_<count>" of one vendor over a SQLite file, headless.
// Usage: fuel_invoice_station <database> <start file> <vendor key> <fuel type key> <count>
// Ends with "saved: <n> refused: <m>" on stdout, a refusal being the box about the same invoice;
// any other box or failure goes to stderr (exit 2; exit 1 when it could not start).
#include "App_FuelPurchasesDialog.h"
#include "DatabaseKinds.h"
#include "HeadlessWindowing.h"
#include "StationProgram.h"
#include "UserRights.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlFrame.h"
#include "marlWindowLayer.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class HostFrame : public marlFrame {
public:
    void windowCreated(WindowEvent&) override {}
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 6)
        return cannotStart(
            "usage: fuel_invoice_station <database> <start file> <vendor> <fuel type> <count>");
    std::string error;
    if (!platform::startWindowing(platform::BackendKind::Headless, std::string(), error))
        return cannotStart(error.c_str());
    platform::headless::setFailureHandler([](const std::string& text) {
        std::fprintf(stderr, "%s\n", text.c_str());
        std::exit(2);
    });
    installWindowLayer();
    marlDatabase database;
    database.setDatabaseType(kDatabaseKindSqlite);
    if (database.open(marlString::fromUtf8(argv[1])) != 1)
        return cannotStart("the database does not open");
    database.setLocationId(L"1");
    marlApplication::getInstance().setDatabase(&database, nullptr);
    marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
    invalidateUserRights();
    const marlString vendor = marlString::fromUtf8(argv[3]);
    const marlString fuelType = marlString::fromUtf8(argv[4]);
    const int count = std::atoi(argv[5]);
    int saved = 0;
    int refused = 0;
    int failed = 0;
    {
        HostFrame frame;
        if (frame.showFrame() != 1)
            return cannotStart("no frame");
        if (!waitForFile(argv[2]))
            return cannotStart("no start file");
        for (int i = 1; i <= count; ++i) {
            App_FuelPurchasesDialog desk(L"20240105");
            platform::headless::whenIdle([&] {
                desk.invoiceNumberField().setText(L"INV_" + marlString::fromInt(i));
                desk.vendorList().selectItemByKey(vendor);
                int row = -1;
                if (!desk.entryGrid().findRowIdByKey(fuelType, row)) {
                    std::fprintf(stderr, "no grade row\n");
                    std::exit(2);
                }
                desk.entryGrid().setCellValueByKey(row, L"Volume", L"100");
                desk.entryGrid().setCellValueByKey(row, L"CostPerGallon", L"2");
                desk.recomputeRow(row);
                const size_t before = platform::headless::shownPrompts().size();
                platform::headless::answerNextMessageBox(platform::MessageBoxAnswer::Ok);
                desk.saveInvoice();
                platform::headless::clearScript();
                if (desk.acceptedFlag == 1) {
                    ++saved;
                    return;
                }
                const auto& prompts = platform::headless::shownPrompts();
                const std::wstring text = prompts.size() > before ? prompts.back().text : L"<no box>";
                if (text.rfind(L"Another invoice with the same invoice number", 0) == 0) {
                    ++refused;
                } else {
                    std::fprintf(stderr, "invoice %d: %s\n", i, marlString(text.c_str()).toUtf8().c_str());
                    ++failed;
                }
                desk.closeWindow();
            });
            desk.showModal(&frame);
        }
    }
    marlApplication::getInstance().setDatabase(nullptr, nullptr);
    std::printf("saved: %d refused: %d\n", saved, refused);
    std::fflush(stdout);
    return failed ? 2 : 0;
}
