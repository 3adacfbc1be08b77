// The counter over a catalogue of 1,000,000 products on a real SQLite file. Ring-up: the SKU
// field's action (look-up, line added) with the cart painted, per scan, against the bare indexed
// SELECT by Sku with the same paint. Then a sale of 1,000 lines rung up, settled and its receipt
// written as a PDF through a ".pdf" station printer.
#include "App_SaleDialog.h"
#include "CategoryRecord.h"
#include "CustomerRecord.h"
#include "DatabaseKinds.h"
#include "DrawingContext.h"
#include "SaleReceipt.h"
#include "SaleScreenSelectors.h"
#include "SchemaBuilder.h"
#include "Surface.h"
#include "TaxRateRecord.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlDrawable.h"
#include "marlInstallation.h"
#include "marlPrinterRecord.h"
#include "marlPrinterRecordManager.h"

#include "BenchCanvas.h"
#include "BenchShop.h"
#include "BenchSupport.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

const int kProducts = benchSize(1000000, 5000);
const int kScans = benchSize(2000, 80);
constexpr int kScansPerSale = 40;
const int kBigSaleLines = benchSize(1000, 100);
constexpr int kWidth = 900;
constexpr int kHeight = 700;

std::string skuOf(int i) {
    char text[32];
    std::snprintf(text, sizeof text, "40%011d", i);
    return text;
}

} // namespace

