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
// Before a file the user named is written: true when nothing is at the path, or when the user
// answers Yes to replacing what is there.
bool mayReplaceFile(marlComponent* component, const marlString& path, const marlString& caption);
