// A test's shop for the sale screen: the whole schema in a fresh SQLite file, the gateway peer
// and the headless screen of the gateway tests, payment methods, a customer, products under tax,
// an employee logged in, and a host frame to run the screen over.
#pragma once

#include <functional>
#include <string>

#include "App_SaleDialog.h"
#include "GatewayFixture.h"
#include "marlFrame.h"

class SaleHostFrame : public marlFrame {
public:
    void windowCreated(WindowEvent&) override {}
};

class SaleTest : public GatewayTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A product of this location; its marluid.
    std::string addProduct(const std::wstring& sku, const std::wstring& name, double price, int exempt = 0,
                           double stock = 10.0);
    void selectTestGateway();
    // Runs the sale screen modally over the host frame with the steps inside its loop; the screen
    // is closed afterwards without a save prompt.
    void runSale(App_SaleDialog& sale, std::function<void()> steps);
    // Routes the station printer to a new CUPS queue of the test; its output PDF.
    std::string stationQueue(int offline = 0);
    std::string value(const std::string& sql) const { return queryValue(sql); }
    // A tap on the sale screen's command key, where the key is drawn.
    void pressCommand(App_SaleDialog& sale, int code);
    // In the open picker: the row whose column holds the value, then Select.
    void chooseInPicker(const wchar_t* title, const std::wstring& search, const wchar_t* column,
                        const std::string& value);

    SaleHostFrame frame;
    std::string customerId;
    std::string employeeId;
    std::string cashMethodId;
    std::string categoryId;
};
