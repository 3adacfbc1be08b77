// The full customer form lives above the shell; its library hands the customer screen a way to
// edit a stored customer in it. Without it the screen offers no "Edit Customer".
#pragma once
#include "marlString.h"

#include <functional>

class marlComponent;

// 1 when the customer was saved.
using EditCustomerForm = std::function<int(marlComponent* parent, const marlString& uid)>;

void setEditCustomerForm(EditCustomerForm form);
const EditCustomerForm& getEditCustomerForm();
