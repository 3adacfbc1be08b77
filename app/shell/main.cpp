// Entry point. Until the main frame exists, the program configures its edition, shows the
// product identity and exits.
#include "App_Software.h"
#include "marlInstallation.h"

#include <cstdio>

int main() {
    App_Software& software = App_Software::getInstance();
    software.setSalonEdition();
    software.setOptionFlag(0);
    // The install step: a first start writes the settings file with what this installation needs.
    marlInstallation& installation = marlInstallation::getInstance();
    if (!installation.ensureDefaults()) {
        std::fprintf(stderr, "Could not write the settings file %s\n",
                     installation.getSettingsPath().toUtf8().c_str());
        return 1;
    }
    marlString editionProduct;
    software.getEditionProductName(editionProduct);
    std::printf("%s\nEdition: %s\nSettings: %s\n", software.getProductName().toUtf8().c_str(),
                editionProduct.toUtf8().c_str(), installation.getSettingsPath().toUtf8().c_str());
    return 0;
}
