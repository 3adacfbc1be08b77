// The cellular store's repair order form lives above the shell; the cellular dashboard
// offers its command only while this hook is set.
#pragma once
#include "marlString.h"

#include <functional>

class marlComponent;

// Runs the form over the parent for the record with that id (empty: a new one); 1 when it saved.
using RepairOrderForm = std::function<int(marlComponent* parent, const marlString& id)>;

void setRepairOrderForm(RepairOrderForm form);
const RepairOrderForm& getRepairOrderForm();
