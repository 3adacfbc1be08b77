#include "GatewaySettings.h"

#include "marlIniFile.h"
#include "marlInstallation.h"

namespace {

struct Default {
    const wchar_t* key;
    const wchar_t* value;
};

constexpr Default kDefaults[] = {
    {L"GatewayHost", L"secure2.authorize.net"},
    {L"GatewayTestHost", L"test.authorize.net"},
    {L"GatewayCaFile", L""},
    {L"GatewayTimeoutSeconds", L"45"},
    {L"GatewaySignUpUrl", L"https://www.authorize.net/sign-up/"},
};

marlString valueOrDefault(const wchar_t* key) {
    marlString value = marlInstallation::getInstance().getValue(key);
    value.trim();
    if (!value.isEmpty())
        return value;
    for (const Default& d : kDefaults)
        if (marlString(d.key).equalsIgnoreCaseChars(key))
            return marlString(d.value);
    return marlString();
}

bool hasKey(const marlIniFile& ini, const wchar_t* key) {
    for (const marlIniSection& section : ini.getSections()) {
        if (!section.name.equalsIgnoreCaseChars(L"Installation"))
            continue;
        for (const marlIniEntry& entry : section.entries)
            if (entry.key.equalsIgnoreCaseChars(key))
                return true;
    }
    return false;
}

} // namespace

GatewaySettings readGatewaySettings() {
    GatewaySettings settings;
    settings.host = valueOrDefault(L"GatewayHost");
    settings.testHost = valueOrDefault(L"GatewayTestHost");
    settings.caFile = valueOrDefault(L"GatewayCaFile");
    settings.signUpUrl = valueOrDefault(L"GatewaySignUpUrl");
    const int seconds = valueOrDefault(L"GatewayTimeoutSeconds").toInt();
    settings.timeoutSeconds = seconds > 0 ? seconds : 45;
    return settings;
}

bool writeMissingGatewaySettings() {
    marlInstallation& installation = marlInstallation::getInstance();
    marlIniFile ini;
    if (!ini.load(installation.getSettingsPath()))
        return false;
    bool ok = true;
    for (const Default& d : kDefaults)
        if (!hasKey(ini, d.key))
            ok = installation.setValue(d.key, marlString(d.value)) && ok;
    return ok;
}
