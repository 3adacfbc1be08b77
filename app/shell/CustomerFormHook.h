// The full customer form lives above the shell; its library hands the shell a way to run it for
// a new customer. Without it the pickers offer no full-form "New Customer".
#pragma once
#include "marlString.h"

#include <functional>

class marlComponent;

// 1 with the saved customer's key and display name.
using NewCustomerForm = std::function<int(marlComponent* parent, marlString& key, marlString& name)>;

void setNewCustomerForm(NewCustomerForm form);
const NewCustomerForm& getNewCustomerForm();
