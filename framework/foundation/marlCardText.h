// Card numbers as screens may show them, and the test that keeps a swiped card's raw track out of
// anything stored.
#pragma once

#include "marlString.h"

// The card number with every digit but the last four shown as '*'; blanks and dashes are left
// out ("4111 1111 1111 1111" gives "************1111"). A number of four digits or fewer is
// shown whole, an empty text stays empty.
marlString maskCardNumber(const marlString& number);

// True when the text is raw magnetic-stripe data: track 1 begins "%B", track 2 begins ';' and
// holds the '=' that ends its account number.
bool isCardTrackData(const marlString& text);
