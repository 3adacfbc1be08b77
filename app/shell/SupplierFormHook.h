// The supplier form lives above the shell; its library hands the shell a way to run it in its
// select mode. Without it the supplier picker offers no "New Supplier".
#pragma once
#include "marlString.h"

#include <functional>

class marlComponent;

// 1 with the saved supplier's key and name.
using NewSupplierForm = std::function<int(marlComponent* parent, marlString& key, marlString& name)>;

void setNewSupplierForm(NewSupplierForm form);
const NewSupplierForm& getNewSupplierForm();
