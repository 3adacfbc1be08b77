#include "marlLanguageSettings.h"

namespace {

marlString& rightToLeftSetting() {
    static marlString flag(L"N");
    return flag;
}

} // namespace

void setRightToLeftSetting(const marlString& flag) {
    rightToLeftSetting() = flag;
}

marlString getRightToLeftSetting() {
    return rightToLeftSetting();
}

bool isRightToLeftLanguage() {
    return rightToLeftSetting().equalsIgnoreCase(marlString(L"Y"));
}
