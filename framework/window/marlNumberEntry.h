// A typed number read for a form: a refusal is shown to the user, naming the field.
#pragma once

#include "marlNumberText.h"

class marlComponent;

// 1 with the number; else 0 after an error box owned by the component's window, value 0.
int readNumberEntry(marlComponent* owner, const NumberField& field, const marlString& text, double& value);