int main() {
    BenchTempFolder dir("tovi-sale-bench");
    const marlString folder = marlString::fromUtf8(dir.path);
    const std::string path = dir.path + "/sale.db";
    marlDatabase db;
    if (!openInstalledShop(db, dir.path, path))
        return 1;
    marlString error;
    CategoryRecord category;
    category.Name = L"Goods";
    category.save(error);
    CustomerRecord customer;
    customer.Name = L"Ann Lee";
    customer.FirstName = L"Ann";
    customer.LastName = L"Lee";
    customer.save(error);
    TaxRateRecord rates;
    rates.Tax1Rate = L"8.25";
    rates.Tax2Rate = L"0";
    rates.Tax3Rate = L"0";
    rates.save(error);
    {
        BenchShopWriter shop(path);
        if (!plantProducts(shop,
                           {kProducts, "BENCHPRODUCT", "Product ", skuOf, category.marluid.toUtf8(), 1000}) ||
            !shop.commit(false))
            return 1;
    }
    marlPrinterRecord station;
    station.printerName = folder + L"/receipt.pdf";
    station.isActive = 1;
    station.printerType = marlPrinterRecord::kStationPrinter;
    station.fontName = L"Arial";
    station.fontSize = 10.0;
    marlPrinterRecordManager manager;
    manager.savePrinters({station});

    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, kProducts - 1);
    BenchCanvas canvas(kWidth, kHeight);

    // Ring-up through the SKU field's action, and the bare indexed SELECT by Sku with the same paint
    // of a cart as full, scan by scan in turn, so that both meet the same load of the machine. The
    // product's pages are read once untimed first, so that neither side alone pays the disk, and
    // the two take turns going first. The ratio is the median of the sales' ratios: a stall of the
    // loaded machine inside one sale moves that sale's figure only.
    double rungSeconds = 0.0;
    double bareSeconds = 0.0;
    std::vector<double> saleRatios;
    {
        App_SaleDialog sale{marlString()};
        sale.prepareOrderOfType(L"Pickup", customer.marluid);
        sqlite3* raw = nullptr;
        sqlite3_open(path.c_str(), &raw);
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(raw, "SELECT * FROM Product WHERE Sku=?", -1, &select, nullptr);
        marlRestaurantSalesReceipt bareCart;
        BenchCanvas bareCanvas(kWidth, kHeight);
        double saleRung = 0.0;
        double saleBare = 0.0;
        auto bareScan = [&](const std::string& sku, bool addLine) {
            sqlite3_bind_text(select, 1, sku.c_str(), -1, SQLITE_TRANSIENT);
            double price = 0.0;
            if (sqlite3_step(select) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(select); ++c)
                    sqlite3_column_text(select, c);
                price = sqlite3_column_double(select, 0);
            }
            sqlite3_reset(select);
            if (!addLine)
                return;
            bareCart.appendItem(L"SALE", 1, marlString::fromUtf8(sku), price, 0);
            bareCanvas.paint(bareCart);
        };
        for (int i = 0; i < kScans; ++i) {
            if (i % kScansPerSale == 0) {
                if (i > 0 && saleBare > 0.0)
                    saleRatios.push_back(saleRung / saleBare);
                saleRung = saleBare = 0.0;
                sale.session.discardChanges();
                sale.startNewSale();
                bareCart.clearCart();
            }
            const std::string sku = skuOf(pick(random));
            bareScan(sku, false);
            sale.skuField.setText(marlString::fromUtf8(sku));
            auto ringUp = [&] {
                const auto start = std::chrono::steady_clock::now();
                sale.skuEntered();
                canvas.paint(sale.cart);
                const double seconds = secondsSince(start);
                saleRung += seconds;
                rungSeconds += seconds;
            };
            auto bare = [&] {
                const auto start = std::chrono::steady_clock::now();
                bareScan(sku, true);
                const double seconds = secondsSince(start);
                saleBare += seconds;
                bareSeconds += seconds;
            };
            if (i % 2 == 0) {
                ringUp();
                bare();
            } else {
                bare();
                ringUp();
            }
        }
        if (saleBare > 0.0)
            saleRatios.push_back(saleRung / saleBare);
        sqlite3_finalize(select);
        sqlite3_close(raw);
        sale.session.discardChanges();
    }
    // The parts of a scan: the product look-up and the tax rates.
    double lookupSeconds = 0.0;
    double ratesSeconds = 0.0;
    {
        random.seed(11);
        for (int i = 0; i < kScans; ++i) {
            ProductRecord product;
            const marlString sku = marlString::fromUtf8(skuOf(pick(random)));
            auto start = std::chrono::steady_clock::now();
            loadProductBySkuExact(sku, marlString(), product);
            lookupSeconds += secondsSince(start);
            start = std::chrono::steady_clock::now();
            TaxRateRecord current;
            current.loadCurrent();
            ratesSeconds += secondsSince(start);
        }
    }

    // A sale of 1,000 lines rung up, settled and its receipt made.
    const auto bigStart = std::chrono::steady_clock::now();
    bool settled = false;
    double phaseAdd = 0.0;
    double phaseSave = 0.0;
    {
        App_SaleDialog sale{marlString()};
        sale.prepareOrderOfType(L"Pickup", customer.marluid);
        for (int i = 0; i < kBigSaleLines; ++i) {
            sale.skuField.setText(marlString::fromUtf8(skuOf(i * 997)));
            sale.skuEntered();
        }
        phaseAdd = secondsSince(bigStart);
        OrderPaymentRecord payment;
        payment.PaymentType = L"Cash";
        payment.PaymentAmount = sale.computeBalance();
        sale.session.takePayments({payment});
        settled = sale.saveSale(1) == 1;
        phaseSave = secondsSince(bigStart);
        if (settled)
            printSaleReceipt(nullptr, sale.session.savedOrderUid());
        sale.session.discardChanges();
    }
    const double bigSeconds = secondsSince(bigStart);
    const bool receipt = std::filesystem::exists(dir.path + "/receipt.pdf");

    const double rungMs = rungSeconds * 1000.0 / kScans;
    const double bareMs = bareSeconds * 1000.0 / kScans;
    std::printf("ring-up ms per scan: %.3f\n", rungMs);
    std::printf("bare SELECT by Sku and paint ms per scan: %.3f\n", bareMs);
    std::sort(saleRatios.begin(), saleRatios.end());
    const double medianRatio = saleRatios.empty() ? 0.0 : saleRatios[saleRatios.size() / 2];
    std::printf("ring-up / bare SELECT and paint: %.2f\n", medianRatio);
    std::printf("ring-up / bare, all scans summed: %.2f\n", rungMs / bareMs);
    std::printf("goal ring-up / bare: 1.5\n");
    std::printf("product look-up by Sku ms: %.3f\n", lookupSeconds * 1000.0 / kScans);
    std::printf("current tax rates ms: %.3f\n", ratesSeconds * 1000.0 / kScans);
    std::printf("goal ring-up ms per scan: 5\n");
    std::printf("1000-line sale rung up, settled and receipt PDF made, s: %.3f\n", bigSeconds);
    std::printf("goal 1000-line sale s: 1\n");
    std::printf("of which rung up s: %.3f, settled s: %.3f, receipt s: %.3f\n", phaseAdd,
                phaseSave - phaseAdd, bigSeconds - phaseSave);
    std::printf("1000-line sale settled: %d\n", settled ? 1 : 0);
    std::printf("receipt PDF written: %d\n", receipt ? 1 : 0);
    return 0;
}
