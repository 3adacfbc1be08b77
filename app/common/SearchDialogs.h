// The search dialogs of the pickers: each names its table, columns, filter choices and fixed
// filters; everything the user does in them is the base's.
#pragma once

#include "SearchDialog.h"

class ProductPartialSkuSearchDialog : public SearchDialog {
public:
    explicit ProductPartialSkuSearchDialog(const marlString& skuPart);
    ~ProductPartialSkuSearchDialog() override = default;
};

class ProductPartialNameSearchDialog : public SearchDialog {
public:
    explicit ProductPartialNameSearchDialog(const marlString& namePart);
    ~ProductPartialNameSearchDialog() override = default;
};

class ProductPartSearchDialog : public SearchDialog {
public:
    // `listed`: which units (PartsListed).
    ProductPartSearchDialog(const marlString& productId, int listed);
    ~ProductPartSearchDialog() override = default;
};

class OrderSearchDialog : public SearchDialog {
public:
    explicit OrderSearchDialog(bool includeVoided);
    ~OrderSearchDialog() override = default;
};

class QuoteSearchDialog : public SearchDialog {
public:
    QuoteSearchDialog();
    ~QuoteSearchDialog() override = default;
};

class PurchaseOrderSearchDialog : public SearchDialog {
public:
    PurchaseOrderSearchDialog();
    ~PurchaseOrderSearchDialog() override = default;
};

class GiftCertificateSearchDialog : public SearchDialog {
public:
    GiftCertificateSearchDialog();
    ~GiftCertificateSearchDialog() override = default;
};

class DepartmentSearchDialog : public SearchDialog {
public:
    DepartmentSearchDialog();
    ~DepartmentSearchDialog() override = default;
};

class FuelTankSearchDialog : public SearchDialog {
public:
    FuelTankSearchDialog();
    ~FuelTankSearchDialog() override = default;
};
