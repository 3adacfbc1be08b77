// The cellular store's airtime payment form lives above the shell; the cellular dashboard
// offers its command only while this hook is set.
#pragma once
#include "marlString.h"

#include <functional>

class marlComponent;

// Runs the form over the parent for the record with that id (empty: a new one); 1 when it saved.
using AirtimePaymentForm = std::function<int(marlComponent* parent, const marlString& id)>;

void setAirtimePaymentForm(AirtimePaymentForm form);
const AirtimePaymentForm& getAirtimePaymentForm();
