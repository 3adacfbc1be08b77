// The framework's one-call message boxes: information, warning, error, and a question with a
// choice of button sets. Each is modal and owned by the component's window (none for null).
#pragma once

#include "marlString.h"

class marlComponent;

void showInformationMessage(marlComponent* component, const marlString& text, const marlString& caption);
void showWarningMessage(marlComponent* component, const marlString& text, const marlString& caption);
void showErrorMessage(marlComponent* component, const marlString& text, const marlString& caption);
// Kind 6 Yes/No/Cancel, 7 OK/Cancel, 5 and any other Yes/No. Answers 1 Yes, 2 No, 3 OK and
// 4 for everything else (Cancel, a closed box, a box that could not be shown).
int askQuestion(marlComponent* component, const marlString& text, const marlString& caption, int kind);
