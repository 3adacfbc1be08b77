// The card gateway's settings of this installation (section "Installation"), read at each send
// so that a changed setting takes effect without a restart.
#pragma once

#include "marlString.h"

struct GatewaySettings {
    marlString host;     // the production endpoint, host[:port]
    marlString testHost; // the test endpoint, host[:port]
    marlString caFile;   // empty: the system's trusted certificates
    long timeoutSeconds = 45;
    marlString signUpUrl;
};

// Missing or empty settings read as their defaults (the CA file's default is empty).
GatewaySettings readGatewaySettings();

// Adds the gateway settings that the settings file lacks, with their defaults. Does nothing
// (false) while there is no settings file: the install step must have written it first.
bool writeMissingGatewaySettings();
