#include "marlGlobals.h"

marlString& settingsFilePath() {
    static marlString path;
    return path;
}

const marlString& appVersionText() {
    static const marlString version(L"2.46");
    return version;
}

const std::vector<marlColor>& getSchedulerPalette() {
    static const std::vector<marlColor> palette = {
        marlColor(170, 37, 255),  marlColor(255, 255, 255), marlColor(0, 128, 0),
        marlColor(255, 255, 255), marlColor(199, 31, 34),   marlColor(255, 255, 255),
        marlColor(255, 219, 27),  marlColor(0, 0, 0),       marlColor(237, 125, 49),
        marlColor(0, 0, 0),       marlColor(192, 192, 192), marlColor(0, 0, 0),
        marlColor(158, 210, 191), marlColor(0, 0, 0),
    };
    return palette;
}
