// The framework's one-call message boxes: information, warning, error, and a question with a
// choice of button sets. Each is modal and owned by the component's window (none for null).
#pragma once

#include "marlCodes.h"
#include "marlString.h"

class marlComponent;

void showInformationMessage(marlComponent* component, const marlString& text, const marlString& caption);
void showWarningMessage(marlComponent* component, const marlString& text, const marlString& caption);
void showErrorMessage(marlComponent* component, const marlString& text, const marlString& caption);
// Kind a marlQuestionKind (any other asks Yes/No); the answer a marlAnswer.
int askQuestion(marlComponent* component, const marlString& text, const marlString& caption, int kind);
