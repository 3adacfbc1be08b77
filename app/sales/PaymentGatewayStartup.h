// Start-up and login pieces of the card gateway.
#pragma once

class marlPaymentGatewayHelper;

// Gives the application its one gateway helper (kept until exit) and adds the gateway settings
// the settings file lacks. Start-up calls it after the install step and before the main frame
// is built; a second call changes nothing.
void installPaymentGatewayHelper();

// After a login: selects the stored account's gateway on the helper with its test flag and
// credentials. 0 when no account is stored (nothing is selected then).
int selectStoredPaymentGateway(marlPaymentGatewayHelper& helper);
