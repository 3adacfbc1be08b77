#include "GasStartup.h"

#include "AdminScreenRegistry.h"
#include "App_CollectedTaxesDialog.h"
#include "App_CollectedTaxesFormDialog.h"
#include "App_FuelPurchasesDialog.h"
#include "App_FuelSalesDialog.h"
#include "App_FuelSalesFormDialog.h"
#include "App_GasStationStorePurchasesDialog.h"
#include "App_StoreSalesDialog.h"
#include "App_StoreSalesFormDialog.h"
#include "App_TenderInfoDialog.h"
#include "App_TenderInfoFormDialog.h"
#include "FuelPumpsDialog.h"
#include "FuelTanksDialog.h"
#include "FuelTypesDialog.h"
#include "GasCollectedTaxesHook.h"
#include "GasFuelPurchasesHook.h"
#include "GasFuelSalesHook.h"
#include "GasLiveMonitorHook.h"
#include "GasStationPollingMonitorDialog.h"
#include "GasStationSettingsDialog.h"
#include "GasStorePurchasesHook.h"
#include "GasStoreSalesHook.h"
#include "GasTenderInfoHook.h"
#include "ShellStartupSteps.h"

namespace {

template <class Screen> void openSetup(marlComponent& parent) {
    Screen screen;
    screen.showModal(&parent);
}

template <class Desk> int openDesk(marlComponent& parent, const marlString& day) {
    Desk desk(day);
    desk.showModal(&parent);
    return desk.acceptedFlag;
}

template <class List> void openList(marlComponent& parent, const marlString& day, const marlString& key) {
    List list(day, key);
    list.showModal(&parent);
}

void setDashboardHooks() {
    setGasLiveMonitorHook([](marlComponent& parent, const GasStationPollingSettingsRecord& settings,
                             std::function<void()> imported) {
        GasStationPollingMonitorDialog monitor(settings);
        monitor.setImportedHandler(std::move(imported));
        monitor.showModal(&parent);
        return monitor.acceptedFlag;
    });
    setGasCollectedTaxesHooks({[](marlComponent& parent, CollectedTaxRecord& values) {
                                   App_CollectedTaxesFormDialog form;
                                   form.showModal(&parent);
                                   values.TransactionID = form.TransactionID;
                                   values.TaxID = form.TaxID;
                                   values.TaxableAmount = form.TaxableAmount;
                                   values.CollectedTaxAmount = form.CollectedTaxAmount;
                                   return form.acceptedFlag;
                               },
                               &openList<App_CollectedTaxesDialog>});
    setGasTenderInfoHooks({[](marlComponent& parent, TenderInfoRecord& values) {
                               App_TenderInfoFormDialog form;
                               form.showModal(&parent);
                               values.TenderName = form.TenderName;
                               values.Amount = form.Amount;
                               values.CardType = form.CardType;
                               values.AuthorizationResponseCode = form.AuthorizationResponseCode;
                               values.ApprovalReferenceCode = form.ApprovalReferenceCode;
                               values.ApprovalDate = form.ApprovalDate;
                               values.ApprovalTime = form.ApprovalTime;
                               values.AccountNumber = form.AccountNumber;
                               values.AccountFirstName = form.AccountFirstName;
                               values.AccountLastName = form.AccountLastName;
                               return form.acceptedFlag;
                           },
                           &openList<App_TenderInfoDialog>});
    setGasFuelSalesHooks({[](marlComponent& parent, FuelSaleRecord& values) {
                              App_FuelSalesFormDialog form;
                              form.showModal(&parent);
                              values.PositionID = form.positionId;
                              values.FuelTypeID = form.fuelTypeId;
                              values.Gallons = form.gallons;
                              values.Amount = form.amount;
                              return form.acceptedFlag;
                          },
                          &openList<App_FuelSalesDialog>});
    setGasStoreSalesHooks({[](marlComponent& parent, GasStationStoreSaleRecord& values) {
                               App_StoreSalesFormDialog form;
                               form.showModal(&parent);
                               values.TransactionID = form.transactionId;
                               values.POSCode = form.posCode;
                               values.POSCodeFormat = form.posCodeFormat;
                               values.Description = form.description;
                               values.RegularPrice = form.regularPrice;
                               values.SalePrice = form.salePrice;
                               values.Quantity = form.quantity;
                               values.Amount = form.amount;
                               values.AdjustmentAmount = form.adjustmentAmount;
                               return form.acceptedFlag;
                           },
                           &openList<App_StoreSalesDialog>});
    setGasStorePurchasesHook(&openDesk<App_GasStationStorePurchasesDialog>);
    setGasFuelPurchasesHook(&openDesk<App_FuelPurchasesDialog>);
}

} // namespace

void installGasLibrary() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    addStartupStep([] {
        registerAdminScreen(L"GasStationSettingsDialog",
                            [](marlComponent& parent) { GasStationSettingsDialog::openFor(parent); });
        registerAdminScreen(L"FuelTypesDialog", &openSetup<FuelTypesDialog>);
        registerAdminScreen(L"FuelTanksDialog", &openSetup<FuelTanksDialog>);
        registerAdminScreen(L"FuelPumpsDialog", &openSetup<FuelPumpsDialog>);
        setDashboardHooks();
    });
}
