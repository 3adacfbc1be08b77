/*
 * Holds the product, maker and edition identity in one shared object and answers questions about
 * the edition. The fixed texts are copied in at construction, while the edition name is set later,
 * either directly or by looking up a short choice in a table. The edition tests and the display
 * name are worked out from that stored name on each call, so a change of edition shows at once.
 */
#include "App_Software.h"

namespace {

// Maker texts are fixed when the program is built; the program only carries and shows them.
constexpr const wchar_t* kProductName = L"ToviPointOfSale";
constexpr const wchar_t* kMakerName = L"Tovi Software";
constexpr const wchar_t* kWebAddress = L"www.tovisoftware.com";
constexpr const wchar_t* kSupportEmail = L"support@tovisoftware.com";
constexpr const wchar_t* kPostalAddress = L"100 Market Street";
constexpr const wchar_t* kCityStateZip = L"Springfield, IL 62701";

// These spellings are both what the setters store and what the edition tests compare with, so the
// two cannot drift apart.
constexpr const wchar_t* kRetail = L"ToviRetail";
constexpr const wchar_t* kRestaurant = L"ToviRestaurant";
constexpr const wchar_t* kGasStation = L"ToviGasStation";
constexpr const wchar_t* kSalon = L"ToviSalon";
constexpr const wchar_t* kRental = L"ToviRental";
constexpr const wchar_t* kWholesale = L"ToviWholesale";
constexpr const wchar_t* kJewelry = L"ToviJewelry";
constexpr const wchar_t* kCellular = L"ToviCellular";

struct EditionChoice {
    const wchar_t* choice;
    const wchar_t* edition;
};

// A new row extends both the lookup and the list of choices, but its edition also needs a test and
// a branch in getEditionProductName, which otherwise gives the maker's name.
constexpr EditionChoice kEditionChoices[] = {
    {L"retail", kRetail}, {L"restaurant", kRestaurant}, {L"gas", kGasStation},  {L"salon", kSalon},
    {L"rental", kRental}, {L"wholesale", kWholesale},   {L"jewelry", kJewelry}, {L"cellular", kCellular},
};

} // namespace

App_Software& App_Software::getInstance() {
    static App_Software instance;
    return instance;
}

// The edition name is not set here, so no edition is chosen until a setter runs. PosixFile builds
// its temporary and data folder paths from the product name, so changing that text moves those
// folders.
App_Software::App_Software()
    : m_productName(kProductName), m_makerName(kMakerName), m_webAddress(kWebAddress),
      m_supportEmail(kSupportEmail), m_postalAddress(kPostalAddress), m_cityStateZip(kCityStateZip) {}

App_Software::~App_Software() = default;

void App_Software::setSalonEdition() {
    m_editionName = kSalon;
}

bool App_Software::setEditionByChoice(const marlString& choice) {
    for (const EditionChoice& entry : kEditionChoices) {
        // The match is exact, letter case included: "gas" selects ToviGasStation, "Gas" selects
        // nothing.
        if (choice.str() == entry.choice) {
            m_editionName = entry.edition;
            return true;
        }
    }
    return false;
}

marlString App_Software::editionChoices() {
    marlString list;
    for (const EditionChoice& entry : kEditionChoices) {
        // The separator goes before every entry but the first, giving "retail, restaurant, gas"
        // with none trailing.
        if (!list.isEmpty())
            list += L", ";
        list += entry.choice;
    }
    return list;
}

bool App_Software::isRetailEdition() const {
    return m_editionName.equalsIgnoreCaseChars(kRetail);
}

bool App_Software::isRestaurantEdition() const {
    return m_editionName.equalsIgnoreCaseChars(kRestaurant);
}

bool App_Software::isGasStationEdition() const {
    return m_editionName.equalsIgnoreCaseChars(kGasStation);
}

bool App_Software::isSalonEdition() const {
    return m_editionName.equalsIgnoreCaseChars(kSalon);
}

bool App_Software::isRentalEdition() const {
    return m_editionName.equalsIgnoreCaseChars(kRental);
}

bool App_Software::isWholesaleEdition() const {
    return m_editionName.equalsIgnoreCaseChars(kWholesale);
}

bool App_Software::isJewelryEdition() const {
    return m_editionName.equalsIgnoreCaseChars(kJewelry);
}

bool App_Software::isCellularEdition() const {
    return m_editionName.equalsIgnoreCaseChars(kCellular);
}

// Returns the constant's spelling rather than the stored one, so a name set as "TOVISALON" comes
// out as "ToviSalon".
void App_Software::getEditionProductName(marlString& out) const {
    if (isCellularEdition()) {
        out = kCellular;
    } else if (isGasStationEdition()) {
        out = kGasStation;
    } else if (isRetailEdition()) {
        out = kRetail;
    } else if (isJewelryEdition()) {
        out = kJewelry;
    } else if (isWholesaleEdition()) {
        out = kWholesale;
    } else if (isRestaurantEdition()) {
        out = kRestaurant;
    } else if (isSalonEdition()) {
        out = kSalon;
    } else if (isRentalEdition()) {
        out = kRental;
    } else {
        // A stored name that matches none of the editions also ends here.
        out = m_makerName;
    }
}
