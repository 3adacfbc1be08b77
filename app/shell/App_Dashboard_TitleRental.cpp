#include "App_Dashboard_TitleRental.h"

#include "ShellSlots.h"

namespace {

enum Command : int {
    kNewOrder = 1001,
    kEditOrder = 1002,
    kSelectOrder = 1004,
    kQuote = 1005,
    kLayaway = 1006,
};

} // namespace

App_Dashboard_TitleRental::App_Dashboard_TitleRental()
    : App_Dashboard_Pos(L"         ToviRental: Rental Store Management Software") {
    build();
    layOut();
}

App_Dashboard_TitleRental::~App_Dashboard_TitleRental() = default;

void App_Dashboard_TitleRental::build() {
    if (shellSlots().newSale.isSet())
        addCommand(L"New Order", kNewOrder, L"new.gif");
    if (shellSlots().openSale.isSet()) {
        addCommand(L"Edit Order", kEditOrder, L"edit.gif");
        addCommand(L"Select Order", kSelectOrder, L"select.gif");
    }
    if (shellSlots().quoteDialog.isSet())
        addCommand(L"Quote", kQuote, L"quote.gif");
    if (shellSlots().layawayDialog.isSet())
        addCommand(L"Layaway", kLayaway, L"layaway.gif");
}

// No price or inventory check here: the retail codes of those do nothing.
void App_Dashboard_TitleRental::actionPerformed(ActionEvent& event) {
    runCommand(event);
}

void App_Dashboard_TitleRental::runCommand(ActionEvent& event) {
    switch (event.getCode()) {
    case kNewOrder:
        newOrder();
        break;
    case kEditOrder:
        editOrder();
        break;
    case kSelectOrder:
        selectOrder();
        break;
    case kQuote:
        quote();
        break;
    case kLayaway:
        layaway();
        break;
    default:
        break;
    }
}
