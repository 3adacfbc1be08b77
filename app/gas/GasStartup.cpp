#include "GasStartup.h"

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
#include "CollectedTaxRecord.h"
#include "FuelPumpsDialog.h"
#include "FuelSaleRecord.h"
#include "FuelTanksDialog.h"
#include "FuelTypesDialog.h"
#include "GasStationPollingMonitorDialog.h"
#include "GasStationSettingsDialog.h"
#include "GasStationStoreSaleRecord.h"
#include "ShellSlots.h"
#include "ShellStartupSteps.h"
#include "TenderInfoRecord.h"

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
    shellSlots().gasLiveMonitor.set([](marlComponent& parent, const GasStationPollingSettingsRecord& settings,
                                       std::function<void()> imported) {
        GasStationPollingMonitorDialog monitor(settings);
        monitor.setImportedHandler(std::move(imported));
        monitor.showModal(&parent);
        return monitor.acceptedFlag;
    });
    shellSlots().gasCollectedTaxes.set({[](marlComponent& parent, CollectedTaxRecord& values) {
                                            App_CollectedTaxesFormDialog form;
                                            form.showModal(&parent);
                                            values.TransactionID = form.TransactionID;
                                            values.TaxID = form.TaxID;
                                            values.TaxableAmount = form.TaxableAmount;
                                            values.CollectedTaxAmount = form.CollectedTaxAmount;
                                            return form.acceptedFlag;
                                        },
                                        &openList<App_CollectedTaxesDialog>});
    shellSlots().gasTenderInfo.set({[](marlComponent& parent, TenderInfoRecord& values) {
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
    shellSlots().gasFuelSales.set({[](marlComponent& parent, FuelSaleRecord& values) {
                                       App_FuelSalesFormDialog form;
                                       form.showModal(&parent);
                                       values.PositionID = form.positionId;
                                       values.FuelTypeID = form.fuelTypeId;
                                       values.Gallons = form.gallons;
                                       values.Amount = form.amount;
                                       return form.acceptedFlag;
                                   },
                                   &openList<App_FuelSalesDialog>});
    shellSlots().gasStoreSales.set({[](marlComponent& parent, GasStationStoreSaleRecord& values) {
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
    shellSlots().gasStorePurchases.set(&openDesk<App_GasStationStorePurchasesDialog>);
    shellSlots().gasFuelPurchases.set(&openDesk<App_FuelPurchasesDialog>);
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
