// Entry point. Until the main frame exists, the program configures its edition, shows the
// product identity and exits.
#include "App_Software.h"

#include <cstdio>

int main() {
    App_Software& software = App_Software::getInstance();
    software.setSalonEdition();
    software.setOptionFlag(0);
    marlString editionProduct;
    software.getEditionProductName(editionProduct);
    std::printf("%s\nEdition: %s\n", software.getProductName().toUtf8().c_str(),
                editionProduct.toUtf8().c_str());
    return 0;
}
