// Small free functions that many screens share: the typed-character filter, the clipboard, the
// card track parser, the loan payment, the calculator launcher, the theme name and a note box.
#pragma once

#include "marlString.h"

// Every printable character of any script; never a control character.
bool isAllowedTypedChar(int c);

// The clipboard's text. Copying an empty text leaves the clipboard as it was and answers false;
// pasting answers false when the clipboard holds no text.
bool copyToClipboard(const marlString& text);
bool pasteFromClipboard(marlString& text);

// Track 1 of a swiped card: "%B" account "^" name "^" expiry (YYMM) ... . The name's '/'
// becomes a blank. False (with what was collected) for anything else, track 2 included.
bool parseCardTrack1(const marlString& track, marlString& account, marlString& expiry, marlString& name);

// The monthly payment of a loan; no rounding.
double computeLoanPayment(double amount, double annualRatePercent, int payments, double& payment);

// Starts the calculator named by the installation setting "CalculatorProgram" (a desktop
// calculator when the setting is empty), without a shell. False, with the program named in
// `program`, when it could not be started.
bool launchCalculator(marlString& program);

void setCurrentThemeName(const marlString& name);
marlString getCurrentThemeName();

void showReencryptionNote();
