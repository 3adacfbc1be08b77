#include "marlLanguageSettings.h"

namespace {

ILanguageLoadHook*& hookSlot() {
    static ILanguageLoadHook* hook = nullptr;
    return hook;
}

} // namespace

marlLanguageSettings& getLanguageSettings() {
    static marlLanguageSettings settings;
    return settings;
}

void setLanguageLoadHook(ILanguageLoadHook* hook) {
    hookSlot() = hook;
}

void ensureLanguageSettingsLoaded() {
    // A label translated while the tables load (a message about a failed read) must not start
    // another load.
    static bool loading = false;
    if (getLanguageSettings().loaded || loading || hookSlot() == nullptr)
        return;
    loading = true;
    hookSlot()->loadLanguageSettings();
    loading = false;
}

void setRightToLeftSetting(const marlString& flag) {
    getLanguageSettings().isRightToLeft = flag;
}

marlString getRightToLeftSetting() {
    return getLanguageSettings().isRightToLeft;
}

bool isRightToLeftLanguage() {
    ensureLanguageSettingsLoaded();
    return getLanguageSettings().isRightToLeft.equalsIgnoreCaseChars(L"Y");
}
