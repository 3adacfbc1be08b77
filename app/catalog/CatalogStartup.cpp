/*
 * Ties the catalogue's dialogs to the shell through callbacks. installCatalogLibrary queues one
 * startup step; when it runs, the admin screens are registered by name and the customer and
 * supplier forms go into the shell's slots. No dialog exists until a callback is called: it builds
 * one on the stack, shows it modally and, where the shell wants an answer, reads the outcome from
 * it afterwards. The callbacks capture nothing, so they can outlive the function that registered
 * them.
 */
#include "CatalogStartup.h"

#include "App_InventoryAdjustments.h"
#include "App_PurchaseOrder.h"
#include "App_ReceivedInventoryDialog.h"
#include "App_ReceivedInventoryHistory.h"
#include "CategoryDialog.h"
#include "CustomerDialog.h"
#include "DepartmentDialog.h"
#include "EmployeePermissionsRecord.h"
#include "ProductAddOnSetupDialog.h"
#include "ProductDialog.h"
#include "ShellSlots.h"
#include "ShellStartupSteps.h"
#include "SupplierDialog.h"
#include "UserRights.h"
#include "marlMessageBox.h"

namespace {

void registerCatalogScreens() {
    // The employee editor's department side button.
    shellSlots().departmentDialog.set([](marlComponent& parent) {
        DepartmentDialog dialog(1, 0);
        dialog.showModal(&parent);
        // The flag is read after showModal returns, while the dialog still exists; the admin
        // screen of the same dialog below ignores it.
        return dialog.departmentSaved ? 1 : 0;
    });
    registerAdminScreen(L"CategoryDialog", [](marlComponent& parent) {
        CategoryDialog dialog(L"STOCK", 1, 0);
        dialog.showModal(&parent);
    });
    registerAdminScreen(L"ProductDialog", [](marlComponent& parent) {
        ProductDialog dialog(0);
        dialog.showModal(&parent);
    });
    registerAdminScreen(L"ProductAddOnSetupDialog", [](marlComponent& parent) {
        ProductAddOnSetupDialog dialog;
        dialog.showModal(&parent);
    });
    registerAdminScreen(L"DepartmentDialog", [](marlComponent& parent) {
        DepartmentDialog dialog(1, 0);
        dialog.showModal(&parent);
    });
    registerAdminScreen(L"CustomerDialog", [](marlComponent& parent) {
        CustomerDialog dialog(1, 0, 0);
        dialog.showModal(&parent);
    });
    registerAdminScreen(L"App_InventoryAdjustmentsDialog", [](marlComponent& parent) {
        App_InventoryAdjustmentsDialog dialog;
        dialog.showModal(&parent);
    });
    registerAdminScreen(L"App_PurchaseOrderDialog", [](marlComponent& parent) {
        App_PurchaseOrderDialog dialog;
        dialog.showModal(&parent);
    });
    registerAdminScreen(L"App_ReceivedInventoryDialog", [](marlComponent& parent) {
        App_ReceivedInventoryDialog dialog;
        dialog.showModal(&parent);
    });
    registerAdminScreen(L"App_ReceivedInventoryHistoryDialog", [](marlComponent& parent) {
        App_ReceivedInventoryHistoryDialog dialog;
        dialog.showModal(&parent);
    });
    registerAdminScreen(L"SupplierDialog", [](marlComponent& parent) {
        // The right is checked on opening, not at registration, so the screen stays registered for
        // a user without it.
        if (!getUserRights().EditSuppliers) {
            ::showErrorMessage(&parent, kUnauthorizedText, kUnauthorizedTitle);
            return;
        }
        SupplierDialog dialog(0);
        dialog.showModal(&parent);
    });
}

void setCatalogForms() {
    shellSlots().newCustomerForm.set([](marlComponent* parent, marlString& key, marlString& name) {
        // Neither edit nor save-and-select mode: there is no search button, and "Save" closes the
        // form because select mode is on.
        CustomerDialog dialog(0, 1, 0);
        dialog.showModal(parent);
        // Key and name are filled only after a save that closed the form; a cancelled form leaves
        // both as they came in.
        return dialog.customerSaved && dialog.getSavedCustomer(key, name) ? 1 : 0;
    });
    shellSlots().editCustomerForm.set([](marlComponent* parent, const marlString& uid) {
        CustomerDialog dialog(0, 1, 0);
        return dialog.editCustomer(parent, uid);
    });
    shellSlots().newSupplierForm.set([](marlComponent* parent, marlString& key, marlString& name) {
        // Creating a supplier takes the right to edit suppliers.
        if (!getUserRights().EditSuppliers) {
            ::showErrorMessage(parent, kUnauthorizedText, kUnauthorizedTitle);
            return 0;
        }
        SupplierDialog dialog(1);
        dialog.showModal(parent);
        return dialog.supplierSaved && dialog.getSavedSupplier(key, name) ? 1 : 0;
    });
}

} // namespace

void installCatalogLibrary() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    addStartupStep([] {
        registerCatalogScreens();
        setCatalogForms();
    });
}
